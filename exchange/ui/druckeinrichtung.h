#pragma once
// What the printouts and text outputs share: the one printer object of the
// program (it keeps the printer, paper and orientation chosen last), the
// dialogs they ask through (tests replace them), and the wiring of their
// buttons and day-menu items.

#include <QString>
#include <functional>

class QPrinter;
class TForm9;

// The printer every printout uses.
QPrinter& Drucker();

// The printer dialog; false when cancelled.
extern std::function<bool(QPrinter&)> DruckerAuswahl;
// A message box (plain text).
extern std::function<void(const QString&)> DruckMeldung;
// The save dialog of the JPEG export; empty when cancelled.
extern std::function<QString(const QString& vorschlag)> BildDateiWaehlen;
// Shows the print layout dialog modally and gives its result.
extern std::function<int(TForm9&)> Form9Ausfuehren;
// Opens a file with the desktop's program for it.
extern std::function<void(const QString& pfad)> DateiOeffnen;

// Connects the note pad's print button, the yearly list's print button and
// adds the print, export and text items to the day menu (their keys work
// while the day list has the focus), each group after a separator. Call
// once after Form9, the day list's handling and the list tabs exist.
void DruckEinrichten();
// The object name of the day menu's item "Markierte Tage in die
// Zwischenablage", the last of the menu.
inline constexpr const char* kZwischenablagePunkt = "MarkierteeingeblendeteTermineindieZwischenablagekopieren1";
