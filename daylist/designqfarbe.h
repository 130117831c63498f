#pragma once
// Windows colour values (0x00BBGGRR) of designs as QColor. A system colour
// (high bit set, low byte the index) becomes the colour of the matching
// palette role of the application's palette.

#include "model/design.h"

#include <QColor>
#include <QPalette>

// The palette role that stands for a system colour index (unknown indexes
// give QPalette::Window).
QPalette::ColorRole SystemfarbenRolle(int index);

// The colour of a colour value; system colours are resolved with palette.
// clNone gives a fully transparent colour.
QColor ZuQColor(TColor c, const QPalette& palette);
// The same with the application's palette.
QColor ZuQColor(TColor c);

// A resolved colour value: system colours become their palette colour as a
// plain 0x00BBGGRR value, so channel arithmetic (gradients, grey) works.
TColor FarbeAufgeloest(TColor c);
