// The entry half of the painter: bars of multi-day entries and day colours,
// the runs of yearly, normal, series and task entries and holiday entries,
// read back from the hit map and the pixels.
#include "daylist/trefferkarte.h"
#include "daylist/zeichenhilfe.h"
#include "maler_hilfe.h"
#include "model/designfarbe.h"
#include "model/tagcache.h"
#include "model/terminliste.h"

#include <gtest/gtest.h>

#include <map>

using namespace malertest;

namespace {

// A run of days of January 2026 painted one row each (40 pixels), in the
// order given, with the entries that fall on each day.
class MalerEintraege : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = Grunddesign();
        FarbenUebernehmen(d);
        MarkierterTag.reset();
        bild = Bild(400, 40 * 32);
    }
    void TearDown() override { MarkierterTag.reset(); }

    static double J(int tag) { return Serial(QDate(2026, 1, tag)); }

    TagPtr tagVon(int tag)
    {
        auto& t = tage[tag];
        if (!t) {
            std::vector<TerminPtr> liste;
            for (const TerminPtr& e : termine) {
                const int von = datum::Tag(e->DatumZeit);
                const int bis = std::max(von, datum::Tag(e->DatumZeitEnde));
                if (von <= J(tag) && J(tag) <= bis)
                    liste.push_back(e);
            }
            t = Tag(QDate(2026, 1, tag), liste);
        }
        return t;
    }
    QRect zeile(int tag) const { return QRect(0, (tag - 1) * 40, 400, 40); }

    void malen(std::initializer_list<int> reihenfolge, const MalOptionen& o = Optionen())
    {
        QPainter p(&bild);
        ZeichenCanvas zc{p, Zeichenziel::Suchliste, d, o, &karte, {}, 0, {}};
        for (int tag : reihenfolge)
            CDrawItem(zc, tagVon(tag), zeile(tag), {});
    }
    TerminPtr neu(int typ, const QString& text, double von, double bis = 0)
    {
        TerminPtr t = Termin(typ, text, von, bis);
        termine.push_back(t);
        return t;
    }
    QRect rechteck(int tag, const TerminPtr& t) const
    {
        const auto z = karte.zoneVon(static_cast<int>(J(tag)), t.get(), TrefferZone::Eintrag);
        return z ? z->rect : QRect();
    }

    DesignSicherung sicherung;
    GesamtDesign d;
    QImage bild;
    Trefferkarte karte;
    std::vector<TerminPtr> termine;
    std::map<int, TagPtr> tage;
};

}  // namespace

TEST_F(MalerEintraege, UeberlappendeMehrtagesbalkenBekommenEigeneTiefen)
{
    const TerminPtr a = neu(TypMehrtaegig, "A", J(3), J(7));
    const TerminPtr b = neu(TypMehrtaegig, "B", J(5), J(9));
    malen({3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(a->MTTiefe, 0);
    EXPECT_EQ(b->MTTiefe, 1);
    // On the 8th B runs alone and keeps its column: x 20 to 40.
    EXPECT_EQ(rechteck(8, b).left(), 20);
    EXPECT_EQ(Px(bild, 30, zeile(8).top() + 20), MehrtagesFarben[1]);
    EXPECT_NE(Px(bild, 10, zeile(8).top() + 20), MehrtagesFarben[0]);
    EXPECT_EQ(Px(bild, 10, zeile(4).top() + 20), MehrtagesFarben[0]);
}

TEST_F(MalerEintraege, TiefeAuchGegenNichtGezeichneteUeberlappung)
{
    // A is placed on the 1st, B far below on the 30th; their overlap (3rd
    // to 5th) is drawn only afterwards and must not show them in one column.
    const TerminPtr a = neu(TypMehrtaegig, "A", J(1), J(5));
    const TerminPtr b = neu(TypMehrtaegig, "B", J(3), J(30));
    malen({1});
    malen({30});
    malen({4});
    EXPECT_NE(a->MTTiefe, b->MTTiefe);
}

TEST_F(MalerEintraege, JahrzehntelangerBalkenBautKeineTage)
{
    const TerminPtr lang = neu(TypMehrtaegig, "lang", Serial(QDate(1900, 1, 1)), Serial(QDate(2199, 12, 31)));
    const TerminPtr kurz = neu(TypMehrtaegig, "kurz", J(10), J(12));
    malen({11});
    EXPECT_EQ(lang->MTTiefe, 0);
    EXPECT_EQ(kurz->MTTiefe, 1);
}

TEST_F(MalerEintraege, ZwoelfUeberlappendeTeilenTiefeElf)
{
    std::vector<TerminPtr> alle;
    for (int i = 0; i < 13; ++i)
        alle.push_back(neu(TypMehrtaegig, QString::number(i), J(5), J(6)));
    malen({5});
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(alle[static_cast<std::size_t>(i)]->MTTiefe, i);
    EXPECT_EQ(alle[11]->MTTiefe, 11);
    EXPECT_EQ(alle[12]->MTTiefe, 11);
}

TEST_F(MalerEintraege, UntereLinieSchwarzWennGleicheTiefeFolgt)
{
    const TerminPtr a = neu(TypMehrtaegig, "A", J(3), J(5));
    const TerminPtr c = neu(TypMehrtaegig, "C", J(6), J(8));
    const TerminPtr e = neu(TypMehrtaegig, "E", J(20), J(21));
    malen({3, 6, 5, 20, 21});
    ASSERT_EQ(a->MTTiefe, c->MTTiefe);
    EXPECT_EQ(Px(bild, 10, zeile(5).bottom() - 1), 0x000000);
    EXPECT_EQ(Px(bild, 10, zeile(21).bottom() - 1), 0xC0C0C0);
    // The first day has its cap on its first line.
    EXPECT_EQ(Px(bild, 10, zeile(3).top()), 0xC0C0C0);
}

TEST_F(MalerEintraege, UntereLinieSchwarzAuchWennDieFolgendeZeileNochNichtGemaltIst)
{
    // The day list paints its rows from top to bottom: the bar that follows
    // in the same column has not been drawn yet when its predecessor ends.
    const TerminPtr a = neu(TypMehrtaegig, "Urlaub", J(3), J(5));
    const TerminPtr b = neu(TypMehrtaegig, "Besuch", J(4), J(9));
    const TerminPtr c = neu(TypMehrtaegig, "Skifahren", J(6), J(8));
    AlleTermine.ersetzen(TerminListe::Container(termine.begin(), termine.end()));
    TagCacheNeu();
    malen({3, 4, 5, 6, 7, 8, 9});
    AlleTermine.clear();
    TagCacheNeu();
    ASSERT_EQ(a->MTTiefe, 0);
    ASSERT_EQ(b->MTTiefe, 1);
    ASSERT_EQ(c->MTTiefe, 0);
    EXPECT_EQ(Px(bild, 10, zeile(5).bottom() - 1), 0x000000);
    EXPECT_EQ(Px(bild, 30, zeile(9).bottom() - 1), 0xC0C0C0);
    EXPECT_EQ(Px(bild, 10, zeile(8).bottom() - 1), 0xC0C0C0);
}

TEST_F(MalerEintraege, SpaltenDerNormalenTermine)
{
    // Two multi-day columns (b = 20, a = 0): the first column starts at
    // L + 42, 8 pixels further with a bullet setting; later columns start
    // from L by the column pitch (100).
    neu(TypMehrtaegig, "M1", J(2), J(4));
    neu(TypMehrtaegig, "M2", J(2), J(4));
    std::vector<TerminPtr> normal;
    for (int i = 0; i < 7; ++i)
        normal.push_back(neu(TypNormal, QStringLiteral("N%1").arg(i), J(3)));
    d.TermineInfos.TI_NormaleTermine.I_AnzahlZeilenBzwSpalten = 3;
    struct Fall {
        int m;
        bool bullet;
        std::vector<int> spalte, zeile;
    };
    const Fall faelle[] = {
        {0, false, {42, 42, 42, 100, 100, 100, 200}, {0, 1, 2, 0, 1, 2, 0}},
        {1, false, {42, 42, 42, 100, 100, 100, 200}, {0, 1, 2, 0, 1, 2, 0}},
        {0, true, {50, 50, 50, 100, 100, 100, 200}, {0, 1, 2, 0, 1, 2, 0}},
    };
    for (const Fall& f : faelle) {
        d.TermineInfos.TI_NormaleTermine.I_HintereinanderOderUntereinander = f.m;
        MalOptionen o = Optionen();
        o.bulletNormal = f.bullet;
        tage.clear();
        malen({2, 3}, o);
        for (std::size_t i = 0; i < normal.size(); ++i) {
            const QRect r = rechteck(3, normal[i]);
            EXPECT_EQ(r.left(), f.spalte[i]) << "m " << f.m << " entry " << i;
            EXPECT_EQ(r.top() - zeile(3).top(), 2 + 14 * f.zeile[i]) << "m " << f.m << " entry " << i;
        }
    }
}

TEST_F(MalerEintraege, FuenfEintraegeInDreiSpaltenNebeneinander)
{
    std::vector<TerminPtr> normal;
    for (int i = 0; i < 5; ++i)
        normal.push_back(neu(TypNormal, QStringLiteral("N%1").arg(i), J(3)));
    d.TermineInfos.TI_NormaleTermine.I_AnzahlZeilenBzwSpalten = 3;
    d.TermineInfos.TI_NormaleTermine.I_HintereinanderOderUntereinander = 1;
    malen({3});
    const int spalte[] = {0, 0, 100, 100, 200};
    for (std::size_t i = 0; i < normal.size(); ++i)
        EXPECT_EQ(rechteck(3, normal[i]).left(), spalte[i]) << i;
}

TEST_F(MalerEintraege, JaehrlicheReihenfolge)
{
    const TerminPtr a = neu(TypJaehrlich, "A", J(3));
    const TerminPtr b = neu(TypJaehrlich, "B", J(3));
    const TerminPtr c = neu(TypJaehrlich, "C", J(3));
    struct Fall {
        int nurAndeuten;
        int a, b, c;  // index of each
    };
    const Fall faelle[] = {{0, 2, 1, 0}, {1, 0, 1, 2}};
    for (const Fall& f : faelle) {
        d.TermineInfos.TI_JaehrlicheTermine.I_NurAndeuten = f.nurAndeuten;
        tage.clear();
        malen({3});
        const int oben = zeile(3).top() + 2;
        EXPECT_EQ(rechteck(3, a).top(), oben + 14 * f.a);
        EXPECT_EQ(rechteck(3, b).top(), oben + 14 * f.b);
        EXPECT_EQ(rechteck(3, c).top(), oben + 14 * f.c);
    }
    d.TermineInfos.TI_JaehrlicheTermine.I_NurAndeuten = 2;
    tage.clear();
    malen({3});
    EXPECT_TRUE(rechteck(3, a).isNull());
}

TEST_F(MalerEintraege, FeiertagseintraegeRechtsNebeneinander)
{
    const TerminPtr erster = neu(TypFeiertag, "Erster", J(3));
    const TerminPtr zweiter = neu(TypFeiertag, "Zweiter", J(3));
    tagVon(3)->feiertagstext = QStringLiteral("Berechnet");
    malen({3});
    const QRect r1 = rechteck(3, erster);
    const QRect r2 = rechteck(3, zweiter);
    EXPECT_EQ(r1.top(), zeile(3).top() + 14);
    EXPECT_EQ(r1.left() + r1.width(), 401);  // right end R + O + 1
    EXPECT_EQ(r2.left() + r2.width(), r1.left() - 10);
    EXPECT_EQ(r2.top(), r1.top());

    d.EinzelTagInfos.ETI_BerechneteFeiertage.I_NurAndeuten = 1;
    tage.clear();
    karte.leeren();
    malen({3});
    EXPECT_TRUE(rechteck(3, erster).isNull()) << "hinted holiday element: no holiday entries";
}

TEST_F(MalerEintraege, TagesfarbenbalkenUndIhreZonen)
{
    d.TermineInfos.MTI_Tagesfarben.I_AbstandZumNaechsten = 2;
    const TerminPtr rot = neu(TypTagesfarbe, "rot", J(3), J(4));
    rot->TFcolor = 0x0000FF;
    const TerminPtr blau = neu(TypTagesfarbe, "blau", J(3), J(3));
    blau->TFcolor = 0xFF0000;
    malen({3, 4});
    EXPECT_EQ(rot->TFtiefe, 0);
    EXPECT_EQ(blau->TFtiefe, 1);
    // Width 6, gap 2: depth 0 covers 394..399, depth 1 386..391.
    EXPECT_EQ(Px(bild, 396, zeile(3).top() + 10), 0x0000FF);
    EXPECT_EQ(Px(bild, 388, zeile(3).top() + 10), 0xFF0000);
    EXPECT_EQ(rechteck(3, blau), QRect(386, zeile(3).top(), 6, 40));
    EXPECT_EQ(rechteck(4, rot), QRect(394, zeile(4).top(), 6, 40));
}

TEST_F(MalerEintraege, TagesfarbenTextNurAmLetztenTagImAndeutungsModus)
{
    const TerminPtr t = neu(TypTagesfarbe, "Urlaub", J(3), J(4));
    t->TFcolor = 0x00FF00;
    d.TermineInfos.MTI_Tagesfarben.I_BalkenBreite = 14;
    d.TermineInfos.MTI_Tagesfarben.F_Font = Schrift(7, 0x0000FF);
    for (int modus : {0, 1}) {
        d.TermineInfos.MTI_Tagesfarben.I_NurAndeuten = modus;
        tage.clear();
        bild = Bild(400, 40 * 32);
        t->TFtiefe = -1;
        malen({3, 4});
        const int text4 = Anzahl(bild, zeile(4), 0x0000FF);
        EXPECT_EQ(text4 > 0, modus == 1) << modus;
    }
}

TEST_F(MalerEintraege, AusgewaehlterEintragHatAuswahlkasten)
{
    const TerminPtr t = neu(TypNormal, "Wahl", J(3));
    MarkierterTag = tagVon(3);
    MarkierterTag->selectedTermin = 0;
    malen({3});
    EXPECT_GT(Anzahl(bild, zeile(3), 0x64BFFD), 0);
    EXPECT_EQ(Anzahl(bild, zeile(4), 0x64BFFD), 0);

    // In grey drawing the box keeps its fill while its outline turns grey.
    MalOptionen grau = Optionen();
    grau.grau = true;
    bild = Bild(400, 40 * 32);
    malen({3}, grau);
    EXPECT_GT(Anzahl(bild, zeile(3), 0x64BFFD), 0);
    EXPECT_EQ(Anzahl(bild, zeile(3), 0x4468FB), 0);
    const TColor rahmenGrau = 0x8D8D8D;  // (0xFB + 0x68 + 0x44) / 3
    EXPECT_GT(Anzahl(bild, zeile(3), rahmenGrau), 0);
}

TEST_F(MalerEintraege, BalkentextBeginntInDerErstenGezeigtenZeile)
{
    // A bar from the 1st to the 6th; the list shows the 3rd to the 6th and
    // repaints its rows in any order: the text runs up from its anchor in
    // the row of the 3rd, which every row writes at the same place.
    const TerminPtr t = neu(TypMehrtaegig, "Sommerreise", J(1), J(6));
    d.TermineInfos.MTI_MehrtaegigeTermine.I_NurAndeuten = 0;
    d.TermineInfos.MTI_MehrtaegigeTermine.F_Font = Schrift(8, 0x600000);
    auto malenMit = [&](std::initializer_list<int> reihenfolge) {
        QImage img = Bild(400, 40 * 8);
        QPainter p(&img);
        ZeichenCanvas zc{p, Zeichenziel::Suchliste, d, Optionen(), nullptr, {}, 0, {}};
        zc.zeilenRechteck = [&](int datum) -> std::optional<QRect> {
            const int tag = datum - static_cast<int>(J(1)) + 1;
            if (tag < 3 || tag > 6)
                return std::nullopt;
            return QRect(0, (tag - 3) * 40, 400, 40);
        };
        zc.ersterGezeigterTag = static_cast<int>(J(3));
        for (int tag : reihenfolge) {
            p.save();
            p.setClipRect(QRect(0, (tag - 3) * 40, 400, 40));
            CDrawItem(zc, tagVon(tag), QRect(0, (tag - 3) * 40, 400, 40), {});
            p.restore();
        }
        return img;
    };
    const QImage vorwaerts = malenMit({3, 4, 5, 6});
    const QImage rueckwaerts = malenMit({6, 5, 4, 3});
    const int text = Anzahl(vorwaerts, vorwaerts.rect(), 0x600000);
    EXPECT_GT(text, 0);
    EXPECT_GT(Anzahl(vorwaerts, QRect(0, 0, 400, 40), 0x600000), 0) << "starts in the first shown row";
    EXPECT_EQ(vorwaerts, rueckwaerts);
}

TEST_F(MalerEintraege, TagesfarbentextInJederZeileSeinesBalkens)
{
    // The text of a day colour runs up from the bottom of its last row; a
    // list that paints rows on their own draws each row's part of it.
    const TerminPtr t = neu(TypTagesfarbe, "Lange Ferien im Sommer", J(3), J(4));
    t->TFcolor = 0x00FF00;
    d.TermineInfos.MTI_Tagesfarben.I_BalkenBreite = 14;
    d.TermineInfos.MTI_Tagesfarben.I_NurAndeuten = 1;
    d.TermineInfos.MTI_Tagesfarben.F_Font = Schrift(8, 0x0000FF);
    QImage img = Bild(400, 80);
    {
        QPainter p(&img);
        ZeichenCanvas zc{p, Zeichenziel::Suchliste, d, Optionen(), nullptr, {}, 0, {}};
        zc.zeilenRechteck = [&](int datum) -> std::optional<QRect> {
            const int tag = datum - static_cast<int>(J(1)) + 1;
            if (tag < 3 || tag > 4)
                return std::nullopt;
            return QRect(0, (tag - 3) * 40, 400, 40);
        };
        zc.ersterGezeigterTag = static_cast<int>(J(3));
        for (int tag : {4, 3}) {
            p.save();
            p.setClipRect(QRect(0, (tag - 3) * 40, 400, 40));
            CDrawItem(zc, tagVon(tag), QRect(0, (tag - 3) * 40, 400, 40), {});
            p.restore();
        }
    }
    EXPECT_GT(Anzahl(img, QRect(0, 0, 400, 40), 0x0000FF), 0);
    EXPECT_GT(Anzahl(img, QRect(0, 40, 400, 40), 0x0000FF), 0);
}

TEST_F(MalerEintraege, ErsetzteTermineBelegenKeineTiefeMehr)
{
    // After a reload the old entries may still be held (by the hit map, a
    // day somebody keeps); their depths must not push the new bars aside.
    TerminListe::Container alt{Termin(TypMehrtaegig, "Reise", J(3), J(7))};
    const TerminPtr altesA = alt[0];
    AlleTermine.ersetzen(std::move(alt));
    {
        QPainter p(&bild);
        ZeichenCanvas zc{p, Zeichenziel::Suchliste, d, Optionen(), &karte, {}, 0, {}};
        CDrawItem(zc, Tag(QDate(2026, 1, 4), {altesA}), zeile(4), {});
    }
    ASSERT_EQ(altesA->MTTiefe, 0);

    TerminListe::Container neuListe{Termin(TypMehrtaegig, "Reise", J(3), J(7))};
    const TerminPtr neuesA = neuListe[0];
    AlleTermine.ersetzen(std::move(neuListe));
    {
        QPainter p(&bild);
        ZeichenCanvas zc{p, Zeichenziel::Suchliste, d, Optionen(), nullptr, {}, 0, {}};
        CDrawItem(zc, Tag(QDate(2026, 1, 5), {neuesA}), zeile(5), {});
    }
    EXPECT_EQ(neuesA->MTTiefe, 0);
    AlleTermine.clear();
}

TEST_F(MalerEintraege, BalkentextAufBildernAbDerErstenGemaltenZeile)
{
    // A picture paints its rows one after another without clipping: the
    // text starts below the top of the first row of the bar painted there.
    neu(TypMehrtaegig, "Sommerreise", J(1), J(6));
    d.TermineInfos.MTI_MehrtaegigeTermine.I_NurAndeuten = 0;
    d.TermineInfos.MTI_MehrtaegigeTermine.F_Font = Schrift(8, 0x600000);
    QImage img = Bild(400, 40 * 8);
    {
        QPainter p(&img);
        ZeichenCanvas zc{p, Zeichenziel::Druck, d, Optionen(), nullptr, {}, 0, {}};
        for (int tag = 2; tag <= 5; ++tag)
            CDrawItem(zc, tagVon(tag), QRect(0, (tag - 2) * 40, 400, 40), {});
    }
    QRect tinte;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < 40; ++x)
            if (Px(img, x, y) == 0x600000)
                tinte = tinte.united(QRect(x, y, 1, 1));
    ASSERT_FALSE(tinte.isEmpty());
    EXPECT_GE(tinte.top(), 3);
    EXPECT_LE(tinte.top(), 8);
    EXPECT_GT(tinte.bottom(), 40) << "the text runs on into the next rows";
}

TEST_F(MalerEintraege, JaehrlicheZeigenDasAlterImGezeichnetenJahr)
{
    const TerminPtr t = Termin(TypJaehrlich, "Geburtstag [1990]", Serial(QDate(1990, 1, 3)));
    tage[3] = Tag(QDate(2026, 1, 3), {t});
    malen({3});
    QImage leer = Bild(10, 10);
    QPainter p(&leer);
    Leinwand lw(p);
    lw.schrift(d.TermineInfos.TI_JaehrlicheTermine.F_Font);
    EXPECT_EQ(rechteck(3, t).width(), lw.TextWidth(QStringLiteral("Geburtstag (36)")));
}

TEST_F(MalerEintraege, ZuruecksetzenGibtJedemGelegtenBalkenNeueTiefe)
{
    const TerminPtr a = neu(TypMehrtaegig, "A", J(3), J(7));
    const TerminPtr b = neu(TypMehrtaegig, "B", J(5), J(9));
    const TerminPtr f = neu(TypTagesfarbe, "F", J(3), J(4));
    // A depth that came into the list with its entry, not from the painter.
    const TerminPtr mitgebracht = neu(TypNormal, "Alt", J(20));
    mitgebracht->MTTiefe = 2;
    AlleTermine.ersetzen(TerminListe::Container(termine.begin(), termine.end()));
    malen({3, 4, 5});
    ASSERT_EQ(a->MTTiefe, 0);
    ASSERT_EQ(b->MTTiefe, 1);
    ASSERT_EQ(f->TFtiefe, 0);

    // Edits in place after the bars were placed: A deleted, F retyped.
    a->del = 1;
    f->Typ = TypNormal;
    BalkentiefenZuruecksetzen();
    for (const TerminPtr& t : {a, b, f, mitgebracht}) {
        EXPECT_EQ(t->MTTiefe, -1) << t->Text.toStdString();
        EXPECT_EQ(t->TFtiefe, -1) << t->Text.toStdString();
    }

    // Drawn again without A, B takes the first column.
    termine.erase(termine.begin());
    tage.clear();
    malen({5, 6});
    EXPECT_EQ(b->MTTiefe, 0);
    AlleTermine.clear();
}
