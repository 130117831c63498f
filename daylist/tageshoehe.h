#pragma once
// Which entries of a day are shown (the category and kind toggles of the
// upper tool bar) and how many pixels high a day row is.

#include "model/design.h"
#include "model/termin.h"

#include <vector>

// The state of the visibility toggles: true = shown ("down").
struct Sichtschalter {
    bool ShowN = true;   // category 0 (no category)
    bool ShowR = true;   // category 1
    bool ShowG = true;   // category 2
    bool ShowB = true;   // category 3
    bool ShowY = true;   // category 4
    bool ShowJ = true;   // yearly entries
    bool ShowM = true;   // multi-day entries
    bool ShowST = true;  // series entries
    std::vector<bool> PopKat;  // check mark of further-category item i (category i + 5)
};

// The toggles as the main window shows them; all shown while there is no
// main window.
Sichtschalter SichtschalterLesen();

// Whether entries of category i are shown. A category without a toggle
// (beyond the further-category menu, or negative) is shown.
bool KatAktiviert(const Sichtschalter& s, int i);
bool KatAktiviert(int i);

// Whether entry t is shown: its category first, then the toggle of its kind
// (yearly, multi-day, series); the other kinds have no toggle.
bool showThisT(const Sichtschalter& s, const TTermin& t);
bool showThisT(const TTermin& t);

// True while a Ctrl key is held.
bool StrgGedrueckt();

// Height of the month bar above day serial datum under design d: the bar
// height on the 1st of a month when the bar is shown, else 0.
int MonatsBalkenHoehe(double datum, const GesamtDesign& d);

// The lines a row of tag shows with toggles s: its normal, series and
// checkable task entries (counted by the design's columns), its yearly
// entries and its holiday lines (one for the holiday text, one for the
// holiday entries).
struct ZeilenBelegung {
    int normale = 0;
    int jaehrliche = 0;
    int feiertage = 0;

    // Normal entries stand on the left from the top, yearly entries and
    // holiday lines on the right: when a row has both they are stacked, the
    // holiday lines first, then the normal entries, then the yearly entries,
    // so that a long text never runs into another.
    bool gestapelt() const { return normale > 0 && jaehrliche + feiertage > 0; }
};
ZeilenBelegung Belegung(const TTag& tag, const GesamtDesign& d, const Sichtschalter& s);

// Pixel height of the row of tag under design d with toggles s: the design's
// standard height plus the line pitch for its visible lines by the design's
// height mode (a stacked row in modes 1 to 3 counts all its lines), plus the
// month bar when mitMonatsHeader is set; at most 255.
int TagHoehe(const TTag& tag, bool mitMonatsHeader, const GesamtDesign& d, const Sichtschalter& s);

// The same for day serial welchertag, built by the day cache, with the main
// window's toggles.
int GetTagHoehe(int welchertag, bool mitMonatsHeader, const GesamtDesign& _design);

// Height of item Index of the day list under AktuellesDesign, with the month
// bar; the same rule in every height mode. Pictures of days (print, desktop
// picture) measure their rows here as well.
int CMeasureItem(int Index);
