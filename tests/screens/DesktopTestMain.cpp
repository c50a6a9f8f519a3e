// Runs window tests on Qt's offscreen platform with the screens of ZENTORRA_MONITOR_LAYOUT (for
// the desktop tests two screens side by side, a small one of 1024 x 768 and a large one of
// 3840 x 2160), and with settings of their own: no test reads or writes the developer's
// settings, and parallel runs never share a file.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "widgets/Geometry.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENTORRA_MONITOR_LAYOUT);
    const QTemporaryDir config;
    if (!config.isValid()) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    zentorra::screens::SetUpBoardFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
