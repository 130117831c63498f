#pragma once
// Colours of the day painter: the grey conversion for printing and the
// vertical gradient of day backgrounds and the month bar. Colours are
// Windows colour values (0x00BBGGRR, red in the low byte); a system colour
// is resolved to the palette colour it stands for before any channel
// arithmetic, so greying or darkening it works on its real colour.

#include "model/design.h"

class QPainter;
class QRect;

// Grey drawing: set by the print picture for the time of its drawing.
extern bool GrauModus;

// The colour itself, or while grau is set its grey: the mean of the three
// channels of its resolved RGB value in every channel.
TColor Farbe(TColor c, bool grau);
// The same with GrauModus.
TColor Farbe(TColor c);

// Each channel of the resolved colour lowered by k, stopping at 0.
TColor Abdunkeln(TColor c, int k);

// Fills rect with one horizontal line per pixel row, from col at the top
// line to col darkened by the low byte of wievielDunkler (each channel
// stopping at 0), reached just below the last line; channels grow in
// floating point and are truncated per line. Only the pixels of rect are
// painted: a row of the old canvas form (L, T, R, B) is QRect(L, T, R - L, B - T).
// The colour is not greyed here; callers pass it through Farbe first.
void FarbVerlaufPinseln(QPainter& painter, TColor col, int wievielDunkler, const QRect& rect);
