// A reminder's box left open across the time of the next alarm: the alarm
// timer goes on checking while the box is open, so the next alarm's box
// comes at its time, on top of the first, and neither rings twice, however
// long the first box stays open.
#include "modalhilfe.h"
#include "wecker_hilfe.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using weckertest::Fenster;

namespace {

struct WeckerOffeneMeldung : Fenster {};

}  // namespace

TEST_F(WeckerOffeneMeldung, NaechsterWeckerKlingeltWaehrendDieMeldungSechsMinutenOffenIst)
{
    Termin(3, 0, QStringLiteral("Eins"));
    Termin(3, 1, QStringLiteral("Zwei"));
    Form3->WeckerZumGenauenTermin->setChecked(true);
    // The real timer path, at a faster pace: the clock is the test's.
    f->WeckerTimer->setInterval(10);
    jetzt = Um(2, 59, 30);
    f->WeckerActive->setChecked(true);
    WeckerActiveClick();
    ASSERT_TRUE(f->WeckerTimer->isActive());

    int offen = 0;
    QStringList erschienen;  // each box: its text, the clock and how many boxes were open before it
    const auto zweiteGeschlossen = [&] { return meldungen.size() >= 2 && offen == 1; };
    WeckerMeldung = [&](const QString& text) {
        meldungen << text;
        erschienen << text + QStringLiteral(" um ") + datum::ZuDatumZeit(jetzt).toString(QStringLiteral("HH:mm:ss")) +
                          QStringLiteral(" bei %1 offen").arg(offen);
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Taviro"), text, QMessageBox::Ok, f.get());
        ++offen;
        modaltest::Ausfuehren<QMessageBox>(text, box, [&, text] {
            if (text != QStringLiteral("03:00 Eins"))
                return;
            // The first box stays open while the clock passes 03:01 and
            // until six minutes after it opened.
            jetzt = Um(3, 1, 19);
            EXPECT_TRUE(QTest::qWaitFor(zweiteGeschlossen, 3000)) << "no box for 03:01 while the first is open";
            jetzt = Um(3, 6, 20);
            QTest::qWait(100);
        });
        --offen;
    };

    jetzt = Um(3, 0, 20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen.isEmpty() && offen == 0; }, 15000));
    QTest::qWait(100);  // further checks after the first box closed
    EXPECT_EQ(erschienen.join(u'\n').toStdString(), "03:00 Eins um 03:00:20 bei 0 offen\n03:01 Zwei um 03:01:19 bei 1 offen");
    EXPECT_FALSE(f->MinuetlichKlingeln->isActive());
    f->hide();
}
