#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "record/TeamNames.h"
#include "state/GameSnapshot.h"
#include "state/GameState.h"

namespace zentorra {

// What closed a question, or an adjustment.
enum class StepKind { Thru, WrongAnswer, CorrectAnswer, Adjustment };

// One step the quiz master can take back: the game before it, and what it was.
struct UndoStep {
    GameSnapshot before;
    StepKind kind = StepKind::Thru;
    // The team that answered, for a wrong or correct answer.
    int16_t team = NoTeam;
    // The number of the question the step closed.
    int16_t question = 0;
};

// How the confirmation, the record and the console name a step: "12問目（チームBの誤答）", or
// "12問目（白組の誤答）" for a team named in teams.csv, and "ADJUSTでの修正".
QString Describe(const UndoStep& step, const std::array<QString, TeamCount>& teamNames);

// The steps of this run, latest last. It lives in memory only: a restored game starts empty.
class UndoHistory {
  public:
    void Push(UndoStep step) { steps_.push_back(std::move(step)); }
    bool Empty() const { return steps_.empty(); }
    const UndoStep& Last() const { return steps_.back(); }
    void Pop() { steps_.pop_back(); }
    size_t Size() const { return steps_.size(); }

  private:
    std::vector<UndoStep> steps_;
};

}  // namespace zentorra
