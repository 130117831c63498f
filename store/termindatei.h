#pragma once
// termine.dat: the global entry list AlleTermine saved as one JSON array of
// entry records in the data folder DatenPfad.
//
// Saving never destroys the previous good file (the one write path). A
// failed save keeps the entries in memory and marks them unsaved; loading
// then does not read the old file over them, and the next change, the main
// window's minute timer and the end of the program save them again. A termine.dat that exists but is not
// a JSON array is left exactly as it is, and saving over it is refused until
// a load finds a readable file again. A termine.dat whose array holds
// elements that are not entry records (arrays, numbers, texts, null …) is
// read for the entries it has; the user is told how many elements were
// skipped, and before the first save over it the file is kept byte for byte
// as "termine.dat.beschaedigt" (or ".beschaedigt2" …) beside it. When that
// copy cannot be written, the save is refused and stays pending.
//
// termine.dat is a private file (0600). When it is a symbolic link, the
// file the link points to is written (platform/sicheresschreiben.h).
//
// The store remembers the state on disk (size and modification time) of the
// file it last read or wrote. TermineLadenWennGeaendert reads the file again
// only when that state has changed, so the entry objects in memory, which
// open windows may hold, stay the list's own as long as no other program
// changed the file.

#include <QString>

// The file name inside the data folder.
inline constexpr const char* kTermindateiName = "termine.dat";

// A save over an unreadable termine.dat is refused (set by TermineLaden).
extern bool SpeichernGesperrt;
// The entries in memory differ from termine.dat because a save failed or
// was refused.
extern bool UngespeicherteAenderungen;

struct TermineSpeichernErgebnis {
    bool ok = true;
    QString fehler;  // German message for the user; empty when ok
};

struct TermineLadenErgebnis {
    bool ok = true;
    QString fehler;                            // German message for the user; empty when ok
    QString hinweis;                           // German notice although ok: elements were skipped
    bool geladen = false;                          // AlleTermine was replaced by the file's entries
    bool letzteSyncRevisionZuruecksetzen = false;  // no usable file: the next sync starts from revision 0
    bool neuerTagCache = false;                    // TermineLaden started a new, empty day cache
};

// Writes AlleTermine to DatenPfad + "termine.dat", replacing the file.
TermineSpeichernErgebnis TermineSpeichern();

// Reads DatenPfad + "termine.dat" into AlleTermine and starts a new, empty
// day cache. A missing or nearly empty file is an empty calendar. With
// unsaved changes in memory nothing is read: the changes are saved once more
// instead (ok when that works). ungespeicherteVerwerfen reads the file
// anyway (restoring and converting data replace the data deliberately).
TermineLadenErgebnis TermineLaden(bool ungespeicherteVerwerfen = false);

// TermineLaden, but only when DatenPfad + "termine.dat" changed on disk
// (appeared, went, or has another size or modification time) since this
// program last read or wrote it, or could not be read last time. Otherwise
// nothing is read and AlleTermine keeps its entries (ok, not geladen). With
// unsaved changes in memory, as TermineLaden: they are saved once more.
TermineLadenErgebnis TermineLadenWennGeaendert();
