// Multi-day bar colours and the resolution scaling of layout numbers.
#include "model/designfarbe.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(DesignFarbe, MultiDayColours)
{
    // Beyond the palette the channels are (row * factor) mod 255 as 32-bit
    // signed arithmetic gives them, including the rows whose products pass
    // 2^31 (from 3773 for the blue factor): there the remainder is negative
    // and the channel is its low byte.
    const struct {
        int tiefe;
        int r, g, b;
    } faelle[] = {
        {0, 255, 226, 119},  {9, 135, 50, 71},     {10, 10, 130, 185},   {11, 164, 194, 229},
        {255, 0, 0, 0},      {3772, 253, 178, 218}, {3773, 152, 242, 7}, {25170, 180, 45, 12},
        {91289, 100, 191, 199}, {std::numeric_limits<int>::max(), 102, 192, 212},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.tiefe);
        const TColor c = get_D_MT_Color(f.tiefe);
        EXPECT_EQ(FarbeRot(c), f.r);
        EXPECT_EQ(FarbeGruen(c), f.g);
        EXPECT_EQ(FarbeBlau(c), f.b);
        EXPECT_EQ(c & 0xFF000000, 0);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(get_D_MT_Color(i), kMehrtagesFarbenEntwurf[static_cast<std::size_t>(i)]);
}

TEST(DesignFarbe, ScaleByDpi)
{
    const struct {
        int v, dpi, erwartet;
    } faelle[] = {
        {400, 96, 400}, {400, 120, 500}, {400, 144, 600}, {15, 120, 18},  // 18.75 → whole part
        {-15, 120, -18}, {0, 192, 0},
        {std::numeric_limits<int>::max(), 192, std::numeric_limits<int>::max()},  // no overflow
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.v << " at " << f.dpi);
        EXPECT_EQ(SkaliereDPI(f.v, f.dpi), f.erwartet);
    }
}

TEST(DesignFarbe, Channels)
{
    EXPECT_EQ(FarbeAusRGB(255, 226, 119), 7856895);
    EXPECT_TRUE(IstSystemfarbe(static_cast<TColor>(0x8000000F)));
    EXPECT_EQ(SystemfarbenIndex(static_cast<TColor>(0x8000000F)), 15);
    EXPECT_FALSE(IstSystemfarbe(0x00FFFFFF));
}

}  // namespace
