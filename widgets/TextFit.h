#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

namespace zentorra::screens {

// How every label shows its text: whole, inside its frame, where its alignment puts it, in its
// designed font made smaller just as far as needed. A quiz master's own course may hold long
// names, the board's stand-in fonts are wider than the font it was designed for, and a count can
// outgrow its box: a text that would not fit its label, across or down, shrinks until it fits
// rather than being cut. Only a text too long even at the smallest readable size, which the
// course checker warns about, is cut.

// The base font, made smaller just as far as needed for the ink of the text to lie inside a room
// of that size when laid out there with the alignment, on one line or wrapped at its width.
QFont FittedFont(const QFont& base, const QString& text, const QSize& room,
                 Qt::Alignment align = Qt::AlignCenter, bool wrap = false);

// Fits a label's text to the label at the current board scale: the font, and an indent on the
// aligned edges just as large as the glyphs that reach beyond their line need to stay clear of
// the frame.
void FitText(QLabel* label);

// Sets a label's text, fitted to the label. Of a text too long to show whole even at the smallest
// size, the label is given only as much as its box can show, from where the whole text would
// show; the whole text is kept for fitting it again.
void SetFittedText(QLabel* label, const QString& text);

// What the fitting has measured so far: the longest text, in characters, and the largest canvas,
// in pixels, that it drew to find a text's ink. Reset by ResetTextFitWork.
struct FitWork {
    qsizetype longestText = 0;
    qint64 largestCanvas = 0;
};
const FitWork& TextFitWork();
void ResetTextFitWork();

}  // namespace zentorra::screens
