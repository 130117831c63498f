// The date index works some of its parts out on first need: the series
// occurrences month by month, the address table at the first announced
// edit. Days built through it must equal the plain pass at every month and
// year edge, and edits in place must be seen whether the table was made
// before or after the list changed.
#include "model/feiertage.h"
#include "model/tagcache.h"
#include "model/terminindex.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "terminhilfe.h"

#include <QDate>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

int tag(int j, int m, int t) { return static_cast<int>(datum::AusDatum(QDate(j, m, t))); }

class IndexFixture {
protected:
    static void leeren()
    {
        AlleTermine.clear();
        NotizDateien.clear();
        TagCacheNeu();
    }

    static TerminPtr neu(int typ, double von, const char* text, double bis = 0)
    {
        return TerminAnhaengen(typ, von, text, bis);
    }

    static std::vector<TerminPtr> perIndex(int d)
    {
        TTag t;
        TagFuellen(t, d);
        return t.termine;
    }

    static std::vector<TerminPtr> perDurchlauf(int d)
    {
        TTag t;
        TagFuellenDurchlauf(t, d);
        return t.termine;
    }
};

struct SerienFall {
    const char* name;
    int stconfi;
    int nummer;
    bool mitEnde;
    const char* ausnahmen;
};

class SerienMonate : public IndexFixture, public ::testing::TestWithParam<SerienFall> {
protected:
    void SetUp() override
    {
        FeiertagsTabellenErzeugen();
        leeren();
    }
    void TearDown() override { leeren(); }
};

// Every day from late 2023 to spring 2025, across the leap day and two
// turns of the year, asked for in an order that starts mid-month and jumps
// back, so each month is worked out from whichever of its days comes first.
TEST_P(SerienMonate, EveryDayEqualsThePlainPass)
{
    const SerienFall& f = GetParam();
    auto serie = neu(TypSerie, tag(2023, 12, 13) + 0.25, "Serie", tag(2025, 1, 31));
    serie->STconfi = f.stconfi;
    serie->STconfiNumber = f.nummer;
    serie->checkable = f.mitEnde;
    serie->setSTException(QString::fromLatin1(f.ausnahmen));
    neu(TypNormal, tag(2024, 2, 29), "Schalttag");

    const int von = tag(2023, 11, 20), bis = tag(2025, 3, 10);
    const int mitte = tag(2024, 6, 15);
    long vorkommen = 0;
    auto vergleichen = [&](int d) {
        const auto liste = perIndex(d);
        ASSERT_EQ(liste, perDurchlauf(d)) << datum::FormatDatum(d).toStdString();
        vorkommen += std::count(liste.begin(), liste.end(), serie);
    };
    for (int d = mitte; d <= bis && !HasFatalFailure(); ++d)
        vergleichen(d);
    for (int d = mitte - 1; d >= von && !HasFatalFailure(); --d)
        vergleichen(d);
    EXPECT_GT(vorkommen, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Regeln, SerienMonate,
    ::testing::Values(SerienFall{"AlleNTage", 0, 3, false, ""},
                      SerienFall{"AlleNWochen", 1, 2, true, ""},
                      SerienFall{"MonatlichAmStarttag", 2, 1, false, ""},
                      SerienFall{"TagNDesMonats", 1000, 31, false, ""},
                      SerienFall{"ErsterMontag", 1100, 1, true, ""},
                      SerienFall{"FuenfterDonnerstagImFebruar", 1402, 5, false, ""},
                      SerienFall{"LetzterTag", 2000, 1, false, ""},
                      SerienFall{"VorletzterSonntagImDezember", 2712, 2, false, ""},
                      SerienFall{"Mittwochs", 3002, 1, true, ""},
                      SerienFall{"Werktage", 3007, 1, false, ""},
                      SerienFall{"Wochenende", 3008, 1, true, ""},
                      SerienFall{"ZusatztageAnMonatsgrenzen", 3001, 1, true,
                                 "+2023.11.30+2024.02.29+2024.12.31+2025.03.01+2025.03.10"},
                      SerienFall{"AusgelasseneTageAnMonatsgrenzen", 3007, 1, false,
                                 "-2024.01.01-2024.02.29-2024.05.31-2025.01.31"}),
    [](const auto& info) { return std::string(info.param.name); });

class ErsteAblage : public IndexFixture, public ::testing::Test {
protected:
    void SetUp() override
    {
        FeiertagsTabellenErzeugen();
        leeren();
    }
    void TearDown() override { leeren(); }
};

// A whole list filed at once, with days on both sides of 1899 and of the
// byte edges of day serials (255/256, 65535/65536), single days and ranges
// across them; then changed, so that the days filed at once are re-filed.
TEST_F(ErsteAblage, EveryDayEqualsThePlainPass)
{
    QRandomGenerator zufall(4711);
    const int mitten[] = {tag(1850, 6, 1), -1, 255, 65535, tag(2024, 1, 1)};
    static const int arten[] = {TypNormal, TypNormal, TypFeiertag, TypAufgabe, TypMehrtaegig, TypTagesfarbe};
    for (int i = 0; i < 3000; ++i) {
        const int mitte = mitten[zufall.bounded(static_cast<int>(std::size(mitten)))];
        const int von = mitte + zufall.bounded(-20, 21);
        auto t = neu(arten[zufall.bounded(static_cast<int>(std::size(arten)))], von + zufall.bounded(4) / 4.0,
                     "Eintrag", von + zufall.bounded(-2, 15));
        t->checkable = zufall.bounded(2) == 1;
        t->del = zufall.bounded(12) == 0 ? 1 : 0;
    }
    auto vergleichen = [&] {
        for (const int mitte : mitten)
            for (int d = mitte - 25; d <= mitte + 40; ++d)
                ASSERT_EQ(perIndex(d), perDurchlauf(d)) << datum::FormatDatum(d).toStdString();
    };
    vergleichen();
    for (int k = 0; k < 200; ++k) {
        const TerminPtr& t = AlleTermine[zufall.bounded(static_cast<quint32>(AlleTermine.size()))];
        t->DatumZeit = mitten[zufall.bounded(static_cast<int>(std::size(mitten)))] + zufall.bounded(-20, 21);
        t->changed();
    }
    AlleTermine.entfernen(0);
    TagCache.Clear();
    vergleichen();
}

class AdressTabelle : public IndexFixture, public ::testing::Test {
protected:
    void SetUp() override
    {
        FeiertagsTabellenErzeugen();
        leeren();
    }
    void TearDown() override { leeren(); }

    static void verschieben(const TerminPtr& t, int d)
    {
        t->DatumZeit = d;
        t->changed();
        TagCache.Clear();
    }

    static bool liegtAuf(const TerminPtr& t, int d)
    {
        const auto liste = perIndex(d);
        EXPECT_EQ(liste, perDurchlauf(d)) << datum::FormatDatum(d).toStdString();
        return std::find(liste.begin(), liste.end(), t) != liste.end();
    }
};

// The first edit after the first filing: the table is made then, from
// every filed entry.
TEST_F(AdressTabelle, FirstEditAfterFirstFiling)
{
    const int montag = tag(2024, 3, 4);
    const auto a = neu(TypNormal, montag, "a");
    const auto b = neu(TypNormal, montag, "b");
    ASSERT_TRUE(liegtAuf(b, montag));
    verschieben(b, montag + 1);
    EXPECT_FALSE(liegtAuf(b, montag));
    EXPECT_TRUE(liegtAuf(b, montag + 1));
    EXPECT_TRUE(liegtAuf(a, montag));
}

// Entries appended and removed before the first edit are filed without a
// table; the table made afterwards holds the entries as they are then.
TEST_F(AdressTabelle, ListChangedBeforeTheFirstEdit)
{
    const int montag = tag(2024, 3, 4);
    const auto a = neu(TypNormal, montag, "a");
    const auto weg = neu(TypNormal, montag, "weg");
    ASSERT_TRUE(liegtAuf(a, montag));
    const auto c = neu(TypNormal, montag, "c");
    AlleTermine.entfernen(1);
    TagCache.Clear();
    ASSERT_TRUE(liegtAuf(c, montag));
    ASSERT_FALSE(liegtAuf(weg, montag));

    verschieben(c, montag + 2);
    verschieben(weg, montag + 2);  // no longer listed: passed over
    EXPECT_TRUE(liegtAuf(c, montag + 2));
    EXPECT_FALSE(liegtAuf(c, montag));
    EXPECT_FALSE(liegtAuf(weg, montag + 2));
    verschieben(a, montag + 3);
    EXPECT_TRUE(liegtAuf(a, montag + 3));
}

// Once made, the table follows every later change of the list.
TEST_F(AdressTabelle, ListChangedAfterTheFirstEdit)
{
    const int montag = tag(2024, 3, 4);
    const auto a = neu(TypNormal, montag, "a");
    ASSERT_TRUE(liegtAuf(a, montag));
    verschieben(a, montag + 1);
    ASSERT_TRUE(liegtAuf(a, montag + 1));

    const auto d = neu(TypNormal, montag, "d");
    AlleTermine.entfernen(0);
    TagCache.Clear();
    ASSERT_TRUE(liegtAuf(d, montag));
    verschieben(d, montag + 4);
    EXPECT_TRUE(liegtAuf(d, montag + 4));
    EXPECT_FALSE(liegtAuf(d, montag));
    verschieben(a, montag + 4);
    EXPECT_FALSE(liegtAuf(a, montag + 4));
}

// With a low highest number the order numbers run out after a few
// filings: the index starts afresh whenever the new entries could pass it,
// and every day still lists exactly the entries filed under it, in list
// order, through appends, removals, edits in place and whole new lists.
TEST(IndexNummern, NachDerHoechstenFaengtDerIndexNeuAn)
{
    QRandomGenerator zufall(17);
    const int erster = tag(2024, 3, 1);
    const auto eintrag = [&] {
        const int von = erster + zufall.bounded(10);
        auto t = NeuerTermin(zufall.bounded(2) ? TypNormal : TypMehrtaegig, von + zufall.bounded(4) / 4.0,
                             QStringLiteral("x"), von + zufall.bounded(-1, 4));
        const int mark = zufall.bounded(6);
        t->del = mark == 0 ? 1 : mark == 1 ? 17 : 0;
        return t;
    };
    const auto faellt = [](const TTermin& t, int d) {
        const int von = datum::Tag(t.DatumZeit);
        const int bis = t.Typ == TypMehrtaegig ? datum::Tag(t.DatumZeitEnde) : von;
        return t.del != 1 && von <= d && d <= bis;
    };

    TerminListe liste;
    for (int i = 0; i < 20; ++i)
        liste.append(eintrag());
    TerminIndex index(64);
    for (int runde = 0; runde < 300; ++runde) {
        switch (zufall.bounded(4)) {
        case 0:
            if (liste.size() < 40)
                liste.append(eintrag());
            break;
        case 1:
            if (liste.size() > 1)
                liste.entfernen(zufall.bounded(static_cast<quint32>(liste.size())));
            break;
        case 2: {
            const TerminPtr& t = liste[zufall.bounded(static_cast<quint32>(liste.size()))];
            *t = *eintrag();
            index.Geaendert(t.get());
            break;
        }
        default: {
            TerminListe::Container neue;
            for (const TerminPtr& t : liste)
                neue.push_back(std::make_shared<TTermin>(*t));
            liste.ersetzen(std::move(neue));
        }
        }
        index.Abgleichen(liste);
        for (int d = erster - 2; d <= erster + 14; ++d) {
            std::vector<TerminPtr> erwartet;
            for (const TerminPtr& t : liste)
                if (faellt(*t, d))
                    erwartet.push_back(t);
            ASSERT_EQ(index.Kandidaten(liste, d), erwartet) << "Runde " << runde << ", Tag " << d - erster;
        }
    }
}

}  // namespace
