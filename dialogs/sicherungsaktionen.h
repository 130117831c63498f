#pragma once
// The backup and restore commands of the main window and the settings
// window: the automatic backup at the show, the backup on request
// ("Als ZIP-Archiv sichern...") and opening the data-content window
// ("Wiederherstellen..."). Before an archive is made, everything kept only
// in memory (the note pad typed in this session, entries whose save
// failed, settings) is written, so that the archive holds it.

#include <QString>
#include <functional>

// Connects the settings window's buttons Button3 and Button2 and sets the
// main window's start-up step for the automatic backup. Once, after Form1,
// Form3 and Form11 exist.
void SicherungEinrichten();

// Form3.AutoBackupActive is checked and AutoBackupEveryXDays days have
// passed since the day in AutoBackupLastBackup's Tag.
bool AutoBackupFaelligJetzt();
// One automatic backup now. The files are read at once; the archive is
// compressed and written beside the window's thread (the window keeps
// answering), and the record is updated when it is done. Success records the date and time in
// AutoBackupLastBackup (Caption "yyyy.mm.dd hh:nn", Tag the day number); a
// failure is shown and leaves the record, so the next show tries again.
// Does nothing while an automatic backup is still being made.
void doAutomaticBackup();
// An automatic backup has been started and is not yet written.
bool AutomatischeSicherungLaeuft();
// The backup on request through a save dialog (also Ctrl+F7); it proposes
// the first free name of the day's pattern in the backup folder.
void Button3Click();
// Shows the data-content window (also F7).
void Form11Zeigen();

// Hooks (tests replace them): failures and warnings (a warning box),
// successes (an information box), and the save dialog given the proposed
// file (empty = cancelled).
extern std::function<void(const QString&)> SicherungMeldung;
extern std::function<void(const QString&)> SicherungInformation;
extern std::function<QString(const QString& vorschlag)> SicherungsDateiWaehlen;
