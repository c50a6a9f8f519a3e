#include "course/CourseCheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

#include "files/DataFiles.h"
#include "files/FieldReader.h"
#include "files/TextDecoding.h"
#include "look/TextRooms.h"
#include "record/TeamNames.h"

namespace zentorra::course {

namespace {

struct CheckText {
    Q_DECLARE_TR_FUNCTIONS(CourseCheck)
};

// Half-width units a road-strip label can hold in its designed font: about three full-width
// characters.
constexpr int LabelUnits = 6;
// What a box showing each text holds, in half-width characters, at the smallest size a text
// shrinks to (where a half-width character takes half of it), less its border on each side: a
// stop's label in its road-strip box (screens::RoadLabelRoom); a stop's name in the board's
// current-stop box and, the narrowest, in the adjustment window's (screens::StopNameRoom: 9
// full-width characters); a card's title in the card window's title line
// (screens::CardTitleRoom). A text beyond these is cut off where it shows.
constexpr int LabelUnitsShrunk = 12;
constexpr int NameUnitsShrunk = 18;
constexpr int TitleUnitsShrunk = 86;
// The same boxes inside their borders (and, on the road strip, short of the next box), in
// hundredths of a pixel, for texts whose half-width characters are wider than half the size. The
// ink of a text lies inside the advances of its characters, and its first and last leave half a
// pixel of theirs blank.
constexpr int ShrunkRoom(const screens::TextRoom& room) {
    return screens::RoomPixels(room) * 100 + 100;
}
constexpr int LabelRoomShrunk = ShrunkRoom(screens::RoadLabelRoom);
constexpr int NameRoomShrunk = ShrunkRoom(screens::StopNameRoom);
constexpr int TitleRoomShrunk = ShrunkRoom(screens::CardTitleRoom);
// How much of an overlong text a warning or a table quotes.
constexpr int QuotedUnits = 24;

// The widths of the board's font at the smallest size a text shrinks to, in hundredths of a pixel.
using screens::SmallestAsciiAdvance;
constexpr int FullWidthAdvance = screens::SmallestFullWidthAdvance;
constexpr int HalfWidthAdvance = screens::SmallestHalfWidthAdvance;
// Other characters of Latin-1 are taken as wide as the widest letter.
constexpr int WidestLatinAdvance =
    *std::max_element(SmallestAsciiAdvance.begin(), SmallestAsciiAdvance.end());

// How wide a text is drawn at the smallest size, in hundredths of a pixel.
int ShrunkWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isLowSurrogate()) {
            continue;
        }
        if (u >= 0x20 && u < 0x7F) {
            width += SmallestAsciiAdvance[u - 0x20];
        } else if (u < 0x0100) {
            width += WidestLatinAdvance;
        } else if (u >= 0xFF61 && u <= 0xFF9F) {
            width += HalfWidthAdvance;
        } else {
            width += FullWidthAdvance;
        }
    }
    return width;
}

// The half-width units a character takes on a terminal; the second half of a surrogate pair
// takes none, so that a character outside the basic plane counts once.
int CharUnits(QChar c) {
    if (c.isLowSurrogate()) {
        return 0;
    }
    return c.unicode() < 0x0100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
}

// The warning for a text that is too long to show even shrunk, or nothing: too many characters,
// or, within that number, characters too wide for the room (hundredths of a pixel), as Latin
// capitals and digits are.
void WarnIfTooLong(const QString& text, int bound, int room, const QString& what,
                   QStringList& warnings) {
    const int units = DisplayUnits(text);
    if (units > bound) {
        warnings << CheckText::tr(
                        "%1 \"%2\" is %3 half-width characters long; even shrunk, no "
                        "more than %4 can show, and the rest is cut off")
                        .arg(what, Quoted(text), QString::number(units), QString::number(bound));
    } else if (const int width = ShrunkWidth(text); width > room) {
        const int wide = (width + HalfWidthAdvance - 1) / HalfWidthAdvance;
        warnings << CheckText::tr(
                        "%1 \"%2\" is as wide as %3 half-width characters; even shrunk, no "
                        "more than %4 can show, and the rest is cut off")
                        .arg(what, Quoted(text), QString::number(wide), QString::number(bound));
    }
}

void WarnAboutStops(const GameState& t, QStringList& warnings) {
    if (t.stopKind[StartStop] != StopKind::Plain) {
        warnings << CheckText::tr("stop 0 (%1) is a %2, but no bus ever lands on the start")
                        .arg(Quoted(t.stopName[StartStop]), KindName(t.stopKind[StartStop]));
    }
    for (int stop : {SnackStopFirst, SnackStopSecond}) {
        if (t.stopKind[stop] != StopKind::ServiceArea) {
            warnings << CheckText::tr(
                            "stop %1 (%2) is not a service area, so it gives no snack "
                            "break")
                            .arg(stop)
                            .arg(Quoted(t.stopName[stop]));
        }
    }
    bool finalInterchange = false;
    for (int stop = 0; stop < StopCount; ++stop) {
        finalInterchange = finalInterchange || t.stopKind[stop] == StopKind::FinalIC;
        if (t.stopKind[stop] == StopKind::Goal && stop != GoalStop) {
            warnings << CheckText::tr(
                            "stop %1 (%2) is a goal: a bus that reaches it finishes "
                            "there")
                            .arg(stop)
                            .arg(Quoted(t.stopName[stop]));
        }
        const int labelUnits = DisplayUnits(t.stopLabel[stop]);
        if (labelUnits > LabelUnitsShrunk) {
            WarnIfTooLong(t.stopLabel[stop], LabelUnitsShrunk, LabelRoomShrunk,
                          CheckText::tr("the label of stop %1").arg(stop), warnings);
        } else if (labelUnits > LabelUnits) {
            warnings << CheckText::tr(
                            "the label \"%1\" of stop %2 is longer than about three "
                            "full-width characters and may not fit its box")
                            .arg(t.stopLabel[stop], QString::number(stop));
        }
        WarnIfTooLong(t.stopName[stop], NameUnitsShrunk, NameRoomShrunk,
                      CheckText::tr("the name of stop %1").arg(stop), warnings);
        if (t.stopName[stop].isEmpty()) {
            warnings << CheckText::tr("stop %1 has no name").arg(stop);
        }
    }
    if (!finalInterchange) {
        warnings << CheckText::tr("the course has no last interchange (kind 4)");
    }
}

void WarnAboutCards(const GameState& t, const std::array<double, CardCount>& chance,
                    QStringList& warnings) {
    if (t.cardThreshold[0] != 0.0F) {
        warnings << CheckText::tr(
                        "the threshold of card 0 (%1) is never consulted: card 0 "
                        "starts at 0 %")
                        .arg(std::isnan(t.cardThreshold[0])
                                 ? CheckText::tr("not a number")
                                 : QString::number(static_cast<double>(t.cardThreshold[0])));
    }
    for (int card = 1; card < CardCount; ++card) {
        const float threshold = t.cardThreshold[card];
        if (threshold < 0.0F || threshold > 100.0F) {
            warnings << CheckText::tr(
                            "the threshold of card %1 (%2) lies outside 0 to 100; the game "
                            "takes it as it stands")
                            .arg(card)
                            .arg(static_cast<double>(threshold));
        }
    }
    for (int card = 2; card < CardCount; ++card) {
        if (t.cardThreshold[card] < t.cardThreshold[card - 1]) {
            warnings << CheckText::tr(
                            "the threshold of card %1 (%2) is below that of card %3 "
                            "(%4)")
                            .arg(card)
                            .arg(static_cast<double>(t.cardThreshold[card]))
                            .arg(card - 1)
                            .arg(static_cast<double>(t.cardThreshold[card - 1]));
        }
    }
    for (int card = 0; card < CardCount; ++card) {
        WarnIfTooLong(t.cardTitle[card], TitleUnitsShrunk, TitleRoomShrunk,
                      CheckText::tr("the title of card %1").arg(card), warnings);
        if (chance[card] <= 0.0) {
            warnings << CheckText::tr("card %1 (%2) is never drawn")
                            .arg(card)
                            .arg(Quoted(t.cardTitle[card]));
        }
    }
}

// One data file as read for the warnings about its layout.
struct FileLayout {
    const QString& name;
    QString text;
    int fieldsPerRecord;
    int records;
};

// A number as the game reads it.
bool IsNumber(const QString& field) {
    return ReadDecimal(field.trimmed()).has_value();
}

// A first line whose last field is a word where the next lines hold a number names the columns:
// the game takes it for the first record. Over the cards it even loads, card 0's threshold being
// any text, with every title one card off: only this warning tells.
void WarnAboutHeaderRow(const FileLayout& file, QStringList& warnings) {
    const QStringList lines =
        file.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    if (lines.size() < 2) {
        return;
    }
    const auto lastField = [](const QString& line) { return line.section(QLatin1Char(','), -1); };
    if (!IsNumber(lastField(lines[0])) && IsNumber(lastField(lines[1]))) {
        warnings << CheckText::tr(
                        "%1: line 1 (\"%2\") looks like a header row; the game reads "
                        "every line as a record, so delete it")
                        .arg(file.name, Quoted(lines[0]));
    }
}

// The game separates fields by commas only: a tab is kept inside a field.
void WarnAboutTabs(const FileLayout& file, QStringList& warnings) {
    const QStringList lines = file.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    int first = 0;
    int count = 0;
    for (int line = 0; line < lines.size(); ++line) {
        if (lines[line].contains(QLatin1Char('\t'))) {
            first = first > 0 ? first : line + 1;
            ++count;
        }
    }
    if (count > 0) {
        warnings << CheckText::tr(
                        "%1: tab characters on %2 of its lines, the first on line %3; "
                        "the game separates fields by commas only, so save the file as "
                        "comma-separated values")
                        .arg(file.name)
                        .arg(count)
                        .arg(first);
    }
}

// Records after the last one the game reads are ignored by it.
void WarnAboutExtraRecords(const FileLayout& file, QStringList& warnings) {
    FieldReader reader(file.text);
    for (int field = 0; field < file.fieldsPerRecord * file.records; ++field) {
        if (!reader.Next()) {
            return;
        }
    }
    int extraFields = 0;
    int firstLine = 0;
    while (const std::optional<Field> field = reader.Next()) {
        firstLine = extraFields == 0 ? field->line : firstLine;
        ++extraFields;
    }
    if (extraFields > 0) {
        const int extra = (extraFields + file.fieldsPerRecord - 1) / file.fieldsPerRecord;
        warnings << CheckText::tr(
                        "%1: the game reads %2 records and ignores the %3 after them, "
                        "from line %4 on")
                        .arg(file.name)
                        .arg(file.records)
                        .arg(extra)
                        .arg(firstLine);
    }
}

}  // namespace

int DisplayUnits(const QString& text) {
    int units = 0;
    for (const QChar c : text) {
        units += CharUnits(c);
    }
    return units;
}

// The cut never falls between the halves of a surrogate pair, since the second half adds no
// units.
QString Quoted(const QString& text) {
    int units = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        units += CharUnits(text[i]);
        if (units > QuotedUnits) {
            return text.left(i) + QStringLiteral("…");
        }
    }
    return text;
}

QString PadRight(const QString& text, int units) {
    return text + QString(std::max(0, units - DisplayUnits(text)), QLatin1Char(' '));
}

QString PadLeft(const QString& text, int units) {
    return QString(std::max(0, units - DisplayUnits(text)), QLatin1Char(' ')) + text;
}

QString KindName(StopKind kind) {
    switch (kind) {
        case StopKind::Plain:
            return CheckText::tr("plain");
        case StopKind::Junction:
            return CheckText::tr("junction");
        case StopKind::ServiceArea:
            return CheckText::tr("service area");
        case StopKind::CardPoint:
            return CheckText::tr("card point");
        case StopKind::FinalIC:
            return CheckText::tr("last interchange");
        case StopKind::Goal:
            return CheckText::tr("goal");
    }
    return CheckText::tr("kind %1").arg(static_cast<int>(kind));
}

int KindNameUnits() {
    int units = 0;
    for (const StopKindInfo& info : StopKinds) {
        units = std::max(units, DisplayUnits(KindName(info.kind)));
    }
    return units;
}

// Card c is drawn for r from the highest threshold of cards 1..c up to the threshold of card c + 1.
std::array<double, CardCount> CardChances(const GameState& tables) {
    std::array<double, CardCount> chance{};
    double floor = 0.0;
    for (int card = 0; card < CardCount; ++card) {
        if (card > 0) {
            floor = std::max(floor, static_cast<double>(tables.cardThreshold[card]));
        }
        const double ceiling =
            card + 1 < CardCount ? static_cast<double>(tables.cardThreshold[card + 1]) : 100.0;
        chance[card] = std::max(0.0, std::min(ceiling, 100.0) - std::min(floor, 100.0));
    }
    return chance;
}

CourseCheck CheckCourse(const QDir& folder) {
    CourseCheck check;
    QByteArray course;
    QByteArray cards;
    check.error = OpenDataFile(folder, CourseFileName, course);
    if (check.error.isEmpty()) {
        check.error = OpenDataFile(folder, CardFileName, cards);
    }
    if (!check.error.isEmpty()) {
        return check;
    }
    // The layout of the files is looked at even when they do not load: a header row or tabs are
    // the likely cause of the error then.
    const FileLayout layouts[] = {
        {CourseFileName, DecodeDataText(course).value_or(QString()), 3, StopCount},
        {CardFileName, DecodeDataText(cards).value_or(QString()), 2, CardCount}};
    for (const FileLayout& layout : layouts) {
        WarnAboutHeaderRow(layout, check.warnings);
        WarnAboutTabs(layout, check.warnings);
    }
    check.error = ReadCourse(course, check.tables);
    if (check.error.isEmpty()) {
        check.error = ReadCards(cards, check.tables);
    }
    if (check.error.isEmpty()) {
        check.teamsFile = QFileInfo(folder.filePath(TeamNamesFileName)).exists();
        check.error = ReadTeamNames(folder, check.teamNames);
    }
    if (!check.error.isEmpty()) {
        return check;
    }
    for (const FileLayout& layout : layouts) {
        WarnAboutExtraRecords(layout, check.warnings);
    }
    check.chance = CardChances(check.tables);
    WarnAboutStops(check.tables, check.warnings);
    WarnAboutCards(check.tables, check.chance, check.warnings);
    return check;
}

namespace {

// "Team names (teams.csv): A 赤組, B 白組, ...", each name after the board's letter it stands
// for, so that a file in the wrong order shows; or the letters alone without a file.
QString FormatTeamNames(const CourseCheck& check) {
    if (!check.teamsFile) {
        return CheckText::tr("Team names: A, B, C, D (the folder has no teams.csv)");
    }
    QStringList named;
    for (int team = 0; team < TeamCount; ++team) {
        named << QStringLiteral("%1 %2").arg(QChar(u'A' + team)).arg(check.teamNames[team]);
    }
    return CheckText::tr("Team names (teams.csv): %1").arg(named.join(CheckText::tr(", ")));
}

}  // namespace

QString FormatCheck(const CourseCheck& check) {
    const GameState& t = check.tables;
    QString out = CheckText::tr("The course and cards load as the game reads them.") +
                  QStringLiteral("\n\n") + CheckText::tr("Stops by kind") + QLatin1Char('\n');
    for (const StopKindInfo& info : StopKinds) {
        const StopKind kind = info.kind;
        QStringList stops;
        for (int stop = 0; stop < StopCount; ++stop) {
            if (t.stopKind[stop] == kind) {
                stops << QString::number(stop);
            }
        }
        out += QStringLiteral("  %1 (%2)")
                   .arg(PadRight(KindName(kind), KindNameUnits()))
                   .arg(stops.size());
        out += kind == StopKind::Plain ? QStringLiteral("\n")
                                       : QStringLiteral(": %1\n").arg(stops.join(QLatin1Char(' ')));
    }
    out += QLatin1Char('\n') +
           CheckText::tr("Snack stops: %1 %2, %3 %4")
               .arg(QString::number(SnackStopFirst), Quoted(t.stopName[SnackStopFirst]),
                    QString::number(SnackStopSecond), Quoted(t.stopName[SnackStopSecond])) +
           QLatin1Char('\n');
    int last = -1;
    for (int stop = 0; stop < StopCount; ++stop) {
        last = t.stopKind[stop] == StopKind::FinalIC ? stop : last;
    }
    out += (last >= 0
                ? CheckText::tr("Last interchange: %1 %2").arg(last).arg(Quoted(t.stopName[last]))
                : CheckText::tr("Last interchange: none")) +
           QLatin1Char('\n');
    out += QLatin1Char('\n') + CheckText::tr("Cards") + QLatin1Char('\n');
    for (int card = 0; card < CardCount; ++card) {
        out += QStringLiteral("  %1  %2 %3 %\n")
                   .arg(QStringLiteral("%1").arg(card, 2), PadRight(Quoted(t.cardTitle[card]), 14),
                        QStringLiteral("%1").arg(check.chance[card], 6, 'f', 2));
    }
    out += QLatin1Char('\n') + FormatTeamNames(check) + QLatin1Char('\n');
    out += QLatin1Char('\n') + FormatWarnings(check.warnings);
    return out;
}

QString FormatWarnings(const QStringList& warnings) {
    QString out = warnings.isEmpty() ? CheckText::tr("No warnings.") : CheckText::tr("Warnings");
    out += QLatin1Char('\n');
    for (const QString& warning : warnings) {
        out += QStringLiteral("  - %1\n").arg(warning);
    }
    return out;
}

}  // namespace zentorra::course
