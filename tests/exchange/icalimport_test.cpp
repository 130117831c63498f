// Calendar files as other programs write them, read into entries: time
// zones in every form seen in the wild, folds and line ends, events that
// cannot be read, and repeating events as series entries whose occurrences
// are checked against an independent expansion.
#include "exchange/ical.h"
#include "exchange/icalserie.h"
#include "exchange/icalzeilen.h"
#include "exchange/vcal.h"
#include "model/serien.h"
#include "platform/datum.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

#include "zeitzone.h"

namespace {

QString Fixture(const QString& name)
{
    return QStringLiteral(TAVIRO_TESTDATEN "/exchange/") + name;
}

// One entry as a line: kind, start (local), end of a span, series rule
// (STconfi/N), series end and exceptions, text.
QString Bild(const TTermin& t)
{
    QString s = QString::number(t.Typ) + QLatin1Char(' ') + datum::FormatDatum(t.DatumZeit);
    if (!datum::OhneZeit(t.DatumZeit))
        s += QLatin1Char(' ') + datum::FormatZeit(t.DatumZeit);
    if (t.Typ == TypMehrtaegig)
        s += QStringLiteral(" bis ") + datum::FormatDatum(t.DatumZeitEnde);
    if (t.Typ == TypSerie) {
        s += QStringLiteral(" Regel %1/%2").arg(t.STconfi).arg(t.STconfiNumber);
        if (t.checkable)
            s += QStringLiteral(" Ende ") + datum::FormatDatum(t.DatumZeitEnde);
        if (!t.STException().isEmpty())
            s += QLatin1Char(' ') + t.STException();
    }
    return s + QStringLiteral(" | ") + t.Text;
}

QStringList Bilder(const std::vector<TerminPtr>& termine)
{
    QStringList aus;
    for (const TerminPtr& t : termine)
        aus << Bild(*t);
    return aus;
}

QStringList Ereignis(const QStringList& eigenschaften)
{
    return QStringList{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("BEGIN:VEVENT")} + eigenschaften
           + QStringList{QStringLiteral("END:VEVENT"), QStringLiteral("END:VCALENDAR")};
}

// The days the series entries hold together in [von, bis], as yyyymmdd.
QStringList Tage(const std::vector<TerminPtr>& serie, int von, int bis)
{
    std::set<int> tage;
    for (const TerminPtr& t : serie)
        for (int tag : SerienterminTage(*t, von, bis))
            tage.insert(tag);
    QStringList aus;
    for (int tag : tage)
        aus << datum::ZuDatum(tag).toString(QStringLiteral("yyyyMMdd"));
    return aus;
}

class BerlinZeit {
private:
    Zeitzone m_zone{"Europe/Berlin"};
};

// --- one fixture per fault, with the entries expected ----------------------

struct DateiFall {
    const char* name;
    const char* datei;
    QStringList eintraege;
    QStringList hinweise;  // each must be among the notes
    QStringList fehler;    // exactly the messages of events left out
};

class IcalDatei : public ::testing::TestWithParam<DateiFall>, BerlinZeit {};

TEST_P(IcalDatei, GibtDieErwartetenEintraege)
{
    const DateiFall& f = GetParam();
    const ical::TiCalPackage paket = ical::DateiLesen(Fixture(QString::fromUtf8(f.datei)));
    QStringList hinweise = paket.hinweise;
    const std::vector<TerminPtr> termine = ical::Termine(paket, &hinweise);
    EXPECT_EQ(Bilder(termine), f.eintraege) << Bilder(termine).join(QLatin1Char('\n')).toStdString();
    for (const QString& h : f.hinweise)
        EXPECT_TRUE(hinweise.contains(h)) << h.toStdString() << "\nin: " << hinweise.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(paket.fehler, f.fehler);
}

const std::vector<DateiFall>& DateiFaelle()
{
    static const std::vector<DateiFall> faelle = {
        {"VtimezoneMitErfundenemNamen",
         "zone_vtimezone.ics",
         {"0 04.07.2020 15:00 | Sommertermin", "0 15.01.2020 15:00 | Wintertermin",
          "0 20.03.2020 14:00 | Zwischenzeit", "0 15.07.2020 07:30 | Insel Sommer",
          "0 15.10.2020 08:30 | Insel Herbst"},
         {},
         {}},
        {"PfadVorIanaName",
         "zone_pfad.ics",
         {"0 04.07.2020 15:00 | Mozilla New York", "0 15.01.2020 10:00 | Citadel London"},
         {},
         {}},
        {"WindowsAnzeigenamenUndUnbekannteZone",
         "zone_windows.ics",
         {"0 04.07.2020 15:00 | Ostkueste", "0 04.07.2020 09:00 | Berlin", "0 04.07.2020 08:30 | Indien",
          "0 04.07.2020 11:00 | Nur Versatz", "0 04.07.2020 09:00 | Unbekannt", "0 04.07.2020 09:00 | UTC",
          "0 04.07.2020 09:00 | Schwebend", "0 04.07.2020 | Ganztags", "0 04.07.2020 15:00 | Anzeigename mit VTIMEZONE"},
         {"Zeitzone \"Nirgendwo Zeit\" unbekannt: ihre Zeiten wurden als Ortszeit gelesen."},
         {}},
        {"GefaltetMitCrLf",
         "gefaltet_crlf.ics",
         {"0 04.03.2020 09:15 | Besprechung über Änderungen, Termine; Räume \\ und Pläne für das nächste Jahr",
          "0 05.03.2020 | Zwei Zeilen"},
         {},
         {}},
        {"GefaltetMitLf",
         "gefaltet_lf.ics",
         {"0 04.03.2020 09:15 | Besprechung über Änderungen, Termine; Räume \\ und Pläne für das nächste Jahr",
          "0 05.03.2020 | Zwei Zeilen"},
         {},
         {}},
        {"LeerzeileUndCrCrLf",
         "leerzeile.ics",
         {"0 04.03.2020 10:00 | Erstes Ereignis", "0 06.03.2020 | Zweites"},
         {},
         {}},
        {"WoechentlichMitAusnahmenUndVerschiebung",
         "woechentlich.ics",
         {"4 06.01.2020 09:00 Regel 3000/0 Ende 09.03.2020 -2020.01.20-2020.02.03-2020.02.10+2020.02.12-2020.02.24 | Teamrunde",
          "0 24.02.2020 14:00 | Teamrunde"},
         {},
         {}},
        {"MonatlichZweiterDienstag", "monatlich.ics", {"4 14.01.2020 Regel 1200/2 | Stammtisch"}, {}, {}},
        {"NichtAlsSerieAusdrueckbar",
         "unausdrueckbar.ics",
         {"0 27.01.2020 18:00 | Monatsabschluss", "0 28.01.2020 18:00 | Monatsabschluss",
          "0 25.02.2020 18:00 | Monatsabschluss", "0 31.03.2020 18:00 | Monatsabschluss",
          "0 01.03.2020 08:30 | Messung verschoben", "0 01.03.2020 09:30 | Messung spaet", "0 01.03.2020 12:00 | Zaehler"},
         {"Termin \"Monatsabschluss\": Wiederholung als 4 einzelne Termine übernommen.",
          "Termin \"Messung\": Wiederholung als 2 einzelne Termine übernommen.",
          "Termin \"Zaehler\": Wiederholung nicht übernommen (FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30), nur der erste Termin."},
         {}},
        {"BearbeiteteOhneIhreSerie",
         "bearbeitet_ohne_serie.ics",
         {"0 02.03.2020 11:00 | Sprechstunde", "0 10.03.2020 10:00 | Sprechstunde verlegt"},
         {"Termin \"Sprechstunde\" am 16.03.2020 übersprungen: abgesagt."},
         {}},
        {"BearbeiteteUndAbgesagteEinerNichtAusdrueckbarenRegel",
         "bearbeitet_unausdrueckbar.ics",
         {"0 13.01.2020 19:00 | Elternabend", "0 10.03.2020 18:00 | Elternabend (Dienstag)",
          "0 13.07.2020 19:00 | Elternabend"},
         {"Termin \"Elternabend\": Wiederholung als 3 einzelne Termine übernommen."},
         {}},
        {"BisInUtcUeberMitternachtMehrtaegigUndNullUhr",
         "wiederholt_sonderfaelle.ics",
         {"4 03.09.2020 Regel 3003/0 Ende 17.09.2020 | Sport", "0 04.03.2020 22:00 | Nachtfeier",
          "4 06.03.2020 23:00 Regel 3004/0 Ende 27.03.2020 | Spätschicht", "2 06.01.2020 bis 12.01.2020 | Freizeit",
          "2 20.01.2020 bis 26.01.2020 | Freizeit", "2 03.02.2020 bis 09.02.2020 | Freizeit",
          "4 06.01.2020 Regel 0/1 Ende 10.01.2020 | 00:00 Datensicherung"},
         {"Termin \"Freizeit\": Wiederholung als 3 einzelne Termine übernommen."},
         {}},
        {"UnlesbareWerdenGenannt",
         "unlesbar.ics",
         {"0 05.03.2020 09:00 | Danach"},
         {},
         {"Termin \"Ohne Beginn\" übersprungen: kein Beginn.", "Termin Nr. 2 übersprungen: kein Beginn.",
          "Termin \"Falsches Datum\" übersprungen: '20201345T090000' ist kein gültiges Datum.",
          "Termin \"Falsche Dauer\" übersprungen: 'P1X' ist keine gültige Dauer.",
          "Termin \"Ohne Ende\" übersprungen: kein Ende des Eintrags (END:VEVENT)."}},
    };
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IcalDatei, ::testing::ValuesIn(DateiFaelle()),
                         [](const ::testing::TestParamInfo<DateiFall>& info) { return std::string(info.param.name); });

// --- the series forms --------------------------------------------------------

struct SerienFall {
    const char* name;
    QStringList eigenschaften;  // besides the title
    QStringList eintraege;      // nothing: the rule is not expressible
};

class SerienForm : public ::testing::TestWithParam<SerienFall>, BerlinZeit {};

TEST_P(SerienForm, WirdDieRichtigeSerie)
{
    const SerienFall& f = GetParam();
    const ical::TiCalPackage paket = ical::Lesen(Ereignis(f.eigenschaften + QStringList{"SUMMARY:Serie"}));
    ASSERT_EQ(paket.Items.size(), 1u);
    const std::optional<std::vector<TerminPtr>> serie = ical::SerieAus(paket.Items[0]);
    if (f.eintraege.isEmpty()) {
        EXPECT_FALSE(serie) << Bilder(serie.value_or(std::vector<TerminPtr>{})).join(QLatin1Char('\n')).toStdString();
        return;
    }
    ASSERT_TRUE(serie);
    EXPECT_EQ(Bilder(*serie), f.eintraege) << Bilder(*serie).join(QLatin1Char('\n')).toStdString();
}

const std::vector<SerienFall>& SerienFaelle()
{
    static const std::vector<SerienFall> faelle = {
        {"AlleZweiTage", {"DTSTART:20200106T080000", "RRULE:FREQ=DAILY;INTERVAL=2"}, {"4 06.01.2020 08:00 Regel 0/2 | Serie"}},
        {"Werktage", {"DTSTART:20200106T080000", "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR"}, {"4 06.01.2020 08:00 Regel 3007/0 | Serie"}},
        {"TaeglichAnWerktagen", {"DTSTART:20200106T080000", "RRULE:FREQ=DAILY;BYDAY=FR,TH,WE,TU,MO"}, {"4 06.01.2020 08:00 Regel 3007/0 | Serie"}},
        {"Wochenende", {"DTSTART;VALUE=DATE:20200104", "RRULE:FREQ=WEEKLY;BYDAY=SA,SU"}, {"4 04.01.2020 Regel 3008/0 | Serie"}},
        {"ZweiWochentage",
         {"DTSTART:20200107T180000", "RRULE:FREQ=WEEKLY;BYDAY=TU,TH;COUNT=5"},
         {"4 07.01.2020 18:00 Regel 3001/0 Ende 21.01.2020 | Serie", "4 07.01.2020 18:00 Regel 3003/0 Ende 21.01.2020 | Serie"}},
        {"AlleZweiWochenMontagUndMittwoch",
         {"DTSTART:20200108T100000", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE"},
         {"4 20.01.2020 10:00 Regel 1/2 | Serie", "4 08.01.2020 10:00 Regel 1/2 | Serie"}},
        {"WoechentlichOhneByday", {"DTSTART:20200108T100000", "RRULE:FREQ=WEEKLY;INTERVAL=3"}, {"4 08.01.2020 10:00 Regel 1/3 | Serie"}},
        {"BisVorDerStartzeit",
         {"DTSTART;TZID=Europe/Berlin:20200106T090000", "RRULE:FREQ=WEEKLY;UNTIL=20200127T075959Z"},
         {"4 06.01.2020 09:00 Regel 3000/0 Ende 26.01.2020 | Serie"}},
        {"BisZurStartzeit",
         {"DTSTART;TZID=Europe/Berlin:20200106T090000", "RRULE:FREQ=WEEKLY;UNTIL=20200127T080000Z"},
         {"4 06.01.2020 09:00 Regel 3000/0 Ende 27.01.2020 | Serie"}},
        {"AlleDreiMonate", {"DTSTART;VALUE=DATE:20200115", "RRULE:FREQ=MONTHLY;INTERVAL=3"}, {"4 15.01.2020 Regel 2/3 | Serie"}},
        {"MonatstagGleichStart", {"DTSTART;VALUE=DATE:20200115", "RRULE:FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=15"}, {"4 15.01.2020 Regel 2/2 | Serie"}},
        {"LetzterTagImMonat", {"DTSTART;VALUE=DATE:20200131", "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1"}, {"4 31.01.2020 Regel 2000/1 | Serie"}},
        {"ErsterUndFuenfzehnter",
         {"DTSTART;VALUE=DATE:20200101", "RRULE:FREQ=MONTHLY;BYMONTHDAY=1,15"},
         {"4 01.01.2020 Regel 1000/1 | Serie", "4 01.01.2020 Regel 1000/15 | Serie"}},
        {"LetzterFreitag",
         {"DTSTART:20200131T170000", "RRULE:FREQ=MONTHLY;BYDAY=-1FR;UNTIL=20201231T230000Z"},
         {"4 31.01.2020 17:00 Regel 2500/1 Ende 31.12.2020 | Serie"}},
        {"DritterMittwochPerPosition",
         {"DTSTART:20200115T170000", "RRULE:FREQ=MONTHLY;BYDAY=WE;BYSETPOS=3"},
         {"4 15.01.2020 17:00 Regel 1300/3 | Serie"}},
        {"Jaehrlich", {"DTSTART;VALUE=DATE:20201224", "RRULE:FREQ=YEARLY"}, {"4 24.12.2020 Regel 1012/24 | Serie"}},
        {"AlleZweiJahre", {"DTSTART;VALUE=DATE:20201224", "RRULE:FREQ=YEARLY;INTERVAL=2"}, {"4 24.12.2020 Regel 2/24 | Serie"}},
        {"LetzterSonntagImMaerz",
         {"DTSTART;VALUE=DATE:20200329", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU"},
         {"4 29.03.2020 Regel 2703/1 | Serie"}},
        {"ZusaetzlicherTag",
         {"DTSTART;VALUE=DATE:20200106", "RRULE:FREQ=WEEKLY;COUNT=3", "RDATE;VALUE=DATE:20200109"},
         {"4 06.01.2020 Regel 3000/0 Ende 20.01.2020 +2020.01.09 | Serie"}},
        {"RiesigeAnzahlOhneEnde",
         {"DTSTART:20200106T080000", "RRULE:FREQ=WEEKLY;COUNT=2147483647"},
         {"4 06.01.2020 08:00 Regel 3000/0 | Serie"}},
        {"ZuVieleTeileNicht", {"DTSTART;VALUE=DATE:20200101", "RRULE:FREQ=YEARLY;BYMONTH=1,2,3,4,5,6,7;BYMONTHDAY=1,15"}, {}},
        {"StundenNicht", {"DTSTART:20200106T080000", "RRULE:FREQ=HOURLY;INTERVAL=4"}, {}},
        {"UhrzeitenNicht", {"DTSTART:20200106T080000", "RRULE:FREQ=DAILY;BYHOUR=8,12"}, {}},
        {"WochennummerNicht", {"DTSTART:20200106T080000", "RRULE:FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO"}, {}},
        {"MonatlichAlleZweiAmZweitenDienstagNicht", {"DTSTART:20200114T080000", "RRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU"}, {}},
        {"MehrtaegigNicht", {"DTSTART;VALUE=DATE:20200106", "DTEND;VALUE=DATE:20200108", "RRULE:FREQ=WEEKLY"}, {}},
        {"KaputteRegelNicht", {"DTSTART:20200106T080000", "RRULE:FREQ=WEEKLY;INTERVAL=x"}, {}},
        // Forms met in other programs' files.
        {"MitternachtBehaeltSeineZeit", {"DTSTART:20200106T000000", "RRULE:FREQ=DAILY"}, {"4 06.01.2020 Regel 0/1 | 00:00 Serie"}},
        {"AbendUeberMitternacht",
         {"DTSTART:20200106T220000", "DTEND:20200107T010000", "RRULE:FREQ=WEEKLY"},
         {"4 06.01.2020 22:00 Regel 3000/0 | Serie"}},
        {"AnzahlMinusEinsNebenBis",
         {"DTSTART:20200106T090000", "RRULE:FREQ=WEEKLY;COUNT=-1;UNTIL=20200120T235959"},
         {"4 06.01.2020 09:00 Regel 3000/0 Ende 20.01.2020 | Serie"}},
        {"BisInUtcGanztags",
         {"DTSTART;VALUE=DATE:20200903", "RRULE:FREQ=WEEKLY;UNTIL=20200916T230000Z"},
         {"4 03.09.2020 Regel 3003/0 Ende 17.09.2020 | Serie"}},
        {"ZusatztagDenEineAusnahmeStreicht",
         {"DTSTART;VALUE=DATE:20200106", "RRULE:FREQ=WEEKLY;COUNT=3", "RDATE;VALUE=DATE:20200109,20200111",
          "EXDATE;VALUE=DATE:20200109"},
         {"4 06.01.2020 Regel 3000/0 Ende 20.01.2020 +2020.01.11 | Serie"}},
        {"MehrtaegigAlleZweiWochen",
         {"DTSTART;VALUE=DATE:20200106", "DTEND;VALUE=DATE:20200113", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO;UNTIL=20211231"},
         {}},
        {"MehrtaegigAlleVierWochen",
         {"DTSTART;VALUE=DATE:20200106", "DTEND;VALUE=DATE:20200113", "RRULE:FREQ=WEEKLY;INTERVAL=4;BYDAY=MO;COUNT=20"},
         {}},
        {"ZeitraeumeOhneRegel",
         {"DTSTART:20200106T090000", "DTEND:20200106T100000",
          "RDATE;VALUE=PERIOD:20200108T140000/20200108T150000,20200110T090000/PT2H"},
         {}},
        {"ZusaetzeOhneRegel", {"DTSTART;VALUE=DATE:20200106", "RDATE;VALUE=DATE:20200301,20210301"}, {}},
        {"ZusatzZuAndererZeit", {"DTSTART:20200106T090000", "RRULE:FREQ=WEEKLY;COUNT=3", "RDATE:20200108T150000"}, {}},
        {"ZweiRegeln",
         {"DTSTART;VALUE=DATE:20200106", "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=30", "RRULE:FREQ=MONTHLY;BYMONTHDAY=15;COUNT=12"},
         {}},
        {"DritterMittwochInMonatsliste",
         {"DTSTART:20200115T190000", "RRULE:FREQ=MONTHLY;BYDAY=+3WE;BYMONTH=1,2,3,4,5,9,10,11,12"},
         {}},
        {"AlleZweiMonateZweiterMontag", {"DTSTART:20200113T190000", "RRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=2MO"}, {}},
    };
    return faelle;
}

INSTANTIATE_TEST_SUITE_P(Regeln, SerienForm, ::testing::ValuesIn(SerienFaelle()),
                         [](const ::testing::TestParamInfo<SerienFall>& info) { return std::string(info.param.name); });

// --- the occurrences against an independent expansion -----------------------

// More rules, with their start (and exceptions).
const std::vector<QStringList>& WeitereRegeln()
{
    static const std::vector<QStringList> regeln = {
        {"DTSTART:20200106T080000", "RRULE:FREQ=DAILY;INTERVAL=3"},
        {"DTSTART:20200106T080000", "RRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;COUNT=300"},
        {"DTSTART:20200104T080000", "RRULE:FREQ=WEEKLY;BYDAY=SA,SU"},
        {"DTSTART:20200107T180000", "RRULE:FREQ=WEEKLY;BYDAY=TU,TH;COUNT=41"},
        {"DTSTART:20200108T100000", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR"},
        {"DTSTART:20200105T100000", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,SA;WKST=SU"},
        {"DTSTART:20200105T100000", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,SA;WKST=MO"},
        {"DTSTART:20200106T090000", "RRULE:FREQ=WEEKLY;UNTIL=20210301T085959", "EXDATE:20200120T090000,20200203T090000"},
        {"DTSTART:20200114T190000", "RRULE:FREQ=MONTHLY;BYDAY=2TU"},
        {"DTSTART:20200131T170000", "RRULE:FREQ=MONTHLY;BYDAY=-1FR,1MO"},
        {"DTSTART;VALUE=DATE:20200131", "RRULE:FREQ=MONTHLY;INTERVAL=2"},
        {"DTSTART;VALUE=DATE:20200130", "RRULE:FREQ=MONTHLY;BYMONTHDAY=-2,10;COUNT=30"},
        {"DTSTART;VALUE=DATE:20200229", "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29"},
        {"DTSTART;VALUE=DATE:20200329", "RRULE:FREQ=YEARLY;BYMONTH=3,10;BYDAY=-1SU"},
        {"DTSTART;VALUE=DATE:20201224", "RRULE:FREQ=YEARLY;INTERVAL=2;COUNT=3"},
        {"DTSTART;VALUE=DATE:20200106", "RRULE:FREQ=WEEKLY;COUNT=20", "RDATE:20200109T000000,20200301T000000"},
        {"DTSTART:20200106T090000", "RRULE:FREQ=WEEKLY;COUNT=10", "RDATE:20200108T090000,20200115T090000",
         "EXDATE:20200108T090000,20200113T090000"},
    };
    return regeln;
}

constexpr int kTageGeprueft = 800;  // more than two years from each start

// An event's repetition as python-dateutil reads it: starts are local
// (Berlin) times, dates midnight; COUNT goes next to an UNTIL (the rule
// cannot have both, UNTIL counts); PERIODs count by their start.
QString FuerDateutil(const QStringList& eigenschaften)
{
    const bool bisUtc = eigenschaften.join(QLatin1Char('\n')).contains(QRegularExpression(QStringLiteral("UNTIL=\\d{8}T\\d{6}Z")));
    QStringList aus;
    for (const QString& e : eigenschaften) {
        const QString name = e.section(QLatin1Char(':'), 0, 0);
        QStringList werte = e.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        if (name.startsWith(QLatin1String("DTSTART"))) {
            QString wert = werte.first();
            if (wert.size() == 8)
                wert += QStringLiteral("T000000");
            const QString kopf = name.contains(QLatin1String("TZID")) ? name
                                 : bisUtc                                 ? QStringLiteral("DTSTART;TZID=Europe/Berlin")
                                                                          : QStringLiteral("DTSTART");
            aus << kopf + QLatin1Char(':') + wert;
        } else if (name == QLatin1String("RRULE")) {
            QString regel = werte.join(QLatin1Char(','));
            if (regel.contains(QLatin1String("UNTIL=")))
                regel.remove(QRegularExpression(QStringLiteral("COUNT=-?\\d+;?")));
            aus << QStringLiteral("RRULE:") + regel;
        } else if (name.startsWith(QLatin1String("RDATE")) || name.startsWith(QLatin1String("EXDATE"))) {
            for (QString& w : werte) {
                w = w.section(QLatin1Char('/'), 0, 0);
                if (w.size() == 8)
                    w += QStringLiteral("T000000");
            }
            aus << name.section(QLatin1Char(';'), 0, 0) + QLatin1Char(':') + werte.join(QLatin1Char(','));
        }
    }
    return aus.join(QLatin1Char('\n'));
}

// The days of each rule within kTageGeprueft days of its start, as yyyymmdd;
// "Fehler" where dateutil cannot read the rule.
std::optional<QStringList> DateutilAusgabe(const QStringList& regeln, QString& grund)
{
    static const char* skript = R"py(
import re, sys
from datetime import datetime, timedelta
from dateutil.rrule import rrulestr
for block in sys.stdin.read().split("\n\n"):
    try:
        regel = rrulestr(block.strip(), compatible=True)
    except ValueError:
        print("Fehler")
        continue
    start = datetime.strptime(re.search(r"DTSTART[^:]*:(\d{8})", block).group(1), "%Y%m%d").date()
    ende = start + timedelta(days=%1)
    tage = set()
    for d in regel:
        if d.date() > ende:
            break
        tage.add(d.strftime("%Y%m%d"))
    print(" ".join(sorted(tage)))
)py";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(skript).arg(kTageGeprueft)});
    if (!python.waitForStarted(10000)) {
        grund = QStringLiteral("python3 fehlt");
        return std::nullopt;
    }
    python.write(regeln.join(QStringLiteral("\n\n")).toUtf8());
    python.closeWriteChannel();
    if (!python.waitForFinished(30000)) {
        python.kill();
        python.waitForFinished(10000);
        grund = QStringLiteral("python3 antwortet nicht");
        return std::nullopt;
    }
    if (python.exitCode() != 0) {
        grund = QString::fromUtf8(python.readAllStandardError());
        return std::nullopt;
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The start days of an event's entries as the import makes them (series
// and single entries) within kTageGeprueft days of its start, as yyyymmdd;
// bisTag gets the last day taken over when the import cut the repetition.
QStringList Vorkommen(const QStringList& eigenschaften, std::optional<QDate>* bisTag = nullptr)
{
    const ical::TiCalPackage paket = ical::Lesen(Ereignis(eigenschaften + QStringList{QStringLiteral("SUMMARY:x")}));
    if (paket.Items.size() != 1)
        return {QStringLiteral("nicht gelesen")};
    QStringList hinweise;
    const std::vector<TerminPtr> termine = ical::Termine(paket, &hinweise);
    const int start = datum::Tag(paket.Items[0].DTStartd);
    std::set<int> tage;
    for (const TerminPtr& t : termine) {
        if (t->Typ == TypSerie)
            for (int tag : SerienterminTage(*t, start, start + kTageGeprueft))
                tage.insert(tag);
        else if (datum::Tag(t->DatumZeit) <= start + kTageGeprueft)
            tage.insert(datum::Tag(t->DatumZeit));
    }
    static const QRegularExpression gekappt(QStringLiteral("nur bis (\\d\\d\\.\\d\\d\\.\\d{4})"));
    for (const QString& h : hinweise)
        if (const QRegularExpressionMatch m = gekappt.match(h); m.hasMatch() && bisTag)
            *bisTag = datum::ParseDatum(m.captured(1));
    QStringList aus;
    for (int tag : tage)
        aus << datum::ZuDatum(tag).toString(QStringLiteral("yyyyMMdd"));
    return aus;
}

}  // namespace

// Every form of the table above and the rules here, as the import makes
// them (series entries or single entries), hold the days dateutil finds.
TEST(IcalSerie, VorkommenWieDateutil)
{
    const Zeitzone zone("Europe/Berlin");
    QString grund;
    QProcess pruefen;
    pruefen.start(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral("import dateutil")});
    const bool da = pruefen.waitForStarted(10000) && pruefen.waitForFinished(10000) && pruefen.exitCode() == 0;
    if (!da)
        GTEST_SKIP() << "python3-dateutil is not installed; the hand table below covers the rules";
    std::vector<std::pair<std::string, QStringList>> faelle;
    for (const SerienFall& f : SerienFaelle())
        faelle.emplace_back(f.name, f.eigenschaften);
    for (const QStringList& r : WeitereRegeln())
        faelle.emplace_back(r.join(QLatin1Char(' ')).toStdString(), r);
    QStringList texte;
    for (const auto& [name, eigenschaften] : faelle)
        texte << FuerDateutil(eigenschaften);
    const std::optional<QStringList> erwartet = DateutilAusgabe(texte, grund);
    ASSERT_TRUE(erwartet) << grund.toStdString();
    ASSERT_EQ(erwartet->size(), qsizetype(faelle.size()));
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        std::optional<QDate> bis;
        const QStringList tage = Vorkommen(faelle[i].second, &bis);
        QStringList soll = erwartet->at(qsizetype(i)).split(QLatin1Char(' '));
        // A rule dateutil cannot read keeps its first occurrence; one the
        // import cuts is compared up to its last day.
        if (soll == QStringList{QStringLiteral("Fehler")})
            soll = tage.mid(0, 1);
        if (bis)
            soll.removeIf([&](const QString& tag) { return tag > bis->toString(QStringLiteral("yyyyMMdd")); });
        EXPECT_EQ(tage.join(QLatin1Char(' ')), soll.join(QLatin1Char(' '))) << faelle[i].first << "\n"
                                                                             << texte[qsizetype(i)].toStdString();
    }
}

// A repetition without end becomes single entries for two years or 500
// occurrences, whichever comes first, and the summary says where it stops.
TEST(IcalSerie, EinzelneVorkommenSindBegrenzt)
{
    const Zeitzone zone("Europe/Berlin");
    const struct {
        const char* name;
        QStringList eigenschaften;
        std::size_t eintraege;
        const char* hinweis;
    } faelle[] = {
        {"every hour: 500 occurrences", {"DTSTART:20200106T080000", "RRULE:FREQ=HOURLY"}, 500,
         "Termin \"x\": Wiederholung als 500 einzelne Termine übernommen, nur bis 27.01.2020."},
        {"every third day for two days: two years",
         {"DTSTART;VALUE=DATE:20200101", "DTEND;VALUE=DATE:20200103", "RRULE:FREQ=DAILY;INTERVAL=3"}, 244,
         "Termin \"x\": Wiederholung als 244 einzelne Termine übernommen, nur bis 30.12.2021."},
        {"an end within the bound is no cut",
         {"DTSTART;VALUE=DATE:20200101", "DTEND;VALUE=DATE:20200103", "RRULE:FREQ=DAILY;INTERVAL=3;COUNT=4"}, 4,
         "Termin \"x\": Wiederholung als 4 einzelne Termine übernommen."},
    };
    for (const auto& f : faelle) {
        QStringList hinweise;
        const std::vector<TerminPtr> termine =
            ical::Termine(ical::Lesen(Ereignis(f.eigenschaften + QStringList{QStringLiteral("SUMMARY:x")})), &hinweise);
        EXPECT_EQ(termine.size(), f.eintraege) << f.name;
        EXPECT_EQ(hinweise, QStringList{QString::fromUtf8(f.hinweis)}) << f.name << "\n"
                                                                      << hinweise.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(IcalSerie, VorkommenNachHandtabelle)
{
    const Zeitzone zone("Europe/Berlin");
    // Second Tuesdays of 2020 and 2021.
    EXPECT_EQ(Vorkommen({"DTSTART:20200114T190000", "RRULE:FREQ=MONTHLY;BYDAY=2TU"}).mid(0, 24),
              (QStringList{"20200114", "20200211", "20200310", "20200414", "20200512", "20200609", "20200714", "20200811",
                           "20200908", "20201013", "20201110", "20201208", "20210112", "20210209", "20210309", "20210413",
                           "20210511", "20210608", "20210713", "20210810", "20210914", "20211012", "20211109", "20211214"}));
    // The weekly fixture: ten Mondays less two EXDATEs and the two edited ones,
    // one of them moved to the Wednesday.
    const ical::TiCalPackage paket = ical::DateiLesen(Fixture(QStringLiteral("woechentlich.ics")));
    const std::vector<TerminPtr> termine = ical::Termine(paket);
    ASSERT_FALSE(termine.empty());
    const int start = datum::Tag(datum::AusDatum(QDate(2020, 1, 1)));
    EXPECT_EQ(Tage({termine.front()}, start, start + kTageGeprueft),
              (QStringList{"20200106", "20200113", "20200127", "20200212", "20200217", "20200302", "20200309"}));
}

// An edited copy of a day the series does not hold, and one of an event
// without a rule, are entries of their own; a cancelled one is nothing.
TEST(IcalSerie, BearbeiteteKopieOhneVorkommen)
{
    const Zeitzone zone("Europe/Berlin");
    const ical::TiCalPackage paket = ical::Lesen(QStringList{
        "BEGIN:VCALENDAR", "BEGIN:VEVENT", "UID:a", "DTSTART:20200106T090000", "RRULE:FREQ=WEEKLY;COUNT=3",
        "SUMMARY:Montags", "END:VEVENT", "BEGIN:VEVENT", "UID:a", "RECURRENCE-ID:20200107T090000",
        "DTSTART:20200108T090000", "SUMMARY:Montags", "END:VEVENT", "BEGIN:VEVENT", "UID:a",
        "RECURRENCE-ID:20200113T090000", "DTSTART:20200113T090000", "STATUS:CANCELLED", "SUMMARY:Montags",
        "END:VEVENT", "BEGIN:VEVENT", "UID:b", "RECURRENCE-ID:20200301T090000", "DTSTART:20200302T090000",
        "SUMMARY:Allein", "END:VEVENT", "END:VCALENDAR"});
    EXPECT_EQ(Bilder(ical::Termine(paket)),
              (QStringList{"4 06.01.2020 09:00 Regel 3000/0 Ende 20.01.2020 -2020.01.13 | Montags",
                           "0 08.01.2020 09:00 | Montags", "0 02.03.2020 09:00 | Allein"}));
}

TEST(IcalZeilen, FaltungenZeilenendenUndZeichen)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList zeilen;
    } faelle[] = {
        {"CRLF fold with blank", "A:1\r\n 2\r\nB:3\r\n", {"A:12", "B:3"}},
        {"LF fold with tab", "A:1\n\t2\nB:3", {"A:12", "B:3"}},
        {"bare CR", "A:1\r 2\rB:3\r", {"A:12", "B:3"}},
        {"only one blank goes", "A:1\r\n  2\r\n", {"A:1 2"}},
        {"CR CR LF ends one line", "A:1\r\r\nB:2\r\r\n", {"A:1", "B:2"}},
        {"blank lines are nothing", "A:1\r\n\r\n\r\nB:2\r\n", {"A:1", "B:2"}},
        {"fold after a blank line", "A:1\r\n\r\n 2\r\n", {"A:12"}},
        {"UTF-8 split by a fold", "A:\xC3\r\n \xBC\r\n", {"A:ü"}},
        {"Windows-1252 file", "A:\xFC\r\n", {"A:ü"}},
        {"UTF-16 with mark", QByteArray("\xFF\xFE" "A\0:\0x\0\r\0\n\0 \0y\0", 16), {"A:xy"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ical::InhaltsZeilen(f.bytes), f.zeilen) << f.name;
}

TEST(Vcal, ZeichensatzUndQuotedPrintable)
{
    const Zeitzone zone("Europe/Berlin");
    const QByteArray datei = "BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\nDTSTART:20200304T090000\r\n"
                             "SUMMARY;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:Gr=FC=DFe an M=FC=\r\nller\r\n"
                             "END:VEVENT\r\nBEGIN:VEVENT\r\nDTSTART:20200305T090000\r\n"
                             "SUMMARY;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:B=C3=BCro\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const ical::TiCalPackage p = vcal::Lesen(ical::InhaltsZeilen(datei));
    ASSERT_EQ(p.Items.size(), 2u);
    EXPECT_EQ(p.Items[0].SUMMARY, QStringLiteral("Grüße an Müller"));
    EXPECT_EQ(p.Items[1].SUMMARY, QStringLiteral("Büro"));
}

// A large file is read whole; its speed is measured in bench/icalimport.cpp.
TEST(IcalGross, ZwanzigtausendEreignisse)
{
    const Zeitzone zone("Europe/Berlin");
    QByteArray datei = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < 20000; ++i) {
        const QDate tag = QDate(2020, 1, 1).addDays(i % 700);
        datei += "BEGIN:VEVENT\r\nUID:gross-" + QByteArray::number(i) + "\r\nDTSTART;TZID=America/New_York:"
                 + tag.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T090000\r\nSUMMARY:Termin Nummer "
                 + QByteArray::number(i) + " mit einem l\xC3\xA4ngeren Titel, der gefaltet\r\n  wird\r\n"
                 + (i % 10 == 0 ? "RRULE:FREQ=WEEKLY;COUNT=5\r\n" : "") + "END:VEVENT\r\n";
    }
    datei += "END:VCALENDAR\r\n";
    const ical::TiCalPackage paket = ical::Lesen(datei);
    EXPECT_EQ(paket.iCalEventsFound, 20000);
    ASSERT_EQ(paket.Items.size(), 20000u);
    EXPECT_TRUE(paket.fehler.isEmpty());
    EXPECT_EQ(paket.Items[19999].SUMMARY, QStringLiteral("Termin Nummer 19999 mit einem längeren Titel, der gefaltet wird"));
    const std::vector<TerminPtr> termine = ical::Termine(paket);
    ASSERT_EQ(termine.size(), 20000u);
    EXPECT_EQ(std::count_if(termine.begin(), termine.end(), [](const TerminPtr& t) { return t->Typ == TypSerie; }), 2000);
}
