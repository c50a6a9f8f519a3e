// Runs the course tool's tests with the application of Qt Gui on no display (the report's chart
// is painted), made and ended around the tests so that nothing of its fonts outlives it.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
