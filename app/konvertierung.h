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
// kept only on Yes, without the entries the list already shows (same id, or
// same kind, day, time and text), so a second run adds nothing; then the
// note pad and help page are taken over (a current file with text only as
// the user chooses: kept, replaced, or the old text added below) and, on
// Yes, the day notes copied. The final message counts the entries skipped.
// False when a step stopped on an error (shown).
bool DatenUebernehmen(const QString& ordner);
// Enables the settings window's button and sets the first-run offer.
// One call after EinstellungsaktionenEinrichten.
void KonvertierungEinrichten();

// What the conversion shows the user; tests put their own.
extern std::function<bool(const QString&)> UebernahmeFrage;          // Yes/No, true = Yes
extern std::function<void(const QString&)> UebernahmeMeldung;        // errors
extern std::function<void(const QString&)> UebernahmeInformation;    // results
extern std::function<QString()> UebernahmeOrdnerWaehlen;             // chosen folder or empty
// What becomes of a current note pad or help page with text (was: how the
// file is called, name: its file name); closing the question keeps it.
enum class DateiAntwort { Behalten, Ersetzen, Anfuegen };
extern std::function<DateiAntwort(const QString& was, const QString& name)> UebernahmeDateiFrage;
