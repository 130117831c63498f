// Which appointments the alarm lists and when each one rings, checked with
// a fake clock: checks every 59 s across the interesting minutes, the way
// the alarm timer runs them.
#include "wecker_kalender.h"

#include <gtest/gtest.h>

#include <ostream>

using weckertest::Kalender;

namespace {

// The cases build on this fixed day and on D + 1, so their results do not depend on the date of
// the test run.
const int D = int(datum::AusDatum(QDate(2026, 3, 10)));

// Day serial plus the elapsed fraction of the day: "09:45:00" is 35,100,000 ms, so the result is
// tag + 0.40625. The text needs its seconds: "09:45" does not match the format, gives an invalid
// QTime and would silently count as midnight.
double Um(int tag, const char* hhmmss)
{
    const QTime t = QTime::fromString(QLatin1String(hhmmss), QStringLiteral("HH:mm:ss"));
    return double(tag) + double(t.msecsSinceStartOfDay()) / double(datum::MsProTag);
}

// The moment of a local time on a day.
QDateTime Moment(int tag, const char* hhmmss)
{
    return datum::ZuDatumZeit(Um(tag, hhmmss));
}

QString Kind(WeckArt a)
{
    return a == WeckArt::Vorwecker ? QStringLiteral("V") : QStringLiteral("G");
}

// Checks every 59 s from `von` to `bis` (local day serials; begun at
// `von`) with one check object; each ring as "<check time> <kind> <line>".
QStringList Laufen(WeckerPruefung& p, const Kalender& k, const WeckerEinstellungen& e, double von, double bis)
{
    // The bounds become epoch milliseconds, so the steps below are elapsed time and run on across
    // midnight without special handling.
    const qint64 bisMs = datum::ZuDatumZeit(bis).toMSecsSinceEpoch();
    QStringList ringe;
    // The first check comes 59 s after `von`, not at it. From 09:30:00 the checks are 09:30:59,
    // 09:31:58 and so on, and a pre-alarm due at 09:45:00 is found by the 16th, at 09:45:44. A
    // step shorter than a minute leaves no minute without a check.
    for (qint64 ms = datum::ZuDatumZeit(von).toMSecsSinceEpoch() + 59000; ms <= bisMs; ms += 59000) {
        const QDateTime jetzt = QDateTime::fromMSecsSinceEpoch(ms);
        // `p` remembers between the checks what it has covered and rung, so one object has to
        // serve the whole run.
        for (const Weckruf& r : p.Pruefen(jetzt, e, k.Quelle()))
            ringe << jetzt.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') + Kind(r.art) + QLatin1Char(' ') +
                         r.zeile;
    }
    return ringe;
}

// Starts with a fresh check object. Beginnen sets where the first check's span begins; without it
// that check would ring nothing, and an alarm due in the first 59 s would be lost.
QStringList Laufen(const Kalender& k, const WeckerEinstellungen& e, double von, double bis)
{
    WeckerPruefung p;
    p.Beginnen(datum::ZuDatumZeit(von));
    return Laufen(p, k, e, von, bis);
}

// The rings without their check times: "<kind> <line>".
QStringList OhneZeit(QStringList ringe)
{
    // Cuts the eight characters of "HH:mm:ss" and the space: "09:45:44 V 10:00 Uni" becomes "V
    // 10:00 Uni".
    for (QString& r : ringe)
        r = r.mid(9);
    return ringe;
}

}  // namespace

// ---- the ring table ----

struct RingFall {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold only letters, digits or underscores.
    const char* name;
    std::function<void(Kalender&)> eintraege;
    // May be empty; the case then runs with the default settings, a pre-alarm of 15 minutes and
    // the exact alarm switched on.
    std::function<void(WeckerEinstellungen&)> einstellen;
    // The moment the alarm is switched on. What was due earlier stays silent, as in
    // VorbeiBeimEinschaltenNicht: started at 09:50, the pre-alarm of 09:45 is missing.
    const char* von;
    const char* bis;
    bool ueberMitternacht;  // `bis` is on the next day
    QStringList erwartet;   // "<kind> <line>" in order
};

// A failing case shows its name instead of its bytes.
void PrintTo(const RingFall& f, std::ostream* os)
{
    *os << f.name;
}

class WeckerRinge : public ::testing::TestWithParam<RingFall> {};

TEST_P(WeckerRinge, JedesKlingelnGenauEinmal)
{
    const RingFall& f = GetParam();
    Kalender k;
    f.eintraege(k);
    WeckerEinstellungen e;
    // Calling an empty std::function throws std::bad_function_call, hence the test before the
    // call.
    if (f.einstellen)
        f.einstellen(e);
    EXPECT_EQ(OhneZeit(Laufen(k, e, Um(D, f.von), Um(f.ueberMitternacht ? D + 1 : D, f.bis))), f.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WeckerRinge,
    ::testing::Values(
        RingFall{"VorUndGenau", [](Kalender& k) { k.Neu(D, "10:00", "Uni"); }, {}, "09:30:00", "10:30:00", false,
                 {"V 10:00 Uni", "G 10:00 Uni"}},
        RingFall{"OhneGenauenTermin", [](Kalender& k) { k.Neu(D, "10:00", "Uni"); },
                 [](WeckerEinstellungen& e) { e.zumGenauenTermin = false; }, "09:30:00", "10:30:00", false,
                 {"V 10:00 Uni"}},
        RingFall{"ZweiInDerselbenMinute",
                 [](Kalender& k) {
                     // Both pre-alarms fall on 09:45 and come from the same check, as do both
                     // exact alarms at 10:00. That is why the expected order is V, V, G, G and not
                     // one entry after the other.
                     k.Neu(D, "10:00", "Arzt");
                     k.Neu(D, "10:00", "Bank");
                 },
                 {}, "09:30:00", "10:30:00", false,
                 {"V 10:00 Arzt", "V 10:00 Bank", "G 10:00 Arzt", "G 10:00 Bank"}},
        RingFall{"VorweckzeitAndereMinuten", [](Kalender& k) { k.Neu(D, "12:00", "Essen"); },
                 [](WeckerEinstellungen& e) { e.vorMinuten = 90; }, "10:00:00", "12:10:00", false,
                 {"V 12:00 Essen", "G 12:00 Essen"}},
        RingFall{"SerieHeute", [](Kalender& k) { k.Neu(D, "08:00", "Sport", TypSerie); }, {}, "07:30:00",
                 "08:30:00", false, {"V 08:00 Sport", "G 08:00 Sport"}},
        RingFall{"OhneZeitOderTextNie",
                 [](Kalender& k) {
                     k.Neu(D, "00:00", "Ganztags");
                     // Its moments, 09:45 and 10:00, lie well inside the checked span, so the
                     // missing text alone keeps it silent.
                     k.Neu(D, "10:00", "");
                 },
                 {}, "00:00:30", "23:59:00", false, {}},
        RingFall{"AndereArtenNie",
                 [](Kalender& k) {
                     // Time and text would be enough to ring, as in VorUndGenau; the type is what
                     // rules these four out.
                     k.Neu(D, "10:00", "Geburtstag", TypJaehrlich);
                     k.Neu(D, "10:00", "Aufgabe", TypAufgabe);
                     k.Neu(D, "10:00", "Urlaub", TypMehrtaegig);
                     k.Neu(D, "10:00", "Farbe", TypTagesfarbe);
                 },
                 {}, "09:30:00", "10:30:00", false, {}},
        RingFall{"OhneKategorieNurMitShowN",
                 [](Kalender& k) {
                     k.Neu(D, "10:00", "Normal");
                     k.Neu(D, "10:00", "Serie", TypSerie);
                 },
                 [](WeckerEinstellungen& e) {
                     // Silences the normal entry that was given no category, while the series
                     // entry at the same time still rings.
                     e.ohneKategorie = false;
                     e.zumGenauenTermin = false;
                 },
                 "09:30:00", "10:30:00", false, {"V 10:00 Serie"}},
        RingFall{"KategorieNurWennEingeschaltet",
                 [](Kalender& k) {
                     k.Neu(D, "10:00", "Rot", TypNormal, 1);
                     k.Neu(D, "10:00", "Gruen", TypNormal, 2);
                 },
                 [](WeckerEinstellungen& e) {
                     // Asked with the entry's category number; false keeps the entry silent, here
                     // Gruen with category 2.
                     e.kategorieAn = [](int kat) { return kat != 2; };
                     e.zumGenauenTermin = false;
                 },
                 "09:30:00", "10:30:00", false, {"V 10:00 Rot"}},
        // Tomorrow 00:10 rings its pre-alarm at 23:55 today and its exact
        // alarm after midnight, each once.
        RingFall{"MorgenUeberMitternacht",
                 [](Kalender& k) {
                     k.Neu(D + 1, "00:10", "Nacht");
                     // Its pre-alarm falls on 00:05, after midnight but before the exact alarm of
                     // 00:10. The moments in order are 23:55, 00:05, 00:10 and 00:20, which gives
                     // V, V, G, G.
                     k.Neu(D + 1, "00:20", "Spaeter");
                 },
                 {}, "23:50:00", "00:30:00", true,
                 {"V 00:10 Nacht", "V 00:20 Spaeter", "G 00:10 Nacht", "G 00:20 Spaeter"}},
        // A check whose span crosses midnight rings what falls on 00:00.
        RingFall{"PruefungUeberMitternacht", [](Kalender& k) { k.Neu(D + 1, "00:05", "Frueh"); },
                 [](WeckerEinstellungen& e) { e.vorMinuten = 5; }, "23:59:30", "00:10:00", true,
                 {"V 00:05 Frueh", "G 00:05 Frueh"}},
        RingFall{"VorbeiBeimEinschaltenNicht", [](Kalender& k) { k.Neu(D, "10:00", "Uni"); }, {}, "09:50:00",
                 "10:30:00", false, {"G 10:00 Uni"}}),
    [](const ::testing::TestParamInfo<RingFall>& i) { return std::string(i.param.name); });

// ---- an entry whose time is changed after it rang ----

struct AenderungsFall {
    const char* name;
    const char* neueZeit;   // set at 10:05, after both rings of 10:00
    QStringList erwartet;   // the rings after the change, "<kind> <line>"
};

void PrintTo(const AenderungsFall& f, std::ostream* os)
{
    *os << f.name;
}

class WeckerZeitAenderung : public ::testing::TestWithParam<AenderungsFall> {};

TEST_P(WeckerZeitAenderung, NeueZeitKlingeltNeuDieAlteNicht)
{
    const AenderungsFall& f = GetParam();
    Kalender k;
    // The pointer is kept so that the same entry can be moved later, instead of a new one taking
    // its place.
    const TerminPtr t = k.Neu(D, "10:00", "Uni");
    WeckerPruefung p;
    p.Beginnen(Moment(D, "09:30:00"));
    // An assertion that ends the test: the second half means something only if both rings of 10:00
    // have already come.
    ASSERT_EQ(OhneZeit(Laufen(p, k, {}, Um(D, "09:30:00"), Um(D, "10:05:00"))),
              (QStringList{"V 10:00 Uni", "G 10:00 Uni"}));
    // Changed behind the back of `p`, which is not started again. The second run continues with
    // its memory of the old rings and must notice the new time by itself.
    Kalender::ZeitSetzen(*t, D, f.neueZeit);
    // Joined into one std::string so that a failure prints readable text.
    EXPECT_EQ(OhneZeit(Laufen(p, k, {}, Um(D, "10:05:00"), Um(D, "11:30:00"))).join(u'|').toStdString(),
              f.erwartet.join(u'|').toStdString());
}

// With 15 minutes, 10:40 still has 10:25 and 10:40 ahead and rings twice. 10:12 had its pre-alarm
// moment at 09:57, before the change, so the exact alarm alone is left. Setting 10:00 again or
// going back to 09:00 leaves no moment ahead.
INSTANTIATE_TEST_SUITE_P(
    Faelle, WeckerZeitAenderung,
    ::testing::Values(AenderungsFall{"Spaeter", "10:40", {"V 10:40 Uni", "G 10:40 Uni"}},
                      AenderungsFall{"VorweckzeitSchonVorbei", "10:12", {"G 10:12 Uni"}},
                      AenderungsFall{"GleicheZeit", "10:00", {}},
                      AenderungsFall{"InDieVergangenheit", "09:00", {}}),
    [](const ::testing::TestParamInfo<AenderungsFall>& i) { return std::string(i.param.name); });

TEST(WeckerPruefung, ZweiPruefungenInEinerMinuteKlingelnNichtDoppelt)
{
    Kalender k;
    k.Neu(D, "10:00", "Uni");
    WeckerEinstellungen e;
    WeckerPruefung p;
    p.Beginnen(Moment(D, "09:44:00"));
    EXPECT_TRUE(p.Pruefen(Moment(D, "09:44:59"), e, k.Quelle()).empty());
    // The due moment itself counts: the check at exactly 09:45:00 rings, the one a second earlier
    // does not.
    EXPECT_EQ(p.Pruefen(Moment(D, "09:45:00"), e, k.Quelle()).size(), 1u);
    EXPECT_TRUE(p.Pruefen(Moment(D, "09:45:59"), e, k.Quelle()).empty());
    // A clock set back over the ringing time rings nothing again.
    EXPECT_TRUE(p.Pruefen(Moment(D, "09:44:30"), e, k.Quelle()).empty());
    // Runs over 09:45:00 a second time, now from 09:44:30, and must recognise the pre-alarm as
    // already rung.
    EXPECT_TRUE(p.Pruefen(Moment(D, "09:45:29"), e, k.Quelle()).empty());
}

TEST(WeckerPruefung, LangeLueckeKlingeltNurDieLetztenMinuten)
{
    Kalender k;
    k.Neu(D, "10:00", "Verpasst");
    k.Neu(D, "11:58", "Gleich");
    WeckerEinstellungen e;
    e.zumGenauenTermin = true;
    e.vorMinuten = 15;
    WeckerPruefung p;
    p.Beginnen(Moment(D, "09:00:00"));
    // One check spans three hours in which 09:45, 10:00, 11:43 and 11:58 came due. The look-back
    // from 12:00 reaches just the last few minutes, so 11:58 rings and the pre-alarm of 11:43, 17
    // minutes old, is dropped.
    const std::vector<Weckruf> r = p.Pruefen(Moment(D, "12:00:00"), e, k.Quelle());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].zeile, QStringLiteral("11:58 Gleich"));
    EXPECT_EQ(r[0].art, WeckArt::Genau);
}

TEST(WeckerPruefung, ErstePruefungOhneBeginnenKlingeltNichts)
{
    Kalender k;
    k.Neu(D, "10:00", "Uni");
    WeckerPruefung p;
    // 10:00 passed just 30 s earlier, but without a start there is no span to search. The call
    // itself serves as the start, so Begonnen() is true afterwards.
    EXPECT_TRUE(p.Pruefen(Moment(D, "10:00:30"), {}, k.Quelle()).empty());
    EXPECT_TRUE(p.Begonnen());
}

TEST(WeckerPruefung, MeldetZeitpunktUndTag)
{
    Kalender k;
    const TerminPtr t = k.Neu(D + 1, "00:10", "Nacht");
    WeckerPruefung p;
    p.Beginnen(Moment(D, "23:54:30"));
    const std::vector<Weckruf> r = p.Pruefen(Moment(D, "23:55:29"), {}, k.Quelle());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].termin, t);
    // The day is that of the appointment, not the day on which it rings.
    EXPECT_EQ(r[0].tag, D + 1);
    // The due moment is reported, not the time of the check, which ran 29 s later.
    EXPECT_EQ(r[0].zeitpunkt, Moment(D, "23:55:00"));
}

// ---- the list on the button ----

TEST(WeckerListe, HeuteKommendeSerienUndMorgenImVorweckbereich)
{
    Kalender k;
    k.Neu(D, "08:00", "Vorbei");
    k.Neu(D, "17:30", "Zahnarzt");
    k.Neu(D, "11:00", "Sport", TypSerie);
    k.Neu(D, "12:00", "Geburtstag", TypJaehrlich);
    k.Neu(D + 1, "00:10", "Nacht");
    k.Neu(D + 1, "00:20", "Zu spaet");
    k.Neu(D + 1, "09:00", "Morgen frueh");
    WeckerEinstellungen e;
    e.vorMinuten = 15;
    // 08:00 is over and a yearly entry is never listed. Of tomorrow's entries 00:10 appears
    // because its pre-alarm, 23:55, still falls on today; that of 00:20 falls on 00:05 tomorrow.
    // The lines are ordered by time of day, so tomorrow's 00:10 stands before today's 11:00.
    EXPECT_EQ(WeckerZeilen(WeckerListeBauen(Um(D, "10:00:00"), e, k.Quelle())),
              (QStringList{"00:10 Nacht", "11:00 Sport", "17:30 Zahnarzt"}));
    // Before tomorrow's time of day the tomorrow entry is not yet listed.
    EXPECT_EQ(WeckerZeilen(WeckerListeBauen(Um(D, "00:05:00"), e, k.Quelle())),
              (QStringList{"08:00 Vorbei", "11:00 Sport", "17:30 Zahnarzt"}));
}

TEST(WeckerListe, ZeileUndHinweis)
{
    TTermin t;
    t.DatumZeit = Um(D, "09:45:00");
    t.Text = QStringLiteral("Uni");
    EXPECT_EQ(WeckerZeile(t), QStringLiteral("09:45 Uni"));

    // The number in the text is the count of lines passed in, and the last argument is the
    // pre-alarm span in minutes.
    EXPECT_EQ(WeckerHinweis(true, {"09:45 Uni", "11:00 Sport"}, 15),
              QStringLiteral("Aktiviert / deaktiviert den Wecker. Derzeit 2 aktive Termine:\n    09:45 Uni\n"
                             "    11:00 Sport\nVorweckzeit: 15 Minuten."));
    EXPECT_EQ(WeckerHinweis(true, {}, 5),
              QStringLiteral("Aktiviert / deaktiviert den Wecker. Derzeit 0 aktive Termine:\n     -keine-\n"
                             "Vorweckzeit: 5 Minuten."));
    // When switched off, the hint leaves out both the lines and the span, even though they are
    // passed in.
    EXPECT_EQ(WeckerHinweis(false, {"09:45 Uni"}, 15),
              QStringLiteral("Aktiviert / deaktiviert den Wecker. Derzeit deaktiviert."));
}

TEST(WeckerListe, GeloeschteEintraegeKlingelnNicht)
{
    Kalender k;
    // Marked as deleted after being entered, so it stays in the calendar. Unmarked, it would be
    // listed at 09:00 and ring twice in the span below, as in VorUndGenau.
    k.Neu(D, "10:00", "Weg")->del = 1;
    EXPECT_TRUE(WeckerListeBauen(Um(D, "09:00:00"), {}, k.Quelle()).empty());
    EXPECT_TRUE(Laufen(k, {}, Um(D, "09:30:00"), Um(D, "10:30:00")).isEmpty());
}
