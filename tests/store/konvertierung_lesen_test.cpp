// Reading the previous version's T3.txt, S.txt and B.txt into new entries.
#include "platform/datum.h"
#include "store/konvertierung.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

using namespace konvertierung;

namespace {

constexpr int kTag = 40000;  // 2009-07-06

// One day group of T3.txt: the day, its colour, appointments (lines 3..),
// multi-day slots (lines 11..14) and the holiday text.
QStringList Gruppe(int tag, const QString& farbe = {}, const QStringList& termine = {},
                   const QStringList& mehrtaegig = {}, const QString& feiertag = {})
{
    // Sixteen empty lines, of which index 2 stays empty. Appointments start at 3 and the multi-day
    // slots at 11, so more than eight appointments would spill into the slots.
    QStringList g(16);
    g[0] = QString::number(tag);
    g[1] = farbe;
    for (int i = 0; i < termine.size(); ++i)
        g[3 + i] = termine[i];
    // The position in the list is the slot number, and runs are formed within one slot. To fill
    // only slot 2, pass an empty string first.
    for (int i = 0; i < mehrtaegig.size(); ++i)
        g[11 + i] = mehrtaegig[i];
    g[15] = feiertag;
    return g;
}

// The fields of an entry that the run test compares, with the days kept as day numbers.
struct Spanne {
    int typ;
    double von;
    double bis;
    QString text;
};

// Keeps the order of the result, because the test compares entry by entry, including which kind
// comes first.
std::vector<Spanne> Spannen(const Ergebnis& e)
{
    std::vector<Spanne> s;
    for (const TerminPtr& t : e.termine)
        s.push_back({t->Typ, t->DatumZeit, t->DatumZeitEnde, t->Text});
    return s;
}

}  // namespace

// Equal texts in the same slot on consecutive days merge into one entry. Slot 1 has "Urlaub" on
// 40000, 40001 and 40003, which gives the runs 40000 to 40001 and 40003 alone. Day colours merge
// by the same rule, and 40002 with its other colour separates the two runs of 255. Day 40003 comes
// before 40002 in the input, so the groups need not be sorted.
TEST(Version5T3, MehrtagesLaeufeJeSlotUndTagesfarben)
{
    QStringList z;
    z << Gruppe(kTag, QStringLiteral("255"), {}, {QStringLiteral("Urlaub"), QStringLiteral("Urlaub")})
      << Gruppe(kTag + 1, QStringLiteral("255"), {}, {QStringLiteral("Urlaub")})
      << Gruppe(kTag + 3, QStringLiteral("255"), {}, {QStringLiteral("Urlaub")})
      << Gruppe(kTag + 2, QStringLiteral("65280"))
      << QStringList{QStringLiteral("1"), QStringLiteral("2")};  // incomplete group: ignored
    const Ergebnis e = T3Lesen(z);
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    const std::vector<Spanne> s = Spannen(e);
    // Must stop the test on a mismatch: the loop below runs over s and would read past the end of
    // erwartet if there were more entries.
    ASSERT_EQ(s.size(), 6u);
    const Spanne erwartet[] = {
        {TypMehrtaegig, kTag, kTag + 1, QStringLiteral("Urlaub")},
        {TypMehrtaegig, kTag + 3, kTag + 3, QStringLiteral("Urlaub")},
        {TypMehrtaegig, kTag, kTag, QStringLiteral("Urlaub")},  // slot 2 by itself
        {TypTagesfarbe, kTag, kTag + 1, QStringLiteral("...")},
        {TypTagesfarbe, kTag + 2, kTag + 2, QStringLiteral("...")},
        {TypTagesfarbe, kTag + 3, kTag + 3, QStringLiteral("...")},
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].typ, erwartet[i].typ);
        EXPECT_EQ(s[i].von, erwartet[i].von);
        EXPECT_EQ(s[i].bis, erwartet[i].bis);
        EXPECT_EQ(s[i].text, erwartet[i].text);
    }
    // Indexes 3 and 4 are the first two colour runs, after the three multi-day entries.
    EXPECT_EQ(e.termine[3]->TFcolor, 255);
    EXPECT_EQ(e.termine[4]->TFcolor, 65280);
}

TEST(Version5T3, MarkierungUhrzeitUndText)
{
    struct Fall {
        QString zeile;
        int k;
        QTime zeit;  // invalid = midnight
        QString text;
    };
    // The first character may be a marker: § gives k 1, $ gives 2, % gives 3 and & gives 4. Only
    // one is taken, so "%&8:15 zwei" keeps its & in the text although the time behind it is still
    // found and cut out. Something that only resembles a time, such as 12:3x or 25:00, stays in
    // the text. Double quotes become single ones.
    const Fall faelle[] = {
        {QStringLiteral("§10:00 Treffen"), 1, QTime(10, 0), QStringLiteral(" Treffen")},
        {QStringLiteral("§9:30 Treffen"), 1, QTime(9, 30), QStringLiteral(" Treffen")},
        {QStringLiteral("12:3x Text"), 0, {}, QStringLiteral("12:3x Text")},
        {QStringLiteral("$25:00 spät"), 2, {}, QStringLiteral("25:00 spät")},
        {QStringLiteral("&9:0"), 4, {}, QStringLiteral("9:0")},  // 3 characters after the marker: no time
        {QStringLiteral("%&8:15 zwei"), 3, QTime(8, 15), QStringLiteral("& zwei")},
        {QStringLiteral("Er sagte \"ja\""), 0, {}, QStringLiteral("Er sagte 'ja'")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile.toStdString());
        const Ergebnis e = T3Lesen(Gruppe(kTag, {}, {f.zeile}));
        ASSERT_TRUE(e.ok());
        ASSERT_EQ(e.termine.size(), 1u);
        const TTermin& t = *e.termine[0];
        EXPECT_EQ(t.Typ, TypNormal);
        EXPECT_EQ(t.k, f.k);
        EXPECT_EQ(t.Text, f.text);
        EXPECT_EQ(datum::ZuDatum(t.DatumZeit), datum::ZuDatum(kTag));
        // With a valid time the value lies within the day; without one it is exactly 40000.
        EXPECT_DOUBLE_EQ(t.DatumZeit, f.zeit.isValid() ? datum::AusDatumZeit(datum::ZuDatum(kTag), f.zeit) : kTag);
        // Converted entries get an eight-character TUID and start at revision 0.
        EXPECT_EQ(t.TUID.size(), 8);
        EXPECT_EQ(t.Rev, 0);
    }
}

TEST(Version5T3, FeiertageUndReihenfolge)
{
    // Within a day the appointments come first, in line order, and the holiday follows. Its quotes
    // are replaced as in appointments.
    QStringList z = Gruppe(kTag, {}, {QStringLiteral("a"), QStringLiteral("b")}, {}, QStringLiteral("Fest \"X\""));
    const Ergebnis e = T3Lesen(z);
    ASSERT_EQ(e.termine.size(), 3u);
    EXPECT_EQ(e.termine[0]->Text, QStringLiteral("a"));
    EXPECT_EQ(e.termine[1]->Text, QStringLiteral("b"));
    EXPECT_EQ(e.termine[2]->Typ, TypFeiertag);
    EXPECT_EQ(e.termine[2]->Text, QStringLiteral("Fest 'X'"));
    // An empty file is no error; it just holds no entries.
    EXPECT_TRUE(T3Lesen({}).ok());
    EXPECT_TRUE(T3Lesen({}).termine.empty());
}

TEST(Version5Dateien, FalscheZahlenLiefernNichts)
{
    // One unreadable number rejects the whole file. The valid appointment "a" in the same group is
    // dropped as well, so a caller never gets half a result.
    QStringList t3 = Gruppe(kTag, {}, {QStringLiteral("a")});
    t3[0] = QStringLiteral("gestern");
    QStringList farbe = Gruppe(kTag, QStringLiteral("rot"), {QStringLiteral("a")});
    // A series group has seven lines: four numbers for the rule, first day, last day and text.
    // Here the second number is wrong.
    const QStringList s{QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("0"),
                        QString::number(kTag), QString::number(kTag + 9), QStringLiteral("a")};
    for (const Ergebnis& e : {T3Lesen(t3), T3Lesen(farbe), SLesen(s)}) {
        EXPECT_FALSE(e.ok());
        EXPECT_TRUE(e.termine.empty());
    }
}

TEST(Version5S, RegelnUndText)
{
    struct Fall {
        QStringList gruppe;
        int stconfi;
        int nummer;
        int k;
        QString text;
        QTime zeit;
    };
    const QString von = QString::number(kTag), bis = QString::number(kTag + 30);
    // The first number picks the kind of rule and gives the thousands of STconfi. For 1, 2, 3, 4
    // the result is 1304, while the 2 goes to STconfiNumber. Kind 3 has no such number and adds
    // the second one directly: 3, 5 gives 3005. Empty numbers count as 0, and the unknown kind 9
    // ends up as 0. Unlike in T3.txt, double quotes in the text stay.
    const Fall faelle[] = {
        {{"3", "5", "", "", von, bis, "Müll"}, 3005, 0, 0, "Müll", {}},
        {{"1", "2", "3", "4", von, bis, "§9:15 Chor"}, 1304, 2, 1, " Chor", QTime(9, 15)},
        {{"2", "1", "0", "7", von, bis, "\"x\""}, 2007, 1, 0, "\"x\"", {}},
        {{"0", "7", "2", "", von, bis, "$12:3x"}, 2, 7, 2, "12:3x", {}},
        {{"9", "", "", "", von, bis, "frei"}, 0, 0, 0, "frei", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gruppe.join(QLatin1Char('|')).toStdString());
        const Ergebnis e = SLesen(f.gruppe);
        ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
        ASSERT_EQ(e.termine.size(), 1u);
        const TTermin& t = *e.termine[0];
        EXPECT_EQ(t.Typ, TypSerie);
        EXPECT_EQ(t.STconfi, f.stconfi);
        EXPECT_EQ(t.STconfiNumber, f.nummer);
        EXPECT_EQ(t.k, f.k);
        EXPECT_EQ(t.Text, f.text);
        EXPECT_DOUBLE_EQ(t.DatumZeit, f.zeit.isValid() ? datum::AusDatumZeit(datum::ZuDatum(kTag), f.zeit) : kTag);
        // The last day carries no time, even when the text supplied one for the start.
        EXPECT_EQ(t.DatumZeitEnde, kTag + 30);
    }
}

TEST(Version5B, SlotsAlsTageIm2000)
{
    // Twelve months of 31 slots each, so the index is (month - 1) * 31 + day - 1. Index 59 is 31 +
    // 28 and thus 29 February, which exists because 2000 is a leap year; 371 is 11 * 31 + 30, 31
    // December. Empty slots make no entry.
    QStringList z(372);
    z[0] = QStringLiteral("Neujahr");
    z[59] = QStringLiteral("Schalttag \"29\"");
    z[371] = QStringLiteral("Silvester");
    const Ergebnis e = BLesen(z);
    ASSERT_TRUE(e.ok());
    ASSERT_EQ(e.termine.size(), 3u);
    EXPECT_EQ(datum::ZuDatum(e.termine[0]->DatumZeit), QDate(2000, 1, 1));
    EXPECT_EQ(datum::ZuDatum(e.termine[1]->DatumZeit), QDate(2000, 2, 29));
    EXPECT_EQ(e.termine[1]->Text, QStringLiteral("Schalttag '29'"));
    EXPECT_EQ(datum::ZuDatum(e.termine[2]->DatumZeit), QDate(2000, 12, 31));
    EXPECT_EQ(e.termine[2]->Typ, TypJaehrlich);

    // A text in a slot without a real day fails the whole read instead of moving to a neighbouring
    // date. 123 is 3 * 31 + 30, and April has no day 31.
    for (int falsch : {30 + 31, 3 * 31 + 30, 372}) {  // 30 February, 31 April, beyond the grid
        QStringList b(falsch + 1);
        b[falsch] = QStringLiteral("x");
        const Ergebnis f = BLesen(b);
        EXPECT_FALSE(f.ok()) << falsch;
        EXPECT_TRUE(f.termine.empty());
    }
}

TEST(Version5Dateien, NamenOhneRuecksichtAufGrossschreibung)
{
    QTemporaryDir d;
    for (const char* name : {"t3.TXT", "2009-03-17.txt", "abcd-03-17.txt", "2009-03-1.txt", "Todo.txt"}) {
        QFile f(d.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The result carries the name as it is on disk, not as asked for, so it can be opened on a
    // case-sensitive file system. The missing S.txt gives an empty string.
    EXPECT_EQ(DateiImOrdner(d.path(), QStringLiteral("T3.txt")), d.filePath(QStringLiteral("t3.TXT")));
    EXPECT_EQ(DateiImOrdner(d.path(), QStringLiteral("S.txt")), QString());
    // A day note needs four, two and two digits. Letters in the year or a one-digit day rule a
    // file out.
    EXPECT_EQ(TagesnotizNamen(d.path()), QStringList{QStringLiteral("2009-03-17.txt")});
}
