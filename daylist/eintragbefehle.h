#pragma once
// Changing and deleting one existing entry, and the entry menu
// ("Bearbeiten...", "Löschen", "Erledigt", "Duplizieren").
//
// Every change ends in one sequence: the entry's changed(), the save
// (Form1->DataHasChanged()), clearing the day cache and the refill of the
// day list (which also refreshes the selected day and the alarm list).

#include "model/termin.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QString>

class QWidget;

// The entry menu of the day list (and of the tasks panel); built by
// TageslisteBedienungEinrichten as a child of the main window (null
// before, and again once that window is gone).
extern QPointer<QMenu> TerminPopupMenu;
extern QPointer<QAction> TPMedit;      // "Bearbeiten..."
extern QPointer<QAction> TPMdelete;    // "Löschen"
extern QPointer<QAction> Erledigt1;    // "Erledigt"
extern QPointer<QAction> Duplizieren1; // "Duplizieren" (checkable: duplicate mode)
// The task the tasks panel opened the menu for; null: the menu acts on the
// selected entry of the selected day.
extern TerminPtr TerminMenueAufgabe;

// Builds the entry menu (parent: the main window).
void TerminMenueBauen(QWidget* eltern);
// Shows the entry menu at a screen point, for a task or (null) for the
// selected entry.
void TerminMenueZeigen(const QPoint& global, const TerminPtr& aufgabe = nullptr);

// The change sequence after an entry was changed in place (t may be null
// when the entry was just created and appended).
void AenderungUebernehmen(TTermin* t);

// Edits an entry with the editor (kinds 0, 1, 4, 10) or the one-line
// prompt "Termin ändern" (other kinds); on OK marks, saves and refills.
// True when the entry was changed.
bool TerminAendern(const TerminPtr& termin, const QString& titel);
// The editing part alone (no save): used for entries not yet in the list.
bool TerminBearbeiten(const TerminPtr& termin, const QString& titel);

// Asks and deletes softly (del := 1). A series picked on a day
// (welchertag, a day serial, not 0) asks whether to drop only that day
// (an exception) or all. True when something changed.
bool TerminLoeschen(const TerminPtr& termin, double welchertag);

void TPMeditClick();
void TPMdeleteClick();
void Erledigt1Click();
