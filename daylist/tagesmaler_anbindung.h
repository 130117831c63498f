#pragma once
// The day painter as the main window uses it: the options taken from the
// settings window and the tool bar, and the painting of one row of the day
// list, which also fills the day list's hit map.

#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"

class QPainter;
class QRect;

// The options as the settings window, the tool bar and GrauModus give them;
// the defaults where a window does not exist.
MalOptionen MalOptionenAusEinstellungen();

// Paints row index of the day list C into rect (the list's row painter):
// the day of the item with AktuellesDesign, marked as the list marks it,
// into TageslistenTreffer. While ziehenAktiv, the row ziehZielIndex is the
// drop target. Nothing is drawn while the main window re-initialises at the
// day change.
void TageslistenZeileMalen(TagesListe& C, QPainter& p, int index, const QRect& rect,
                           const TagesListe::ZeilenZustand& zustand, bool ziehenAktiv, int ziehZielIndex);
