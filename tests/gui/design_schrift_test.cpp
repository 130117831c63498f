// Design fonts and colours on the widget side: scaling by the target's dpi,
// styles, and system colours.
#include "model/designfarbe.h"
#include "daylist/designqfarbe.h"
#include "daylist/designschrift.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The remaining fields keep the defaults of TFont2; tests that need styles or a colour set them
// afterwards.
TFont2 Schrift(int size, const char* name = "DejaVu Sans")
{
    TFont2 f;
    f.size = size;
    f.name = QString::fromLatin1(name);
    return f;
}

TEST(DesignSchrift, SizeScaledBy96OverDpiHalvesToEvenExactOnPrinters)
{
    // Expected size is size times 96 / dpi. On the lower resolutions it becomes a whole number,
    // halves going to the even one: 9 at 120 dpi is 7.2 and gives 7, while 11 at 64 dpi is 16.5
    // and gives 16. Size 0 still gives 1 point. The rows at 600 and 1200 dpi are neither rounded
    // nor raised to 1: 1 at 600 dpi stays 0.16.
    const struct {
        int size, dpi;
        double punkte;
    } faelle[] = {
        {9, 96, 9}, {9, 120, 7}, {10, 192, 5},
        {5, 192, 2},   // 2.5 → 2
        {7, 192, 4},   // 3.5 → 4
        {3, 192, 2},   // 1.5 → 2
        {11, 64, 16},  // 16.5 → 16
        {0, 96, 1},
        // A printer keeps the exact share: whole points would make a 9-point
        // design font a third smaller on paper.
        {9, 600, 1.44},
        {1, 600, 0.16},
        {10, 1200, 0.8},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.size << " at " << f.dpi);
        EXPECT_DOUBLE_EQ(Font2ToFont(Schrift(f.size), f.dpi).pointSizeF(), f.punkte);
    }
}

TEST(DesignSchrift, ExactlyTheStylesAsked)
{
    // The base font starts with all four styles on, so a conversion that merely added styles would
    // leave some behind. Strike-out is not set in any row and has to be cleared as well.
    QFont basis(QStringLiteral("DejaVu Sans"));
    basis.setBold(true);
    basis.setItalic(true);
    basis.setUnderline(true);
    basis.setStrikeOut(true);
    const struct {
        bool bold, italic, underlined;
    } faelle[] = {{true, false, true}, {false, false, false}, {false, true, false}};
    for (const auto& s : faelle) {
        TFont2 f = Schrift(10);
        f.bold = s.bold;
        f.italic = s.italic;
        f.underlined = s.underlined;
        const QFont q = Font2ToFont(f, 96, basis);
        EXPECT_EQ(q.bold(), s.bold);
        EXPECT_EQ(q.italic(), s.italic);
        EXPECT_EQ(q.underline(), s.underlined);
        EXPECT_FALSE(q.strikeOut());
    }
}

TEST(DesignSchrift, WindowsFamiliesMapToDebianFonts)
{
    // QFont::family() returns the name asked for, not the font found, so the mapping is checked
    // even where these fonts are not installed. The lower-case name shows that case is ignored; a
    // family without a replacement passes through.
    EXPECT_EQ(Font2ToFont(Schrift(9, "Tahoma"), 96).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Font2ToFont(Schrift(9, "verdana"), 96).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Font2ToFont(Schrift(9, "Arial"), 96).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Font2ToFont(Schrift(9, "Liberation Serif"), 96).family(), QStringLiteral("Liberation Serif"));
}

TEST(DesignSchrift, PainterTakesDeviceDpiAndColour)
{
    const struct {
        // Qt stores image resolution in dots per metre: 3780 × 0.0254 is about 96 dpi and 4724 ×
        // 0.0254 about 120, where 9 points shrink to 7.2 and round to 7.
        int punkteProMeter, punkte;
    } faelle[] = {{3780, 9}, {4724, 7}};   // 96 and 120 dpi
    for (const auto& f : faelle) {
        QImage bild(10, 10, QImage::Format_RGB32);
        bild.setDotsPerMeterX(f.punkteProMeter);
        bild.setDotsPerMeterY(f.punkteProMeter);
        QPainter p(&bild);
        TFont2 s = Schrift(9);
        s.color = FarbeAusRGB(10, 20, 30);
        Font2ToFont(p, s);
        EXPECT_EQ(p.font().pointSize(), f.punkte);
        EXPECT_EQ(p.pen().color(), QColor(10, 20, 30));
    }
}

TEST(DesignFarbeUi, ColourValues)
{
    // Three different colours, so a result shows which palette role was read.
    QPalette pal;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
    pal.setColor(QPalette::Active, QPalette::Highlight, QColor(4, 5, 6));
    pal.setColor(QPalette::Active, QPalette::Window, QColor(7, 8, 9));
    EXPECT_EQ(ZuQColor(0x0000FF, pal), QColor(255, 0, 0));
    // Red sits in the lowest byte: FF is red, 56 green and 78 blue. The mask changes nothing, as
    // the value already fits in 24 bits.
    EXPECT_EQ(ZuQColor(0x7856FF & 0xFFFFFF, pal), QColor(0xFF, 0x56, 0x78));
    // With the top bit set, the low byte is an index into the system colours instead of a colour.
    // An index without a match gets the window colour.
    EXPECT_EQ(ZuQColor(static_cast<TColor>(0x8000000F), pal), QColor(1, 2, 3));   // button face
    EXPECT_EQ(ZuQColor(static_cast<TColor>(0x8000000D), pal), QColor(4, 5, 6));   // highlight
    EXPECT_EQ(ZuQColor(static_cast<TColor>(0x800000FE), pal), QColor(7, 8, 9));   // unknown index
    EXPECT_EQ(ZuQColor(clNone, pal).alpha(), 0);

    // FarbeAufgeloest takes no palette, so the expected value is built from the application's own
    // and holds under whatever theme the test runs. A plain colour comes back unchanged.
    const QColor knopf = QApplication::palette().color(QPalette::Active, QPalette::Button);
    EXPECT_EQ(FarbeAufgeloest(static_cast<TColor>(0x8000000F)), FarbeAusRGB(knopf.red(), knopf.green(), knopf.blue()));
    EXPECT_EQ(FarbeAufgeloest(0x123456), 0x123456);
}

}  // namespace
