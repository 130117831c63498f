// The old-canvas rules of the drawing helper, pixel by pixel.
#include "daylist/zeichenhilfe.h"
#include "maler_hilfe.h"

#include <gtest/gtest.h>

using namespace malertest;

namespace {

// TColor keeps red in its lowest byte, so 0x0000FF is red, and 0x00FF00 further down is green.
constexpr TColor kRot = 0x0000FF;
constexpr TColor kWeiss = 0xFFFFFF;

// The pixel box [links..rechts] x [oben..unten] that holds every non-white pixel.
QRect Gezeichnet(const QImage& img)
{
    // The empty start rectangle adds nothing to united(), so the first coloured pixel becomes the
    // box; an all-white image returns an empty one.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Px(img, x, y) != kWeiss)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

}  // namespace

TEST(MalerZeichenhilfe, LinienOhneEndpunkt)
{
    struct Fall {
        QPoint von, bis;
        // Given as x, y, width, height: from (2,5) to (10,5) the row covers 2..9, so the width is
        // 8. Drawn the other way it covers 10..3, because the end point is left out, not the right
        // side.
        QRect erwartet;
    };
    const Fall faelle[] = {
        {{2, 5}, {10, 5}, QRect(2, 5, 8, 1)},   // right: 2..9
        {{10, 5}, {2, 5}, QRect(3, 5, 8, 1)},   // left: 10..3
        {{4, 1}, {4, 9}, QRect(4, 1, 1, 8)},    // down: 1..8
        {{4, 3}, {5, 3}, QRect(4, 3, 1, 1)},    // one step: only the start
        {{2, 2}, {6, 6}, QRect(2, 2, 4, 4)},    // diagonal: 2..5
    };
    for (const Fall& f : faelle) {
        QImage img = Bild(20, 12);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&img);
            Leinwand lw(p);
            lw.stift(kRot);
            lw.MoveTo(f.von.x(), f.von.y());
            lw.LineTo(f.bis.x(), f.bis.y());
        }
        EXPECT_EQ(Gezeichnet(img), f.erwartet) << f.von.x() << "," << f.von.y() << " -> " << f.bis.x() << ","
                                               << f.bis.y();
    }
}

TEST(MalerZeichenhilfe, RechteckeOhneRechteUndUntereKante)
{
    QImage img = Bild(20, 20);
    {
        QPainter p(&img);
        Leinwand lw(p);
        lw.stift(kRot);
        lw.pinselVoll(0x00FF00);
        // The arguments are edges, with right and bottom excluded: columns 2..6 and rows 3..8,
        // hence a box of 5 by 6.
        lw.Rechteck(2, 3, 7, 9);
    }
    EXPECT_EQ(Gezeichnet(img), QRect(2, 3, 5, 6));
    EXPECT_EQ(Px(img, 2, 3), kRot);
    EXPECT_EQ(Px(img, 6, 8), kRot);   // outline on the last covered pixel
    EXPECT_EQ(Px(img, 4, 5), 0x00FF00);

    QImage fuellung = Bild(20, 20);
    {
        QPainter p(&fuellung);
        Leinwand lw(p);
        lw.pinselVoll(kRot);
        lw.FillRect(5, 5, 8, 6);
        lw.Ellipse(10, 10, 15, 15);
    }
    EXPECT_EQ(Anzahl(fuellung, QRect(5, 5, 3, 1), kRot), 3);
    // The fill starts at (5,5) and the ellipse ends at column and row 14, so both together span 10
    // by 10.
    EXPECT_EQ(Gezeichnet(fuellung), QRect(5, 5, 10, 10));
}

TEST(MalerZeichenhilfe, KreuzpinselLaesstZwischenraeumeStehen)
{
    QImage img = Bild(20, 20);
    // A black ground makes the white hatch lines countable.
    img.fill(QColor(0, 0, 0));
    {
        QPainter p(&img);
        Leinwand lw(p);
        lw.pinselKreuz(kWeiss);
        lw.FillRect(0, 0, 20, 20);
    }
    const int weiss = Anzahl(img, img.rect(), kWeiss);
    // Of 400 pixels, more than 40 must be white to show that lines were drawn, and fewer than 300
    // so that over 100 stay black.
    EXPECT_GT(weiss, 40);
    EXPECT_LT(weiss, 300);  // the black between the hatch lines stays
}

TEST(MalerZeichenhilfe, TextAnDerOberenLinkenEckeUndGedreht)
{
    struct Fall {
        // Tenths of a degree, positive counterclockwise: at -900 the text runs down and its height
        // reaches left of the anchor, at 900 it runs up and its height reaches right.
        int drehung;
        // where the ink may lie relative to the anchor (x, y) = (40, 40)
        bool rechts, unten;
    };
    const Fall faelle[] = {{0, true, true}, {-900, false, true}, {900, true, false}};
    for (const Fall& f : faelle) {
        QImage img = Bild(120, 120);
        int w = 0, h = 0;
        {
            QPainter p(&img);
            Leinwand lw(p);
            lw.pinselLeer();
            lw.schrift(Schrift(10, kRot));
            lw.drehung(f.drehung);
            // Measured with the rotation set, yet width still means along the text, so the turned
            // cells below swap w and h.
            w = lw.TextWidth(QStringLiteral("Montag"));
            h = lw.TextHeight(QStringLiteral("Montag"));
            lw.TextOut(40, 40, QStringLiteral("Montag"));
        }
        const QRect tinte = Gezeichnet(img);
        ASSERT_FALSE(tinte.isEmpty());
        EXPECT_EQ(Anzahl(img, img.rect(), kRot) + Anzahl(img, img.rect(), kWeiss), 120 * 120)
            << "no antialiased pixels";
        QRect zelle;
        if (f.drehung == 0)
            zelle = QRect(40, 40, w, h);
        else if (f.drehung == -900)
            zelle = QRect(40 - h, 40, h, w);
        else
            zelle = QRect(40, 40 - w, h, w);
        EXPECT_TRUE(zelle.adjusted(-1, -1, 1, 1).contains(tinte)) << f.drehung;
        // 39 rather than 40 allows the same one pixel of slack as the enlarged cell.
        EXPECT_EQ(tinte.left() >= 39, f.rechts) << f.drehung;
        EXPECT_EQ(tinte.top() >= 39, f.unten) << f.drehung;
    }
}

TEST(MalerZeichenhilfe, VollerPinselHinterlegtText)
{
    QImage img = Bild(100, 40);
    {
        QPainter p(&img);
        Leinwand lw(p);
        lw.schrift(Schrift(10, 0x000000));
        lw.pinselVoll(kRot);
        lw.TextOut(5, 5, QStringLiteral("ab"));
    }
    // The cell's corner pixel is red although the text is black, so the colour comes from the
    // brush.
    EXPECT_EQ(Px(img, 5, 5), kRot);
}
