#pragma once
// ZIP archives over libzip: writing an archive from files, listing an
// archive's files and extracting it safely.
//
// Item names use "/" between folders and are UTF-8. Items are deflated at a
// fast level, so that a large entry file takes a fraction of a second.
// Archives are built in memory and reach their file through the one write path
// (platform/sicheresschreiben.h), readable by the owner only (mode 0600), so
// a failed write leaves an earlier archive of that name as it was.
//
// The safe extractor accepts an archive only when every item is a regular
// file or a folder with a harmless relative name: no absolute names, no
// drive letters, no ".." (with "\" counted as a separator too), no symbolic
// links or other special files, and no item or total beyond the size caps.
// Any refused item refuses the whole archive. Sizes are checked twice: the
// declared sizes before anything is written, and the bytes actually
// decompressed while writing, so an item never yields more than it
// declared. A size refusal and a damaged item stream give
// kZuGrossOderBeschaedigt.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zipdatei {

struct Ergebnis {
    bool ok = true;
    QString fehler;  // German message; empty when ok
};

struct Eintrag {
    QString name;    // path inside the archive, "/" separated
    QString quelle;  // file to store under that name
};

// Writes the archive ziel holding the files of eintraege.
Ergebnis ArchivSchreiben(const QString& ziel, const std::vector<Eintrag>& eintraege);

struct Inhalt {
    QString name;      // path inside the archive, "/" separated
    QByteArray bytes;  // what is stored under that name
};

// The archive of the items as bytes, built in memory. It reads no file and
// touches nothing shared, so it may run off the window's thread; nothing
// on failure, with the German reason in fehler.
std::optional<QByteArray> ArchivBauen(const std::vector<Inhalt>& inhalt, QString& fehler);

struct Namen {
    bool ok = true;
    QString fehler;
    QStringList dateien;  // names of the items that are not folders, in archive order
};
// The file items of an archive.
Namen ArchivNamen(const QString& archiv);

// The message of an archive refused for its sizes or a damaged item.
inline constexpr char kZuGrossOderBeschaedigt[] = "Das Archiv ist zu groß oder beschädigt";

struct Grenzen {
    qint64 maxDatei = qint64(256) * 1024 * 1024;  // bytes of one item
    qint64 maxGesamt = qint64(512) * 1024 * 1024; // bytes of all items together
    qint64 maxAnzahl = 100000;                    // number of items
    // An item of more than verhaeltnisAb bytes may be at most maxVerhaeltnis
    // times its compressed size: real data files compress far less, a
    // crafted one that inflates a few bytes to megabytes is refused.
    qint64 maxVerhaeltnis = 200;
    qint64 verhaeltnisAb = qint64(1024) * 1024;
};

// The name an item gets below the extraction folder ("\" read as "/",
// "." and empty parts dropped); nothing for a name that must be refused.
std::optional<QString> SichererName(const QString& name);

// Extracts every item of archiv below zielOrdner (which must exist),
// keeping the items' folders. On a refusal or error the item being written is
// removed, the complete ones before it stay in zielOrdner: callers extract
// into a temporary folder and drop it.
Ergebnis SicherEntpacken(const QString& archiv, const QString& zielOrdner, const Grenzen& grenzen = {});

}  // namespace zipdatei
