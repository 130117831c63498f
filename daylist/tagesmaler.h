#pragma once
// The day painter: draws one day as one row, with its background in the
// day's colour, the marks of today, the selected day and a drop target, the
// month bar above the 1st of a month, the day's own texts (day number,
// weekday, month name, week number, year digits, day of the year, holiday
// text), the moon phase, the note symbol and all of the day's entries.
//
// Every window that shows days draws them here: the day list, the search
// list, the year overview and its preview, the print picture and the
// desktop picture. Each of them builds a ZeichenCanvas for one paint and
// calls CDrawItem for each of its rows. The layout is in device pixels by
// the design record; only the design fonts are scaled to the device.

#include "daylist/tageshoehe.h"
#include "model/design.h"
#include "model/termin.h"

#include <QRect>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>
#include <unordered_map>

class QPainter;
class Trefferkarte;

// The selected day: the day the commands act on. The painter of the day
// list makes the first day it draws the selected one while there is none.
extern TagPtr MarkierterTag;

// Milliseconds of a monotonic clock that starts with the program.
qint64 Tickzaehler();
// Tickzaehler() at the last drawing or input; the synchronisation timer
// waits until 5000 ms have passed without activity.
extern qint64 LetzteAktivitaet;

// The kind of canvas drawn on.
enum class Zeichenziel {
    Tagesliste,        // the main day list
    Suchliste,         // the results of the search window
    Jahresuebersicht,  // the year overview's grid
    Jahresvorschau,    // the year overview's preview of five days
    Druck,             // the print and JPEG picture of marked days
    Bild,              // the desktop picture
};

// The settings the painter follows, taken once per paint.
struct MalOptionen {
    bool grau = false;                     // grey drawing (printing)
    bool syncEingerichtet = false;         // an online account is set up: unsynchronised entries get "²"
    bool kategorieFarben = false;          // categories 1 to 4 colour their entries' texts
    bool erledigteGrau = false;            // done entries in grey
    bool erledigteDurchstreichen = false;  // done entries struck out
    bool bulletNormal = false;             // bullets before entries without a category colour
    bool bulletSpeziell = false;           // bullets before entries with one
    bool flacheHintergruende = false;      // backgrounds filled flat instead of a gradient
    bool jahreszahlen = true;              // year digits beside the week number
    bool kwNummern = true;                 // week numbers on Mondays
    bool monatsnamen = true;               // month names
    bool tagesnummern = true;              // the day of the year
    std::array<bool, 4> mond{true, true, true, true};  // full moon, last quarter, new moon, first quarter
    Sichtschalter sicht;                   // the category and kind toggles
    bool ziehenAktiv = false;              // an entry is being dragged in the day list
    int heute = 0;                         // the clock's day serial: the day marked as today
};

// One paint onto one canvas.
struct ZeichenCanvas {
    QPainter& painter;
    Zeichenziel ziel;
    const GesamtDesign& design;
    MalOptionen optionen;
    // The hit map to fill; only the day list passes one.
    Trefferkarte* treffer = nullptr;
    // Where the rows of other days lie on this canvas: the rectangle of the
    // row of a day when it is shown, and the first day shown. With them the
    // text along a multi-day bar starts at the first shown row of its bar and
    // the text of a day-colour bar is drawn into every row it runs through;
    // without them those texts go by the rows drawn on this canvas, one
    // after another, as on a picture.
    std::function<std::optional<QRect>(int datum)> zeilenRechteck;
    int ersterGezeigterTag = 0;
    // Filled while painting: the text anchors of the bars on this canvas.
    std::unordered_map<const TTermin*, int> balkenAnker;
};

// How a row is marked.
struct ZeilenStatus {
    bool markiert = false;  // the row is a marked item (the selected flag)
    bool ziehZiel = false;  // the row is under the pointer while an entry is dragged
};

// Draws day tag into row zeile of the canvas (the QRect holds the row's
// pixels). Texts that run along bars may reach into the neighbouring rows,
// as rows drawn one after another expect; a caller that paints rows on
// their own clips each row (the day list does).
void CDrawItem(ZeichenCanvas& canvas, const TagPtr& tag, const QRect& zeile, const ZeilenStatus& status);
// The same for the day serial datum, built by the day cache.
void CDrawItem(ZeichenCanvas& canvas, int datum, const QRect& zeile, const ZeilenStatus& status);

// Lets every multi-day and day-colour bar of the entry list take its depth
// anew when it is next drawn (after a change of entries or of the range).
void BalkentiefenZuruecksetzen();

// Whether the month bar belongs to rows on this kind of canvas (the day
// list and the pictures made like it).
bool MitMonatsBalken(Zeichenziel ziel);
