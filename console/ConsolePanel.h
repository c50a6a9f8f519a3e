#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

#include <array>
#include <vector>

#include "console/PhoneDesk.h"
#include "files/BackupStatus.h"
#include "rules/BuzzIns.h"
#include "state/GameState.h"

namespace zentorra::screens {

struct KeyHelp;
class QrCodeView;

// What the console shows beside the board for the quiz master alone, while the room watches the
// stage: where the stage is, who buzzed first, the last closed step and what Ctrl+Z would take
// back, how the backup stands, and the keys. Laid out in twips at the board's scale, like the
// board.
class ConsolePanel final : public QWidget {
    Q_OBJECT
  public:
    ConsolePanel(const QList<KeyHelp>& keys, QWidget* board);

    // The screen the stage is on, as the quiz master may want to name it (--stage-screen).
    void ShowStage(const QString& stage);
    // The last closed step ("12問目（チームBの誤答）"), or empty when none is held, and whether
    // Ctrl+Z would take it back now.
    void ShowLastStep(const QString& step, bool canUndo);
    void ShowBackup(const BackupStatus& status);
    // Where the game's record is written, or in red that it cannot be.
    void ShowRecord(const RecordStatus& status);
    // The teams' names, as teams.csv gives them; "A" to "D" until then.
    void SetTeamNames(const std::array<QString, TeamCount>& names) { teamNames_ = names; }
    // Which team buzzed first in the question under way or last closed, and the keys that came
    // after it with their delay, in seconds to the hundredth.
    void ShowBuzzes(const BuzzRecord& buzzes);
    // The teams' phones: while they are on, their block stands where the keys are listed (F1
    // lists them): the join address and its QR code, what is wrong, and per team how many phones
    // are joined and how good their links are ("チームA 2台: 良好 12ms、普通 80ms").
    void ShowPhones(bool on, const QString& address, const QString& problem,
                    const std::vector<PhoneOnDesk>& phones);
    // The part of the panel that the help may cover, in the panel's pixels: the list of keys,
    // which the help repeats. Everything above it changes with the game.
    QRect FreeForHelp() const;

  private:
    QLabel* AddValue(int top, const QString& heading);
    void AddKeys(const QList<KeyHelp>& keys);
    void AddPhones();

    QLabel* lblStage_ = nullptr;
    QLabel* lblFirstBuzz_ = nullptr;
    QLabel* lblLateBuzzes_ = nullptr;
    QLabel* lblLastStep_ = nullptr;
    QLabel* lblUndo_ = nullptr;
    QLabel* lblBackupTime_ = nullptr;
    QLabel* lblBackupError_ = nullptr;
    QLabel* lblRecord_ = nullptr;
    QWidget* phonesBox_ = nullptr;
    QLabel* lblPhonesAddress_ = nullptr;
    QLabel* lblPhonesProblem_ = nullptr;
    std::array<QLabel*, TeamCount> lblPhonesTeams_{};
    QrCodeView* phonesCode_ = nullptr;
    std::array<QString, TeamCount> teamNames_{QStringLiteral("A"), QStringLiteral("B"),
                                              QStringLiteral("C"), QStringLiteral("D")};
};

// The panel's designed width, in twips; its height is the board's.
inline constexpr int ConsolePanelWidth = 5400;

}  // namespace zentorra::screens
