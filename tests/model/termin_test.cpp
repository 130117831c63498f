/*
 * Checks a single entry and the entry list of a single day without the global list, the index or
 * the cache. The entry's part covers its starting values, its id and UTC stamp, its description,
 * the independence of its copies and its size. TerminSortierWert turns kind and time into one
 * number, and the day's sortiertEinfuegen and TermineSortieren are checked against the order that
 * these numbers give.
 */
#include "model/termin.h"
#include "platform/datum.h"

#include <QDateTime>
#include <QSet>
#include <gtest/gtest.h>

#include "zeitzone.h"

namespace {

// The entry belongs to the caller alone and is not put into AlleTermine. Fields not named here
// keep the values of a fresh TTermin.
TerminPtr termin(int typ, double datum, const QString& text = {})
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = datum;
    t->Text = text;
    return t;
}

QStringList texte(const TTag& tag)
{
    QStringList l;
    for (const auto& t : tag.termine)
        l << t->Text;
    return l;
}

TEST(Termin, FreshEntry)
{
    // The clock is read before and after the construction, so the stamp can be checked between the
    // two without assuming how long the construction takes.
    const double vorher = datum::JetztUTC();
    TTermin t;
    const double nachher = datum::JetztUTC();
    EXPECT_EQ(t.Rev, 0);
    EXPECT_EQ(t.del, 0);
    EXPECT_EQ(t.MTTiefe, -1);
    EXPECT_EQ(t.TFtiefe, -1);
    EXPECT_EQ(t.Typ, TypNormal);
    EXPECT_EQ(t.k, 0);
    EXPECT_GE(t.Timestamp, vorher);
    EXPECT_LE(t.Timestamp, nachher);
    // Ends the test on a wrong length, as the loop below would pass without a single check on an
    // empty id.
    ASSERT_EQ(t.TUID.size(), 8);
    for (QChar c : t.TUID.toString())
        EXPECT_TRUE(c.isDigit() || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) << int(c.unicode());
}

TEST(Termin, TimestampIsUtcNotLocal)
{
    // The zone must be set before the entry is made. New York is four or five hours behind UTC, so
    // a stamp in local time would miss by at least 4/24 of a day, far more than the five seconds
    // allowed below.
    const Zeitzone zone("America/New_York");
    TTermin t;
    const double utc = datum::AusQDateTime(QDateTime::currentDateTimeUtc());
    EXPECT_NEAR(t.Timestamp, utc, 1.0 / 86400.0 * 5);
}

TEST(Termin, IdsDoNotRepeat)
{
    // A set keeps equal ids once, so a single repetition would leave fewer than 20000.
    QSet<QString> ids;
    for (int i = 0; i < 20000; ++i)
        ids.insert(ZufallsID());
    EXPECT_EQ(ids.size(), 20000);
}

TEST(Termin, ChangedResetsRevisionAndStamps)
{
    TTermin t;
    t.Rev = 12;
    // Serial 1.0 lies in 1899 and 40000 in July 2009, so the check below passes only if changed()
    // has written a new stamp.
    t.Timestamp = 1.0;
    t.changed();
    EXPECT_EQ(t.Rev, 0);
    EXPECT_GT(t.Timestamp, 40000.0);
}

// A time gives 10000 plus the minute of the day: 09:30 is 10000 + 570 and 23:59 is 11439, the
// highest, still below the 25000 of an entry without a time. The other known kinds follow in wide
// steps. An unknown kind gets 9999 and so comes before everything else.
TEST(Termin, SortKeys)
{
    const double tag = 41762;
    struct Fall {
        int typ;
        double datum;
        int key;
    } faelle[] = {
        {TypNormal, tag + 9.5 / 24, 10000 + 570},
        {TypSerie, tag + (23 * 60 + 59) / 1440.0, 11439},
        {TypNormal, tag, 25000},  // 00:00 exactly has no time
        {TypSerie, tag, 25000},
        {TypAufgabe, tag, 70000},
        {TypMehrtaegig, tag, 300000},
        {TypJaehrlich, tag, 400000},
        {TypTagesfarbe, tag, 500000},
        {TypFeiertag, tag, 600000},
        {7, tag, 9999},
        {11, tag, 9999},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TerminSortierWert(*termin(f.typ, f.datum)), f.key) << f.typ << " " << f.datum;
    // Seconds do not count.
    EXPECT_EQ(TerminSortierWert(*termin(TypNormal, tag + (9 * 3600 + 10) / 86400.0)),
              TerminSortierWert(*termin(TypNormal, tag + (9 * 3600 + 50) / 86400.0)));
}

TEST(Tag, FreshDay)
{
    TTag d;
    EXPECT_EQ(d.date, 36526.0);
    EXPECT_EQ(datum::FormatDatum(d.date), QStringLiteral("01.01.2000"));
    EXPECT_EQ(d.selectedTermin, -1);
    EXPECT_EQ(d.mondphase, 0);
    EXPECT_TRUE(d.termine.empty());
}

// The keys arrive as 25000, 400000, 25000, 10720 and 70000. An equal key goes behind those already
// there, so ohne2 follows ohne1.
TEST(Tag, SortedInsertIsStable)
{
    const double tag = 41762;
    TTag d;
    d.sortiertEinfuegen(termin(TypNormal, tag, QStringLiteral("ohne1")));
    d.sortiertEinfuegen(termin(TypJaehrlich, tag, QStringLiteral("jahr")));
    d.sortiertEinfuegen(termin(TypNormal, tag, QStringLiteral("ohne2")));
    d.sortiertEinfuegen(termin(TypNormal, tag + 0.5, QStringLiteral("mittag")));
    d.sortiertEinfuegen(termin(TypAufgabe, tag, QStringLiteral("aufgabe")));
    EXPECT_EQ(texte(d), (QStringList{"mittag", "ohne1", "ohne2", "aufgabe", "jahr"}));
}

TEST(Tag, InsertIntoUnsortedListGoesBehindLastNotGreaterKey)
{
    const double tag = 41762;
    TTag d;
    // Assigning the list directly leaves it unsorted, with the keys 600000, 25000 and 400000.
    // Inserting does not put that right: the holiday stays in front.
    d.termine = {termin(TypFeiertag, tag, QStringLiteral("fei")), termin(TypNormal, tag, QStringLiteral("ohne")),
                 termin(TypJaehrlich, tag, QStringLiteral("jahr"))};
    d.sortiertEinfuegen(termin(TypAufgabe, tag, QStringLiteral("aufgabe")));
    // 70000 >= 25000 at position 1 only: inserted behind it.
    EXPECT_EQ(texte(d), (QStringList{"fei", "ohne", "aufgabe", "jahr"}));
}

TEST(Tag, ResortKeepsEqualKeysInOrder)
{
    const double tag = 41762;
    TTag d;
    // The keys are 600000, 25000, 10360 and 25000. Only a stable sort is certain to keep a before
    // b.
    d.termine = {termin(TypFeiertag, tag, QStringLiteral("fei")), termin(TypNormal, tag, QStringLiteral("a")),
                 termin(TypNormal, tag + 0.25, QStringLiteral("frueh")), termin(TypNormal, tag, QStringLiteral("b"))};
    d.TermineSortieren();
    EXPECT_EQ(texte(d), (QStringList{"frueh", "a", "b", "fei"}));
}

// The label is padded to 17 characters so that the texts line up. A time is written only when it
// is not midnight, and a category only when k is not 0. Series and tasks show no date, and an
// unknown kind gives just its text.
TEST(Termin, Descriptions)
{
    const double tag = datum::AusDatum(QDate(2014, 5, 3));
    struct Fall {
        int typ;
        double datum;
        double ende;
        int k;
        const char* erwartet;
    } faelle[] = {
        {TypNormal, tag + 9.5 / 24, 0, 2, "normaler Termin: 03.05.2014 09:30 Text  (Kategorie 2)"},
        {TypNormal, tag, 0, 0, "normaler Termin: 03.05.2014 Text "},
        {TypJaehrlich, tag, 0, 0, "jährl. Termin:   03.05.2014 Text "},
        {TypMehrtaegig, tag, tag + 2, 0, "mehrtäg. Termin: 03.05.2014-05.05.2014 Text "},
        {TypFeiertag, tag, 0, 0, "Feiertag:        03.05.2014 Text "},
        {TypSerie, tag, 0, 1, "Serientermin:    Text  (Kategorie 1)"},
        {TypTagesfarbe, tag, tag + 1, 0, "Tagesfarbe:      03.05.2014-04.05.2014 Text "},
        {TypAufgabe, tag, 0, 0, "Aufgabe:         Text "},
        {8, tag, 0, 0, "Text "},
    };
    for (const auto& f : faelle) {
        auto t = termin(f.typ, f.datum, QStringLiteral("Text"));
        t->DatumZeitEnde = f.ende;
        t->k = f.k;
        EXPECT_EQ(t->toString(), QString::fromUtf8(f.erwartet));
    }
}

// The three rare texts, each read and set through its own pair.
struct SeltenerText {
    const char* name;
    const QString& (TTermin::*lesen)() const;
    void (TTermin::*setzen)(const QString&);
};

// Both tests below run over this table, so a further text of this sort is covered by them once it
// has its line here.
const SeltenerText kSelteneTexte[] = {
    {"STException", &TTermin::STException, &TTermin::setSTException},
    {"Links", &TTermin::Links, &TTermin::setLinks},
    {"Liste", &TTermin::Liste, &TTermin::setListe},
};

// Every way an entry is copied (a value, an assignment, a new shared entry
// as the editor and the synchronisation make them) gives a copy of its own:
// a text changed on one side is not changed on the other.
TEST(Termin, SelteneTexteSindWerte)
{
    for (const SeltenerText& f : kSelteneTexte) {
        SCOPED_TRACE(f.name);
        const QString alt = QStringLiteral("alt"), neu = QStringLiteral("neu");
        auto original = std::make_shared<TTermin>();
        (original.get()->*f.setzen)(alt);
        // The pointer is taken out with get() because std::shared_ptr has no ->* operator.
        ASSERT_EQ((original.get()->*f.lesen)(), alt);

        // Copied while the original already holds a text: if the copy shared its storage, the next
        // change would show in the original.
        TTermin kopie = *original;
        (kopie.*f.setzen)(neu);
        EXPECT_EQ((original.get()->*f.lesen)(), alt);
        EXPECT_EQ((kopie.*f.lesen)(), neu);

        // Clearing is tried as well as replacing, since an emptied copy must not empty the
        // original.
        auto geteilt = std::make_shared<TTermin>(*original);
        (geteilt.get()->*f.setzen)(QString());
        EXPECT_EQ((original.get()->*f.lesen)(), alt);
        EXPECT_TRUE((geteilt.get()->*f.lesen)().isEmpty());

        TTermin ziel;
        // The target has none of the rare texts yet, so the assignment has to give it storage of
        // its own. This time the original is changed afterwards and the target must keep the old
        // text.
        ziel = *original;
        (original.get()->*f.setzen)(neu);
        EXPECT_EQ((ziel.*f.lesen)(), alt);
        EXPECT_EQ((original.get()->*f.lesen)(), neu);
        EXPECT_EQ((kopie.*f.lesen)(), neu);
    }
}

// The texts are independent of each other: setting or clearing one keeps
// the others, also when the last one is cleared and a text is set again.
TEST(Termin, SelteneTexteGetrennt)
{
    TTermin t;
    for (const SeltenerText& f : kSelteneTexte)
        EXPECT_TRUE((t.*f.lesen)().isEmpty()) << f.name;
    // All three are set before one is cleared, so that a clearing which dropped the others with it
    // would be noticed.
    t.setLinks(QStringLiteral("https://example.org"));
    t.setListe(QStringLiteral("Einkauf"));
    t.setSTException(QStringLiteral("-2014.05.10"));
    t.setLinks(QString());
    EXPECT_TRUE(t.Links().isEmpty());
    EXPECT_EQ(t.Liste(), QStringLiteral("Einkauf"));
    EXPECT_EQ(t.STException(), QStringLiteral("-2014.05.10"));
    t.setListe(QString());
    t.setSTException(QString());
    for (const SeltenerText& f : kSelteneTexte)
        EXPECT_TRUE((t.*f.lesen)().isEmpty()) << f.name;
    // Setting one text after all were cleared must not bring back the old values of the other two.
    t.setListe(QStringLiteral("Haushalt"));
    EXPECT_EQ(t.Liste(), QStringLiteral("Haushalt"));
    EXPECT_TRUE(t.Links().isEmpty());
    EXPECT_TRUE(t.STException().isEmpty());
}

}  // namespace

// A large calendar holds one entry object per entry: the fields stay packed
// (three day serials, the codes and flags, the id in one word, the text,
// one pointer to the rare texts, the integers) with no room for padding or
// forgotten members.
TEST(Termin, BleibtSchlank)
{
    // An upper bound, so the entry may shrink but not grow past 96 bytes. On a 64-bit platform the
    // id's one word has eight bytes, one for each of its eight characters.
    EXPECT_LE(sizeof(TTermin), 96u);
    EXPECT_EQ(sizeof(TKennung), sizeof(void*));
}
