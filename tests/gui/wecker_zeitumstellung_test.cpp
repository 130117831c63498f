// The alarm check with a clock that runs across midnight, across the two
// clock changes of summer time in Europe/Berlin and past a clock set by
// hand: every alarm rings exactly once, at the first check at or after its
// moment, or not at all when a clock set ahead by hand skipped it beyond
// the look-back.
#include "wecker_kalender.h"
#include "zeitzone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

using weckertest::Kalender;

namespace {

struct Eintrag {
    const char* tag;   // "yyyy-MM-dd"
    const char* zeit;  // "HH:mm"
    const char* text;
};

struct Ruf {
    const char* ruf;     // "<kind> <line>", kind V (pre-alarm) or G (at its time)
    const char* moment;  // "yyyy-MM-ddTHH:mm:ss±hh:mm"
};

struct UhrFall {
    const char* name;
    const char* beginn;  // the alarm is switched on; checks every 59 s from here
    const char* ende;    // the last check is at or before this moment
    int sprungNach;      // checks before the clock is set by hand ...
    int sprungMinuten;   // ... by this much (0: never)
    std::vector<Eintrag> eintraege;
    std::vector<Ruf> erwartet;
    int vorMinuten = 15;  // the pre-alarm span
};

void PrintTo(const UhrFall& f, std::ostream* os)
{
    *os << f.name;
}

QDateTime Moment(const char* iso)
{
    return QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
}

// A check's moment as the wall clock shows it, with its offset from UTC.
QString Zeigen(qint64 ms)
{
    const QDateTime lokal = QDateTime::fromMSecsSinceEpoch(ms);
    const int stunden = lokal.offsetFromUtc() / 3600;
    return lokal.toString(QStringLiteral("dd.MM. HH:mm:ss")) +
           QStringLiteral(" UTC%1%2").arg(stunden < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(stunden));
}

class WeckerUhr : public ::testing::TestWithParam<UhrFall> {
protected:
    Zeitzone m_zone{"Europe/Berlin"};
};

}  // namespace

TEST_P(WeckerUhr, JedesKlingelnEinmalBeiDerErstenPruefungAbSeinemMoment)
{
    const UhrFall& f = GetParam();
    Kalender k;
    for (const Eintrag& e : f.eintraege)
        k.Neu(int(datum::AusDatum(QDate::fromString(QLatin1String(e.tag), Qt::ISODate))), e.zeit,
              QString::fromUtf8(e.text));

    const QDateTime beginn = Moment(f.beginn);
    const QDateTime ende = Moment(f.ende);
    ASSERT_TRUE(beginn.isValid() && ende.isValid());
    WeckerEinstellungen einstellungen;
    einstellungen.vorMinuten = f.vorMinuten;
    WeckerPruefung p;
    p.Beginnen(beginn);
    std::vector<qint64> pruefungen;
    QStringList ringe;
    qint64 uhr = beginn.toMSecsSinceEpoch();
    while (true) {
        if (f.sprungMinuten != 0 && int(pruefungen.size()) == f.sprungNach)
            uhr += qint64(f.sprungMinuten) * 60000;
        uhr += 59000;
        if (uhr > ende.toMSecsSinceEpoch())
            break;
        pruefungen.push_back(uhr);
        for (const Weckruf& r : p.Pruefen(QDateTime::fromMSecsSinceEpoch(uhr), einstellungen, k.Quelle()))
            ringe << Zeigen(uhr) + (r.art == WeckArt::Vorwecker ? QStringLiteral(" V ") : QStringLiteral(" G ")) +
                         r.zeile;
    }

    QStringList erwartet;
    for (const Ruf& r : f.erwartet) {
        const QDateTime moment = Moment(r.moment);
        ASSERT_TRUE(moment.isValid()) << r.moment;
        const auto erste = std::find_if(pruefungen.begin(), pruefungen.end(),
                                        [&](qint64 ms) { return ms >= moment.toMSecsSinceEpoch(); });
        ASSERT_NE(erste, pruefungen.end()) << r.ruf << " after the last check";
        erwartet << Zeigen(*erste) + QLatin1Char(' ') + QString::fromUtf8(r.ruf);
    }
    ringe.sort();
    erwartet.sort();
    EXPECT_EQ(ringe.join(u'\n').toStdString(), erwartet.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WeckerUhr,
    ::testing::Values(
        UhrFall{"Mitternacht",
                "2026-03-10T23:40:00+01:00",
                "2026-03-11T00:30:00+01:00",
                0,
                0,
                {{"2026-03-10", "23:58", "Spaet"}, {"2026-03-11", "00:01", "Frueh"}, {"2026-03-11", "00:20", "Danach"}},
                {{"V 23:58 Spaet", "2026-03-10T23:43:00+01:00"},
                 {"G 23:58 Spaet", "2026-03-10T23:58:00+01:00"},
                 {"V 00:01 Frueh", "2026-03-10T23:46:00+01:00"},
                 {"G 00:01 Frueh", "2026-03-11T00:01:00+01:00"},
                 {"V 00:20 Danach", "2026-03-11T00:05:00+01:00"},
                 {"G 00:20 Danach", "2026-03-11T00:20:00+01:00"}}},
        // 02:00 to 02:59 do not exist that night: their moment is the jump,
        // as is 03:00's, and their pre-alarms come 15 minutes before it.
        UhrFall{"UebersprungeneStunde",
                "2026-03-29T01:20:00+01:00",
                "2026-03-29T03:30:00+02:00",
                0,
                0,
                {{"2026-03-29", "02:00", "Zwei"},
                 {"2026-03-29", "02:30", "Halb"},
                 {"2026-03-29", "02:59", "Spaet"},
                 {"2026-03-29", "03:00", "Drei"},
                 {"2026-03-29", "03:20", "Danach"}},
                {{"V 02:00 Zwei", "2026-03-29T01:45:00+01:00"},
                 {"V 02:30 Halb", "2026-03-29T01:45:00+01:00"},
                 {"V 02:59 Spaet", "2026-03-29T01:45:00+01:00"},
                 {"V 03:00 Drei", "2026-03-29T01:45:00+01:00"},
                 {"G 02:00 Zwei", "2026-03-29T03:00:00+02:00"},
                 {"G 02:30 Halb", "2026-03-29T03:00:00+02:00"},
                 {"G 02:59 Spaet", "2026-03-29T03:00:00+02:00"},
                 {"G 03:00 Drei", "2026-03-29T03:00:00+02:00"},
                 {"V 03:20 Danach", "2026-03-29T03:05:00+02:00"},
                 {"G 03:20 Danach", "2026-03-29T03:20:00+02:00"}}},
        // 02:10 comes twice; it rings at the first, and 03:05's pre-alarm
        // comes 15 real minutes before 03:05, in the second 02:50.
        UhrFall{"WiederholteStunde",
                "2026-10-25T01:30:00+02:00",
                "2026-10-25T03:30:00+01:00",
                0,
                0,
                {{"2026-10-25", "02:10", "Zehn"}, {"2026-10-25", "03:05", "Danach"}},
                {{"V 02:10 Zehn", "2026-10-25T01:55:00+02:00"},
                 {"G 02:10 Zehn", "2026-10-25T02:10:00+02:00"},
                 {"V 03:05 Danach", "2026-10-25T02:50:00+01:00"},
                 {"G 03:05 Danach", "2026-10-25T03:05:00+01:00"}}},
        // Started at 02:09:25 in summer time, a minute's pre-alarm: 02:09
        // has passed once, so only the reminder at the first 02:10 rings.
        // The check at 02:09:24 in winter time, just before the second
        // 02:10, rings nothing, nor does anything of 02:40 ring twice.
        UhrFall{"WiederholteStundeEineMinuteVor",
                "2027-10-31T02:09:25+02:00",
                "2027-10-31T03:00:00+01:00",
                0,
                0,
                {{"2027-10-31", "02:10", "Wachablösung"}, {"2027-10-31", "02:40", "Danach"}},
                {{"G 02:10 Wachablösung", "2027-10-31T02:10:00+02:00"},
                 {"V 02:40 Danach", "2027-10-31T02:39:00+02:00"},
                 {"G 02:40 Danach", "2027-10-31T02:40:00+02:00"}},
                1},
        // Started inside the repeated hour (its first pass) with 15 minutes:
        // 02:20's pre-alarm at the first 02:05 had passed and does not come
        // at the second; 03:05's pre-alarm falls into the second 02:50.
        UhrFall{"WiederholteStundeViertelstundeVor",
                "2027-10-31T02:07:00+02:00",
                "2027-10-31T03:10:00+01:00",
                0,
                0,
                {{"2027-10-31", "02:20", "Zwanzig"},
                 {"2027-10-31", "02:50", "Fuenfzig"},
                 {"2027-10-31", "03:05", "Danach"}},
                {{"G 02:20 Zwanzig", "2027-10-31T02:20:00+02:00"},
                 {"V 02:50 Fuenfzig", "2027-10-31T02:35:00+02:00"},
                 {"G 02:50 Fuenfzig", "2027-10-31T02:50:00+02:00"},
                 {"V 03:05 Danach", "2027-10-31T02:50:00+01:00"},
                 {"G 03:05 Danach", "2027-10-31T03:05:00+01:00"}}},
        // Started in the second pass of the repeated hour: 02:10 and 02:40
        // had their moments an hour before, in summer time, and ring not.
        UhrFall{"StartInDerWiederholtenStunde",
                "2027-10-31T02:05:00+01:00",
                "2027-10-31T03:10:00+01:00",
                0,
                0,
                {{"2027-10-31", "02:10", "Zehn"}, {"2027-10-31", "02:40", "Vierzig"}, {"2027-10-31", "03:05", "Danach"}},
                {{"V 03:05 Danach", "2027-10-31T03:04:00+01:00"}, {"G 03:05 Danach", "2027-10-31T03:05:00+01:00"}},
                1},
        // Set back by hand in the repeated hour, after the check of
        // 02:20:28 in winter time, by 20 minutes: 02:10 passes a third time.
        UhrFall{"WiederholteStundeUndVonHandZurueck",
                "2027-10-31T01:50:00+02:00",
                "2027-10-31T02:40:00+01:00",
                92,
                -20,
                {{"2027-10-31", "02:10", "Zehn"}, {"2027-10-31", "02:30", "Halb"}},
                {{"V 02:10 Zehn", "2027-10-31T01:55:00+02:00"},
                 {"G 02:10 Zehn", "2027-10-31T02:10:00+02:00"},
                 {"V 02:30 Halb", "2027-10-31T02:15:00+02:00"},
                 {"G 02:30 Halb", "2027-10-31T02:30:00+02:00"}}},
        // Set ahead after the check of 09:49:40, the next one is at
        // 10:00:39 and looks back 5 minutes: 09:50 and 09:53 never ring.
        UhrFall{"VonHandZehnMinutenVor",
                "2026-03-10T09:30:00+01:00",
                "2026-03-10T10:20:00+01:00",
                20,
                10,
                {{"2026-03-10", "09:53", "Weg"}, {"2026-03-10", "10:05", "Verpasst"}, {"2026-03-10", "10:12", "Knapp"}},
                {{"V 09:53 Weg", "2026-03-10T09:38:00+01:00"},
                 {"G 10:05 Verpasst", "2026-03-10T10:05:00+01:00"},
                 {"V 10:12 Knapp", "2026-03-10T09:57:00+01:00"},
                 {"G 10:12 Knapp", "2026-03-10T10:12:00+01:00"}}},
        // The check after the jump is at 11:50:39 and looks back to 11:45:39.
        UhrFall{"VonHandZweiStundenVor",
                "2026-03-10T09:30:00+01:00",
                "2026-03-10T12:10:00+01:00",
                20,
                120,
                {{"2026-03-10", "10:00", "Uni"}, {"2026-03-10", "12:00", "Mittag"}, {"2026-03-10", "12:05", "Essen"}},
                {{"V 10:00 Uni", "2026-03-10T09:45:00+01:00"},
                 {"G 12:00 Mittag", "2026-03-10T12:00:00+01:00"},
                 {"V 12:05 Essen", "2026-03-10T11:50:00+01:00"},
                 {"G 12:05 Essen", "2026-03-10T12:05:00+01:00"}}},
        // Set back after the check of 10:09:20 to 09:45:19: the minutes
        // that come again ring nothing twice.
        UhrFall{"VonHandZurueck",
                "2026-03-10T09:30:00+01:00",
                "2026-03-10T10:30:00+01:00",
                40,
                -25,
                {{"2026-03-10", "10:00", "Uni"}, {"2026-03-10", "10:20", "Bank"}},
                {{"V 10:00 Uni", "2026-03-10T09:45:00+01:00"},
                 {"G 10:00 Uni", "2026-03-10T10:00:00+01:00"},
                 {"V 10:20 Bank", "2026-03-10T10:05:00+01:00"},
                 {"G 10:20 Bank", "2026-03-10T10:20:00+01:00"}}}),
    [](const ::testing::TestParamInfo<UhrFall>& i) { return std::string(i.param.name); });
