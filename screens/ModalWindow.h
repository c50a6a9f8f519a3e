#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

#include "Geometry.h"

namespace zentorra::screens {

// The program's icon, shared by all its windows.
QIcon ProgramIcon();

// Gives a modal window its caption, the program's icon, a fixed dialog border with only a close
// box, and its client size. Centred on its owner, it stays out of the taskbar.
void SetUpModalWindow(QDialog* window, const QString& caption, const TwipRect& size);

}  // namespace zentorra::screens
