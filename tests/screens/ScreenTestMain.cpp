// Runs the window tests on Qt's offscreen platform, with no display needed.
#include <QApplication>

#include <gtest/gtest.h>

#include "Geometry.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zentorra::screens::RegisterFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
