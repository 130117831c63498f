#pragma once
// What dialogs/ needs from the main window above it beside the day list's
// controls (daylist/hauptfensterseite.h): its caption, the note pad, and
// the steps of the egg timer and of the pending saves that live in app/.
//
// The main window (TForm1, app/) inherits Dialogseite; app/ defines
// Dialogfensterseite() (nullptr while there is no main window) and the
// steps below (app/hauptfensterseiten.cpp).

#include <QString>

class QPlainTextEdit;
class QTime;

// The main window's caption: product name, major version with its release
// date, and the maker. A second start finds the running window by it.
inline constexpr const char* kHauptfensterTitel = "Taviro 6 (21.12.2026) - Taviro-Team";

struct Dialogseite {
    QPlainTextEdit* ToDo = nullptr;  // the note pad

protected:
    ~Dialogseite() = default;
};

Dialogseite* Dialogfensterseite();

// The egg timer: seconds from now to the clock time ziel; start the count
// with s seconds; stop it; its first countdown text; the ticking sound.
int EieruhrSekundenBis(const QTime& ziel);
void EieruhrStarten(int s);
void EieruhrAnhalten();
QString EieruhrAnzeige(int s);
void EieruhrTicken();

// Writes what is only in memory (note pad, entries whose save failed,
// settings); the reasons of what failed, empty when all was written.
QString AusstehendesSichern();
