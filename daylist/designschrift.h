#pragma once
// Fonts of designs. A design's font size is in points as designed for 96
// pixels per inch; it is scaled by 96 / (dpi of the target) so that a design
// draws with the same pixel layout on every screen and printer. Images that
// are painted on should carry 96 dpi (setDotsPerMeterX/Y(3780)), since a
// fresh QImage reports 72.

#include "model/design.h"

#include <QFont>
#include <QImage>
#include <QSize>

class QPainter;
class QPaintDevice;

// The point size for a target of dpi pixels per inch: size * 96 / dpi,
// rounded to the nearest integer with halves to even. Never below 1, as a
// font needs a positive size, and not above 10000.
int SchriftgroesseFuerDpi(int size, int dpi);

// 96 dpi in dots per metre.
inline constexpr int kBildDpm = 3780;

// A white picture to paint on with the design fonts: groesse in layout
// pixels (96 dpi), made of pixelVerhaeltnis times as many pixels with that
// device pixel ratio, so that a screen at that ratio shows it sharp. Null
// when it cannot be held.
QImage Malbild(QSize groesse, qreal pixelVerhaeltnis);

// Sets the point size of font for a size designed at 96 dpi on a target of
// dpi pixels per inch. On screens and pictures (below kDruckerDpi) the size
// is whole points (SchriftgroesseFuerDpi), as the layout numbers of the
// designs were made with whole sizes; on printers, where the day painter's
// pixel layout is scaled onto the paper, it is the exact share, since a
// whole point there is several pixels of the layout.
inline constexpr int kDruckerDpi = 300;
void SchriftgroesseSetzen(QFont& font, int size, int dpi);

// The font of f for a target of dpi pixels per inch: family (with the
// Windows families mapped to the ones Debian ships), scaled size and
// exactly the styles f asks for. Other properties come from basis.
QFont Font2ToFont(const TFont2& f, int dpi, const QFont& basis = QFont());

// Sets the painter's font for f, scaled for the painter's device, and its pen
// to f.color.
void Font2ToFont(QPainter& ziel, const TFont2& f);

// The family used for a design font name: Tahoma, Verdana and Calibri are
// drawn with DejaVu Sans, Arial with Liberation Sans; others stay.
QString SchriftFamilie(const QString& name);
