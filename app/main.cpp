// The game's executable: the board on the course and cards of the working folder.
#include <QApplication>

#include "Program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return zentorra::screens::RunGame(app);
}
