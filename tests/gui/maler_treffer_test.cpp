// The entry texts and the hit map: what an entry shows, where its check box
// and link zones are, and that every row keeps its own hits.
#include "daylist/eintragtexte.h"
#include "daylist/farbe.h"
#include "daylist/trefferkarte.h"
#include "maler_hilfe.h"

#include <gtest/gtest.h>

using namespace malertest;

namespace {

// The map and the design live for one whole test, so several paints in a test write into the same
// map. The loops below count on a repaint of a day replacing what that day left there before.
class MalerTreffer : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = Grunddesign();
        FarbenUebernehmen(d);
        MarkierterTag.reset();
        // This map is global, unlike the member karte. It is emptied before and after every test
        // here, so no hits carry over from one test to the next.
        TageslistenTreffer.leeren();
    }
    void TearDown() override
    {
        MarkierterTag.reset();
        TageslistenTreffer.leeren();
    }

    // The image ends with the row: QRect's bottom is top + height - 1, so the default row has
    // bottom 39 and needs a height of 40.
    QImage malen(const TagPtr& tag, const MalOptionen& o = Optionen(), QRect zeile = QRect(0, 0, 400, 40))
    {
        QImage img = Bild(400, zeile.bottom() + 1);
        Malen(img, d, tag, zeile, o, {}, Zeichenziel::Suchliste, &karte);
        return img;
    }

    // Copies the global design and colours on construction, before SetUp overwrites them, and puts
    // them back on destruction, after TearDown.
    DesignSicherung sicherung;
    GesamtDesign d;
    Trefferkarte karte;
};

// Day number of the 13th and the key for its lookups in the hit map; kTag + 1 is the 14th.
const int kTag = Serial(QDate(2026, 1, 13));

}  // namespace

// Needs no painter, hence no fixture. The table pins down that the ² needs both sync and revision
// 0, that a time of midnight is not shown, and that hinting replaces time, text and mark with a
// single bullet.
TEST(MalerEintragtext, AngezeigterText)
{
    struct Fall {
        double zeit;
        int rev;
        bool sync, andeuten;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {0.0, 1, false, false, "Arzt"},
        {(9 * 60 + 5) / 1440.0, 1, false, false, "09:05 Arzt"},
        {0.0, 0, false, false, "Arzt"},
        {0.0, 0, true, false, "Arzt²"},
        {(9 * 60 + 5) / 1440.0, 0, true, true, "●"},
        {0.0, 1, true, false, "Arzt"},
    };
    for (const Fall& f : faelle) {
        // The time is the fraction of a day added to the day number: 9 * 60 + 5 = 545 minutes,
        // divided by 1440, is about 0.378 and must read back as 09:05.
        TerminPtr t = Termin(TypNormal, "Arzt", kTag + f.zeit);
        t->Rev = f.rev;
        EXPECT_EQ(EintragAnzeigeText(*t, t->Text, f.sync, f.andeuten), QString::fromUtf8(f.erwartet));
    }
    EXPECT_EQ(EintragAnzeigeText(*Termin(TypNormal, "§Markiert", kTag), QStringLiteral("§Markiert"), false, false),
              QStringLiteral("§Markiert"));
}

TEST_F(MalerTreffer, HakenZoneNurWoDerKastenSteht)
{
    TerminPtr t = Termin(TypNormal, "Aufgabe", kTag);
    t->checkable = true;
    struct Fall {
        int nurAndeuten;
        bool kasten;
    };
    for (const Fall f : {Fall{0, true}, Fall{1, false}}) {
        d.TermineInfos.TI_NormaleTermine.I_NurAndeuten = f.nurAndeuten;
        // Same day and same entry in both passes: the second one only passes if painting the row
        // again removes the check box zone of the first.
        const TagPtr tag = Tag(QDate(2026, 1, 13), {t});
        const QImage img = malen(tag);
        const auto eintrag = karte.zoneVon(kTag, t.get(), TrefferZone::Eintrag);
        ASSERT_TRUE(eintrag);
        const auto haken = karte.zoneVon(kTag, t.get(), TrefferZone::Haken);
        EXPECT_EQ(haken.has_value(), f.kasten) << f.nurAndeuten;
        // A point 5 right and 8 down lies on the box when there is one and on the bullet
        // otherwise. The box lies within the entry's rectangle, so the lookup has to prefer the
        // smaller zone.
        const QPoint links(eintrag->rect.left() + 5, eintrag->rect.top() + 8);
        const auto treffer = karte.treffer(kTag, links);
        ASSERT_TRUE(treffer);
        EXPECT_EQ(treffer->zone, f.kasten ? TrefferZone::Haken : TrefferZone::Eintrag) << f.nurAndeuten;
        if (f.kasten) {
            // The box is drawn where the zone is: its frame in the design's
            // frame grey.
            EXPECT_EQ(Px(img, haken->rect.left(), haken->rect.top() + 8), SymbolFarbenFuer(d).rand);
        } else {
            // No box, and the entry is no wider than the bullet it shows.
            QImage leer = Bild(50, 20);
            // Bild sets 3780 dots per metre, about 96 dpi, as for the painted row. Text measured
            // on this small image therefore has the same width as there.
            QPainter p(&leer);
            Leinwand lw(p);
            lw.schrift(d.TermineInfos.TI_NormaleTermine.F_Font);
            EXPECT_EQ(eintrag->rect.width(), lw.TextWidth(QStringLiteral("●")));
        }
    }
}

TEST_F(MalerTreffer, SerienterminOhneKasten)
{
    TerminPtr t = Termin(TypSerie, "Training", kTag);
    t->checkable = true;  // for a series entry: its end date applies
    malen(Tag(QDate(2026, 1, 13), {t}));
    // Makes sure the entry was drawn at all; otherwise the absent check box zone would prove
    // nothing.
    ASSERT_TRUE(karte.zoneVon(kTag, t.get(), TrefferZone::Eintrag));
    EXPECT_FALSE(karte.zoneVon(kTag, t.get(), TrefferZone::Haken));
}

TEST_F(MalerTreffer, LinkZoneWoDasSymbolSteht)
{
    // With a check box the text and the symbol move to the right, and the link zone has to move
    // with them.
    for (bool checkable : {false, true}) {
        TerminPtr t = Termin(TypNormal, "Seite", kTag);
        t->setLinks(QStringLiteral("https://example.org"));
        t->checkable = checkable;
        const QImage img = malen(Tag(QDate(2026, 1, 13), {t}));
        const auto link = karte.zoneVon(kTag, t.get(), TrefferZone::Link);
        const auto eintrag = karte.zoneVon(kTag, t.get(), TrefferZone::Eintrag);
        ASSERT_TRUE(link && eintrag);
        // The symbol is drawn inside the zone, and the entry ends with it.
        int bunt = 0;
        // Counts exact matches only, so blended edge pixels do not add to the sum. The colour is
        // 0x00BBGGRR: blue B0, green 50, red 10.
        for (int x = link->rect.left(); x <= link->rect.right(); ++x)
            for (int y = link->rect.top(); y <= link->rect.bottom(); ++y)
                if (Px(img, x, y) == 0x00B05010)
                    ++bunt;
        EXPECT_GT(bunt, 10) << checkable;
        EXPECT_EQ(link->rect.right(), eintrag->rect.right());
        const auto treffer = karte.treffer(kTag, link->rect.center());
        ASSERT_TRUE(treffer);
        EXPECT_EQ(treffer->zone, TrefferZone::Link);
        EXPECT_EQ(treffer->termin, t);
        // With a check box, 20 pixels skip past it onto the text; without one, 3 pixels are
        // enough.
        const auto text = karte.treffer(kTag, QPoint(eintrag->rect.left() + (checkable ? 20 : 3), eintrag->rect.top() + 6));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->zone, TrefferZone::Eintrag);
    }
}

TEST_F(MalerTreffer, JedeZeileBehaeltIhreTreffer)
{
    // One series entry on two days, the rows one above the other.
    TerminPtr serie = Termin(TypSerie, "Training", kTag);
    // Both days hold the same entry object, so the entry alone cannot tell the rows apart; the day
    // has to be part of the lookup.
    const TagPtr montag = Tag(QDate(2026, 1, 13), {serie});
    const TagPtr dienstag = Tag(QDate(2026, 1, 14), {serie});
    QImage img = Bild(400, 80);
    {
        // The block ends this painter before another one opens on the same image; Qt allows only
        // one active painter per image.
        QPainter p(&img);
        ZeichenCanvas zc{p, Zeichenziel::Tagesliste, d, Optionen(), &karte, {}, 0, {}};
        CDrawItem(zc, montag, QRect(0, 0, 400, 40), {});
        CDrawItem(zc, dienstag, QRect(0, 40, 400, 40), {});
    }
    const auto oben = karte.treffer(kTag, QPoint(5, 8));
    const auto unten = karte.treffer(kTag + 1, QPoint(5, 48));
    ASSERT_TRUE(oben && unten);
    EXPECT_EQ(oben->termin, serie);
    EXPECT_EQ(unten->termin, serie);
    EXPECT_LT(oben->rect.bottom(), 40);
    EXPECT_GE(unten->rect.top(), 40);
    // Each day answers only inside its own row: y 48 belongs to the 14th, y 8 to the 13th.
    EXPECT_FALSE(karte.treffer(kTag, QPoint(5, 48)));
    EXPECT_FALSE(karte.treffer(kTag + 1, QPoint(5, 8)));
    EXPECT_EQ(karte.zeile(kTag + 1), QRect(0, 40, 400, 40));

    // After scrolling, the 14th is drawn where the 13th was: the old row goes.
    {
        QPainter p(&img);
        ZeichenCanvas zc{p, Zeichenziel::Tagesliste, d, Optionen(), &karte, {}, 0, {}};
        CDrawItem(zc, dienstag, QRect(0, 0, 400, 40), {});
    }
    EXPECT_FALSE(karte.treffer(kTag, QPoint(5, 8)));
    EXPECT_TRUE(karte.zeile(kTag).isNull());
    ASSERT_TRUE(karte.treffer(kTag + 1, QPoint(5, 8)));
    // The 14th must also have given up its former place at y 40 to 79, not just gained the new
    // one.
    EXPECT_FALSE(karte.treffer(kTag + 1, QPoint(5, 48)));
}

TEST_F(MalerTreffer, BilderAendernDieTrefferkarteNicht)
{
    TerminPtr t = Termin(TypNormal, "Termin", kTag);
    const TagPtr tag = Tag(QDate(2026, 1, 13), {t});
    QImage liste = Bild(400, 40);
    Malen(liste, d, tag, QRect(0, 0, 400, 40), Optionen(), {}, Zeichenziel::Tagesliste, &TageslistenTreffer);
    // A copy, not a reference, so the comparison below is against the state before the picture was
    // painted.
    const auto vorher = TageslistenTreffer.alle();
    ASSERT_FALSE(vorher.empty());
    const QPoint drauf = vorher.front().rect.center();

    QImage druck = Bild(800, 200);
    // No map is passed here, and the row sits elsewhere with another size, so any zone written by
    // mistake would show up as a changed count or rectangle.
    Malen(druck, d, tag, QRect(100, 100, 700, 60), Optionen(), {}, Zeichenziel::Druck);
    // Stops the test on a different count, since the loop indexes both lists with the same i.
    ASSERT_EQ(TageslistenTreffer.alle().size(), vorher.size());
    for (std::size_t i = 0; i < vorher.size(); ++i)
        EXPECT_EQ(TageslistenTreffer.alle()[i].rect, vorher[i].rect);
    // The list's hit map still finds the entry where the list drew it.
    const auto treffer = TageslistenTreffer.treffer(kTag, drauf);
    ASSERT_TRUE(treffer);
    EXPECT_EQ(treffer->termin, t);
}

TEST_F(MalerTreffer, KategorieFarbenUndErledigt)
{
    struct Fall {
        const char* name;
        int k;
        bool kategorieFarben, grau, checked, erledigtGrau;
        TColor farbe;  // text pixels of this colour appear
        TColor fehlt;  // and none of this one
    };
    const SymbolFarben symbole = SymbolFarbenFuer(d);
    // Each case names a colour that must appear and one that must not. The last one turns on
    // category colours and grey for done entries together and expects the category to win.
    const Fall faelle[] = {
        {"Kategorie rot", 1, true, false, false, false, symbole.kategorien[0], 0x000000},
        {"ohne Kategoriefarben", 1, false, false, false, false, 0x000000, symbole.kategorien[0]},
        {"grau", 1, true, true, false, false, Farbe(symbole.kategorien[0], true), symbole.kategorien[0]},
        {"erledigt grau", 0, false, false, true, true, symbole.erledigt, 0x000000},
        {"Kategorie schlägt erledigt", 3, true, false, true, true, symbole.kategorien[2], symbole.erledigt},
    };
    for (const Fall& f : faelle) {
        TerminPtr t = Termin(TypNormal, "Farbe", kTag);
        t->k = f.k;
        t->checkable = f.checked;
        t->checked = f.checked;
        MalOptionen o = Optionen();
        o.kategorieFarben = f.kategorieFarben;
        o.grau = f.grau;
        o.erledigteGrau = f.erledigtGrau;
        const QImage img = malen(Tag(QDate(2026, 1, 13), {t}), o);
        const auto r = karte.zoneVon(kTag, t.get(), TrefferZone::Eintrag);
        ASSERT_TRUE(r);
        // Cuts off the 15 pixels of the check box, whose frame and tick would otherwise be counted
        // as text colours.
        const QRect text = r->rect.adjusted(f.checked ? 15 : 0, 0, 0, 0);
        EXPECT_GT(Anzahl(img, text, f.farbe), 0) << f.name;
        EXPECT_EQ(Anzahl(img, text, f.fehlt), 0) << f.name;
        if (f.checked) {  // the tick keeps its green, also in grey drawing
            EXPECT_GT(Anzahl(img, r->rect, symbole.haken), 0) << f.name;
        }
    }
}

TEST_F(MalerTreffer, MehrtagesbalkenInJederZeileGetroffen)
{
    // The end day counts as part of the bar, so it covers the 13th and the 14th.
    TerminPtr balken = Termin(TypMehrtaegig, "Reise", kTag, kTag + 1);
    QImage img = Bild(400, 80);
    {
        QPainter p(&img);
        ZeichenCanvas zc{p, Zeichenziel::Suchliste, d, Optionen(), &karte, {}, 0, {}};
        CDrawItem(zc, Tag(QDate(2026, 1, 13), {balken}), QRect(0, 0, 400, 40), {});
        CDrawItem(zc, Tag(QDate(2026, 1, 14), {balken}), QRect(0, 40, 400, 40), {});
    }
    // x 10 is in the middle of the first bar column, which is 20 pixels wide in this design; y 20
    // and y 60 are halfway down the two rows.
    const auto oben = karte.treffer(kTag, QPoint(10, 20));
    const auto unten = karte.treffer(kTag + 1, QPoint(10, 60));
    ASSERT_TRUE(oben && unten);
    EXPECT_EQ(oben->termin, balken);
    EXPECT_EQ(unten->termin, balken);
    // One bar, yet a zone of its own per row instead of one rectangle across both.
    EXPECT_NE(oben->rect, unten->rect);
}
