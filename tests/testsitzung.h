#pragma once
// What every test program sets before its application object exists.
//
// No test reaches the desktop's own secret store: unless it runs inside the
// private session of tests/geheimdienst_sitzung.sh (which sets
// TAVIRO_GEHEIMDIENST), its session bus is one that does not exist, so a
// password a test stores never lands in the keyring of whoever runs the suite.

#include <QtGlobal>

inline void TestsitzungEinrichten()
{
    if (qEnvironmentVariableIsEmpty("TAVIRO_GEHEIMDIENST"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
}
