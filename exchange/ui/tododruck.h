#pragma once
// Printing the note pad of the main window: its lines under the heading
// "Taviros Todo-Liste", over as many pages as needed.

#include <QStringList>

class QPagedPaintDevice;

// Prints the note pad lines onto the device. False when it could not be
// painted on.
bool TodoDrucken(QPagedPaintDevice& geraet, const QStringList& zeilen);

// The note pad's print button: the printer dialog, then the printout.
void dxButton2Click();
