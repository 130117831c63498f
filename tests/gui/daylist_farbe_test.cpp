// Colours of the day painter: grey conversion, darkening and the vertical
// gradient, drawn on a QImage.

#include "daylist/farbe.h"
#include "model/designfarbe.h"
#include "daylist/designqfarbe.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Red sits in the lowest byte of a TColor and blue in the highest of the three, the reverse of the
// usual RRGGBB notation.
constexpr TColor kRot = 0x0000FF;
constexpr TColor kWeiss = 0xFFFFFF;
// The high bit marks an index into the system colours, here 15, so the low bytes are not channels
// until FarbeAufgeloest has looked the colour up.
constexpr TColor kButtonFace = static_cast<TColor>(0x8000000F);

// Alpha is dropped and the channels are put back into TColor order, so a pixel can be compared
// directly with the painter's input.
TColor PixelFarbe(const QImage& bild, int x, int y)
{
    const QColor c = bild.pixelColor(x, y);
    return FarbeAusRGB(c.red(), c.green(), c.blue());
}

TEST(Farbe, GrauNurImGrauModus)
{
    struct Fall {
        TColor farbe;
        bool grau;
        TColor ergebnis;
    };
    // Grey is the integer mean of the three channels: red alone gives 255 / 3 = 85 = 0x55 in all
    // channels, while white and black stay as they are.
    const Fall faelle[] = {
        {kRot, false, kRot},
        {kRot, true, 0x555555},
        {kWeiss, true, kWeiss},
        {0x000000, true, 0x000000},
        {FarbeAusRGB(10, 20, 31), true, 0x141414},  // 61 div 3 = 20
        {kButtonFace, false, kButtonFace},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.farbe);
        EXPECT_EQ(Farbe(f.farbe, f.grau), f.ergebnis);
    }
}

TEST(Farbe, GrauModusSchaltetDieUmwandlung)
{
    // The mode is global. This check returns before the mode is changed, and the last line
    // switches it off again for the tests that follow.
    ASSERT_FALSE(GrauModus);
    EXPECT_EQ(Farbe(kRot), kRot);
    GrauModus = true;
    EXPECT_EQ(Farbe(kRot), 0x555555);
    GrauModus = false;
}

TEST(Farbe, SystemfarbeWirdVorDemGrauAufgeloest)
{
    const TColor rgb = FarbeAufgeloest(kButtonFace);
    const int v = (FarbeRot(rgb) + FarbeGruen(rgb) + FarbeBlau(rgb)) / 3;
    EXPECT_EQ(Farbe(kButtonFace, true), FarbeAusRGB(v, v, v));
    // Greying the raw value would give the grey of index 15 alone.
    EXPECT_NE(Farbe(kButtonFace, true), FarbeAusRGB(5, 5, 5));
}

TEST(Farbe, AbdunkelnBleibtBeiNull)
{
    EXPECT_EQ(Abdunkeln(0xF0F0F0, 16), 0xE0E0E0);
    // Channels are held at 0 one by one: 8 - 16 and 16 - 16 both give 0, while green goes to 100 -
    // 16 = 84.
    EXPECT_EQ(Abdunkeln(FarbeAusRGB(8, 100, 16), 16), FarbeAusRGB(0, 84, 0));
    EXPECT_EQ(Abdunkeln(0x000000, 8), 0x000000);
    const TColor rgb = FarbeAufgeloest(kButtonFace);
    EXPECT_EQ(Abdunkeln(kButtonFace, 0), rgb);
}

class Verlauf : public ::testing::Test {
protected:
    static constexpr TColor kUntergrund = 0x123456;

    QImage bild{40, 40, QImage::Format_RGB32};

    void SetUp() override { bild.fill(ZuQColor(kUntergrund)); }

    void malen(TColor farbe, int dunkler, const QRect& rect)
    {
        // The painter ends with this function, so the image is complete when a test reads its
        // pixels.
        QPainter p(&bild);
        FarbVerlaufPinseln(p, farbe, dunkler, rect);
    }
};

TEST_F(Verlauf, LaeuftVonDerFarbeZurDunklerenFarbe)
{
    malen(0xF0F0F0, 16, QRect(5, 10, 20, 20));
    EXPECT_EQ(PixelFarbe(bild, 5, 10), 0xF0F0F0);
    // A QRect of 20 by 20 at (5, 10) ends at column 24 and row 29. That last row has the full 16
    // taken off: 0xF0 - 0x10 = 0xE0.
    EXPECT_EQ(PixelFarbe(bild, 24, 29), 0xE0E0E0);
    // Each line is one colour, and lines never get lighter downwards.
    for (int y = 11; y < 30; ++y) {
        EXPECT_EQ(PixelFarbe(bild, 5, y), PixelFarbe(bild, 24, y));
        EXPECT_LE(FarbeRot(PixelFarbe(bild, 5, y)), FarbeRot(PixelFarbe(bild, 5, y - 1)));
    }
}

TEST_F(Verlauf, BleibtInSeinemRechteck)
{
    const QRect rect(5, 10, 20, 20);
    malen(0xF0F0F0, 16, rect);
    for (int x = 0; x < bild.width(); ++x) {
        for (int y = 0; y < bild.height(); ++y) {
            if (!rect.contains(x, y)) {
                ASSERT_EQ(PixelFarbe(bild, x, y), kUntergrund) << x << "," << y;
            }
        }
    }
}

TEST_F(Verlauf, DunklerHoertBeiNullAuf)
{
    const TColor farbe = FarbeAusRGB(8, 200, 200);
    malen(farbe, 16, QRect(0, 0, 10, 16));
    for (int y = 0; y < 16; ++y)
        EXPECT_LE(FarbeRot(PixelFarbe(bild, 0, y)), 8) << y;
    // Over 16 rows the last one is 15 steps down: red 8 - 15 is held at 0, green is 200 - 15 =
    // 185.
    EXPECT_EQ(FarbeRot(PixelFarbe(bild, 0, 15)), 0);
    EXPECT_EQ(FarbeGruen(PixelFarbe(bild, 0, 15)), 185);
}

TEST_F(Verlauf, NurDasTiefsteByteZaehlt)
{
    malen(0x808080, 0x110, QRect(0, 0, 10, 16));  // low byte 0x10
    EXPECT_EQ(PixelFarbe(bild, 0, 15), 0x717171);
}

TEST_F(Verlauf, LeeresRechteckMaltNichts)
{
    malen(0xF0F0F0, 16, QRect(5, 10, 20, 0));
    malen(0xF0F0F0, 16, QRect(5, 10, 0, 20));
    for (int x = 0; x < bild.width(); ++x) {
        for (int y = 0; y < bild.height(); ++y) {
            ASSERT_EQ(PixelFarbe(bild, x, y), kUntergrund);
        }
    }
}

TEST_F(Verlauf, SystemfarbeWirdAufgeloest)
{
    malen(kButtonFace, 0, QRect(0, 0, 4, 4));
    EXPECT_EQ(PixelFarbe(bild, 0, 0), FarbeAufgeloest(kButtonFace));
}

}  // namespace
