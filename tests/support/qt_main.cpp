// The Qt tests need an application object for fonts and pictures.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // Headless, whatever display the environment has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
