#pragma once
// Taking imported entries into the entry list.
//
// Every imported entry is marked changed (revision 0, new time stamp) so
// that the next synchronisation sends it. An entry whose id is already in
// the list is never kept twice: when both records say the same it counts
// as already there; otherwise the caller is asked whether the imported one
// replaces the one in the list (in place, so whoever holds the entry keeps
// it) or is left out.
//
// Entries a reader made from a file that carries no ids of this program
// (CSV, vCalendar, iCalendar, version-5 files, the version-5 conversion)
// are also recognised by what they show: such an entry is left out when a
// live entry of the list, as it was before the import, has the same kind,
// start (day and time), text and, for spans, series and day colours, the
// same end, rule and colour. Entries of one file among themselves are not
// compared, so a file that holds two equal entries brings both the first
// time and none the second time.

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
    int vorhanden = 0;     // the same entry (by id or by what it shows) was already there
    int abgelehnt = 0;     // the user kept the entry of the list
    // The imported entries that are done with (appended, replaced or already
    // there); the import list drops them. Declined ones are not among them.
    std::vector<TerminPtr> erledigt;

    int importiert() const { return hinzugefuegt + ersetzt; }
};

// Whether an imported entry is also recognised by what it shows (above).
using NachInhaltVergleichen = std::function<bool(const TTermin& neu)>;

// Takes the entries into ziel in their order. fragen may be empty: then an
// entry of an id already present is left out. nachInhalt may be empty: then
// entries are recognised by their id alone.
ImportErgebnis TermineImportieren(TerminListe& ziel, const std::vector<TerminPtr>& auswahl,
                                  const ErsetzenFrage& fragen, const NachInhaltVergleichen& nachInhalt = {});

// The id of the nummer-th entry made from the calendar event with the
// given UID: the same each time the event is read, so that an event
// imported again finds the entries it gave the first time by their ids.
QString KalenderEintragsId(const QString& uid, int nummer);

// Whether two entries hold the same record apart from time stamp and revision.
bool GleicherEintrag(const TTermin& a, const TTermin& b);
