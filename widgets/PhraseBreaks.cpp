#include "widgets/PhraseBreaks.h"

#include <QStringList>

#include "look/TextRooms.h"
#include "widgets/Controls.h"
#include "widgets/TextFit.h"

namespace zentorra::screens {

namespace {

// What a character does for breaking lines.
enum class Kind {
    Hiragana,
    Katakana,
    Kanji,
    Latin,        // letters, digits and the signs written among them, half or full width
    Opening,      // an opening bracket or quote: never at a line's end
    Closing,      // a closing bracket or quote: never at a line's start
    SentenceEnd,  // 、。！？ and their kin: never at a line's start, a phrase ends after them
    NoStart,      // small kana, the long vowel mark, the middle dot: never at a line's start
    Space,
    LineEnd,
    Other,
};

bool IsIn(char16_t c, const char16_t* set) {
    for (; *set != 0; ++set) {
        if (*set == c) {
            return true;
        }
    }
    return false;
}

Kind KindOfMark(char16_t c) {
    if (IsIn(c, u"「『（［【〈《〔｛“‘([{")) {
        return Kind::Opening;
    }
    if (IsIn(c, u"」』）］】〉》〕｝”’)]}")) {
        return Kind::Closing;
    }
    if (IsIn(c, u"、。，．！？!?")) {
        return Kind::SentenceEnd;
    }
    if (IsIn(c, u"ぁぃぅぇぉっゃゅょゎゝゞァィゥェォッャュョヮヵー・ヽヾ々")) {
        return c == u'々' ? Kind::Kanji : Kind::NoStart;
    }
    return Kind::Other;
}

Kind KindOf(QChar character) {
    const char16_t c = character.unicode();
    if (c == u'\r' || c == u'\n') {
        return Kind::LineEnd;
    }
    if (c == u' ' || c == u'\t' || c == u'\u3000') {
        return Kind::Space;
    }
    if (const Kind mark = KindOfMark(c); mark != Kind::Other) {
        return mark;
    }
    if (c == u'ヶ' || c == u'〆' || c == u'〇' || (c >= 0x3400 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || character.isSurrogate()) {
        return Kind::Kanji;  // also the ideographs beyond the first plane, by their surrogates
    }
    if (c >= 0x3041 && c <= 0x309F) {
        return Kind::Hiragana;
    }
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
        (c >= 0xFF66 && c <= 0xFF9F)) {
        return Kind::Katakana;
    }
    if ((c > 0x20 && c < 0x7F) || (c >= 0xFF01 && c <= 0xFF5E)) {
        return Kind::Latin;
    }
    return Kind::Other;
}

bool IsContent(Kind kind) {
    return kind == Kind::Kanji || kind == Kind::Katakana || kind == Kind::Latin ||
           kind == Kind::Other;
}

// Whether a line may begin at all between the two characters.
bool MayBreakBetween(QChar before, QChar after) {
    const Kind a = KindOf(before);
    const Kind b = KindOf(after);
    if (after.isLowSurrogate() || a == Kind::LineEnd || b == Kind::LineEnd) {
        return false;
    }
    return a != Kind::Opening && b != Kind::Space && b != Kind::Closing && b != Kind::SentenceEnd &&
           b != Kind::NoStart;
}

// Whether the hiragana at i is a particle that may end a phrase, or the end of a longer run of
// hiragana. A lone other kana between two words belongs to one word: 取り消す, 二つ目.
bool EndsPhrase(const QString& text, qsizetype i) {
    const bool lone = i > 0 && KindOf(text[i - 1]) != Kind::Hiragana;
    return !lone || IsIn(text[i].unicode(), u"のがをにでとへもはやか");
}

// Whether a line may begin at i, between two phrases.
bool IsPhraseBreak(const QString& text, qsizetype i) {
    const QChar before = text[i - 1];
    const QChar after = text[i];
    if (!MayBreakBetween(before, after)) {
        return false;
    }
    const Kind a = KindOf(before);
    const Kind b = KindOf(after);
    if (a == Kind::SentenceEnd || b == Kind::Opening) {
        return true;
    }
    if (a == Kind::Space || a == Kind::Closing) {
        return b != Kind::Hiragana;  // a particle stays with what it follows: 「…」を, Ctrl+Z で
    }
    return a == Kind::Hiragana && IsContent(b) && EndsPhrase(text, i - 1);
}

bool IsWordBreak(const QString& text, qsizetype i) {
    const QChar before = text[i - 1];
    const QChar after = text[i];
    if (!MayBreakBetween(before, after)) {
        return false;
    }
    const Kind a = KindOf(before);
    const Kind b = KindOf(after);
    return (a == Kind::Kanji && b == Kind::Katakana) || (a == Kind::Katakana && b == Kind::Kanji) ||
           before == u'・';
}

template <class Rule>
QList<qsizetype> BreaksBy(const QString& text, Rule isBreak) {
    QList<qsizetype> breaks;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (isBreak(text, i)) {
            breaks << i;
        }
    }
    return breaks;
}

// The text cut at the positions, in order.
QStringList Pieces(const QString& text, const QList<qsizetype>& breaks) {
    QStringList pieces;
    qsizetype start = 0;
    for (const qsizetype at : breaks) {
        pieces << text.mid(start, at - start);
        start = at;
    }
    pieces << text.mid(start);
    return pieces;
}

// Fills lines piece by piece, each as full as it fits.
class LineFiller {
  public:
    LineFiller(const QFontMetricsF& metrics, qreal width) : metrics_(metrics), width_(width) {}

    void Add(const QString& piece, bool splitWords) {
        if (Fits(line_ + piece)) {
            line_ += piece;
            return;
        }
        if (!line_.isEmpty()) {
            lines_ << line_;
            line_.clear();
        }
        if (!splitWords || Fits(piece)) {
            line_ = piece;  // a word wider than the line stands alone
            return;
        }
        for (const QString& word : Pieces(piece, WordBreaks(piece))) {
            Add(word, false);
        }
    }
    QStringList Lines() const { return lines_ + QStringList{line_}; }

  private:
    // Spaces at the end of a line take no room there.
    bool Fits(const QString& line) const {
        qsizetype end = line.size();
        while (end > 0 && KindOf(line[end - 1]) == Kind::Space) {
            --end;
        }
        return metrics_.horizontalAdvance(line.left(end)) <= width_;
    }

    const QFontMetricsF& metrics_;
    qreal width_;
    QStringList lines_;
    QString line_;
};

QString WrapLine(const QString& line, const QFontMetricsF& metrics, qreal width) {
    LineFiller filler(metrics, width);
    for (const QString& phrase : Pieces(line, PhraseBreaks(line))) {
        filler.Add(phrase, true);
    }
    return filler.Lines().join(QLatin1Char('\n'));
}

// Whether the lines of a text fit a room in a font, one below the other.
bool LinesFit(const QString& lines, const QFontMetricsF& metrics, const QSizeF& room) {
    const QStringList each = lines.split(QLatin1Char('\n'));
    for (const QString& line : each) {
        if (metrics.horizontalAdvance(line.trimmed()) > room.width()) {
            return false;
        }
    }
    return metrics.height() + metrics.lineSpacing() * static_cast<qreal>(each.size() - 1) <=
           room.height();
}

}  // namespace

QList<qsizetype> PhraseBreaks(const QString& text) {
    return BreaksBy(text, IsPhraseBreak);
}

QList<qsizetype> WordBreaks(const QString& text) {
    return BreaksBy(text, IsWordBreak);
}

QString WrapAtPhrases(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QString wrapped;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && KindOf(text[end]) != Kind::LineEnd) {
            ++end;
        }
        wrapped += WrapLine(text.mid(start, end - start), metrics, width);
        if (end == text.size()) {
            break;
        }
        qsizetype next = end + 1;
        if (text[end] == u'\r' && next < text.size() && text[next] == u'\n') {
            ++next;  // CR LF is one line break
        }
        wrapped += text.mid(end, next - end);
        start = next;
    }
    return wrapped;
}

void SetTextWrappedAtPhrases(QLabel* label, const QString& text) {
    label->setWordWrap(false);
    const int margin = label->margin();
    const QSizeF room = label->contentsRect().size() - QSize(2 * margin, 2 * margin);
    QFont font = DesignedFont(label);
    QString wrapped;
    for (int pixels = font.pixelSize();; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        wrapped = WrapAtPhrases(text, metrics, room.width());
        if (pixels <= SmallestTextPixels || LinesFit(wrapped, metrics, room)) {
            break;
        }
    }
    SetFittedText(label, wrapped);
}

}  // namespace zentorra::screens
