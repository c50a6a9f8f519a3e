// Every text the audience reads lies whole inside its label, at every scale of the board and full
// screen. Each window is grabbed from the screen with long and wide texts in all its labels, and
// the ink of each label is compared with the same text drawn freely, uncut, in the label's font
// at the place its alignment gives: a text that is cut, pushed off its place or needlessly shrunk
// shows up in the pixels, whatever the label's text property says.
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LabelInk.h"
#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "course/CourseCheck.h"
#include "look/Fonts.h"
#include "look/TextRooms.h"
#include "state/CardTexts.h"
#include "widgets/Geometry.h"
#include "windows/frmAdjust.h"
#include "windows/frmCard.h"
#include "windows/frmDice.h"
#include "windows/frmDlg.h"

namespace zentorra::testing {
namespace {

using ::testing::IsEmpty;

// The board's scales: its designed size, a step of Ctrl and plus, the largest step that fits the
// test's 1920 x 1080 screen, four times (the largest step on a screen of 3840 x 2160), and full
// screen on the test's screen.
enum class Scale { One, OneStep, Largest, FourTimes, FullScreen };

std::string ScaleName(const ::testing::TestParamInfo<Scale>& row) {
    switch (row.param) {
        case Scale::One:
            return "DesignedSize";
        case Scale::OneStep:
            return "OneStepLarger";
        case Scale::Largest:
            return "LargestStep";
        case Scale::FourTimes:
            return "FourTimes";
        case Scale::FullScreen:
            return "FullScreen";
    }
    return "Unknown";
}

// A stop name about as long as the adjustment window's name box holds at the smallest size.
const QString LongName = QStringLiteral("中央道笹子トンネル");
const QString WideLabel = QStringLiteral("笹子トンネル");

// A course of long names and wide labels, teams far into it with many coins, and a backup that
// cannot be written.
class TextFit : public BoardFixture, public ::testing::WithParamInterface<Scale> {
  protected:
    void SetUp() override {
        SetCourse(state, {{39, StopKind::CardPoint},
                          {41, StopKind::Junction},
                          {59, StopKind::ServiceArea},
                          {81, StopKind::FinalIC},
                          {99, StopKind::ServiceArea}});
        const QString names[] = {LongName, QStringLiteral("府中スマートIC"),
                                 QStringLiteral("地点96"), QStringLiteral("甲府昭和IC")};
        const QString labels[] = {WideLabel, QStringLiteral("府中SIC"), QStringLiteral("談合坂"),
                                  QStringLiteral("IC")};
        for (int stop = 0; stop < StopCount; ++stop) {
            state.stopName[stop] = names[stop % 4];
            state.stopLabel[stop] = labels[stop % 4];
        }
        for (int card = 0; card < CardCount; ++card) {
            state.cardTitle[card] = QStringLiteral("札%1").arg(card);
        }
        state.cardTitle[9] = QStringLiteral("全車60km/h制限の札");
        StartBoard();
        {
            FullDisk full;
            Click(board.get(), "cmdThru");  // the note of a failing backup shows on the board
        }
        state.questionCount = 1233;
        SetPositions(state, {40, 61, 80, 100});
        SetGolds(state, {1234, 100, 7, 99});
        SetRests(state, {3, 0, 2, 1});
        SetStatusCodes(state, {1, 2, 3, 0});
        board->RefreshTeams();
        for (int16_t team = 0; team < TeamCount; ++team) {
            board->DrawRoad(team);
        }
        board->DrawBuses();
        Click(board.get(), "cmdPush(1)");
        board->Board().FlashTick();  // "●" in team B's rest label
        switch (GetParam()) {
            case Scale::One:
                break;
            case Scale::OneStep:
                board->Scaling().StepScale(1);
                break;
            case Scale::Largest:
                board->Scaling().StepScale(12);
                break;
            case Scale::FourTimes:
                board->Scaling().SetScale(4.0);
                break;
            case Scale::FullScreen:
                board->Scaling().ToggleFullScreen();
                ASSERT_EQ(board->size(), QGuiApplication::primaryScreen()->size());
                break;
        }
    }
    void TearDown() override { screens::SetBoardScale(1.0); }
};

TEST_P(TextFit, BoardShowsEveryTextWhole) {
    ASSERT_EQ(TextOf(board.get(), QStringLiteral("lblRest(1)")), QStringLiteral("●"));
    ASSERT_TRUE(board->findChild<QWidget*>(QStringLiteral("lblBackup"))->isVisible());
    EXPECT_THAT(WindowTextProblems(board.get()), IsEmpty());
}

// The board's labels are fitted anew at each scale, also on the way back to a smaller one.
TEST_P(TextFit, BoardBackAtItsDesignedSizeShowsEveryTextWhole) {
    if (board->Scaling().IsFullScreen()) {
        board->Scaling().ToggleFullScreen();
    }
    board->Scaling().StepScale(-12);
    EXPECT_THAT(WindowTextProblems(board.get()), IsEmpty());
}

TEST_P(TextFit, AdjustmentWindowShowsEveryTextWhole) {
    state.curTeam = NoTeam;
    SetPositions(state, {120, 61, 96, 0});
    screens::frmAdjust adjust(state, messageBoxes, board.get());
    adjust.show();
    EXPECT_THAT(WindowTextProblems(&adjust), IsEmpty());
    // A name chosen with the scroll bar is fitted as the names filled in when it opened.
    adjust.findChild<QScrollBar*>(QStringLiteral("hscAdjPos(3)"))->setValue(1);
    EXPECT_EQ(TextOf(&adjust, QStringLiteral("lblAdjPosn(3)")), QStringLiteral("府中スマートIC"));
    EXPECT_THAT(WindowTextProblems(&adjust), IsEmpty());
}

TEST_P(TextFit, CardWindowShowsTitleAndInstructionWhole) {
    struct Draw {
        double r;
        int16_t card;
    };
    // Card 9, the longest title with an instruction of two lines; card 5 with a short title;
    // card 8 with the longest instruction of one line. All titles show in the size of the longest.
    const QHash<QString, QString> sizedBy = {{QStringLiteral("lblCard"), state.cardTitle[9]}};
    for (const Draw draw : {Draw{0.57, 9}, Draw{0.33, 5}, Draw{0.51, 8}}) {
        screens::frmCard card(state, CardsToDraw(state), random, board.get());
        card.show();
        random.value = draw.r;
        card.Tick();
        ASSERT_EQ(NumberOf(card.Drawn()), draw.card);
        EXPECT_THAT(WindowTextProblems(&card, sizedBy), IsEmpty())
            << "spinning, card " << draw.card;
        card.StopClicked();
        EXPECT_EQ(WithoutAddedLineBreaks(TextOf(&card, QStringLiteral("lblInst"))),
                  CardInstruction(draw.card));
        EXPECT_THAT(WindowTextProblems(&card, sizedBy), IsEmpty()) << "stopped, card " << draw.card;
    }
}

TEST_P(TextFit, DiceWindowShowsEveryFaceWhole) {
    state.diceMax = 10;
    screens::frmDice dice(DieToRoll{state.diceMax}, random, board.get());
    dice.show();
    // Every face shows in the size of the widest.
    const QHash<QString, QString> sizedBy = {{QStringLiteral("lblDice"), QStringLiteral("10")}};
    for (const double r : {0.95, 0.0, 0.75}) {
        random.value = r;
        dice.Tick();
        EXPECT_THAT(WindowTextProblems(&dice, sizedBy), IsEmpty()) << "r = " << r;
    }
}

// A die that never shows "10" is not made smaller for it: each of its faces shows as large as the
// widest of them fits, here the designed size.
TEST_P(TextFit, DiceOfOneDigitShowTheirFacesAsLargeAsTheyFit) {
    for (const int16_t faces : {int16_t{6}, int16_t{5}, int16_t{1}}) {
        state.diceMax = faces;
        screens::frmDice dice(DieToRoll{state.diceMax}, random, board.get());
        dice.show();
        for (const double r : {0.0, 0.99}) {
            if (!dice.Stopped()) {
                random.value = r;
                dice.Tick();
            }
            const QString face = TextOf(&dice, QStringLiteral("lblDice"));
            EXPECT_THAT(WindowTextProblems(&dice, {{QStringLiteral("lblDice"), face}}), IsEmpty())
                << faces << " faces, showing " << face.toStdString();
        }
    }
}

TEST_P(TextFit, MessageDialogShowsLongAndShortTextsWhole) {
    for (const QString& text : {QStringLiteral("中央道笹子トンネル東口パーキングエリア 到着です"),
                                QStringLiteral("ゴールイン!!"), QStringLiteral("2回休みです。")}) {
        screens::frmDlg dialog(QStringLiteral("STOP"), text, board.get());
        dialog.show();
        EXPECT_THAT(WindowTextProblems(&dialog), IsEmpty());
    }
}

// A fitted text keeps every property of its designed font but the size, and each property counts
// in the fitting: the same text spaced wider shrinks further.
TEST(FittedFont, KeepsEveryPropertyButTheSizeAndFitsByThemAll) {
    QFont base = screens::BoardFont(20.25, true);
    base.setWeight(QFont::Black);
    base.setCapitalization(QFont::AllUppercase);
    const QString text = QStringLiteral("chuo expressway");
    const QSize room(150, 40);
    const QFont fitted = screens::FittedFont(base, text, room);
    ASSERT_LT(fitted.pixelSize(), base.pixelSize());
    QFont expected = base;
    expected.setPixelSize(fitted.pixelSize());
    EXPECT_EQ(fitted, expected);
    EXPECT_EQ(fitted.toString(), expected.toString());

    QFont spaced = base;
    spaced.setLetterSpacing(QFont::PercentageSpacing, 150);
    const QFont fittedSpaced = screens::FittedFont(spaced, text, room);
    EXPECT_LT(fittedSpaced.pixelSize(), fitted.pixelSize());
    EXPECT_EQ(fittedSpaced.letterSpacing(), 150);
}

// What the course checker accepts without a warning shows whole in every window: the longest stop
// names, labels and card titles of one character, from full-width ones to the widest Latin
// capitals and digits, which the designed size and the smallest one alike hold fewer of.
class AcceptedTexts : public BoardFixture {
  protected:
    AcceptedTexts() {
        SetCourse(
            state,
            {{19, StopKind::ServiceArea}, {99, StopKind::ServiceArea}, {118, StopKind::FinalIC}});
    }
    void SetUp() override {
        // The checker knows the widths of the font the game depends on; with another font
        // standing in, its bounds are not the board's.
        ASSERT_EQ(QFontInfo(screens::BoardFont(9.75)).family(), QStringLiteral("IPAPGothic"))
            << "the package's Japanese font (fonts-ipafont-gothic) is not installed";
    }
    // No warning at all for the course as it stands.
    bool Accepted() {
        const QTemporaryDir folder;
        WriteFile(QDir(folder.path()), CourseFileName, CourseFileText(state));
        WriteFile(QDir(folder.path()), CardFileName, CardFileText(state));
        const course::CourseCheck check = course::CheckCourse(QDir(folder.path()));
        return check.error.isEmpty() && check.warnings.isEmpty();
    }
    // The longest repetition of the character that the checker accepts in the text put.
    QString LongestAccepted(QString& text, QChar c) {
        QString accepted;
        for (text = c; Accepted(); text += c) {
            accepted = text;
        }
        text = accepted;
        return accepted;
    }
    const QChar Characters[4] = {u'名', u'W', u'M', u'8'};
};

TEST_F(AcceptedTexts, ShowWholeOnTheBoardAndInTheAdjustmentWindow) {
    ASSERT_TRUE(Accepted());
    for (int i = 0; i < 4; ++i) {
        LongestAccepted(state.stopName[i + 1], Characters[i]);
        LongestAccepted(state.stopLabel[i + 1], Characters[i]);
        ASSERT_GT(state.stopName[i + 1].size(), 1);
    }
    StartBoard();
    SetPositions(state, {1, 2, 3, 4});
    board->RefreshTeams();
    for (int16_t team = 0; team < TeamCount; ++team) {
        board->DrawRoad(team);
    }
    board->DrawBuses();
    EXPECT_THAT(WindowTextProblems(board.get()), IsEmpty());
    screens::frmAdjust adjust(state, messageBoxes, board.get());
    adjust.show();
    EXPECT_THAT(WindowTextProblems(&adjust), IsEmpty());
}

TEST_F(AcceptedTexts, CardTitlesShowWholeInTheCardWindow) {
    StartBoard();
    for (const QChar c : Characters) {
        const QString title = LongestAccepted(state.cardTitle[4], c);
        ASSERT_GT(title.size(), 1);
        state.cardTitle.fill(title);
        screens::frmCard card(state, CardsToDraw(state), random, board.get());
        card.show();
        random.value = 0.3;
        card.Tick();
        EXPECT_THAT(WindowTextProblems(&card, {{QStringLiteral("lblCard"), title}}), IsEmpty())
            << title.size() << " of " << QString(c).toStdString();
    }
}

// The course checker measures texts by the widths the font has at the smallest size; they must be
// the widths the board draws with, or a text that the checker passes is cut off on the board.
TEST(SmallestFont, HasTheAdvancesTheCourseCheckerMeasuresBy) {
    QFont font(screens::GameFontFamily());
    font.setPixelSize(screens::SmallestTextPixels);
    const QFontMetricsF metrics(font);
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        EXPECT_NEAR(metrics.horizontalAdvance(QChar(c)) * 100,
                    screens::SmallestAsciiAdvance[static_cast<size_t>(c - 0x20)], 1.0)
            << "character " << static_cast<char>(c);
    }
    // Other characters are counted at most as wide as they can be drawn: a full-width one as
    // wide as the size (a kanji is; kana and signs are narrower), a half-width katakana half.
    const auto widest = [&metrics](char16_t first, char16_t last) {
        qreal most = 0;
        for (char16_t c = first; c <= last; ++c) {
            most = std::max(most, metrics.horizontalAdvance(QChar(c)) * 100);
        }
        return most;
    };
    EXPECT_NEAR(metrics.horizontalAdvance(QChar(u'中')) * 100, screens::SmallestFullWidthAdvance,
                1.0);
    EXPECT_LE(widest(u'ぁ', u'ゖ'), screens::SmallestFullWidthAdvance + 1) << "hiragana";
    EXPECT_LE(widest(u'ァ', u'ヺ'), screens::SmallestFullWidthAdvance + 1) << "katakana";
    EXPECT_LE(widest(u'！', u'～'), screens::SmallestFullWidthAdvance + 1) << "full-width forms";
    EXPECT_LE(widest(u'｡', u'ﾟ'), screens::SmallestHalfWidthAdvance + 1) << "half-width katakana";
}

INSTANTIATE_TEST_SUITE_P(Scales, TextFit,
                         ::testing::Values(Scale::One, Scale::OneStep, Scale::Largest,
                                           Scale::FourTimes, Scale::FullScreen),
                         ScaleName);

}  // namespace
}  // namespace zentorra::testing
