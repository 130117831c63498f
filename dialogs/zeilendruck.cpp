/*
 * Printing runs in two steps: the page and height of each line are computed first as plain
 * numbers, then a second pass draws them and turns the pages. ZeilenDrucken ties both together and
 * supplies the font measures, so the painter must be active before the layout can be worked out.
 */
#include "dialogs/zeilendruck.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

std::vector<ZeilenOrt> DruckzeilenOrte(int anzahl, int seitenhoehe, int ersteY, int folgeY, int zeilenschritt)
{
    std::vector<ZeilenOrt> orte;
    // A negative count would turn into a huge size_t, so it is raised to 0 and the result is
    // empty.
    orte.reserve(std::size_t(std::max(anzahl, 0)));
    int anfang = ersteY;
    int seite = 0;
    int k = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (k > 0 && seitenhoehe * 0.9 < anfang + k * zeilenschritt) {
            ++seite;
            k = 0;
            anfang = folgeY;
        }
        orte.push_back({seite, anfang + k * zeilenschritt});
        ++k;
    }
    return orte;
}

std::vector<ZeilenOrt> ZeilenOrte(int anzahl, int seitenhoehe, int titelhoehe, int zeilenschritt)
{
    const int anfang = seitenhoehe / 10 + titelhoehe + zeilenschritt;
    return DruckzeilenOrte(anzahl, seitenhoehe, anfang, anfang, zeilenschritt);
}

bool ZeilenSeitenweise(QPagedPaintDevice& geraet, const std::vector<ZeilenOrt>& orte,
                       const std::function<void(std::size_t i, int y)>& zeile)
{
    int seite = 0;
    for (std::size_t i = 0; i < orte.size(); ++i) {
        if (orte[i].seite != seite) {
            if (!geraet.newPage())
                return false;
            seite = orte[i].seite;
        }
        zeile(i, orte[i].y);
    }
    return true;
}

void TextOben(QPainter& p, int x, int y, const QString& text)
{
    // drawText takes the baseline, so the ascent is added to y.
    p.drawText(QPoint(x, y + p.fontMetrics().ascent()), text);
}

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
    // Measured while size 20 is still set; after the change to 12 it would give the line height.
    const int titelhoehe = p.fontMetrics().height();

    schrift.setPointSize(12);
    p.setFont(schrift);
    // Every text has the font's height, so the step is 1.2 line heights.
    const int schritt = int(p.fontMetrics().height() * 1.2);

    const std::vector<ZeilenOrt> orte = ZeilenOrte(int(zeilen.size()), hoehe, titelhoehe, schritt);
    const bool ok = ZeilenSeitenweise(geraet, orte, [&](std::size_t i, int y) { TextOben(p, x, y, zeilen[qsizetype(i)]); });
    // end() comes first so that it also runs after a failed page change.
    return p.end() && ok;
}
