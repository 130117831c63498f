/*
 * Paints a picture anew for each device pixel ratio instead of enlarging a finished one: the icon
 * builder takes the list of ratios and has one image painted for each.
 */
#include "platform/ui/scharfesbild.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <algorithm>

QImage ScharfesBild(QSize groesse, qreal verhaeltnis, const Bildmaler& malen)
{
    QImage bild((QSizeF(groesse) * verhaeltnis).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull())
        return bild;
    // Must precede the painter, which then works in logical units: 16 × 16 at ratio 1.5 fills 24 ×
    // 24 pixels.
    bild.setDevicePixelRatio(verhaeltnis);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    malen(p);
    return bild;
}

QList<qreal> Pixelverhaeltnisse()
{
    QList<qreal> liste{1.0, 1.25, 1.5, 2.0, 3.0};
    for (const QScreen* schirm : QGuiApplication::screens())
        liste.append(schirm->devicePixelRatio());
    // std::unique drops only neighbouring duplicates, hence the sort.
    std::sort(liste.begin(), liste.end());
    liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
    return liste;
}

QIcon ScharfesIcon(QSize groesse, const Bildmaler& malen)
{
    QIcon icon;
    for (const qreal verhaeltnis : Pixelverhaeltnisse())
        icon.addPixmap(QPixmap::fromImage(ScharfesBild(groesse, verhaeltnis, malen)));
    return icon;
}
