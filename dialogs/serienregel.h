#pragma once
// The series rule as the editor shows it: which rule is chosen and what each
// of its number fields and lists holds, and the mapping between that choice
// and an entry's STconfi (rule * 1000 + sub-code) and STconfiNumber (N).
// Pure, so the mapping and the rule text work without any window.

#include "model/termin.h"

#include <QString>
#include <QStringList>

// The items of the series page's lists, in index order.
const QStringList& SerienEinheiten();        // rule 0: "Tage", "Wochen", "Monate"
const QStringList& SerienWochentage();       // rules 1, 2: "Tag", "Montag" .. "Sonntag"
const QStringList& SerienMonate();           // rules 1, 2: "im Monat", "im Januar" .. "im Dezember"
const QStringList& SerienJedenWochentag();   // rule 3: "Montag" .. "Sonntag", "Werktag: Mo-Fr", "Wochenende: Sa+So"

// The choice on the series page; every field is a list index or a number.
struct SerienRegelAuswahl {
    int regel = 0;           // 0 "alle", 1 "an jedem", 2 "am ... letzten", 3 "jeden"
    int alleTageZahl = 2;    // rule 0: N
    int tageWochen = 1;      // rule 0: unit (days, weeks, months)
    int jederAnz = 5;        // rule 1: N
    int jederWochentag = 0;  // rule 1: weekday part
    int imMonate = 0;        // rule 1: month part
    int amLetztenZahl = 1;   // rule 2: N
    int amLetztenTag = 0;    // rule 2: weekday part
    int amLetztenIm = 0;     // rule 2: month part
    int everyWochentag = 0;  // rule 3: weekday or day group

    bool operator==(const SerienRegelAuswahl&) const = default;
};

// Choice -> entry: sets STconfi and, for rules 0 to 2, STconfiNumber. Rule 3
// uses no number, so the entry keeps the one it had.
void RegelInTermin(const SerienRegelAuswahl& a, TTermin& t);

// Entry -> choice. Codes from files or the server may lie outside the lists;
// such a part keeps its value from vorher instead of selecting nothing.
SerienRegelAuswahl RegelAusTermin(const TTermin& t, SerienRegelAuswahl vorher);

// The rule in words, e.g. "alle 2 Wochen", "an jedem 1. letzten Freitag im
// März", "jeden Werktag: Mo-Fr"; "" for an unknown rule or a code outside
// the lists.
QString STregeltext(const TTermin& t);
