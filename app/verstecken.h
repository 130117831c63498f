#pragma once
// The main window in the notification area: sending it there, bringing it
// back (tray, screen edge) and the state that follows a show or activation.

#include <QPoint>
#include <QRect>
#include <functional>

class TForm1;

// Connects the minimise, show and activation of f and its MouseRestore
// timer to the handlers below. Once, from the window's construction.
void VersteckenEinrichten(TForm1& f);

// Sends the main window to the notification area: hidden, FensterVersteckt,
// the wallpaper picture rendered when it is switched on, and the
// screen-edge watch started when "DoMouseRestore" is on. Without a
// notification area it is only minimised, as there would be no way back;
// the screen-edge watch then brings it back from the task bar.
void ApplicationMinimize();

// Every kInfobereichPruefenMs from VersteckenEinrichten on, and at the
// start: the tray icon is shown while the desktop has a notification area;
// when the area goes while the window is hidden there, the window comes
// back minimised to the task bar.
inline constexpr int kInfobereichPruefenMs = 3000;
void InfobereichPruefen();

// The window is shown again: no longer hidden; the screen-edge watch stops,
// except while the egg timer counts down with its window closed.
void AppRestore();

// The pointer has reached the screen edge chosen in "welcherRand"
// (0 left, 1 right, 2 top, 3 bottom; any other index: never) of the
// screen rectangle.
bool RandErreicht(const QPoint& maus, int rand, const QRect& bildschirm);

// Every 2 s while MouseRestore runs: at the chosen edge a hidden or
// minimised window comes back; a visible one brings back the counting egg timer's window.
// Errors are ignored; the timer keeps running.
void MouseRestoreTimer();

// Hooks (tests put their own): the pointer position and whether the
// desktop has a notification area.
extern std::function<QPoint()> MausPosition;
extern std::function<bool()> InfobereichVorhanden;
