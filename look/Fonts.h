#pragma once

#include <QString>

namespace zentorra::screens {

// The family every text of the game is set in, "ＭＳ Ｐゴシック"; machines that lack it draw it
// in the stand-ins that SetUpGameFonts names.
QString GameFontFamily();

// Sets the game's fonts up: names the fonts that stand in for the game's font on machines that
// lack it, and keeps their bold at every size. Called once the application exists and before
// anything is drawn, by the game and by the course tool alike, so that the pictures of the
// results are drawn the same by both.
void SetUpGameFonts();

}  // namespace zentorra::screens
