#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "files/BackupStatus.h"
#include "rules/Adjustment.h"
#include "rules/Draws.h"

namespace zentorra {

// One of the sixteen cards (Cards.h).
enum class Card : int16_t;

// The buttons of the main board whose enabled state the rules set.
enum class Button { Push0, Push1, Push2, Push3, OK, No, Thru, Cancel, Adjust };

// The team button of team 0..3.
inline Button PushButton(int team) {
    return static_cast<Button>(static_cast<int>(Button::Push0) + team);
}

// What a message of the rules announces, so that views, the simulator and the sounds react to
// the event and never to a caption.
enum class Message {
    Junction,
    JustBonus,
    ServiceArea,
    SnackBreak,
    CardPoint,
    FinalInterchange,
    Goal,
    SetEnd
};

// Everything the rules ask of the windows. The rules draw nothing themselves: the board and the
// modal windows implement these operations, and every Show... call returns only once its
// window has closed, with the window's result. The windows only read the game state; the rules
// write what the results mean into it.
class Screen {
  public:
    virtual ~Screen() = default;

    // Rewrites the question number, every team panel and map marker from the game state. The
    // rules have worked out the standings (teamRank, rankScore) and set the team buttons before
    // they call it: the board only shows them.
    virtual void RefreshTeams() = 0;
    // Shows the thirteen stops around the team's bus in its road strip.
    virtual void DrawRoad(int16_t team) = 0;
    // Places every bus picture against the stretches last drawn.
    virtual void DrawBuses() = 0;
    // The team's bus has just moved on by one stop of its roll, and is drawn there; a view may
    // make the step heard. Nothing by default.
    virtual void BusStep(int16_t /*team*/) {}
    // Fills the table of stop colours before the first drawing.
    virtual void FillStopColors() = 0;

    // Announces an event in the message dialog: message says which event it is, caption and text
    // are what the dialog shows.
    virtual void ShowMessage(Message message, const QString& caption, const QString& text) = 0;
    // Rolls the die; returns the face taken, 0 when none was.
    virtual int16_t ShowDice(const DieToRoll& die) = 0;
    // Draws one of the cards and returns it.
    virtual Card ShowCard(const CardsToDraw& cards) = 0;
    // Lets the quiz master correct the game; returns the correction once confirmed, nothing when
    // the window was closed without.
    virtual std::optional<Adjustment> ShowAdjust() = 0;

    // Starts or stops the blinking of the selected team's rest label.
    virtual void SetFlash(bool on) = 0;
    // Enables or disables one button of the board; a disabled button delivers no click.
    virtual void SetEnabled(Button button, bool enabled) = 0;

    // Asks in the standard message box whether the backup found should be restored; details
    // says what the file holds and when it was saved.
    virtual bool AskRestore(const QString& details) = 0;
    // Asks in the standard message box whether the step described in text should be taken back.
    virtual bool ConfirmUndo(const QString& text) = 0;
    // Tells the quiz master about a problem that the game survives (a backup not written).
    virtual void ShowWarning(const QString& caption, const QString& text) = 0;
    // Reports why the game cannot start; the program then ends before the board is shown.
    virtual void ReportStartupFailure(const QString& text) = 0;
    // Shows, quietly, how the writing of the backup stands; called after every write.
    virtual void ShowBackupStatus(const BackupStatus& /*status*/) {}
    // Shows, quietly, how the writing of the game's record stands; called after every write.
    virtual void ShowRecordStatus(const RecordStatus& /*status*/) {}
    // The last team still racing has reached the goal and its question is closed: the game's
    // results can be shown. Nothing by default.
    virtual void ShowResults() {}
};

}  // namespace zentorra
