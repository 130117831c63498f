#pragma once
// The data folder and the program folder, each with a trailing "/".

#include <QString>

// Program folder: designs, holiday files, settings.def, sounds, help pages.
extern QString AppPfad;
// Data folder: termine.dat, Todo.txt, Kategorien.dat, day notes, settings.
extern QString DatenPfad;
// The data folder was created at this start.
extern bool ErsterStart;
