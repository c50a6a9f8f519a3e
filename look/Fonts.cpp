#include "look/Fonts.h"

#include <QFont>
#include <QStringList>

namespace zentorra::screens {

namespace {

// The fonts that stand in for the board's font, best first. A Japanese Windows lists the font by
// its Japanese name, which the board asks for; any other Windows by its English name, and one
// without the Japanese supplemental fonts lacks it: then the Japanese interface fonts that every
// Windows 10 and 11 has take its place, narrow ones first. Elsewhere IPA P Gothic, whose widths
// match the font's, comes first.
QStringList FontSubstitutes() {
#ifdef Q_OS_WIN
    return {QStringLiteral("MS PGothic"),    QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Meiryo UI"),     QStringLiteral("Meiryo"),
            QStringLiteral("Yu Gothic"),     QStringLiteral("IPAPGothic"),
            QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP")};
#else
    return {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
            QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("VL PGothic")};
#endif
}

// The stand-in fonts have no bold face, so their bold is emboldened as it is drawn. Left to
// itself, the toolkit stops emboldening at 64 pixels: the die's face, every bold text of a
// full-screen board that is not shrunk and the names of the results' picture would be drawn
// thin beside bold neighbours, and a name would change weight between sizes. A developer's own
// setting wins.
void KeepBoldAtEverySize() {
    if (!qEnvironmentVariableIsSet("QT_NO_SYNTHESIZED_BOLD_LIMIT")) {
        qputenv("QT_NO_SYNTHESIZED_BOLD_LIMIT", "1");
    }
}

}  // namespace

QString GameFontFamily() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}

void SetUpGameFonts() {
    KeepBoldAtEverySize();
    QFont::insertSubstitutions(GameFontFamily(), FontSubstitutes());
}

}  // namespace zentorra::screens
