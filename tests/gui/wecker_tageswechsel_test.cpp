// The alarm across the day change: the start-up steps run again, and the
// alarm check keeps its pace instead of starting its wait anew, so that a
// pre-alarm due just after midnight comes at its check.
#include "wecker_hilfe.h"

#include "platform/ui/fensterzustand.h"

#include <QTest>
#include <QTimer>
#include <QToolButton>

using weckertest::Fenster;

namespace {

struct WeckerTageswechsel : Fenster {
    void Tageswechsel()
    {
        AktuellerTagNr = datum::HeuteSerial() - 1;
        f->MitternachtTimer();
        EXPECT_EQ(AktuellerTagNr, datum::HeuteSerial()) << "the day change did not run";
    }
};

}  // namespace

TEST_F(WeckerTageswechsel, LaufendePruefungBehaeltIhrenNaechstenZeitpunkt)
{
    QTimer* pruefung = f->WeckerTimer;
    // A timer this long runs to whole seconds unless it is precise; precise,
    // its remaining time tells a fresh start within milliseconds.
    pruefung->setTimerType(Qt::PreciseTimer);
    f->WeckerActive->setChecked(true);
    WeckerActiveClick();
    ASSERT_TRUE(pruefung->isActive());
    // A part of the interval passes, so that a fresh start would show.
    ASSERT_TRUE(QTest::qWaitFor([pruefung] { return pruefung->remainingTime() <= pruefung->interval() - 100; }, 10000));
    const int vorher = pruefung->remainingTime();

    Tageswechsel();
    EXPECT_TRUE(pruefung->isActive());
    EXPECT_LE(pruefung->remainingTime(), vorher);
}

TEST_F(WeckerTageswechsel, PruefungFolgtDemKnopf)
{
    f->WeckerActive->setChecked(true);
    f->WeckerTimer->stop();
    Tageswechsel();
    EXPECT_TRUE(f->WeckerTimer->isActive());

    f->WeckerActive->setChecked(false);
    Tageswechsel();
    EXPECT_FALSE(f->WeckerTimer->isActive());
}
