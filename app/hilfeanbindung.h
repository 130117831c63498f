#pragma once
// The About and help windows in the main program: the main window's tool
// bar buttons "Hilfe" and "Info", F1 of the main window and of the windows
// that open the help at their topic (settings, editor, search, year
// overview), and the start-up step that shows the About window about once
// in 52 starts (then closing by itself after 20 seconds).

#include "dialogs/hilfestellen.h"

#include <functional>

// Once, after the program's windows exist.
void HilfeAnbinden();

// Shows the help window. It stays open beside the main window; shown while
// another window is modal it runs modally on top of that one, since it
// could not be used otherwise.
void HilfeZeigen();
// The same, at a place of the help.
void HilfeZeigen(const HilfeStelle& stelle);

// The start-up step: when Form1's Tag is 0, the main window is not ready
// yet and InfoZufall() gives 2, starts Form2's closeTimer and shows Form2
// modally.
void InfoFensterSchritt();
// A number from 0 to 51; tests put their own.
extern std::function<int()> InfoZufall;

namespace hauptfenster {
// "Hilfe": the day list gets the focus when its tab is shown, then the
// help window opens.
void dxButton1Click();
// The help's section for F1 in the main window: the tab's entry kind on
// the yearly and the series tab; on the calendar tab marking several days
// while more than one is marked, quick entry otherwise.
HilfeStelle Hilfethema();
// "Info": the About window modally (no self-closing); afterwards the day
// list gets the focus when its tab is shown.
void dxButton16Click();
}  // namespace hauptfenster
