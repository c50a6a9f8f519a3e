#include "files/DataFiles.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "files/BoundedRead.h"
#include "files/FieldReader.h"
#include "files/HalfWidth.h"
#include "files/TextDecoding.h"

namespace zentorra {

namespace {

// Where a field stands in its file, for messages.
struct FieldPlace {
    const QString& file;
    const QString& recordName;  // "マス" or "カード"
    int record;                 // counting from 0
    const QString& fieldName;   // "種類" or "しきい値", as the guide names the field
};

// What is wrong with a number field: its text does not read as a number, reads but lies outside
// the values the field takes, or is written in full-width digits, as a spreadsheet's Japanese
// input gives them.
enum class NumberFault { Unreadable, OutOfRange, FullWidth };

QString FieldProblem(const FieldPlace& place, const Field& field, NumberFault fault,
                     const QString& expected) {
    const QString where = QStringLiteral("「%1」%2行目（%3%4）の%5「%6」")
                              .arg(place.file)
                              .arg(field.line)
                              .arg(place.recordName)
                              .arg(place.record)
                              .arg(place.fieldName, Printable(field.text));
    switch (fault) {
        case NumberFault::OutOfRange:
            return where + QStringLiteral("は使えません。") + expected;
        case NumberFault::FullWidth:
            return where + QStringLiteral("は全角の数字です。半角数字で「%1」と書いてください。")
                               .arg(Printable(HalfWidthForm(field.text).value_or(QString())));
        case NumberFault::Unreadable:
            break;
    }
    return where + QStringLiteral("は数値として読めません。") + expected;
}

QString TooFewRecords(const QString& file, int found, int needed, const QString& unit) {
    return QStringLiteral("「%1」には%2が%3件しかありません。%4件必要です。")
        .arg(file, unit)
        .arg(found)
        .arg(needed);
}

QString Undecodable(const QString& file) {
    return QStringLiteral(
               "「%1」の文字コードを読み取れません。Shift_JIS（CP932）か UTF-8 "
               "で保存してください。")
        .arg(file);
}

// The course file stores a stop's kind as its number 0..5; anything else is a fault, told apart
// so that the message can say what to write instead.
struct KindRead {
    std::optional<StopKind> kind;
    NumberFault fault = NumberFault::Unreadable;
};

KindRead ParseHalfWidthKind(const QString& text) {
    const std::optional<int> value = ReadInteger(text);
    if (!value) {
        // Digits alone that do not read are a number too large for any kind.
        const bool digits = ReadDecimal(text) && !text.contains(u'.');
        return {std::nullopt, digits ? NumberFault::OutOfRange : NumberFault::Unreadable};
    }
    if (!IsStopKindNumber(*value)) {
        return {std::nullopt, NumberFault::OutOfRange};
    }
    return {static_cast<StopKind>(*value)};
}

// A kind in full-width digits is refused with its half-width form when that is a kind, and
// otherwise as what it is worth.
KindRead ParseKind(const QString& text) {
    const std::optional<QString> half = HalfWidthForm(text);
    const KindRead read = ParseHalfWidthKind(half.value_or(text));
    if (half && read.kind) {
        return {std::nullopt, NumberFault::FullWidth};
    }
    return read;
}

// A threshold is taken as it stands, whatever its value; the course checker points out one
// outside 0..100. The first card's is never consulted, so any text serves there; one that is not
// a number reads as NaN, which the checker can point out too.
std::optional<float> ParseThreshold(const QString& text, int card) {
    const std::optional<double> number = ReadDecimal(text);
    const auto value = static_cast<float>(number.value_or(0.0));
    if (!number || !std::isfinite(value)) {
        if (card == 0) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        return std::nullopt;
    }
    return value;
}

const QString StopUnit = QStringLiteral("マス");
const QString CardUnit = QStringLiteral("カード");
const QString KindField = QStringLiteral("種類");
const QString ThresholdField = QStringLiteral("しきい値");

// Reads the three fields of one stop; returns false when the file ends first.
bool ReadStop(FieldReader& reader, int stop, GameState& state, QString& error) {
    const std::optional<Field> name = reader.Next();
    const std::optional<Field> label = name ? reader.Next() : std::nullopt;
    const std::optional<Field> kind = label ? reader.Next() : std::nullopt;
    if (!kind) {
        return false;
    }
    const KindRead read = ParseKind(kind->text);
    if (!read.kind) {
        error = FieldProblem({CourseFileName, StopUnit, stop, KindField}, *kind, read.fault,
                             QStringLiteral("種類は0〜5の整数を半角数字で書いてください。"));
        return true;
    }
    state.stopName[stop] = name->text;
    state.stopLabel[stop] = label->text;
    state.stopKind[stop] = *read.kind;
    return true;
}

bool ReadCard(FieldReader& reader, int card, GameState& state, QString& error) {
    const std::optional<Field> title = reader.Next();
    const std::optional<Field> threshold = title ? reader.Next() : std::nullopt;
    if (!threshold) {
        return false;
    }
    const std::optional<float> value = ParseThreshold(threshold->text, card);
    if (!value) {
        const std::optional<QString> half = HalfWidthForm(threshold->text);
        const NumberFault fault =
            half && ReadDecimal(*half) ? NumberFault::FullWidth : NumberFault::Unreadable;
        error = FieldProblem({CardFileName, CardUnit, card, ThresholdField}, *threshold, fault,
                             QStringLiteral("しきい値は半角の数字（例: 12.5）で書いてください。"));
        return true;
    }
    state.cardTitle[card] = title->text;
    state.cardThreshold[card] = *value;
    return true;
}

// What a data file holds: its name, what one record describes, how many are needed, and the
// fields of one record, as a count and as names for messages.
struct RecordsWanted {
    const QString& file;
    QString unit;
    int count;
    int fieldsPerRecord;
    QString fieldNames;
};

// A count of fields as said in Japanese: "2つ" up to nine, "12個" beyond, where "つ" no longer
// reads.
QString CountOfFields(int count) {
    return (count < 10 ? QStringLiteral("%1つ") : QStringLiteral("%1個")).arg(count);
}

// The number of fields on each line that holds the first records, in the order of the lines.
std::vector<std::pair<int, int>> FieldsPerLine(const QString& text, int lines) {
    std::vector<std::pair<int, int>> perLine;
    FieldReader reader(text);
    for (std::optional<Field> field = reader.Next(); field; field = reader.Next()) {
        if (perLine.empty() || perLine.back().first != field->line) {
            if (static_cast<int>(perLine.size()) == lines) {
                break;
            }
            perLine.emplace_back(field->line, 0);
        }
        ++perLine.back().second;
    }
    return perLine;
}

// A record that does not stand on a line of its own puts every record after it out of step, so
// the reader's complaint falls on a later line. This names the first line whose number of fields
// is not that of a record, with a hint when every line is off in the same way; or returns an
// empty text when every line is as it should be.
QString LineShapeProblem(const QString& text, const RecordsWanted& wanted) {
    const std::vector<std::pair<int, int>> perLine = FieldsPerLine(text, wanted.count);
    const auto wrong = std::find_if(perLine.begin(), perLine.end(), [&wanted](const auto& line) {
        return line.second != wanted.fieldsPerRecord;
    });
    if (wrong == perLine.end()) {
        return {};
    }
    const bool fileEndsThere =
        std::next(wrong) == perLine.end() && wrong->second < wanted.fieldsPerRecord;
    if (fileEndsThere) {
        return {};  // a file cut short: the count of records says it best
    }
    const QString count = CountOfFields(wrong->second);
    const QString wantedCount = CountOfFields(wanted.fieldsPerRecord);
    QString message =
        (wrong->second < wanted.fieldsPerRecord
             ? QStringLiteral("「%1」%2行目の項目が%3しかありません。1行に%4必要です。")
             : QStringLiteral("「%1」%2行目の項目が%3あります。1行に%4だけ書いてください。"))
            .arg(wanted.file)
            .arg(wrong->first)
            .arg(count, wantedCount) +
        QStringLiteral("項目は%1の順です。").arg(wanted.fieldNames);
    const bool allAlike =
        perLine.size() > 1 && std::all_of(perLine.begin(), perLine.end(), [&](const auto& line) {
            return line.second == wrong->second;
        });
    if (!allAlike) {
        return message;
    }
    if (wrong->second == 1 && text.contains(u'\t')) {
        return message + QStringLiteral(
                             "\nタブ区切りになっています。カンマ区切り（CSV）で保存して"
                             "ください。");
    }
    if (wrong->second > wanted.fieldsPerRecord) {
        return message + QStringLiteral(
                             "\nすべての行に余分な項目があります。備考などの列を"
                             "消してください。");
    }
    return message + QStringLiteral("\nすべての行で項目が足りません。");
}

// A header row has the right number of fields, but its number field does not read.
QString WithHeaderHint(const QString& problem, const QString& text, const RecordsWanted& wanted) {
    const std::vector<std::pair<int, int>> first = FieldsPerLine(text, 1);
    if (problem.contains(QStringLiteral("「%1」1行目（").arg(wanted.file)) && !first.empty() &&
        first.front().first == 1) {
        return problem + QStringLiteral("\n1行目が見出しの行なら、消してください。");
    }
    return problem;
}

// Decodes a data file and reads its records one by one with readOne, which returns false when
// the file ends before the record does and leaves a fault in its record in problem.
template <class ReadOne>
QString ReadRecords(const QByteArray& bytes, const RecordsWanted& wanted, ReadOne readOne) {
    const std::optional<QString> text = DecodeDataText(bytes);
    if (!text) {
        return Undecodable(wanted.file);
    }
    FieldReader reader(*text);
    for (int record = 0; record < wanted.count; ++record) {
        QString problem;
        if (!readOne(reader, record, problem)) {
            problem = TooFewRecords(wanted.file, record, wanted.count, wanted.unit);
        }
        if (!problem.isEmpty()) {
            const QString shape = LineShapeProblem(*text, wanted);
            return shape.isEmpty() ? WithHeaderHint(problem, *text, wanted) : shape;
        }
    }
    return {};
}

}  // namespace

QString OpenDataFile(const QDir& folder, const QString& name, QByteArray& bytes) {
    const QString path = folder.filePath(name);
    if (!QFileInfo::exists(path)) {
        return QStringLiteral("「%1」が見つかりません。フォルダー「%2」に置いてください。")
            .arg(name, QDir::toNativeSeparators(folder.absolutePath()));
    }
    return ReadBoundedFile(path, name, bytes).message;
}

QString ReadCourse(const QByteArray& bytes, GameState& state) {
    QString error = ReadRecords(
        bytes, {CourseFileName, StopUnit, StopCount, 3, QStringLiteral("マス名、略称、種類")},
        [&state](FieldReader& reader, int stop, QString& problem) {
            return ReadStop(reader, stop, state, problem);
        });
    if (error.isEmpty() && state.stopKind[GoalStop] != StopKind::Goal) {
        error = QStringLiteral(
                    "「%1」の最後のマス（マス120）の種類が%2です。ゴールの種類5にしてください。")
                    .arg(CourseFileName)
                    .arg(static_cast<int>(state.stopKind[GoalStop]));
    }
    return error;
}

QString ReadCards(const QByteArray& bytes, GameState& state) {
    return ReadRecords(
        bytes, {CardFileName, CardUnit, CardCount, 2, QStringLiteral("カードの名前、しきい値")},
        [&state](FieldReader& reader, int card, QString& problem) {
            return ReadCard(reader, card, state, problem);
        });
}

}  // namespace zentorra
