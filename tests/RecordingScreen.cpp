/*
 * Stands in for the real screen in tests: it writes the rules' calls down as text and answers the
 * windows from scripts. Calls that ask for a value take the front of a queue filled by the test;
 * an empty queue marks the test as failed and returns a fallback so that the rules can go on.
 * Button and flash states are kept beside the log, so a test can check either the order of calls
 * or the final picture.
 */
#include "RecordingScreen.h"

#include <gtest/gtest.h>

namespace zentorra::testing {

// The default branch serves the team buttons and prints their numeric value, so Push0 must stay 0
// for the log to read "cmdPush(0)". A new button without a case of its own would be logged as a
// push button.
std::string ButtonName(Button button) {
    switch (button) {
        case Button::OK:
            return "cmdOK";
        case Button::No:
            return "cmdNo";
        case Button::Thru:
            return "cmdThru";
        case Button::Cancel:
            return "cmdCancel";
        case Button::Adjust:
            return "cmdAdjust";
        default:
            return "cmdPush(" + std::to_string(static_cast<int>(button)) + ")";
    }
}

// Keeps a reference to the state, not a copy, so the state must outlive the screen. Each button
// gets an entry here because IsEnabled uses at(), which throws for a missing key.
RecordingScreen::RecordingScreen(const GameState& state) : state_(state) {
    for (Button button : {Button::Push0, Button::Push1, Button::Push2, Button::Push3, Button::OK,
                          Button::No, Button::Thru, Button::Cancel, Button::Adjust}) {
        enabled_[button] = true;
    }
}

void RecordingScreen::RefreshTeams() {
    log.emplace_back("RefreshTeams");
}

void RecordingScreen::DrawRoad(int16_t team) {
    log.push_back("DrawRoad(" + std::to_string(team) + ")");
}

void RecordingScreen::DrawBuses() {
    log.emplace_back("DrawBuses");
}

void RecordingScreen::BusStep(int16_t team) {
    // Reads the live state, so the rules have to move the bus before they report the step.
    busSteps.push_back(state_.teams[team].teamPos);
}

void RecordingScreen::FillStopColors() {
    log.emplace_back("FillStopColors");
}

void RecordingScreen::ShowMessage(Message message, const QString& caption, const QString& text) {
    messages.push_back(message);
    log.push_back("ShowMessage(" + caption.toStdString() + "|" + text.toStdString() + ")");
    // The message is logged before the hook runs, so the hook finds it in the log. Calling an
    // empty std::function would throw, hence the check.
    if (whileMessageOpen) {
        whileMessageOpen();
    }
}

int16_t RecordingScreen::ShowDice(const DieToRoll& die) {
    log.push_back("ShowDice(" + std::to_string(die.faces) + ")");
    if (faces.empty()) {
        // ADD_FAILURE does not leave the function, and front() on an empty deque is undefined, so
        // the return is needed.
        ADD_FAILURE() << "the dice window opened with no face scripted";
        return 0;
    }
    const int16_t face = faces.front();
    faces.pop_front();
    return face;
}

Card RecordingScreen::ShowCard(const CardsToDraw& draw) {
    log.emplace_back("ShowCard");
    if (cards.empty()) {
        ADD_FAILURE() << "the card window opened with no card scripted";
        // Falls back to the last card of the draw, because a Card has to be returned and there is
        // no value for none.
        return CardNumbered(draw.Last());
    }
    const int16_t card = cards.front();
    cards.pop_front();
    return CardNumbered(card);
}

std::optional<Adjustment> RecordingScreen::ShowAdjust() {
    log.emplace_back("ShowAdjust");
    if (!adjust) {
        return std::nullopt;
    }
    // The test edits this filled-in copy; the game itself changes only if the rules accept what is
    // returned.
    Adjustment adjustment = AdjustmentOf(state_);
    adjust(adjustment);
    return adjustment;
}

void RecordingScreen::SetFlash(bool on) {
    // Logged even when the flash already has this state, so repeated calls show up in the log.
    flash_ = on;
    log.push_back(on ? "Flash(on)" : "Flash(off)");
}

void RecordingScreen::SetEnabled(Button button, bool enabled) {
    enabled_[button] = enabled;
    log.push_back((enabled ? "Enable(" : "Disable(") + ButtonName(button) + ")");
}

bool RecordingScreen::AskRestore(const QString& details) {
    log.emplace_back("AskRestore");
    restoreDetails.push_back(details);
    if (restoreAnswers.empty()) {
        ADD_FAILURE() << "the restore question was asked with no answer scripted";
        return false;
    }
    const bool answer = restoreAnswers.front();
    restoreAnswers.pop_front();
    return answer;
}

bool RecordingScreen::ConfirmUndo(const QString& text) {
    log.emplace_back("ConfirmUndo");
    undoQuestions.push_back(text);
    if (undoAnswers.empty()) {
        ADD_FAILURE() << "the undo confirmation was asked with no answer scripted";
        return false;
    }
    const bool answer = undoAnswers.front();
    undoAnswers.pop_front();
    return answer;
}

void RecordingScreen::ShowWarning(const QString& caption, const QString& text) {
    // Only the caption goes into the log; the text is kept in warnings.
    log.push_back("ShowWarning(" + caption.toStdString() + ")");
    warnings.push_back(text);
}

void RecordingScreen::ReportStartupFailure(const QString& text) {
    log.emplace_back("ReportStartupFailure");
    failures.push_back(text);
}

std::vector<std::string> RecordingScreen::Calls(const std::string& prefix) const {
    std::vector<std::string> calls;
    for (const std::string& entry : log) {
        if (entry.starts_with(prefix)) {
            calls.push_back(entry);
        }
    }
    return calls;
}

}  // namespace zentorra::testing
