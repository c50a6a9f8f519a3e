/*
 * Splits comma-separated text into fields in one forward pass, and checks number fields strictly
 * before converting them. Next skips blank lines and passes the field to ReadQuoted or
 * ReadUnquoted, which stop at the separator; EndField then consumes it. The position, line number
 * and two flags carry over between calls, so each step relies on where the one before it stopped.
 */
#include "files/FieldReader.h"

#include <algorithm>

namespace zentorra {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The text without its leading minus sign, when it has one.
QStringView Unsigned(QStringView text) {
    return text.startsWith(u'-') ? text.sliced(1) : text;
}

}  // namespace

std::optional<int> ReadInteger(QStringView text) {
    const QStringView digits = Unsigned(text);
    // toInt alone would accept a plus sign or surrounding spaces, so those are refused here first.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    bool ok = false;
    // A well-formed number can still overflow: 2147483648 passes the digit check but leaves ok
    // false.
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> ReadDecimal(QStringView text) {
    const QStringView number = Unsigned(text);
    const auto digitCount = std::count_if(number.begin(), number.end(), IsDigit);
    const auto pointCount = std::count(number.begin(), number.end(), u'.');
    // Digits and points must account for every character: 1.5 gives 2 + 1 = 3 and passes, 1e5
    // gives 2 of 3 and is refused.
    if (digitCount == 0 || pointCount > 1 || digitCount + pointCount != number.size()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString Printable(const QString& text) {
    // A field may be as long as a line (a megabyte): a message quotes only its start.
    qsizetype kept = std::min(text.size(), MaxQuotedUnits);
    if (kept < text.size() && kept > 0 && text[kept - 1].isHighSurrogate()) {
        --kept;  // never half of a character
    }
    QString shown = text.left(kept);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = QChar::ReplacementCharacter;
        }
    }
    return kept < text.size() ? shown + u'…' : shown;
}

bool FieldReader::AtLineEnd() const {
    return !AtEnd() && (text_[pos_] == u'\r' || text_[pos_] == u'\n');
}

void FieldReader::SkipLineEnd() {
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n') {
        ++pos_;
    }
    ++pos_;
    ++line_;
}

void FieldReader::SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[pos_])) {
        ++pos_;
    }
}

std::optional<Field> FieldReader::Next() {
    qsizetype start = 0;  // where the field begins, blanks before it included
    for (;;) {
        start = pos_;
        SkipBlanks();
        if (AtEnd()) {
            // A comma at the very end owes one more field: "a," gives a, then an empty text, then
            // nothing, because the flag is cleared.
            if (!afterComma_) {
                return std::nullopt;
            }
            afterComma_ = false;
            return Field{QString(), line_, text_.sliced(start).toString()};
        }
        if (AtLineEnd() && atLineStart_ && !afterComma_) {
            SkipLineEnd();
            continue;
        }
        break;
    }
    // The line is noted before reading, since a quoted field can move line_ on.
    Field field{QString(), line_, QString()};
    field.text = text_[pos_] == u'"' ? ReadQuoted() : ReadUnquoted();
    // Taken before EndField, which moves pos_ past the separator.
    field.raw = text_.sliced(start, pos_ - start).toString();
    EndField();
    return field;
}

QString FieldReader::ReadQuoted() {
    QString value;
    ++pos_;
    while (!AtEnd()) {
        const QChar c = text_[pos_];
        if (c == u'"') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
                value += u'"';
                pos_ += 2;
                continue;
            }
            ++pos_;
            break;
        }
        // In CR LF only the LF counts, so the pair adds one line. An unclosed quote runs to the
        // end of the text.
        if (c == u'\n' || (c == u'\r' && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n'))) {
            ++line_;
        }
        value += c;
        ++pos_;
    }
    // Whatever stands between the closing quote and the separator belongs to the field.
    value += ReadUnquoted();
    return value;
}

QString FieldReader::ReadUnquoted() {
    const qsizetype start = pos_;
    while (!AtEnd() && text_[pos_] != u',' && !AtLineEnd()) {
        ++pos_;
    }
    return text_.sliced(start, pos_ - start).trimmed().toString();
}

// At the end of the text both flags stay false, so the following Next returns nothing.
void FieldReader::EndField() {
    afterComma_ = false;
    atLineStart_ = false;
    if (AtEnd()) {
        return;
    }
    if (text_[pos_] == u',') {
        ++pos_;
        afterComma_ = true;
        return;
    }
    SkipLineEnd();
    atLineStart_ = true;
}

}  // namespace zentorra
