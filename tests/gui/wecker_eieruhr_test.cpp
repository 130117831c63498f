// The egg timer: its texts, the count to a clock time (tomorrow when it is
// not later than now), the deadline on a steady clock, and the window with
// the main window's tick, stop and final alarm, on a fake clock.
#include "wecker_hilfe.h"

#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using weckertest::Fenster;

TEST(EierUhrTexte, MitnullUndAnzeigen)
{
    EXPECT_EQ(mitnull(QString()), QStringLiteral("0"));
    EXPECT_EQ(mitnull(QStringLiteral("5")), QStringLiteral("05"));
    EXPECT_EQ(mitnull(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(mitnull(QStringLiteral("123")), QStringLiteral("123"));

    struct Fall {
        int s;
        const char* start;
        const char* countdown;
        const char* knopf;
    };
    const Fall faelle[] = {
        {300, "0h 5m 00s", "0h 05m 00s", "0h05m00s"},
        {299, "0h 4m 59s", "0h 04m 59s", "0h04m59s"},
        {4, "0h 0m 04s", "0h 00m 04s", "0h00m04s"},
        {3661, "1h 1m 01s", "1h 01m 01s", "1h01m01s"},
        {600000, "166h 40m 00s", "166h 40m 00s", "166h40m00s"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(EierUhrStartText(f.s), QLatin1String(f.start)) << f.s;
        EXPECT_EQ(EierUhrCountdownText(f.s), QLatin1String(f.countdown)) << f.s;
        EXPECT_EQ(EierUhrKnopfText(f.s), QLatin1String(f.knopf)) << f.s;
    }
}

TEST(EierUhrUhrzeit, FruehereUhrzeitZaehltBisMorgen)
{
    struct Fall {
        QTime ziel, jetzt;
        int sekunden;
    };
    const Fall faelle[] = {
        {QTime(20, 15), QTime(20, 0), 900},
        {QTime(20, 15), QTime(20, 0, 0, 400), 899},  // truncated
        {QTime(20, 15), QTime(20, 16), 86340},      // earlier: tomorrow
        {QTime(20, 15), QTime(20, 15), 86400},      // now: tomorrow too
        {QTime(0, 5), QTime(23, 55), 600},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(EierUhrSekundenBisUhrzeit(f.ziel, f.jetzt), f.sekunden) << f.jetzt.toString().toStdString();
}

TEST(EierUhrZaehler, ZaehltZurFrist)
{
    EierUhrZaehler z;
    z.Starten(1000, 5);
    EXPECT_TRUE(z.Laeuft());
    EXPECT_EQ(z.Rest(2000), 4);
    EXPECT_EQ(z.Rest(1960), 4);  // a tick a little early
    EXPECT_EQ(z.Rest(2040), 4);  // or late
    EXPECT_EQ(z.Rest(5000), 1);
    EXPECT_LT(z.Rest(5990), 1);
    EXPECT_LT(z.Rest(60000), 1);  // a long gap: up at once, not 4 ticks later
    z.Stoppen();
    EXPECT_FALSE(z.Laeuft());
}

namespace {

struct Eieruhr : Fenster {
    void Tick(qint64 ms = 1000)
    {
        takt += ms;
        EierUhrTimer();
    }
};

}  // namespace

TEST_F(Eieruhr, FuenfSekundenZaehlenUndKlingeln)
{
    Form10->Secs->setValue(5);
    Form10->StartStoppClick();
    EXPECT_EQ(Form10->countdown->text(), QStringLiteral("0h 5m 00s"));
    EXPECT_EQ(Form10->StartStopp->text(), QStringLiteral("Stopp"));
    EXPECT_TRUE(f->EierUhr->isActive());
    EXPECT_EQ(TagVon(f->EierUhr), 300);
    EXPECT_EQ(f->dxButton20->minimumWidth(), 90);
    EXPECT_EQ(gespielt.wav, QStringList{"ticktack.wav"});

    Form10->show();
    Tick();
    EXPECT_EQ(TagVon(f->EierUhr), 299);
    EXPECT_EQ(Form10->countdown->text(), QStringLiteral("0h 04m 59s"));
    EXPECT_EQ(f->dxButton20->text(), QStringLiteral("0h04m59s"));
    EXPECT_TRUE(meldungen.isEmpty());

    Tick(298 * 1000);
    EXPECT_EQ(TagVon(f->EierUhr), 1);
    EXPECT_TRUE(meldungen.isEmpty());
    Tick();
    EXPECT_EQ(meldungen, QStringList{"Timer abgelaufen!"});
    EXPECT_EQ(gespielt.wav, (QStringList{"ticktack.wav", "wecker.wav"}));
    EXPECT_FALSE(f->EierUhr->isActive());
    EXPECT_EQ(TagVon(f->EierUhr), 0);
    EXPECT_EQ(Form10->StartStopp->text(), QStringLiteral("Start"));
    EXPECT_EQ(Form10->countdown->text(), QStringLiteral("0:00"));
    EXPECT_TRUE(f->dxButton20->text().isEmpty());
    EXPECT_EQ(f->dxButton20->minimumWidth(), 30);
}

// Ticks that come late (a busy or suspended computer) do not stretch the time.
TEST_F(Eieruhr, VerspaeteteTicksVerlaengernNicht)
{
    Form10->Secs->setValue(1);
    Form10->StartStoppClick();
    Tick(30500);
    EXPECT_EQ(f->dxButton20->text(), QStringLiteral("0h00m30s"));
    EXPECT_TRUE(meldungen.isEmpty());
    Tick(45000);
    EXPECT_EQ(meldungen, QStringList{"Timer abgelaufen!"});
}

TEST_F(Eieruhr, GeschlossenesFensterKommtZumEndeWieder)
{
    Form10->Secs->setValue(1);
    Form10->StartStoppClick();
    Form3->KlingelbisKlick->setChecked(true);
    bool minuetlich = false;
    bool fensterDa = false;
    beiMeldung = [&] {
        minuetlich = f->MinuetlichKlingeln->isActive();
        fensterDa = Form10->isVisible() && f->isVisible();
    };
    AutostartAufruf = true;
    Tick(60000);
    EXPECT_TRUE(minuetlich);
    EXPECT_TRUE(fensterDa);
    EXPECT_FALSE(AutostartAufruf);
    EXPECT_FALSE(f->MinuetlichKlingeln->isActive());
    Form10->hide();
    f->hide();
}

TEST_F(Eieruhr, StoppSetztKnopfZurueck)
{
    Form10->StartStoppClick();
    Tick();
    EXPECT_FALSE(f->dxButton20->text().isEmpty());
    Form10->StartStoppClick();
    EXPECT_FALSE(f->EierUhr->isActive());
    EXPECT_EQ(TagVon(f->EierUhr), 0);
    EXPECT_TRUE(f->dxButton20->text().isEmpty());
    EXPECT_EQ(f->dxButton20->minimumWidth(), 30);
    EXPECT_EQ(Form10->StartStopp->text(), QStringLiteral("Start"));
    EXPECT_EQ(Form10->countdown->text(), QStringLiteral("0:00"));
    Tick(3600 * 1000);
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Eieruhr, ZuletztVerlasseneEingabeZaehlt)
{
    const auto verlassen = [](QWidget* w) {
        QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &aus);
    };
    EXPECT_EQ(Form10->TimeEdit->time(), QTime(20, 15));
    EXPECT_EQ(TagVon(Form10->TimeEdit), 0);
    uhrzeit = QTime(20, 16);
    Form10->Secs->setValue(7);
    verlassen(Form10->TimeEdit);
    EXPECT_EQ(TagVon(Form10->TimeEdit), 1);
    Form10->StartStoppClick();
    EXPECT_EQ(TagVon(f->EierUhr), 86340);  // 20:15 tomorrow
    EXPECT_EQ(Form10->countdown->text(), QStringLiteral("23h 59m 00s"));
    Form10->StartStoppClick();

    verlassen(Form10->Secs);
    EXPECT_EQ(TagVon(Form10->TimeEdit), 0);
    Form10->StartStoppClick();
    EXPECT_EQ(TagVon(f->EierUhr), 7 * 60);
}

TEST_F(Eieruhr, KnopfOeffnetFensterEscSchliesstOhneStopp)
{
    f->dxButton20->click();
    EXPECT_TRUE(Form10->isVisible());
    EXPECT_TRUE(Form10->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Form10->StartStoppClick();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Form10, &esc);
    EXPECT_FALSE(Form10->isVisible());
    EXPECT_TRUE(f->EierUhr->isActive());
}

// A countdown started elsewhere than in the window ends without starting
// the window's own one.
TEST_F(Eieruhr, OhneFensterGestartetEndetUndBleibtAus)
{
    EierUhrStarten(2);
    Tick(2000);
    EXPECT_EQ(meldungen, QStringList{"Timer abgelaufen!"});
    EXPECT_FALSE(f->EierUhr->isActive());
    EXPECT_EQ(Form10->StartStopp->text(), QStringLiteral("Start"));
    EXPECT_TRUE(gespielt.wav.contains(QStringLiteral("wecker.wav")));
    EXPECT_FALSE(gespielt.wav.contains(QStringLiteral("ticktack.wav")));
    Form10->hide();
    f->hide();
}
