#pragma once
// Taking imported entries into the entry list.
//
// Every imported entry is marked changed (revision 0, new time stamp) so
// that the next synchronisation sends it. An entry whose id is already in
// the list is never kept twice: when both records say the same it counts
// as already there; otherwise the caller is asked whether the imported one
// replaces the one in the list (in place, so whoever holds the entry keeps
// it) or is left out.

#include "model/terminliste.h"

#include <functional>
#include <vector>

enum class ErsetzenAntwort { Ja, JaAlle, Nein, NeinAlle };

// Asked for an id that is already in the list: vorhanden is the entry in the
// list, neu the imported one.
using ErsetzenFrage = std::function<ErsetzenAntwort(const TTermin& vorhanden, const TTermin& neu)>;

struct ImportErgebnis {
    int hinzugefuegt = 0;  // appended to the list
    int ersetzt = 0;       // replaced an entry of the same id
    int vorhanden = 0;     // the same entry was already there
    int abgelehnt = 0;     // the user kept the entry of the list
    // The imported entries that are done with (appended, replaced or already
    // there); the import list drops them. Declined ones are not among them.
    std::vector<TerminPtr> erledigt;

    int importiert() const { return hinzugefuegt + ersetzt; }
};

// Takes the entries into ziel in their order. fragen may be empty: then an
// entry of an id already present is left out.
ImportErgebnis TermineImportieren(TerminListe& ziel, const std::vector<TerminPtr>& auswahl,
                                  const ErsetzenFrage& fragen);

// Whether two entries hold the same record apart from time stamp and revision.
bool GleicherEintrag(const TTermin& a, const TTermin& b);
