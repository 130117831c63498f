#pragma once
// The notification-area picture: a small calendar sheet with the day of
// the month on it, drawn for the usual icon sizes.

#include <QIcon>
#include <QImage>

// The sheet for day 1..31 at size × size pixels.
QImage TagesBild(int tagImMonat, int groesse);
// The icon with the sheet at 16, 22, 24, 32, 48 and 64 pixels.
QIcon TagesIcon(int tagImMonat);
