/*
 * Builds calendar days from the global entry list in two ways, through the date index (TagFuellen)
 * and by a plain pass over the list (TagFuellenDurchlauf), and requires both to agree. GetTag puts
 * a cache in front, and its tests check the day's own fields and how long a built day is handed
 * out again. AlleTermine, NotizDateien, the holiday tables and TagCache are shared by the whole
 * process, so the fixture clears the lists and renews the cache around each test. Once days have
 * been built, an entry edited in place needs changed() and then TagCache.Clear() before a day is
 * asked for again.
 */
#include "model/feiertage.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "terminhilfe.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Midnight of a date as a day serial; the time is added as a fraction, so tag(...) + 9.5 / 24 is
// 09:30.
double tag(int j, int m, int t) { return datum::AusDatum(QDate(j, m, t)); }

class TagAufbau : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The C library takes over a changed TZ at tzset(), so the two calls belong together and
        // in this order.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        AlleTermine.clear();
        NotizDateien.clear();
        FeiertagsTabellenErzeugen();
        TagCacheNeu();
    }
    void TearDown() override
    {
        AlleTermine.clear();
        NotizDateien.clear();
        TagCacheNeu();
    }

    // Returns the listed entry so that a test can set further fields on it. Tests do this before
    // the first day is built; after that an edit has to be announced with changed().
    static TerminPtr neu(int typ, double von, const char* text, double bis = 0)
    {
        return TerminAnhaengen(typ, von, text, bis);
    }

    static QStringList texte(const TTag& tag)
    {
        QStringList l;
        for (const auto& t : tag.termine)
            l << t->Text;
        return l;
    }

    // A difference between the two ways is reported here without ending the test, and the index's
    // result is returned, so the caller's one expected list covers both. Entries are compared by
    // text, so each needs a text of its own.
    static QStringList beideWege(double d)
    {
        TTag perIndex, perDurchlauf;
        TagFuellen(perIndex, d);
        TagFuellenDurchlauf(perDurchlauf, d);
        EXPECT_EQ(texte(perIndex), texte(perDurchlauf)) << datum::FormatDatum(d).toStdString();
        return texte(perIndex);
    }
};

// The expected order follows the sort keys: entries with a time by minute, then those without one,
// tasks, ranges, yearly entries, day colours and own holidays. Equal keys keep the list order, as
// with the three entries without a time.
TEST_F(TagAufbau, EveryKindInDisplayOrder)
{
    const double schalttag = tag(2024, 2, 29);
    neu(TypNormal, schalttag, "ohne Zeit");
    neu(TypNormal, schalttag + 9.5 / 24, "09:30");
    neu(TypJaehrlich, tag(2000, 2, 29), "Geburtstag 29.02.");
    neu(TypJaehrlich, tag(1990, 3, 1), "Jahrestag 01.03.");
    neu(TypMehrtaegig, tag(2024, 2, 28), "Reise", tag(2024, 3, 2));
    // The range ends before it starts and is not turned round: it shows on none of 26 February, 29
    // February and 1 March, although all three lie between its two dates.
    neu(TypMehrtaegig, tag(2024, 3, 2), "rückwärts", tag(2024, 2, 20));
    neu(TypTagesfarbe, tag(2024, 2, 27), "Farbe", schalttag);
    neu(TypFeiertag, schalttag, "eigener Feiertag");
    neu(TypAufgabe, schalttag, "Aufgabe fällig")->checkable = true;
    // Differs from the task above only in checkable, and is left out of the day without it.
    neu(TypAufgabe, schalttag, "Aufgabe ohne Termin");
    neu(TypNormal, schalttag, "gelöscht")->del = 1;
    // Only the mark 1 hides an entry here; one with 17 is listed like any other.
    neu(TypNormal, schalttag, "Konfliktmarke")->del = 17;
    auto serie = neu(TypSerie, tag(2024, 1, 1) + 8.0 / 24, "jeden Donnerstag 08:00");
    serie->STconfi = 3003;
    // A minus sign and a date take a single occurrence out: Thursday 7 March stays empty, while 14
    // March has the series again.
    serie->setSTException(QStringLiteral("-2024.03.07"));
    neu(7, schalttag, "unbekannte Art");
    neu(TypNormal, schalttag, "00:00 zählt als ohne Zeit");
    // Seconds do not count for the order: 09:30:50 has the same key as 09:30, 10000 + 570, and
    // stands behind it only because it was appended later.
    neu(TypNormal, schalttag + (9.5 * 3600 + 50) / 86400, "09:30:50");

    EXPECT_EQ(beideWege(schalttag),
              QStringList({"jeden Donnerstag 08:00", "09:30", "09:30:50", "ohne Zeit", "Konfliktmarke",
                           "00:00 zählt als ohne Zeit", "Aufgabe fällig", "Reise", "Geburtstag 29.02.", "Farbe",
                           "eigener Feiertag"}));
    EXPECT_EQ(beideWege(tag(2024, 3, 1)), QStringList({"Reise", "Jahrestag 01.03."}));
    EXPECT_EQ(beideWege(tag(2024, 3, 7)), QStringList());  // removed occurrence
    EXPECT_EQ(beideWege(tag(2024, 3, 14)), QStringList({"jeden Donnerstag 08:00"}));
    // A yearly entry of 29 February is not moved in a year without that day: in 2025 it shows
    // neither on 28 February nor on 1 March, and it returns in 2028.
    EXPECT_EQ(beideWege(tag(2025, 2, 28)), QStringList());
    EXPECT_EQ(beideWege(tag(2025, 3, 1)), QStringList({"Jahrestag 01.03."}));
    EXPECT_EQ(beideWege(tag(2028, 2, 29)), QStringList({"Geburtstag 29.02."}));
    EXPECT_EQ(beideWege(tag(2024, 2, 26)), QStringList());
}

TEST_F(TagAufbau, DayFields)
{
    FeiertageLaden(QStringLiteral(TAVIRO_PROGRAMMORDNER "/"), QStringLiteral("Deutschland.hol"), 0,
                   QStringLiteral("1111"), QString());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"2014-05-03.TXT", "notizen.txt", "2014-05-04.dat"}) {
        QFile f(dir.path() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Put in before the folder is read, to show that reading adds to the list. The expected three
    // are this name and the two text files; the ending in capitals counts too, the .dat file does
    // not.
    NotizDateien << QStringLiteral("schon da.txt");
    NotizDateienEinlesen(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(NotizDateien.size(), 3);
    EXPECT_TRUE(NotizDateien.contains(QStringLiteral("schon da.txt")));

    EXPECT_TRUE(GetTag(tag(2014, 5, 3))->notizfileavailable);
    EXPECT_FALSE(GetTag(tag(2014, 5, 4))->notizfileavailable);

    const TagPtr schalttag = GetTag(tag(2024, 2, 29));
    // 31 days of January and 29 of February give 60.
    EXPECT_EQ(schalttag->jahrestag, 60);
    EXPECT_EQ(schalttag->kalenderwoche, 9);
    EXPECT_FALSE(schalttag->feiertag);
    // Weeks follow ISO 8601 and may belong to the neighbouring year: 1 January 2021 is a Friday in
    // week 53 of 2020, and 31 December 2024 a Tuesday in week 1 of 2025.
    EXPECT_EQ(GetTag(tag(2021, 1, 1))->kalenderwoche, 53);
    EXPECT_EQ(GetTag(tag(2024, 12, 31))->kalenderwoche, 1);
    EXPECT_EQ(GetTag(tag(2024, 12, 31))->jahrestag, 366);
    EXPECT_EQ(GetTag(tag(2025, 1, 6))->feiertagstext, QStringLiteral("#Heilige Drei Könige "));
    EXPECT_EQ(GetTag(tag(2024, 3, 20))->feiertagstext, QStringLiteral("Frühlingsanfang"));
    EXPECT_EQ(GetTag(tag(2011, 1, 19))->mondphase, 0);
    // A fresh TTag already has 0 in mondphase, so the -1 of this day shows that building a day
    // writes the field.
    EXPECT_EQ(GetTag(tag(2011, 1, 20))->mondphase, -1);
    EXPECT_EQ(GetTag(tag(2011, 1, 26))->mondphase, 1);
}

TEST_F(TagAufbau, CacheHandsOutTheSameDayUntilCleared)
{
    const double mai = tag(2014, 5, 3);
    auto termin = neu(TypNormal, mai + 0.4, "Termin");
    const TagPtr nachmittag = GetTag(mai + 15.5 / 24);
    const TagPtr mitternacht = GetTag(mai);
    // Compares the pointers: any time of a day leads to the same object, whose date is cut to
    // midnight.
    EXPECT_EQ(nachmittag, mitternacht);
    EXPECT_EQ(nachmittag->date, mai);
    EXPECT_TRUE(TagCache.Has(QStringLiteral("03.05.2014")));

    // An edit in place, announced as the change sequence does.
    termin->DatumZeit = tag(2014, 5, 4);
    // Both steps are needed: changed() announces the new date for the index, and Clear() drops the
    // finished days, which GetTag would otherwise hand out again.
    termin->changed();
    TagCache.Clear();
    EXPECT_FALSE(TagCache.Has(QStringLiteral("03.05.2014")));
    // The day held here stays as it was built.
    ASSERT_EQ(nachmittag->termine.size(), 1u);
    EXPECT_EQ(nachmittag->termine[0]->Text, QStringLiteral("Termin"));
    const TagPtr neuGebaut = GetTag(mai);
    EXPECT_NE(neuGebaut, nachmittag);
    EXPECT_TRUE(neuGebaut->termine.empty());
    EXPECT_EQ(GetTag(tag(2014, 5, 4))->termine.size(), 1u);

    // Removing the entry from the list leaves the held day valid too.
    const TagPtr vierter = GetTag(tag(2014, 5, 4));
    // After the removal and the reset, the days still held here keep the entry alive through their
    // own shared pointers.
    AlleTermine.entfernen(0);
    termin.reset();
    TagCache.Clear();
    ASSERT_EQ(vierter->termine.size(), 1u);
    EXPECT_EQ(vierter->termine[0]->Text, QStringLiteral("Termin"));
    EXPECT_TRUE(GetTag(tag(2014, 5, 4))->termine.empty());
}

// The date index against the plain pass, over random entries and a random
// sequence of the changes the program makes.
TEST_F(TagAufbau, IndexMatchesPlainPassUnderChanges)
{
    // A fixed seed gives the same entries and changes on each run, so a failing round can be
    // repeated.
    QRandomGenerator zufall(1103);
    const int basis = static_cast<int>(tag(2023, 12, 1));
    // Repeated codes in the tables only raise the odds of a kind. One start in three falls on
    // midnight, the others on a full minute. The end lies from 5 days before the start to 19 after
    // it, now and then up to 899 after, so reversed and very long ranges occur too.
    auto zufallsTermin = [&]() {
        static const int arten[] = {0, 0, 0, 1, 2, 3, 4, 4, 5, 10, 10, 8};
        auto t = std::make_shared<TTermin>();
        t->Typ = arten[zufall.bounded(static_cast<int>(std::size(arten)))];
        t->DatumZeit = basis + zufall.bounded(500) + (zufall.bounded(3) == 0 ? 0.0 : zufall.bounded(1440) / 1440.0);
        t->DatumZeitEnde = t->DatumZeit + zufall.bounded(-5, zufall.bounded(8) == 0 ? 900 : 20);
        t->checkable = zufall.bounded(2) == 1;
        t->del = zufall.bounded(10) == 0 ? 1 : 0;
        static const int regeln[] = {0, 1, 2, 1000, 1503, 2000, 2710, 3002, 3007, 3008};
        t->STconfi = regeln[zufall.bounded(static_cast<int>(std::size(regeln)))];
        t->STconfiNumber = zufall.bounded(0, 4);
        if (zufall.bounded(3) == 0)
            t->setSTException(QLatin1Char(zufall.bounded(2) ? '+' : '-')
                              + datum::ZuDatum(basis + zufall.bounded(500)).toString(QStringLiteral("yyyy.MM.dd")));
        t->Text = QString::number(zufall.generate());
        return t;
    };
    for (int i = 0; i < 600; ++i)
        AlleTermine.append(zufallsTermin());

    for (int runde = 0; runde < 60; ++runde) {
        switch (zufall.bounded(6)) {
        case 0:
            AlleTermine.append(zufallsTermin());
            break;
        case 1:
            if (!AlleTermine.empty())
                AlleTermine.entfernen(zufall.bounded(static_cast<quint32>(AlleTermine.size())));
            break;
        case 2: {  // reload: some entries kept, in another order, some new
            // The fixed positions 3 and 10 exist in every round: the list starts with 600 entries
            // and loses at most one per round, so at least 540 are left after 60 rounds.
            TerminListe::Container neuListe(AlleTermine.begin(), AlleTermine.end());
            std::swap(neuListe[0], neuListe[neuListe.size() / 2]);
            neuListe.insert(neuListe.begin() + 10, zufallsTermin());
            neuListe.push_back(neuListe[3]);  // the same entry twice
            AlleTermine.ersetzen(std::move(neuListe));
            break;
        }
        default: {  // edits in place, each announced; now and then more than
                    // the index lists one by one
            const int edits = zufall.bounded(8) == 0 ? 5000 : 5;
            for (int k = 0; k < edits; ++k) {
                // The reference stays valid through the edit, since only the entry's fields change
                // and not the list.
                const TerminPtr& t = AlleTermine[zufall.bounded(static_cast<quint32>(AlleTermine.size()))];
                const TerminPtr vorlage = zufallsTermin();
                switch (zufall.bounded(5)) {
                case 0: t->DatumZeit = vorlage->DatumZeit; break;
                case 1: t->Typ = vorlage->Typ; break;
                case 2: t->del = t->del == 1 ? 0 : 1; break;
                case 3: t->setSTException(vorlage->STException()); t->STconfi = vorlage->STconfi; break;
                default: t->DatumZeitEnde = vorlage->DatumZeitEnde; t->checkable = !t->checkable;
                }
                t->changed();
                // An entry outside the list announces itself too, and is
                // gone before the index looks.
                vorlage->changed();
            }
        }
        }
        TagCache.Clear();
        for (int k = 0; k < 40; ++k) {
            // Reaches from 30 days before the earliest possible start to 569 after it, so days
            // before and behind the starts, which span 500 days, are asked for too.
            const double d = basis - 30 + zufall.bounded(600);
            TTag perIndex, perDurchlauf;
            TagFuellen(perIndex, d);
            TagFuellenDurchlauf(perDurchlauf, d);
            // Here the pointers are compared, so both ways must give the same objects in the same
            // order, with an entry listed twice appearing equally often. The test ends at the
            // first difference.
            ASSERT_EQ(perIndex.termine, perDurchlauf.termine) << "round " << runde << " " << datum::FormatDatum(d).toStdString();
        }
    }
}

TEST_F(TagAufbau, YearsOutsideTheIndexTakeThePlainPass)
{
    neu(TypJaehrlich, tag(2000, 7, 1), "jährlich");
    // Day 0 is 30 December 1899, so this start lies long before the year 900 and the series is
    // already running then.
    auto serie = neu(TypSerie, -700000, "immer");
    serie->STconfi = 3008;  // Saturday and Sunday
    // 1 July 900 is a Thursday in Qt's calendar and gets only the yearly entry; 3 July is a
    // Saturday and gets only the series.
    EXPECT_EQ(beideWege(datum::AusDatum(QDate(900, 7, 1))), QStringList({"jährlich"}));
    EXPECT_EQ(beideWege(datum::AusDatum(QDate(900, 7, 3))), QStringList({"immer"}));
}

}  // namespace
