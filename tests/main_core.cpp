// Test runner for the core libraries: a QCoreApplication exists for the
// whole run so that timers, sockets and event loops work in tests.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "testsitzung.h"

int main(int argc, char** argv)
{
    TestsitzungEinrichten();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
