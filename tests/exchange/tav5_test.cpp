// Exchange lines: the version-5 file, the lines of the readers as entries,
// and the entries of the export list as lines.
#include "exchange/ical.h"
#include "exchange/tav5.h"
#include "exchange/vcal.h"
#include "platform/datum.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pins how plain text lines and entries turn into each other. Tav5Lesen and ZeilenZuTerminen lead
// from a file or from lines to entries plus error messages, and TermineZuZeilen leads back to
// lines. Serial builds the expected date values through datum::AusDatumZeit, with midnight as the
// default time, which in these tests also stands for an entry without a time of day. The tests
// share no state, and each builds its own input or reads the stored sample file.
double Serial(int j, int m, int t, int h = 0, int min = 0)
{
    return datum::AusDatumZeit(QDate(j, m, t), QTime(h, min));
}

}  // namespace

TEST(Tav5, VersionFuenfDatei)
{
    const tav5::LeseErgebnis e = tav5::Tav5Lesen(QStringLiteral(TAVIRO_TESTDATEN "/exchange/termine5.tav"));
    EXPECT_FALSE(e.fehlt);
    // This has to be an ASSERT: the lines below index into the list, and a list that came out too
    // short would be read past its end.
    ASSERT_EQ(e.termine.size(), 2u);
    EXPECT_EQ(e.termine[0]->Typ, TypNormal);
    EXPECT_DOUBLE_EQ(e.termine[0]->DatumZeit, Serial(2020, 3, 4));
    EXPECT_EQ(e.termine[0]->Text, QStringLiteral("09:15 Zahnarzt"));  // the time stays in the text
    EXPECT_EQ(e.termine[1]->Typ, TypJaehrlich);
    EXPECT_DOUBLE_EQ(e.termine[1]->DatumZeit, Serial(2000, 12, 24));
    EXPECT_EQ(e.termine[1]->Text, QStringLiteral("Heiligabend"));
    EXPECT_NE(e.termine[0]->TUID, e.termine[1]->TUID);
    // The 14-character line and the "M" line are skipped; 31.02.2020 stops
    // the reading with the message, the line after it is not read.
    EXPECT_EQ(e.fehler, QStringList{QStringLiteral("'31.02.2020' ist kein gültiges Datum")});

    // A missing file is told apart by the flag fehlt, which stays false for the readable file
    // above even though that one ends with an error message.
    EXPECT_TRUE(tav5::Tav5Lesen(QStringLiteral("/nicht/da.tav")).fehlt);
}

TEST(Tav5, ZeilenDerLeserAlsTermine)
{
    // The order of the lines matters, because successive "M" lines with the same text and
    // adjoining days become one entry. Twelve lines give eight entries: the three days from 04.03.
    // to 06.03. fold into one, and "30.02.2020" and "Unsinn" give none. Unlike the file above, an
    // invalid date does not end the reading here, since the last line still yields its entry.
    const tav5::LeseErgebnis e = tav5::ZeilenZuTerminen({
        QStringLiteral("T: 04.03.2020 09:15 Zahnarzt"),
        QStringLiteral("T: 04.03.2020 09:15-10:30 Arzt"),
        QStringLiteral("T: 04.03.2020  Ganztags"),
        QStringLiteral("M: 04.03.2020 Kur"),
        QStringLiteral("M: 05.03.2020 Kur"),
        QStringLiteral("M: 06.03.2020 Kur"),
        QStringLiteral("M: 08.03.2020 Kur"),
        QStringLiteral("M: 09.03.2020 Andere"),
        QStringLiteral("F: 01.05.2020 Maifeiertag"),
        QStringLiteral("T: 30.02.2020 Falsch"),
        QStringLiteral("Unsinn"),
        QStringLiteral("T: 05.03.2020 25:00 Keine Zeit"),
    });
    struct Erwartet {
        int typ;
        double beginn;
        double ende;
        const char* text;
    };
    // One blank after the date is the separator, so a second one stays in the text, as in "
    // Ganztags". The end of a time span does not go into DatumZeitEnde but into the text as "bis
    // 10:30"; only the multi-day entry has an end date, its last day included.
    const Erwartet erwartet[] = {
        {TypNormal, Serial(2020, 3, 4, 9, 15), 0, "Zahnarzt"},
        {TypNormal, Serial(2020, 3, 4, 9, 15), 0, "bis 10:30 Arzt"},
        {TypNormal, Serial(2020, 3, 4), 0, " Ganztags"},
        {TypMehrtaegig, Serial(2020, 3, 4), Serial(2020, 3, 6), "Kur"},
        {TypNormal, Serial(2020, 3, 8), 0, "Kur"},  // a gap starts a new entry; one day is an appointment
        {TypNormal, Serial(2020, 3, 9), 0, "Andere"},
        {TypFeiertag, Serial(2020, 5, 1), 0, "Maifeiertag"},
        {TypNormal, Serial(2020, 3, 5), 0, "25:00 Keine Zeit"},
    };
    ASSERT_EQ(e.termine.size(), std::size(erwartet));
    for (std::size_t i = 0; i < std::size(erwartet); ++i) {
        const TTermin& t = *e.termine[i];
        EXPECT_EQ(t.Typ, erwartet[i].typ) << i;
        EXPECT_DOUBLE_EQ(t.DatumZeit, erwartet[i].beginn) << i;
        EXPECT_DOUBLE_EQ(t.DatumZeitEnde, erwartet[i].ende) << i;
        EXPECT_EQ(t.Text, QString::fromUtf8(erwartet[i].text)) << i;
    }
    // Two messages for the two lines without an entry; "25:00" is no error, it merely stays part
    // of the text.
    EXPECT_EQ(e.fehler.size(), 2);
}

TEST(Tav5, TermineAlsZeilen)
{
    // Sets just the four fields the export cases differ in; everything else keeps the defaults of
    // TTermin.
    auto neu = [](int typ, double beginn, double ende, const char* text) {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->DatumZeit = beginn;
        t->DatumZeitEnde = ende;
        t->Text = QString::fromUtf8(text);
        return t;
    };
    auto geloescht = neu(TypNormal, Serial(2020, 3, 4), 0, "weg");
    geloescht->del = 1;
    // Eight entries lead to six lines in the same order: "Kur" gives one line for each of its two
    // days, while the series, the task and the deleted entry give none. An entry at midnight is
    // written without a time.
    const std::vector<TerminPtr> termine = {
        neu(TypNormal, Serial(2020, 3, 4, 9, 15), 0, "Zahnarzt"),
        neu(TypNormal, Serial(2020, 3, 4), 0, "Ohne Zeit"),
        neu(TypJaehrlich, Serial(2000, 12, 24), 0, "Heiligabend"),
        neu(TypMehrtaegig, Serial(2020, 3, 4), Serial(2020, 3, 5), "Kur"),
        neu(TypFeiertag, Serial(2020, 5, 1), 0, "Maifeiertag"),
        neu(TypSerie, Serial(2020, 3, 4), 0, "Serie"),
        neu(TypAufgabe, Serial(2020, 3, 4), 0, "Aufgabe"),
        geloescht,
    };
    EXPECT_EQ(tav5::TermineZuZeilen(termine), (QStringList{
                                                 QStringLiteral("T: 04.03.2020 09:15 Zahnarzt"),
                                                 QStringLiteral("T: 04.03.2020 Ohne Zeit"),
                                                 QStringLiteral("J: 24.12.2000 Heiligabend"),
                                                 QStringLiteral("M: 04.03.2020 Kur"),
                                                 QStringLiteral("M: 05.03.2020 Kur"),
                                                 QStringLiteral("F: 01.05.2020 Maifeiertag"),
                                             }));
    // A multi-day entry with a damaged end gives at most the capped days.
    EXPECT_EQ(tav5::TermineZuZeilen({neu(TypMehrtaegig, Serial(2020, 1, 1), Serial(2090, 1, 1), "Lang")}).size(),
              tav5::kMaxTage);
}

TEST(Tav5, ZuGrosseDateienWerdenNichtGelesen)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("riesig.ics"));
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    // One byte above the limit is the smallest size that must be refused.
    ASSERT_TRUE(d.resize(tav5::kMaxDateiGroesse + 1));  // sparse: nothing is written
    d.close();
    const tav5::LeseErgebnis tav = tav5::Tav5Lesen(pfad);
    EXPECT_FALSE(tav.fehlt);
    EXPECT_TRUE(tav.termine.empty());
    ASSERT_EQ(tav.fehler.size(), 1);
    EXPECT_TRUE(tav.fehler[0].contains(QStringLiteral("zu groß")));
    // The calendar readers are given the same path and must refuse it with exactly the same
    // message list as the version-5 reader.
    EXPECT_EQ(ical::DateiLesen(pfad).fehler, tav.fehler);
    EXPECT_EQ(vcal::DateiLesen(pfad).fehler, tav.fehler);
}

// A time in front of an appointment text: one or two digits for the hour,
// a span whose end equals its start, times that are none, 00:00 (which
// would read as no time), no blank after the time, nothing after it.
TEST(Tav5, ZeitVorDemText)
{
    // A time counts only as a whole: in "12:00-25:00 Falsch" the invalid end also voids the valid
    // start, and the full text is kept. An end before the start is accepted and moved into the
    // text, whereas an end equal to the start is dropped.
    const struct {
        const char* text;
        int stunde;  // -1: no time of day
        int minute;
        const char* rest;
    } faelle[] = {
        {"9:05 Arzt", 9, 5, "Arzt"},
        {"0:30 Frueh", 0, 30, "Frueh"},
        {"12:00-13:30 Sitzung", 12, 0, "bis 13:30 Sitzung"},
        {"12:00-12:00 Gleich", 12, 0, "Gleich"},
        {"12:00-9:30 Rueckwaerts", 12, 0, "bis 9:30 Rueckwaerts"},
        {"12:00-25:00 Falsch", -1, 0, "12:00-25:00 Falsch"},
        {"12:00-13:00x", -1, 0, "12:00-13:00x"},
        {"12:00- x", -1, 0, "12:00- x"},
        {"24:00 Keine", -1, 0, "24:00 Keine"},
        {"12:60 Keine", -1, 0, "12:60 Keine"},
        {"123:00 Drei", -1, 0, "123:00 Drei"},
        {"00:00 Mitternacht", -1, 0, "00:00 Mitternacht"},
        {"0:00-1:00 Nacht", -1, 0, "0:00-1:00 Nacht"},
        {"12:00 ", 12, 0, ""},
        {"12:00", -1, 0, "12:00"},
        {"12:00  zwei Blanks", 12, 0, " zwei Blanks"},
    };
    for (const auto& f : faelle) {
        const QString text = QString::fromLatin1(f.text);
        // The prefix already ends with the separating blank, so whatever f.text starts with is
        // what gets examined for a time. Trailing blanks must survive as well: "12:00 " is a time
        // with an empty text, "12:00" is just text.
        const tav5::LeseErgebnis e = tav5::ZeilenZuTerminen({QStringLiteral("T: 04.03.2020 ") + text});
        ASSERT_EQ(e.termine.size(), 1u) << f.text;
        const TTermin& t = *e.termine.front();
        EXPECT_DOUBLE_EQ(t.DatumZeit, f.stunde < 0 ? Serial(2020, 3, 4) : Serial(2020, 3, 4, f.stunde, f.minute)) << f.text;
        EXPECT_EQ(t.Text, QString::fromLatin1(f.rest)) << f.text;
        // Termin takes date and text directly and must agree with the route through a line, so a
        // change to the time rules has to hold for both.
        const TerminPtr direkt = tav5::Termin(QDate(2020, 3, 4), text);
        EXPECT_DOUBLE_EQ(direkt->DatumZeit, t.DatumZeit) << f.text;
        EXPECT_EQ(direkt->Text, t.Text) << f.text;
    }
}
