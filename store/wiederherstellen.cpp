/*
 * Reads a source folder into a preview and later copies its data files into the current data
 * folder. OrdnerLesen collects the files with their kind and, where needed, their relative target,
 * and turns entries, to-do lines, day notes and file names into preview pages. KopienPlanen maps
 * that same file list to full target paths without touching the disk. DatenUebernehmen then stages
 * all the copies and replaces the targets in one closing step. No state is shared between the
 * calls: the list in Vorschau::dateien is what links them.
 */
#include "store/wiederherstellen.h"

#include "platform/datum.h"
#include "platform/sicheresschreiben.h"
#include "platform/textdatei.h"
#include "store/codec.h"
#include "store/sicherung.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

const std::array<QString, kVorschauSeiten>& VorschauSeitenNamen()
{
    // The position is the page number used by Vorschau::seiten and VorschauZeileFuer, so a caption
    // can only move together with the kSeite constants and the literal page numbers there.
    static const std::array<QString, kVorschauSeiten> namen{
        QStringLiteral("normale Termine"), QStringLiteral("jährliche Termine"), QStringLiteral("Serientermine"),
        QStringLiteral("Mehrtägige Termine"), QStringLiteral("Tagesnotizen"), QStringLiteral("Tagesfarben"),
        QStringLiteral("to-do-Liste"), QStringLiteral("Feiertag"), QStringLiteral("Aufgaben"),
        QStringLiteral("weitere Dateien")};
    return namen;
}

QString DateiOhneGrossKlein(const QString& ordner, const QString& name)
{
    const QDir d(ordner);
    if (QFileInfo(d.filePath(name)).isFile())
        return d.filePath(name);
    // Name filters of entryList ignore letter case by default. With several spellings and no exact
    // match, the first in name order is taken, so the choice does not depend on the order of the
    // directory.
    const QStringList treffer = d.entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    return treffer.isEmpty() ? QString() : d.filePath(treffer.first());
}

bool GleicherOrdner(const QString& a, const QString& b)
{
    const QString ka = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; without the first test two
    // missing folders would count as the same one.
    return !ka.isEmpty() && ka == QFileInfo(b).canonicalFilePath();
}

bool ArchivIstRelevant(const QStringList& dateinamen)
{
    static const QStringList relevant{QStringLiteral("T3.txt"), QStringLiteral("B.txt"), QStringLiteral("S.txt"),
                                      QStringLiteral("todo.txt")};
    for (const QString& n : dateinamen)
        if (relevant.contains(n, Qt::CaseInsensitive))
            return true;
    return false;
}

int Vorschau::Gesamt() const
{
    int n = 0;
    for (const QStringList& s : seiten)
        n += int(s.size());
    return n;
}

// Typ is not the page number: Typ 4 goes to page 2, Typ 2 to page 3 and Typ 3 to page 7. Pages 4,
// 6 and 9 are never returned here, because OrdnerLesen fills them from files instead of entries.
// An unknown Typ gives page -1, which the caller must test before using it as an index.
VorschauZeile VorschauZeileFuer(const TTermin& t)
{
    const QString von = datum::FormatDatum(t.DatumZeit);
    const QString bis = datum::FormatDatum(t.DatumZeitEnde);
    const QString blank = QStringLiteral(" ");
    if (t.del != 0)
        return {};
    switch (t.Typ) {
    case 0:
        return {0, (datum::OhneZeit(t.DatumZeit) ? von : datum::FormatDatumZeit(t.DatumZeit)) + blank + t.Text};
    case 10: return {kSeiteAufgaben, t.checkable ? von + blank + t.Text : t.Text};
    case 1: return {1, von + blank + t.Text};
    case 4: return {2, t.Text};
    case 2: return {3, von + QStringLiteral(" - ") + bis + blank + t.Text};
    case 5: return {5, von + QStringLiteral(" - ") + bis + blank + t.Text};
    case 3: return {7, von + blank + t.Text};
    default: return {};
    }
}

namespace {

constexpr const char* kEinstellungsName = "settings41.ini";

bool IstEinstellungsName(const QString& dateiname)
{
    return dateiname.compare(QLatin1String(kEinstellungsName), Qt::CaseInsensitive) == 0;
}

// The target below the data folder for a data file at relativ: the
// program's own files at the top and every settings file get their own
// spelling.
QString ZielFuer(const QString& relativ)
{
    static const QStringList eigene{QStringLiteral("termine.dat"),    QStringLiteral("Todo.txt"),
                                    QStringLiteral("Kategorien.dat"), QStringLiteral("MeineHilfe.txt"),
                                    QStringLiteral("melodie.ini"),    QLatin1String(kEinstellungsName)};
    const qsizetype trenner = relativ.lastIndexOf(QLatin1Char('/'));
    const QString name = relativ.mid(trenner + 1);
    if (trenner >= 0)
        return IstEinstellungsName(name) ? relativ.left(trenner + 1) + QLatin1String(kEinstellungsName) : relativ;
    for (const QString& eigen : eigene)
        if (name.compare(eigen, Qt::CaseInsensitive) == 0)
            return eigen;
    return relativ;
}

// Every data file of ordner that is not one of the files already listed,
// each once per target.
void WeitereDatenDateien(const QString& ordner, Vorschau& v, QStringList ziele)
{
    QStringList schon;
    for (const QuellDatei& d : v.dateien)
        schon << QFileInfo(d.pfad).absoluteFilePath();
    std::vector<std::pair<QString, QString>> kandidaten;  // relative source, target
    for (const QString& relativ : SicherungsDateien(ordner))
        kandidaten.emplace_back(relativ, ZielFuer(relativ));
    // Files spelled as their target come first, so they win.
    std::stable_partition(kandidaten.begin(), kandidaten.end(),
                          [](const auto& k) { return k.first == k.second; });
    const QDir basis(ordner);
    for (const auto& [relativ, ziel] : kandidaten) {
        const QString pfad = basis.filePath(relativ);
        // Two separate tests: the first skips a source that is already listed, even if its target
        // differs, as with a top-level settings file used for the prefix. The second skips another
        // source whose target is taken.
        if (schon.contains(QFileInfo(pfad).absoluteFilePath()) || ziele.contains(ziel))
            continue;
        ziele << ziel;
        const QString name = ziel.mid(ziel.lastIndexOf(QLatin1Char('/')) + 1);
        v.dateien.push_back(
            {IstEinstellungsName(name) ? QuellArt::WeitereEinstellungen : QuellArt::Daten, pfad, ziel});
    }
}

// The entry file's text as a JSON array: up to four leading characters
// before "[" are dropped; a text of at most two characters is empty.
std::optional<QJsonArray> TermineAusText(QString text)
{
    if (text.size() <= 2)
        return QJsonArray();
    for (int i = 0; i < 4 && !text.isEmpty() && text.front() != QLatin1Char('['); ++i)
        text.remove(0, 1);
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    return doc.array();
}

}  // namespace

Vorschau OrdnerLesen(const QString& ordner, const QString& praefix)
{
    Vorschau v;
    // With a prefix the user's settings lie below it; the file at the top is
    // then only the first-run copy.
    QString einstellungen;
    if (!praefix.isEmpty())
        einstellungen = DateiOhneGrossKlein(QDir(ordner).filePath(praefix), QLatin1String(kEinstellungsName));
    // Also reached when the prefix folder holds no settings file. The file found at the top is
    // still listed as Einstellungen, so KopienPlanen sends it to the prefix and not to the top.
    if (einstellungen.isEmpty())
        einstellungen = DateiOhneGrossKlein(ordner, QLatin1String(kEinstellungsName));
    if (!einstellungen.isEmpty())
        v.dateien.push_back({QuellArt::Einstellungen, einstellungen, {}});

    const QString todo = DateiOhneGrossKlein(ordner, QStringLiteral("todo.txt"));
    if (!todo.isEmpty()) {
        if (const auto zeilen = textdatei::ZeilenLesen(todo))
            v.seiten[kSeiteTodo] = *zeilen;
        // The file is listed even if its lines could not be read; then only its preview page stays
        // empty.
        v.dateien.push_back({QuellArt::Todo, todo, {}});
    }

    const QString termine = DateiOhneGrossKlein(ordner, QStringLiteral("termine.dat"));
    if (!termine.isEmpty())
        v.dateien.push_back({QuellArt::Termine, termine, {}});
    // These targets are reserved even when the source has no such file. The prefix is joined
    // directly to the name, so it has to bring its own trailing "/".
    WeitereDatenDateien(ordner, v,
                        {QStringLiteral("termine.dat"), QStringLiteral("Todo.txt"),
                         praefix + QLatin1String(kEinstellungsName)});

    std::vector<QDate> tagesnotizen;
    for (const QuellDatei& d : v.dateien) {
        if (d.art != QuellArt::Daten)
            continue;
        // A day note: "yyyy-mm-dd.txt" at the top of the folder.
        const QDate tag = d.relativ.size() == 14 && d.relativ.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)
                              ? QDate::fromString(d.relativ.left(10), QStringLiteral("yyyy-MM-dd"))
                              : QDate();
        if (tag.isValid())
            tagesnotizen.push_back(tag);
        else
            v.seiten[kSeiteDateien] << d.relativ;
    }
    // Sorted as dates, before formatting, so that the order is by time and not by the displayed
    // text.
    std::sort(tagesnotizen.begin(), tagesnotizen.end());
    for (const QDate& tag : tagesnotizen)
        v.seiten[kSeiteTagesnotizen] << datum::FormatDatum(tag);
    v.seiten[kSeiteDateien].sort(Qt::CaseInsensitive);

    if (!termine.isEmpty()) {
        QFile datei(termine);
        std::optional<QJsonArray> feld;
        if (datei.open(QIODevice::ReadOnly))
            feld = TermineAusText(QString::fromUtf8(datei.readAll()));
        // Covers both a file that cannot be opened and one that is not a JSON array. The file list
        // and the other pages are already filled at this point, so callers must look at ok and not
        // at whether the preview is empty.
        if (!feld) {
            v.ok = false;
            v.fehler = QStringLiteral("Fehler beim Lesen der Termine (7415)");
            return v;
        }
        for (const TerminPtr& t : TermineAusJSONArray(*feld)) {
            const VorschauZeile z = VorschauZeileFuer(*t);
            if (z.seite >= 0)
                v.seiten[size_t(z.seite)] << z.text;
        }
    }
    return v;
}

// Targets are made by plain joining, so datenPfad must end with a separator. The result keeps the
// order of dateien.
std::vector<Kopie> KopienPlanen(const std::vector<QuellDatei>& dateien, const QString& datenPfad,
                                const QString& praefix, bool mitEinstellungen)
{
    std::vector<Kopie> kopien;
    for (const QuellDatei& d : dateien) {
        switch (d.art) {
        case QuellArt::Termine: kopien.push_back({d.pfad, datenPfad + QStringLiteral("termine.dat"), d.art}); break;
        case QuellArt::Todo: kopien.push_back({d.pfad, datenPfad + QStringLiteral("Todo.txt"), d.art}); break;
        case QuellArt::Einstellungen:
            if (mitEinstellungen)
                kopien.push_back({d.pfad, datenPfad + praefix + QLatin1String(kEinstellungsName), d.art});
            break;
        case QuellArt::WeitereEinstellungen:
            if (mitEinstellungen)
                kopien.push_back({d.pfad, datenPfad + d.relativ, d.art});
            break;
        case QuellArt::Daten: kopien.push_back({d.pfad, datenPfad + d.relativ, d.art}); break;
        }
    }
    return kopien;
}

namespace {

// Creates the missing folders above a file, one level at a time, and
// removes them again unless Behalten() is called.
class Ordneranlage {
public:
    Ordneranlage() = default;
    Ordneranlage(const Ordneranlage&) = delete;
    Ordneranlage& operator=(const Ordneranlage&) = delete;
    ~Ordneranlage()
    {
        // Deepest folder first, since rmdir removes only empty folders: after creating "a" and
        // "a/b", "a/b" has to go before "a".
        for (auto it = m_angelegt.rbegin(); it != m_angelegt.rend(); ++it)
            QDir().rmdir(*it);
    }

    bool FuerDatei(const QString& datei)
    {
        QStringList fehlend;
        // Climbs until a folder exists and prepends each missing one, so the list runs from the
        // outermost inwards, as mkdir needs it.
        for (QFileInfo ordner(QFileInfo(datei).path()); !ordner.exists(); ordner = QFileInfo(ordner.path()))
            fehlend.prepend(ordner.filePath());
        for (const QString& ordner : fehlend) {
            if (!QDir().mkdir(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
                return false;
            // Noted after each single mkdir, so that a failure further down still undoes the
            // levels already made.
            m_angelegt << ordner;
        }
        return true;
    }
    void Behalten() { m_angelegt.clear(); }

private:
    QStringList m_angelegt;
};

}  // namespace

UebernahmeErgebnis DatenUebernehmen(const std::vector<Kopie>& kopien, qint64 maxGesamt)
{
    UebernahmeErgebnis e;
    // The added sentence is true only while no target has been replaced, so this helper may be
    // used only before Abschliessen.
    const auto fehlschlag = [&e](const QString& text) {
        e.ok = false;
        e.fehler = text + QStringLiteral("\nEs wurden keine Daten übernommen.");
        return e;
    };
    const auto nichtLesbar = [&fehlschlag](const QFile& quelle) {
        return fehlschlag(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                              .arg(quelle.fileName(), quelle.errorString()));
    };
    // Declared before sammlung and therefore destroyed after it: the folders are removed only once
    // the staging object is gone.
    Ordneranlage ordner;
    sicheresschreiben::Sammlung sammlung;
    qint64 gesamt = 0;
    for (const Kopie& k : kopien) {
        QFile quelle(k.quelle);
        if (!quelle.open(QIODevice::ReadOnly))
            return nichtLesbar(quelle);
        // The size is checked before reading, and the reading stops one
        // byte beyond it, so a file that grows meanwhile is noticed too.
        const qint64 rest = maxGesamt - gesamt;
        if (quelle.size() > rest)
            return fehlschlag(QStringLiteral("Die Daten sind zu groß für eine Übernahme (bei \"%1\").").arg(k.quelle));
        const QByteArray bytes = quelle.read(quelle.size() + 1);
        if (quelle.error() != QFileDevice::NoError)
            return nichtLesbar(quelle);
        if (bytes.size() > rest)
            return fehlschlag(QStringLiteral("Die Daten sind zu groß für eine Übernahme (bei \"%1\").").arg(k.quelle));
        gesamt += bytes.size();
        const bool inUnterordner = k.art == QuellArt::Daten || k.art == QuellArt::WeitereEinstellungen;
        // The folder has to exist before Hinzufuegen, which stages the copy beside its target.
        if (inUnterordner && !ordner.FuerDatei(k.ziel))
            return fehlschlag(QStringLiteral("Der Ordner für \"%1\" kann nicht angelegt werden.").arg(k.ziel));
        if (!sammlung.Hinzufuegen(k.ziel, bytes, true))
            return fehlschlag(sammlung.Fehler());
    }
    // Every copy is staged: now each replaces its target.
    const bool fertig = sammlung.Abschliessen();
    for (const QString& ziel : sammlung.Ersetzt())
        e.ersetzt << ziel;
    // Abschliessen can fail after some targets were replaced. Those files may lie in new folders,
    // so one replaced file is enough to keep them all, and the message below names what was
    // already taken over.
    if (!e.ersetzt.isEmpty())
        ordner.Behalten();
    if (!fertig) {
        e.ok = false;
        e.fehler = sammlung.Fehler();
        if (!e.ersetzt.isEmpty())
            e.fehler += QStringLiteral("\nBereits übernommen: ") + e.ersetzt.join(QStringLiteral(", "));
    }
    return e;
}
