#pragma once
// The note pad ToDo of the main window: every edit marks it changed
// (ToDo's Tag = 17), and a changed note pad is written to Todo.txt in the
// data folder when the program ends or the session asks to save.

class TForm1;

// Connects the change mark and the saves of f's note pad.
void NotizblockEinrichten(TForm1& f);

// Writes the note pad's lines to <DatenPfad>Todo.txt when it was changed
// since it was loaded or last saved, and clears the change mark. A failed
// write is reported (Form1->Meldung), keeps the mark and leaves the old
// file as it was. True when nothing had to be written or the write worked.
bool NotizblockSpeichern();
