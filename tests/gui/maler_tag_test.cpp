// The day half of the painter: background, marks, month bar, the day's own
// texts, the moon and the note symbol, read back from the pixels.
#include "daylist/eintragtexte.h"
#include "daylist/trefferkarte.h"
#include "maler_hilfe.h"

#include <gtest/gtest.h>

using namespace malertest;

namespace {

// Colour values keep red in the low byte and blue in the high one, the same order Px returns, so
// 0x0000FF is red and 0xFF0000 is blue. The comparisons with painted pixels rely on this.
constexpr TColor kRot = 0x0000FF;
constexpr TColor kBlau = 0xFF0000;
constexpr TColor kGruen = 0x00FF00;
// Rows are 40 high, like I_Standardhoehe in Grunddesign. The separator line is therefore expected
// at y = 39, and y = 38 is the last line of the background.
const QRect kZeile(0, 0, 300, 40);

// Each test changes its own design d, paints one row into a fresh image and compares pixels. The
// painter also works with globals: sicherung copies the design and the day colours before SetUp
// overwrites them and puts them back when the fixture is destroyed. MarkierterTag is not part of
// that copy, so it is cleared by hand on both sides of a test.
class MalerTag : public ::testing::Test {
protected:
    void SetUp() override
    {
        d = Grunddesign();
        // Fills the global day colours from d. A test that changes a day colour afterwards has to
        // call this again, while changes to the single elements reach the painter through the d
        // that malen hands over.
        FarbenUebernehmen(d);
        MarkierterTag.reset();
    }
    void TearDown() override { MarkierterTag.reset(); }

    // The default target is Druck, which leaves MarkierterTag alone, so a plain call has no effect
    // on later ones. The image is made high enough for a row that starts lower down, but its width
    // assumes that the row starts at x = 0.
    QImage malen(const TagPtr& tag, const MalOptionen& o = Optionen(), ZeilenStatus st = {},
                 Zeichenziel ziel = Zeichenziel::Druck, QRect zeile = kZeile)
    {
        QImage img = Bild(zeile.width(), zeile.height() + zeile.top());
        Malen(img, d, tag, zeile, o, st, ziel);
        return img;
    }

    // The pixels of colour c, as a mask image.
    static QImage Maske(const QImage& img, TColor c)
    {
        // A mask holds nothing but the places of one exact colour. Text on the shaded row can so
        // be compared with text on white, because edge pixels blended with the background are left
        // out on both sides.
        QImage m(img.size(), QImage::Format_Mono);
        // A new QImage has undefined pixels, and without the fill two masks of the same text could
        // differ.
        m.fill(0);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (Px(img, x, y) == c)
                    m.setPixel(x, y, 1);
        return m;
    }

    // What element wie draws for text in the plain row, on white.
    QImage Erwartet(const NDEinzelTagInfos& wie, const QString& text, int orientation = 0, int xoffset = 0)
    {
        // The expected picture comes from the text routine itself and not from stored pixels. The
        // comparison thus covers text, element and position, and does not depend on how a font
        // looks on the machine that runs the test.
        QImage img = Bild(kZeile.width(), kZeile.height());
        QPainter p(&img);
        Leinwand lw(p);
        lw.pinselLeer();
        EinzelelementTexten(lw, wie, {0, 0, 300, 40}, xoffset, text, orientation);
        return img;
    }

    // Gives a visible element its own colour and left margin, so that a test can find it in the
    // row by colour alone.
    static NDEinzelTagInfos Element(TColor farbe, int randX)
    {
        NDEinzelTagInfos e;
        e.B_Sichtbar = true;
        e.I_randX = randX;
        e.I_randY = 2;
        e.F_Font = Schrift(9, farbe);
        return e;
    }

    DesignSicherung sicherung;
    GesamtDesign d;
};

// Takes the low byte, which is red. One channel is enough to follow the shading from top to
// bottom.
int Kanal(TColor c) { return c & 0xFF; }

}  // namespace

// Weekday colours rotate through three variants by month, so April is back at the first one.
// Saturday and Sunday have colours of their own, and Sunday also has a darker separator line.
TEST_F(MalerTag, HintergrundVerlaufUndTrennlinie)
{
    struct Fall {
        QDate tag;
        TColor oben;
        TColor trennlinie;
    };
    const Fall faelle[] = {
        {QDate(2026, 1, 13), 0xF0F0F0, 0xBEBEBE},  // Tuesday in January: first variant
        {QDate(2026, 3, 10), 0xF0E8F0, 0xBEBEBE},  // March: third variant
        {QDate(2026, 4, 14), 0xF0F0F0, 0xBEBEBE},  // April: first again
        {QDate(2026, 2, 10), 0xE8F0F0, 0xBEBEBE},  // February: second
        {QDate(2026, 1, 10), 0xD0F0D0, 0xBEBEBE},  // Saturday
        {QDate(2026, 1, 11), 0xD0D0F0, 0x878787},  // Sunday
    };
    for (const Fall& f : faelle) {
        const QImage img = malen(Tag(f.tag));
        EXPECT_EQ(Px(img, 150, 0), f.oben) << f.tag.toString().toStdString();
        // 16 darker towards the bottom, reached just below the last line.
        EXPECT_LT(Kanal(Px(img, 150, 38)), Kanal(f.oben) - 13);
        // With 0xF0 = 240 at the top, the channel at y = 38 has to lie between 224 and 226: nearly
        // the full 16 steps down, but never past them.
        EXPECT_GE(Kanal(Px(img, 150, 38)), Kanal(f.oben) - 16);
        // A count of 300 means that the line runs across the whole width without a gap.
        EXPECT_EQ(Anzahl(img, QRect(0, 39, 300, 1), f.trennlinie), 300);
    }
}

TEST_F(MalerTag, FlacherHintergrund)
{
    MalOptionen o = Optionen();
    o.flacheHintergruende = true;
    const QImage img = malen(Tag(QDate(2026, 1, 13)), o);
    EXPECT_EQ(Px(img, 150, 0), 0xF0F0F0);
    EXPECT_EQ(Px(img, 150, 38), 0xF0F0F0);
}

// The band is a horizontal gradient at the left that reaches its end colour at x = 60. Samples are
// taken at y = 0, where the vertical shading has not yet changed the colours, and x = 200 stands
// for the area right of the band.
TEST_F(MalerTag, BandUndAuswahl)
{
    const TagPtr tag = Tag(QDate(2026, 1, 13));
    const int heute = Serial(QDate(2026, 1, 13));
    struct Fall {
        const char* name;
        bool markiert, ziehen, istHeute;
        TColor links, bandEnde, rechts, trennlinie;
    };
    // For today the day colour 0xF0 = 240 less 8 gives 232 = 0xE8, hence 0xE8E8E8 at the end of
    // the band, while the area right of it keeps the full 0xF0F0F0.
    const Fall faelle[] = {
        // selected: band from the day colour into the selection colour, filled right of it
        {"markiert", true, false, false, 0xF0F0F0, 0xFFC080, 0xFFC080, 0x89C7FE},
        // today: from the today colour into the day colour lowered by 8
        {"heute", false, false, true, 0x00FFFF, 0xE8E8E8, 0xF0F0F0, 0xBEBEBE},
        // today and selected: into the selection colour
        {"heute markiert", true, false, true, 0x00FFFF, 0xFFC080, 0xFFC080, 0x89C7FE},
        // while dragging the marked day is drawn like any other
        {"ziehen", true, true, false, 0xF0F0F0, 0xF0F0F0, 0xF0F0F0, 0xBEBEBE},
    };
    for (const Fall& f : faelle) {
        MalOptionen o = Optionen();
        o.ziehenAktiv = f.ziehen;
        // The value -1 matches no day, so the rows not meant as today get no today band.
        o.heute = f.istHeute ? heute : -1;
        // The selection comes from the first flag of the row status, not from MarkierterTag. The
        // second flag marks the target of a drag.
        const QImage img = malen(tag, o, {f.markiert, false});
        EXPECT_EQ(Px(img, 0, 0), f.links) << f.name;
        EXPECT_EQ(Px(img, 60, 0), f.bandEnde) << f.name;
        EXPECT_EQ(Px(img, 200, 0), f.rechts) << f.name;
        EXPECT_EQ(Px(img, 200, 39), f.trennlinie) << f.name;
    }
}

// Each channel is 4 here, and lowering it by 8 would give -4. It has to stop at 0, since a
// negative channel would spill into its neighbours in the packed colour value.
TEST_F(MalerTag, HeuteBandStopptBeiNull)
{
    d.TagGenerell.C_Wochentag = 0x040404;
    FarbenUebernehmen(d);
    MalOptionen o = Optionen();
    o.heute = Serial(QDate(2026, 1, 13));
    const QImage img = malen(Tag(QDate(2026, 1, 13)), o);
    EXPECT_EQ(Px(img, 60, 5), 0x000000);
}

TEST_F(MalerTag, ZiehZielWirdRechtsVomBandGefuellt)
{
    MalOptionen o = Optionen();
    o.ziehenAktiv = true;
    const QImage img = malen(Tag(QDate(2026, 1, 13)), o, {false, true});
    EXPECT_EQ(Px(img, 100, 10), 0x95D3F4);
    EXPECT_NE(Px(img, 30, 10), 0x95D3F4);
}

// Grey is the plain average of the channels: pure red gives (255 + 0 + 0) / 3 = 85 = 0x55. A
// brightness-weighted formula would give a different value and fail here.
TEST_F(MalerTag, GrauModusGrautHintergrund)
{
    MalOptionen o = Optionen();
    o.grau = true;
    d.TagGenerell.C_Wochentag = 0x0000FF;
    FarbenUebernehmen(d);
    const QImage img = malen(Tag(QDate(2026, 1, 13)), o);
    EXPECT_EQ(Px(img, 150, 0), 0x555555);
}

// Week number and year appear on Mondays alone. Both have their own colour, so one image is enough
// to check the two.
TEST_F(MalerTag, WochennummerUndJahrNurMontags)
{
    d.EinzelTagInfos.ETI_WochenNummer = Element(kRot, 100);
    d.EinzelTagInfos.ETI_WochenNummerJahr = Element(kBlau, 150);
    struct Fall {
        QDate tag;
        bool montag;
        QString kw, jahr;
    };
    // 3 January 2005 is a Monday in week 1 and shows that the year keeps its leading zero. 12
    // January 2026 is the Monday of week 3; the Tuesday after it and the Sunday before it must
    // stay empty.
    const Fall faelle[] = {
        {QDate(2005, 1, 3), true, QStringLiteral("1"), QStringLiteral("05")},
        {QDate(2026, 1, 12), true, QStringLiteral("3"), QStringLiteral("26")},
        {QDate(2026, 1, 13), false, {}, {}},
        {QDate(2026, 1, 11), false, {}, {}},
    };
    for (const Fall& f : faelle) {
        const QImage img = malen(Tag(f.tag));
        if (!f.montag) {
            EXPECT_EQ(Anzahl(img, img.rect(), kRot), 0) << f.tag.toString().toStdString();
            EXPECT_EQ(Anzahl(img, img.rect(), kBlau), 0);
            continue;
        }
        EXPECT_EQ(Maske(img, kRot), Maske(Erwartet(d.EinzelTagInfos.ETI_WochenNummer, f.kw), kRot));
        // The year is drawn with orientation -900 and the week number with 0, so the expected
        // picture needs the same value to match.
        EXPECT_EQ(Maske(img, kBlau),
                  Maske(Erwartet(d.EinzelTagInfos.ETI_WochenNummerJahr, f.jahr, -900), kBlau));
    }
    // The Monday from the table is drawn once more with both switches off, on a day that would
    // otherwise show both texts.
    MalOptionen ohne = Optionen();
    ohne.kwNummern = false;
    ohne.jahreszahlen = false;
    const QImage img = malen(Tag(QDate(2026, 1, 12)), ohne);
    EXPECT_EQ(Anzahl(img, img.rect(), kRot) + Anzahl(img, img.rect(), kBlau), 0);
}

// The leading characters of the holiday text steer the drawing and are not shown. A # gives the
// holiday background and the holiday day number, a * gives the Saturday background but keeps the
// weekday number, and # wins when both are there. Text without either leaves the day an ordinary
// one.
TEST_F(MalerTag, FeiertagsMarkierungen)
{
    // The three day numbers share one position and differ in colour, so the colour found there
    // tells which element was chosen.
    d.EinzelTagInfos.ETI_TageszahlMoFr = Element(kRot, 5);
    d.EinzelTagInfos.ETI_TageszahlSa = Element(kGruen, 5);
    d.EinzelTagInfos.ETI_TageszahlFt = Element(kBlau, 5);
    d.EinzelTagInfos.ETI_BerechneteFeiertage = Element(0x008000, 120);
    struct Fall {
        QString text;
        TColor hintergrund;
        TColor zahl;
        QString gezeigt;
    };
    const Fall faelle[] = {
        {QStringLiteral("#Neujahr"), 0xC0C0FF, kBlau, QStringLiteral("Neujahr")},
        {QStringLiteral("*Heiligabend"), 0xD0F0D0, kRot, QStringLiteral("Heiligabend")},
        {QStringLiteral("*#Tag"), 0xC0C0FF, kBlau, QStringLiteral("Tag")},
        {QStringLiteral("Frühlingsanfang"), 0xF0F0F0, kRot, QStringLiteral("Frühlingsanfang")},
    };
    for (const Fall& f : faelle) {
        TagPtr tag = Tag(QDate(2026, 1, 13));
        tag->feiertagstext = f.text;
        const QImage img = malen(tag);
        EXPECT_EQ(Px(img, 200, 0), f.hintergrund) << f.text.toStdString();
        EXPECT_GT(Anzahl(img, QRect(0, 0, 60, 40), f.zahl), 0) << f.text.toStdString();
        EXPECT_EQ(Maske(img, 0x008000),
                  Maske(Erwartet(d.EinzelTagInfos.ETI_BerechneteFeiertage, f.gezeigt), 0x008000))
            << f.text.toStdString();
    }
}

// Samples lie 3, 6 and 9 pixels from the left edge of the symbol. In both quarters the middle
// column belongs to the dark half.
TEST_F(MalerTag, Mondsymbol)
{
    d.EinzelTagInfos.ETI_Mond.B_Sichtbar = true;
    // The symbol stands 15 pixels left of the right edge: x0 = 285, y0 = 1.
    struct Fall {
        int phase;
        TColor links, mitte, rechts;
    };
    const Fall faelle[] = {
        {0, 0x00FFFF, 0x00FFFF, 0x00FFFF},  // full moon
        {2, 0x000000, 0x000000, 0x000000},  // new moon
        {1, 0x00FFFF, 0x000000, 0x000000},  // last quarter: right half dark
        {3, 0x000000, 0x000000, 0x00FFFF},  // first quarter: left half dark
    };
    for (const Fall& f : faelle) {
        TagPtr tag = Tag(QDate(2026, 1, 13));
        tag->mondphase = f.phase;
        const QImage img = malen(tag);
        EXPECT_EQ(Px(img, 288, 7), f.links) << f.phase;
        EXPECT_EQ(Px(img, 291, 7), f.mitte) << f.phase;
        EXPECT_EQ(Px(img, 294, 7), f.rechts) << f.phase;
        MalOptionen aus = Optionen();
        aus.mond[static_cast<std::size_t>(f.phase)] = false;
        const QImage ohne = malen(tag, aus);
        // With its phase switched off, the symbol's place must look like plain background. Both
        // pixels are read at the same height because the background gets darker downwards.
        EXPECT_EQ(Px(ohne, 291, 7), Px(ohne, 200, 7)) << f.phase;
    }
}

// The moon stands at the right edge and the number at x = 200, so they do not overlap: the number
// is left out by rule, not painted over. The two images differ in the moon phase alone.
TEST_F(MalerTag, TagImJahrNichtNebenMondOderTagesfarbe)
{
    d.EinzelTagInfos.ETI_TagImJahrNummer = Element(kRot, 200);
    d.EinzelTagInfos.ETI_TagImJahrNummer.I_NurAndeuten = 1;
    d.EinzelTagInfos.ETI_Mond.B_Sichtbar = true;
    TagPtr tag = Tag(QDate(2026, 1, 13));
    EXPECT_GT(Anzahl(malen(tag), kZeile, kRot), 0);
    tag->mondphase = 0;
    EXPECT_EQ(Anzahl(malen(tag), kZeile, kRot), 0);
}

// The first day of a month gets a bar of 18 pixels above its row, so the image is 18 + 40 = 58
// high. The search list and the year preview start the day at y = 0 instead.
TEST_F(MalerTag, MonatsbalkenNurInDerTageslisteUndDenBildern)
{
    d.EinzelTagInfos.ETI_MonatsUeberschrift = Element(kRot, 5);
    const TagPtr erster = Tag(QDate(2026, 2, 1));  // a Sunday
    struct Fall {
        Zeichenziel ziel;
        bool balken;
    };
    const Fall faelle[] = {
        {Zeichenziel::Tagesliste, true}, {Zeichenziel::Druck, true},     {Zeichenziel::Bild, true},
        {Zeichenziel::Suchliste, false}, {Zeichenziel::Jahresvorschau, false},
    };
    for (const Fall& f : faelle) {
        // The Tagesliste case leaves a selected day behind, so it is cleared to give each target
        // the same start.
        MarkierterTag.reset();
        const QImage img = malen(erster, Optionen(), {}, f.ziel, QRect(0, 0, 300, 58));
        if (f.balken) {
            EXPECT_EQ(Px(img, 200, 0), 0x808080);
            EXPECT_GT(Anzahl(img, QRect(0, 0, 300, 18), kRot), 0);
            EXPECT_EQ(Px(img, 200, 18), 0xD0D0F0);  // the day starts below the bar
        } else {
            EXPECT_EQ(Px(img, 200, 0), 0xD0D0F0);
            EXPECT_EQ(Anzahl(img, img.rect(), kRot), 0);
        }
    }
    MarkierterTag.reset();
    // The second day of the month has no bar even in the day list, and its own background begins
    // at the top.
    const QImage zweiter = malen(Tag(QDate(2026, 2, 2)), Optionen(), {}, Zeichenziel::Tagesliste);
    EXPECT_EQ(Px(zweiter, 200, 0), 0xE8F0F0);
}

// When no day is selected, drawing in the day list selects the day drawn first. Days drawn later
// must not take the selection over.
TEST_F(MalerTag, TageslisteWaehltErstenGezeichnetenTag)
{
    const TagPtr tag = Tag(QDate(2026, 1, 13));
    malen(tag);
    EXPECT_EQ(MarkierterTag, nullptr) << "pictures leave the selected day alone";
    malen(tag, Optionen(), {}, Zeichenziel::Tagesliste);
    EXPECT_EQ(MarkierterTag, tag);
    const qint64 vorher = LetzteAktivitaet;
    malen(Tag(QDate(2026, 1, 14)), Optionen(), {}, Zeichenziel::Tagesliste);
    EXPECT_EQ(MarkierterTag, tag);
    // An unchanged value is accepted, since both drawings can fall into the same clock step.
    EXPECT_GE(LetzteAktivitaet, vorher);
}

// The symbol begins at x = 30, y = 2 as set in Grunddesign, so (31, 3) lies just inside it and is
// compared with background at the same height. Its zone belongs to one day: the same point asked
// for the next day finds nothing.
TEST_F(MalerTag, NotizsymbolUndSeineZone)
{
    TagPtr tag = Tag(QDate(2026, 1, 13));
    tag->notizfileavailable = true;
    Trefferkarte karte;
    QImage img = Bild(300, 40);
    Malen(img, d, tag, kZeile, Optionen(), {}, Zeichenziel::Tagesliste, &karte);
    EXPECT_NE(Px(img, 31, 3), Px(img, 200, 3));
    EXPECT_TRUE(karte.notizAn(tag->date, QPoint(35, 8)));
    EXPECT_FALSE(karte.notizAn(tag->date, QPoint(50, 8)));
    EXPECT_FALSE(karte.notizAn(tag->date + 1, QPoint(35, 8)));
}
