#pragma once
// What exchange/ui/ needs from the main window above it beside the day
// list's controls (daylist/hauptfensterseite.h) and the note pad
// (dialogs/hauptfensterseite.h): the settings storage, the task list box,
// the print button and the wallpaper timer, and the step that refills the
// task lists.
//
// The main window (TForm1, app/) inherits Austauschseite; app/ defines
// Austauschfensterseite() (nullptr while there is no main window) and
// AufgabenNeuFuellen() (app/hauptfensterseiten.cpp).

#include "platform/inispeicher.h"

class QComboBox;
class QTimer;
class QToolButton;

struct Austauschseite {
    // The one settings storage of all windows (file set by FormCreate).
    IniSpeicher JvAppIniFileStorage1;
    QComboBox* CBListe = nullptr;      // the task list box
    QToolButton* dxButton2 = nullptr;  // print
    QTimer* dhgtimer = nullptr;        // 1000, wallpaper once after a show

protected:
    ~Austauschseite() = default;
};

Austauschseite* Austauschfensterseite();

// Refills the open and done task lists after entries changed.
void AufgabenNeuFuellen();
