#pragma once
// Printing plain text lines below a heading, page after page.
//
// Layout with the page height PH, the heading's text height T and the line
// step L (device pixels): the heading stands at (PW / 10, PH / 10) on the
// first page only; line k of a page stands at y = PH / 10 + T + L + k * L
// on every page, so later pages keep the heading's space free. A page is
// full once the next line would start below 90 % of its height; a new page
// begins only when a further line follows, so the last page is never empty.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

struct ZeilenOrt {
    int seite;  // from 0
    int y;      // top of the line
};

// Where each of anzahl printed lines stands: the first line of page 0 at
// ersteY, of every later page at folgeY, each further line zeilenschritt
// below; a page is full once the next line would start below 90 % of its
// height, and a new page begins only when a further line follows.
std::vector<ZeilenOrt> DruckzeilenOrte(int anzahl, int seitenhoehe, int ersteY, int folgeY, int zeilenschritt);

// Where each of anzahl lines is printed.
std::vector<ZeilenOrt> ZeilenOrte(int anzahl, int seitenhoehe, int titelhoehe, int zeilenschritt);

// Goes through the lines in order and begins a new page on the device
// wherever a line's page changes; zeile draws line i at its top y. False
// when a new page could not be begun.
bool ZeilenSeitenweise(QPagedPaintDevice& geraet, const std::vector<ZeilenOrt>& orte,
                       const std::function<void(std::size_t i, int y)>& zeile);

// Text at its top-left corner, as the old printer canvas wrote it.
void TextOben(QPainter& p, int x, int y, const QString& text);

// Prints the heading titel (size 20) and the lines (size 12) on the device
// in the layout above. False when the device could not be painted on.
bool ZeilenDrucken(QPagedPaintDevice& geraet, const QString& titel, const QStringList& zeilen);
