#pragma once
// The hit map of the day list: for each drawn row, where each of its
// entries was drawn and where its check box, its link symbol and the day's
// note symbol are. The day painter fills it while it paints the day list;
// the mouse handling asks it what lies under the pointer on a given day.
// An entry listed on several days (series, yearly and multi-day entries)
// has one record per row, so a click lands on the row where it was made.
// Pictures and other canvases paint without a hit map and never change it.

#include "model/termin.h"

#include <QPoint>
#include <QRect>
#include <optional>
#include <vector>

enum class TrefferZone {
    Eintrag,  // the entry as drawn (text, bar or holiday entry)
    Haken,    // the check box of a checkable entry, only where it is drawn
    Link,     // the link symbol, only where it is drawn
    Notiz,    // the day-note symbol of the row (no entry)
};

struct Treffer {
    int datum = 0;       // day serial of the row
    TerminPtr termin;    // null for the note symbol
    int index = -1;      // position of the entry in the day's termine; -1 for the note symbol
    TrefferZone zone = TrefferZone::Eintrag;
    QRect rect;          // viewport pixels of the zone
};

class Trefferkarte {
public:
    // Forgets everything (the list was rebuilt or scrolled).
    void leeren();
    // A row is painted anew: the records of that day and of every other
    // row that lay where this one is now are dropped.
    void zeileBeginnen(int datum, const QRect& zeile);
    void eintragen(int datum, const TerminPtr& termin, int index, TrefferZone zone, const QRect& rect);

    // The entry of day datum under p: the first one in drawing order whose
    // drawn rectangle holds p, with the zone (link symbol, check box or the
    // entry itself) that p lies in. Nothing when no entry is there.
    std::optional<Treffer> treffer(int datum, const QPoint& p) const;
    // Whether p lies on the note symbol of day datum.
    bool notizAn(int datum, const QPoint& p) const;
    // The zone record of an entry on day datum, for example to place a menu
    // beside the selected entry.
    std::optional<Treffer> zoneVon(int datum, const TTermin* termin, TrefferZone zone) const;
    // The last painted rectangle of the row of day datum; empty when none.
    QRect zeile(int datum) const;

    const std::vector<Treffer>& alle() const { return m_treffer; }

private:
    struct Zeile {
        int datum;
        QRect rect;
    };
    std::vector<Zeile> m_zeilen;
    std::vector<Treffer> m_treffer;
};

// The hit map of the main day list; only its paints fill it.
extern Trefferkarte TageslistenTreffer;
