#pragma once
// Moving the selection of the day list, and the range when needed: jumps
// to any date, the go-to dialog, the month menu, the month strip's clicks,
// the date panel's month and year steps, and the settings button.
//
// Item p of the list is the day ItemDatum(p) (tagbereich.h). Selecting an
// item means: only it marked, the top item HeuteYOffset - 1 rows above it,
// the day click run and the list focused.

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <Qt>

// The month menu; item 0 is the hidden template "Probe", the month items
// carry the day serial of their month's first day as data.
extern QPointer<QMenu> MonatePopup;

// Selects item p as described above.
void PositionWaehlen(int p);

// Selects day datu (a day serial). A day outside the shown range first
// moves the range so that datu is its centre.
void JumpToDate(int datu);

// "Gehe zu...": the go-to dialog with the selected day, then the jump to
// its date (a cancelled dialog keeps the selected day).
void dxButton6Click();

// Rebuilds the month menu: the months around today in steps of 30 days
// over the shown range, today's month checked and bold.
void setPopupMonths();
// A month item was chosen.
void ProbePopItemClick(const QAction* item);

// The month strip was pressed at pos (strip coordinates): right button the
// month menu, any other the first day of that month in the year of the
// selected day.
void QuickMonateMouseDown(Qt::MouseButton button, const QPoint& pos);
// The date panel was pressed at x: left of 65 steps the month, right of it
// the year, by the panel's Tag; the left button forwards, the right back.
void DatumsPanelMouseDown(Qt::MouseButton button, int x);

// The settings' month range applies to the day list: the range is rebuilt
// for it (the selected day and the top row stay where they are when they
// are still in range) and the month menu follows. Only while the main
// window is ready.
void AnzeigeMonateAnwenden();

// " Einstellungen": the settings window beside the main window (not
// modal); when it closes, the day list gets the focus if its page shows.
void dxButton5Click();

// Wires all of the above, and the day list's keyboard, to the main window.
// Call once after Form1, Form3 and Form4 exist and after the day list's
// mouse handling is set up.
void NavigationEinrichten();
