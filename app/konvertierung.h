#pragma once
// Taking over the data of the previous major version: its entries (T3.txt,
// S.txt, B.txt), note pad, help page and day notes are copied into the
// current data folder. The old files are never changed.

#include <QString>
#include <functional>

// Finds the old folder (the previous version's default folder, the data
// folder itself, or one the user chooses) and runs the steps on it.
void convert5to6();
// The steps on a folder: each of the three entry files is asked about and
// kept only on Yes; then the note pad, help page and (on Yes) day notes are
// copied. False when a step stopped on an error (shown).
bool DatenUebernehmen(const QString& ordner);
// Enables the settings window's button and sets the first-run offer.
// One call after EinstellungsaktionenEinrichten.
void KonvertierungEinrichten();

// What the conversion shows the user; tests put their own.
extern std::function<bool(const QString&)> UebernahmeFrage;          // Yes/No, true = Yes
extern std::function<void(const QString&)> UebernahmeMeldung;        // errors
extern std::function<void(const QString&)> UebernahmeInformation;    // results
extern std::function<QString()> UebernahmeOrdnerWaehlen;             // chosen folder or empty
