// The year overview's arithmetic (grid, hit test, magnifier placement,
// header texts) and its painting onto images.
#include "maler_hilfe.h"

#include "daylist/trefferkarte.h"
#include "dialogs/jahresuebersicht.h"
#include "model/tagcache.h"
#include "model/terminliste.h"

#include "model/kontrast.h"

#include <gtest/gtest.h>

using namespace malertest;

namespace {

int S(int j, int m, int t)
{
    return Serial(QDate(j, m, t));
}

// 1200 x 345: columns 100 wide, rows 10 high, starting January 2015 (a year
// whose February has 28 days).
JahresRaster Raster2015()
{
    return RasterFuer(QSize(1200, 345), 2015 * 12);
}

TEST(JahrRaster, StartMonatUndSpalten)
{
    // Opened in March 2015: January to December 2015, March is the third
    // column.
    const int start = JahresStartMonat(QDate(2015, 3, 20));
    EXPECT_EQ(start, 2015 * 12);
    const JahresRaster r = RasterFuer(QSize(1200, 345), start);
    EXPECT_EQ(r.monat(1), 1);
    EXPECT_EQ(r.jahr(1), 2015);
    EXPECT_EQ(r.monat(3), 3);
    EXPECT_EQ(r.monat(12), 12);
    EXPECT_EQ(r.jahr(12), 2015);
    // January and February: the start lies in the year before.
    const JahresRaster jan = RasterFuer(QSize(1200, 345), JahresStartMonat(QDate(2016, 1, 5)));
    EXPECT_EQ(jan.monat(1), 11);
    EXPECT_EQ(jan.jahr(1), 2015);
    EXPECT_EQ(jan.monat(3), 1);
    EXPECT_EQ(jan.jahr(3), 2016);

    // Client height 345: rows of 10 pixels, header type of 11 points.
    EXPECT_EQ(r.cw, 100);
    EXPECT_EQ(r.rh, 10);
    EXPECT_EQ(r.schriftGroesse(), 11);
    EXPECT_EQ(ZellenRechteck(r, 2, 3), QRect(100, 55, 99, 10));

    // The months stay within years 1 .. 99999.
    EXPECT_EQ(StartMonatBegrenzt(-5), kErsterStartMonat);
    EXPECT_EQ(StartMonatBegrenzt(kLetzterStartMonat + 1), kLetzterStartMonat);
    EXPECT_EQ(RasterFuer(QSize(1200, 345), 0).jahr(1), 1);
}

TEST(JahrRaster, TrefferTabelle)
{
    const JahresRaster r = Raster2015();
    struct Fall {
        QPoint p;
        std::optional<int> datum;
        int spalte;
        double anteil;
    };
    const Fall faelle[] = {
        {{5, 40}, S(2015, 1, 1), 1, 0.5},
        {{150, 35 + 27 * 10}, S(2015, 2, 28), 2, 0.0},
        {{150, 35 + 28 * 10 + 5}, std::nullopt, 0, 0},   // 29 February 2015 does not exist
        {{150, 35 + 30 * 10 + 9}, std::nullopt, 0, 0},   // 31 February neither
        {{1150, 35 + 30 * 10 + 9}, S(2015, 12, 31), 12, 0.9},
        {{1150, 35 + 31 * 10}, std::nullopt, 0, 0},      // below the last row
        {{50, 34}, std::nullopt, 0, 0},                   // header band, just above row 1
        {{50, 30}, std::nullopt, 0, 0},                   // header band, less than a row above
        {{-7, 40}, S(2015, 1, 1), 1, 0.5},                // held pointer left of the window
        {{1199, 36}, S(2015, 12, 1), 12, 0.1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.p.x() << "," << f.p.y());
        const std::optional<JahresZelle> z = ZelleAn(r, f.p);
        ASSERT_EQ(z.has_value(), f.datum.has_value());
        if (!z)
            continue;
        EXPECT_EQ(z->datum, *f.datum);
        EXPECT_EQ(z->spalte, f.spalte);
        EXPECT_NEAR(z->anteil, f.anteil, 1e-9);
    }

    // The rest of the width division (1205 = 12 * 100 + 5) lies right of the
    // twelfth column and belongs to it.
    const JahresRaster breit = RasterFuer(QSize(1205, 345), 2015 * 12);
    const auto rand = ZelleAn(breit, QPoint(1203, 40));
    ASSERT_TRUE(rand);
    EXPECT_EQ(rand->spalte, 12);
    EXPECT_EQ(rand->datum, S(2015, 12, 1));
    EXPECT_EQ(SpalteAn(breit, 5000), 12);
}

TEST(JahrRaster, ZuKleineFlaechenOhneTreffer)
{
    // Too narrow for a column or too low for a row: no day anywhere, and
    // painting only fills the background.
    const QSize groessen[] = {{11, 500}, {0, 0}, {600, 65}, {600, 35}, {5, 20}, {-3, -3}};
    for (const QSize& g : groessen) {
        SCOPED_TRACE(testing::Message() << g.width() << "x" << g.height());
        const JahresRaster r = RasterFuer(g, 2015 * 12);
        EXPECT_FALSE(ZelleAn(r, QPoint(0, 40)));
        EXPECT_FALSE(ZelleAn(r, QPoint(3, 60)));
        if (r.cw <= 0) {
            EXPECT_FALSE(SpalteAn(r, 3));
        }
        if (g.width() > 0 && g.height() > 0) {
            QImage img = Bild(g.width(), g.height());
            QPainter p(&img);
            JahresUebersichtMalen(p, g, 2015 * 12, Optionen(), Grunddesign());
        }
    }
    // The window never gets that small.
    EXPECT_GE(kJahresMindestGroesse.width() / 12, 1);
    EXPECT_GE((kJahresMindestGroesse.height() - kJahresKopfHoehe) / 31, 1);
}

TEST(JahrRaster, JahresKopfText)
{
    const std::pair<int, const char*> faelle[] = {
        {2015, "'15"}, {2000, "'00"}, {2009, "'09"}, {1000, "'00"}, {9999, "'99"},
        {999, "999"},  {7, "7"},      {10000, "10000"},
    };
    for (const auto& [jahr, text] : faelle)
        EXPECT_EQ(JahresKopfText(jahr), QString::fromUtf8(text)) << jahr;
}

TEST(JahrRaster, LupeNebenDerSpalteUndImFenster)
{
    const JahresRaster r = Raster2015();
    // Right of the columns 1 to 6, left of the columns 7 to 12.
    const std::pair<int, int> links[] = {{1, 150}, {6, 650}, {7, 50}, {12, 550}};
    for (const auto& [spalte, x] : links)
        EXPECT_EQ(LupenLinks(r, spalte), x) << spalte;
    for (int spalte = 1; spalte <= 6; ++spalte)
        EXPECT_GE(LupenLinks(r, spalte), spalte * r.cw);
    for (int spalte = 7; spalte <= 12; ++spalte)
        EXPECT_LE(LupenLinks(r, spalte) + kLupenBildBreite, (spalte - 1) * r.cw);

    const std::array<int, 5> h{40, 50, 60, 40, 40};
    EXPECT_EQ(LupenBildHoehe(h), 234);
    // The pointer at 40 % of the middle day: its place in the picture is
    // 2 + 40 + 50 + 24.
    EXPECT_EQ(LupenOben(500, h, 0.4, 1000), 500 - 116);
    // Kept inside the window at the top and at the bottom.
    EXPECT_EQ(LupenOben(50, h, 0.4, 1000), 0);
    EXPECT_EQ(LupenOben(990, h, 0.4, 1000), 1000 - 234);
    // Taller than the window: its top edge stays visible.
    EXPECT_EQ(LupenOben(100, h, 0.0, 200), 0);
}

struct JahrMalen : ::testing::Test {
    DesignSicherung sicherung;
    GesamtDesign altJahr = JahresuebersichtDesign;

    void SetUp() override
    {
        FarbenUebernehmen(Grunddesign());
        AlleTermine.clear();
        TagCacheNeu();
    }
    void TearDown() override
    {
        JahresuebersichtDesign = altJahr;
        MarkierterTag.reset();
        TageslistenTreffer.leeren();
        AlleTermine.clear();
        TagCacheNeu();
    }
    static MalOptionen Am(int heute)
    {
        MalOptionen o = Optionen();
        o.heute = heute;
        return o;
    }
};

TEST_F(JahrMalen, KopfZellenDezemberUndHeute)
{
    QImage img = Bild(1200, 345);
    {
        QPainter p(&img);
        JahresUebersichtMalen(p, img.size(), 2015 * 12, Am(S(2015, 3, 15)), Grunddesign());
    }
    // Header band, the current month (column 3) highlighted, separators.
    EXPECT_EQ(Px(img, 50, 33), 0xA05628);
    EXPECT_EQ(Px(img, 250, 33), 0x005AAA);
    EXPECT_EQ(Px(img, 350, 33), 0xA05628);
    // The white header texts stay readable on the band and on the current
    // month.
    EXPECT_GE(Kontrast(0xFFFFFF, Px(img, 50, 33)), kTextKontrast);
    EXPECT_GE(Kontrast(0xFFFFFF, Px(img, 250, 33)), kTextKontrast);
    EXPECT_EQ(Px(img, 100, 20), 0xF0CAA6);
    EXPECT_EQ(Px(img, 101, 20), 0xF0CAA6);
    // White header texts in every column.
    for (int c = 0; c < 12; ++c)
        EXPECT_GT(Anzahl(img, QRect(c * 100 + 2, 4, 96, 28), 0xFFFFFF), 0) << c;

    // Days are drawn by the painter; February's rows 29 to 31 stay grey, and
    // so does the one-pixel gap right of every column.
    EXPECT_NE(Px(img, 150, 40), 0xC0C0C0);
    EXPECT_EQ(Anzahl(img, QRect(100, 35 + 28 * 10, 99, 30), 0xC0C0C0), 99 * 30);
    EXPECT_EQ(Px(img, 199, 100), 0xC0C0C0);
    // December's right border in black.
    EXPECT_EQ(Px(img, 1198, 100), 0x000000);
    EXPECT_EQ(Px(img, 1198, 300), 0x000000);
    // Today's frame only around 15 March (column 3, row 15).
    const QRect umHeute(197, 35 + 14 * 10 - 3, 105, 16);
    const int rahmen = Anzahl(img, umHeute, 0x4468FB);
    EXPECT_GT(rahmen, 0);
    EXPECT_EQ(Anzahl(img, img.rect(), 0x4468FB), rahmen);

    // No current month, no frame in a year that does not hold today.
    QImage anders = Bild(1200, 345);
    {
        QPainter p(&anders);
        JahresUebersichtMalen(p, anders.size(), 2030 * 12, Am(S(2015, 3, 15)), Grunddesign());
    }
    EXPECT_EQ(Anzahl(anders, anders.rect(), 0x4468FB), 0);
    EXPECT_EQ(Anzahl(anders, QRect(0, 30, 1200, 5), 0x005AAA), 0);
}

TEST_F(JahrMalen, MalenLaesstTreffernUndMarkierterTagUnberuehrt)
{
    // The day list's state before: a selected day and one hit record.
    const TagPtr gewaehlt = GetTag(S(2015, 6, 1));
    MarkierterTag = gewaehlt;
    const TerminPtr t = Termin(TypNormal, QStringLiteral("Liste"), S(2015, 6, 1));
    TageslistenTreffer.zeileBeginnen(S(2015, 6, 1), QRect(0, 0, 400, 40));
    TageslistenTreffer.eintragen(S(2015, 6, 1), t, 0, TrefferZone::Eintrag, QRect(0, 0, 100, 14));
    const std::vector<Treffer> vorher = TageslistenTreffer.alle();

    TerminListe::Container liste;
    liste.push_back(Termin(TypNormal, QStringLiteral("Im Juni"), S(2015, 6, 1)));
    liste.push_back(Termin(TypNormal, QStringLiteral("Im Juli"), S(2015, 7, 3)));
    AlleTermine.ersetzen(std::move(liste));
    TagCacheNeu();

    QImage img = Bild(1200, 345);
    {
        QPainter p(&img);
        JahresUebersichtMalen(p, img.size(), 2015 * 12, Am(S(2015, 6, 1)), Grunddesign());
    }
    LupenBildMalen(S(2015, 6, 1), LupenHoehen(S(2015, 6, 1)), Am(S(2015, 6, 1)), AktuellesDesign, 1);

    EXPECT_EQ(MarkierterTag, gewaehlt);
    ASSERT_EQ(TageslistenTreffer.alle().size(), vorher.size());
    EXPECT_EQ(TageslistenTreffer.alle()[0].rect, vorher[0].rect);
    EXPECT_EQ(TageslistenTreffer.alle()[0].termin, t);

    // Without a selected day none is chosen by the overview either.
    MarkierterTag.reset();
    {
        QPainter p(&img);
        JahresUebersichtMalen(p, img.size(), 2015 * 12, Am(S(2015, 6, 1)), Grunddesign());
    }
    EXPECT_FALSE(MarkierterTag);
}

TEST_F(JahrMalen, LupeFuenfTageMitMarkierterMitte)
{
    // Heights by the number of entries: one more line for each entry.
    GesamtDesign d = Grunddesign();
    d.TagGenerell.I_HoehenBerechnung = 1;
    FarbenUebernehmen(d);
    const int tag = S(2015, 6, 10);
    TerminListe::Container liste;
    for (int i = 0; i < 3; ++i)
        liste.push_back(Termin(TypNormal, QStringLiteral("Vorher %1").arg(i), tag - 1));
    liste.push_back(Termin(TypNormal, QStringLiteral("Danach"), tag + 2));
    liste.push_back(Termin(TypNormal, QStringLiteral("Danach 2"), tag + 2));
    AlleTermine.ersetzen(std::move(liste));
    TagCacheNeu();

    const std::array<int, 5> h = LupenHoehen(tag);
    const std::array<int, 5> erwartet{40, 40 + 2 * 14, 40, 40, 40 + 14};
    EXPECT_EQ(h, erwartet);
    // No month bar even on the 1st of a month.
    EXPECT_EQ(LupenHoehen(S(2015, 7, 1))[2], 40);

    const QImage bild = LupenBildMalen(tag, h, Am(-1), AktuellesDesign, 1);
    EXPECT_EQ(bild.size(), QSize(kLupenBildBreite, LupenBildHoehe(h)));
    // The frame around the picture.
    EXPECT_EQ(Px(bild, 0, 0), 0x4468FB);
    EXPECT_EQ(Px(bild, bild.width() - 1, bild.height() - 1), 0x4468FB);

    // Each row holds its day; only the middle one is drawn marked.
    int oben = 2;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QRect zeile(2, oben, kLupenTagBreite, h[static_cast<std::size_t>(i)]);
        QImage einzeln = Bild(kLupenBildBreite, LupenBildHoehe(h));
        Malen(einzeln, AktuellesDesign, GetTag(tag - 2 + i), zeile, Am(-1), ZeilenStatus{i == 2, false},
              Zeichenziel::Jahresvorschau);
        const QRect innen = zeile.adjusted(6, 6, -6, -6);
        EXPECT_EQ(bild.copy(innen), einzeln.copy(innen));
        oben += h[static_cast<std::size_t>(i)];
    }
    QImage unmarkiert = Bild(kLupenBildBreite, LupenBildHoehe(h));
    const QRect mitte(2, 2 + h[0] + h[1], kLupenTagBreite, h[2]);
    Malen(unmarkiert, AktuellesDesign, GetTag(tag), mitte, Am(-1), {}, Zeichenziel::Jahresvorschau);
    EXPECT_NE(bild.copy(mitte.adjusted(6, 6, -6, -6)), unmarkiert.copy(mitte.adjusted(6, 6, -6, -6)));
}

}  // namespace
