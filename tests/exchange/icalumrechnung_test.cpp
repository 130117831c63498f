// The short ways the iCalendar import takes give what the long ways give:
// times through the zones' clocks against the conversion through a
// QDateTime in the zone, events made into entries directly against the exchange lines
// read back, and content lines split in place against their plain reading.
#include "exchange/ical.h"
#include "exchange/tav5.h"
#include "platform/datum.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include "zeitzone.h"

namespace {

QString Zeitwert(const QDateTime& wand, const char* ende = "")
{
    return wand.toString(QStringLiteral("yyyyMMdd'T'HHmmss")) + QLatin1String(ende);
}

// Every 40 minutes over the days around the daylight-saving changes of
// 2020 in Europe, North America and Australia, and some days far away.
std::vector<QDateTime> Wandzeiten()
{
    std::vector<QDateTime> aus;
    for (const QDate tag : {QDate(2020, 3, 8), QDate(2020, 3, 29), QDate(2020, 4, 5), QDate(2020, 10, 4),
                            QDate(2020, 10, 25), QDate(2020, 11, 1)})
        for (int minuten = -2 * 1440; minuten <= 2 * 1440; minuten += 40)
            aus.push_back(QDateTime(tag, QTime(0, 0), Qt::UTC).addSecs(minuten * 60));
    for (const QDate tag : {QDate(1, 1, 1), QDate(1850, 6, 1), QDate(1970, 1, 1), QDate(2038, 1, 19), QDate(9999, 12, 31)})
        for (const QTime uhr : {QTime(0, 0), QTime(12, 30, 15), QTime(23, 59, 59)})
            aus.push_back(QDateTime(tag, uhr, Qt::UTC));
    return aus;
}

// The local day serial of the instant, converted as for every time before
// the zones had clocks.
double UeberQDateTime(const QDateTime& dt)
{
    return datum::Ortszeit().ausUtc(dt);
}

// Times with a TZID (several forms), in UTC, floating and all-day, read in
// one file (so the zones' clocks are met again and again) and each alone,
// in several local zones.
TEST(IcalUmrechnung, ZeitenWieUeberQDateTime)
{
    const char* zonen[] = {
        "America/New_York", "Europe/London", "Australia/Lord_Howe", "Asia/Kolkata", "W. Europe Standard Time",
        "/mozilla.org/20050126_1/America/Sao_Paulo", "(UTC+10:00) Canberra, Melbourne, Sydney",
    };
    for (const char* ort : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        const Zeitzone lokal(ort);
        const ical::ZonenTabelle keine;
        ical::ZonenAufloeser datei(keine);
        for (const QDateTime& wand : Wandzeiten()) {
            const QString name = QString::fromLatin1(ort) + QLatin1Char(' ') + Zeitwert(wand);
            for (const char* z : zonen) {
                const QString tzid = QString::fromLatin1(z);
                const QTimeZone zone = ical::ZoneAufloesen(tzid, keine, wand.date()).qt;
                ASSERT_TRUE(zone.isValid()) << z;
                const double soll = UeberQDateTime(QDateTime(wand.date(), wand.time(), zone));
                const std::optional<ical::Zeitpunkt> mitDatei = ical::ZeitLesen(Zeitwert(wand), tzid, datei);
                const std::optional<ical::Zeitpunkt> allein = ical::ZeitLesen(Zeitwert(wand), tzid);
                ASSERT_TRUE(mitDatei && allein) << name.toStdString() << " " << z;
                EXPECT_EQ(mitDatei->serial, soll) << name.toStdString() << " " << z;
                EXPECT_EQ(allein->serial, soll) << name.toStdString() << " " << z;
            }
            const std::optional<ical::Zeitpunkt> utc = ical::ZeitLesen(Zeitwert(wand, "Z"), {}, datei);
            ASSERT_TRUE(utc) << name.toStdString();
            EXPECT_EQ(utc->serial, UeberQDateTime(wand)) << name.toStdString();
            const std::optional<ical::Zeitpunkt> frei = ical::ZeitLesen(Zeitwert(wand), {}, datei);
            ASSERT_TRUE(frei) << name.toStdString();
            EXPECT_EQ(frei->serial, datum::AusDatumZeit(wand.date(), wand.time())) << name.toStdString();
            const std::optional<ical::Zeitpunkt> tag =
                ical::ZeitLesen(wand.date().toString(QStringLiteral("yyyyMMdd")), QStringLiteral("Asia/Kolkata"), datei);
            ASSERT_TRUE(tag && tag->nurDatum) << name.toStdString();
            EXPECT_EQ(tag->serial, datum::AusDatum(wand.date())) << name.toStdString();
        }
    }
}

// An entry as a line of its fields (the id and time stamp aside).
QString Bild(const TerminPtr& t)
{
    return QStringLiteral("%1 %2 %3 %4 | %5")
        .arg(t->Typ)
        .arg(t->DatumZeit, 0, 'g', 17)
        .arg(t->DatumZeitEnde, 0, 'g', 17)
        .arg(t->checkable)
        .arg(t->Text);
}

QStringList Bilder(const std::vector<TerminPtr>& termine)
{
    QStringList aus;
    for (const TerminPtr& t : termine)
        aus << Bild(t);
    return aus;
}

// Events whose text begins with a time, that start at 00:00, run past
// midnight, end at midnight, span days, are cut, or lie at the ends of the
// years the lines can write, give the entries of their lines.
TEST(IcalUmrechnung, EreignisWieSeineZeilen)
{
    const Zeitzone lokal("Europe/Berlin");
    const struct {
        const char* name;
        QDate von;
        QTime vonUhr;
        QDate bis;
        QTime bisUhr;
        bool ganztaegig;
        const char* titel;
    } faelle[] = {
        {"timed", {2020, 3, 4}, {9, 15}, {2020, 3, 4}, {10, 0}, false, "Zahnarzt"},
        {"timed with seconds", {2020, 3, 4}, {9, 15, 59}, {2020, 3, 4}, {9, 15, 59}, false, "Sekunden"},
        {"timed, title with a time", {2020, 3, 4}, {9, 15}, {2020, 3, 4}, {10, 0}, false, "10:00 danach"},
        {"timed at 00:00", {2020, 3, 4}, {0, 0, 30}, {2020, 3, 4}, {1, 0}, false, "Mitternacht"},
        {"timed at 00:00, title with a span", {2020, 3, 4}, {0, 0}, {2020, 3, 4}, {1, 0}, false, "9:00-10:00 x"},
        {"past midnight", {2020, 3, 4}, {22, 0}, {2020, 3, 5}, {1, 0}, false, "Nacht"},
        {"end at midnight", {2020, 3, 4}, {0, 0}, {2020, 3, 5}, {0, 0}, false, "Ganzer Tag"},
        {"two days", {2020, 3, 4}, {22, 0}, {2020, 3, 5}, {22, 0}, false, "Zwei"},
        {"all-day", {2020, 3, 4}, {}, {2020, 3, 5}, {}, true, "Tag"},
        {"all-day, title with a time", {2020, 3, 4}, {}, {2020, 3, 5}, {}, true, "9:30 Beginn"},
        {"all-day, title with a span", {2020, 3, 4}, {}, {2020, 3, 5}, {}, true, "09:30-11:00 Sitzung"},
        {"all-day, title with a span to itself", {2020, 3, 4}, {}, {2020, 3, 5}, {}, true, "12:00-12:00 x"},
        {"all-day, title with a bad span", {2020, 3, 4}, {}, {2020, 3, 5}, {}, true, "12:00-25:00 x"},
        {"all-day, title with no time", {2020, 3, 4}, {}, {2020, 3, 5}, {}, true, "24:00 x"},
        {"all-day, three days", {2020, 3, 4}, {}, {2020, 3, 7}, {}, true, "Kur"},
        {"cut span", {2000, 1, 1}, {}, {2030, 1, 1}, {}, true, "Ewig"},
        {"first year", {1, 1, 1}, {9, 0}, {1, 1, 3}, {9, 0}, false, "Anfang"},
        {"last year", {9999, 12, 31}, {9, 0}, {9999, 12, 31}, {10, 0}, false, "Ende"},
        {"into the year 10000", {9999, 12, 30}, {}, {10000, 1, 3}, {}, true, "Darueber"},
        {"before the year 1", {-1, 12, 30}, {}, {1, 1, 2}, {}, true, "Davor"},
    };
    for (const auto& f : faelle) {
        ical::riCalItem e;
        e.SUMMARY = QString::fromLatin1(f.titel);
        e.ganztaegig = f.ganztaegig;
        e.DTStartd = datum::AusDatumZeit(f.von, f.vonUhr.isValid() ? f.vonUhr : QTime(0, 0));
        e.DtEndd = datum::AusDatumZeit(f.bis, f.bisUhr.isValid() ? f.bisUhr : QTime(0, 0));
        QStringList hinweise, hinweiseZeilen;
        const std::vector<TerminPtr> direkt = ical::EreignisTermine(e, &hinweise);
        const std::vector<TerminPtr> ueberZeilen =
            tav5::ZeilenZuTerminen(ical::EreignisZeilen(e, &hinweiseZeilen)).termine;
        EXPECT_EQ(Bilder(direkt), Bilder(ueberZeilen)) << f.name;
        EXPECT_EQ(hinweise, hinweiseZeilen) << f.name;
    }
}

// Content lines split in place: names upper case whatever their case or
// script, parameter values joined from their quoted runs, empty values,
// blanks around names, a colon inside quotes.
TEST(IcalUmrechnung, InhaltszeilenTeile)
{
    const struct {
        const char* zeile;
        const char* name;
        const char* parameter;  // NAME=value;... with "-" for a null value
        const char* wert;
    } faelle[] = {
        {"DTSTART;TZID=Europe/Berlin:20200101T100000", "DTSTART", "TZID=Europe/Berlin", "20200101T100000"},
        {"dtstart;tzid=\"Europe/Berlin\":x", "DTSTART", "TZID=Europe/Berlin", "x"},
        {"A;B=x\"y\"z;C:v", "A", "B=xyz;C=-", "v"},
        {"A;B=\"\":", "A", "B=-", ""},
        {"A;B=\"a:b;c\"\"d\":w", "A", "B=a:b;cd", "w"},
        {" name ; p = 1 :v", "NAME", "P= 1 ", "v"},
        {"\xC3\x9F" "x;\xC3\xA4=\xC3\xBC:y", "SSX", "\xC3\x84=\xC3\xBC", "y"},
        {"S\xC4\xB1:x", "SI", "", "x"},
        {"A;=x:y", "A", "=x", "y"},
        {"X:a:b", "X", "", "a:b"},
    };
    for (const auto& f : faelle) {
        const std::optional<ical::Eigenschaft> p = ical::EigenschaftLesen(QString::fromUtf8(f.zeile));
        ASSERT_TRUE(p) << f.zeile;
        EXPECT_EQ(p->name, QString::fromUtf8(f.name)) << f.zeile;
        QStringList parameter;
        for (const auto& [name, wert] : p->parameter)
            parameter << name + QLatin1Char('=') + (wert.isNull() ? QStringLiteral("-") : wert);
        EXPECT_EQ(parameter.join(QLatin1Char(';')), QString::fromUtf8(f.parameter)) << f.zeile;
        EXPECT_EQ(p->wert, QString::fromUtf8(f.wert)) << f.zeile;
    }
    for (const char* kaputt : {"kein Doppelpunkt", ":ohne Namen", "A;B=\"offen:x", "A;B"})
        EXPECT_FALSE(ical::EigenschaftLesen(QString::fromLatin1(kaputt))) << kaputt;
}

}  // namespace
