// Test runner for the window tests: widgets are drawn offscreen, so the
// tests need no display.
#include <QApplication>
#include <gtest/gtest.h>

#include "testsitzung.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestsitzungEinrichten();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
