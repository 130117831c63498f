/*
 * Runs the one countdown that the main window's timer and button and the egg-timer window share.
 * EierUhrStarten fixes a deadline in the counter behind EierUhrStand and starts the timer; each
 * tick works out the seconds left from that deadline anew and passes them to Tag and the texts. A
 * tick whose rounded rest is below 1 stops the countdown, brings the windows forward and then
 * raises the alarm. The counter works without Form1; timer and button are touched only while it
 * exists.
 */
#include "app/eieruhr.h"

#include "app/hauptfenster.h"
#include "app/klang.h"
#include "app/wecker.h"
#include "daylist/tagesliste.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"

#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>

// Milliseconds since the first call, which starts the static clock. Only differences between two
// readings mean anything, so start and ticks must read the same clock.
std::function<qint64()> EierUhrTakt = [] {
    static QElapsedTimer uhr;
    if (!uhr.isValid())
        uhr.start();
    return uhr.elapsed();
};

std::function<QTime()> EierUhrUhrzeit = [] { return QTime::currentTime(); };

QString mitnull(const QString& s)
{
    return s.size() < 2 ? QLatin1Char('0') + s : s;
}

int EierUhrSekundenBisUhrzeit(const QTime& ziel, const QTime& jetzt)
{
    qint64 ms = qint64(jetzt.msecsTo(ziel));
    // At 23:59:30.500 with the target 00:00:10 the difference is -86360500 ms; adding a day gives
    // 39500 ms, so 39 seconds. Equal times give a full day, 86400 seconds.
    if (ms <= 0)
        ms += 86400000;
    return int(ms / 1000);
}

namespace {

struct Teile {
    int h, m, s;
};

Teile Zerlegen(int s)
{
    return {s / 3600, (s / 60) % 60, s % 60};
}

}  // namespace

QString EierUhrStartText(int s)
{
    // Only the seconds are padded here: 3725 gives "1h 2m 05s", while the countdown text reads "1h
    // 02m 05s".
    const Teile t = Zerlegen(s);
    return QStringLiteral("%1h %2m %3s").arg(t.h).arg(t.m).arg(mitnull(QString::number(t.s)));
}

QString EierUhrCountdownText(int s)
{
    const Teile t = Zerlegen(s);
    return QStringLiteral("%1h %2m %3s")
        .arg(t.h)
        .arg(mitnull(QString::number(t.m)), mitnull(QString::number(t.s)));
}

QString EierUhrKnopfText(int s)
{
    const Teile t = Zerlegen(s);
    return QStringLiteral("%1h%2m%3s").arg(t.h).arg(mitnull(QString::number(t.m)), mitnull(QString::number(t.s)));
}

void EierUhrZaehler::Starten(qint64 jetztMs, int sekunden)
{
    m_ziel = jetztMs + qint64(sekunden) * 1000;
    m_laeuft = true;
}

int EierUhrZaehler::Rest(qint64 jetztMs) const
{
    // 4600 ms left give 5, 4400 ms give 4 and 499 ms give 0, so the end can come up to half a
    // second before the deadline. Past it the result turns negative.
    return int(std::llround(double(m_ziel - jetztMs) / 1000.0));
}

EierUhrZaehler& EierUhrStand()
{
    static EierUhrZaehler stand;
    return stand;
}

namespace {

void KnopfSetzen(const QString& text, int breite)
{
    QToolButton* b = Form1->dxButton20;
    b->setText(text);
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setMinimumWidth(breite);
}

}  // namespace

void EierUhrStarten(int s)
{
    EierUhrStand().Starten(EierUhrTakt(), s);
    if (Form1 == nullptr)
        return;
    TagSetzen(Form1->EierUhr, s);
    Form1->EierUhr->setTimerType(Qt::PreciseTimer);
    Form1->EierUhr->start();
    // Widens the button at once; its text stays as it is until the first tick.
    KnopfSetzen(Form1->dxButton20->text(), 90);
}

void EierUhrStoppen()
{
    EierUhrStand().Stoppen();
    if (Form1 == nullptr)
        return;
    Form1->EierUhr->stop();
    TagSetzen(Form1->EierUhr, 0);
    KnopfSetzen(QString(), 30);
}

void EierUhrTimer()
{
    // A tick that was already queued when the countdown stopped does nothing.
    if (Form1 == nullptr || !EierUhrStand().Laeuft())
        return;
    const int s = EierUhrStand().Rest(EierUhrTakt());
    TagSetzen(Form1->EierUhr, s);
    // Tag keeps the raw value, which is negative after a very late tick; the texts never go below
    // zero.
    const int gezeigt = std::max(s, 0);
    if (Form10 != nullptr && Form10->isVisible())
        Form10->countdown->setText(EierUhrCountdownText(gezeigt));
    KnopfSetzen(EierUhrKnopfText(gezeigt), 90);
    if (s >= 1)
        return;

    // Any caption but "Start" counts as a countdown running in the window, so the stop takes the
    // window's own button handler.
    if (Form10 != nullptr && Form10->StartStopp->text() != QLatin1String("Start"))
        Form10->StartStoppClick();
    else
        EierUhrStoppen();
    if (Form10 == nullptr || !Form10->isVisible()) {
        AutostartAufruf = false;
        HauptfensterNachVorn();
        if (Form10 != nullptr)
            Form10->show();
    }
    if (Form10 != nullptr && Form10->isVisible()) {
        Form10->raise();
        Form10->activateWindow();
    }
    KlingelnUndMelden(QStringLiteral("Timer abgelaufen!"));
}

void dxButton20Click()
{
    if (Form1 == nullptr)
        return;
    if (Form1->PageControl1->currentIndex() == 0)
        FokusSetzen(Form1->C);
    if (Form10 == nullptr)
        return;
    Form10->show();
    Form10->raise();
    Form10->activateWindow();
}
