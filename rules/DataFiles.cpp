/*
 * Reads the course and card files into the game state and reports in words what is wrong with
 * them. OpenDataFile fetches the bytes; ReadCourse and ReadCards pass them to ReadRecords, which
 * decodes the text and has ReadStop or ReadCard take one record at a time, up to the first
 * problem. An empty text means success. Records are stored as they are read, so after a failure
 * the state already holds the earlier ones.
 */
#include "DataFiles.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

#include "BoundedRead.h"
#include "FieldReader.h"
#include "TextDecoding.h"

namespace zentorra {

namespace {

// Where a field stands in its file, for messages.
struct FieldPlace {
    const QString& file;
    // Held by reference and bound to a temporary string by the callers, so a FieldPlace must not
    // outlive the call it is built for.
    const QString& recordName;  // "停留所" or "カード"
    int record;                 // counting from 0
    int fieldNumber;            // counting from 1
};

QString FieldProblem(const FieldPlace& place, const Field& field, const QString& expected) {
    // The field's own text goes in last, in one arg call with the expectation, so that a "%7"
    // typed in the file is not taken for a placeholder.
    return QStringLiteral("%1 %2行目（%3%4）の%5番目の項目「%6」が読めません。%7")
        .arg(place.file)
        .arg(field.line)
        .arg(place.recordName)
        .arg(place.record)
        .arg(place.fieldNumber)
        .arg(field.text, expected);
}

QString TooFewRecords(const QString& file, int found, int needed, const QString& unit) {
    return QStringLiteral("%1: %2が%3件分しかありません。%4件分必要です。")
        .arg(file, unit)
        .arg(found)
        .arg(needed);
}

QString Undecodable(const QString& file) {
    return QStringLiteral(
               "%1 の文字コードを読み取れません。Shift_JIS（CP932）か UTF-8 で保存してください。")
        .arg(file);
}

// An empty field or one with trailing letters fails toInt and is refused like a number out of
// range.
std::optional<int16_t> ParseKind(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < KindPlain || value > KindGoal) {
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

// A threshold is a percentage; the first card's is never consulted, so any number serves there.
std::optional<float> ParseThreshold(const QString& text, int card) {
    bool ok = false;
    const float value = text.toFloat(&ok);
    // toFloat accepts "nan" and "inf"; a NaN would slip through the range check below, as both its
    // comparisons are false.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    if (card > 0 && (value < 0.0F || value > 100.0F)) {
        return std::nullopt;
    }
    return value;
}

// Reads the three fields of one stop; returns false when the file ends first.
bool ReadStop(FieldReader& reader, int stop, GameState& state, QString& error) {
    const std::optional<Field> name = reader.Next();
    // Each field is read only if the one before it was there, so a file that ends anywhere in the
    // record leaves kind empty.
    const std::optional<Field> label = name ? reader.Next() : std::nullopt;
    const std::optional<Field> kind = label ? reader.Next() : std::nullopt;
    if (!kind) {
        return false;
    }
    const std::optional<int16_t> value = ParseKind(kind->text);
    if (!value) {
        error = FieldProblem({CourseFileName, QStringLiteral("停留所"), stop, 3}, *kind,
                             QStringLiteral("種類は0から5の整数で書いてください。"));
        // True although the field is bad: false is kept for the end of the file, and the filled
        // error tells ReadRecords to stop.
        return true;
    }
    state.stopName[stop] = name->text;
    state.stopLabel[stop] = label->text;
    state.stopKind[stop] = *value;
    return true;
}

// Reads a card's title and threshold, with the same meaning of result and error as ReadStop.
// Nothing is stored for a card whose threshold is refused.
bool ReadCard(FieldReader& reader, int card, GameState& state, QString& error) {
    const std::optional<Field> title = reader.Next();
    const std::optional<Field> threshold = title ? reader.Next() : std::nullopt;
    if (!threshold) {
        return false;
    }
    const std::optional<float> value = ParseThreshold(threshold->text, card);
    if (!value) {
        error = FieldProblem({CardFileName, QStringLiteral("カード"), card, 2}, *threshold,
                             QStringLiteral("しきい値は0から100までの数で書いてください。"));
        return true;
    }
    state.cardTitle[card] = title->text;
    state.cardThreshold[card] = *value;
    return true;
}

// What a data file holds: its name, what one record describes, and how many are needed.
struct RecordsWanted {
    const QString& file;
    QString unit;
    int count;
};

// Decodes a data file and reads its records one by one with readOne, which returns false when
// the file ends before the record does and leaves a fault in its record in problem.
template <class ReadOne>
QString ReadRecords(const QByteArray& bytes, const RecordsWanted& wanted, ReadOne readOne) {
    const std::optional<QString> text = DecodeDataText(bytes);
    if (!text) {
        return Undecodable(wanted.file);
    }
    FieldReader reader(*text);
    // Reading stops after the wanted number of records; whatever follows them in the file is
    // ignored.
    for (int record = 0; record < wanted.count; ++record) {
        QString problem;
        if (!readOne(reader, record, problem)) {
            // The index counts from 0, so it equals the number of complete records: a file ending
            // inside record 7 is reported as holding 7.
            return TooFewRecords(wanted.file, record, wanted.count, wanted.unit);
        }
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

}  // namespace

QString OpenDataFile(const QDir& folder, const QString& name, QByteArray& bytes) {
    const QString path = folder.filePath(name);
    // Asked first so that a missing file gets a message saying where to put it; ReadBoundedFile
    // would call it not a regular file.
    if (!QFileInfo::exists(path)) {
        return QStringLiteral("%1 が見つかりません。%2 に置いてください。")
            .arg(name, QDir::toNativeSeparators(folder.absolutePath()));
    }
    return ReadBoundedFile(path, name, bytes).message;
}

QString ReadCourse(const QByteArray& bytes, GameState& state) {
    QString error = ReadRecords(bytes, {CourseFileName, QStringLiteral("停留所"), StopCount},
                                [&state](FieldReader& reader, int stop, QString& problem) {
                                    return ReadStop(reader, stop, state, problem);
                                });
    // Checked only once all stops have been read, since before that the last stop's kind need not
    // come from this file.
    if (error.isEmpty() && state.stopKind[GoalStop] != KindGoal) {
        error = QStringLiteral(
                    "%1: 最後の停留所（停留所120）の種類が%2です。ゴールの種類5にしてください。")
                    .arg(CourseFileName)
                    .arg(state.stopKind[GoalStop]);
    }
    return error;
}

QString ReadCards(const QByteArray& bytes, GameState& state) {
    return ReadRecords(bytes, {CardFileName, QStringLiteral("カード"), CardCount},
                       [&state](FieldReader& reader, int card, QString& problem) {
                           return ReadCard(reader, card, state, problem);
                       });
}

}  // namespace zentorra
