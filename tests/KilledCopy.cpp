// A copy of the game that takes the folder named on its command line and is then ended by the
// system, as a crash ends it: no destructor runs, so its lock stays behind. For the lock tests on
// Windows, which cannot fork the test program.
#include <QCoreApplication>
#include <QDir>

#include <windows.h>

#include <cstdio>

#include "KilledCopy.h"
#include "files/FolderLock.h"

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().size() != 2) {
        std::fputs("usage: killed_copy FOLDER\n", stderr);
        return 1;
    }
    zentorra::FolderLock lock(QDir(QCoreApplication::arguments()[1]));
    const QString refused = lock.Acquire();
    if (!refused.isEmpty()) {
        std::fputs(refused.toUtf8().constData(), stderr);
        return 1;
    }
    TerminateProcess(GetCurrentProcess(), zentorra::testing::KilledCopyExitCode);
    return 1;
}
