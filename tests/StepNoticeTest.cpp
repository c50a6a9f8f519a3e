#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "TestCourse.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The notices the game gives, as the console hears them.
class StepNotices : public GameFixture {
  protected:
    void SetUp() override {
        SetCourse(state, {{30, StopKind::CardPoint}});
        StartNewGame();
    }
};

// What a case plays on: the rules, the scripted windows, the state.
struct Play {
    Game& game;
    RecordingScreen& screen;
    GameState& state;

    Game* operator->() const { return &game; }
};

struct NoticeCase {
    const char* name;
    // What leads up to the step, played before the notices are looked at.
    std::function<void(Play&)> before;
    // The step itself.
    std::function<void(Play&)> step;
    // The notices the step gives: exactly one, or none when nothing was done.
    std::vector<StepNotice> expected;
};

class EveryStep : public StepNotices, public ::testing::WithParamInterface<NoticeCase> {};

// Each click or key of the quiz master is told once, with what it was, its question and its
// team, so that a listener needs no hook of its own on the buttons.
TEST_P(EveryStep, IsToldOnceWithItsKindQuestionAndTeam) {
    Play play{game, screen, state};
    GetParam().before(play);
    notices.clear();
    GetParam().step(play);
    EXPECT_EQ(notices, GetParam().expected);
    EXPECT_THAT(screen.faces, IsEmpty()) << "every roll scripted was taken";
}

void Nothing(Play& /*play*/) {}

INSTANTIATE_TEST_SUITE_P(
    Steps, EveryStep,
    ::testing::Values(
        NoticeCase{"TeamButton",
                   Nothing,
                   [](Play& f) { f->OnTeamButton(2); },
                   {{StepEvent::BuzzIn, 1, 2}}},
        NoticeCase{"TeamButtonMovingTheSelection",
                   [](Play& f) { f->OnTeamButton(0); },
                   [](Play& f) { f->OnTeamButton(3); },
                   {{StepEvent::BuzzIn, 1, 3}}},
        NoticeCase{
            "FirstKey", Nothing, [](Play& f) { f->OnTeamKey(1); }, {{StepEvent::BuzzIn, 1, 1}}},
        NoticeCase{"LateKey",
                   [](Play& f) { f->OnTeamKey(0); },
                   [](Play& f) { f->OnTeamKey(3); },
                   {{StepEvent::LateBuzz, 1, 3}}},
        NoticeCase{"Cancel",
                   [](Play& f) { f->OnTeamButton(1); },
                   [](Play& f) { f->OnCancel(); },
                   {{StepEvent::Cancel, 1, 1}}},
        NoticeCase{"Thru",
                   [](Play& f) { f.state.questionCount = 4; },
                   [](Play& f) { f->OnThru(); },
                   {{StepEvent::Thru, 5, NoTeam}}},
        NoticeCase{"WrongAnswer",
                   [](Play& f) { f->OnTeamButton(2); },
                   [](Play& f) { f->OnWrongAnswer(); },
                   {{StepEvent::WrongAnswer, 1, 2}}},
        // Two rolls and a card in one question: still one notice, once the question closed.
        NoticeCase{"CorrectAnswerWithACardAndARollAgain",
                   [](Play& f) {
                       f.state.teams[0].teamPos = 25;
                       f->OnTeamButton(0);
                       f.screen.faces = {5, 2};
                       f.screen.cards = {7};
                   },
                   [](Play& f) { f->OnCorrectAnswer(); },
                   {{StepEvent::CorrectAnswer, 1, 0}}},
        NoticeCase{"AbandonedRoll",
                   [](Play& f) {
                       f->OnTeamButton(0);
                       f.screen.faces = {0};
                   },
                   [](Play& f) { f->OnCorrectAnswer(); },
                   {}},
        NoticeCase{
            "Adjustment",
            [](Play& f) { f.screen.adjust = [](Adjustment& a) { a.teams[1].teamGold = 3; }; },
            [](Play& f) { f->OnAdjust(); },
            {{StepEvent::Adjustment, 0, NoTeam}}},
        NoticeCase{"AdjustmentChangingNothing", Nothing, [](Play& f) { f->OnAdjust(); }, {}},
        NoticeCase{"UndoOfAWrongAnswer",
                   [](Play& f) {
                       f->OnThru();
                       f->OnTeamButton(3);
                       f->OnWrongAnswer();
                   },
                   [](Play& f) {
                       f.screen.undoAnswers = {true};
                       f->OnUndo();
                   },
                   {{StepEvent::Undo, 2, 3}}},
        NoticeCase{"UndoDeclined",
                   [](Play& f) { f->OnThru(); },
                   [](Play& f) {
                       f.screen.undoAnswers = {false};
                       f->OnUndo();
                   },
                   {}}),
    CaseName<NoticeCase>);

// A listener reads the step as the rules have recorded it: the record's line, the backup and
// what Ctrl+Z would take back are all written when it hears.
TEST_F(StepNotices, ComeOnceTheStepIsRecorded) {
    QString lastStep;
    QByteArray backup;
    std::vector<RecordEvent> recorded;
    game.ListenToSteps([&](const StepNotice& /*notice*/) {
        lastStep = game.LastStep() != nullptr ? Describe(*game.LastStep(), game.Record().teamNames)
                                              : QString();
        backup = BackupOnDisk();
        recorded.push_back(game.Record().steps.back().event);
    });
    Select(1);
    game.OnWrongAnswer();
    EXPECT_EQ(lastStep, QStringLiteral("1問目（チームBの誤答）"));
    EXPECT_EQ(backup, BackupText(1, {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_THAT(recorded, ElementsAre(RecordEvent::BuzzIn, RecordEvent::WrongAnswer));
}

// The driver-change message opens on a closed question: while it stands, the question is the
// last step and Ctrl+Z would take it back, and its notice has been given.
TEST_F(StepNotices, SetEndMessageOpensOnceTheQuestionIsClosed) {
    state.questionCount = 9;
    QString lastStepWhileOpen;
    bool canUndoWhileOpen = false;
    std::vector<StepNotice> heardWhileOpen;
    screen.whileMessageOpen = [&] {
        lastStepWhileOpen = game.LastStep() != nullptr
                                ? Describe(*game.LastStep(), game.Record().teamNames)
                                : QString();
        canUndoWhileOpen = game.CanUndo();
        heardWhileOpen = notices;
    };
    game.OnThru();
    ASSERT_THAT(screen.messages, ElementsAre(Message::SetEnd));
    EXPECT_EQ(lastStepWhileOpen, QStringLiteral("10問目（THRU）"));
    EXPECT_TRUE(canUndoWhileOpen);
    EXPECT_THAT(heardWhileOpen, ElementsAre(StepNotice{StepEvent::Thru, 10, NoTeam}));
    EXPECT_EQ(notices.size(), 1U) << "the message adds no notice of its own";
}

// The console, the results and a later server each hear every notice, in the order they listen.
TEST_F(StepNotices, EveryListenerHearsEachNotice) {
    std::vector<std::string> order;
    game.ListenToSteps([&](const StepNotice& /*notice*/) { order.emplace_back("second"); });
    game.ListenToSteps([&](const StepNotice& /*notice*/) { order.emplace_back("third"); });
    game.OnThru();
    EXPECT_EQ(notices.size(), 1U);
    EXPECT_THAT(order, ElementsAre("second", "third"));
}

TEST_F(StepNotices, StartingTheGameIsNoStep) {
    GameState fresh = state;
    RecordingScreen other(fresh);
    Game again(fresh, other, Folder());
    std::vector<StepNotice> atStart;
    again.ListenToSteps([&](const StepNotice& notice) { atStart.push_back(notice); });
    other.restoreAnswers = {false};
    ASSERT_TRUE(again.Load());
    EXPECT_THAT(atStart, IsEmpty());
}

}  // namespace
}  // namespace zentorra::testing
