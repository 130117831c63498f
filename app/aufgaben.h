#pragma once
// The tasks of the main window's right panel: which entries the two task
// lists show (open and done), the list chooser CBListe above them, and the
// commands that create, change and check off tasks.
//
// The chooser's first three items are fixed: all tasks, the tasks without
// a list, and instead of tasks the normal appointments that carry a check
// box. After them come the list names in use, sorted. The chosen name is
// kept in PListe's Hint, so it survives restarts and refills.
//
// Rows of TasksActive and TasksDone hold the entry itself, never its
// position in AlleTermine (a synchronisation merge moves entries).

#include "daylist/tageshoehe.h"
#include "model/termin.h"

#include <QString>
#include <QStringList>
#include <vector>

class QListWidgetItem;

// Fixed items of CBListe.
inline constexpr const char* kListeAlle = "-Alle-";
inline constexpr const char* kListeOhne = "-ohne Liste-";
inline constexpr const char* kListeCheckbox = "-Termine mit Checkbox-";

struct AufgabenAufteilung {
    std::vector<TerminPtr> offen;     // TasksActive, in list order
    std::vector<TerminPtr> erledigt;  // TasksDone, in list order
};

// The entries the task lists show for the chooser's text liste: live tasks
// of that list ("-Alle-": every list; "-ohne Liste-" or nothing chosen: those
// without one), or with "-Termine mit Checkbox-" the live normal
// appointments with a check box. Entries the toolbar toggles hide are left
// out. Split by the done mark, in the order of alle.
AufgabenAufteilung AufgabenWaehlen(const std::vector<TerminPtr>& alle, const QString& liste,
                                   const Sichtschalter& sicht);

// Every distinct non-empty list name of the tasks in alle (deleted ones
// too: their list stays choosable), sorted alphabetically ignoring case.
QStringList AufgabenListenNamen(const std::vector<TerminPtr>& alle);

// The entry a row of a task list stands for (null for a foreign row).
TerminPtr AufgabeVon(const QListWidgetItem* item);

// Refills both task lists of Form1 for the current choice of CBListe.
// A list whose entries did not change keeps its rows, scroll position and
// selection (only texts are brought up to date); a changed done list
// shows its last row at the top.
void AufgabenRefresh();
// Refills CBListe and selects the name kept in PListe's Hint; with no such
// item nothing is selected (then the tasks without a list are shown).
void fillCBListe();
// The user chose another list: keep it, refill the task lists.
void CBListeChange();

// A new task on the selected day (today while no day is selected), edited
// in the appointment editor; cancelled, it leaves nothing behind.
void BtnNewTaskClick();
// Edits a task (or an appointment shown in the check-box mode) in the
// editor; no entry: a new task.
void AufgabeAendern(const TerminPtr& t);
// Inverts the done mark of t and runs the change sequence: the row moves
// between the open and the done list.
void AufgabeAbhaken(const TerminPtr& t);

// One of the eight filter buttons of the upper tool bar was clicked: once
// the main window is ready, refill the day list and the task lists.
void ShowRClick();
