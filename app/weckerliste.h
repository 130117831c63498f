#pragma once
// Which timed appointments the alarm reminds of, and when. No windows here:
// the settings come in as values, days through a source function, and
// the time as a value (a local day serial for the list, a moment for the
// check), so every rule can be checked with a fake clock and time zone.
//
// An appointment of today (kind 0) or a series appointment on today
// (kind 4) rings a pre-alarm `vorMinuten` before its time and, when
// `zumGenauenTermin` is set, once more at its time. An appointment of
// tomorrow (kind 0) takes part only with its pre-alarm, which may fall
// before midnight. Entries without a time of day or without a text never
// ring.

#include "model/termin.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

enum class WeckerTagArt { Heute, Serie, Morgen };
enum class WeckArt { Vorwecker, Genau };

struct WeckerEinstellungen {
    int vorMinuten = 15;            // Form3->WeckerMinuten
    bool zumGenauenTermin = true;   // Form3->WeckerZumGenauenTermin
    bool ohneKategorie = true;      // Form3->ShowN: normal entries without a category ring
    // Whether category k (>= 1) is switched on in the main window.
    std::function<bool(int)> kategorieAn = [](int) { return true; };
};

// The day of a day serial (GetTag in the program).
using WeckerTagQuelle = std::function<TagPtr(int tag)>;

// "HH:nn Text": the alarm line of an entry.
QString WeckerZeile(const TTermin& t);

// Whether an entry of a day may ring at all, by kind, time, text and
// category (not yet by the time of day).
bool WeckerNimmt(const TTermin& t, WeckerTagArt art, const WeckerEinstellungen& e);

// One pending alarm of the list shown on the alarm button.
struct WeckerEintrag {
    TerminPtr termin;
    int tag = 0;             // day serial of the day it falls on
    WeckerTagArt art = WeckerTagArt::Heute;
    QString zeile;
};

// The alarm list at `jetzt` (local day serial with time): today's and
// today's series appointments still to come, and tomorrow's appointments
// whose time lies within the pre-alarm span after midnight when the current
// time of day is past theirs. Sorted by line.
std::vector<WeckerEintrag> WeckerListeBauen(double jetzt, const WeckerEinstellungen& e, const WeckerTagQuelle& tage);
QStringList WeckerZeilen(const std::vector<WeckerEintrag>& liste);

// The alarm button's hint for the list (button down) or the switched-off
// text (`aktiv` false).
QString WeckerHinweis(bool aktiv, const QStringList& zeilen, int vorMinuten);

// One ring that is due.
struct Weckruf {
    TerminPtr termin;
    WeckArt art = WeckArt::Vorwecker;
    int tag = 0;             // day serial of the appointment
    QDateTime zeitpunkt;     // the moment it rings
    QString zeile;
};

// The alarm check. An appointment's moment is its local time of day on its
// day; a time the clock passes twice (the hour repeated when summer time
// ends) is its first moment, a time the clock skips (the hour lost when
// summer time begins) is the moment of the jump. Its pre-alarm comes
// `vorMinuten` real minutes before that moment. Every (entry, kind, day,
// time of day) rings once, when its moment lies in (last check, now],
// compared as moments, so that the clock changes of summer time neither
// skip nor repeat an alarm: an appointment in the skipped hour rings at
// the first check after the jump, one in the repeated hour once. Two
// appointments of the same minute both ring, a check that runs twice
// within a minute rings nothing twice, a check across midnight takes the
// days of both sides, and an entry whose time was changed rings anew at
// its new time. The first check after Beginnen looks back to that moment;
// a gap longer than kWeckerMaxRueckblickMin (sleep, a clock set ahead by
// hand) is shortened to it, so that a resumed computer does not ring a
// whole afternoon at once. A clock set back starts the window anew; what
// rang stays rung.
inline constexpr int kWeckerMaxRueckblickMin = 5;

class WeckerPruefung {
public:
    // Starts the checks at `jetzt` (the alarm was switched on).
    void Beginnen(const QDateTime& jetzt);
    bool Begonnen() const { return m_begonnen; }
    // The rings due at `jetzt`, in order of their moments; they count as
    // rung from now on.
    std::vector<Weckruf> Pruefen(const QDateTime& jetzt, const WeckerEinstellungen& e, const WeckerTagQuelle& tage);

private:
    using Schluessel = std::tuple<QString, int, int, int>;  // entry, kind, day, time of day (ms)
    static Schluessel SchluesselVon(const Weckruf& r);
    qint64 m_letzte = 0;  // moment of the last check, ms since the epoch
    bool m_begonnen = false;
    std::set<Schluessel> m_geklingelt;
};
