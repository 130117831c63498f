// The arithmetic of the printout of marked days: the picture plan, the
// printed size, the mapping of the preview page and the preview size.
#include "exchange/druckanordnung.h"
#include "exchange/ui/drucklayoutfenster.h"
#include "platform/datum.h"

#include <gtest/gtest.h>

namespace {

// Reduces a calendar date to the whole day number that BildPlanen takes. Consecutive dates give
// consecutive numbers, so a test can walk a date range with ++d.
int Tag(int j, int m, int t)
{
    return datum::Tag(datum::AusDatum(QDate(j, m, t)));
}

TEST(DruckAnordnung, EinTagInBeidenAnordnungen)
{
    const std::vector<int> d{Tag(2026, 5, 4)};
    const BildPlan neben = BildPlanen(d, {37}, 300, true);
    // With true a day goes into its month's column, and each column takes the width plus 5: 300 +
    // 5 = 305. The height is the row's 37 plus one pixel above it. With false the rows form one
    // list without the extra 5.
    EXPECT_EQ(neben.groesse, QSize(305, 38));
    const BildPlan unter = BildPlanen(d, {37}, 300, false);
    EXPECT_EQ(unter.groesse, QSize(300, 38));
    ASSERT_EQ(unter.tage.size(), 1u);
    EXPECT_EQ(unter.tage[0].zeile, QRect(1, 1, 300, 37));
}

TEST(DruckAnordnung, MonatsspaltenVomMonatDesErstenBisZumLetztenTag)
{
    // 30 January to 2 March: three columns at x = 1, w + 6, 2w + 11.
    std::vector<int> daten;
    std::vector<int> hoehen;
    // The range yields 32 days: indexes 0 and 1 are in January, 2 to 29 in February, 30 and 31 in
    // March. The indexes checked below rest on 2026 having a February of 28 days.
    for (int d = Tag(2026, 1, 30); d <= Tag(2026, 3, 2); ++d) {
        daten.push_back(d);
        hoehen.push_back(10);
    }
    const int w = 200;
    const BildPlan plan = BildPlanen(daten, hoehen, w, true);
    EXPECT_EQ(plan.groesse.width(), 3 * (w + 5));
    // February is the highest column: 28 days of 10 pixels.
    EXPECT_EQ(plan.groesse.height(), 1 + 28 * 10);
    ASSERT_EQ(plan.tage.size(), daten.size());
    EXPECT_EQ(plan.tage[0].zeile.topLeft(), QPoint(1, 1));
    EXPECT_EQ(plan.tage[1].zeile.topLeft(), QPoint(1, 11));
    EXPECT_EQ(plan.tage[2].zeile.topLeft(), QPoint(w + 6, 1));       // 1 February
    EXPECT_EQ(plan.tage[30].zeile.topLeft(), QPoint(2 * w + 11, 1));  // 1 March
    EXPECT_EQ(plan.tage[31].zeile.topLeft(), QPoint(2 * w + 11, 11));

    const BildPlan liste = BildPlanen(daten, hoehen, w, false);
    EXPECT_EQ(liste.groesse, QSize(w, 1 + int(daten.size()) * 10));
    EXPECT_EQ(liste.tage.back().zeile.topLeft(), QPoint(1, 1 + (int(daten.size()) - 1) * 10));
}

TEST(DruckAnordnung, UngleicheHoehenBestimmenDieBildhoehe)
{
    const std::vector<int> daten{Tag(2026, 4, 29), Tag(2026, 4, 30), Tag(2026, 5, 1)};
    const BildPlan plan = BildPlanen(daten, {50, 60, 200}, 100, true);
    // April stacks 50 + 60 = 110 and May holds 200, so the higher column gives 1 + 200 = 201; two
    // columns of 100 + 5 give 210.
    EXPECT_EQ(plan.groesse, QSize(210, 201));
    EXPECT_EQ(plan.tage[1].zeile, QRect(1, 51, 100, 60));
    EXPECT_EQ(plan.tage[2].zeile, QRect(106, 1, 100, 200));
}

TEST(DruckAnordnung, ZuGrosseBilderWerdenAbgelehnt)
{
    EXPECT_TRUE(BildGroesseErlaubt(QSize(3000, 20000)));
    EXPECT_FALSE(BildGroesseErlaubt(QSize(0, 10)));
    EXPECT_FALSE(BildGroesseErlaubt(QSize(40000, 10)));
    EXPECT_FALSE(BildGroesseErlaubt(QSize(10, 40000)));
    // Four bytes a pixel: 30000 x 30000 x 4. The memory for the whole picture counts here as well
    // as its sides.
    EXPECT_FALSE(BildGroesseErlaubt(QSize(30000, 30000)));  // 3.6 GB
}

TEST(DruckAnordnung, GedruckteGroesse)
{
    struct Fall {
        QSize bild;
        int aw, ah, zoom;
        QSize erwartet;
    };
    // The zoom applies after the fit. 1000 x 900 on 4000 x 1500 is first limited by the height to
    // 1666 x 1500, then halved to 833 x 750; zooming first would give 2000 x 1800 and end at the
    // full 1500.
    const Fall faelle[] = {
        {{1000, 500}, 4000, 5000, 100, {4000, 2000}},  // landscape fills the width
        {{1000, 500}, 4000, 5000, 50, {2000, 1000}},
        {{1000, 900}, 4000, 2000, 100, {2222, 2000}},  // too tall: the height decides
        {{1000, 900}, 4000, 1500, 50, {833, 750}},
        {{400, 1000}, 4000, 5000, 100, {2000, 5000}},  // portrait fills the height
        {{400, 1000}, 1000, 5000, 100, {1000, 2500}},  // too wide: the width decides
        {{500, 500}, 3000, 6000, 100, {3000, 3000}},   // square counts as landscape
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bild.width() << "x" << f.bild.height() << " " << f.zoom);
        EXPECT_EQ(GedruckteBildGroesse(f.bild, f.aw, f.ah, f.zoom), f.erwartet);
    }
    EXPECT_EQ(GedruckteBildGroesse(QSize(), 100, 100, 100), QSize());
}

TEST(DruckAnordnung, VorschauseiteAufsPapier)
{
    const QSize papier(4960, 7016);
    const QSize vorschau(210, 297);
    EXPECT_EQ(AufsPapier(0, papier.width(), vorschau.width()), 0);  // top left stays top left
    EXPECT_EQ(AufsPapier(105, papier.width(), vorschau.width()), 2480);
    // Both edges are mapped and cut to whole dots, and the size is their difference. Vertically
    // 103 becomes 2433 and 103 + 69 = 172 becomes 4063, a height of 1630; mapping the 69 directly
    // would give 1629.
    EXPECT_EQ(AufsPapier(QRect(21, 103, 69, 69), papier, vorschau),
              QRect(496, 2433, 2125 - 496, 4063 - 2433));
    // A preview without extent yields 0 instead of a division by zero.
    EXPECT_EQ(AufsPapier(5, 100, 0), 0);
}

TEST(DruckAnordnung, VorschaugroesseNachZoomUndSeite)
{
    struct Fall {
        QSize bild;
        QSize seite;
        int zoom;
        QSize erwartet;
    };
    // A tenth of the page side, cut to a whole number, stays free. For the upright picture 297 -
    // 29 = 268 is the height and 268 * 400 / 1000 = 107 the width; zoom 50 halves that to 134 and
    // 53.
    const Fall faelle[] = {
        {{1000, 400}, {210, 297}, 100, {189, 75}},  // 210 - 21
        {{1000, 400}, {297, 210}, 100, {268, 107}}, // 297 - 29
        {{400, 1000}, {210, 297}, 50, {53, 134}},
        {{400, 1000}, {210, 297}, 100, {107, 268}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zoom);
        EXPECT_EQ(VorschauGroesse(f.bild.width(), f.bild.height(), f.seite, f.zoom), f.erwartet);
    }
    EXPECT_EQ(VorschauGroesse(0, 10, {210, 297}, 100), QSize());
}

}  // namespace
