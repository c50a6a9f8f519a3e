// Runs the window tests on Qt's offscreen platform, with no display needed, and with settings of
// their own, so that no test reads or writes the developer's.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "CrashChild.h"
#include "widgets/Geometry.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    zentorra::screens::SetUpBoardFont();
    if (const std::optional<int> crashed = zentorra::testing::RunCrashChildIfAsked()) {
        return *crashed;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
