/*
 * Draws the calendar sheet as vector shapes for each combination of icon size and pixel ratio, so
 * no stored picture is ever scaled.
 */
#include "platform/ui/tagesicon.h"

#include "platform/ui/scharfesbild.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QImage TagesBild(int tagImMonat, int groesse, qreal verhaeltnis)
{
    return ScharfesBild(QSize(groesse, groesse), verhaeltnis, [tagImMonat, groesse](QPainter& p) {
        // One sixteenth of the edge is the drawing unit. At groesse 32, s is 2 and the sheet runs
        // from 1 to 31, so the border, 2 wide, just stays inside the picture.
        const qreal s = groesse / 16.0;
        const QRectF blatt(0.5 * s, 0.5 * s, 15 * s, 15 * s);
        // White sheet with a red head band, as a tear-off calendar.
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), s));
        p.setBrush(Qt::white);
        p.drawRect(blatt);
        p.fillRect(QRectF(blatt.left(), blatt.top(), blatt.width(), 4 * s), QColor(0xC8, 0x1E, 0x1E));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The lower bound takes effect only below groesse 12; at 16 the digits are 10 high.
        f.setPixelSize(qMax(7, int(10 * s)));
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(blatt.left(), blatt.top() + 4 * s, blatt.width(), blatt.height() - 4 * s),
                   Qt::AlignCenter, QString::number(tagImMonat));
    });
}

QIcon TagesIcon(int tagImMonat)
{
    QIcon icon;
    for (const int groesse : {16, 22, 24, 32, 48, 64})
        for (const qreal verhaeltnis : Pixelverhaeltnisse())
            icon.addPixmap(QPixmap::fromImage(TagesBild(tagImMonat, groesse, verhaeltnis)));
    return icon;
}
