#pragma once

#include <QKeyCombination>
#include <QKeyEvent>
#include <QString>

#include "start/Settings.h"
#include "state/GameState.h"

namespace zentorra::screens {

// The keys that buzz for each team. Buzzer systems present themselves as keyboards sending one
// key per team: A-D and 1-4 (on the keypad too) always; a box that sends other keys is taught
// one key per team in the buzzer check, kept in the settings.
class BuzzerKeys {
  public:
    explicit BuzzerKeys(const BuzzerKeySettings& taught = {}) : taught_(taught) {}

    // The team a key press buzzes for, or NoTeam. A held key's repeats buzz for nobody.
    int16_t TeamOf(const QKeyEvent& event) const;
    int16_t TeamOf(QKeyCombination key) const;
    // Teaches a team's key in place of the one taught before; Forget takes it back.
    void Teach(int16_t team, QKeyCombination key);
    void Forget(int16_t team);
    // The key taught for a team, if any.
    std::optional<QKeyCombination> Taught(int16_t team) const;
    const BuzzerKeySettings& Settings() const { return taught_; }

    // Whether a key press is a key at all, and not a modifier pressed alone on the way to one.
    static bool IsWholeKey(QKeyCombination key);
    // A key as the quiz master reads it ("F5", "Shift+Z", "Num+7").
    static QString Name(QKeyCombination key);

  private:
    BuzzerKeySettings taught_;
};

}  // namespace zentorra::screens
