#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "state/GameState.h"

namespace zentorra::course {

// What a course author learns about a folder's course and cards.
struct CourseCheck {
    // The error the game would stop with, empty when both files load.
    QString error;
    // The tables as the game reads them (valid only without an error).
    GameState tables;
    // Each card's chance in percent, as the draw rule gives it.
    std::array<double, CardCount> chance{};
    // What loads but is probably a mistake; with an error, what in the files' layout probably
    // caused it (a header row, tabs).
    QStringList warnings;
    // The teams' names as the game will call them: from teams.csv, or the board's letters.
    std::array<QString, TeamCount> teamNames{QStringLiteral("A"), QStringLiteral("B"),
                                             QStringLiteral("C"), QStringLiteral("D")};
    bool teamsFile = false;
};

// Reads icdata.csv and carddata.csv from the folder with the game's own reader, and looks for
// what is probably a mistake; then teams.csv, if the folder has one, which stops the game too
// when it is faulty.
CourseCheck CheckCourse(const QDir& folder);

// The chance of each card in percent under the draw rule, whatever order the thresholds are in.
std::array<double, CardCount> CardChances(const GameState& tables);

// The summary printed for a course that loads: stops by kind, the snack stops, the last
// interchange, the cards with their chances, the teams' names, and the warnings.
QString FormatCheck(const CourseCheck& check);

// The warnings as a list under a heading, or the line that there are none.
QString FormatWarnings(const QStringList& warnings);

// The beginning of a text from the files, cut after about 24 half-width units and marked with
// "…", for a message or a table that must not print a whole overlong text. Such texts go into a
// message together with its other values in one QString::arg call, so that a "%1" inside a
// stop name or a card title is printed as written.
QString Quoted(const QString& text);

// The width of a text on a terminal in half-width units, a full-width character taking two.
int DisplayUnits(const QString& text);

// The text padded with spaces to a width in half-width units, a full-width character taking two,
// so that columns of Japanese names line up on a terminal: after the text, or before it for a
// column of numbers.
QString PadRight(const QString& text, int units);
QString PadLeft(const QString& text, int units);

// The name of a stop kind, in the language of the messages.
QString KindName(StopKind kind);
// The width of the longest name of a stop kind in half-width units, for lining up columns.
int KindNameUnits();

}  // namespace zentorra::course
