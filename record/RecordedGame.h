#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "state/GameState.h"
#include "state/TeamValues.h"

namespace zentorra {

// What a line of the game's record tells. The record file writes each as a Japanese word
// (RecordEventWord) so that it reads in a spreadsheet, and its reader maps the word back.
enum class RecordEvent {
    Start,          // a new game began
    Restore,        // the game was restored from its backup after a crash
    BuzzIn,         // a team was selected to answer
    Cancel,         // the selection was dropped; the question stays open
    Thru,           // nobody answered: the question closed
    WrongAnswer,    // the selected team answered wrongly
    CorrectAnswer,  // the selected team answered correctly and rolled
    Card,           // a card was drawn, with its effect
    SetEnd,         // a set of questions ended
    Adjustment,     // the quiz master corrected the game
    Undo,           // the last step was taken back
    Close           // the board was closed: the game is over
};

// True for a line written as a question closes (its closing step, the cards drawn in it, its set
// end): its question is the one it closed. Every other line carries the question under way.
constexpr bool ClosesQuestion(RecordEvent event) {
    switch (event) {
        case RecordEvent::Thru:
        case RecordEvent::WrongAnswer:
        case RecordEvent::CorrectAnswer:
        case RecordEvent::Card:
        case RecordEvent::SetEnd:
            return true;
        case RecordEvent::Start:
        case RecordEvent::Restore:
        case RecordEvent::BuzzIn:
        case RecordEvent::Cancel:
        case RecordEvent::Adjustment:
        case RecordEvent::Undo:
        case RecordEvent::Close:
            return false;
    }
    return false;
}

// The question a game goes on with after a line of question number question: the one after the
// question the line closed, or for any other line (a start, a restore, a buzz-in, an adjustment,
// an undo...) the question under way, which it carries.
constexpr int NextQuestion(RecordEvent event, int question) {
    return ClosesQuestion(event) ? question + 1 : question;
}

// One team's values after a line's step, as the board shows them.
struct RecordedTeam {
    int16_t pos = StartStop;
    int16_t rest = 0;
    DiceStatus status = DiceStatus::None;
    int16_t gold = 0;
    // The standing the board shows, 1..4.
    int16_t rank = 1;
    // Finishing place 1..4, NotFinished while racing.
    int32_t finishOrder = NotFinished;
    // The status was drawn in the last question of a set and holds from the next set on.
    bool statusCarried = false;

    bool operator==(const RecordedTeam&) const = default;
};

// Where a line keeps each value of a team's record; besides them it keeps the standing shown.
inline constexpr auto RecordedTeamValues =
    ValueMap(std::pair{&TeamRecord::teamPos, &RecordedTeam::pos},
             std::pair{&TeamRecord::teamRest, &RecordedTeam::rest},
             std::pair{&TeamRecord::teamStatus, &RecordedTeam::status},
             std::pair{&TeamRecord::teamGold, &RecordedTeam::gold},
             std::pair{&TeamRecord::finishOrder, &RecordedTeam::finishOrder},
             std::pair{&TeamRecord::statusCarried, &RecordedTeam::statusCarried});
// The values of a team's record that a line leaves out: none so far.
inline constexpr std::tuple<> TeamValuesNotRecorded{};
static_assert(NamesEveryMemberOnce<TeamRecord>(std::tuple_cat(SourcesOf(RecordedTeamValues),
                                                              TeamValuesNotRecorded)),
              "a line decides on every value of a team's record");
static_assert(MemberCount<RecordedTeam> == std::tuple_size_v<decltype(RecordedTeamValues)> + 1,
              "and the standing shown besides");

// A team's values as a line keeps them, with the standing the board shows.
inline RecordedTeam RecordedTeamOf(const TeamRecord& values, int16_t rank) {
    RecordedTeam team;
    CopyValues(RecordedTeamValues, values, team);
    team.rank = rank;
    return team;
}

// One line of the record.
struct RecordedStep {
    QDateTime time;
    // The question the step belongs to: the question under way, or the one it closed.
    int16_t question = 0;
    RecordEvent event = RecordEvent::Start;
    // The team the step is about, NoTeam for none.
    int16_t team = NoTeam;
    // What happened, in words: the die's faces and the stops moved, the messages shown, the card
    // and its effect, the later buzzer keys, the values an adjustment changed, what an undo took
    // back.
    QString details;
    std::array<RecordedTeam, TeamCount> teams{};

    bool operator==(const RecordedStep&) const = default;
};

// A game's record as written, or as read back from its file.
struct RecordedGame {
    // The teams' names from teams.csv, "A" to "D" without one.
    std::array<QString, TeamCount> teamNames{QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"), QStringLiteral("D")};
    std::vector<RecordedStep> steps;
    // True once a Close line has been written: the game is over.
    bool closed = false;
    // True when reading skipped an unfinished last line (a power cut while it was written).
    bool tornLastLine = false;
};

}  // namespace zentorra
