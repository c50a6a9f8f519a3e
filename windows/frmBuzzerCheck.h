#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <array>
#include <functional>
#include <vector>

#include "rules/BuzzIns.h"
#include "state/GameState.h"
#include "windows/BuzzerKeys.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

// The buzzer check, "早押しチェック", before the event: every key buzzer and every phone pressed
// shows which team it is, large in the team's colour, and nothing reaches the game while the
// window is open. A box that sends other keys than A-D / 1-4 is taught here: 登録 for a team,
// then the box's key. The phones joined are listed with their links, and one can be removed.
class frmBuzzerCheck final : public ModalWindow {
    Q_OBJECT
  public:
    // A joined phone as the list shows it.
    struct PhoneRow {
        quint64 id = 0;
        int16_t team = NoTeam;
        QString link;
    };
    struct Desk {
        // The keys in use on the board, which no buzzer may take.
        std::function<bool(QKeyCombination)> isBoardKey;
        // The keys taught, to keep for the next runs.
        std::function<void(const BuzzerKeySettings&)> taught;
        // The phones joined now (none without phones), and removing one.
        std::function<std::vector<PhoneRow>()> phones;
        std::function<void(quint64)> removePhone;
    };
    frmBuzzerCheck(BuzzerKeys& keys, const std::array<QString, TeamCount>& teamNames, Desk desk,
                   QWidget* owner);

    // A press of a team's buzzer: shown, and nothing else.
    void ShowPress(int16_t team, BuzzSource source);
    // The phones joined have changed.
    void RefreshPhones();
    // Waits for the next key, to teach it for team.
    void Teach(int16_t team);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowTaughtKeys();
    void TakeTaughtKey(QKeyCombination key);

    BuzzerKeys& keys_;
    std::array<QString, TeamCount> teamNames_;
    Desk desk_;
    int16_t teaching_ = NoTeam;
    QLabel* pressed_;
    QLabel* source_;
    QLabel* hint_;
    std::array<QLabel*, TeamCount> teamKeys_{};
    QListWidget* phones_;
    QPushButton* remove_;
};

}  // namespace zentorra::screens
