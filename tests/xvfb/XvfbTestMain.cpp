#include <QGuiApplication>

#include <gtest/gtest.h>

// The tests grab the X screens themselves: they run on the display under test, whatever
// platform the environment names.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
