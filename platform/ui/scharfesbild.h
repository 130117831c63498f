#pragma once
// Pictures the program paints for the screen, made at the device pixel
// ratio of the screen they are shown on: the painting, in logical
// coordinates, lands on size × ratio device pixels, so that on a screen
// scaled by 1.5 thin lines and text edges are as sharp as at scale 1
// instead of being an enlarged copy of the small picture.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <functional>

class QPainter;

// Paints a picture onto p in logical coordinates.
using Bildmaler = std::function<void(QPainter& p)>;

// A transparent picture of groesse × verhaeltnis device pixels that carries
// verhaeltnis as its device pixel ratio, painted by malen.
QImage ScharfesBild(QSize groesse, qreal verhaeltnis, const Bildmaler& malen);

// The device pixel ratios icons are made for: those of the screens present
// and the usual 1, 1.25, 1.5, 2 and 3, each once, ascending.
QList<qreal> Pixelverhaeltnisse();

// An icon of logical size groesse that holds the picture painted afresh
// at every ratio of Pixelverhaeltnisse(); a widget on a screen of one of
// those ratios shows the matching one unscaled.
QIcon ScharfesIcon(QSize groesse, const Bildmaler& malen);
