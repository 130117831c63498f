/*
 * Does the colour arithmetic for painting: grey, darkening and vertical gradients. Colours are
 * resolved through FarbeAufgeloest before their channels are split, since a system colour holds an
 * index there.
 */
#include "daylist/farbe.h"

#include "model/designfarbe.h"
#include "daylist/designqfarbe.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>

bool GrauModus = false;

TColor Farbe(TColor c, bool grau)
{
    if (!grau)
        return c;
    const TColor rgb = FarbeAufgeloest(c);
    // The plain mean of the channels: 30, 60 and 90 give 60.
    const int v = (FarbeRot(rgb) + FarbeGruen(rgb) + FarbeBlau(rgb)) / 3;
    return FarbeAusRGB(v, v, v);
}

TColor Farbe(TColor c)
{
    return Farbe(c, GrauModus);
}

TColor Abdunkeln(TColor c, int k)
{
    const TColor rgb = FarbeAufgeloest(c);
    // Channels stop at 0: 20 darkened by 50 gives 0.
    return FarbeAusRGB(std::max(FarbeRot(rgb) - k, 0), std::max(FarbeGruen(rgb) - k, 0),
                       std::max(FarbeBlau(rgb) - k, 0));
}

void FarbVerlaufPinseln(QPainter& painter, TColor col, int wievielDunkler, const QRect& rect)
{
    const int h = rect.height();
    if (h <= 0 || rect.width() <= 0)
        return;
    const TColor start = FarbeAufgeloest(col);
    const TColor ende = Abdunkeln(start, wievielDunkler & 0xFF);
    double r = FarbeRot(start), g = FarbeGruen(start), b = FarbeBlau(start);
    // Steps are fractions, as they can be below 1. From 200 to 150 over 10 lines the step is -5,
    // so the last line has 155, one step before the end colour.
    const double dr = (FarbeRot(ende) - r) / h;
    const double dg = (FarbeGruen(ende) - g) / h;
    const double db = (FarbeBlau(ende) - b) / h;
    // The running channel values grow by their step line by line.
    for (int i = 0; i < h; ++i) {
        const QColor farbe(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
        painter.fillRect(QRect(rect.left(), rect.top() + i, rect.width(), 1), farbe);
        r += dr;
        g += dg;
        b += db;
    }
}
