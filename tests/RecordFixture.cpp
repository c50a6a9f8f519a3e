/*
 * Builds game records in memory for tests, without playing a game or touching a file. MakeRecord
 * expands short lines into full steps, and FourTeamsFinish feeds it a fixed table and then adds
 * the team names.
 */
#include "RecordFixture.h"

namespace zentorra::testing {

namespace {

// Keeps the finish column of the table narrow: R is a team still racing.
constexpr int R = NotFinished;
using enum RecordEvent;

}  // namespace

// Leaves the team names unset; a caller that needs them sets them on the result.
RecordedGame MakeRecord(std::initializer_list<RecordLine> lines) {
    RecordedGame game;
    // A fixed start makes the record the same on every run. The fifteen lines of FourTeamsFinish
    // run from 14:03 to 14:17.
    QDateTime time(QDate(2026, 12, 20), QTime(14, 3));
    for (const RecordLine& line : lines) {
        RecordedStep step;
        step.time = time;
        time = time.addSecs(60);
        step.question = static_cast<int16_t>(line.question);
        step.event = line.event;
        step.team = static_cast<int16_t>(line.team);
        step.details = QString::fromUtf8(line.details);
        for (int team = 0; team < TeamCount; ++team) {
            RecordedTeam& values = step.teams[team];
            values.pos = static_cast<int16_t>(line.pos[team]);
            values.finishOrder = line.finish[team];
            values.rank = static_cast<int16_t>(line.rank[team]);
            values.gold = static_cast<int16_t>(line.gold[team]);
        }
        game.steps.push_back(step);
    }
    return game;
}

// Each line holds the whole board after its step, so a change must be carried into all later
// lines. Level teams share a standing: stops 20, 0, 30, 0 give 2, 3, 1, 3. Once teams are level at
// stop 120, the finishing place decides.
RecordedGame FourTeamsFinish() {
    RecordedGame game = MakeRecord({
        {Start, 1, NoTeam, {0, 0, 0, 0}},
        {BuzzIn, 1, 2, {0, 0, 0, 0}},
        {CorrectAnswer, 1, 2, {0, 0, 30, 0}, {R, R, R, R}, {2, 2, 1, 2}, {0, 0, 0, 0}, "8"},
        {CorrectAnswer, 2, 0, {20, 0, 30, 0}, {R, R, R, R}, {2, 3, 1, 3}},
        {Thru, 3, NoTeam, {20, 0, 30, 0}, {R, R, R, R}, {2, 3, 1, 3}},
        {CorrectAnswer, 4, 3, {20, 0, 30, 25}, {R, R, R, R}, {3, 4, 1, 2}},
        {WrongAnswer, 5, 1, {20, 0, 30, 25}, {R, R, R, R}, {3, 4, 1, 2}},
        {CorrectAnswer, 6, 2, {20, 0, 80, 25}, {R, R, R, R}, {3, 4, 1, 2}},
        {CorrectAnswer, 7, 0, {90, 0, 80, 25}, {R, R, R, R}, {1, 4, 2, 3}},
        {CorrectAnswer, 8, 2, {90, 0, 120, 25}, {R, R, 1, R}, {2, 4, 1, 3}, {0, 0, 5, 0}},
        {CorrectAnswer, 9, 1, {90, 60, 120, 25}, {R, R, 1, R}, {2, 3, 1, 4}, {0, 0, 5, 0}},
        {CorrectAnswer, 10, 0, {120, 60, 120, 25}, {2, R, 1, R}, {2, 3, 1, 4}, {3, 0, 5, 0}},
        {SetEnd, 10, NoTeam, {120, 60, 120, 25}, {2, R, 1, R}, {2, 3, 1, 4}, {3, 0, 5, 0}},
        {CorrectAnswer, 11, 3, {120, 60, 120, 120}, {2, R, 1, 3}, {2, 4, 1, 3}, {3, 0, 5, 1}},
        {CorrectAnswer, 12, 1, {120, 120, 120, 120}, {2, 4, 1, 3}, {2, 4, 1, 3}, {3, 2, 5, 1}},
    });
    game.teamNames = {QStringLiteral("赤組"), QStringLiteral("黄組"), QStringLiteral("緑組"),
                      QStringLiteral("青組")};
    return game;
}

}  // namespace zentorra::testing
