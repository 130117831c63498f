/*
 * Merges imported entries into the entry list by their TUID. An unknown id is appended, an equal
 * record only counted, and a differing one put to the caller, whose answer may hold for the rest
 * of the call. The index grows with the appended entries, so a second record of the same id within
 * one import meets the first.
 */
#include "exchange/terminimport.h"

#include "store/codec.h"

#include <QHash>
#include <optional>

bool GleicherEintrag(const TTermin& a, const TTermin& b)
{
    TTermin x = a;
    TTermin y = b;
    x.Timestamp = y.Timestamp = 0;
    x.Rev = y.Rev = 0;
    return TerminToJSONString(x, false) == TerminToJSONString(y, false);
}

ImportErgebnis TermineImportieren(TerminListe& ziel, const std::vector<TerminPtr>& auswahl,
                                  const ErsetzenFrage& fragen)
{
    QHash<QString, TerminPtr> nachId;
    nachId.reserve(qsizetype(ziel.size()));
    // If the list itself holds an id twice, the first entry is the one compared and replaced.
    for (const TerminPtr& t : ziel)
        if (!nachId.contains(t->TUID))
            nachId.insert(t->TUID, t);

    ImportErgebnis e;
    std::optional<ErsetzenAntwort> fuerAlle;
    for (const TerminPtr& neu : auswahl) {
        if (!neu)
            continue;
        const TerminPtr vorhanden = nachId.value(neu->TUID);
        if (!vorhanden) {
            neu->changed();
            ziel.append(neu);
            nachId.insert(neu->TUID, neu);
            ++e.hinzugefuegt;
            e.erledigt.push_back(neu);
            continue;
        }
        if (vorhanden == neu || GleicherEintrag(*vorhanden, *neu)) {
            ++e.vorhanden;
            e.erledigt.push_back(neu);
            continue;
        }
        // Stays in force when there is neither an answer for all nor a question to ask.
        ErsetzenAntwort antwort = ErsetzenAntwort::Nein;
        if (fuerAlle)
            antwort = *fuerAlle;
        else if (fragen)
            antwort = fragen(*vorhanden, *neu);
        if (antwort == ErsetzenAntwort::JaAlle || antwort == ErsetzenAntwort::NeinAlle)
            fuerAlle = antwort;
        if (antwort == ErsetzenAntwort::Ja || antwort == ErsetzenAntwort::JaAlle) {
            *vorhanden = *neu;
            // Has to follow the assignment, which would overwrite the change marks with the
            // imported values.
            vorhanden->changed();
            ++e.ersetzt;
            e.erledigt.push_back(neu);
        } else {
            ++e.abgelehnt;
        }
    }
    return e;
}
