#pragma once
// A page that scrolls when its window is smaller than the page. The content
// fills the area while it fits; only what does not fit gets a scroll bar.
// The area asks for the content's whole size, so a window opens as large as
// its page needs and can still shrink to a small screen, where the rest of
// the page is reached by scrolling. The area has no frame and paints no
// background of its own: the page looks as it did without it.

class QScrollArea;
class QWidget;

// Puts inhalt (its layout already set or set later) into a new scroll area
// with the parent eltern and returns the area.
QScrollArea* Blaetterflaeche(QWidget* inhalt, QWidget* eltern);
