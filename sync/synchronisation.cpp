/*
 * Runs one synchronisation from the first checks to the saved entries. Local changes of an account
 * that may write go out as a commit; otherwise an update is only fetched. Both ways build a
 * request, send it, split the answer, merge and save it, and end in Erfolg or Fehlschlag, which
 * set the light and the state kept between runs. The entries live in AlleTermine, and the last
 * revision moves only once they are saved. Messages to the user can let other events run, so a
 * flag turns away a second start.
 */
#include "sync/synchronisation.h"

#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/http.h"
#include "platform/textdatei.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/termindatei.h"
#include "sync/abgleich.h"
#include "sync/anfrage.h"

#include <QFile>
#include <QLocale>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

bool AenderungSeitSync = false;

namespace {

// Longest stretch of an answer shown as one progress line; a large answer
// would otherwise freeze the memo.
constexpr qsizetype kStatuszeileHoechstens = 4000;

// Marks the synchronisation as running for as long as it lives.
class LaufMarke {
public:
    // Holds a reference to the caller's flag, so every return path after its creation clears it.
    // Copying is ruled out because the first copy destroyed would clear the flag while the run
    // still goes on.
    explicit LaufMarke(bool& laeuft) : m_laeuft(laeuft) { m_laeuft = true; }
    ~LaufMarke() { m_laeuft = false; }
    LaufMarke(const LaufMarke&) = delete;
    LaufMarke& operator=(const LaufMarke&) = delete;

private:
    bool& m_laeuft;
};

// Log files are readable by their owner only: a new one is written 0600
// from its first byte, and an older one with wider rights is narrowed
// before the content goes in.
void LogDateiSchreiben(const char* name, const QByteArray& inhalt)
{
    const QString pfad = DatenPfad + QString::fromUtf8(name);
    if (QFileInfo::exists(pfad))
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    textdatei::BytesSchreiben(pfad, inhalt, true);
}

// Cuts twice: first to 16000 bytes, so that a huge answer is not decoded whole, then to 4000
// UTF-16 units. If the byte cut splits a character, its remains lie beyond unit 4000 (16000 bytes
// of three-byte characters give about 5333 units) and fall away with the second cut.
QString Gekuerzt(const QByteArray& daten)
{
    // A UTF-8 character has at most four bytes: decoding that much suffices.
    QString text = QString::fromUtf8(daten.left(4 * kStatuszeileHoechstens));
    if (text.size() > kStatuszeileHoechstens)
        text = text.left(kStatuszeileHoechstens) + QStringLiteral(" …");
    return text;
}

// Has two different empty results: a default Proxy means a direct connection, while nullopt means
// the port is not a number and the user has already been told. Callers must end the run on nullopt
// without a further message. " 8080 " gives 8080; "80a" or an empty port gives nullopt.
std::optional<http::Proxy> ProxyAus(const SyncEinstellungen& e, SyncAusgabe& aus)
{
    http::Proxy proxy;
    // An empty server field means no proxy, switched on or not.
    if (!e.proxyAktiv || e.proxyServer.trimmed().isEmpty())
        return proxy;
    bool ok = false;
    const int port = e.proxyPort.trimmed().toInt(&ok);
    if (!ok) {
        aus.Meldung(QStringLiteral("'") + e.proxyPort + QStringLiteral("' ist kein gültiger ganzzahliger Wert."));
        return std::nullopt;
    }
    proxy.host = e.proxyServer;
    proxy.port = port;
    proxy.benutzer = e.proxyBenutzer;
    proxy.passwort = e.proxyPasswort;
    return proxy;
}

// Fills in what commit and update have in common; the caller still has to set the address and, for
// a commit, the form data. The status callback keeps a reference to aus, so the request must not
// outlive it.
http::Anfrage AnfrageVorbereiten(const SyncEinstellungen& e, const http::Proxy& proxy, SyncAusgabe& aus)
{
    http::Anfrage a;
    a.benutzer = e.benutzername;
    a.passwort = e.benutzerpasswort;
    a.proxy = proxy;
    a.caDatei = e.caDatei;
    a.verbindungsZeitlimitSek = e.zeitlimitSek;
    a.stillstandZeitlimitSek = e.zeitlimitSek;
    a.maxAntwortBytes = e.maxAntwortBytes;
    if (e.logServer)
        a.status = [&aus](const QString& text) { aus.ProtokollZeile(text); };
    return a;
}

// Common end of every failed run once the light has been set to 1. The last revision, the last
// sync minute and AenderungSeitSync stay as they are, so the next run starts from the same point.
SyncAusgang Fehlschlag(SyncZustand& zustand, SyncAusgabe& aus)
{
    aus.Licht(0);
    zustand.letzterVersuchFehlgeschlagen = true;
    return SyncAusgang::Fehlgeschlagen;
}

// Reached only after Verarbeiten returned true, which includes an answer with nothing new. The
// minute is stored as decimal text, the form that MinutenSeit reads.
SyncAusgang Erfolg(SyncZustand& zustand, SyncAusgabe& aus)
{
    aus.Statuszeile(QStringLiteral("        .... fertig."));
    zustand.letzteSyncMinute = QString::number(AktuelleMinute());
    zustand.letzterVersuchFehlgeschlagen = false;
    AenderungSeitSync = false;
    aus.Licht(2);
    return SyncAusgang::Erfolg;
}

// Picks the text for a request that failed and then ends the run through Fehlschlag. Only the
// statuses 404 and 401 have their own hint; another one, such as 500, falls to the last branch,
// which shows the error kind and text joined by "_". A missing connection is told in a progress
// line and not in a box, plus a separate notice when a commit fails while the program closes.
SyncAusgang AnfrageFehler(const http::Antwort& antwort, const SyncEinstellungen& e, bool commit,
                          SyncZustand& zustand, SyncAusgabe& aus)
{
    const QString art = http::FehlerArtName(antwort.art);
    if (e.logServer)
        aus.ProtokollAnhaengen(QStringLiteral("Fehler [") + art + QStringLiteral("]: ") + antwort.fehlerText);
    const QString beides = art + QLatin1Char('_') + antwort.fehlerText;
    if (antwort.art == http::FehlerArt::HttpStatus && antwort.status == 404) {
        aus.Meldung(QStringLiteral("Verbindungsfehler: Haben Sie den Kalender-Zugriffsschlüssel korrekt eingegeben? \n(")
                    + beides + QLatin1Char(')'));
    } else if (antwort.art == http::FehlerArt::HttpStatus && antwort.status == 401) {
        aus.Meldung(QStringLiteral("Verbindungsfehler: Haben Sie den Benutzernamen und das Passwort korrekt eingegeben?\n (")
                    + beides + QLatin1Char(')'));
    } else if (antwort.art == http::FehlerArt::ZuGross) {
        aus.Meldung(QStringLiteral("Die Antwort des Servers ist zu groß (mehr als %1). Die Synchronisation wurde "
                                   "abgebrochen, es wurde nichts übernommen.")
                        .arg(QLocale(QLocale::German).formattedDataSize(e.maxAntwortBytes, 0,
                                                                        QLocale::DataSizeTraditionalFormat)));
    } else if (antwort.art == http::FehlerArt::Verbindung) {
        aus.Statuszeile(QStringLiteral("Fehler: Keine Verbindung."));
        if (commit && e.beimBeenden)
            aus.KeineVerbindungBeimBeenden();
    } else {
        aus.Meldung(QStringLiteral("Verbindungsfehler (") + beides + QLatin1Char(')'));
    }
    return Fehlschlag(zustand, aus);
}

// Merges the data of an answer and saves it. On any failure the entries and
// termine.dat stay as they were.
bool Verarbeiten(const QByteArray& daten, const QString& formZeilen, bool commit,
                 const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus)
{
    synchron::AbgleichErgebnis ergebnis = synchron::Abgleichen(daten, AlleTermine.alle(), e.datenpasswort);
    switch (ergebnis.fehler) {
    case synchron::AbgleichFehler::Keiner:
        break;
    case synchron::AbgleichFehler::KeinFeld:
        aus.Meldung(QStringLiteral("Fehler bei der Synchronisierung (te)"));
        aus.EinstellungenZeigen();
        return false;
    case synchron::AbgleichFehler::KeinDatensatz: {
        const QString text = QString::fromUtf8(daten);
        // Only a short answer is quoted, together with the form data in braces; from 200
        // characters on, the message comes without it.
        if (text.size() < 200)
            aus.Meldung(commit ? QStringLiteral("Es ist leider ein Fehler bei der Verarbeitung der Serverantwort aufgetreten: \n")
                                     + text + QStringLiteral(" {") + formZeilen + QLatin1Char('}')
                               : QStringLiteral("Es ist leider ein Fehler bei der Verarbeitung der Serverantwort aufgetreten:\n ")
                                     + text + QStringLiteral(" {") + formZeilen + QLatin1Char('}'));
        else
            aus.Meldung(QStringLiteral("Es ist leider ein Fehler bei der Verarbeitung der Serverantwort aufgetreten!"));
        return false;
    }
    case synchron::AbgleichFehler::Entschluesselung:
        aus.Meldung(QStringLiteral("Fehler beim Entschlüsseln! Haben Sie das korrekte Datenverschlüsselungspasswort "
                                   "eingegeben? (siehe Einstellungen->Synchronisation)\n"
                                   "Es wurde nichts übernommen."));
        return false;
    }
    // Messages open a nested event loop: they come only after the merged
    // list is in place, so nothing entered meanwhile is overwritten by it.
    const auto konflikteZeigen = [&] {
        for (const QString& konflikt : ergebnis.konflikte)
            aus.Meldung(konflikt);
    };
    // Nothing to take over still counts as success: there is no save and the last revision stays,
    // but progress lines and refused changes are shown.
    if (!ergebnis.uebernommen) {
        if (!ergebnis.statuszeilen.isEmpty())
            aus.Statuszeile(ergebnis.statuszeilen.join(QLatin1Char('\n')));
        konflikteZeigen();
        return true;
    }

    // The old list and its unsaved flag are kept until the file is written. If saving fails, both
    // are put back together, so memory again matches the state before the merge.
    TerminListe::Container vorher = AlleTermine.alle();
    const bool vorherUngespeichert = UngespeicherteAenderungen;
    AlleTermine.ersetzen(std::move(ergebnis.termine));
    const TermineSpeichernErgebnis gespeichert = TermineSpeichern();
    if (!gespeichert.ok) {
        AlleTermine.ersetzen(std::move(vorher));
        UngespeicherteAenderungen = vorherUngespeichert;
        aus.Meldung(gespeichert.fehler);
        return false;
    }
    // Set only after a successful save. The revision goes into the next request, so moving it
    // earlier could leave the entries of a failed save out of later answers.
    zustand.letzteRevision = ergebnis.maxRev;
    // One call for all lines: a memo takes one long text far faster than
    // thousands of single lines.
    aus.Statuszeile(ergebnis.statuszeilen.join(QLatin1Char('\n')));
    aus.EintraegeGeaendert();
    konflikteZeigen();
    return true;
}

// Plain HTTP sends the account credentials readable. Said before the request
// starts: in a box the first time the user starts one in this run, otherwise
// (and always for the timer and the closing) as a progress line.
void UnverschluesseltWarnen(const SyncEinstellungen& e, bool& gewarnt, SyncAusgabe& aus)
{
    // The flag is set only when the box is shown. A run by the timer or at closing writes its line
    // without using up the box for the user's first own start.
    if (e.useSSL)
        return;
    const QString text = QString::fromUtf8(kKlartextWarnung);
    if (e.automatisch || e.beimBeenden || gewarnt) {
        aus.Statuszeile(text);
        return;
    }
    gewarnt = true;
    aus.Meldung(text);
}

// Reports the first missing setting only, then opens the settings and stops. This runs before the
// light or the state is touched, so an aborted start does not count as a failed attempt.
bool VoraussetzungenErfuellt(const SyncEinstellungen& e, SyncAusgabe& aus)
{
    const struct {
        const QString& wert;
        const char* meldung;
    } pruefungen[] = {
        {e.datenpasswort, "Synchronisation abgebrochen. Es muss ein Datenverschlüsselungspasswort gesetzt sein."},
        {e.zugriffsschluessel, "Synchronisation abgebrochen. Es muss ein Zugriffsschlüssel gesetzt sein."},
        {e.benutzername, "Synchronisation abgebrochen. Es muss ein Benutzername gesetzt sein."},
        {e.benutzerpasswort, "Synchronisation abgebrochen. Es muss ein Benutzerpasswort gesetzt sein."},
    };
    for (const auto& p : pruefungen) {
        if (p.wert.isEmpty()) {
            aus.Meldung(QString::fromUtf8(p.meldung));
            aus.EinstellungenZeigen();
            return false;
        }
    }
    // A key of dots alone would name the folder itself or its parent once
    // the server decodes the address.
    if (std::all_of(e.zugriffsschluessel.begin(), e.zugriffsschluessel.end(),
                    [](QChar c) { return c == QLatin1Char('.'); })) {
        aus.Meldung(QStringLiteral("Synchronisation abgebrochen. Der Zugriffsschlüssel ist ungültig."));
        aus.EinstellungenZeigen();
        return false;
    }
    // Only the host of the chosen mode is checked; the other one may stay empty.
    if ((e.useSSL ? e.serverHostSSL : e.serverHost).trimmed().isEmpty()) {
        aus.Meldung(QStringLiteral("Synchronisation abgebrochen. Es muss ein Server gesetzt sein."));
        aus.EinstellungenZeigen();
        return false;
    }
    return true;
}

}  // namespace

qint64 AktuelleMinute()
{
    // The time is counted in days, and a day has 1440 minutes: 45000.5 days give minute 64800720.
    // Rounding down keeps the number unchanged until a minute is full.
    return static_cast<qint64>(std::floor(datum::Jetzt() * 1440.0));
}

SyncAusgang Synchronisierer::Synchronisieren(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus)
{
    if (m_laeuft)
        return SyncAusgang::Ignoriert;
    if (!VoraussetzungenErfuellt(e, aus))
        return SyncAusgang::Abgebrochen;
    // Must come before the warning, whose box can let the timer or the user start another run;
    // that one then returns Ignoriert.
    LaufMarke marke(m_laeuft);
    UnverschluesseltWarnen(e, m_unverschluesseltGewarnt, aus);
    const bool nichtsZuSenden = std::none_of(AlleTermine.begin(), AlleTermine.end(),
                                             [](const TerminPtr& t) { return t->Rev <= 0; });
    // A revision of 0 or below marks a local change, so entries with revisions 12 and 57 alone
    // lead to an update, and one more with 0 leads to a commit. An "R_" account gets an update
    // even with local changes, which then stay unsent.
    if (nichtsZuSenden || e.benutzername.startsWith(QLatin1String("R_")))
        return Update(e, zustand, aus);
    return Commit(e, zustand, aus);
}

// Fetches without sending, whatever local changes exist. Of the settings only the data password is
// checked here, since the texts of the answer cannot be read without it; a wrong access key or
// login shows up as a request error.
SyncAusgang Synchronisierer::Aktualisieren(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus)
{
    if (m_laeuft)
        return SyncAusgang::Ignoriert;
    if (e.datenpasswort.isEmpty()) {
        aus.Meldung(QStringLiteral("Synchronisation abgebrochen. Es muss ein Datenverschlüsselungspasswort gesetzt "
                                   "sein (siehe Einstellungen->Synchronisation)."));
        return SyncAusgang::Abgebrochen;
    }
    LaufMarke marke(m_laeuft);
    UnverschluesseltWarnen(e, m_unverschluesseltGewarnt, aus);
    return Update(e, zustand, aus);
}

SyncAusgang Synchronisierer::Commit(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus)
{
    std::vector<TerminPtr> geaendert;
    std::copy_if(AlleTermine.begin(), AlleTermine.end(), std::back_inserter(geaendert),
                 [](const TerminPtr& t) { return t->Rev <= 0; });
    // Escaping comes after the JSON is complete and before "data=" is put in front. A text "a+b_c"
    // travels as "a_qb_ec", so no "+" or "&" in the value can be taken for form syntax.
    const QByteArray wert = synchron::CommitWertMaskieren(TermineToJSONArray(geaendert, true, e.datenpasswort));
    aus.Licht(1);
    const std::optional<http::Proxy> proxy = ProxyAus(e, aus);
    if (!proxy)
        return Fehlschlag(zustand, aus);

    http::Anfrage anfrage = AnfrageVorbereiten(e, *proxy, aus);
    const QByteArray formZeilen = QByteArrayLiteral("data=") + wert;
    // Written before sending, so the request is on file even when no answer comes.
    if (e.logServer)
        LogDateiSchreiben(kCommitAnfrageDatei, formZeilen);
    anfrage.url = synchron::CommitAdresse(e, zustand.letzteRevision, synchron::Zufallszahl());
    anfrage.formDaten = formZeilen;
    aus.Statuszeile(QStringLiteral("Commit.........."));
    const http::Antwort antwort = http::Senden(anfrage);
    if (!antwort.ok)
        return AnfrageFehler(antwort, e, true, zustand, aus);
    if (e.logServer) {
        aus.ProtokollAnhaengen(QString::fromUtf8(antwort.inhalt));
        LogDateiSchreiben(kCommitAntwortDatei, antwort.inhalt);
    }

    // The raw answer is split first and only the data part is unescaped afterwards.
    // "#Hallo|Welt#[]" gives a message of two lines and the data "[]".
    const synchron::Antwortteile teile = synchron::AntwortZerlegen(antwort.inhalt);
    if (teile.meldung)
        aus.Meldung(*teile.meldung);
    if (teile.ohneZweitesZeichen) {
        aus.Meldung(QStringLiteral("Fehler 2415"));
        return Fehlschlag(zustand, aus);
    }
    const QByteArray daten = synchron::CommitAntwortDemaskieren(teile.daten);
    aus.Statuszeile(Gekuerzt(daten));
    // The local entries are read anew inside this call, so whatever changed while the server's
    // message was open takes part in the merge.
    if (!Verarbeiten(daten, QString::fromUtf8(formZeilen), true, e, zustand, aus))
        return Fehlschlag(zustand, aus);
    return Erfolg(zustand, aus);
}

// Differs from Commit in that it sends no form data and takes the data of the answer as it comes,
// without reversing any escaping.
SyncAusgang Synchronisierer::Update(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus)
{
    aus.Licht(1);
    const std::optional<http::Proxy> proxy = ProxyAus(e, aus);
    if (!proxy)
        return Fehlschlag(zustand, aus);
    http::Anfrage anfrage = AnfrageVorbereiten(e, *proxy, aus);
    anfrage.url = synchron::UpdateAdresse(e, zustand.letzteRevision, synchron::Zufallszahl());
    aus.Statuszeile(QStringLiteral("Update.........."));
    const http::Antwort antwort = http::Senden(anfrage);
    if (!antwort.ok)
        return AnfrageFehler(antwort, e, false, zustand, aus);
    if (e.logServer)
        aus.ProtokollAnhaengen(QString::fromUtf8(antwort.inhalt));

    const synchron::Antwortteile teile = synchron::AntwortZerlegen(antwort.inhalt);
    if (teile.meldung)
        aus.Meldung(*teile.meldung);
    if (e.logServer)
        LogDateiSchreiben(kUpdateAntwortDatei, antwort.inhalt);
    if (teile.ohneZweitesZeichen) {
        aus.Meldung(QStringLiteral("Fehler 2415"));
        return Fehlschlag(zustand, aus);
    }
    // Not sent: it only stands in for the form data in the error message, for example "data=57"
    // for last revision 57, just as the address carries it.
    const QString formZeilen = QStringLiteral("data=") + QString::number(zustand.letzteRevision);
    if (!Verarbeiten(teile.daten, formZeilen, false, e, zustand, aus))
        return Fehlschlag(zustand, aus);
    return Erfolg(zustand, aus);
}
