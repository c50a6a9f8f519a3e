/*
 * Splits comma-separated text into fields, one for each call of Next. A value is read quoted or
 * unquoted, then EndField consumes the separator and sets afterComma_ and atLineStart_, from which
 * the following call tells an empty field from an empty line.
 */
#include "FieldReader.h"

namespace zentorra {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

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
    for (;;) {
        SkipBlanks();
        if (AtEnd()) {
            // A comma at the very end still owes an empty field: "a," gives "a", then "", then
            // nothing.
            if (!afterComma_) {
                return std::nullopt;
            }
            afterComma_ = false;
            return Field{QString(), line_};
        }
        if (AtLineEnd() && atLineStart_ && !afterComma_) {
            SkipLineEnd();
            continue;
        }
        break;
    }
    // The line is taken before reading, since a quoted value may run over several lines.
    Field field{QString(), line_};
    field.text = text_[pos_] == u'"' ? ReadQuoted() : ReadUnquoted();
    EndField();
    return field;
}

QString FieldReader::ReadQuoted() {
    QString value;
    ++pos_;
    while (!AtEnd()) {
        const QChar c = text_[pos_];
        if (c == u'"') {
            // A doubled quote stands for one: "a""b" reads as a"b.
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
                value += u'"';
                pos_ += 2;
                continue;
            }
            ++pos_;
            break;
        }
        // The CR of a CR LF is not counted, as its LF will be.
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
    // Leaves pos_ on the separator, which EndField expects.
    return text_.sliced(start, pos_ - start).trimmed().toString();
}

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
