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

#include <vector>

class QPagedPaintDevice;

struct ZeilenOrt {
    int seite;  // from 0
    int y;      // top of the line
};

// Where each of anzahl lines is printed.
std::vector<ZeilenOrt> ZeilenOrte(int anzahl, int seitenhoehe, int titelhoehe, int zeilenschritt);

// Prints the heading titel (size 20) and the lines (size 12) on the device
// in the layout above. False when the device could not be painted on.
bool ZeilenDrucken(QPagedPaintDevice& geraet, const QString& titel, const QStringList& zeilen);
