#pragma once
// Connects the day list's mouse handling, day click, entry menu and day
// menu to the main window. Call once after Form1, Form3 and TerminForm
// exist.

void TageslisteBedienungEinrichten();
