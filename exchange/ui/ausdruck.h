#pragma once
// Printing and picture export of the days marked in the day list. Both
// commands lay out the marked days as the list draws them, but none of them
// as selected, by their dates (the day list's range and its hit map stay
// untouched). The print lets the user place the days, a title, the note pad
// and the day notes on a page in the print layout dialog; the day painter
// then draws the days straight onto the printer, scaled to their place, so
// texts stay texts and lines stay lines at the printer's resolution. The
// export writes a picture of the days at 300 pixels per inch as a JPEG file
// that the user names; it never proposes a working file of the program.

#include "exchange/druckanordnung.h"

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

// The marked days as the printout draws them: their places in the day
// painter's pixel layout and the colour options.
struct MarkierteTage {
    BildPlan plan;
    DruckFarben farben;
};

// Lays out the days daten (ascending day serials), rows spaltenbreite pixels
// wide, months side by side or all days in one column. Nothing, with a
// German message in fehler, when there is no day or their picture would be
// too large to hold.
std::optional<MarkierteTage> MarkierteTagePlanen(const std::vector<int>& daten, int spaltenbreite,
                                                 bool monateNebeneinander, const DruckFarben& farben, QString& fehler);

// Draws the days with the day painter onto p in the layout's pixels; the
// caller places and scales them with the painter's transform. The day
// colours are as before afterwards.
void MarkierteTageMalen(QPainter& p, const MarkierteTage& tage);

// The picture of the days at pixelVerhaeltnis picture pixels per layout
// pixel (1 = the day list's own pixels at 96 dpi); it carries that ratio as
// its device pixel ratio and the matching resolution. Nothing, with a
// German message in fehler, as MarkierteTagePlanen, or when the picture at
// that ratio would be too large.
std::optional<QImage> MarkierteTageBild(const MarkierteTage& tage, double pixelVerhaeltnis, QString& fehler);
// The same from the days daten at the list's own pixels.
std::optional<QImage> MarkierteTageBild(const std::vector<int>& daten, int spaltenbreite, bool monateNebeneinander,
                                        const DruckFarben& farben, QString& fehler);

// Pixels per inch of the exported picture (where it stays within the
// allowed size; larger ones are made at the list's own pixels).
inline constexpr double kExportPpi = 300;

// The page of the printout as the print layout dialog sets it.
struct DruckSeite {
    QString titel;
    QString untertitel;
    int zoom = 100;            // 10 .. 100
    QSize vorschau{210, 297};  // the preview page (one pixel per millimetre)
    QPoint bildOrt;            // the picture's top left on the preview page
    bool todo = false;         // print the note pad (once, in its rectangle)
    QRect todoOrt;             // its rectangle on the preview page
    QString todoText;
    bool notizen = false;      // print the day notes
    QRect notizenOrt;
    QString notizenText;
    int schriftgroesse = 10;   // of the two text rectangles
};

// Where the blocks of the printout stand on the device: the header (title
// and subtitle) at the top margin, below it the days, then the note pad and
// the day notes, each inside the margins and on none of the others
// (BloeckePlatzieren); a block with no room left on the first page goes
// onto a second one.
struct AusdruckBloecke {
    QRect kopf;
    DruckBlock tage;
    std::optional<DruckBlock> todo;
    std::optional<DruckBlock> notizen;
};
AusdruckBloecke AusdruckAnordnen(QSize geraet, int kopfHoehe, QSize tage, const DruckSeite& seite);

// Prints the page onto the device: the header, the days drawn by the day
// painter at the device's resolution, and the text rectangles, cut to their
// places. False when the device could not be painted on.
bool AusdruckDrucken(QPagedPaintDevice& geraet, const MarkierteTage& tage, const DruckSeite& seite);

// Saves the picture as a JPEG file at quality 100. False when it could not
// be written (an older file then stays as it was).
bool BildAlsJpegSpeichern(const QImage& bild, const QString& pfad);

// The file name the export proposes for the days from erster to letzter
// (day serials): in the folder of the last export, or else the user's
// pictures folder.
QString ExportVorschlag(int erster, int letzter);

// The default subtitle for a printout made on day heute.
QString StandardUntertitel(const QDate& heute);

// The commands of the day menu (Ctrl+D, Ctrl+J).
void MarkierteTermineDrucken1Click();
void MarkierteTagealsJPGBildexportieren1Click();
