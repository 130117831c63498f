#pragma once
// Files dragged from the file manager onto the main window: holiday files
// (.hol) are copied into the data folder and take effect at once, exchange
// files (.tav6) go through the import/export window. Other files are left
// alone. Files dropped on the note pad are handled the same way and never
// pasted as text.

#include <QString>
#include <QStringList>
#include <functional>

// Installs the drop handling on the main window (accepts drops, an event
// filter takes them). One call once Form1, Form3 and Form5 exist.
void DateiablageEinrichten();

// Handles one drop: the full paths in the order given.
void JvDragDrop1Drop(const QStringList& dateien);

// The kinds of dropped files, by suffix in any case.
bool IstFeiertagsdatei(const QString& pfad);

// Copies a holiday file into the data folder. An existing file of the same
// name is replaced only when the user agrees; afterwards the holiday lists
// of the settings window and the day list are rebuilt. Returns true when
// the file is in the data folder afterwards.
bool FeiertagsdateiIntegrieren(const QString& pfad);

// What the drop shows the user; tests put their own.
extern std::function<bool(const QString&)> AblageFrage;     // Yes/No, true = Yes
extern std::function<void(const QString&)> AblageMeldung;   // errors
extern std::function<void(const QString&)> AblageInformation;  // results
