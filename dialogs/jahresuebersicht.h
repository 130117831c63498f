#pragma once
// The year overview: twelve consecutive months side by side, one column per
// month and one row per day of the month, every day drawn by the day
// painter with the design "Jahresuebersicht". The arrow keys, page keys and
// the mouse wheel move the twelve months by one month or one year, F5 goes
// back to the months around today. While a mouse button is held over a day,
// a magnified strip of five days (the day and two on each side), drawn with
// the day list's design, follows the pointer; a double click selects the
// day in the main window and closes the overview.
//
// The window paints from a picture that is rebuilt when its size, its
// months, the design or the entries change, not at every paint.

#include "daylist/tagesmaler.h"
#include "dialogs/hilfestellen.h"
#include "daylist/zeichenhilfe.h"
#include "model/design.h"

#include <QDate>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class IniSpeicher;
class QLabel;
class QPainter;

// The first month shown, as year * 12 + month - 1. The main window keeps it
// across restarts through the Tag of its year button.
extern int JUStartMonat;

// Height of the month header band in pixels.
inline constexpr int kJahresKopfHoehe = 35;
// Width of the magnified strip's days and of the whole strip picture.
inline constexpr int kLupenTagBreite = 500;
inline constexpr int kLupenBildBreite = 504;
// The smallest client area: every column and row keeps a few pixels.
inline constexpr QSize kJahresMindestGroesse{12 * 40, kJahresKopfHoehe + 31 * 8};
// The months that can be shown: the first column from January of year 1 to
// January of year 99999.
inline constexpr int kErsterStartMonat = 1 * 12;
inline constexpr int kLetzterStartMonat = 99999 * 12;

// The start month for today: the current month in the third column.
int JahresStartMonat(const QDate& heute);
// m kept within kErsterStartMonat..kLetzterStartMonat.
int StartMonatBegrenzt(int m);

// The grid of a client area: column width, row height and the first month.
// Width or height 0 means the area is too small to show days.
struct JahresRaster {
    int cw = 0;           // client width / 12
    int rh = 0;           // (client height - header) / 31
    int ersterMonat = 0;  // year * 12 + month - 1 of column 1
    int hoehe = 0;        // client height

    // Point size of the header texts.
    int schriftGroesse() const { return rh / 6 + 10; }
    // Month (1..12) and year of column spalte (1..12).
    int monat(int spalte) const;
    int jahr(int spalte) const;
};
JahresRaster RasterFuer(const QSize& client, int startMonat);

// The cell of day tag (1..31) in column spalte (1..12), in the QRect form
// (the right column pixel and the bottom row of the old form excluded).
QRect ZellenRechteck(const JahresRaster& r, int spalte, int tag);

// The day under a point of the client area.
struct JahresZelle {
    int spalte = 0;       // 1..12
    int zeile = 0;        // day of month, 1..
    int datum = 0;        // day serial
    double anteil = 0.0;  // where the point lies in the cell, 0 (top) .. below 1 (bottom)
};
// The column under x, 1..12: left of the grid is column 1, the pixels right
// of the twelfth column (the rest of the width division) belong to column 12.
// Nothing while the grid has no width.
std::optional<int> SpalteAn(const JahresRaster& r, int x);
// The day under p: nothing in the header band, below the month's last day,
// or while the grid has no width or height.
std::optional<JahresZelle> ZelleAn(const JahresRaster& r, const QPoint& p);

// The holidays of day datum as one text, one per line: the holiday text
// without its colour marks, then the holiday entries. Empty without any.
QString FeiertageDesTages(int datum);

// The month's name as it fits into breite pixels in the current font of lw:
// whole, else short with a full stop ("Nov."), else cut to "…".
QString MonatsKopfText(const Leinwand& lw, int monat, int breite);

// The year as the header writes it: four-digit years as "'" and their last
// two digits, every other year with all its digits.
QString JahresKopfText(int jahr);

// Left edge of the magnified strip for the pointer in column spalte: right of
// the columns 1 to 6, left of the columns 7 to 12.
int LupenLinks(const JahresRaster& r, int spalte);
// Top edge of the strip (heights h, pointer at y, anteil within the middle
// day) so that the pointer points at the same place of the magnified day,
// kept inside a client area of the given height.
int LupenOben(int y, const std::array<int, 5>& h, double anteil, int clientHoehe);
// The heights of the five days around datum (datum - 2 .. datum + 2)
// without month header, by the day list's design.
std::array<int, 5> LupenHoehen(int datum);
// Height of the strip picture for these day heights.
int LupenBildHoehe(const std::array<int, 5>& h);

// Paints the whole overview for a client area of the given size onto p:
// grey background, the header band with the month names and years (the
// current month highlighted), every day cell by the day painter with design,
// December's right border and the frame of today (optionen.heute). Neither
// the day list's hit map nor the selected day is touched.
void JahresUebersichtMalen(QPainter& p, const QSize& client, int startMonat, const MalOptionen& optionen,
                           const GesamtDesign& design);
// The strip picture of the five days around datum with heights h: the
// middle day marked, drawn with design, and a frame around it; made at
// pixelVerhaeltnis pixels per layout pixel (the screen's device pixel
// ratio), the size in layout pixels.
QImage LupenBildMalen(int datum, const std::array<int, 5>& h, const MalOptionen& optionen,
                      const GesamtDesign& design, qreal pixelVerhaeltnis);

class TFormJahresUebersicht : public QWidget {
    Q_OBJECT
public:
    // speicher keeps the window's place (section "FormJahresUebersicht");
    // none keeps nothing.
    explicit TFormJahresUebersicht(IniSpeicher* speicher = nullptr, QWidget* parent = nullptr);

    // The magnified strip: hidden except while a mouse button is held.
    QLabel* Image1;

    // Start month for today.
    void FormCreate();
    // Rebuilds the picture of the window and repaints it; a hidden window
    // drops its picture and builds it at its next show.
    void FormShow();
    // A key of the window; true when it was used. F1 asks HilfeOeffnen for
    // the help's section on the swipe that opens this window.
    bool FormKeyDown(int key);
    std::function<void(const HilfeStelle&)> HilfeOeffnen;
    // The wheel turned by schritte notches (positive = towards the user).
    void FormMouseWheel(int schritte);
    // A button pressed at p: the strip of the day there is shown and
    // follows the pointer until the button is released.
    void FormMouseDown(const QPoint& p);
    // The hit test and the strip, while a button is held: the strip moves
    // beside the column under p; over a day it shows that day (built anew
    // when the day changed) with the pointer at the same place of it.
    void FormMouseMove(const QPoint& p);
    void FormMouseUp();
    // Selects the chosen day in the main window, when a day was chosen,
    // and closes the window in any case.
    void FormDblClick();

    // The day last under the pressed pointer (the double click's target).
    std::optional<int> GewaehlterTag() const { return m_gewaehlt; }
    // The heights of the strip's five days.
    const std::array<int, 5>& LupenTagHoehen() const { return m_hoehen; }
    // The picture the window paints.
    const QImage& Bild() const { return m_bild; }
    // The grid of the current picture.
    const JahresRaster& Raster() const { return m_raster; }

    // Sets the first month shown (kept in range, mirrored into the year
    // button's Tag) and repaints.
    void StartMonatSetzen(int m);

protected:
    // The tool tip over a day names its holidays whole, as the cell may
    // show them cut.
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    IniSpeicher* m_speicher;
    bool m_lageGelesen = false;
    QImage m_bild;
    JahresRaster m_raster;
    bool m_gedrueckt = false;
    std::optional<int> m_gewaehlt;
    std::array<int, 5> m_hoehen{};
    int m_radRest = 0;
};

extern TFormJahresUebersicht* FormJahresUebersicht;

// "Jahr" and F12: shows the overview (not modal) at the start month the
// year button keeps.
void BtnJahresUebersichtClick();
// Whether the overview is visible, and rebuilding its picture (the design
// reload asks for both); safe before the window exists.
bool JahresUebersichtSichtbar();
void JahresUebersichtNeuZeichnen();
// Wires the year button and the repaint after every refill of the day list.
// Call once after the main window and FormJahresUebersicht exist.
void JahresUebersichtEinrichten();
