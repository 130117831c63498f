#pragma once
// The data folder and the program folder, each with a trailing "/".
//
// The data folder is found once at start (DatenordnerEinrichten): from
// datapath.dat in the program folder when it exists, else the default
// folder Taviro6 in the user's data location ($XDG_DATA_HOME, usually
// ~/.local/share). A new data folder receives its first-run files.
//
// datapath.dat, line 1 (a folder; "\" and "/" both separate):
//   "\Daten"     the sub-folder Daten of the program folder
//   "?:\Daten"   (or any drive letter) Daten at the root of the file system
//                the program folder lies on
//   "apppath"    the program folder itself (exact spelling)
//   otherwise    the folder as written (an empty line counts as no file)
// line 2, the mode word (exact spelling): "user@pc", "user" or "pc" give the
// per-user sub-folder that holds the settings file and the pictures; any
// other word, an empty or missing line give none.

#include <QString>
#include <QStringList>
#include <optional>

// Program folder: designs, holiday files, settings.def, sounds, help pages.
extern QString AppPfad;
// Data folder: termine.dat, Todo.txt, Kategorien.dat, day notes, settings.
extern QString DatenPfad;
// The data folder was created at this start.
extern bool ErsterStart;
// Line 2 of datapath.dat; empty without the file.
extern QString DatenpfadModus;
// The user's login name and the computer's host name, read when the mode
// word has two or more characters.
extern QString BenutzerName;
extern QString RechnerName;

// The per-user prefix for the settings file and the pictures: "name/" by
// the mode word, or empty.
QString ggf_UserAtPC();

namespace datenordner {

// The prefix for a mode word and names; nothing when a name would leave its
// folder (empty, ".", "..", or holding "/", "\" or a NUL character).
std::optional<QString> Praefix(const QString& modus, const QString& benutzer, const QString& rechner);

// The data folder that line 1 of datapath.dat names, with a trailing "/";
// nothing for an empty line.
std::optional<QString> OrdnerAusZeile(const QString& zeile, const QString& appPfad);

// Where a start looks and what it finds there; the system values by default,
// tests give their own.
struct Umgebung {
    QString appPfad;         // program folder with trailing "/"
    QString standardOrdner;  // the default data folder with trailing "/"
    QString benutzer;
    QString rechner;
};
// The program folder, the default data folder and the names of this system.
Umgebung SystemUmgebung();

// The data folder a start uses (by datapath.dat, else the default), with
// a trailing "/"; nothing is created or written. Empty when datapath.dat
// exists but cannot be read.
QString DatenordnerPfad(const Umgebung& umgebung = SystemUmgebung());

struct Ergebnis {
    bool ok = false;
    QString fehler;          // German message for the box when !ok; the program then ends
    bool willkommen = false; // a new data folder was filled: show WillkommensText()
};

// Resolves the data folder, creates missing folders (one level each, mode
// 0700) and writes the first-run files of a new folder. An existing data
// folder that is more open is made 0700, and it becomes the write path's
// private folder: every file written into it is 0600. Sets AppPfad,
// DatenPfad, DatenpfadModus, BenutzerName, RechnerName and ErsterStart.
Ergebnis DatenordnerEinrichten(const Umgebung& umgebung = SystemUmgebung());

// Writes the first-run files into DatenPfad, each only when it is missing:
// Todo.txt, MeineHilfe.txt, Kategorien.dat, settings41.ini from
// settings.def, and every *.hol of the program folder.
void NeuenOrdnerFuellen();

// The settings file <DatenPfad><prefix>settings41.ini. When it is missing
// and the program folder has settings.def, that is copied to it first (an
// existing settings file is never changed).
QString EinstellungsDateiVorbereiten();

// "Herzlich Willkommen im Taviro!"
QString WillkommensText();

// The default contents of the first-run files, one entry per line.
QStringList TodoVorgabe();
QStringList MeineHilfeVorgabe();
QStringList KategorienVorgabe();

}  // namespace datenordner
