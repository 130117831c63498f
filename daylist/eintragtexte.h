#pragma once
// The texts of a day row: one of the day's own texts placed by its design
// element, and one entry of a run of entries with everything that belongs
// to it (time of day, the mark of an entry not yet synchronised, check box,
// selection box, shadow, category colour, link symbol and its hit zones).

#include "daylist/symbolfarben.h"
#include "daylist/zeichenhilfe.h"
#include "model/design.h"
#include "model/termin.h"

#include <QPoint>
#include <QString>

struct MalOptionen;
class Trefferkarte;

// Where the hits of an entry go: the hit map of the day list, the drawn
// day and the entry's position in that day's list. Without a map nothing
// is recorded.
struct TrefferZiel {
    Trefferkarte* karte = nullptr;
    int datum = 0;
    int index = -1;
};

// The corner of a text of w x h pixels placed in wo by the placement fields
// of a design element (edge, distance from it, alignment at the anchor).
QPoint Platzieren(const TRechteck& wo, int xRand, int yRand, int randX, int randY, int ausrichtungX,
                  int ausrichtungY, int w, int h);

// One of the day's own texts (day number, weekday, month name, week number,
// year digits, day of the year, holiday text, the month bar's texts) in wo
// by element wie, moved right by xoffsett. orientation -900 turns it to run
// downward. Colours come straight from the design.
void EinzelelementTexten(Leinwand& Canv, const NDEinzelTagInfos& wie, const TRechteck& wo, int xoffsett,
                         const QString& was, int orientation);

// The text an entry shows: "hh:nn " before it when it has a time of day,
// "²" after it when it is not yet synchronised and synchronisation is set
// up; in hinted mode only "●".
QString EintragAnzeigeText(const TTermin& t, const QString& was, bool syncEingerichtet, bool nurAndeuten);

// The fill of the box behind the selected entry; its text is drawn in the
// element's marked font.
inline constexpr TColor kAuswahlFuellung = 0x64BFFD;

// Entry _termin of a run (normal, series, task or yearly entries) in wo by
// element wie: index is its place in its column, index2 the column. With
// mitBullet the bullet cell of its category stands in the 8 pixels left of
// it. Hit zones: the entry as drawn (text, box and link symbol), the check
// box only when one is drawn, the link symbol where it is drawn. The check
// box takes its colours from symbole. The entry stays between frei.Left and
// frei.Right: a longer text is cut and ends in "…".
void ListeEinzelelementTexten(Leinwand& Canv, const NDTermineInfos& wie, const TRechteck& wo, const TRechteck& frei,
                              const QString& was, int index, int index2, const TerminPtr& _termin, bool isselected,
                              const MalOptionen& optionen, const SymbolFarben& symbole, bool mitBullet,
                              const TrefferZiel& ziel);

// s with its right end at x and its top at y.
void TextRechtsbuendig(Leinwand& Canv, int x, int y, const QString& s);
