#include "store/termindatei.h"

#include "model/anzahltext.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/sicheresschreiben.h"
#include "platform/speicher.h"
#include "platform/stufen.h"
#include "platform/textdatei.h"
#include "store/codec.h"
#include "store/datenordner.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

// Set when the file exists but cannot be opened or parsed. Only a later load that succeeds, or
// that finds no file or a nearly empty one, clears it.
bool SpeichernGesperrt = false;
// Set by each failed or refused save, cleared by a successful save or load.
bool UngespeicherteAenderungen = false;

namespace {

// The termine.dat that was loaded with elements that are no entries: it is
// kept as a copy before the next save replaces it. Empty when none is due.
QString KopieAusstehend;

QString Termindatei()
{
    return DatenPfad + QLatin1String(kTermindateiName);
}

// A file as it is on disk: where, whether it is there, its size and its
// modification time (ms since the epoch).
struct Dateistand {
    QString pfad;
    bool da = false;
    qint64 groesse = -1;
    qint64 zeit = -1;
    bool operator==(const Dateistand&) const = default;
};

Dateistand StandVon(const QString& pfad)
{
    const QFileInfo fi(pfad);
    Dateistand s;
    s.pfad = pfad;
    s.da = fi.exists();
    if (s.da) {
        s.groesse = fi.size();
        s.zeit = fi.lastModified().toMSecsSinceEpoch();
    }
    return s;
}

// termine.dat as this program last read or wrote it; nothing before the
// first read and after a read that failed.
std::optional<Dateistand> g_bekannterStand;

// True when the content holds fewer than two characters besides blanks and
// line breaks: such a file cannot hold a single entry and counts as an
// empty calendar.
bool FastLeer(QByteArrayView inhalt)
{
    qsizetype zeichen = 0;
    for (const char c : inhalt) {
        // "[" alone counts as empty, while "[]" reaches two characters and goes on to the JSON
        // reader as a valid empty list.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && ++zeichen >= 2)
            return false;
    }
    return true;
}

TermineLadenErgebnis LeererKalender(const Dateistand& stand)
{
    g_bekannterStand = stand;
    AlleTermine.clear();
    TagCacheNeu();
    SpeichernGesperrt = false;
    KopieAusstehend.clear();
    UngespeicherteAenderungen = false;
    TermineLadenErgebnis e;
    e.geladen = true;
    e.letzteSyncRevisionZuruecksetzen = true;
    e.neuerTagCache = true;
    return e;
}

// The whole file in one buffer of its size (a growing read would hold up
// to twice the file while it grows).
QByteArray AllesLesen(QFile& datei)
{
    QByteArray inhalt(datei.size(), Qt::Uninitialized);
    const qint64 gelesen = datei.read(inhalt.data(), inhalt.size());
    inhalt.truncate(std::max<qint64>(gelesen, 0));
    if (!datei.atEnd())
        inhalt += datei.readAll();
    return inhalt;
}

// The notice for a file that held `anzahl` elements that are no entries.
QString UebergangenHinweis(const QString& datei, qsizetype anzahl)
{
    return QStringLiteral("Die Datei %1 enthält %2 übergangen. Die Datei wird vor dem nächsten Speichern "
                          "unverändert als Kopie mit der Endung .beschaedigt aufbewahrt.")
        .arg(datei, AnzahlText(anzahl, QStringLiteral("%1 Element, das kein lesbarer Termin ist; es wurde"),
                               QStringLiteral("%1 Elemente, die keine lesbaren Termine sind; sie wurden")));
}

// Lets go of the entries of a replaced list on all cores: the last hold on
// most of them goes here, and a large list frees many blocks and strings.
void Loslassen(TerminListe::Container termine)
{
    constexpr std::size_t kJeAufgabe = 1 << 13;
    InStufen(1, (termine.size() + kJeAufgabe - 1) / kJeAufgabe, [&termine](std::size_t, std::size_t k) {
        const auto von = termine.begin() + static_cast<std::ptrdiff_t>(k * kJeAufgabe);
        std::for_each(von, von + std::min<std::ptrdiff_t>(kJeAufgabe, termine.end() - von),
                      [](TerminPtr& t) { t.reset(); });
    });
}

TermineLadenErgebnis Fehler(QString text)
{
    // AlleTermine is not touched, so the entries in memory outlive a failed load.
    TermineLadenErgebnis e;
    e.ok = false;
    e.fehler = std::move(text);
    return e;
}

}  // namespace

TermineSpeichernErgebnis TermineSpeichern()
{
    TermineSpeichernErgebnis e;
    if (SpeichernGesperrt) {
        UngespeicherteAenderungen = true;
        e.ok = false;
        e.fehler = QStringLiteral(
                       "Die Termine werden nicht gespeichert, weil die vorhandene Datei %1 nicht gelesen "
                       "werden konnte. Sie bleibt unverändert, damit keine Termine verloren gehen. Bitte "
                       "stellen Sie die Datei wieder her (z. B. aus einer Datensicherung) und starten Sie "
                       "das Programm neu.")
                       .arg(Termindatei());
        return e;
    }
    if (KopieAusstehend == Termindatei() && QFileInfo::exists(KopieAusstehend)) {
        QString kopie;
        const QString grund = sicheresschreiben::KopieAufbewahren(Termindatei(), QStringLiteral(".beschaedigt"), kopie);
        if (!grund.isEmpty()) {
            UngespeicherteAenderungen = true;
            e.ok = false;
            e.fehler = QStringLiteral("Die Termine wurden nicht gespeichert: die Datei %1 enthält unlesbare "
                                      "Elemente und konnte nicht vorher als Kopie %2 aufbewahrt werden. Sie "
                                      "bleibt unverändert; das Speichern wird erneut versucht.\n%3")
                           .arg(Termindatei(), kopie, grund);
            return e;
        }
    }
    KopieAusstehend.clear();
    // The file is rebuilt after every change; its buffer keeps its memory
    // between saves, so a save does not fault in fresh pages every time.
    static QByteArray inhalt;
    inhalt.resize(0);
    inhalt += "\xEF\xBB\xBF";
    TermineJSONArrayAnhaengen(inhalt, AlleTermine.alle(), false);
    inhalt += "\r\n";
    if (!textdatei::BytesSchreiben(Termindatei(), inhalt, true)) {
        UngespeicherteAenderungen = true;
        e.ok = false;
        e.fehler = QStringLiteral("Die Termine konnten nicht gespeichert werden. Sie bleiben im Speicher; "
                                  "das Speichern wird bei der nächsten Änderung, jede Minute und beim Beenden "
                                  "erneut versucht.\n%1")
                       .arg(textdatei::LetzterFehler());
        return e;
    }
    UngespeicherteAenderungen = false;
    g_bekannterStand = StandVon(Termindatei());
    return e;
}

TermineLadenErgebnis TermineLaden(bool ungespeicherteVerwerfen)
{
    // Unsaved changes are the only copy of the user's latest work: instead
    // of reading the old file over them, try to save them once more.
    if (UngespeicherteAenderungen && !ungespeicherteVerwerfen) {
        const TermineSpeichernErgebnis gespeichert = TermineSpeichern();
        if (gespeichert.ok)
            return {};
        return Fehler(QStringLiteral("Die Termine wurden nicht neu geladen, weil Änderungen noch nicht "
                                     "gespeichert werden konnten. Die Änderungen bleiben erhalten.\n%1")
                          .arg(gespeichert.fehler));
    }

    // Taken before reading: a change while the file is read shows at the
    // next look as a change.
    const Dateistand stand = StandVon(Termindatei());
    g_bekannterStand.reset();
    QFile datei(stand.pfad);
    if (!stand.da)
        return LeererKalender(stand);
    if (!datei.open(QIODevice::ReadOnly)) {
        SpeichernGesperrt = true;
        return Fehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2\nDie Termine werden "
                                     "nicht gespeichert, bis die Datei wieder lesbar ist.")
                          .arg(datei.fileName(), datei.errorString()));
    }
    GeleseneTermine gelesen;
    {
        const QByteArray inhalt = AllesLesen(datei);
        datei.close();
        if (FastLeer(QByteArrayView(inhalt).sliced(inhalt.startsWith("\xEF\xBB\xBF") ? 3 : 0)))
            return LeererKalender(stand);
        gelesen = TermineAusJSONText(inhalt);
    }
    if (gelesen.fehler.error != QJsonParseError::NoError || !gelesen.feld) {
        SpeichernGesperrt = true;
        const QString grund = gelesen.fehler.error != QJsonParseError::NoError
            ? QStringLiteral("Fehler bei Zeichen %1").arg(gelesen.fehler.offset)
            : QStringLiteral("sie enthält keine Terminliste");
        return Fehler(QStringLiteral("Die Datei %1 ist beschädigt und kann nicht gelesen werden: %2.\n"
                                     "Sie bleibt unverändert, und Änderungen werden nicht in sie "
                                     "gespeichert. Bitte stellen Sie die Datei wieder her (z. B. aus "
                                     "einer Datensicherung).")
                          .arg(datei.fileName(), grund));
    }

    TerminListe::Container ersetzt = AlleTermine.ersetzen(std::move(gelesen.termine));
    TagCacheNeu();
    Loslassen(std::move(ersetzt));
    // The file's bytes, the pieces' parsed forms and the entries replaced
    // are gone: their memory goes back to the system instead of staying
    // with the allocator of each thread that read a piece.
    speicher::FreienSpeicherZurueckgeben();
    SpeichernGesperrt = false;
    UngespeicherteAenderungen = false;
    g_bekannterStand = stand;
    KopieAusstehend = gelesen.unlesbar > 0 ? Termindatei() : QString();
    TermineLadenErgebnis e;
    e.geladen = true;
    e.neuerTagCache = true;
    if (gelesen.unlesbar > 0)
        e.hinweis = UebergangenHinweis(datei.fileName(), gelesen.unlesbar);
    return e;
}

TermineLadenErgebnis TermineLadenWennGeaendert()
{
    if (!UngespeicherteAenderungen && g_bekannterStand == StandVon(Termindatei()))
        return {};
    return TermineLaden();
}
