#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "app/Program.h"
#include "files/Backup.h"
#include "rules/Standings.h"
#include "widgets/TextFit.h"

namespace zentorra::testing {
namespace {

using ::testing::ElementsAre;

class Board : public BoardFixture {
  protected:
    void SetUp() override { StartBoard(); }
    bool Enabled(const char* name) const {
        return ButtonNamed(QString::fromLatin1(name))->isEnabled();
    }
};

TEST_F(Board, WindowHasItsCaptionSizeAndBoxes) {
    EXPECT_EQ(board->windowTitle(), QStringLiteral("Zentorra Ver1.99"));
    EXPECT_EQ(board->size(), QSize(632, 453));
    EXPECT_EQ(board->minimumSize(), board->maximumSize()) << "a fixed border";
    EXPECT_TRUE(board->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(board->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(board->windowIcon().isNull());
}

struct GeometryCase {
    const char* name;
    QRect pixels;
};

class ControlGeometry : public Board, public ::testing::WithParamInterface<GeometryCase> {};

// Twips become pixels at 15 twips a pixel; controls in a panel are placed relative to it.
TEST_P(ControlGeometry, IsTheDesignedRectangleInPixels) {
    const auto* control = board->findChild<QWidget*>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, ControlGeometry,
    ::testing::Values(
        GeometryCase{"lblQcount", {8, 8, 57, 33}}, GeometryCase{"lblCapq", {80, 16, 49, 25}},
        GeometryCase{"lblStart", {216, 0, 57, 17}}, GeometryCase{"lblGoal", {576, 0, 49, 17}},
        GeometryCase{"linStart", {239, 16, 2, 16}}, GeometryCase{"linGoal", {599, 16, 2, 16}},
        GeometryCase{"picTeam(0)", {0, 48, 625, 89}}, GeometryCase{"picTeam(3)", {0, 312, 625, 89}},
        GeometryCase{"cmdPush(2)", {0, 0, 33, 33}}, GeometryCase{"lblRank(1)", {40, 0, 49, 25}},
        GeometryCase{"lblRest(0)", {96, 0, 81, 25}},
        GeometryCase{"lblStatus(3)", {184, 0, 129, 25}},
        GeometryCase{"lblGold(2)", {360, 0, 41, 33}},
        GeometryCase{"lblNowlbl(1)", {408, 8, 49, 25}},
        GeometryCase{"lblNow(0)", {456, 0, 161, 33}}, GeometryCase{"shpRoad(0)", {0, 64, 49, 17}},
        GeometryCase{"shpRoad(51)", {576, 64, 49, 17}},
        GeometryCase{"lblCname(49)", {576, 64, 49, 17}}, GeometryCase{"cmdThru", {8, 408, 73, 33}},
        GeometryCase{"cmdOK", {96, 408, 97, 33}}, GeometryCase{"cmdNo", {200, 408, 65, 33}},
        GeometryCase{"cmdCancel", {272, 408, 105, 33}},
        GeometryCase{"cmdAdjust", {520, 408, 105, 33}}),
    [](const ::testing::TestParamInfo<GeometryCase>& row) {
        std::string name = row.param.name;
        std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
        return name;
    });

TEST_F(Board, FontsAreTheBoardFontAtTheirSizes) {
    EXPECT_EQ(Label(QStringLiteral("lblQcount"))->font().pixelSize(), 32);
    EXPECT_EQ(Label(QStringLiteral("lblCname(0)"))->font().pixelSize(), 15);
    const QFont rank = Label(QStringLiteral("lblRank(0)"))->font();
    EXPECT_EQ(rank.pixelSize(), 24);
    EXPECT_TRUE(rank.bold());
    EXPECT_TRUE(rank.italic());
    EXPECT_EQ(ButtonNamed(QStringLiteral("cmdThru"))->font().pixelSize(), 21);
    EXPECT_EQ(rank.family(), QStringLiteral("ＭＳ Ｐゴシック"));
}

TEST_F(Board, PanelColoursFollowTheDesign) {
    const QLabel* gold = Label(QStringLiteral("lblGold(1)"));
    EXPECT_EQ(gold->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(gold->palette().color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(Label(QStringLiteral("lblRest(0)"))->palette().color(QPalette::WindowText),
              QColor(255, 0, 0));
    EXPECT_EQ(Label(QStringLiteral("lblStatus(0)"))->palette().color(QPalette::WindowText),
              QColor(0, 255, 255));
    EXPECT_EQ(Control<QWidget>(QStringLiteral("picTeam(2)"))->palette().color(QPalette::Window),
              QColor(128, 128, 128));
}

TEST_F(Board, NewGameShowsQuestionOneAndEveryTeamAtTheStart) {
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblQcount")), QStringLiteral("1"));
    for (int team = 0; team < TeamCount; ++team) {
        EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRank(%1)").arg(team)),
                  QStringLiteral("1st."));
        EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblNow(%1)").arg(team)),
                  QStringLiteral("S0"));
        EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblGold(%1)").arg(team)),
                  QStringLiteral("0"));
        EXPECT_EQ(Label(QStringLiteral("imgMap(%1)").arg(team))->x(), 224);
    }
    EXPECT_TRUE(Enabled("cmdThru"));
    EXPECT_TRUE(Enabled("cmdAdjust"));
    EXPECT_FALSE(Enabled("cmdOK"));
    EXPECT_FALSE(Enabled("cmdNo"));
    EXPECT_FALSE(Enabled("cmdCancel"));
}

TEST_F(Board, RefreshWritesEveryPanelText) {
    state.questionCount = 6;
    SetPositions(state, {30, 30, 45, 30});
    SetGolds(state, {2, 0, 0, 2});
    SetRests(state, {3, 0, 1, 0});
    SetStatusCodes(state, {1, 12, 2, 3});
    UpdateStandings(state);  // as the rules do before every refresh
    board->RefreshTeams();
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblQcount")), QStringLiteral("7"));
    const auto texts = [this](const char* name) {
        std::vector<std::string> all;
        for (int team = 0; team < TeamCount; ++team) {
            all.push_back(TextOf(board.get(),
                                 QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(team))
                              .toStdString());
        }
        return all;
    };
    EXPECT_THAT(texts("lblRank"), ElementsAre("2nd.", "4th.", "1st.", "2nd."));
    EXPECT_THAT(texts("lblRest"), ElementsAre("×××", "", "×", ""));
    EXPECT_THAT(texts("lblStatus"), ElementsAre("60km/h制限", "", "カメのろい", "ゴーカード"));
    EXPECT_THAT(texts("lblGold"), ElementsAre("2", "0", "0", "2"));
    EXPECT_THAT(texts("lblNow"), ElementsAre("S30", "S30", "S45", "S30"));
    EXPECT_EQ(Label(QStringLiteral("imgMap(2)"))->x(), (45 * 45 + 3360) / 15);
}

// A quiz master's own course may have long names: they shrink to fit, short ones keep the size.
TEST_F(Board, LongStopNameShrinksToFitItsBox) {
    state.stopName[7] = QStringLiteral("中央道笹子トンネル東口");
    state.teams[0].teamPos = 7;
    board->RefreshTeams();
    const QLabel* now = Label(QStringLiteral("lblNow(0)"));
    EXPECT_LT(now->font().pixelSize(), 27);
    EXPECT_LE(QFontMetrics(now->font()).horizontalAdvance(now->text()),
              now->contentsRect().width());
    state.teams[0].teamPos = 8;
    board->RefreshTeams();
    EXPECT_EQ(now->font().pixelSize(), 27);
}

// A name or label far too long for any box, on the stop where every team starts, costs the
// fitting no more than a text that can show whole: it is cut at the smallest size without being
// measured, and what shows is the start of it, inside its box.
// A name or label far too long for any box, on the stop where every team starts, costs no more
// than a text that can show whole: it is cut at the smallest size without being measured, the
// label is given only what its box can show of it, and that part fills the box.
class VeryLongTexts : public BoardFixture {
  protected:
    // Ink fills the box from one side to the other.
    void ExpectFilled(const QLabel* label) const {
        const QImage grab =
            board->grab(label->contentsRect().translated(label->mapTo(board.get(), QPoint())))
                .toImage();
        const QColor fore = label->palette().color(QPalette::WindowText);
        const auto nearFore = [&fore](const QColor& c) {
            return std::max({std::abs(c.red() - fore.red()), std::abs(c.green() - fore.green()),
                             std::abs(c.blue() - fore.blue())}) < 64;
        };
        int inkColumns = 0;
        for (int x = 0; x < grab.width(); ++x) {
            for (int y = 0; y < grab.height(); ++y) {
                if (nearFore(grab.pixelColor(x, y))) {
                    ++inkColumns;
                    break;
                }
            }
        }
        EXPECT_GT(inkColumns, grab.width() / 2) << label->objectName().toStdString();
    }
    // The label shows a short part of the long text, at the smallest size.
    void ExpectCutPart(const QLabel* label, QChar of) const {
        const std::string control = label->objectName().toStdString();
        EXPECT_GT(label->text().size(), 10) << control;
        EXPECT_LT(label->text().size(), 20'000) << control;
        EXPECT_EQ(label->text(), QString(label->text().size(), of)) << control;
        EXPECT_EQ(label->font().pixelSize(), 8) << control;
        ExpectFilled(label);
    }
    QLabel* RoadLabelOf(QChar of) const {
        for (QLabel* label : board->findChildren<QLabel*>()) {
            if (label->objectName().startsWith(QStringLiteral("lblCname(")) &&
                label->text().startsWith(QString(10, of))) {
                return label;
            }
        }
        return nullptr;
    }
};

TEST_F(VeryLongTexts, AreCutAtTheSmallestSizeWithoutBeingMeasured) {
    // Together just within the largest course file that is read.
    state.stopLabel[0] = QString(500'000, QChar(u'W'));
    state.stopName[0] = QString(250'000, QChar(u'名'));
    screens::ResetTextFitWork();
    StartBoard();
    const screens::FitWork work = screens::TextFitWork();
    // The longest text measured is a short one, the canvas no larger than a box of the board.
    EXPECT_LT(work.longestText, 1'000);
    EXPECT_LT(work.largestCanvas, qint64{200'000});
    QLabel* now = Label(QStringLiteral("lblNow(0)"));
    ASSERT_NE(RoadLabelOf(u'W'), nullptr);
    ExpectCutPart(now, u'名');
    ExpectCutPart(RoadLabelOf(u'W'), u'W');

    // Fitted again at another scale, the whole text is cut again for the larger box.
    const qsizetype shownBefore = now->text().size();
    board->Scaling().SetScale(2.0);
    ExpectCutPart(now, u'名');
    EXPECT_GT(now->text().size(), shownBefore);
    board->Scaling().SetScale(1.0);

    // Away from the long name, the label shows a short one as ever, and the long one again after.
    state.teams[0].teamPos = 1;
    board->RefreshTeams();
    EXPECT_EQ(now->text(), state.stopName[1]);
    state.teams[0].teamPos = 0;
    board->RefreshTeams();
    ExpectCutPart(now, u'名');
}

// The rules work out the standings and the finished team's button; the board shows them.
TEST_F(Board, FinishedTeamStandsPastTheGoalWithADisabledButton) {
    state.teams[1].teamPos = 12;  // moved back after finishing
    state.teams[1].finishOrder = 1;
    state.finishedCount = 1;
    Click(board.get(), "cmdThru");
    EXPECT_EQ(Label(QStringLiteral("imgMap(1)"))->x(), 600);
    EXPECT_FALSE(Enabled("cmdPush(1)"));
    EXPECT_TRUE(Enabled("cmdPush(0)"));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRank(1)")), QStringLiteral("1st."));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRank(0)")), QStringLiteral("2nd."));
}

TEST_F(Board, ShowsTheRanksItIsGivenWithoutWorkingThemOut) {
    SetPositions(state, {50, 0, 0, 0});
    state.teamRank = {4, 3, 2, 1};
    board->RefreshTeams();
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRank(0)")), QStringLiteral("4th."));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRank(3)")), QStringLiteral("1st."));
}

// A's marker lies over B's, B's over C's, C's over D's: later children are drawn on top.
TEST_F(Board, MapMarkersStackAOverD) {
    const QObjectList& children = Label(QStringLiteral("imgMap(0)"))->parentWidget()->children();
    std::vector<qsizetype> order;
    for (int team = 0; team < TeamCount; ++team) {
        order.push_back(children.indexOf(Label(QStringLiteral("imgMap(%1)").arg(team))));
    }
    EXPECT_GT(order[0], order[1]);
    EXPECT_GT(order[1], order[2]);
    EXPECT_GT(order[2], order[3]);
}

TEST_F(Board, FlashBlinksTheSelectedTeamsRestLabel) {
    QLabel* rest = Label(QStringLiteral("lblRest(1)"));
    board->Board().FlashTick();
    EXPECT_EQ(rest->text(), QString()) << "no team selected: nothing changes";
    state.teams[1].teamRest = 2;  // restored rests show as marks
    Click(board.get(), "cmdPush(1)");
    EXPECT_EQ(rest->text(), QStringLiteral("××"));
    EXPECT_TRUE(Control<QTimer>(QStringLiteral("tmrFlash"))->isActive());
    EXPECT_EQ(Control<QTimer>(QStringLiteral("tmrFlash"))->interval(), 500);
    board->Board().FlashTick();
    EXPECT_EQ(rest->text(), QString());
    board->Board().FlashTick();
    EXPECT_EQ(rest->text(), QStringLiteral("●"));
    board->Board().FlashTick();
    EXPECT_EQ(rest->text(), QString());
    Click(board.get(), "cmdPush(2)");
    EXPECT_EQ(rest->text(), QStringLiteral("××")) << "the refresh restores the marks";
}

// The blink keeps its rhythm when the selection moves from one team to another; only a flash
// that starts with no team selected waits a whole interval for its first dot.
TEST_F(Board, SwitchingTeamsKeepsTheFlashRhythm) {
    // A flash started afresh has more than 400 of its 500 ms to run, one kept running from 200 ms
    // before at most 300: the margin of 100 ms either way holds on a loaded machine.
    const QTimer* flash = Control<QTimer>(QStringLiteral("tmrFlash"));
    Click(board.get(), "cmdPush(0)");
    EXPECT_GT(flash->remainingTime(), 400) << "a first selection starts the flash afresh";
    QTest::qWait(200);
    const int beforeSwitch = flash->remainingTime();
    Click(board.get(), "cmdPush(1)");
    EXPECT_LE(flash->remainingTime(), beforeSwitch) << "switching teams keeps the flash running";
    EXPECT_EQ(state.curTeam, 1);
    Click(board.get(), "cmdCancel");
    Click(board.get(), "cmdPush(2)");
    EXPECT_GT(flash->remainingTime(), 400) << "after CANCEL the flash starts afresh";
}

TEST_F(Board, QuestionPlayedThroughTheButtons) {
    Click(board.get(), "cmdPush(0)");
    EXPECT_EQ(state.curTeam, 0);
    EXPECT_FALSE(Enabled("cmdThru"));
    EXPECT_FALSE(Enabled("cmdAdjust"));
    EXPECT_TRUE(Enabled("cmdOK"));
    EXPECT_TRUE(Enabled("cmdNo"));
    EXPECT_TRUE(Enabled("cmdCancel"));
    Click(board.get(), "cmdCancel");
    EXPECT_EQ(state.curTeam, NoTeam);
    EXPECT_TRUE(Enabled("cmdThru"));
    EXPECT_EQ(state.questionCount, 0);

    Click(board.get(), "cmdPush(3)");
    Click(board.get(), "cmdNo");
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblQcount")), QStringLiteral("2"));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRest(3)")), QStringLiteral("×"));
    EXPECT_FALSE(Enabled("cmdPush(3)"));
    EXPECT_FALSE(Control<QTimer>(QStringLiteral("tmrFlash"))->isActive());

    Click(board.get(), "cmdThru");
    EXPECT_TRUE(Enabled("cmdPush(3)"));
    EXPECT_EQ(BackupOnDisk(),
              BackupText(2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

// Red ink of the board's grab between CANCEL and ADJUST, where the note of a failing backup
// stands: a title bar is not seen in full screen, the board is.
int RedInkBetweenCancelAndAdjust(QWidget* board) {
    const QImage image = board->grab().toImage();
    const auto* cancel = board->findChild<QWidget*>(QStringLiteral("cmdCancel"));
    const auto* adjust = board->findChild<QWidget*>(QStringLiteral("cmdAdjust"));
    const QPoint from = cancel->mapTo(board, QPoint(cancel->width(), 0));
    const QPoint to = adjust->mapTo(board, QPoint(0, adjust->height()));
    int red = 0;
    for (int y = from.y(); y < to.y(); ++y) {
        for (int x = from.x(); x < to.x(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 160 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    }
    return red;
}

// A backup that cannot be written: one warning, then only a mark in the title and a quiet note
// on the board until a write works again, which is said once; then both are gone.
TEST_F(Board, FailingBackupShowsInTheTitleUntilItWorksAgain) {
    const QString caption = QStringLiteral("Zentorra Ver1.99");
    {
        FullDisk full;
        Click(board.get(), "cmdThru");
        // The full disk fails the record as well.
        EXPECT_THAT(messageBoxes.asked,
                    ElementsAre("Warn(記録ファイル)", "Warn(バックアップファイル)"));
        EXPECT_TRUE(board->windowTitle().startsWith(caption));
        EXPECT_TRUE(board->windowTitle().contains(QStringLiteral("バックアップ未保存")));
        Click(board.get(), "cmdThru");
        EXPECT_EQ(messageBoxes.asked.size(), 2U) << "no second warning in front of the audience";
        EXPECT_TRUE(board->BackupState().failing);
        EXPECT_GT(RedInkBetweenCancelAndAdjust(board.get()), 20) << "the note is on the board";
    }
    Click(board.get(), "cmdThru");
    EXPECT_EQ(board->windowTitle(), caption);
    EXPECT_EQ(RedInkBetweenCancelAndAdjust(board.get()), 0) << "the note is gone";
    EXPECT_THAT(messageBoxes.asked,
                ElementsAre("Warn(記録ファイル)", "Warn(バックアップファイル)",
                            "Warn(記録ファイル)", "Warn(バックアップファイル)"));
    ASSERT_EQ(messageBoxes.warnings.size(), 4U);
    EXPECT_TRUE(messageBoxes.warnings[3].contains(QStringLiteral("また書き込める")));
    EXPECT_FALSE(board->BackupState().failing);
    EXPECT_TRUE(board->BackupState().lastGoodWrite.isValid());
}

// The red of a mark in a picture of the board's window, in the header between the question
// number's "問目" and the map's START.
int RedInkBesideTheQuestionNumber(const QImage& image, QWidget* board) {
    const auto* capq = board->findChild<QWidget*>(QStringLiteral("lblCapq"));
    const auto* start = board->findChild<QWidget*>(QStringLiteral("lblStart"));
    const QPoint from = capq->mapTo(board, QPoint(capq->width(), 0));
    const int right = start->mapTo(board, QPoint(0, 0)).x();
    const int bottom = capq->mapTo(board, QPoint(0, capq->height())).y();
    int red = 0;
    for (int y = 0; y < bottom; ++y) {
        for (int x = from.x(); x < right; ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 160 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    }
    return red;
}

// With one screen there is no console: the mute and a volume turned down show in the title,
// and the mute in a mark over the board that the board view itself, which the stage draws, does
// not hold.
TEST_F(Board, MuteAndVolumeShowInTheTitleAndAMarkOverTheBoard) {
    const QString caption = QStringLiteral("Zentorra Ver1.99");
    const auto redInWindow = [this] {
        return RedInkBesideTheQuestionNumber(board->grab().toImage(), board.get());
    };
    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    EXPECT_EQ(redInWindow(), 0);
    QTest::keyClick(board->windowHandle(), Qt::Key_M);
    EXPECT_EQ(board->windowTitle(), caption + QStringLiteral("　［消音中］"));
    EXPECT_GT(redInWindow(), 20) << "the mark is over the board";
    EXPECT_EQ(RedInkBesideTheQuestionNumber(board->Board().grab().toImage(), &board->Board()), 0)
        << "the board view as the stage draws it holds no mark";
    QTest::keyClick(board->windowHandle(), Qt::Key_M);
    QTest::keyClick(board->windowHandle(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(board->windowTitle(), caption + QStringLiteral("　［音量 90%］"));
    EXPECT_EQ(redInWindow(), 0);
    QTest::keyClick(board->windowHandle(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(board->windowTitle(), caption);
    EXPECT_THAT(sounds.log, ElementsAre("ToggleMute", "ToggleMute", "SetVolume", "SetVolume"));
}

TEST_F(Board, DeclinedExitLeavesEverythingAsItWas) {
    Click(board.get(), "cmdPush(2)");
    messageBoxes.exitAnswers = {false};
    EXPECT_FALSE(board->close());
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(state.curTeam, 2);
    EXPECT_TRUE(Control<QTimer>(QStringLiteral("tmrFlash"))->isActive());
    EXPECT_TRUE(QFile::exists(Folder().filePath(BackupFileName)));
}

TEST_F(Board, ConfirmedExitDeletesTheBackupAndCloses) {
    messageBoxes.exitAnswers = {true};
    EXPECT_TRUE(board->close());
    EXPECT_FALSE(board->isVisible());
    EXPECT_FALSE(QFile::exists(Folder().filePath(BackupFileName)));
}

using BoardStartup = BoardFixture;

TEST_F(BoardStartup, FaultyDataStopsBeforeTheBoardIsShown) {
    WriteFile(Folder(), CourseFileName, CourseFileText(state));
    board.Make(state, random, messageBoxes, Folder());
    EXPECT_FALSE(board->Load());
    ASSERT_EQ(messageBoxes.failures.size(), 1U);
    EXPECT_THAT(messageBoxes.failures.front().toStdString(), ::testing::HasSubstr("carddata.csv"));
    EXPECT_FALSE(board->isVisible());
}

// Started from the desktop menu, the game runs in a folder the quiz master may not know of: a
// faulty file's message ends with a line naming it.
TEST_F(BoardStartup, FailureEndsWithALineNamingTheFolderItRead) {
    WriteFile(Folder(), CourseFileName, "S0,S,0\r\n");
    WriteFile(Folder(), CardFileName, CardFileText(state));
    board.Make(state, random, messageBoxes, Folder());
    EXPECT_FALSE(board->Load());
    ASSERT_EQ(messageBoxes.failures.size(), 1U);
    const QStringList lines = messageBoxes.failures.front().split(u'\n');
    EXPECT_THAT(lines.constFirst().toStdString(), ::testing::HasSubstr("icdata.csv"));
    EXPECT_EQ(lines.constLast(),
              QStringLiteral("フォルダー: ") + QDir::toNativeSeparators(Folder().absolutePath()));
}

// A missing file's message says where to put it, and names that folder only there.
TEST_F(BoardStartup, MissingFileNamesTheFolderOnce) {
    board.Make(state, random, messageBoxes, Folder());
    EXPECT_FALSE(board->Load());
    ASSERT_EQ(messageBoxes.failures.size(), 1U);
    const QString message = messageBoxes.failures.front();
    const QString folder = QDir::toNativeSeparators(Folder().absolutePath());
    EXPECT_EQ(message, QStringLiteral("「icdata.csv」が見つかりません。フォルダー「%1」に置いて"
                                      "ください。")
                           .arg(folder));
}

TEST_F(BoardStartup, RestoreQuestionComesFromTheBoard) {
    WriteFile(Folder(), BackupFileName,
              BackupText(4, {{9, 1, 2, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    messageBoxes.restoreAnswers = {true};
    StartBoard();
    EXPECT_THAT(messageBoxes.asked, ElementsAre("AskRestore"));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblQcount")), QStringLiteral("5"));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblStatus(0)")), QStringLiteral("ゴーカード"));
    EXPECT_EQ(TextOf(board.get(), QStringLiteral("lblRest(0)")), QStringLiteral("×"));
    EXPECT_FALSE(ButtonNamed(QStringLiteral("cmdPush(0)"))->isEnabled())
        << "a team still resting when the question closed sits the next one out";
    EXPECT_TRUE(ButtonNamed(QStringLiteral("cmdPush(1)"))->isEnabled());
    ASSERT_EQ(messageBoxes.restoreDetails.size(), 1U);
    EXPECT_TRUE(messageBoxes.restoreDetails.front().startsWith(QStringLiteral("4問目まで（")));
}

}  // namespace
}  // namespace zentorra::testing

namespace zentorra::testing {
namespace {

// The standard message boxes read as on a Japanese desktop.
TEST(Program, StandardButtonsReadInJapanese) {
    QTranslator translator;
    screens::SetUpApplication(*qApp, translator);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("キャンセル"));
    QCoreApplication::removeTranslator(&translator);
}

}  // namespace
}  // namespace zentorra::testing
