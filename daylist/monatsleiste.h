#pragma once
// The month strip beside the day list (QuickMonate): twelve bands, one per
// month, the highlighted month (the strip's Tag, the month of the selected
// day) in a colour, the short month names turned to read upwards, and two
// lines that mark the stretch of the year the list shows.
//
// The strip widget is 2000 pixels tall inside the scroll box ScrollBox1;
// what counts is the scroll box's height H: each band is H div 12 high.

#include <QPoint>
#include <Qt>

class QPainter;
class QWidget;

// What one picture of the strip shows.
struct MonatsleistenBild {
    int hoehe = 0;          // H, the scroll box's height
    int breite = 14;        // W, the scroll box's width
    int monat = 0;          // highlighted month 1..12 (others: none)
    int sichtVon = 0;       // day serial of the list's top row
    int sichtBis = 0;       // day serial of the list's last visible row
};

// The month (1..12) of a click at height y on a strip of height H; clicks
// below the last band count as December.
int MonatAn(int y, int hoehe);
// The height on the strip for a day serial: its day of the year over 365
// times H, rounded down.
int LeistenPosition(int datum, int hoehe);

// Paints the strip onto p (the picture's full width, 2000 pixels tall).
void MonatsleisteMalen(QPainter& p, const MonatsleistenBild& bild);
// The picture for Form1's strip, list and scroll box.
MonatsleistenBild AktuellesMonatsleistenBild();

// Has Form1's strip paint itself and pass its mouse presses (strip
// coordinates) to klick. Call once; later repaints: drawQuickMonate().
void MonatsleisteEinrichten(void (*klick)(Qt::MouseButton, const QPoint&));
// Asks Form1's strip to paint again.
void drawQuickMonate();
