#pragma once
// The note pad ToDo of the main window: every edit marks it changed
// (ToDo's Tag = 17), and a changed note pad is written to Todo.txt in the
// data folder when the program ends, the session asks to save or a backup
// archive is made.

#include <QString>

class TForm1;

// Connects the change mark and the saves of f's note pad.
void NotizblockEinrichten(TForm1& f);

// Writes the note pad's lines to <DatenPfad>Todo.txt when it was changed
// since it was loaded or last saved, and clears the change mark. A failed
// write keeps the mark and leaves the old file as it was; its German reason
// is returned (empty when nothing had to be written or the write worked).
QString NotizblockSchreiben();
// NotizblockSchreiben, with a failure reported (Form1->Meldung). True when
// nothing had to be written or the write worked.
bool NotizblockSpeichern();
