#pragma once
// The global shortcuts of the main window: function keys for the main
// commands, Ctrl with a digit for the category filters, "^" for all
// filters at once, Esc to end a pending mode or to close.
//
// The main window sees every key before its focused control does. A key
// goes on to the focused control (for example the day list's own keys)
// unless its shortcut consumes it: "^" without Ctrl, F5, F11, F12, and Esc
// while it cancels a move or deselects an entry.

#include <Qt>
#include <functional>
#include <vector>

class QWidget;

enum class TastenBefehl {
    NeueAufgabe,            // Shift+Ins
    AlleFilterUmschalten,   // "^": all on when all are off, else all off
    DatenordnerOeffnen,     // F6
    ProgrammordnerOeffnen,  // Ctrl+F6
    AlleTageMarkieren,      // Ctrl+A
    NotizblockFokus,        // F8
    Synchronisieren,        // F9
    ManuelleSicherung,      // Ctrl+F7
    DatenordnerFenster,     // F7
    NaechstesDesign,        // F2
    Hilfe,                  // F1
    ZiehenAbbrechen,        // Esc while an entry is moved
    DuplizierenBeenden,     // Esc in duplicate mode
    EintragAbwaehlen,       // Esc with a selected entry in the focused day list
    FensterSchliessen,      // Esc otherwise
    Heute,                  // F5
    GeheZu,                 // F4 without Alt
    Einstellungen,          // F11
    EinstellungenMitFokus,  // F10
    Jahresuebersicht,       // F12
    SucheWeiter,            // F3
    SucheNeu,               // Ctrl+F
    FilterUmschalten,       // Ctrl+1..4 (ShowR, ShowG, ShowB, ShowY: index 0..3), Ctrl+^ (ShowN: index 4)
    KategorieUmschalten,    // Ctrl+5..9, Ctrl+0: PopKat item index 0..5
    ListeAuffrischen,       // after a filter key with Ctrl: tasks, refill, repaint
};

struct TastenAktion {
    TastenBefehl befehl;
    int index = -1;  // the toggle of FilterUmschalten / KategorieUmschalten
    bool operator==(const TastenAktion&) const = default;
};

// What Esc acts on, read at the moment of the key.
struct TastenLage {
    bool ziehenAktiv = false;      // an entry is being moved
    bool duplizieren = false;      // duplicate mode is on
    bool eintragImFokus = false;   // the day list has the focus and its selected day a selected entry
};

struct TastenErgebnis {
    std::vector<TastenAktion> aktionen;  // in the order they run
    bool verbraucht = false;             // the focused control does not get the key
};

// The shortcut table: which commands a key press runs and whether it is
// consumed. Pure; key is a Qt::Key, mods the event's modifiers.
TastenErgebnis TasteAuswerten(int key, Qt::KeyboardModifiers mods, const TastenLage& lage);

// The state of the main window and its day list that Esc looks at.
TastenLage TastenLageLesen();

// Runs one command on the main window (nothing for a missing window).
void TastenAktionAusfuehren(const TastenAktion& aktion);
// Where the filter sends every command; tests put an observer here.
extern std::function<void(const TastenAktion&)> TastenAusfuehrung;

// The key handler: notes the activity time for the synchronisation timer,
// runs the commands of the key and returns whether it is consumed.
bool FormKeyDown(int key, Qt::KeyboardModifiers mods);

// Installs the key handler as an application event filter for the key
// presses of hauptfenster and its controls (each press is handled once,
// not again while it travels up to the parents). Call once after the
// main window's parts are wired; the filter goes away with the window.
void TastenkuerzelEinrichten(QWidget* hauptfenster);
