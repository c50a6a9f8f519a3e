// Japanese text that must wrap breaks between its phrases, never inside a word: the card window's
// instructions and the message boxes' texts, laid out at the windows' real widths, break only
// where the table of each text marks a phrase boundary, and the lines the layout gives are the
// lines seen in the window's pixels.
#include <QFile>
#include <QMessageBox>
#include <QXmlStreamReader>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "look/LineBreaks.h"
#include "state/CardTexts.h"
#include "widgets/PhraseBreaks.h"
#include "windows/MessageBoxes.h"
#include "windows/frmCard.h"

namespace zentorra::testing {
namespace {

using ::testing::IsSubsetOf;

// A text written with "|" at each place a line may begin.
struct Marked {
    const char* name;
    const char16_t* phrases;
};

QString Plain(const Marked& row) {
    return QString::fromUtf16(row.phrases).remove(QLatin1Char('|'));
}

// The positions in the plain text at which the marks stand.
QList<qsizetype> Marks(const QString& marked) {
    QList<qsizetype> marks;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (marked[i] == u'|') {
            marks << i - marks.size();
        }
    }
    return marks;
}

std::string RowName(const ::testing::TestParamInfo<Marked>& row) {
    return row.param.name;
}

class PhraseBoundaries : public ::testing::TestWithParam<Marked> {};

// Every phrase boundary that a reader would break at, and no other place.
TEST_P(PhraseBoundaries, AreTheOnlyBreaks) {
    const QString marked = QString::fromUtf16(GetParam().phrases);
    EXPECT_EQ(screens::PhraseBreaks(Plain(GetParam())), Marks(marked)) << marked.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PhraseBoundaries,
    ::testing::Values(
        Marked{"AfterParticlesBeforeWords", u"自車が|次の|サービスエリアまで|進める"},
        Marked{"AfterTheIdeographicComma", u"この|セットの|間、|サイコロが|6までしか|出ない"},
        Marked{"NumbersKeepTheirParticles", u"種類は|0から|5の|整数で|書いてください。"},
        Marked{"NumbersKeepTheirCounters", u"1位と|4位、|2位と|3位の|位置が|入れ替わる"},
        Marked{"UnitsStayWithTheirNumber", u"他車全車60km/h制限"},
        Marked{"ALoneKanaInsideAWord", u"直前の|問題か|修正を|取り消す"},
        Marked{"KatakanaWordsStayWhole", u"実行中の|ゲームの|ウィンドウを|使ってください。"},
        Marked{"NoLineBeginsWithAClosingMark", u"ゴールまであと|一息!!"},
        Marked{"AfterASpace", u"中央道笹子トンネル |到着です"},
        Marked{"ParticlesAfterASpaceStay", u"Ctrl+Z で|取り消せる|操作"},
        Marked{"QuotesStayWithTheirParticle", u"「icdata.csv」を|読めません。"},
        Marked{"BeforeAnOpeningBracket", u"コース|（icdata.csv）と|カード|（carddata.csv）"},
        Marked{"OwnLineBreaksAreKept", u"自車60km/h制限\r\nこの|セットの|間、"}),
    RowName);

TEST(WordBoundaries, SplitACompoundOfKanjiAndKatakana) {
    const QString name = QStringLiteral("中央道笹子トンネル東口パーキングエリア");
    EXPECT_EQ(screens::WordBreaks(name), QList<qsizetype>({5, 9, 11}));
}

// The positions in the original text before which the shown text has a line break that the
// original has not; a failure when the shown text differs from the original otherwise.
QList<qsizetype> AddedBreaks(const QString& shown, const QString& original) {
    QList<qsizetype> breaks;
    qsizetype next = 0;
    for (const QChar c : shown) {
        if (next < original.size() && c == original[next]) {
            ++next;
        } else if (c == u'\n') {
            breaks << next;
        } else {
            ADD_FAILURE() << "shown \"" << shown.toStdString() << "\" is not \""
                          << original.toStdString() << "\" with line breaks";
            return {};
        }
    }
    EXPECT_EQ(next, original.size()) << "shown \"" << shown.toStdString() << "\" stops short";
    return breaks;
}

// The sixteen instructions with their phrase boundaries.
const char16_t* const Instructions[] = {
    u"金貨を|1枚獲得",
    u"自車3回休み",
    u"自車が|前の|サービスエリアまで|戻される",
    u"自車60km/h制限\r\nこの|セットの|間、|サイコロが|6までしか|出ない",
    u"自車が|次の|サービスエリアまで|進める",
    u"自車サイコロが|5しか|出なくなる",
    u"自車が|次の|ジャンクションまで|進める",
    u"もう|一度サイコロを|振れる",
    u"トップの|車を|直前の|サービスエリアまで|戻せる",
    u"他車全車60km/h制限\r\nこの|セットの|間、|サイコロが|6までしか|出ない",
    u"他車全車1回休み",
    u"トップ車3回休み",
    u"セットの|間、|トップ車の|サイコロが|1以外出なくなる",
    u"すぐ|前の|車の|1つ|後ろまで|進める",
    u"トップ車の|1つ|後ろまで|進める",
    u"1位と|4位、|2位と|3位の|位置が|入れ替わる",
};

class CardInstructions : public ::testing::TestWithParam<int> {};

// The instruction stands in the card window broken only between phrases, and otherwise as the
// card gives it.
TEST_P(CardInstructions, WrapOnlyBetweenPhrasesInTheCardWindow) {
    const auto card = static_cast<int16_t>(GetParam());
    const QString marked = QString::fromUtf16(Instructions[card]);
    ASSERT_EQ(QString(marked).remove(QLatin1Char('|')), CardInstruction(card));
    GameState state;
    state.drawnCard = card;
    SteadyRandom random;
    screens::frmCard window(state, CardsToDraw(state), random, nullptr);
    window.StopClicked();
    const QString shown = TextOf(&window, QStringLiteral("lblInst"));
    EXPECT_THAT(AddedBreaks(shown, CardInstruction(card)), IsSubsetOf(Marks(marked)))
        << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllCards, CardInstructions, ::testing::Range(0, 16));

// The longest instructions do wrap, so that the table above is put to the test.
TEST(CardInstructionLines, LongInstructionsTakeTwoLines) {
    for (const int16_t card : {int16_t{2}, int16_t{8}, int16_t{12}, int16_t{15}}) {
        GameState state;
        state.drawnCard = card;
        SteadyRandom random;
        screens::frmCard window(state, CardsToDraw(state), random, nullptr);
        window.StopClicked();
        EXPECT_EQ(TextOf(&window, QStringLiteral("lblInst")).count(QLatin1Char('\n')), 1)
            << "card " << card;
    }
}

// The rows of a picture in which something darker than mid-grey lies, as runs from top to bottom:
// one run for each line of text.
struct InkRow {
    int top;
    int bottom;
    int right;  // the rightmost dark pixel of the run
};

std::vector<InkRow> InkRows(const QImage& picture) {
    std::vector<InkRow> rows;
    bool inRow = false;
    for (int y = 0; y < picture.height(); ++y) {
        int right = -1;
        for (int x = 0; x < picture.width(); ++x) {
            if (qGray(picture.pixel(x, y)) < 128) {
                right = x;
            }
        }
        if (right < 0) {
            inRow = false;
            continue;
        }
        if (!inRow) {
            rows.push_back({y, y, right});
            inRow = true;
        }
        rows.back().bottom = y;
        rows.back().right = std::max(rows.back().right, right);
    }
    return rows;
}

QImage Grab(QWidget* window, const QWidget* part) {
    return window->grab().toImage().copy(QRect(part->mapTo(window, QPoint(0, 0)), part->size()));
}

// What the room sees: the instruction of card 8 on two lines, the first ending where its last
// phrase "直前の" ends, well short of the label's right edge, where "サービスエリア" would have
// been cut.
TEST(CardWindowPixels, FirstLineEndsWhereItsLastPhraseEnds) {
    GameState state;
    state.drawnCard = 8;
    SteadyRandom random;
    screens::frmCard window(state, CardsToDraw(state), random, nullptr);
    window.show();
    window.StopClicked();
    const auto* label = window.findChild<QLabel*>(QStringLiteral("lblInst"));
    const QString firstLine = label->text().section(QLatin1Char('\n'), 0, 0);
    ASSERT_EQ(firstLine, QStringLiteral("トップの車を直前の"));
    const std::vector<InkRow> rows = InkRows(Grab(&window, label));
    ASSERT_EQ(rows.size(), 2U);
    const QFontMetrics metrics(label->font());
    const int lineEnd =
        label->contentsRect().left() + label->indent() + metrics.horizontalAdvance(firstLine);
    EXPECT_NEAR(rows[0].right, lineEnd, metrics.averageCharWidth() / 2);
    EXPECT_LT(rows[0].right + metrics.horizontalAdvance(QStringLiteral("サービス")), label->width())
        << "the next phrase would not have fitted on the first line either";
}

// The message boxes' texts that wrap, as the program shows them today: the box breaks them only
// between phrases, and shows each line the layout gives as one line of pixels.
const Marked MessageTexts[] = {
    {"GameRunningInTheFolder",
     u"この|フォルダーでは|すでに|ゲームが|実行中です。\n"
     u"フォルダー: |/home/quiz/Zentorra\n"
     u"同じ|フォルダーで|2つ目の|ゲームは|始められません。|実行中の|ゲームの|ウィンドウを|"
     u"使ってください。"},
    {"KindOutOfRange",
     u"「icdata.csv」|38行目|（マス37）の|種類|「9」は|使えません。|種類は|0〜5の|整数を|"
     u"半角数字で|書いてください。\n\nフォルダー: |/home/quiz/Zentorra"},
    {"StaleLock",
     u"フォルダー|「/home/quiz/Zentorra」に、|前の|ゲームが|残した|ファイル|「_ztbak.lock」が|"
     u"あり、|消せないため|ゲームを|始められません。|ディスクに|空きが|あるか、|フォルダーが|"
     u"書き込み禁止に|なっていないかを|確かめてください。"},
};

class MessageBoxTexts : public ::testing::TestWithParam<Marked> {};

TEST_P(MessageBoxTexts, WrapOnlyBetweenPhrases) {
    const QString marked = QString::fromUtf16(GetParam().phrases);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zentorra"), QString(), QMessageBox::Ok);
    screens::SetTextsWrappedAtPhrases(box, Plain(GetParam()));
    box.show();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    const QString shown = label->text();
    const QList<qsizetype> added = AddedBreaks(shown, Plain(GetParam()));
    EXPECT_THAT(added, IsSubsetOf(Marks(marked))) << shown.toStdString();
    EXPECT_FALSE(added.isEmpty()) << "a text that needs no wrapping tests nothing";
    // The box itself breaks no further line: as many lines of ink as of text, empty ones aside.
    const auto lines =
        static_cast<std::size_t>(shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    EXPECT_EQ(InkRows(Grab(&box, label)).size(), lines) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxTexts, ::testing::ValuesIn(MessageTexts), RowName);

// The translated source and text of every message of a translation file.
QList<std::pair<QString, QString>> TranslatedMessages(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    QList<std::pair<QString, QString>> messages;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("source")) {
            source = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("translation")) {
            messages.append({source, xml.readElementText()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The descriptions of the game's options in --help (on Windows the --documents one as well) are
// wrapped by hand in the translation: each line ends between phrases, never inside a word such as
// "コピー|します".
TEST(HelpTranslation, OptionLinesEndBetweenPhrases) {
    int checked = 0;
    for (const auto& [source, translation] :
         TranslatedMessages(QStringLiteral(ZENTORRA_GAME_TRANSLATION))) {
        // Descriptions of options end without a line break, paragraphs with one.
        if (!translation.contains(u'\n') || source.endsWith(u'\n')) {
            continue;
        }
        ++checked;
        const QStringList lines = translation.split(u'\n');
        const QString joined = lines.join(QString());
        const QList<qsizetype> breaks = screens::PhraseBreaks(joined);
        qsizetype at = 0;
        for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
            at += lines[line].size();
            if (lines[line].isEmpty() || lines[line + 1].isEmpty()) {
                continue;  // a paragraph's end, not a line wrapped
            }
            EXPECT_TRUE(breaks.contains(at))
                << "\"" << lines[line].toStdString() << "\" ends inside a word before \""
                << lines[line + 1].toStdString() << "\"";
        }
    }
    EXPECT_GE(checked, 4) << "the options' descriptions were not found";
}

}  // namespace
}  // namespace zentorra::testing
