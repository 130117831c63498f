#pragma once
// The program folder: where the files the program expects beside it live
// (designs, holiday files, settings.def, sounds, help pages).

#include <QString>

namespace programmordner {

// The folder with a trailing "/". Looked up once: the environment variable
// TAVIRO_PROGRAMMORDNER when set, else <program dir>/../share/taviro (build
// tree and installed layout), else the program's own folder (a portable
// tree that keeps everything beside the program).
QString Pfad();
// The folder of the program file itself, with a trailing "/".
QString ProgrammDateiOrdner();

}  // namespace programmordner
