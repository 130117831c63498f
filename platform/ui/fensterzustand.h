#pragma once
// Window-state flags of the main window that several parts of the program
// read and write. Start values are those before the main window's creation;
// FormCreate sets them for the start.

#include <QString>

// The main window is hidden in the notification area.
extern bool FensterVersteckt;
// Started by the autostart entry, and the user has not brought the window up yet.
extern bool AutostartAufruf;
// A show of the main window has finished (False again during the day change).
extern bool HauptfensterBereit;
// The first show has finished.
extern bool FormShowErledigt;
// The day change runs.
extern bool TageswechselLaeuft;
// The next day click builds the notice of upcoming appointments.
extern bool TerminHinweisFaellig;
// A synchronisation started by closing the window runs or has run.
extern bool SyncBeimBeenden;
// The wallpaper picture must be rendered again before it is used.
extern bool DHGVeraltet;
// The program has set the wallpaper.
extern bool DHGGesetzt;
// The day serial for which the window was last built.
extern int AktuellerTagNr;
// The exchange file named on the command line (original case), or empty.
extern QString ImportDateiParameter;
