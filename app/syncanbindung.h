#pragma once
// Connects the synchronisation to the main window and the settings window.

class SyncFensterseite;

// Once, after Form1 and Form3 exist: the command button, the two timers,
// the synchronisation half of DataHasChanged, the first-show timer set-up,
// the day change's call of the timer handler, the password buttons; and
// the two passwords are restored from the settings.
void SyncAnbinden();

// The one window side of the synchronisation (null before SyncAnbinden and
// after the main window is gone).
SyncFensterseite* SyncSeite();
