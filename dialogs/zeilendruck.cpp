#include "dialogs/zeilendruck.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

std::vector<ZeilenOrt> ZeilenOrte(int anzahl, int seitenhoehe, int titelhoehe, int zeilenschritt)
{
    std::vector<ZeilenOrt> orte;
    orte.reserve(std::size_t(std::max(anzahl, 0)));
    const int anfang = seitenhoehe / 10 + titelhoehe + zeilenschritt;
    int seite = 0;
    int k = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (k > 0 && seitenhoehe * 0.9 < anfang + k * zeilenschritt) {
            ++seite;
            k = 0;
        }
        orte.push_back({seite, anfang + k * zeilenschritt});
        ++k;
    }
    return orte;
}

namespace {

// Text at its top-left corner, as the old printer canvas wrote it.
void TextOben(QPainter& p, int x, int y, const QString& text)
{
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

}  // namespace

bool ZeilenDrucken(QPagedPaintDevice& geraet, const QString& titel, const QStringList& zeilen)
{
    QPainter p;
    if (!p.begin(&geraet))
        return false;
    const int breite = geraet.width();
    const int hoehe = geraet.height();
    const int x = breite / 10;

    QFont schrift = p.font();
    schrift.setPointSize(20);
    p.setFont(schrift);
    TextOben(p, x, hoehe / 10, titel);
    const int titelhoehe = p.fontMetrics().height();

    schrift.setPointSize(12);
    p.setFont(schrift);
    // Every text has the font's height, so the step is 1.2 line heights.
    const int schritt = int(p.fontMetrics().height() * 1.2);

    const std::vector<ZeilenOrt> orte = ZeilenOrte(int(zeilen.size()), hoehe, titelhoehe, schritt);
    int seite = 0;
    for (std::size_t i = 0; i < orte.size(); ++i) {
        if (orte[i].seite != seite) {
            if (!geraet.newPage()) {
                p.end();
                return false;
            }
            seite = orte[i].seite;
        }
        TextOben(p, x, orte[i].y, zeilen[qsizetype(i)]);
    }
    return p.end();
}
