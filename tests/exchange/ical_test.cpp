// iCalendar and vCalendar reading: unfolding, parameters, escapes, time
// zones, nested components, bad dates, and the exchange lines made of the
// events (exclusive all-day ends, days a timed event touches, an evening
// past midnight on its start day, the span cap).
#include "exchange/ical.h"
#include "exchange/tav5.h"
#include "exchange/vcal.h"
#include "platform/datum.h"

#include <QByteArray>
#include <QDateTime>
#include <gtest/gtest.h>

#include "zeitzone.h"


namespace {

// The tests read local times in Europe/Berlin; the zone the process had is
// put back afterwards.
class BerlinZeit : public ::testing::Test {
private:
    Zeitzone m_zone{"Europe/Berlin"};
};

QString Fixture(const char* name)
{
    return QStringLiteral(TAVIRO_TESTDATEN "/exchange/") + QLatin1String(name);
}

double Serial(int j, int m, int t, int h = 0, int min = 0)
{
    return datum::AusDatumZeit(QDate(j, m, t), QTime(h, min));
}

QStringList Ereignis(const QStringList& eigenschaften)
{
    return QStringList{QStringLiteral("BEGIN:VCALENDAR"), QStringLiteral("BEGIN:VEVENT")} + eigenschaften
           + QStringList{QStringLiteral("END:VEVENT"), QStringLiteral("END:VCALENDAR")};
}

}  // namespace

TEST_F(BerlinZeit, DateiMitFaltungParameternEscapesZonenUndAlarm)
{
    const ical::TiCalPackage p = ical::DateiLesen(Fixture("kalender.ics"));
    EXPECT_EQ(p.iCalEventsFound, 6);
    ASSERT_EQ(p.Items.size(), 5u);

    const ical::riCalItem& team = p.Items[0];
    EXPECT_EQ(team.SUMMARY, QStringLiteral("Team meeting, Raum 3; bitte \\pünktlich\nDanke"));
    // The alarm's description and summary do not replace the event's.
    EXPECT_EQ(team.DESCRIPTION, QStringLiteral("Beschreibung mit UID: darin"));
    EXPECT_EQ(team.LOCATION, QStringLiteral("Haus A"));
    EXPECT_EQ(team.DTSTART, QStringLiteral("20200304T081500Z"));
    EXPECT_DOUBLE_EQ(team.DTStartd, Serial(2020, 3, 4, 9, 15));  // UTC 08:15 = 09:15 in winter
    EXPECT_DOUBLE_EQ(team.DtEndd, Serial(2020, 3, 4, 10, 15));

    const ical::riCalItem& feier = p.Items[1];
    EXPECT_EQ(feier.SUMMARY, QStringLiteral("Feier"));  // a parameter does not hide the property
    EXPECT_DOUBLE_EQ(feier.DTStartd, Serial(2020, 7, 4, 15, 0));  // New York 09:00 EDT = 15:00 CEST

    // The event with 2020-13-45 is left out and named in the message; the
    // events after it are read.
    ASSERT_EQ(p.fehler.size(), 1);
    EXPECT_TRUE(p.fehler[0].contains(QStringLiteral("Kaputt"))) << p.fehler[0].toStdString();
    EXPECT_TRUE(p.fehler[0].contains(QStringLiteral("20201345T090000")));
    EXPECT_EQ(p.Items[2].SUMMARY, QStringLiteral("Kur"));
    EXPECT_TRUE(p.Items[2].ganztaegig);
    EXPECT_DOUBLE_EQ(p.Items[4].DTStartd, Serial(2020, 3, 4, 9, 15));  // no zone: as written
    EXPECT_EQ(p.Items[4].Rule, QStringLiteral("FREQ=WEEKLY;COUNT=3"));

    QStringList hinweise;
    const QStringList zeilen = ical::Zeilen(p, &hinweise);
    EXPECT_EQ(zeilen, (QStringList{
                          QStringLiteral("T: 04.03.2020 09:15 Team meeting, Raum 3; bitte \\pünktlich Danke"),
                          QStringLiteral("T: 04.07.2020 15:00 Feier"),
                          QStringLiteral("M: 04.03.2020 Kur"),
                          QStringLiteral("M: 05.03.2020 Kur"),
                          QStringLiteral("M: 06.03.2020 Kur"),
                          QStringLiteral("T: 04.03.2020 Geburtstag"),
                          QStringLiteral("T: 04.03.2020 09:15 Zahnarzt"),
                      }));
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("FREQ=WEEKLY")));
}

TEST_F(BerlinZeit, TageEinesEreignisses)
{
    struct Fall {
        const char* name;
        QStringList eigenschaften;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"timed over midnight, less than a day, stays on its start day with its time",
         {"DTSTART:20200304T220000", "DTEND:20200305T010000", "SUMMARY:Nachtfeier"},
         {"T: 04.03.2020 22:00 Nachtfeier"}},
        {"timed for a day or longer touches every day",
         {"DTSTART:20200304T220000", "DTEND:20200305T220000", "SUMMARY:Nacht"},
         {"M: 04.03.2020 Nacht", "M: 05.03.2020 Nacht"}},
        {"timed at midnight keeps its time",
         {"DTSTART:20200304T000000", "DTEND:20200304T010000", "SUMMARY:Mitternacht"},
         {"T: 04.03.2020 00:00 Mitternacht"}},
        {"timed end at midnight stays on its day",
         {"DTSTART:20200304T220000", "DTEND:20200305T000000", "SUMMARY:Spaet"},
         {"T: 04.03.2020 22:00 Spaet"}},
        {"all-day without end is one day",
         {"DTSTART;VALUE=DATE:20200304", "SUMMARY:Tag"},
         {"T: 04.03.2020 Tag"}},
        {"duration instead of an end",
         {"DTSTART:20200304T090000", "DURATION:P2DT1H", "SUMMARY:Reise"},
         {"M: 04.03.2020 Reise", "M: 05.03.2020 Reise", "M: 06.03.2020 Reise"}},
        {"end before start ends at the start",
         {"DTSTART:20200304T090000", "DTEND:20200301T090000", "SUMMARY:Rueck"},
         {"T: 04.03.2020 09:00 Rueck"}},
        {"lower-case names and a UTC start that changes the day",
         {"dtstart:20200304T233000Z", "summary:Spaet UTC"},
         {"T: 05.03.2020 00:30 Spaet UTC"}},
        {"event without start is left out",
         {"SUMMARY:Ohne"},
         {}},
    };
    for (const Fall& f : faelle) {
        const QStringList zeilen = ical::Zeilen(ical::Lesen(Ereignis(f.eigenschaften)));
        EXPECT_EQ(zeilen, f.zeilen) << f.name;
    }
}

TEST_F(BerlinZeit, LangeSpanneWirdGekappt)
{
    QStringList hinweise;
    const QStringList zeilen = ical::Zeilen(
        ical::Lesen(Ereignis({"DTSTART;VALUE=DATE:20000101", "DTEND;VALUE=DATE:20300101", "SUMMARY:Ewig"})),
        &hinweise);
    ASSERT_EQ(zeilen.size(), tav5::kMaxTage);
    EXPECT_EQ(zeilen.first(), QStringLiteral("M: 01.01.2000 Ewig"));
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].contains(QStringLiteral("Ewig")));
}

TEST(Ical, InhaltszeileUndTexte)
{
    const std::optional<ical::Eigenschaft> p =
        ical::EigenschaftLesen(QStringLiteral("ATTENDEE;CN=\"Müller; Hans: Dr.\";ROLE=CHAIR:mailto:h@example.org"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, QStringLiteral("ATTENDEE"));
    EXPECT_EQ(p->parameterWert(QStringLiteral("CN")), QStringLiteral("Müller; Hans: Dr."));
    EXPECT_EQ(p->parameterWert(QStringLiteral("ROLE")), QStringLiteral("CHAIR"));
    EXPECT_EQ(p->wert, QStringLiteral("mailto:h@example.org"));
    EXPECT_FALSE(ical::EigenschaftLesen(QStringLiteral("kein Doppelpunkt")));

    EXPECT_EQ(ical::TextDekodieren(QStringLiteral("a\\,b\\;c\\\\n\\nd\\Ne")), QStringLiteral("a,b;c\\n\nd\ne"));
    EXPECT_EQ(ical::Entfalten({QStringLiteral("A:1"), QStringLiteral(" 2"), QStringLiteral("\t3"), QStringLiteral("B:4")}),
              (QStringList{QStringLiteral("A:123"), QStringLiteral("B:4")}));
    EXPECT_EQ(ical::clearLBs(QStringLiteral("Team\r\n meeting")), QStringLiteral("Team   meeting"));
}

TEST_F(BerlinZeit, Zeitwerte)
{
    EXPECT_FALSE(ical::ZeitLesen(QStringLiteral("20200230")));
    EXPECT_FALSE(ical::ZeitLesen(QStringLiteral("20200304T256000")));
    EXPECT_FALSE(ical::ZeitLesen(QStringLiteral("2020-03-04")));
    // A Windows zone name is understood; an unknown one leaves the time as written.
    const auto windows = ical::ZeitLesen(QStringLiteral("20200704T090000"), QStringLiteral("Eastern Standard Time"));
    ASSERT_TRUE(windows);
    EXPECT_DOUBLE_EQ(windows->serial, Serial(2020, 7, 4, 15, 0));
    const auto unbekannt = ical::ZeitLesen(QStringLiteral("20200704T090000"), QStringLiteral("Nirgendwo/Zone"));
    ASSERT_TRUE(unbekannt);
    EXPECT_DOUBLE_EQ(unbekannt->serial, Serial(2020, 7, 4, 9, 0));
}

TEST(Ical, FehlendeDatei)
{
    const ical::TiCalPackage p = ical::DateiLesen(QStringLiteral("/nicht/da.ics"));
    EXPECT_TRUE(p.Items.empty());
    ASSERT_EQ(p.fehler.size(), 1);
    EXPECT_EQ(p.fehler[0], QStringLiteral("File not Found: /nicht/da.ics"));
}

TEST_F(BerlinZeit, VCalendarJeEreignisblock)
{
    const ical::TiCalPackage p = vcal::DateiLesen(Fixture("kalender.vcs"));
    EXPECT_TRUE(p.fehler.isEmpty());
    // The event without an end keeps to its own block (no end of the next
    // event), the quoted-printable title is decoded across its soft break,
    // and the date-only start is read instead of ending the reader.
    EXPECT_EQ(ical::Zeilen(p), (QStringList{
                                   QStringLiteral("T: 04.03.2020 09:00 Arzt"),
                                   QStringLiteral("T: 11.03.2020 09:00 Ohne Ende"),
                                   QStringLiteral("M: 04.03.2020 Grüße an Müller"),
                                   QStringLiteral("M: 05.03.2020 Grüße an Müller"),
                                   QStringLiteral("M: 06.03.2020 Grüße an Müller"),
                                   QStringLiteral("T: 10.03.2020 Ganztags"),
                               }));
}

TEST(Vcal, QuotedPrintableMitSonderzeichen)
{
    const QStringList ical = vcal::NachICal(
        {QStringLiteral("SUMMARY;ENCODING=QUOTED-PRINTABLE:A=3BB=2C C=0D=0AD =E4")});
    ASSERT_EQ(ical.size(), 1);
    // ";" "," and the line break are escaped for the iCalendar reader; a
    // byte that is no UTF-8 is read as Windows-1252.
    EXPECT_EQ(ical[0], QStringLiteral("SUMMARY:A\\;B\\, C\\nD ä"));
    QStringList meldungen;
    EXPECT_TRUE(vcal::VCSICSImport({QStringLiteral("BEGIN:VEVENT"), QStringLiteral("DTSTART:2020"),
                                    QStringLiteral("END:VEVENT")},
                                   &meldungen)
                    .isEmpty());
    EXPECT_EQ(meldungen.size(), 1);
}
