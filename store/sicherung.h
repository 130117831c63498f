#pragma once
// Backup archives of the data folder.
//
// An archive holds every "*.txt", "*.ini" and "*.dat" file of the data folder
// and of its sub-folders at any depth (letter case ignored), each under its
// path relative to the data folder. Holiday files, pictures and archives
// (so backups kept in the data folder) are left out; symbolic links are not
// followed. CreateBackup replaces an archive of the given name (the user chose
// it in the save dialog); the automatic backup and the proposed name never
// name an existing archive: a second archive of a day gets a counter.
//
// An archive never holds a password: each settings file ("*.ini") is packed
// as a copy without the settings of kPasswortEinstellungen. A settings file
// restored from it keeps the passwords the secret store holds, or asks for
// them.

#include "platform/zip.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

// The settings that hold passwords, in whatever form.
inline constexpr const char* kPasswortEinstellungen[] = {
    "Form3\\Benutzerpasswort_Hint",
    "Form3\\Datenpasswort_Hint",
    "Form3\\ProxyPasswort_Text",
};

// Names of the archives, with the local date of the backup.
QString AutomatischerSicherungsName(const QDate& tag);  // "Taviro_Automatische_Sicherung_yyyy-mm-dd.zip"
QString SicherungsVorschlag(const QDate& tag);          // "Taviro_Sicherung_yyyy-mm-dd.zip"

// The first of name, then name with "_2", "_3", ... before its ".zip", that
// names nothing in ordner; empty when even the counter 9999 is taken.
QString FreierSicherungsName(const QString& ordner, const QString& name);

// The backup folder of the settings text: the first "$data$/" (any case,
// also written "$data$\") becomes datenPfad, then the first "$app$/"
// becomes appPfad (both end in "/").
QString SicherungsordnerAufloesen(const QString& text, const QString& datenPfad, const QString& appPfad);

// Relative paths of the files a backup of datenPfad holds, sorted.
QStringList SicherungsDateien(const QString& datenPfad);

struct SicherungsErgebnis {
    bool ok = true;
    QString fehler;  // German message; empty when ok
    QString datei;   // the archive written
};

// The files a backup of datenPfad holds, read into memory now: what the
// archive is built from. Every file the program writes is replaced whole by
// a rename on the window's thread, so a snapshot taken there holds each file
// as one save left it, never half of one.
struct SicherungsInhalt {
    std::vector<zipdatei::Inhalt> dateien;
    QString fehler;  // German message when a file could not be read; dateien is then empty
};
SicherungsInhalt SicherungsInhaltLesen(const QString& datenPfad);

// Writes the archive of datenPfad (default the data folder) to filename.
SicherungsErgebnis CreateBackup(const QString& filename);
SicherungsErgebnis CreateBackup(const QString& filename, const QString& datenPfad);

// An automatic backup is due when it is switched on and today's day number
// is at least the last one's plus the interval.
bool AutoBackupFaellig(bool aktiv, int heute, int letzteSicherung, int alleXTage);

// One automatic backup now: resolves the backup folder text, creates its
// last level when it is missing (mode 0700) and writes
// FreierSicherungsName(folder, AutomatischerSicherungsName(heute)) there. A folder that neither exists nor
// can be created gives the message "Automatische Sicherung fehlgeschlagen,
// da der Ordner" / folder / " nicht existiert und nicht erstellt werden kann.".
SicherungsErgebnis AutomatischeSicherung(const QString& ordnerText, const QString& datenPfad, const QString& appPfad,
                                         const QDate& heute);

// The backup folder of the automatic backup, resolved and its last level
// created as above, ending in "/"; empty with the message in fehler when it
// neither exists nor can be created.
QString AutomatischerSicherungsordner(const QString& ordnerText, const QString& datenPfad, const QString& appPfad,
                                     QString& fehler);

// The automatic backup's last step alone, for an archive built elsewhere
// (off the window's thread, from SicherungsInhaltLesen): the folder as
// above, then the archive's bytes written under the first free name.
SicherungsErgebnis AutomatischeSicherungAblegen(const QString& ordnerText, const QString& datenPfad,
                                                const QString& appPfad, const QDate& heute, const QByteArray& archiv);
