#pragma once

#include <QLabel>
#include <QString>

#include "look/LineBreaks.h"

namespace zentorra::screens {

// Sets a label's text broken into lines at its phrases, in the largest size up to the designed
// one at which those lines fit the label, then fitted to the label as every label's text is.
// The label itself breaks no line.
void SetTextWrappedAtPhrases(QLabel* label, const QString& text);

}  // namespace zentorra::screens
