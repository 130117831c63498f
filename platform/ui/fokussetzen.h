#pragma once
// Giving a control the keyboard focus only where that is possible: the
// control can take the focus and every parent is currently showing (not on
// a hidden tab page or in a hidden window).

class QWidget;

// True when every widget from w up the parent chain is showing; a null
// widget counts as true.
bool AlleElternSichtbar(const QWidget* w);

// Focuses the widget when it is visible, enabled, accepts focus and all its
// parents show; otherwise does nothing.
void FokusSetzen(QWidget* w);
