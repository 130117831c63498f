#pragma once
// The day menu of the day list and the commands that create entries on
// the selected day or over the marked days: appointments, multi-day
// entries, yearly entries, series, holidays and day colours; the duplicate
// mode, the category menu and "Termine sortieren".

#include "model/termin.h"

#include <QMenu>
#include <QPoint>
#include <QPointer>

#include <optional>
#include <utility>

class QWidget;

// The day menu (built by TageslisteBedienungEinrichten, a child of the
// main window).
extern QPointer<QMenu> TagesKontextMenue;
// The entry copied by double clicks while duplicate mode is on.
extern TerminPtr DuplizierQuelle;

void TagesMenueBauen(QWidget* eltern);
// Shows the day menu at a screen point.
void TagesKontextMenueZeigen(const QPoint& global);

// The marked range: the lowest marked item and the end of the unbroken run
// of marked items from there; nothing when no item is marked.
std::optional<std::pair<int, int>> MarkierterBereich();
// The default category of new entries (the settings' KatDefault).
int StandardKategorie();

void NeuenTermin1Click();
// A multi-day entry over the marked range; with fewer than two marked days
// the user is told to mark the days first.
void NeuenmehrtgigenTermin1Click();
void NeuenjhrlichenTermin1Click();
void NeuerSerientermin1Click();
void NeuerFeiertag1Click();
void DayColorClick();
// With at most one marked day: the after-list step (dxButton14Click).
void erminesortieren1Click();

// Duplicate mode: starts for a selected appointment (kind 0), ends when
// chosen again; DuplizierenBeenden ends it as Escape does. Both ends put
// heutelabel back to today.
void Duplizieren1Click();
void DuplizierenBeenden();
// The copy that a double click in duplicate mode adds to the selected day.
void DuplikatAnlegen();

// After an entry was saved: when the category filter hides it, the main
// window's status line says so ("… ist gespeichert, aber ausgeblendet:
// Kategorie … ist abgewählt.") for kAusgeblendetHinweisMs; the status line
// shows only while it holds such a message.
inline constexpr int kAusgeblendetHinweisMs = 10000;
void AusgeblendetMelden(const TTermin& t);

// A category item of PopKat was toggled: refill and repaint.
void SampleKatMenuItem1Click();

// The layout refresh of every show (only while the main window is ready):
// new layout metrics, the list measured and drawn anew, caret and top index
// kept, the focus on the list when its page is showing.
void ZeilenChange();
