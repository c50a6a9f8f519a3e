#include "record/TeamNames.h"

#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

#include "files/BoundedRead.h"
#include "files/FieldReader.h"
#include "files/TextDecoding.h"
#include "record/GameRecord.h"

namespace zentorra {

namespace {

QString LineProblem(int line, const QString& what) {
    return QStringLiteral("「%1」%2行目: %3").arg(TeamNamesFileName).arg(line).arg(what);
}

// The first field of a line and the number of its fields: a line is split at its commas as it
// stands, or read as CSV when it begins with a quote (a spreadsheet quotes a name that holds a
// comma); nothing when its quotes do not read. The name is the line's one field.
struct LineFields {
    QString first;
    qsizetype count = 1;
};

std::optional<LineFields> FieldsOfLine(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'"')) {
        return LineFields{trimmed.section(u',', 0, 0).trimmed(), trimmed.count(u',') + 1};
    }
    const std::optional<QStringList> fields = SplitCsvLine(trimmed);
    if (!fields) {
        return std::nullopt;
    }
    return LineFields{fields->front().trimmed(), fields->size()};
}

// A line of two fields or more, such as "A,赤組": the file holds one column of names, and a
// second column would otherwise end up inside the name, as in the record's header "A,赤組 位置".
QString ColumnsProblem(qsizetype fields) {
    return QStringLiteral(
               "項目が%1つあります。1行にチーム名を1つだけ書いてください"
               "（1行目がチームA、2行目がチームB、3行目がチームC、4行目がチームDの名前です）。")
        .arg(fields);
}

// The characters of a text, each a grapheme cluster: what a reader counts as one.
QList<QStringView> Characters(QStringView text) {
    QList<QStringView> characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        characters.push_back(text.mid(start, end - start));
        start = end;
    }
    return characters;
}

// The invisible marks that belong inside a character as parts of it: the joiners of an emoji
// sequence or of a script's letters, and the tags of a flag.
bool JoinsWithin(char32_t code) {
    return code == 0x200D || code == 0x200C || (code >= 0xE0020 && code <= 0xE007F);
}

// Whether a character can be shown: it begins with a printing code point (no control, format,
// private-use or unassigned one, no lone surrogate), and all it holds prints or joins within it.
bool Prints(QStringView character) {
    bool first = true;
    for (qsizetype i = 0; i < character.size(); first = false) {
        char32_t code = character[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < character.size() &&
            character[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(character[i], character[i + 1]);
            ++i;
        }
        ++i;
        if (!QChar::isPrint(code) && (first || !JoinsWithin(code))) {
            return false;
        }
    }
    return !character.isEmpty();
}

}  // namespace

qsizetype CharacterCount(QStringView text) {
    return Characters(text).size();
}

QString QuotedName(const QString& name) {
    const QList<QStringView> characters = Characters(QStringView(name).left(MaxTeamNameUnits));
    QString quoted;
    for (qsizetype i = 0; i < std::min(characters.size(), MaxTeamNameLength); ++i) {
        if (Prints(characters[i])) {
            quoted += characters[i];
        } else {
            quoted += QChar::ReplacementCharacter;
        }
    }
    const bool cut = characters.size() > MaxTeamNameLength || name.size() > MaxTeamNameUnits;
    return cut ? quoted + u'…' : quoted;
}

namespace {

// What is wrong with a name, as a clause without its full stop, and what to do about it in
// teams.csv (a sentence, or nothing): a record's header says the one, teams.csv both.
struct NameFault {
    QString what;
    QString advice;
};

std::optional<NameFault> FaultOf(const QString& name) {
    if (name.isEmpty()) {
        return NameFault{QStringLiteral("チーム名が空です"),
                         QStringLiteral("4チームの名前を1行に1つずつ書いてください。")};
    }
    // Counted on the bounded start alone, so that a very long line costs no more than a short one.
    if (name.size() > MaxTeamNameUnits || CharacterCount(name) > MaxTeamNameLength) {
        return NameFault{QStringLiteral("チーム名「%1」が長すぎます").arg(QuotedName(name)),
                         QStringLiteral("%1文字までにしてください。").arg(MaxTeamNameLength)};
    }
    const QList<QStringView> characters = Characters(name);
    if (!std::all_of(characters.begin(), characters.end(), Prints)) {
        return NameFault{
            QStringLiteral("チーム名「%1」に表示できない文字があります").arg(QuotedName(name)), {}};
    }
    // A spreadsheet opening the record would take such a name for a formula and run it.
    if (QStringLiteral("=+-@").contains(name.front())) {
        return NameFault{QStringLiteral("チーム名の先頭に = + - @ は使えません"),
                         QStringLiteral("「%1」は表計算ソフトで式と見なされます。ほかの文字で"
                                        "始めてください。")
                             .arg(QuotedName(name))};
    }
    return std::nullopt;
}

}  // namespace

QString TeamNameProblem(const QString& name) {
    const std::optional<NameFault> fault = FaultOf(name);
    return fault ? fault->what + QStringLiteral("。") + fault->advice : QString();
}

QString TeamNamesFault(const std::array<QString, TeamCount>& names) {
    for (auto name = names.begin(); name != names.end(); ++name) {
        if (const std::optional<NameFault> fault = FaultOf(*name)) {
            return fault->what;
        }
        if (std::find(names.begin(), name, *name) != name) {
            return QStringLiteral("チーム名「%1」がほかのチームと同じです").arg(QuotedName(*name));
        }
    }
    return {};
}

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
        const std::optional<LineFields> fields = FieldsOfLine(lines[index]);
        if (!fields) {
            return LineProblem(line, QStringLiteral("引用符（\"）の使い方が正しくありません。"));
        }
        if (fields->count > 1) {
            return LineProblem(line, ColumnsProblem(fields->count));
        }
        const QString& name = fields->first;
        if (const QString problem = TeamNameProblem(name); !problem.isEmpty()) {
            return LineProblem(line, problem);
        }
        if (std::find(read.begin(), read.begin() + index, name) != read.begin() + index) {
            return LineProblem(
                line, QStringLiteral("チーム名「%1」がほかの行と同じです。").arg(QuotedName(name)));
        }
        read[index] = name;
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
