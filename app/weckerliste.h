#pragma once
// Which timed appointments the alarm reminds of, and when. No windows here:
// the settings come in as values, days through a source function, and
// the time as a day serial, so every rule can be checked with a fake clock.
//
// An appointment of today (kind 0) or a series appointment on today
// (kind 4) rings a pre-alarm `vorMinuten` before its time and, when
// `zumGenauenTermin` is set, once more at its time. An appointment of
// tomorrow (kind 0) takes part only with its pre-alarm, which may fall
// before midnight. Entries without a time of day or without a text never
// ring.

#include "model/termin.h"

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
    double zeitpunkt = 0;    // day serial with time when it rings
    QString zeile;
};

// The alarm check. Every (entry, kind, day) rings once, when its ringing
// time lies in (last check, now]: two appointments of the same minute both
// ring, a check that runs twice within a minute rings nothing twice, and a
// check across midnight takes the days of both sides. The first check
// after Beginnen looks back to that moment; a gap longer than
// kWeckerMaxRueckblickMin (sleep, a clock set ahead) is shortened to it,
// so that a resumed computer does not ring a whole afternoon at once.
inline constexpr int kWeckerMaxRueckblickMin = 5;

class WeckerPruefung {
public:
    // Starts the checks at `jetzt` (the alarm was switched on).
    void Beginnen(double jetzt);
    bool Begonnen() const { return m_begonnen; }
    // The rings due at `jetzt`, in order of ringing time; they count as
    // rung from now on.
    std::vector<Weckruf> Pruefen(double jetzt, const WeckerEinstellungen& e, const WeckerTagQuelle& tage);

private:
    using Schluessel = std::tuple<QString, int, int>;  // entry, kind, day
    static Schluessel SchluesselVon(const Weckruf& r);
    qint64 m_letzte = 0;  // ms of the last check
    bool m_begonnen = false;
    std::set<Schluessel> m_geklingelt;
};
