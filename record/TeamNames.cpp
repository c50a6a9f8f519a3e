#include "record/TeamNames.h"

#include <QFileInfo>

#include <algorithm>

#include "files/BoundedRead.h"
#include "files/FieldReader.h"
#include "files/TextDecoding.h"
#include "record/GameRecord.h"

namespace zentorra {

namespace {

QString LineProblem(int line, const QString& what) {
    return QStringLiteral("「%1」%2行目: %3").arg(TeamNamesFileName).arg(line).arg(what);
}

// The name a line holds: as it stands, or unquoted when the whole line is one quoted field.
std::optional<QString> NameOfLine(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'"')) {
        return trimmed;
    }
    const std::optional<QStringList> fields = SplitCsvLine(trimmed);
    if (!fields || fields->size() != 1) {
        return std::nullopt;
    }
    return fields->front().trimmed();
}

bool Prints(const QString& name) {
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isPrint(); });
}

// What is wrong with the name on a line, or an empty text.
QString NameProblem(const std::optional<QString>& name) {
    if (!name) {
        return QStringLiteral("引用符（\"）の使い方が正しくありません。");
    }
    if (name->isEmpty()) {
        return QStringLiteral("チーム名が空です。4チームの名前を1行に1つずつ書いてください。");
    }
    if (name->size() > MaxTeamNameLength) {
        return QStringLiteral("チーム名「%1」が長すぎます。%2文字までにしてください。")
            .arg(Printable(*name))
            .arg(MaxTeamNameLength);
    }
    if (!Prints(*name)) {
        return QStringLiteral("チーム名「%1」に表示できない文字があります。").arg(Printable(*name));
    }
    // A spreadsheet opening the record would take such a name for a formula and run it.
    if (QStringLiteral("=+-@").contains(name->front())) {
        return QStringLiteral(
                   "チーム名「%1」は = + - @ で始まっています。表計算ソフトが式と"
                   "見なすため、ほかの文字で始めてください。")
            .arg(Printable(*name));
    }
    return {};
}

}  // namespace

QString ParseTeamNames(const QByteArray& bytes, std::array<QString, TeamCount>& names) {
    const std::optional<QString> text = DecodeDataText(bytes);
    if (!text) {
        return QStringLiteral(
                   "「%1」の文字コードを読み取れません。Shift_JIS（CP932）か UTF-8 "
                   "で保存してください。")
            .arg(TeamNamesFileName);
    }
    QStringList lines = text->split(u'\n');
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty()) {
        lines.removeLast();  // the line end of the last name, and blank lines after it
    }
    std::array<QString, TeamCount> read;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int line = static_cast<int>(index) + 1;
        if (index >= TeamCount) {
            return LineProblem(line, QStringLiteral("チーム名は4つまでです。"));
        }
        const std::optional<QString> name = NameOfLine(lines[index]);
        const QString problem = NameProblem(name);
        if (!problem.isEmpty()) {
            return LineProblem(line, problem);
        }
        if (std::find(read.begin(), read.begin() + index, *name) != read.begin() + index) {
            return LineProblem(line,
                               QStringLiteral("チーム名「%1」がほかの行と同じです。").arg(*name));
        }
        read[index] = *name;
    }
    if (lines.size() < TeamCount) {
        // "0つ" is no Japanese: an empty file has no names at all.
        const QString found =
            lines.isEmpty() ? QStringLiteral("チーム名がありません")
                            : QStringLiteral("チーム名が%1つしかありません").arg(lines.size());
        return QStringLiteral("「%1」には%2。4チームの名前を1行に1つずつ書いてください。")
            .arg(TeamNamesFileName, found);
    }
    names = read;
    return {};
}

QString ReadTeamNames(const QDir& folder, std::array<QString, TeamCount>& names) {
    const QString path = folder.filePath(TeamNamesFileName);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        return {};
    }
    QByteArray bytes;
    const ReadOutcome outcome = ReadBoundedFile(path, TeamNamesFileName, bytes);
    if (!outcome.Ok()) {
        return outcome.message;
    }
    return ParseTeamNames(bytes, names);
}

}  // namespace zentorra
