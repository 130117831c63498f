#pragma once
// The one write path of the program: every file that it writes for the
// user (entries, settings, notes, categories, melody, archives, exports,
// pictures) goes through here.
//
// A file is written to a temporary file in its own folder, named
// "<name>.~tav-XXXXXX"; every byte is written and checked, the file is
// synced to the disk, renamed over the target, and the folder is synced so
// that the rename itself survives a power cut. On any failure the temporary
// file is removed and the target stays byte for byte as it was; the reason
// (file name and the system's error text, in German) is returned.
// A `privat` file (settings, entries, archives), and every file written
// into the private folder (the data folder, see PrivatenOrdnerSetzen) or
// below it, is always 0600, also when the file it replaces was more open;
// any other file keeps the permissions of the file it replaces, and a new
// one gets those the user's umask allows.
//
// A target that is a symbolic link stays a link: the file at the end of its
// chain is written, with the temporary file in that file's folder and the
// rename there. A link that cannot be followed (its target is missing, the
// links form a loop) is reported and left as it is.
//
// Several files that belong together (a take-over of a backup) are written
// with a `Sammlung`: each is staged under its temporary name first; only
// when all are staged are they renamed, so a failure while staging leaves
// every target unchanged.

#include <QByteArray>
#include <QString>
#include <vector>

namespace sicheresschreiben {

// The ending of the temporary names this writer makes (followed by six
// characters); a start-up clean-up removes leftovers of a crashed save.
inline constexpr char kTemporaerEndung[] = ".~tav-";

// Whether `dateiname` (without folder) is a temporary name of this writer.
bool IstTemporaerName(const QString& dateiname);

// Removes the temporary files of this writer that a crashed save left in
// `ordner` and its sub-folders (symbolic links are not followed; nothing
// but regular files with a temporary name is touched). Only safe while no
// other process may be saving there. Returns how many were removed.
int ResteEntfernen(const QString& ordner);

// Writes `bytes` to `pfad` as described above. Empty text on success, else
// the German reason.
QString Schreiben(const QString& pfad, const QByteArray& bytes, bool privat = false);

// Names the private folder (the data folder): every file written into it or
// its sub-folders is 0600. An empty name means none.
void PrivatenOrdnerSetzen(const QString& ordner);

// Keeps a damaged file before it is saved over: copies `pfad` byte for byte
// (private, through this write path) to the first free name of
// `pfad + endung`, `pfad + endung + "2"`, `pfad + endung + "3"` … and sets
// `kopie` to it. Empty text on success, else the German reason (the file
// itself is never changed).
QString KopieAufbewahren(const QString& pfad, const QString& endung, QString& kopie);

class Sammlung {
public:
    Sammlung() = default;
    Sammlung(const Sammlung&) = delete;
    Sammlung& operator=(const Sammlung&) = delete;
    // Removes every staged file that was not put in place.
    ~Sammlung();

    // Stages one file. False (and Fehler() set) when it cannot be staged;
    // nothing is then put in place by Abschliessen().
    bool Hinzufuegen(const QString& pfad, const QByteArray& bytes, bool privat = false);
    // Renames every staged file over its target and syncs the folders.
    // False when a stage failed before or a rename fails; the targets
    // renamed before a failing rename stay replaced (Ersetzt() names them,
    // as they were given to Hinzufuegen).
    bool Abschliessen();

    const QString& Fehler() const { return fehler_; }
    const std::vector<QString>& Ersetzt() const { return ersetzt_; }

private:
    struct Stufe {
        QString temporaer;
        QString ziel;  // the file renamed over: pfad, or the end of its link chain
        QString pfad;  // the name the caller gave
    };
    std::vector<Stufe> stufen_;
    std::vector<QString> ersetzt_;
    QString fehler_;
};

}  // namespace sicheresschreiben
