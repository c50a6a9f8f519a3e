// The yardstick for the game's start-up: a bare Qt Widgets window with one label in the board's
// stand-in font, bold, at the size of the board's headings. It links Qt Widgets alone, as any
// small Qt program does, and ends at its first paint (FirstPaint.h).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const zentorra::bench::FirstPaint probe(QStringLiteral("bareWindow"));
    QWidget window;
    window.setObjectName(QStringLiteral("bareWindow"));
    window.setFixedSize(632, 453);
    QLabel label(QStringLiteral("問目"), &window);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(21);
    font.setBold(true);
    label.setFont(font);
    window.show();
    return QApplication::exec();
}
