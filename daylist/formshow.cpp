/*
 * Turns a show trigger into a fixed list of steps and runs the actions registered for them.
 * SchritteFuer decides which steps belong to the trigger; Setzen files an action under its step's
 * enum value, and Ausfuehren looks it up there and calls it. Along the way Ausfuehren updates
 * window-state flags that code outside the class reads too, so an action has to be registered
 * before the run that needs it.
 */
#include "daylist/formshow.h"

#include "platform/ui/fensterzustand.h"
#include "store/datenordner.h"

#include <exception>

std::vector<ShowSchritt> ShowAblauf::SchritteFuer(ShowAnlass anlass, bool ersterStart)
{
    const bool erste = anlass == ShowAnlass::ErsteAnzeige;
    const bool tageswechsel = anlass == ShowAnlass::Tageswechsel;
    std::vector<ShowSchritt> s;
    // A step whose condition is false is left out: a restore drops the five first-show steps and
    // gets 19 of the 24, the day change 18.
    auto dazu = [&s](ShowSchritt x, bool wenn = true) {
        if (wenn)
            s.push_back(x);
    };
    dazu(ShowSchritt::DesignListe);
    dazu(ShowSchritt::Designs);
    dazu(ShowSchritt::DatumsPanel);
    dazu(ShowSchritt::ErsteSeite);
    dazu(ShowSchritt::Notizblock, erste);
    dazu(ShowSchritt::Kategorien);
    dazu(ShowSchritt::TermineLaden);
    dazu(ShowSchritt::Autostart);
    dazu(ShowSchritt::NotizRaender);
    dazu(ShowSchritt::Tagesliste);
    dazu(ShowSchritt::InfoFenster, erste);
    dazu(ShowSchritt::PanelGroesse);
    dazu(ShowSchritt::AutoBackup);
    // The tasks panel is filled before the day click, whose notice of the
    // upcoming appointments may open a message box in front of it.
    dazu(ShowSchritt::Aufgaben);
    dazu(ShowSchritt::HeuteWaehlen);
    dazu(ShowSchritt::MouseRestoreStopp, !tageswechsel);
    dazu(ShowSchritt::MonatsMenue);
    dazu(ShowSchritt::VerstecktStarten);
    dazu(ShowSchritt::Wecker);
    dazu(ShowSchritt::ImportAngebot, erste);
    dazu(ShowSchritt::Hintergrund);
    dazu(ShowSchritt::SyncTimer, erste);
    dazu(ShowSchritt::Timer);
    dazu(ShowSchritt::Konvertierung, erste && ersterStart);
    return s;
}

const char* ShowAblauf::Name(ShowSchritt s)
{
    // Indexed by the enum value, so the names follow the enum's order and not the running order,
    // where Aufgaben comes before HeuteWaehlen.
    static constexpr std::array<const char*, kAnzahlShowSchritte> namen = {
        "DesignListe", "Designs", "DatumsPanel", "ErsteSeite", "Notizblock", "Kategorien",
        "TermineLaden", "Autostart", "NotizRaender", "Tagesliste", "InfoFenster", "PanelGroesse",
        "AutoBackup", "HeuteWaehlen", "MouseRestoreStopp", "MonatsMenue", "VerstecktStarten",
        "Wecker", "ImportAngebot", "Hintergrund", "SyncTimer", "Timer", "Aufgaben", "Konvertierung",
    };
    return namen[std::size_t(s)];
}

void ShowAblauf::Setzen(ShowSchritt s, Aktion a)
{
    m_aktionen[std::size_t(s)] = std::move(a);
}

bool ShowAblauf::Gesetzt(ShowSchritt s) const
{
    return bool(m_aktionen[std::size_t(s)]);
}

bool ShowAblauf::Ausfuehren(ShowAnlass anlass)
{
    // Cleared at the start, so that an abort in an earlier run does not stop this one after its
    // first step.
    m_abgebrochen = false;
    for (ShowSchritt s : SchritteFuer(anlass, ErsterStart)) {
        // The conversion offer comes once, for the start that made the data folder.
        if (s == ShowSchritt::Konvertierung)
            ErsterStart = false;
        const Aktion& a = m_aktionen[std::size_t(s)];
        if (a) {
            try {
                a();
            } catch (const std::exception& e) {
                if (FehlerMelden)
                    FehlerMelden(QString::fromUtf8(e.what()));
            }
        }
        // Tested after the catch as well: a step that calls Abbrechen and then throws still ends
        // the run, and FormShowErledigt is not set.
        if (m_abgebrochen)
            return false;
        // This happens even if the alarm step has no action or threw. AnzeigeMonateAnwenden does
        // nothing until HauptfensterBereit is true.
        if (s == ShowSchritt::Wecker) {
            HauptfensterBereit = true;
            TerminHinweisFaellig = false;
        }
    }
    FormShowErledigt = true;
    return true;
}
