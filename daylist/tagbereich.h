#pragma once
// The range of days the day list shows and the rule that ties a list item to
// its day. Item k of the list stands for the day serial
//     Trunc(Heute) + TagVersatz - HalbeSpanne + k,
// the list holds 2 * HalbeSpanne + 1 items, and the text of an item is its
// day serial in decimal. Everybody who needs the day of an item or the item
// of a day uses the functions here.

#include <QString>

class TagesListe;

// Date and time of day taken from the clock when the main window is created
// and again at the day change; only its whole-day part is used for the list.
extern double Heute;
// Offset in days of the centre of the shown range from today.
extern int TagVersatz;
// Days shown before and after the centre (the months setting times 15).
extern int HalbeSpanne;

// The three numbers of a range, with its arithmetic; no globals involved.
struct TagBereich {
    int heute = 0;        // day serial of today (whole-day part of Heute)
    int versatz = 0;      // TagVersatz
    int halbeSpanne = 0;  // HalbeSpanne

    int anzahl() const { return 2 * halbeSpanne + 1; }
    int datumVon(int index) const { return heute + versatz - halbeSpanne + index; }
    int indexVon(int datum) const { return datum - heute - versatz + halbeSpanne; }
    bool zeigt(int datum) const
    {
        const int i = indexVon(datum);
        return i >= 0 && i < anzahl();
    }
};

// The range of the globals Heute, TagVersatz and HalbeSpanne.
TagBereich AktuellerBereich();

// Day serial of item index of the day list (the globals' range).
int ItemDatum(int index);
// Item index of a day serial; outside 0 .. 2 * HalbeSpanne when not shown.
int DatumItem(int datum);
// Whether the day list shows the day serial.
bool DatumGezeigt(int datum);
// Text of item index: its day serial in decimal, no leading zeros.
QString ItemText(int index);

// HalbeSpanne for the months setting (1 to 240 months; out-of-range values
// are taken as the nearest end).
int HalbeSpanneAusMonaten(int monate);

// The today-row correction: for einstellung 99 it is 99 minus the day of the
// month of the clock's current date, for any other value 0.
int FixerMonatHack(int einstellung);
// The same for a given day of the month.
int FixerMonatHack(int einstellung, int tagImMonat);

// Top index that shows today's item as the heuteYOffset-th visible row (99:
// the first of the current month at the top), clamped into the list.
int TopIndexFuerHeute(const TagBereich& bereich, int heuteYOffset, int tagImMonat);
// The same for the globals' range and the clock's date.
int TopIndexFuerHeute(int heuteYOffset);

// Rebuilds the items of the day list for the current range. The caret, the
// marks and the scroll position are lost; the caller restores what it needs.
void BitBtn1Click(TagesListe& C);

// The refill after any change of entries, categories, design or range: resets
// the entries' layout caches, clears the day cache, rebuilds the list keeping
// its top index and caret index (the caret item is marked, other marks are
// gone), runs the day click and repaints once. Indices are kept, not dates.
void CneuFuellenClick(TagesListe& C);

// Moves the shown range by tage days while the list keeps showing the same
// days: TagVersatz grows by tage, the caret and top index shrink by tage, then
// the list is refilled. Used by the endless scrolling and by jumps that want
// the view to stay where it is.
void BereichVerschieben(TagesListe& C, int tage);
