#pragma once
// The day click and the today command of the main window's day list.
//
// CClick makes the caret day the selected day (MarkierterTag), marks its
// month in the month strip, writes the date panel and, once per start and
// per day change, gives the notice of the upcoming appointments (message
// box, tray balloon, sound); in autostart mode it may hide or end the
// program afterwards. BitBtn2Click brings today back into view.

#include "model/termin.h"

#include <QString>

// The last notice text (the tray's "Termine?" shows it again).
extern QString NaechsteTermineText;

// The day click, on Form1's day list. Does nothing without Form1.
void CClick();
// The today command (" Heute", F5, every show).
void BitBtn2Click();

// Follows the selected day across a clear of the day cache: when the
// cache now builds another object for its date, MarkierterTag becomes that
// one and keeps its selected entry by identity (-1 when it is gone).
// Every handler that reads MarkierterTag calls this first.
void MarkierterTagAuffrischen();
// The selected entry of the selected day, or null.
TerminPtr AusgewaehlterTermin();
// Selects entry on the selected day (null or absent: none) and repaints.
void TerminAuswaehlen(const TTermin* termin);

// Appends four blanks, the entry's text, suffix and a line feed to s when
// the entry's category is switched on.
void NaechsterTerminZeile(QString& s, const TTermin& termin, const QString& suffix);
// The notice text for the days heute .. heute + tage (day serials): per day
// with entries a label ("Heute:", "Morgen:", "Übermorgen:", "In n Tagen:"),
// its lines and an empty line. Empty when no switched-on entry falls there.
QString TerminHinweisText(int heute, int tage);
// The date panel's caption for a day serial: "dd.mm±yyyy±".
QString DatumsPanelText(int datum);
