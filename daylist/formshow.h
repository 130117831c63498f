#pragma once
// The main window's start-up sequence. It runs after the first show, after
// every later show (restore from hiding) and at the day change; which steps
// run depends on that trigger. Each step is an action that the part of the
// program doing the work provides; a step without an action is skipped.

#include <QString>
#include <array>
#include <functional>
#include <vector>

enum class ShowAnlass { ErsteAnzeige, Wiederherstellen, Tageswechsel };

enum class ShowSchritt {
    DesignListe,        // fill CBDesign from the *.des files, choose the remembered one
    Designs,            // load the current design and "Jahresuebersicht"
    DatumsPanel,        // date panel to the page control's top right
    ErsteSeite,         // FensterVersteckt := False, "Kalender" tab
    Notizblock,         // note pad from Todo.txt (first show)
    Kategorien,         // Kategorien.dat and the category check marks
    TermineLaden,       // termine.dat into the entry list, new day cache
    Autostart,          // autostart box from the autostart entry
    NotizRaender,       // note pad margins
    Tagesliste,         // day list around today, focus, range label
    InfoFenster,        // About window, one start in 52 (first show)
    PanelGroesse,       // Panel1Resize, ZeilenChange
    AutoBackup,         // due automatic backup
    HeuteWaehlen,       // today becomes the selected day
    MouseRestoreStopp,  // stop the screen-edge restore (not at the day change)
    MonatsMenue,        // setPopupMonths
    VerstecktStarten,   // autostart start with "startminimized": hide shortly after
    Wecker,             // rebuild the alarm list
    ImportAngebot,      // exchange file of the command line (first show)
    Hintergrund,        // wallpaper timer
    SyncTimer,          // synchronisation timer set-up (first show)
    Timer,              // Mitternacht, WeckerTimer
    Aufgaben,           // task list chooser and lists, sync light and text
    Konvertierung,      // offer to take over version-5 data (new data folder)
};
inline constexpr int kAnzahlShowSchritte = int(ShowSchritt::Konvertierung) + 1;

class ShowAblauf {
public:
    using Aktion = std::function<void()>;

    // The steps that run for a trigger, in order. `ersterStart`: the data
    // folder was created at this start (the conversion offer).
    static std::vector<ShowSchritt> SchritteFuer(ShowAnlass anlass, bool ersterStart);
    static const char* Name(ShowSchritt s);

    void Setzen(ShowSchritt s, Aktion a);
    bool Gesetzt(ShowSchritt s) const;

    // Runs the steps for the trigger and keeps the window-state flags
    // (HauptfensterBereit, TerminHinweisFaellig, FormShowErledigt,
    // ErsterStart). A step that throws std::exception has its message shown
    // through `FehlerMelden` and the sequence goes on. False when a step
    // called Abbrechen (the program cannot go on).
    bool Ausfuehren(ShowAnlass anlass);
    // Called by a step: stop the sequence here.
    void Abbrechen() { m_abgebrochen = true; }

    std::function<void(const QString&)> FehlerMelden;

private:
    std::array<Aktion, kAnzahlShowSchritte> m_aktionen;
    bool m_abgebrochen = false;
};
