#pragma once
// What daylist/ needs from the windows above it: the controls of the main
// window the day list, its month strip and its menus draw into or switch,
// the main window's start-up steps, and the few steps they trigger
// ("entries changed", "show a message", a balloon, "open the editor for
// this entry", "go to", the day note). The window folders above reach the
// controls they share with the day list here as well.
//
// The main window (TForm1, app/) inherits Tageslistenseite; app/ defines
// Hauptfensterseite() and Hauptfenster(), both nullptr while there is no
// main window, and the steps below (app/hauptfensterseiten.cpp).

#include "daylist/formshow.h"

#include "model/termin.h"

#include <QRect>
#include <QString>
#include <functional>

class QDate;
class QLabel;
class QMainWindow;
class QMenu;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class TagesListe;

struct Tageslistenseite {
    // The steps of the start-up sequence; parts that are built later set theirs.
    ShowAblauf Ablauf;

    // Shows an error or warning to the user, and a plain information; boxes
    // by default, tests put their own.
    std::function<void(const QString&)> Meldung;
    std::function<void(const QString&)> Information;

    // Save after a change of entries; true when the entries were saved.
    virtual bool DataHasChanged() = 0;
    // A balloon of the notification area.
    virtual void Sprechblase(const QString& text) = 0;

    // Today's caption of heutelabel: "   <weekday>, dd.mm.yyyy".
    static QString HeuteText(const QDate& heute);

    // --- upper tool bar ---
    QToolButton* ShowN = nullptr;
    QToolButton* ShowR = nullptr;
    QToolButton* ShowG = nullptr;
    QToolButton* ShowB = nullptr;
    QToolButton* ShowY = nullptr;
    QMenu* PopKat = nullptr;
    QToolButton* ShowST = nullptr;
    QToolButton* ShowJ = nullptr;
    QToolButton* ShowM = nullptr;
    QToolButton* BtnJUe = nullptr;
    QToolButton* dxButton16 = nullptr;

    // --- middle: tabs ---
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;       // "Kalender"
    QScrollArea* ScrollBox1 = nullptr;  // holds the month strip
    QWidget* QuickMonate = nullptr;
    TagesListe* C = nullptr;            // the day list
    QLabel* DatumsPanel = nullptr;      // child of PageControl1, top right

    // --- lower tool bar ---
    QToolButton* BitBtn2 = nullptr;     // " Heute"
    QToolButton* dxButton6 = nullptr;   // "Gehe zu..."
    QToolButton* dxButton12 = nullptr;  // " Suchen"
    QToolButton* dxButton5 = nullptr;   // " Einstellungen"
    QLabel* heutelabel = nullptr;

    // The hint window that shows the text of a dragged entry.
    QLabel* NotizHinweis = nullptr;
    QRect NotizHinweisRect{QPoint(10, 50), QPoint(200, 100)};

    QTimer* HintTimer = nullptr;  // 3000, hide the drag hint
    QTimer* Timer1 = nullptr;     // 70, never started
    QTimer* Timer3 = nullptr;     // 100, start hidden

protected:
    ~Tageslistenseite() = default;
};

Tageslistenseite* Hauptfensterseite();
QMainWindow* Hauptfenster();

// The reminder's sound: the cuckoo call, then the alarm melody.
void ErinnerungKlingeln();
// The alarms again after entries changed (their list and the alarm button).
void WeckerAuffrischen();
// The current design's colours and fonts into the program.
void DarstellungSetzen();

// The appointment editor: there is one; it has a page for entries of type
// typ; edits termin (true on OK); edits the new series entry termin.
bool EditorVorhanden();
bool EditorHatSeite(int typ);
bool EditorBearbeiten(const TerminPtr& termin, const QString& titel);
bool EditorNeueSerieBearbeiten(const TerminPtr& termin, const QString& titel);

// The multi-day save window, modal, for the marked days (nothing without it).
void MehrtagSpeichernZeigen();

// The go-to window: there is one; shows it modally on day serial tag and
// gives the day chosen.
bool GeheZuVorhanden();
int GeheZuFragen(int tag);

// The day-note window: there is one; shows a message over it; shows the
// note text of the day iso (its Hint) with the caption titel modally.
bool TagesnotizVorhanden();
void TagesnotizMeldung(const QString& text);
void TagesnotizZeigen(const QString& iso, const QString& titel, const QString& text);

// Exports the marked entries shown (the exchange window).
void MarkierteExportieren();
