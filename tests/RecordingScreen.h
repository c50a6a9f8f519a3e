#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rules/Cards.h"
#include "rules/Screen.h"
#include "state/GameState.h"

namespace zentorra::testing {

// A screen that logs every call of the rules in order, as short texts such as "DrawRoad(1)" or
// "ShowMessage(STOP|J1 到着です)", and plays back scripted dice faces, cards and answers.
class RecordingScreen final : public Screen {
  public:
    explicit RecordingScreen(const GameState& state);

    void RefreshTeams() override;
    void DrawRoad(int16_t team) override;
    void DrawBuses() override;
    void BusStep(int16_t team) override;
    void FillStopColors() override;
    void ShowMessage(Message message, const QString& caption, const QString& text) override;
    int16_t ShowDice(const DieToRoll& die) override;
    Card ShowCard(const CardsToDraw& draw) override;
    std::optional<Adjustment> ShowAdjust() override;
    void SetFlash(bool on) override;
    void SetEnabled(Button button, bool enabled) override;
    bool AskRestore(const QString& details) override;
    bool ConfirmUndo(const QString& text) override;
    void ShowWarning(const QString& caption, const QString& text) override;
    void ReportStartupFailure(const QString& text) override;
    void ShowBackupStatus(const BackupStatus& status) override { backupStatus = status; }

    bool IsEnabled(Button button) const { return enabled_.at(button); }
    bool FlashOn() const { return flash_; }
    // Only the entries of the log that start with prefix, e.g. "ShowMessage".
    std::vector<std::string> Calls(const std::string& prefix) const;

    std::vector<std::string> log;
    // The kind of every message shown, in order.
    std::vector<Message> messages;
    // Faces the dice window takes, in order; 0 closes it without a face.
    std::deque<int16_t> faces;
    // Cards the card window draws, in order.
    std::deque<int16_t> cards;
    // Answers to the restore question, in order.
    std::deque<bool> restoreAnswers;
    // Answers to the undo confirmation, in order, and the texts it showed.
    std::deque<bool> undoAnswers;
    std::vector<QString> undoQuestions;
    // What the quiz master changes in the adjustment window before OK; unset, the window is
    // closed without.
    std::function<void(Adjustment&)> adjust;
    // Called while a message is open, to look at the world at that moment.
    std::function<void()> whileMessageOpen;
    // The stop each bus step arrived at, in order; kept out of the log, whose order of redraws
    // the tests pin.
    std::vector<int16_t> busSteps;
    std::vector<QString> warnings;
    std::vector<QString> failures;
    // What the restore question showed beneath it, and the last backup status shown.
    std::vector<QString> restoreDetails;
    BackupStatus backupStatus;

  private:
    const GameState& state_;
    std::map<Button, bool> enabled_;
    bool flash_ = false;
};

// The control name of a button, as the log writes it.
std::string ButtonName(Button button);

}  // namespace zentorra::testing
