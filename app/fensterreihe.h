#pragma once
// Creating the program's windows in their fixed order, and releasing them.

#include <QStringList>

// Creates the windows: the main window first (its creation finds the data
// folder and names the settings file every other window keeps its state
// in), then the others in their order, and connects them. False when the
// main window cannot start; its message has been shown then.
bool FensterErzeugen(const QStringList& parameter);

// Releases the windows in reverse order of creation.
void FensterFreigeben();
