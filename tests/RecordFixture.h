#pragma once

#include <initializer_list>

#include "TeamColumns.h"
#include "record/RecordedGame.h"

namespace zentorra::testing {

// One line of a record written short: what happened at which question, the team, and each
// team's stop, finishing place (NotFinished while racing), standing and gold after it.
struct RecordLine {
    RecordEvent event;
    int question;
    int team;
    TeamColumn pos;
    TeamColumn finish{NotFinished, NotFinished, NotFinished, NotFinished};
    TeamColumn rank{1, 1, 1, 1};
    TeamColumn gold{0, 0, 0, 0};
    const char* details = "";
};

// A record of these lines, each a minute after the one before.
RecordedGame MakeRecord(std::initializer_list<RecordLine> lines);

// A whole game of twelve questions in which the teams reach the goal in the order C (question
// 8), A (10), D (11) and B (12); the first set ends at question 10. Named as teams.csv would.
RecordedGame FourTeamsFinish();

}  // namespace zentorra::testing
