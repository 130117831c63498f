#pragma once
// The note pad ToDo of the main window: every edit marks it changed
// (ToDo's Tag = 17), and a changed note pad is written to Todo.txt in the
// data folder kNotizblockPauseMs after typing pauses, when it loses the
// focus, when the program ends, when the session asks to save and before a
// backup archive is made. A failed write keeps the mark: the note pad stays
// pending, is written again at the next pause, the next focus loss, every
// kNotizblockWiederholenMs and at the end (AusstehendesSpeichern), and the
// program does not end without asking. Its reason is shown once, not again
// for each try until a write has worked.

#include <QString>

class TForm1;

inline constexpr int kNotizblockPauseMs = 2000;
inline constexpr int kNotizblockWiederholenMs = 60000;

// Connects the change mark and the saves of f's note pad. The timer of the
// saves is f.ToDo's child "NotizblockTimer".
void NotizblockEinrichten(TForm1& f);

// Writes the note pad's lines to <DatenPfad>Todo.txt when it was changed
// since it was loaded or last saved, and clears the change mark. A failed
// write keeps the mark and leaves the old file as it was; its German reason
// is returned (empty when nothing had to be written or the write worked).
QString NotizblockSchreiben();
// NotizblockSchreiben, with a failure reported (Form1->Meldung). True when
// nothing had to be written or the write worked.
bool NotizblockSpeichern();
