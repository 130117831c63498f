#pragma once
// The mouse on the main window's day list: selecting entries of the
// selected day, ticking check boxes, opening links, dragging an entry to
// another day (with the hint beside the pointer), double clicks, the
// context menus and the right swipe that opens the year overview.
//
// Hits come from the painter's hit map (TageslistenTreffer); entries can
// only be hit on the selected day. The drag state is shared with the
// keyboard handling and the painter.

#include "daylist/trefferkarte.h"
#include "model/termin.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <optional>

// --- drag state -----------------------------------------------------------
extern int ZiehenAktiv;       // 1 while an entry is being moved
extern int TastaturZiehen;    // 1 when the keyboard started the move
extern TerminPtr ZiehTermin;  // the moved entry (held itself, not by position)
extern QString ZiehText;      // its text, shown beside the pointer
extern int ZiehQuelle;        // item of the day the move started from
extern double ZiehDatum;      // date of that day
extern int ZiehZiel;          // item under the pointer / keyboard target, -1 none

// --- click memory ---------------------------------------------------------
extern qint64 LetzterKlickZeit;  // Tickzaehler() of the last press on the list
extern QPoint LetzterKlick;
extern qint64 RechtsklickZeit;   // 0 = no right press pending
extern QPoint Rechtsklick;
extern int RechtsklickWeg;       // |dx| + |dy| within 1000 ms of the right press

// Moves entry t from day von to day nach (day serials), the rule of a drop:
// a series gets the exception "-von+nach" (or an occurrence already moved
// onto von moves on: "+von" becomes "+nach"); every other kind keeps its
// time of day, and multi-day entries and day colours move their end by the
// same number of days. Does not mark the change.
void TerminAufTagVerschieben(TTermin& t, int von, int nach);

// Drops the moved entry on item ziel of the day list (no change for -1 or
// the source item) and ends the move; saves and refills on a change.
// True when the entry was moved.
bool ZiehenAblegen(int ziel);
// Ends a move without dropping (Escape, double click, a key).
void ZiehenBeenden();
// Shows the dragged entry's text beside a point of the list's viewport;
// the hint timer hides it again.
void ZiehHinweisZeigen(const QPoint& pos);

// What a left press on the selected day does with what it hit.
// ZiehenBeginnen only holds the press: the pointer moving the system's drag
// distance (QApplication::startDragDistance) with the button down starts
// the drag; a release before that is a click and does what a press on the
// entry while it is not selected does (ticks its check box).
enum class KlickAktion { Auswaehlen, ZiehenBeginnen, Abhaken, LinkOeffnen, Abwaehlen };
// treffer: the hit on the selected day (nothing: no entry there);
// ausgewaehlt: the hit entry is the selected one. The link symbol never
// starts a drag, so a press there opens the link again.
KlickAktion LinksKlickAktion(const std::optional<Treffer>& treffer, bool ausgewaehlt);

// Whether a right press at von and release at bis after ms milliseconds
// is the swipe that opens the year overview.
bool IstRechtsWisch(const QPoint& von, const QPoint& bis, qint64 ms);

// The handlers, connected to Form1->C's signals (viewport coordinates).
void CMouseDown(int index, const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
void CMouseMove(int index, const QPoint& pos, Qt::MouseButtons buttons);
void CMouseUp(int index, const QPoint& pos, Qt::MouseButton button);
void CDblClick(int index, const QPoint& pos);
// The context menu of the list (asked for at the right button's release
// or by the keyboard): the entry menu for a selected entry, else the day
// menu; none after a right swipe.
void CContextPopup(const QPoint& pos, const QPoint& globalPos);
// While an entry is dragged near the top or bottom edge of the list,
// Timer1 scrolls it one row per tick in that direction.
void Timer1Timer();
