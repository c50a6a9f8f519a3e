#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringView>

#include <array>

#include "state/GameState.h"

namespace zentorra {

// The optional file of the teams' names: four names, one a line, for teams A to D.
inline const QString TeamNamesFileName = QStringLiteral("teams.csv");
// The longest name taken, in characters as a reader counts them (an emoji, or a kanji with its
// variation selector, is one): it must fit the console and the results.
inline constexpr qsizetype MaxTeamNameLength = 20;
// The longest name taken in UTF-16 units: a character may be several (an emoji of a family is
// up to 19), but a line of them has a bound, so that a name never costs more than a short text.
inline constexpr qsizetype MaxTeamNameUnits = MaxTeamNameLength * 16;

// The characters of a text as a reader counts them (grapheme clusters).
qsizetype CharacterCount(QStringView text);

// What is wrong with a team's name, or an empty text: empty, too long, a character that does not
// print, or a start that a spreadsheet would take for a formula (= + - @). The same rules hold
// for the names of teams.csv and of a record's header.
QString TeamNameProblem(const QString& name);
// What is wrong with four names, as a clause without its full stop or any advice on teams.csv:
// one of them, or two alike; an empty text when they are good.
QString TeamNamesFault(const std::array<QString, TeamCount>& names);
// A name as a message quotes it: its start alone when it is long, and every character that does
// not print shown as U+FFFD.
QString QuotedName(const QString& name);

// Reads the names from the bytes of the file, in the encodings of the data files. A line may be
// quoted as a spreadsheet writes a one-column CSV. Returns an empty text on success, else a
// message naming the file and the line at fault: fewer or more than four names, a name that
// TeamNameProblem refuses, a repeated name, bytes that do not decode.
QString ParseTeamNames(const QByteArray& bytes, std::array<QString, TeamCount>& names);

// Reads teams.csv from folder into names; without the file the names stay as they are (A to D).
QString ReadTeamNames(const QDir& folder, std::array<QString, TeamCount>& names);

// How a sentence for the quiz master names a team: by its name from teams.csv alone ("白組"), or
// by the board's letter after "チーム" ("チームB") while it has none.
inline QString TeamInWords(const std::array<QString, TeamCount>& names, int team) {
    const QString letter(QChar(u'A' + team));
    return names[team] == letter ? QStringLiteral("チーム") + letter : names[team];
}

}  // namespace zentorra
