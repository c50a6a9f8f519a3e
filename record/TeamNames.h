#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <array>

#include "state/GameState.h"

namespace zentorra {

// The optional file of the teams' names: four names, one a line, for teams A to D.
inline const QString TeamNamesFileName = QStringLiteral("teams.csv");
// The longest name taken: it must fit the console and the results.
inline constexpr qsizetype MaxTeamNameLength = 20;

// Reads the names from the bytes of the file, in the encodings of the data files. A line may be
// quoted as a spreadsheet writes a one-column CSV. Returns an empty text on success, else a
// message naming the file and the line at fault: fewer or more than four names, an empty, an
// over-long or a repeated name, a character that does not print, a name a spreadsheet would take
// for a formula (beginning with = + - @), bytes that do not decode.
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
