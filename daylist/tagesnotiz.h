#pragma once
// The note command of the main window: opens the note window for one day
// and, once it is closed, brings the note-file list and the day's note mark
// up to date.

#include "model/termin.h"

#include <QString>

// The note file of a day: data folder + the day written "yyyy-mm-dd" + ".txt".
QString TagesNotizDatei(double datum);

// The caption of the note window for a day: "Notizen zum " + the weekday
// in full, ", " and "dd.mm.yyyy".
QString TagesNotizTitel(double datum);

// Opens the note of day t modally (nothing for null or without Form7).
// Afterwards NotizDateien is read again and the day's notizfileavailable
// (of t and of the day cache's object for its date) says whether the file
// now exists; the day list is repainted. A note file that exists but cannot
// be read is reported and not opened, so it can never be overwritten.
void OpenTagesNotiz(TagPtr t);

// Day menu item "TagesNotiz erstellen/ändern": the note of the selected day.
void NeueNotiz1Click();
