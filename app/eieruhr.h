#pragma once
// The egg-timer countdown of the main window. It counts down to a deadline
// on the steady clock, so a late or skipped tick of the one-second timer
// `EierUhr` (a busy main thread, a suspended computer) never stretches the
// time; each tick shows the seconds left to that deadline. `EierUhr`'s Tag
// holds the seconds left, as the other windows read it.

#include <QString>
#include <QTime>
#include <QtGlobal>
#include <functional>

// "0" + s when s is shorter than two characters, else s.
QString mitnull(const QString& s);

// Seconds from `jetzt` to the clock time `ziel`, truncated. A clock time
// that is not later than now counts to that time tomorrow.
int EierUhrSekundenBisUhrzeit(const QTime& ziel, const QTime& jetzt);

// Texts of s seconds: the window's label at start ("0h 5m 00s"), the
// window's label while counting ("0h 04m 59s") and the main window's
// button ("0h04m59s").
QString EierUhrStartText(int s);
QString EierUhrCountdownText(int s);
QString EierUhrKnopfText(int s);

// The deadline of a running countdown, in ms of a steady clock.
class EierUhrZaehler {
public:
    void Starten(qint64 jetztMs, int sekunden);
    void Stoppen() { m_laeuft = false; }
    bool Laeuft() const { return m_laeuft; }
    // Whole seconds left at jetztMs, rounded to the nearest second (a tick
    // that comes a little early or late shows the same second); below 1
    // when the time is up.
    int Rest(qint64 jetztMs) const;

private:
    qint64 m_ziel = 0;
    bool m_laeuft = false;
};

// The steady clock the countdown reads (ms); tests put their own.
extern std::function<qint64()> EierUhrTakt;
// The wall clock's time of day for a countdown to a clock time.
extern std::function<QTime()> EierUhrUhrzeit;

// The countdown of the main window.
EierUhrZaehler& EierUhrStand();

// Starts the countdown for s seconds: EierUhr's Tag, its deadline, the timer.
void EierUhrStarten(int s);
// Stops it: timer off, Tag 0, the egg-timer button narrow and empty.
void EierUhrStoppen();

// The tick of the main window's timer EierUhr: the seconds left into Tag,
// the window's label and the button; at the end the stop through the
// egg-timer window, the main window and egg-timer window to the front, the
// alarm sound and the message "Timer abgelaufen!".
void EierUhrTimer();

// The egg-timer button: focus the day list when its tab is shown, then
// show the egg-timer window.
void dxButton20Click();
