#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zentorra {

// One field of a comma-separated file.
struct Field {
    QString text;
    // Line of the file on which the field begins, counting from 1.
    int line = 1;
    // The field as it stands in the file: with its quotes and the blanks around it.
    QString raw;
};

// A whole number as a field holds it: an optional minus sign and decimal digits, nothing else
// (no plus sign, no blanks, no other character). Nothing when the text is not of that form or
// the number does not fit an int.
std::optional<int> ReadInteger(QStringView text);
// A decimal number as a field holds it: an optional minus sign and decimal digits with at most one
// decimal point among them, nothing else. Nothing when the text is not of that form.
std::optional<double> ReadDecimal(QStringView text);
// The most of a field's text a message quotes, in UTF-16 units.
inline constexpr qsizetype MaxQuotedUnits = 40;
// The text with each character that does not print (a NUL byte, a control character) shown as
// U+FFFD, for quoting a field in a message; a longer text than MaxQuotedUnits is cut there, with
// "…" after it.
QString Printable(const QString& text);

// Takes the fields of a comma-separated text one after another. A comma and a line end (CR LF,
// LF or a lone CR) each end a field, so fields are counted, not lines. A field in double quotes
// keeps its commas and line ends, and "" inside it stands for one quote. Blank lines are skipped,
// and spaces around an unquoted field are dropped.
class FieldReader {
  public:
    explicit FieldReader(QStringView text) : text_(text) {}
    // The reader keeps a view of the text: a temporary would be gone before the first field.
    explicit FieldReader(QString&& text) = delete;

    // The next field, or nothing when the text has no more.
    std::optional<Field> Next();

  private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    bool AtLineEnd() const;
    void SkipLineEnd();
    void SkipBlanks();
    QString ReadQuoted();
    QString ReadUnquoted();
    void EndField();

    QStringView text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    // True at the start of the text and after a line end: a line end here is a blank line.
    bool atLineStart_ = true;
    // True after a comma: the next field exists even if it is empty.
    bool afterComma_ = false;
};

}  // namespace zentorra
