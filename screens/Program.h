#pragma once

#include <QApplication>
#include <QTranslator>

namespace zentorra::screens {

// Sets the application up as the game wants it: its name and icon, Qt's own Japanese texts for
// the standard buttons of message boxes (はい / いいえ / キャンセル), and the board's font with
// its stand-ins. The translator must live as long as the application.
void SetUpApplication(QApplication& app, QTranslator& translator);

}  // namespace zentorra::screens
