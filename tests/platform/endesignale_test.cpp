#include "platform/endesignale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>

// Each termination request reaches the program as one call in its event
// loop instead of ending the process before anything is saved.
TEST(EndeSignale, JedesEndesignalWirdZumAufrufImEreignisLauf)
{
    int aufrufe = 0;
    EndeSignaleAbfangen([&aufrufe] { ++aufrufe; });
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        const int vorher = aufrufe;
        ASSERT_EQ(std::raise(sig), 0);
        EXPECT_EQ(aufrufe, vorher);  // not inside the signal handler
        QElapsedTimer uhr;
        uhr.start();
        while (aufrufe == vorher && uhr.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(aufrufe, vorher + 1);
    }
    EndeSignaleAbfangen({});
}
