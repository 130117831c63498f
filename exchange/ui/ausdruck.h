#pragma once
// Printing and picture export of the days marked in the day list. Both
// commands render the marked days into one picture with the day painter,
// drawn as the list draws them but none of them as selected, by their dates
// (the day list's range and its hit map stay untouched). The print then
// lets the user place the picture, a title, the note pad and the day notes
// on a page in the print layout dialog and prints one page; the export
// writes the picture as a JPEG file.

#include <QDate>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The colour options of the print layout dialog; they apply to the picture
// only.
struct DruckFarben {
    bool wochentageOhneFarbe = false;  // Monday to Friday on white
    bool wochenendeOhneFarbe = false;  // Saturday and Sunday on white
    bool grau = false;                 // grey drawing
};

// The picture of the days daten (ascending day serials), rows spaltenbreite
// pixels wide, months side by side or all days in one column. Nothing, with
// a German message in fehler, when there is no day or the picture would be
// too large to hold.
std::optional<QImage> MarkierteTageBild(const std::vector<int>& daten, int spaltenbreite, bool monateNebeneinander,
                                        const DruckFarben& farben, QString& fehler);

// The page of the printout as the print layout dialog sets it.
struct DruckSeite {
    QString titel;
    QString untertitel;
    int zoom = 100;            // 10 .. 100
    QSize vorschau{210, 297};  // the preview page (one pixel per millimetre)
    QPoint bildOrt;            // the picture's top left on the preview page
    bool todo = false;         // print the note pad
    QRect todoOrt;             // its rectangle on the preview page
    QString todoText;
    bool notizen = false;      // print the day notes
    QRect notizenOrt;
    QString notizenText;
    int schriftgroesse = 10;   // of the two text rectangles
};

// Draws bild stretched into ziel.
void PrintBitmap(QPainter& p, const QRect& ziel, const QImage& bild);

// Prints the page onto the device (margins from the paper size, header,
// picture, text rectangles and, with the note pad, its lines as a column
// right of the picture). False when the device could not be painted on.
bool AusdruckDrucken(QPagedPaintDevice& geraet, const QImage& bild, const DruckSeite& seite);

// Saves the picture as a JPEG file at quality 100. False when it could not
// be written (an older file then stays as it was).
bool BildAlsJpegSpeichern(const QImage& bild, const QString& pfad);

// The default subtitle for a printout made on day heute.
QString StandardUntertitel(const QDate& heute);

// The commands of the day menu (Ctrl+D, Ctrl+J).
void MarkierteTermineDrucken1Click();
void MarkierteTagealsJPGBildexportieren1Click();
