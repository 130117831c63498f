// The bounded answer to modal windows: it answers, and a window that does
// not open or stays open fails the test with its name instead of hanging.
#include "modalhilfe.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct Fall {
    const char* name;
    bool oeffnen;           // the command opens the window at all
    bool antwortSchliesst;  // the answer closes it
    const char* meldung;    // the failure expected, empty for none
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

class Modalhilfe : public ::testing::TestWithParam<Fall> {};

TEST_P(Modalhilfe, AntwortetOderScheitertMitDemNamen)
{
    const Fall& fall = GetParam();
    ::testing::TestPartResultArray fehler;
    int antworten = 0;
    QPointer<QTimer> wache;
    {
        const ::testing::ScopedFakeTestPartResultReporter abfangen(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fehler);
        wache = modaltest::BeiModal<QMessageBox>(
            QStringLiteral("Testfrage"),
            [&](QMessageBox* box) {
                ++antworten;
                if (fall.antwortSchliesst)
                    box->button(QMessageBox::No)->click();
            },
            nullptr, 200);
        if (fall.oeffnen) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"), QStringLiteral("Weiter?"),
                            QMessageBox::Yes | QMessageBox::No);
            box.exec();
        }
        // The watch ends by itself; no later test may meet it.
        QElapsedTimer uhr;
        uhr.start();
        while (!wache.isNull() && uhr.elapsed() < modaltest::kGrenzeMs)
            QTest::qWait(10);
    }
    EXPECT_TRUE(wache.isNull());
    EXPECT_EQ(antworten, fall.oeffnen ? 1 : 0);
    if (*fall.meldung == '\0') {
        EXPECT_EQ(fehler.size(), 0);
        return;
    }
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_THAT(fehler.GetTestPartResult(0).message(), ::testing::HasSubstr("\"Testfrage\""));
    EXPECT_THAT(fehler.GetTestPartResult(0).message(), ::testing::HasSubstr(fall.meldung));
}

INSTANTIATE_TEST_SUITE_P(Fenster, Modalhilfe,
                         ::testing::Values(Fall{"Beantwortet", true, true, ""},
                                           Fall{"BleibtOffen", true, false, "stayed open"},
                                           Fall{"OeffnetNie", false, false, "did not open"}),
                         [](const ::testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

}  // namespace
