#pragma once
// The notification-area picture: a small calendar sheet with the day of
// the month on it, drawn for the usual icon sizes at the device pixel
// ratios of the screens.

#include <QIcon>
#include <QImage>

// The sheet for day 1..31 at groesse × groesse logical pixels, painted at
// the device pixel ratio verhaeltnis (groesse × verhaeltnis device pixels).
QImage TagesBild(int tagImMonat, int groesse, qreal verhaeltnis = 1.0);
// The icon with the sheet at 16, 22, 24, 32, 48 and 64 pixels, each at
// every ratio of Pixelverhaeltnisse() (platform/ui/scharfesbild.h).
QIcon TagesIcon(int tagImMonat);
