#include "platform/sicheresschreiben.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sicheresschreiben {

namespace {

// The system's reason in German for the errors a save meets in practice;
// anything else in the system's own words.
QString Grund(int fehler)
{
    switch (fehler) {
    case ENOSPC: return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case EDQUOT: return QStringLiteral("Das Speicherkontingent ist erschöpft.");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß für den Datenträger.");
    case EACCES:
    case EPERM: return QStringLiteral("Keine Berechtigung.");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers.");
    case ENOENT: return QStringLiteral("Der Ordner existiert nicht.");
    default: return QString::fromLocal8Bit(std::strerror(fehler));
    }
}

QString Meldung(const QString& pfad, int fehler)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
        .arg(QDir::toNativeSeparators(pfad), Grund(fehler));
}

bool AllesSchreiben(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(rest));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

// Syncs a folder so that a rename in it is on the disk. File systems that
// cannot sync a folder answer EINVAL; their renames are as durable as they get.
int OrdnerSynchronisieren(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int fehler = 0;
    if (::fsync(fd) != 0 && errno != EINVAL)
        fehler = errno;
    ::close(fd);
    return fehler;
}

// The process's file-creation mask, read without changing it (umask() can
// only be read by setting it, which would race with other threads). Read
// for each new file, so a changed mask counts at once.
mode_t Erstellungsmaske()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray zeile = status.readLine(); !zeile.isEmpty(); zeile = status.readLine()) {
            bool ok = false;
            const uint wert = zeile.startsWith("Umask:") ? zeile.mid(6).trimmed().toUInt(&ok, 8) : 0;
            if (ok)
                return mode_t(wert & 0777);
        }
    }
    return mode_t(022);
}

QString g_privaterOrdner;

// Whether `pfad` lies in the private folder or below it.
bool ImPrivatenOrdner(const QString& pfad)
{
    if (g_privaterOrdner.isEmpty())
        return false;
    const QString ordner = QDir::cleanPath(QFileInfo(pfad).absolutePath());
    return ordner == g_privaterOrdner || ordner.startsWith(g_privaterOrdner + QLatin1Char('/'));
}

QString VerweisMeldung(const QString& pfad, int fehler)
{
    const QString grund = fehler == ENOENT ? QStringLiteral("Ihr Ziel existiert nicht.")
                          : fehler == ELOOP ? QStringLiteral("Die Verknüpfungen bilden eine Schleife.")
                                            : Grund(fehler);
    return QStringLiteral("Die Datei \"%1\" ist eine Verknüpfung, der nicht gefolgt werden kann; sie wird "
                          "nicht ersetzt: %2")
        .arg(QDir::toNativeSeparators(pfad), grund);
}

// The file a write to `pfad` replaces: `pfad` itself, or, when it is a
// symbolic link, the file at the end of its chain (so the link stays and
// the file it points to receives the bytes). Empty, with `fehler` set, for
// a link that cannot be followed: one whose target is missing, a loop.
QString Ziel(const QString& pfad, int& fehler)
{
    const QByteArray name = QFile::encodeName(pfad);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return pfad;
    char* echt = ::realpath(name.constData(), nullptr);
    if (echt == nullptr) {
        fehler = errno;
        return {};
    }
    const QString ziel = QFile::decodeName(echt);
    std::free(echt);
    return ziel;
}

// Writes `bytes` into a new temporary file beside `pfad`. The temporary
// name on success; on failure an empty name and `fehler` set.
QString Bereitstellen(const QString& pfad, const QByteArray& bytes, bool privat, int& fehler)
{
    QByteArray vorlage = QFile::encodeName(pfad) + kTemporaerEndung + "XXXXXX";
    const int fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd < 0) {
        fehler = errno;
        return {};
    }
    struct stat alt {};
    const mode_t rechte = privat                                                   ? mode_t(0600)
                          : ::stat(QFile::encodeName(pfad).constData(), &alt) == 0 ? alt.st_mode & 07777
                                                                                   : 0666 & ~Erstellungsmaske();
    bool gut = ::fchmod(fd, rechte) == 0 && AllesSchreiben(fd, bytes) && ::fsync(fd) == 0;
    fehler = gut ? 0 : errno;
    if (::close(fd) != 0 && gut) {
        gut = false;
        fehler = errno;
    }
    if (!gut) {
        ::unlink(vorlage.constData());
        return {};
    }
    return QFile::decodeName(vorlage);
}

}  // namespace

bool IstTemporaerName(const QString& dateiname)
{
    static const QRegularExpression muster(
        QStringLiteral("^.+%1[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(QLatin1String(kTemporaerEndung))));
    return muster.match(dateiname).hasMatch();
}

int ResteEntfernen(const QString& ordner)
{
    int entfernt = 0;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo datei = it.nextFileInfo();
        if (datei.isFile() && !datei.isSymLink() && IstTemporaerName(datei.fileName()) &&
            QFile::remove(datei.filePath()))
            ++entfernt;
    }
    return entfernt;
}

QString Schreiben(const QString& pfad, const QByteArray& bytes, bool privat)
{
    Sammlung s;
    if (!s.Hinzufuegen(pfad, bytes, privat) || !s.Abschliessen())
        return s.Fehler();
    return {};
}

QString KopieAufbewahren(const QString& pfad, const QString& endung, QString& kopie)
{
    kopie = pfad + endung;
    for (int n = 2; QFileInfo::exists(kopie) || QFileInfo(kopie).isSymLink(); ++n)
        kopie = pfad + endung + QString::number(n);
    QFile alt(pfad);
    if (!alt.open(QIODevice::ReadOnly))
        return alt.errorString();
    return Schreiben(kopie, alt.readAll(), true);
}

Sammlung::~Sammlung()
{
    for (const Stufe& st : stufen_)
        QFile::remove(st.temporaer);
}

void PrivatenOrdnerSetzen(const QString& ordner)
{
    g_privaterOrdner = ordner.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
}

bool Sammlung::Hinzufuegen(const QString& pfad, const QByteArray& bytes, bool privat)
{
    if (!fehler_.isEmpty())
        return false;
    int fehler = 0;
    const QString ziel = Ziel(pfad, fehler);
    if (ziel.isEmpty()) {
        fehler_ = VerweisMeldung(pfad, fehler);
        return false;
    }
    const QString temporaer = Bereitstellen(ziel, bytes, privat || ImPrivatenOrdner(pfad), fehler);
    if (temporaer.isEmpty()) {
        fehler_ = Meldung(pfad, fehler);
        return false;
    }
    stufen_.push_back({temporaer, ziel, pfad});
    return true;
}

bool Sammlung::Abschliessen()
{
    if (!fehler_.isEmpty())
        return false;
    std::vector<QString> ordner;
    while (!stufen_.empty()) {
        const Stufe st = stufen_.front();
        if (::rename(QFile::encodeName(st.temporaer).constData(), QFile::encodeName(st.ziel).constData()) != 0) {
            fehler_ = Meldung(st.pfad, errno);
            return false;
        }
        stufen_.erase(stufen_.begin());
        ersetzt_.push_back(st.pfad);
        const QString o = QFileInfo(st.ziel).absolutePath();
        if (std::find(ordner.begin(), ordner.end(), o) == ordner.end())
            ordner.push_back(o);
    }
    for (const QString& o : ordner) {
        if (const int fehler = OrdnerSynchronisieren(o)) {
            fehler_ = Meldung(o, fehler);
            return false;
        }
    }
    return true;
}

}  // namespace sicheresschreiben
