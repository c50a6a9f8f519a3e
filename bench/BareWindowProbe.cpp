// A bare Qt Widgets window built the same way as the game: the yardstick for its start-up. With
// the argument "text" it also shows one label in the board's font, which costs the font set-up
// that any window with text pays.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "Geometry.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(632, 453);
    if (QCoreApplication::arguments().contains(QStringLiteral("text"))) {
        zentorra::screens::SetUpBoardFont();
        auto* label = new QLabel(QStringLiteral("問目"), &window);
        label->setFont(zentorra::screens::BoardFont(15.75, true));
    }
    window.show();
    // exit() ends the loop without asking the windows to close.
    QTimer::singleShot(0, &app, [] { QCoreApplication::exit(0); });
    return QApplication::exec();
}
