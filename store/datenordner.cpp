#include "store/datenordner.h"

#include "platform/programmordner.h"
#include "platform/sicheresschreiben.h"
#include "platform/textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

QString AppPfad;
// Ends in "/", because file names are appended directly; the same holds for AppPfad once
// DatenordnerEinrichten has run.
QString DatenPfad;
bool ErsterStart = false;
QString DatenpfadModus;
QString BenutzerName;
QString RechnerName;

namespace {

constexpr auto kOrdnerRechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString MitTrenner(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// A user or computer name that stays inside the folder it is appended to.
bool SichererName(const QString& n)
{
    // "." and ".." would lead to the folder itself or its parent, an empty name would leave no
    // folder level at all, and a NUL would end the path early in system calls.
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/'))
        && !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0));
}

QString AnlegeFehler(const QString& ordner)
{
    return QStringLiteral("Fehler! Datenverzeichnis ") + ordner + QStringLiteral(" konnte nicht angelegt werden!");
}

// Creates the last level of a folder, readable by its owner only.
bool OrdnerAnlegen(const QString& ordner)
{
    return QDir().mkdir(ordner, kOrdnerRechte);
}

// The user's data location itself may be missing in a fresh home: every
// missing level is created, owner-only as the base folders of a home are.
void OrteAnlegen(const QString& ordner)
{
    // The recursion ends at the first level that exists.
    if (ordner.isEmpty() || QFileInfo(ordner).isDir())
        return;
    // Parents come first, since mkdir creates a single level and fails below a missing one.
    OrteAnlegen(QFileInfo(ordner).path());
    OrdnerAnlegen(ordner);
}

// Copies a file unless the target exists, through the one write path; the
// copy is the owner's only when nurEigentuemer.
void KopierenOhneUeberschreiben(const QString& quelle, const QString& ziel, bool nurEigentuemer)
{
    if (QFileInfo::exists(ziel))
        return;
    QFile q(quelle);
    if (q.open(QIODevice::ReadOnly))
        textdatei::BytesSchreiben(ziel, q.readAll(), nurEigentuemer);
}

void SchreibenFallsFehlt(const QString& pfad, const QStringList& zeilen)
{
    if (!QFileInfo::exists(pfad))
        textdatei::ZeilenSchreiben(pfad, zeilen);
}

QString Systembenutzer()
{
    // The account database is asked first for the effective user; the environment variable serves
    // only when it has no entry.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

}  // namespace

QString ggf_UserAtPC()
{
    // A refused name gives empty text here, whereas DatenordnerEinrichten reports it as an error.
    return datenordner::Praefix(DatenpfadModus, BenutzerName, RechnerName).value_or(QString());
}

namespace datenordner {

// Returns "" for an unknown or empty mode (no sub-folder) and nullopt when a needed name is unfit.
// Mode "user@pc" with "anna" and "buero" gives "anna@buero/".
std::optional<QString> Praefix(const QString& modus, const QString& benutzer, const QString& rechner)
{
    QStringList teile;
    if (modus == QLatin1String("user@pc"))
        teile = {benutzer, rechner};
    else if (modus == QLatin1String("user"))
        teile = {benutzer};
    else if (modus == QLatin1String("pc"))
        teile = {rechner};
    else
        return QString();
    for (const QString& t : teile)
        if (!SichererName(t))
            return std::nullopt;
    return teile.join(QLatin1Char('@')) + QLatin1Char('/');
}

// Expects appPfad with its closing "/". A blank line gives nullopt, which makes the caller use the
// standard folder.
std::optional<QString> OrdnerAusZeile(const QString& zeile, const QString& appPfad)
{
    if (zeile.trimmed().isEmpty())
        return std::nullopt;
    // The untouched zeile is kept beside z: after the replacement a leading backslash could no
    // longer be told from a leading "/".
    QString z = zeile;
    z.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading backslash (as written on Windows) names a sub-folder of the
    // program folder; a leading "/" is an absolute folder of this system.
    if (zeile.startsWith(QLatin1Char('\\')))
        return MitTrenner(appPfad + z.mid(1));
    // "?:\x" and "D:\x": the drive the program lies on is the file system
    // that holds the program folder.
    const bool laufwerk = z.size() >= 2 && z[1] == QLatin1Char(':')
        && (z[0] == QLatin1Char('?') || (z[0].isLetter() && z[0].unicode() < 128));
    if (laufwerk || z.startsWith(QLatin1Char('?'))) {
        // "D:\Taviro\Daten" leaves "Taviro/Daten" once the drive and slashes are gone; with the
        // root "/" this becomes "/Taviro/Daten/".
        QString rest = z.mid(laufwerk ? 2 : 1);
        while (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        return MitTrenner(MitTrenner(QStorageInfo(appPfad).rootPath()) + rest);
    }
    if (MitTrenner(z) == QLatin1String("apppath/"))
        return appPfad;
    return MitTrenner(z);
}

Umgebung SystemUmgebung()
{
    Umgebung u;
    u.appPfad = programmordner::Pfad();
    QString basis = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (basis.isEmpty())
        basis = QDir::homePath() + QStringLiteral("/.local/share");
    u.standardOrdner = MitTrenner(basis) + QStringLiteral("Taviro6/");
    u.benutzer = Systembenutzer();
    u.rechner = QSysInfo::machineHostName();
    return u;
}

namespace {

// What datapath.dat in the program folder `appPfad` says.
struct Ort {
    bool lesbar = true;             // false: datapath.dat exists but cannot be read
    std::optional<QString> ordner;  // the folder of line 1; nothing without one
    QStringList zeilen;
};

Ort OrtLesen(const QString& appPfad)
{
    Ort ort;
    const QString datapath = appPfad + QStringLiteral("datapath.dat");
    if (!QFileInfo::exists(datapath))
        return ort;
    const auto gelesen = textdatei::ZeilenLesen(datapath);
    if (!gelesen) {
        ort.lesbar = false;
        return ort;
    }
    ort.zeilen = *gelesen;
    if (!ort.zeilen.isEmpty())
        ort.ordner = OrdnerAusZeile(ort.zeilen[0], appPfad);
    return ort;
}

}  // namespace

QString DatenordnerPfad(const Umgebung& u)
{
    const Ort ort = OrtLesen(MitTrenner(u.appPfad));
    if (!ort.lesbar)
        return {};
    return ort.ordner ? *ort.ordner : MitTrenner(u.standardOrdner);
}

Ergebnis DatenordnerEinrichten(const Umgebung& u)
{
    Ergebnis e;
    AppPfad = MitTrenner(u.appPfad);
    ErsterStart = false;
    DatenpfadModus.clear();
    BenutzerName.clear();
    RechnerName.clear();

    // A datapath.dat that cannot be read must not lead to a fresh, empty
    // data folder while the real one lies elsewhere.
    const Ort ort = OrtLesen(AppPfad);
    if (!ort.lesbar) {
        e.fehler = QStringLiteral("Fehler! Die Datei ") + AppPfad + QStringLiteral("datapath.dat kann nicht gelesen werden!");
        return e;
    }
    const std::optional<QString>& ordner = ort.ordner;
    const QStringList& zeilen = ort.zeilen;

    if (ordner) {
        DatenPfad = *ordner;
        sicheresschreiben::PrivatenOrdnerSetzen(DatenPfad);
        DatenpfadModus = zeilen.size() > 1 ? zeilen[1] : QString();
        if (DatenpfadModus.size() >= 2) {
            BenutzerName = u.benutzer;
            RechnerName = u.rechner;
        }
        const auto praefix = Praefix(DatenpfadModus, BenutzerName, RechnerName);
        if (!praefix) {
            e.fehler = QStringLiteral("Fehler! Der Benutzer- oder Rechnername taugt nicht als Ordnername: \"%1\", \"%2\".")
                           .arg(BenutzerName, RechnerName);
            return e;
        }
        if (!praefix->isEmpty() && !QFileInfo(DatenPfad).isDir()) {
            if (!OrdnerAnlegen(DatenPfad)) {
                e.fehler = AnlegeFehler(DatenPfad);
                return e;
            }
            NeuenOrdnerFuellen();
            e.willkommen = true;
        }
        const QString eigener = DatenPfad + *praefix;
        if (!QFileInfo(eigener).isDir()) {
            if (!OrdnerAnlegen(eigener)) {
                e.fehler = AnlegeFehler(eigener);
                return e;
            }
            KopierenOhneUeberschreiben(AppPfad + QStringLiteral("settings.def"),
                                       eigener + QStringLiteral("settings41.ini"), true);
            if (praefix->isEmpty()) {
                NeuenOrdnerFuellen();
                e.willkommen = true;
            }
        }
    } else {
        DatenPfad = MitTrenner(u.standardOrdner);
        sicheresschreiben::PrivatenOrdnerSetzen(DatenPfad);
        OrteAnlegen(QFileInfo(QDir::cleanPath(DatenPfad)).path());
    }

    if (!QFileInfo(DatenPfad).isDir()) {
        if (!OrdnerAnlegen(DatenPfad)) {
            e.fehler = AnlegeFehler(DatenPfad);
            return e;
        }
        NeuenOrdnerFuellen();
        e.willkommen = true;
        ErsterStart = true;
    }
    // Entries and notes are the user's own: nobody else may look into the
    // folder, and every file written into it is the owner's only.
    if (QFile::permissions(DatenPfad) != kOrdnerRechte)
        QFile::setPermissions(DatenPfad, kOrdnerRechte);
    e.ok = true;
    return e;
}

// Existing files stay untouched, so calling this on a partly filled folder adds only what is
// missing.
void NeuenOrdnerFuellen()
{
    SchreibenFallsFehlt(DatenPfad + QStringLiteral("Todo.txt"), TodoVorgabe());
    SchreibenFallsFehlt(DatenPfad + QStringLiteral("MeineHilfe.txt"), MeineHilfeVorgabe());
    SchreibenFallsFehlt(DatenPfad + QStringLiteral("Kategorien.dat"), KategorienVorgabe());
    KopierenOhneUeberschreiben(AppPfad + QStringLiteral("settings.def"), DatenPfad + QStringLiteral("settings41.ini"), true);
    const QStringList hol = QDir(AppPfad).entryList({QStringLiteral("*.hol")}, QDir::Files);
    for (const QString& name : hol)
        KopierenOhneUeberschreiben(AppPfad + name, DatenPfad + name, false);
}

// The settings file lies in the sub-folder when a mode is active, else directly in DatenPfad. The
// path is returned even if there was no settings.def to copy.
QString EinstellungsDateiVorbereiten()
{
    const QString datei = DatenPfad + ggf_UserAtPC() + QStringLiteral("settings41.ini");
    KopierenOhneUeberschreiben(AppPfad + QStringLiteral("settings.def"), datei, true);
    return datei;
}

QString WillkommensText()
{
    return QStringLiteral("Herzlich Willkommen im Taviro!");
}

QStringList TodoVorgabe()
{
    return {QStringLiteral("Schon probiert?"), QString(), QStringLiteral("- einen Termin eintragen:"),
            QStringLiteral(R"(   [Strg.+Enter], "20Party" eintippen, [Strg.+Enter], fertig.)"), QString()};
}

QStringList MeineHilfeVorgabe()
{
    return {QString(),
            QStringLiteral("Diese Seite ist für Ihre Notizen zum Taviro gedacht."),
            QStringLiteral("Die Daten in diesem Feld werden automatisch gespeichert."),
            QString(),
            QStringLiteral("Sammeln Sie hier z.B. Dinge, die Ihnen bei der Bedienung von Taviro aufgefallen sind."),
            QString(),
            QStringLiteral("...")};
}

QStringList KategorienVorgabe()
{
    return {QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau"),
            QStringLiteral("Gelb"), QStringLiteral("Derzeit Ausgeblendet"), QStringLiteral("Sonstige")};
}

}  // namespace datenordner
