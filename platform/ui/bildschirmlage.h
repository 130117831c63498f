#pragma once
// Windows wholly on the screen. One rule places every window: its frame lies
// inside the available area (the screen without panels and docks) of one
// screen; a window larger than that area is shrunk to it (not below its
// minimum size), then moved in by the least distance. Dialogs and message
// boxes take the screen that holds the main window, wherever the main window
// stands; the main window takes the screen it stands on most.

#include <QRect>
#include <functional>

class QScreen;
class QWidget;

// The rectangle r moved (and first shrunk to frei's size where it is larger)
// so that it lies within frei. r is unchanged when it already does.
QRect InFlaecheEinpassen(const QRect& r, const QRect& frei);

// The screen showing the largest part of w's frame; the primary screen when
// w is null or lies on no screen.
QScreen* SchirmVon(const QWidget* w);

// Fits the frame of the top-level window w into the available area of
// schirm (null: the primary screen). Only moves and resizes when needed.
// The frame is the client area plus the decoration the window manager
// announced; before w is framed, the decoration of the window framed last
// is assumed.
void FensterEinpassen(QWidget& w, const QScreen* schirm);

// On the application (once; a further call only replaces bezug): every
// top-level window shown from then on (dialogs, message boxes, tool
// windows; not menus and tooltips) is fitted onto the screen of bezug()
// (the main window) after its own show handling has placed it and before
// it appears, and fitted again once the window manager has framed it and
// the frame differs from the one assumed. The window bezug() itself is
// fitted onto its own screen.
void FensterlageUeberwachen(std::function<const QWidget*()> bezug);

// A placement is usable when a reasonable part of it (its upper left
// corner region, where the title bar is) lies on one of the screens.
bool FensterlageSichtbar(const QRect& lage);
