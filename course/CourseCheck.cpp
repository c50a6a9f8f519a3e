#include "CourseCheck.h"

#include <algorithm>

#include "DataFiles.h"

namespace zentorra::course {

namespace {

// Half-width units a road-strip label can hold: about three full-width characters.
constexpr int LabelUnits = 6;

int DisplayUnits(const QString& text) {
    int units = 0;
    for (const QChar c : text) {
        units += c.unicode() < 0x0100 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
    }
    return units;
}

void WarnAboutStops(const GameState& t, QStringList& warnings) {
    if (t.stopKind[StartStop] != KindPlain) {
        warnings << QStringLiteral("stop 0 (%1) is a %2, but no bus ever lands on the start")
                        .arg(t.stopName[StartStop], KindName(t.stopKind[StartStop]));
    }
    for (int stop : {SnackStopFirst, SnackStopSecond}) {
        if (t.stopKind[stop] != KindServiceArea) {
            warnings << QStringLiteral(
                            "stop %1 (%2) is not a service area, so it gives no snack break")
                            .arg(stop)
                            .arg(t.stopName[stop]);
        }
    }
    bool finalInterchange = false;
    for (int stop = 0; stop < StopCount; ++stop) {
        finalInterchange = finalInterchange || t.stopKind[stop] == KindFinalIC;
        if (t.stopKind[stop] == KindGoal && stop != GoalStop) {
            warnings << QStringLiteral(
                            "stop %1 (%2) is a goal: a bus that reaches it finishes there")
                            .arg(stop)
                            .arg(t.stopName[stop]);
        }
        if (DisplayUnits(t.stopLabel[stop]) > LabelUnits) {
            warnings << QStringLiteral(
                            "the label \"%1\" of stop %2 is longer than about three full-width "
                            "characters and may not fit its box")
                            .arg(t.stopLabel[stop])
                            .arg(stop);
        }
        if (t.stopName[stop].isEmpty()) {
            warnings << QStringLiteral("stop %1 has no name").arg(stop);
        }
    }
    if (!finalInterchange) {
        warnings << QStringLiteral("the course has no last interchange (kind 4)");
    }
}

void WarnAboutCards(const GameState& t, const std::array<double, CardCount>& chance,
                    QStringList& warnings) {
    if (t.cardThreshold[0] != 0.0F) {
        warnings << QStringLiteral(
                        "the threshold of card 0 (%1) is never consulted: card 0 starts at 0 %")
                        .arg(static_cast<double>(t.cardThreshold[0]));
    }
    for (int card = 2; card < CardCount; ++card) {
        if (t.cardThreshold[card] < t.cardThreshold[card - 1]) {
            warnings << QStringLiteral(
                            "the threshold of card %1 (%2) is below that of card %3 (%4)")
                            .arg(card)
                            .arg(static_cast<double>(t.cardThreshold[card]))
                            .arg(card - 1)
                            .arg(static_cast<double>(t.cardThreshold[card - 1]));
        }
    }
    for (int card = 0; card < CardCount; ++card) {
        if (chance[card] <= 0.0) {
            warnings
                << QStringLiteral("card %1 (%2) is never drawn").arg(card).arg(t.cardTitle[card]);
        }
    }
}

}  // namespace

QString PadRight(const QString& text, int units) {
    return text + QString(std::max(0, units - DisplayUnits(text)), QLatin1Char(' '));
}

QString KindName(int16_t kind) {
    static const QStringList names = {QStringLiteral("plain"),
                                      QStringLiteral("junction"),
                                      QStringLiteral("service area"),
                                      QStringLiteral("card point"),
                                      QStringLiteral("last interchange"),
                                      QStringLiteral("goal")};
    return kind >= 0 && kind < names.size() ? names[kind] : QStringLiteral("kind %1").arg(kind);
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
    if (check.error.isEmpty()) {
        check.error = ReadCourse(course, check.tables);
    }
    if (check.error.isEmpty()) {
        check.error = ReadCards(cards, check.tables);
    }
    if (!check.error.isEmpty()) {
        return check;
    }
    check.chance = CardChances(check.tables);
    WarnAboutStops(check.tables, check.warnings);
    WarnAboutCards(check.tables, check.chance, check.warnings);
    return check;
}

QString FormatCheck(const CourseCheck& check) {
    const GameState& t = check.tables;
    QString out =
        QStringLiteral("The course and cards load as the game reads them.\n\nStops by kind\n");
    for (int16_t kind = KindPlain; kind <= KindGoal; ++kind) {
        QStringList stops;
        for (int stop = 0; stop < StopCount; ++stop) {
            if (t.stopKind[stop] == kind) {
                stops << QString::number(stop);
            }
        }
        out += QStringLiteral("  %1 (%2)").arg(KindName(kind), -16).arg(stops.size());
        out += kind == KindPlain ? QStringLiteral("\n")
                                 : QStringLiteral(": %1\n").arg(stops.join(QLatin1Char(' ')));
    }
    out += QStringLiteral("\nSnack stops: %1 %2, %3 %4\n")
               .arg(SnackStopFirst)
               .arg(t.stopName[SnackStopFirst])
               .arg(SnackStopSecond)
               .arg(t.stopName[SnackStopSecond]);
    int last = -1;
    for (int stop = 0; stop < StopCount; ++stop) {
        last = t.stopKind[stop] == KindFinalIC ? stop : last;
    }
    out += last >= 0 ? QStringLiteral("Last interchange: %1 %2\n").arg(last).arg(t.stopName[last])
                     : QStringLiteral("Last interchange: none\n");
    out += QStringLiteral("\nCards\n");
    for (int card = 0; card < CardCount; ++card) {
        out += QStringLiteral("  %1  %2 %3 %\n")
                   .arg(card, 2)
                   .arg(PadRight(t.cardTitle[card], 14))
                   .arg(check.chance[card], 6, 'f', 2);
    }
    out += check.warnings.isEmpty() ? QStringLiteral("\nNo warnings.\n")
                                    : QStringLiteral("\nWarnings\n");
    for (const QString& warning : check.warnings) {
        out += QStringLiteral("  - %1\n").arg(warning);
    }
    return out;
}

}  // namespace zentorra::course
