#pragma once
// The offer at the first show to import the exchange file named on the
// command line: its entries are loaded into the import window, all of them
// are selected and the user is asked; the import list is emptied and the
// window closed afterwards, whatever the answer.

#include <QString>

// Runs the offer for the file. Nothing happens when the name is empty, does
// not contain ".tav6" (any case), names no existing file, or the file holds
// no entry. True when the question was asked.
bool ImportAngebot(const QString& datei);
