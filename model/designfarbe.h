#pragma once
// Colour values of designs and the fixed layout numbers the day painter uses
// beside the design. Nothing here needs widgets; turning a colour value into
// a QColor (and resolving system colours) is daylist/designqfarbe.h.

#include "model/design.h"

#include <array>

// Channels of a Windows colour value 0x00BBGGRR.
constexpr int FarbeRot(TColor c) { return c & 0xFF; }
constexpr int FarbeGruen(TColor c) { return (c >> 8) & 0xFF; }
constexpr int FarbeBlau(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor FarbeAusRGB(int r, int g, int b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}

// A system colour: the high bit set, the low byte the system colour index
// (for example 0x8000000F, the face colour of buttons).
constexpr bool IstSystemfarbe(TColor c) { return c < 0; }
constexpr int SystemfarbenIndex(TColor c) { return c & 0xFF; }
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// Fixed layout numbers (set again by setDarstellung).
// Four times VerlaufEinheit is the width of the gradient on today's and on
// the selected day's row; BalkenVersatzX is added to the x of multi-day bars.
extern int VerlaufEinheit;
extern int BalkenVersatzX;
// The default row height of the day list, designed as 400 at 96 dpi and
// scaled for the screen by setDarstellung.
inline constexpr int kStandardZeilenhoeheEntwurf = 400;
extern int StandardZeilenhoehe;

// Colours of multi-day bar rows 0 to 9.
extern std::array<TColor, 10> MehrtagesFarben;
// The palette as it is designed.
extern const std::array<TColor, 10> kMehrtagesFarbenEntwurf;

// Colour of multi-day bar row tiefe (tiefe >= 0): the palette for rows 0 to
// 9, a colour computed from the row number beyond.
TColor get_D_MT_Color(int tiefe);

// The whole part of v * dpi / 96, computed without overflow.
int SkaliereDPI(int v, int dpi);
