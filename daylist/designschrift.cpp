/*
 * Turns a design's font description into a QFont and, through the painter overload, into a
 * painter's font and pen colour. That overload reads the dpi of the painter's device and hands its
 * current font on as basis; the QFont overload maps the family and scales the size. Pictures from
 * Malbild report 96 dpi, so design sizes reach them unscaled.
 */
#include "daylist/designschrift.h"

#include "daylist/designqfarbe.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

int SchriftgroesseFuerDpi(int size, int dpi)
{
    if (dpi <= 0)
        dpi = 96;
    // The default rounding mode rounds halves to even.
    const double punkte = std::nearbyint(static_cast<double>(size) * 96.0 / dpi);
    // At 192 dpi size 9 gives 4.5 and becomes 4, and size 7 gives 3.5 and also becomes 4.
    return punkte < 1.0 ? 1 : static_cast<int>(std::min(punkte, 10000.0));
}

QImage Malbild(QSize groesse, qreal pixelVerhaeltnis)
{
    QImage bild((QSizeF(groesse) * pixelVerhaeltnis).toSize(), QImage::Format_RGB32);
    if (bild.isNull())
        return bild;
    bild.setDotsPerMeterX(kBildDpm);
    bild.setDotsPerMeterY(kBildDpm);
    bild.setDevicePixelRatio(pixelVerhaeltnis);
    bild.fill(Qt::white);
    return bild;
}

void SchriftgroesseSetzen(QFont& font, int size, int dpi)
{
    if (dpi < kDruckerDpi) {
        font.setPointSize(SchriftgroesseFuerDpi(size, dpi));
        return;
    }
    // Size 10 at 600 dpi becomes 1.6 points. A dpi of 0 or less never gets here, as the branch
    // above takes it.
    font.setPointSizeF(std::clamp(static_cast<double>(size) * 96.0 / dpi, 0.01, 10000.0));
}

QString SchriftFamilie(const QString& name)
{
    if (name.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Verdana"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Calibri"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return name;
}

QFont Font2ToFont(const TFont2& f, int dpi, const QFont& basis)
{
    QFont font(basis);
    font.setFamily(SchriftFamilie(f.name));
    SchriftgroesseSetzen(font, f.size, dpi);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underlined);
    font.setStrikeOut(false);
    return font;
}

void Font2ToFont(QPainter& ziel, const TFont2& f)
{
    const QPaintDevice* geraet = ziel.device();
    const int dpi = geraet != nullptr ? geraet->logicalDpiY() : 96;
    ziel.setFont(Font2ToFont(f, dpi, ziel.font()));
    // Only the colour changes; the pen keeps its width and style.
    QPen stift = ziel.pen();
    stift.setColor(ZuQColor(f.color));
    ziel.setPen(stift);
}
