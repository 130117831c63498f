/*
 * Packs the texts, settings and data files of the data folder into a zip archive held in memory,
 * then writes it to a path the user chose or to the automatic backup folder. Control runs from
 * listing the files, through reading each one (settings files by way of a copy stripped of
 * passwords), to building the archive and storing it. Listing and reading are separate from
 * storing, so the archive can be built between them on another thread. The first failure ends a
 * run, and its German message travels back in the result.
 */
#include "store/sicherung.h"

#include "platform/inispeicher.h"
#include "platform/sicheresschreiben.h"
#include "platform/textdatei.h"
#include "platform/zip.h"
#include "store/datenordner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

// An invalid date formats as an empty string, which leaves the name without its date part.
QString AutomatischerSicherungsName(const QDate& tag)
{
    return QStringLiteral("Taviro_Automatische_Sicherung_") + tag.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".zip");
}

QString SicherungsVorschlag(const QDate& tag)
{
    return QStringLiteral("Taviro_Sicherung_") + tag.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".zip");
}

QString FreierSicherungsName(const QString& ordner, const QString& name)
{
    const QDir d(ordner);
    const QFileInfo info(name);
    // For "Taviro_Sicherung_2025-03-01.zip" the stem is "Taviro_Sicherung_2025-03-01", so the
    // second candidate is "Taviro_Sicherung_2025-03-01_2.zip".
    const QString stamm = info.completeBaseName();
    const QString endung = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Round 1 tries the name unchanged, which is why the first counter that appears is 2.
    for (int zaehler = 1; zaehler <= 9999; ++zaehler) {
        const QString kandidat =
            zaehler == 1 ? name : stamm + QLatin1Char('_') + QString::number(zaehler) + endung;
        // A dangling symbolic link counts as taken too.
        const QFileInfo datei(d.filePath(kandidat));
        if (!datei.exists() && !datei.isSymLink())
            return kandidat;
    }
    return {};
}

namespace {

// Replaces the first "<name>/" or "<name>\" (any case) by ersatz.
QString PlatzhalterErsetzen(const QString& text, const QString& name, const QString& ersatz)
{
    // Ends up as the leftmost match of either separator; -1 means none was found. A placeholder
    // without a separator after it is no match and stays in the text.
    int beste = -1;
    for (const QChar trenner : {QLatin1Char('/'), QLatin1Char('\\')}) {
        const int i = int(text.indexOf(name + trenner, 0, Qt::CaseInsensitive));
        if (i >= 0 && (beste < 0 || i < beste))
            beste = i;
    }
    if (beste < 0)
        return text;
    QString ergebnis = text;
    // The separator is replaced together with the name because ersatz brings its own trailing "/":
    // "$data$/Backup" with "/home/x/Taviro6/" loses 7 characters and becomes
    // "/home/x/Taviro6/Backup".
    return ergebnis.replace(beste, name.size() + 1, ersatz);
}

}  // namespace

QString SicherungsordnerAufloesen(const QString& text, const QString& datenPfad, const QString& appPfad)
{
    const QString mitDaten = PlatzhalterErsetzen(text, QStringLiteral("$data$"), datenPfad);
    return PlatzhalterErsetzen(mitDaten, QStringLiteral("$app$"), appPfad);
}

QStringList SicherungsDateien(const QString& datenPfad)
{
    const QDir basis(datenPfad);
    QStringList namen;
    // Without QDir::CaseSensitive the name filters match in any case; Hidden also admits names
    // with a leading dot.
    QDirIterator it(datenPfad, {QStringLiteral("*.txt"), QStringLiteral("*.ini"), QStringLiteral("*.dat")},
                    QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        namen << basis.relativeFilePath(it.filePath());
    }
    // The iterator's order depends on the file system; sorting gives the archive a stable order.
    std::sort(namen.begin(), namen.end());
    return namen;
}

SicherungsErgebnis CreateBackup(const QString& filename)
{
    return CreateBackup(filename, DatenPfad);
}

namespace {

// Writes the settings file quelle to ziel without its password settings.
bool OhnePasswoerterKopieren(const QString& quelle, const QString& ziel)
{
    QFile f(quelle);
    // The bytes are copied first and all editing happens on the copy, so the user's own settings
    // file is never touched.
    if (!f.open(QIODevice::ReadOnly) || !textdatei::BytesSchreiben(ziel, f.readAll(), true))
        return false;
    IniSpeicher ini;
    ini.DateiSetzen(ziel);  // a damaged file is written again with all it could read
    // Giving up here, or when the removals cannot be completed below, makes ArchivBytes refuse the
    // file, so a copy that may still hold passwords is not packed.
    if (ini.Gesperrt())
        return false;
    IniSpeicher::Sammlung sammlung(ini);
    for (const char* pfad : kPasswortEinstellungen)
        ini.Entfernen(QString::fromLatin1(pfad));
    return sammlung.Beenden();
}

// The bytes of a file as the archive keeps them: a settings file without
// its passwords (through a copy in kopien), any other file as it is.
std::optional<QByteArray> ArchivBytes(const QString& name, const QString& pfad, const QTemporaryDir& kopien,
                                      int nummer, QString& fehler)
{
    QString quelle = pfad;
    // The case is ignored as in the file filter; otherwise a "SETTINGS.INI" would be listed and
    // packed with its passwords.
    if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)) {
        quelle = kopien.filePath(QString::number(nummer) + QStringLiteral(".ini"));
        if (!kopien.isValid() || !OhnePasswoerterKopieren(pfad, quelle)) {
            fehler = QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht ohne Passwörter gesichert werden.").arg(name);
            return std::nullopt;
        }
    }
    QFile datei(quelle);
    QByteArray bytes;
    if (datei.open(QIODevice::ReadOnly))
        bytes = datei.readAll();
    // readAll returns whatever it got and signals no failure itself, so the error state is checked
    // to keep a partly read file out of the archive.
    if (!datei.isOpen() || datei.error() != QFileDevice::NoError) {
        fehler = QStringLiteral("Die Datei \"%1\" kann nicht gesichert werden: %2").arg(pfad, datei.errorString());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

SicherungsInhalt SicherungsInhaltLesen(const QString& datenPfad)
{
    SicherungsInhalt inhalt;
    const QDir basis(datenPfad);
    // Holds the stripped settings copies and is deleted with them when this function returns, on
    // failure too.
    const QTemporaryDir kopien;
    int nummer = 0;
    for (const QString& name : SicherungsDateien(datenPfad)) {
        QString fehler;
        // The running number names the copy, so settings files of the same name in different
        // sub-folders do not collide.
        const std::optional<QByteArray> bytes = ArchivBytes(name, basis.filePath(name), kopien, ++nummer, fehler);
        // One unreadable file discards everything read so far: a backup is complete or fails.
        if (!bytes)
            return {{}, fehler};
        inhalt.dateien.push_back({name, *bytes});
    }
    return inhalt;
}

namespace {

SicherungsErgebnis ArchivAblegen(const QString& filename, const QByteArray& archiv)
{
    // An empty text from the writer means success. The file name is returned in either case.
    const QString fehler = sicheresschreiben::Schreiben(filename, archiv, true);
    return {fehler.isEmpty(), fehler, filename};
}

// The archive of datenPfad's files as they are now.
std::optional<QByteArray> ArchivJetzt(const QString& datenPfad, QString& fehler)
{
    const SicherungsInhalt inhalt = SicherungsInhaltLesen(datenPfad);
    if (!inhalt.fehler.isEmpty()) {
        fehler = inhalt.fehler;
        return std::nullopt;
    }
    return zipdatei::ArchivBauen(inhalt.dateien, fehler);
}

}  // namespace

SicherungsErgebnis CreateBackup(const QString& filename, const QString& datenPfad)
{
    QString fehler;
    const std::optional<QByteArray> archiv = ArchivJetzt(datenPfad, fehler);
    if (!archiv)
        return {false, fehler, filename};
    return ArchivAblegen(filename, *archiv);
}

bool AutoBackupFaellig(bool aktiv, int heute, int letzteSicherung, int alleXTage)
{
    // The sum is formed in 64 bits so that a large interval cannot overflow. With the last backup
    // on day 100 and an interval of 7, day 107 is the first one due; an interval of 0 is due again
    // on the same day.
    return aktiv && qint64(heute) >= qint64(letzteSicherung) + qint64(alleXTage);
}

SicherungsErgebnis AutomatischeSicherung(const QString& ordnerText, const QString& datenPfad, const QString& appPfad,
                                         const QDate& heute)
{
    QString fehler;
    // The archive is built before the folder is looked at, so a failed read creates no folder.
    const std::optional<QByteArray> archiv = ArchivJetzt(datenPfad, fehler);
    if (!archiv)
        return {false, QStringLiteral("Automatische Sicherung fehlgeschlagen: ") + fehler, {}};
    return AutomatischeSicherungAblegen(ordnerText, datenPfad, appPfad, heute, *archiv);
}

QString AutomatischerSicherungsordner(const QString& ordnerText, const QString& datenPfad, const QString& appPfad,
                                     QString& fehler)
{
    QString ordner = SicherungsordnerAufloesen(ordnerText, datenPfad, appPfad);
    // An existing folder must be recognised first, because mkdir also fails when the folder is
    // already there.
    const bool vorhanden = !ordner.isEmpty() && QFileInfo(ordner).isDir();
    // Only the last level is created, so a mistyped parent fails visibly.
    if (!vorhanden && (ordner.isEmpty() || !QDir().mkdir(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                        QFileDevice::ExeOwner))) {
        fehler = QStringLiteral("Automatische Sicherung fehlgeschlagen, da der Ordner\n") + ordner +
                 QStringLiteral("\n nicht existiert und nicht erstellt werden kann.");
        return {};
    }
    // Callers append the file name directly and take an empty result as failure.
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

SicherungsErgebnis AutomatischeSicherungAblegen(const QString& ordnerText, const QString& datenPfad,
                                                const QString& appPfad, const QDate& heute, const QByteArray& archiv)
{
    QString fehler;
    const QString ordner = AutomatischerSicherungsordner(ordnerText, datenPfad, appPfad, fehler);
    if (ordner.isEmpty())
        return {false, fehler, {}};
    const QString name = FreierSicherungsName(ordner, AutomatischerSicherungsName(heute));
    if (name.isEmpty())
        return {false,
                QStringLiteral("Automatische Sicherung fehlgeschlagen: Im Ordner\n") + ordner +
                    QStringLiteral("\n ist kein freier Name für die Sicherung von heute mehr."),
                {}};
    SicherungsErgebnis e = ArchivAblegen(ordner + name, archiv);
    // Only the writer's message needs the prefix here; the folder and name messages above already
    // carry it.
    if (!e.ok)
        e.fehler = QStringLiteral("Automatische Sicherung fehlgeschlagen: ") + e.fehler;
    return e;
}
