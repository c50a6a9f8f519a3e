#pragma once

#include <QRandomGenerator>

#include "files/Backup.h"
#include "rules/Cards.h"
#include "rules/Screen.h"
#include "state/GameState.h"

namespace zentorra::course {

struct GameFigures;

// A screen with no windows that answers like a quiz: the die and the card are drawn by the
// game's own rules the moment their window would open, and every event the rules announce is
// counted by its kind.
class QuizScreen final : public Screen {
  public:
    QuizScreen(const GameState& state, QRandomGenerator& dice, GameFigures& figures)
        : state_(state), dice_(dice), figures_(figures) {}

    void RefreshTeams() override {}
    void DrawRoad(int16_t /*team*/) override {}
    void DrawBuses() override {}
    void FillStopColors() override {}
    void ShowMessage(Message message, const QString& caption, const QString& text) override;
    int16_t ShowDice(const DieToRoll& die) override;
    Card ShowCard(const CardsToDraw& cards) override;
    std::optional<Adjustment> ShowAdjust() override { return std::nullopt; }
    void SetFlash(bool /*on*/) override {}
    void SetEnabled(Button button, bool enabled) override;
    bool AskRestore(const QString& /*details*/) override { return false; }
    bool ConfirmUndo(const QString& /*text*/) override { return false; }
    void ShowWarning(const QString& /*caption*/, const QString& /*text*/) override {}
    void ReportStartupFailure(const QString& /*text*/) override {}

    bool TeamEnabled(int team) const { return teamEnabled_[team]; }

  private:
    const GameState& state_;
    QRandomGenerator& dice_;
    GameFigures& figures_;
    std::array<bool, TeamCount> teamEnabled_{true, true, true, true};
};

// A backup that is never there and keeps nothing: simulated games write no files.
class NoBackup final : public BackupStore {
  public:
    QString Path() const override { return QStringLiteral("(none)"); }
    std::optional<OpenedBackup> OpenForReading() const override { return std::nullopt; }
    QString Write(const GameSnapshot& /*values*/) const override { return {}; }
    void Delete() const override {}
};

}  // namespace zentorra::course
