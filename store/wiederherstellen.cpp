/*
 * Finds the data files of a source folder, shows their contents as preview lines and copies them
 * into the current data folder. OrdnerLesen fills both the preview pages and the list of files
 * found; KopienPlanen turns that list into source and target pairs, and DatenUebernehmen carries
 * them out. Page numbers tie the parts together: VorschauZeileFuer picks one for each entry, and
 * it indexes both the captions and the lines.
 */
#include "store/wiederherstellen.h"

#include "platform/datum.h"
#include "platform/textdatei.h"
#include "store/codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <memory>

// The order is fixed by the page numbers in VorschauZeileFuer and by the to-do page 6 in
// OrdnerLesen; moving a caption means changing those too.
const std::array<QString, kVorschauSeiten>& VorschauSeitenNamen()
{
    static const std::array<QString, kVorschauSeiten> namen{
        QStringLiteral("normale Termine"), QStringLiteral("jährliche Termine"), QStringLiteral("Serientermine"),
        QStringLiteral("Mehrtägige Termine"), QStringLiteral("Tagesnotizen"), QStringLiteral("Tagesfarben"),
        QStringLiteral("to-do-Liste"), QStringLiteral("Feiertag")};
    return namen;
}

QString DateiOhneGrossKlein(const QString& ordner, const QString& name)
{
    const QDir d(ordner);
    if (QFileInfo(d.filePath(name)).isFile())
        return d.filePath(name);
    // QDir name filters ignore case unless QDir::CaseSensitive is set. Sorting by name makes the
    // choice repeatable when several spellings exist; a missing folder gives an empty list.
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

// The entry type is not the page number: type 4 goes to page 2, type 2 to page 3 and type 3 to
// page 7. Types 0 and 10 share page 0, told apart by the "Aufgabe: " prefix. Any other type keeps
// page -1, which OrdnerLesen skips.
VorschauZeile VorschauZeileFuer(const TTermin& t)
{
    const QString von = datum::FormatDatum(t.DatumZeit);
    const QString bis = datum::FormatDatum(t.DatumZeitEnde);
    const QString blank = QStringLiteral(" ");
    switch (t.Typ) {
    case 0: return {0, von + blank + t.Text};
    case 10: return {0, QStringLiteral("Aufgabe: ") + von + blank + t.Text};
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

// The entry file's text as a JSON array: up to four leading characters
// before "[" are dropped; a text of at most two characters is empty.
std::optional<QJsonArray> TermineAusText(QString text)
{
    if (text.size() <= 2)
        return QJsonArray();
    // Stops at the first "[", so "abc[1]" loses three characters and parses as [1]. If no bracket
    // turns up within the limit, the parser decides on what is left.
    for (int i = 0; i < 4 && !text.isEmpty() && text.front() != QLatin1Char('['); ++i)
        text.remove(0, 1);
    QJsonParseError fehler;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &fehler);
    // Valid JSON with an object at the top is refused as well, since callers need an array.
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
    // The prefix is used here as a subfolder of ordner.
    if (!praefix.isEmpty())
        einstellungen = DateiOhneGrossKlein(QDir(ordner).filePath(praefix), QLatin1String(kEinstellungsName));
    if (einstellungen.isEmpty())
        einstellungen = DateiOhneGrossKlein(ordner, QLatin1String(kEinstellungsName));
    if (!einstellungen.isEmpty())
        v.dateien.push_back({QuellArt::Einstellungen, einstellungen});

    const QString todo = DateiOhneGrossKlein(ordner, QStringLiteral("todo.txt"));
    if (!todo.isEmpty()) {
        // A to-do file whose lines cannot be read leaves its page empty but stays in the list of
        // files, so a take-over still tries to copy it.
        if (const auto zeilen = textdatei::ZeilenLesen(todo))
            v.seiten[6] = *zeilen;
        v.dateien.push_back({QuellArt::Todo, todo});
    }

    const QString termine = DateiOhneGrossKlein(ordner, QStringLiteral("termine.dat"));
    // A folder without an entry file is no error: ok stays true and the other files can still be
    // taken over.
    if (!termine.isEmpty()) {
        v.dateien.push_back({QuellArt::Termine, termine});
        QFile datei(termine);
        std::optional<QJsonArray> feld;
        if (datei.open(QIODevice::ReadOnly))
            feld = TermineAusText(QString::fromUtf8(datei.readAll()));
        // Reached when the file cannot be opened as well as when its text is no array. The files
        // found so far, this one included, remain in v.dateien, so callers must look at ok before
        // copying.
        if (!feld) {
            v.ok = false;
            v.fehler = QStringLiteral("Fehler beim Lesen der Termine (7415)");
            return v;
        }
        for (const TerminPtr& t : TermineAusJSONArray(*feld)) {
            const VorschauZeile z = VorschauZeileFuer(*t);
            // The test also guards the array access, because -1 cast to size_t would be a huge
            // index.
            if (z.seite >= 0)
                v.seiten[size_t(z.seite)] << z.text;
        }
    }
    return v;
}

// Targets are built by plain concatenation, so datenPfad and a prefix naming a subfolder must
// bring their own trailing separator: "d/" and "u/" give "d/u/settings41.ini". The settings go
// there even if they were found at the top of the source folder.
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
        }
    }
    return kopien;
}

UebernahmeErgebnis DatenUebernehmen(const std::vector<Kopie>& kopien)
{
    UebernahmeErgebnis e;
    const auto fehlschlag = [&e](const QString& text) {
        e.ok = false;
        e.fehler = text;
        return e;
    };
    // QSaveFile can be neither copied nor moved, hence the pointers. Each finished copy adds
    // exactly one, so ziele[i] belongs to kopien[i]. An early return destroys them uncommitted,
    // which discards the temporary files and leaves the targets untouched.
    std::vector<std::unique_ptr<QSaveFile>> ziele;
    for (const Kopie& k : kopien) {
        QFile quelle(k.quelle);
        if (!quelle.open(QIODevice::ReadOnly))
            return fehlschlag(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2\nEs wurden keine Daten übernommen.")
                                  .arg(k.quelle, quelle.errorString()));
        auto ziel = std::make_unique<QSaveFile>(k.ziel);
        if (!ziel->open(QIODevice::WriteOnly))
            return fehlschlag(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2\nEs wurden keine Daten übernommen.")
                                  .arg(k.ziel, ziel->errorString()));
        // Set before the first byte is written, so the temporary file is already restricted while
        // it fills.
        ziel->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Blocks of 65536 bytes keep memory use small: a file of 150000 bytes is read as 65536,
        // 65536 and 18928.
        while (!quelle.atEnd()) {
            const QByteArray stueck = quelle.read(1 << 16);
            // An empty block alone may just mean the end of the file; only together with an error
            // status is it a failure.
            if (stueck.isEmpty() && quelle.error() != QFileDevice::NoError)
                return fehlschlag(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2\nEs wurden keine Daten übernommen.")
                                      .arg(k.quelle, quelle.errorString()));
            if (ziel->write(stueck) != stueck.size())
                return fehlschlag(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2\nEs wurden keine Daten übernommen.")
                                      .arg(k.ziel, ziel->errorString()));
        }
        ziele.push_back(std::move(ziel));
    }
    // Every copy is complete: now each replaces its target.
    for (size_t i = 0; i < ziele.size(); ++i) {
        // Replacement is atomic for each file, not for the whole set: targets committed before a
        // failure stay replaced and are listed in ersetzt.
        if (!ziele[i]->commit()) {
            QStringList offen;
            // Starts at i because the failed target was not replaced either. If the second of
            // three fails, ersetzt holds the first and the message names the second and third.
            for (size_t j = i; j < ziele.size(); ++j)
                offen << kopien[j].ziel;
            e.ok = false;
            e.fehler = QStringLiteral("Die Datei \"%1\" konnte nicht ersetzt werden: %2\nNicht übernommen: %3")
                           .arg(kopien[i].ziel, ziele[i]->errorString(), offen.join(QStringLiteral(", ")));
            return e;
        }
        e.ersetzt << kopien[i].ziel;
    }
    return e;
}
