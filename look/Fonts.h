#pragma once

#include <QString>

namespace zentorra::screens {

// The family every text of the game is set in, "ＭＳ Ｐゴシック"; machines that lack it draw it
// in the stand-ins that RegisterFontSubstitutes names.
QString GameFontFamily();

// Names the fonts that stand in for the game's font on machines that lack it. Called once the
// application exists and before anything is drawn; the board's windows and the pictures of the
// results (also drawn without a window, by the course tool) share it.
void RegisterFontSubstitutes();

}  // namespace zentorra::screens
