#include "model/designfarbe.h"

#include <algorithm>
#include <cstdint>
#include <limits>

const std::array<TColor, 10> kMehrtagesFarbenEntwurf = {
    7856895, 4711077, 8290018, 12961221, 16744703, 4103935, 13295983, 3050290, 9189421, 4665991,
};

int VerlaufEinheit = 15;
int BalkenVersatzX = 2;
int StandardZeilenhoehe = kStandardZeilenhoeheEntwurf;
std::array<TColor, 10> MehrtagesFarben = kMehrtagesFarbenEntwurf;

namespace {

// (tiefe * faktor) mod 255 as 32-bit signed arithmetic gives it: the product
// wraps to 32 bits (done in 64 bits, so nothing overflows), the remainder
// keeps the sign of the product, and the channel is its low byte.
int Kanal(int tiefe, std::int64_t faktor)
{
    const auto produkt = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(static_cast<std::int64_t>(tiefe) * faktor)));
    return (produkt % 255) & 0xFF;
}

}  // namespace

TColor get_D_MT_Color(int tiefe)
{
    if (tiefe >= 0 && tiefe < static_cast<int>(MehrtagesFarben.size()))
        return MehrtagesFarben[static_cast<std::size_t>(tiefe)];
    return FarbeAusRGB(Kanal(tiefe, 85324), Kanal(tiefe, 23524), Kanal(tiefe, 569204));
}

int SkaliereDPI(int v, int dpi)
{
    const std::int64_t r = static_cast<std::int64_t>(v) * dpi / 96;
    return static_cast<int>(std::clamp<std::int64_t>(r, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
