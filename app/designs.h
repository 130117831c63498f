#pragma once
// Picking, loading and reloading designs for the main window.
//
// The main window owns the controls (the design box, its menu, the reload
// timer); it calls these functions with what they need. Every function that
// loads a design reports a failure with one message box (through the given
// message function) and keeps the design in use.

#include "model/design.h"

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QTimer;
class QUrl;
class QWidget;

// Shows a message to the user. The default shows a warning box over the
// parent; tests pass their own.
using DesignMeldung = std::function<void(const QString&)>;
DesignMeldung DesignMeldungsBox(QWidget* eltern);

// "Fehler beim Einlesen des Designs [" + name + "]".
QString DesignFehlerText(const QString& name);
// "Fehler: Keine Design-Datei (*.des) gefunden."
QString KeineDesignDateiText();

// The design names of the program folder (AppPfad), sorted ignoring case.
QStringList DesignListe();

// The index in namen of the remembered name (ignoring case), 0 when it is not
// listed, -1 for an empty list. A name from the settings file is used only
// through this, so it never reaches a path unless it is a listed file.
int DesignIndex(const QStringList& namen, const QString& gemerkt);

// Loads AppPfad + f + ".des" into gd when f is a listed design. On an
// unlisted name, a missing or broken file the message
// DesignFehlerText(f) is shown and gd stays as it was. The day colours are
// copied from AktuellesDesign afterwards either way. True when it loaded.
bool setDesignFromFile(const QString& f, GesamtDesign& gd, const DesignMeldung& meldung);

// The whole part of v * (dpi of the main window) / 96; the primary screen's
// dpi before the main window exists.
int SkaliereDPI(int v);

// Sets the fixed layout numbers and the multi-day palette, and
// StandardZeilenhoehe := SkaliereDPI(400) (always from the designed value,
// so it does not grow when called again). The day list takes its default row
// height from StandardZeilenhoehe.
void setDarstellung();

// The start-up load (every show): selects the design in namen by the
// remembered name (DesignIndex), runs setDarstellung, loads it into
// AktuellesDesign and "Jahresuebersicht" into JahresuebersichtDesign. When
// the selected design does not load, the design in use stays; when none has
// loaded yet, the other listed designs are tried in turn. Returns the name of
// the design shown (to be remembered and selected in the design box); empty
// when namen is empty (the caller then ends with KeineDesignDateiText()).
QString DesignsBeimStartLaden(const QStringList& namen, const QString& gemerkt,
                              const DesignMeldung& meldung);

// The name of the design in AktuellesDesign; empty until one has loaded.
QString AktuellerDesignName();

// A design was picked (design box, F2): loads it into AktuellesDesign and
// runs setDarstellung. The caller then clears the day cache, refills the day
// list and gives it the focus. True when it loaded.
bool DesignWechseln(const QString& name, const DesignMeldung& meldung);

// How "Aktuelles Design ändern" reaches a program; the system's ways unless
// a test puts its own. Programs are started with argument lists, never
// through a shell.
struct DesignBearbeitung {
    // The desktop's default application for a MIME type; empty when none.
    std::function<QString(const QString& typ)> standardProgramm;
    // Hands the file to the desktop's handler.
    std::function<bool(const QUrl& datei)> oeffnen;
    // The full path of an installed program; empty when there is none.
    std::function<QString(const QString& name)> programmSuchen;
    std::function<bool(const QString& programm, const QStringList& argumente)> starten;
};
DesignBearbeitung DesignBearbeitungDesSystems();
extern DesignBearbeitung DesignBearbeiter;

// "Für Design-Dateien (.des) ist kein Programm eingerichtet, …" with the
// file's path.
QString KeinDesignProgrammText(const QString& pfad);

// "Aktuelles Design ändern": opens the file of the named design (a listed
// design that exists; else DesignFehlerText(name)) with the desktop's
// program for its type; without one, in an installed text editor; without
// that, KeinDesignProgrammText says so. True when a program got the file.
bool DesignDateiOeffnen(const QString& name, const DesignMeldung& meldung);

// F2: the next design of the box (round, from the one shown) that loads;
// each one on the way that does not load is reported by the box's handler.
// Nothing changes with fewer than two designs.
void NaechstesDesignWaehlen(QComboBox& CBDesign);

// "Design alle 3 Sekunden neu laden" toggled: the timer runs while an is set.
void DesignNeuLadenSchalten(bool an, QTimer& timer);

// What one timed reload did.
enum class DesignNeuLadenErgebnis {
    Tagesliste,         // AktuellesDesign reloaded: clear the day cache, refill, focus
    Jahresuebersicht,   // JahresuebersichtDesign reloaded: rebuild the year overview
    Fehler,             // not loaded: the design in use stays, the reload goes on
};

// One tick of the reload timer. Reloads "Jahresuebersicht" when the year
// overview is visible, else the named current design (and setDarstellung).
// A file that does not load is reported once and watched on: the fixed file
// is taken up at a later tick, and only a new failure after that is
// reported again (as after switching the reload on anew).
DesignNeuLadenErgebnis DesignRefreshTimerTimer(const QString& name, bool jahresuebersichtSichtbar,
                                               const DesignMeldung& meldung);

// The design box's menu and its two items.
struct DesignMenue {
    QMenu* PopDesign = nullptr;
    QAction* Designndern1 = nullptr;                    // "Aktuelles Design ändern"
    QAction* Alle5SekundenDesignneuladen1 = nullptr;    // "Design alle 3 Sekunden neu laden"
};

// What the design box needs from the main window.
struct DesignBedienung {
    // Clears the day cache, refills the day list and gives it the focus.
    std::function<void()> tageslisteNeu;
    // Whether the year overview window is visible, and rebuilding its picture.
    std::function<bool()> jahresuebersichtSichtbar;
    std::function<void()> jahresuebersichtNeu;
    DesignMeldung meldung;
};

// Wires the design box once, when the main window is built: its look, its
// menu (as its context menu), picking a design (CBDesignChange: the Hint
// property becomes the picked name, the design is loaded, then
// tageslisteNeu; a design that does not load leaves the box and the Hint on
// the design in use) and the reload timer. Filling the box stays with the
// start-up sequence, which blocks the box's signals while it does.
DesignMenue DesignBoxEinrichten(QComboBox& CBDesign, QTimer& DesignRefreshTimer, DesignBedienung bedienung);

// The name of the year overview's design.
inline constexpr const char* kJahresuebersichtDesign = "Jahresuebersicht";
