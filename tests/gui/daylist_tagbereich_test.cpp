// The range of the day list: which day an item stands for, the item of a
// day, the item texts, the months setting and the today-row placement.

#include "daylist/tagbereich.h"
#include "platform/datum.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const int kNeujahr2014 = static_cast<int>(datum::AusDatum(QDate(2014, 1, 1)));

// One pair of item and day, checked in both directions, so datumVon and indexVon have to be exact
// inverses.
struct BereichFall {
    const char* name;
    TagBereich bereich;
    int index;
    int datum;
};

TEST(TagBereich, ItemUndDatumEntsprechenSich)
{
    const int t = kNeujahr2014;
    // The braces hold today, the offset and the half span. Item 0 is today + offset - half span,
    // so offset 37 with half span 150 gives t - 113.
    const BereichFall faelle[] = {
        {"first item of the default range", {t, 0, 150}, 0, t - 150},
        {"centre item is today", {t, 0, 150}, 150, t},
        {"last item", {t, 0, 150}, 300, t + 150},
        {"offset 37 moves item 0", {t, 37, 150}, 0, t + 37 - 150},
        {"negative offset", {t, -50, 15}, 15, t - 50},
        {"smallest range, last item", {t, 0, 15}, 30, t + 15},
        {"widest range, centre", {t, 0, 3600}, 3600, t},
    };
    for (const BereichFall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.bereich.datumVon(f.index), f.datum);
        EXPECT_EQ(f.bereich.indexVon(f.datum), f.index);
        EXPECT_TRUE(f.bereich.zeigt(f.datum));
    }
}

TEST(TagBereich, TageAusserhalbWerdenNichtGezeigt)
{
    // Offset 10 with half span 15 covers t - 5 to t + 25, both included. The days t - 6 and t + 26
    // are the first ones outside.
    const TagBereich b{kNeujahr2014, 10, 15};
    EXPECT_FALSE(b.zeigt(b.datumVon(0) - 1));
    EXPECT_FALSE(b.zeigt(b.datumVon(b.anzahl() - 1) + 1));
    EXPECT_TRUE(b.zeigt(b.datumVon(b.anzahl() - 1)));
}

TEST(TagBereich, AnzahlFolgtDerMonatseinstellung)
{
    struct Fall {
        int monate;
        int anzahl;
        int heuteIndex;
    };
    // A month counts as 15 days to either side, and the count is twice that plus today: 10 months
    // give 150 and 301 items. Settings are held between 1 and 240, so 0 acts like 1 and 500 like
    // 240.
    const Fall faelle[] = {{1, 31, 15}, {10, 301, 150}, {240, 7201, 3600}, {0, 31, 15}, {500, 7201, 3600}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.monate);
        const TagBereich b{kNeujahr2014, 0, HalbeSpanneAusMonaten(f.monate)};
        EXPECT_EQ(b.anzahl(), f.anzahl);
        EXPECT_EQ(b.indexVon(kNeujahr2014), f.heuteIndex);
    }
}

TEST(TagBereich, ItemTextIstDerTagInDezimal)
{
    // The free functions read these globals, so they are saved here and put back at the end. The
    // checks between are EXPECT, which lets the test go on to the restoring lines after a failure.
    const double altHeute = Heute;
    const int altVersatz = TagVersatz;
    const int altSpanne = HalbeSpanne;
    Heute = kNeujahr2014 + 0.75;  // the time of day does not count
    TagVersatz = 0;
    HalbeSpanne = 150;
    EXPECT_EQ(ItemText(150), QStringLiteral("41640"));
    EXPECT_EQ(ItemDatum(150), 41640);
    EXPECT_EQ(DatumItem(41640 + 3), 153);
    EXPECT_TRUE(DatumGezeigt(41640 + 150));
    EXPECT_FALSE(DatumGezeigt(41640 + 151));
    TagVersatz = 37;
    // Item 0 now stands for 41640 + 37 - 150 = 41527.
    EXPECT_EQ(ItemText(0), QString::number(41640 + 37 - 150));
    Heute = altHeute;
    TagVersatz = altVersatz;
    HalbeSpanne = altSpanne;
}

TEST(TagBereich, FixerMonatHack)
{
    EXPECT_EQ(FixerMonatHack(99, 1), 98);
    EXPECT_EQ(FixerMonatHack(99, 31), 68);
    EXPECT_EQ(FixerMonatHack(3, 17), 0);
    EXPECT_EQ(FixerMonatHack(3), 0);
    // Without a second argument the day of the month comes from the current date.
    EXPECT_EQ(FixerMonatHack(99), 99 - QDate::currentDate().day());
}

TEST(TagBereich, TopIndexFuerHeute)
{
    struct Fall {
        const char* name;
        int halbeSpanne;
        int versatz;
        int heuteYOffset;
        int tagImMonat;
        int top;
    };
    // The top row is today's item - offset + 1, so offset 3 gives 150 - 3 + 1 = 148. The value 99
    // puts the 1st of the month on top: on the 15th that is 14 rows above today, 150 - 14 = 136.
    // Results outside the list are held at its ends, as 15 - 40 + 1 = -24 becomes 0 and 15 + 40 +
    // 1 = 56 becomes 30.
    const Fall faelle[] = {
        {"offset 1: today is the top row", 150, 0, 1, 10, 150},
        {"offset 3: two rows above today", 150, 0, 3, 10, 148},
        {"99 on the 15th: the 1st at the top", 150, 0, 99, 15, 136},
        {"99 on the 1st: today at the top", 150, 0, 99, 1, 150},
        {"0: today just above the view", 150, 0, 0, 10, 151},
        {"range moved: today's own item", 150, 20, 1, 10, 130},
        {"far above the list: clamped to the first item", 15, 0, 40, 10, 0},
        {"99 on the 31st in the smallest range: clamped", 15, 0, 99, 31, 0},
        {"far below the list: clamped to the last item", 15, 0, -40, 10, 30},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TagBereich b{kNeujahr2014, f.versatz, f.halbeSpanne};
        EXPECT_EQ(TopIndexFuerHeute(b, f.heuteYOffset, f.tagImMonat), f.top);
    }
}

}  // namespace
