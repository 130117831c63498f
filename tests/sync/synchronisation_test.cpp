// Synchronisations against the local account server: every path ends either
// with the entries merged and saved, or with nothing changed at all.
#include "sync/synchronisation.h"

#include "kontoserver.h"
#include "model/terminliste.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/termindatei.h"
#include "store/verschluesselung.h"
#include "sync/abgleich.h"
#include "synchilfe.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// These values also appear as literals further down: "konto1" in the expected request paths and
// "anna:geheim" in the Base64 check of the log test. Change one and the other has to follow.
const QString kSchluessel = QStringLiteral("konto1");
const QString kBenutzer = QStringLiteral("anna");
const QString kPasswort = QStringLiteral("geheim");
// Encrypts the entry texts and is separate from the account password. The server accepts a request
// without it, so a wrong one only shows when the client tries to read the answer.
const QString kDatenpasswort = QStringLiteral("Daten-Passwort");

// A record as another installation would have committed it.
QJsonObject FremderDatensatz(const QString& text, const QString& id = ZufallsID(),
                             const QString& datenpasswort = kDatenpasswort)
{
    // The default id is drawn anew on each call, so two calls without an id give two entries.
    // Passing the id of an existing entry turns the record into a change of that entry, which is
    // how the conflict test uses it. The text is encrypted by the same function the client uses
    // for sending.
    TTermin t;
    t.TUID = id;
    t.Text = text;
    t.DatumZeit = 46001;
    return QJsonDocument::fromJson(TerminToJSONString(t, true, datenpasswort).toUtf8()).object();
}

QString TextAufDemServer(const QJsonObject& o)
{
    // Reverses the two layers of the stored field: hex text first, then the encryption. A text
    // that cannot be decrypted comes back empty, so a comparison with the expected text fails
    // instead of the helper.
    return KDecrypt(HexStringToStr(o.value(QLatin1String("Termin")).toString()), kDatenpasswort).value_or(QString());
}

QByteArray Termindatei()
{
    // A file that cannot be opened reads as empty, so two missing files compare as equal. Tests
    // that compare the bytes before and after therefore save once beforehand. The path is joined
    // without a separator, which is why DatenPfad must end in a slash.
    QFile f(DatenPfad + QString::fromUtf8(kTermindateiName));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// id, text, revision and deletion mark of every entry, in list order.
QStringList Bild()
{
    // An undeleted entry with revision 1 gives "FREMD001|Elternabend|1|0". Since order and
    // revision are part of the picture, equality means that a sync neither moved, renumbered nor
    // altered anything in these four fields.
    QStringList out;
    for (const TerminPtr& t : AlleTermine)
        out << QStringLiteral("%1|%2|%3|%4").arg(t->TUID.toString(), t->Text).arg(t->Rev).arg(t->del);
    return out;
}

QStringList SortiertesBild()
{
    // For comparing two installations: they may have received the same entries in a different
    // order, so the lines are sorted and the revision is left out. The last part is the deletion
    // mark, as in "Kino|1" for a deleted entry.
    QStringList out;
    for (const TerminPtr& t : AlleTermine)
        out << QStringLiteral("%1|%2|%3").arg(t->TUID.toString(), t->Text).arg(t->del);
    out.sort();
    return out;
}

// The client works on process-wide globals (DatenPfad, AlleTermine and the flags), so the tests of
// this fixture cannot run side by side in one process. Each test gets a new fixture object and
// with it a new server, new folders and fresh sync states; only the globals need resetting by
// hand.
class SyncMitServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to run before the settings are filled in, because Host() contains its
        // port and the certificate is made at start.
        ASSERT_TRUE(server.Starten());
        server.KontoAnlegen(kSchluessel, kBenutzer, kPasswort);
        ASSERT_TRUE(ordner.isValid());
        DatenPfad = ordner.path() + QLatin1Char('/');
        AlleTermine.clear();
        AenderungSeitSync = false;
        SpeichernGesperrt = false;
        UngespeicherteAenderungen = false;
        e.zugriffsschluessel = kSchluessel;
        e.benutzername = kBenutzer;
        e.benutzerpasswort = kPasswort;
        e.datenpasswort = kDatenpasswort;
        e.useSSL = true;
        // The path behind the host has to survive into the request; the first commit test expects
        // a target starting with "/taviro/TavOnline/konto1/".
        e.serverHostSSL = server.Host() + QStringLiteral("/taviro");
        // The certificate is made by the test server itself, so the client accepts it only through
        // this file. The "TLS" case below clears the field to provoke the failure.
        e.caDatei = server.ZertifikatDatei();
        e.zeitlimitSek = 2;
    }

    void TearDown() override
    {
        // The globals outlive the fixture object, and a test that stops at a failed ASSERT may
        // leave SpeichernGesperrt set. GoogleTest runs TearDown after such a failure too, so later
        // tests of other fixtures start without these leftovers.
        AlleTermine.clear();
        SpeichernGesperrt = false;
        UngespeicherteAenderungen = false;
    }

    void Neu(const QString& text)
    {
        // Leaves a new entry with revision 0, both in memory and on disk, which makes the next
        // sync a commit. The save matters for tests that switch folders, since Als() reloads from
        // the file. A failed ASSERT here only leaves this helper, not the calling test.
        AlleTermine.append(NeuerTermin(text));
        AenderungSeitSync = true;
        ASSERT_TRUE(TermineSpeichern().ok);
    }

    // For tests with a single installation: always the fixture's own zustand, and aus keeps
    // collecting over several calls. Tests with two folders use Abgleichen(), which takes the
    // state and empties aus first.
    SyncAusgang Sync() { return sync.Synchronisieren(e, zustand, aus); }

    // Two installations on one account, each with its own data folder and
    // sync state; switching means loading that folder's termine.dat.
    QString PfadA() const { return ordner.path() + QLatin1Char('/'); }
    // Folder A is the one SetUp() already selected; B stays untouched until a test switches to it.
    QString PfadB() const { return ordnerB.path() + QLatin1Char('/'); }
    void Als(const QString& pfad)
    {
        // The path has to be set before loading, as the load reads from it. Entries that were not
        // saved are lost here, so a test must save before it switches. A folder without a file
        // must load successfully as an empty list, because the first switch to B meets exactly
        // that.
        DatenPfad = pfad;
        AlleTermine.clear();
        ASSERT_TRUE(TermineLaden(true).ok);
    }
    // A sync of one installation that must succeed; its revision only moves
    // forward. aus holds what this one sync said.
    void Abgleichen(SyncZustand& z)
    {
        // The state passed in must belong to the folder chosen last with Als(). With the other
        // installation's state the server would be asked from the wrong revision, and records in
        // between would be missed.
        const int vorher = z.letzteRevision;
        aus = AufzeichnendeAusgabe{};
        ASSERT_EQ(sync.Synchronisieren(e, z, aus), SyncAusgang::Erfolg)
            << aus.meldungen.join(QLatin1Char('|')).toStdString();
        EXPECT_GE(z.letzteRevision, vorher);
    }

    // Declared first and therefore destroyed last: the Synchronisierer and the folders are gone
    // before the server stops.
    KontoServer server{true};
    QTemporaryDir ordnerB;
    SyncZustand zustandA, zustandB;
    QTemporaryDir ordner;
    SyncEinstellungen e;
    SyncZustand zustand;
    AufzeichnendeAusgabe aus;
    Synchronisierer sync;
};

}  // namespace

TEST_F(SyncMitServer, ErsterCommitSendetNeueEintraegeVerschluesselt)
{
    Neu(QStringLiteral("Zahnarzt"));
    Neu(QStringLiteral("Geburtstag Oma"));

    ASSERT_EQ(Sync(), SyncAusgang::Erfolg) << aus.meldungen.join(QLatin1Char('\n')).toStdString();

    const QList<KontoServer::Anfrage> anfragen = server.Anfragen();
    // One request is enough, because the answer to a commit already carries the new records; no
    // update follows it.
    ASSERT_EQ(anfragen.size(), 1);
    EXPECT_EQ(anfragen[0].methode, QByteArray("POST"));
    // r is the client's last revision, still 0 here. Only the beginning is compared, so the value
    // after z= stays open.
    EXPECT_TRUE(anfragen[0].ziel.startsWith("/taviro/TavOnline/konto1/commit.php?r=0&z="));
    EXPECT_EQ(anfragen[0].kopf.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_FALSE(anfragen[0].inhalt.contains("Zahnarzt"));
    // The text field travels as hex, so an unencrypted text would not be found by the plain search
    // above. This second search catches it.
    EXPECT_FALSE(anfragen[0].inhalt.contains(StrToHexString(QStringLiteral("Zahnarzt")).toUtf8()));

    const QList<QJsonObject> gespeichert = server.Datensaetze(kSchluessel);
    ASSERT_EQ(gespeichert.size(), 2);
    EXPECT_EQ(TextAufDemServer(gespeichert[0]), QStringLiteral("Zahnarzt"));
    EXPECT_EQ(TextAufDemServer(gespeichert[1]), QStringLiteral("Geburtstag Oma"));

    // The answer brought both back with their revisions, readable.
    ASSERT_EQ(AlleTermine.size(), 2u);
    EXPECT_EQ(AlleTermine[0]->Text, QStringLiteral("Zahnarzt"));
    // The server numbers the two sent records 1 and 2 in list order. The client takes over these
    // numbers and remembers the highest, 2, as its last revision.
    EXPECT_EQ(AlleTermine[0]->Rev, 1);
    EXPECT_EQ(AlleTermine[1]->Rev, 2);
    EXPECT_EQ(zustand.letzteRevision, 2);
    EXPECT_FALSE(zustand.letzteSyncMinute.isEmpty());
    EXPECT_FALSE(AenderungSeitSync);
    // The light is 1 while a sync runs, 2 (green) after a success and 0 (red) after a failure.
    EXPECT_EQ(aus.LetztesLicht(), 2);
    EXPECT_EQ(aus.statuszeilen.front(), QStringLiteral("Commit.........."));
    EXPECT_EQ(aus.statuszeilen.back(), QStringLiteral("        .... fertig."));
    EXPECT_TRUE(aus.statuszeilen.contains(QStringLiteral("Aktueller Stand: Rev. 2")));
    // Looks at the file and not the list: a revision that was only taken over in memory would be
    // lost at the next start and the entry sent again.
    EXPECT_TRUE(Termindatei().contains(",\"Rev\":2"));
    EXPECT_TRUE(aus.meldungen.isEmpty());
}

TEST_F(SyncMitServer, UpdateBringtEintraegeEinerAnderenInstallation)
{
    // Fixed ids, so that the whole picture can be compared with literal strings.
    server.DatensatzEinspielen(kSchluessel, FremderDatensatz(QStringLiteral("Elternabend"), QStringLiteral("FREMD001")));
    server.DatensatzEinspielen(kSchluessel, FremderDatensatz(QStringLiteral("Müll rausbringen"), QStringLiteral("FREMD002")));

    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);

    const QList<KontoServer::Anfrage> anfragen = server.Anfragen();
    ASSERT_EQ(anfragen.size(), 1);
    EXPECT_EQ(anfragen[0].methode, QByteArray("GET"));
    EXPECT_TRUE(anfragen[0].ziel.startsWith("/taviro/TavOnline/konto1/update.php?data=0&z="));
    EXPECT_EQ(Bild(), (QStringList{"FREMD001|Elternabend|1|0", QStringLiteral("FREMD002|Müll rausbringen|2|0")}));
    EXPECT_EQ(zustand.letzteRevision, 2);
    // Two records arrived but the count is 1: the change is reported once for the whole sync, not
    // once per record.
    EXPECT_EQ(aus.geaendert, 1);
    EXPECT_EQ(aus.statuszeilen.front(), QStringLiteral("Update.........."));
    EXPECT_TRUE(aus.statuszeilen.contains(QStringLiteral("Termin [Elternabend] hinzugefügt")));

    // Saved: a reload finds them readable.
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden(true).ok);
    EXPECT_EQ(Bild(), (QStringList{"FREMD001|Elternabend|1|0", QStringLiteral("FREMD002|Müll rausbringen|2|0")}));

    // The next update asks only for what is newer.
    server.AnfragenLoeschen();
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    // The last revision is now 2, so data=2 replaces data=0 and both known records stay out of the
    // answer.
    EXPECT_TRUE(server.Anfragen().value(0).ziel.contains("update.php?data=2&"));
}

TEST_F(SyncMitServer, LoeschungErreichtDenServer)
{
    Neu(QStringLiteral("Termin zum Löschen"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    // A deletion is a mark on an entry that stays in the list. Taking it out of AlleTermine would
    // leave nothing to send, and the other installations would never learn of it.
    AlleTermine[0]->del = 1;
    AlleTermine[0]->changed();

    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);

    const QList<QJsonObject> gespeichert = server.Datensaetze(kSchluessel);
    // Still one record: the deletion replaces the stored one under the same id and moves it from
    // revision 1 to 2. The client then keeps its marked entry with that number.
    ASSERT_EQ(gespeichert.size(), 1);
    EXPECT_EQ(gespeichert[0].value(QLatin1String("del")).toInt(), 1);
    EXPECT_EQ(gespeichert[0].value(QLatin1String("Rev")).toInt(), 2);
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0]->del, 1);
    EXPECT_EQ(AlleTermine[0]->Rev, 2);
}

TEST_F(SyncMitServer, KonfliktWirdGezeigtUndVerworfen)
{
    Neu(QStringLiteral("Treffen 10 Uhr"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    // The record of the other installation must carry this id, otherwise the server would store a
    // second entry and no conflict would arise.
    const QString id = AlleTermine[0]->TUID.toString();
    // Meanwhile another installation changed the same entry.
    server.DatensatzEinspielen(kSchluessel, FremderDatensatz(QStringLiteral("Treffen 11 Uhr"), id));
    AlleTermine[0]->Text = QStringLiteral("Treffen 9 Uhr");
    // The client last saw revision 1, but the stored record is at 2 by now. The server refuses the
    // change and sends back both the refused record and the newer one, so "Treffen 9 Uhr" appears
    // in the message and "Treffen 11 Uhr" with revision 2 in the list.
    AlleTermine[0]->changed();

    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);

    EXPECT_EQ(aus.meldungen, QStringList{synchron::KonfliktMeldung(QStringLiteral("Treffen 9 Uhr"))});
    EXPECT_EQ(Bild(), QStringList{id + QStringLiteral("|Treffen 11 Uhr|2|0")});
    EXPECT_EQ(TextAufDemServer(server.Datensaetze(kSchluessel).value(0)), QStringLiteral("Treffen 11 Uhr"));
}

TEST_F(SyncMitServer, NurLesendesKontoUndNichtsGeaendertFragenNurNach)
{
    e.benutzername = QStringLiteral("R_leser");
    server.KontoAnlegen(kSchluessel, e.benutzername, kPasswort);
    Neu(QStringLiteral("lokal geändert"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    ASSERT_EQ(server.Anfragen().size(), 1);
    // An entry with revision 0 would lead to a POST for the ordinary user. For this user name the
    // client only asks, and the entry stays local with revision 0.
    EXPECT_EQ(server.Anfragen()[0].methode, QByteArray("GET"));
    EXPECT_TRUE(server.Datensaetze(kSchluessel).isEmpty());
    EXPECT_EQ(AlleTermine[0]->Rev, 0);
}

TEST_F(SyncMitServer, FuehrendeMeldungWirdGezeigt)
{
    server.MeldungSetzen(QStringLiteral("Hallo|Welt"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    // A "|" inside the server's message stands for a line break. A message alone brings no
    // records, so no change is reported.
    EXPECT_EQ(aus.meldungen, QStringList{QStringLiteral("Hallo\nWelt")});
    EXPECT_EQ(aus.geaendert, 0);
}

TEST_F(SyncMitServer, SonderzeichenKommenUnverfaelschtAn)
{
    // Appended directly, without Neu(): nothing was saved and AenderungSeitSync is still false,
    // yet the sync sends the entry. The new entry itself is what calls for a commit.
    auto t = NeuerTermin(QStringLiteral("50% + Rabatt & mehr_davon"), TypSerie);
    t->setSTException(QStringLiteral("+2026.01.01_%&+"));
    AlleTermine.append(t);
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);

    const QByteArray inhalt = server.Anfragen().value(0).inhalt;
    // Characters with a meaning in a form body are replaced before sending: "+" by "_q", "%" by
    // "_p" and "&" by "_u". The underscore itself becomes "_e", so a "_q" typed by the user cannot
    // be taken for a plus. Thus "+2026.01.01_%&+" turns into "_q2026.01.01_e_p_u_q".
    EXPECT_TRUE(inhalt.contains("_q2026.01.01_e_p_u_q")) << inhalt.constData();
    EXPECT_FALSE(inhalt.contains('%'));
    EXPECT_FALSE(inhalt.contains('&'));
    const QJsonObject o = server.Datensaetze(kSchluessel).value(0);
    // The record at the server holds the original characters again, and the round trip back to the
    // client must not encode or decode them a second time.
    EXPECT_EQ(o.value(QLatin1String("STException")).toString(), QStringLiteral("+2026.01.01_%&+"));
    EXPECT_EQ(TextAufDemServer(o), QStringLiteral("50% + Rabatt & mehr_davon"));
    EXPECT_EQ(AlleTermine[0]->STException(), QStringLiteral("+2026.01.01_%&+"));
    EXPECT_EQ(AlleTermine[0]->Text, QStringLiteral("50% + Rabatt & mehr_davon"));
}

TEST_F(SyncMitServer, FehlendeEinstellungenBrechenVorDerAnfrageAb)
{
    e = SyncEinstellungen{};
    ASSERT_EQ(Sync(), SyncAusgang::Abgebrochen);
    EXPECT_EQ(aus.meldungen, QStringList{QStringLiteral(
                                 "Synchronisation abgebrochen. Es muss ein Datenverschlüsselungspasswort gesetzt sein.")});
    EXPECT_EQ(aus.einstellungenGezeigt, 1);

    // Each step fills in one more setting and e is kept between the rounds, so the next message
    // shows which check comes next. Reordering the steps, or the checks in the client, breaks the
    // sequence. The lambdas capture nothing, which lets them convert to plain function pointers.
    const struct {
        void (*setzen)(SyncEinstellungen&);
        const char* meldung;
    } schritte[] = {
        {[](SyncEinstellungen& x) { x.datenpasswort = kDatenpasswort; },
         "Synchronisation abgebrochen. Es muss ein Zugriffsschlüssel gesetzt sein."},
        {[](SyncEinstellungen& x) { x.zugriffsschluessel = kSchluessel; },
         "Synchronisation abgebrochen. Es muss ein Benutzername gesetzt sein."},
        {[](SyncEinstellungen& x) { x.benutzername = kBenutzer; },
         "Synchronisation abgebrochen. Es muss ein Benutzerpasswort gesetzt sein."},
        // Dots alone would leave the account's folder on the server.
        {[](SyncEinstellungen& x) {
             // Two changes in one step: with the password present the check gets as far as the
             // form of the access key. The following step restores a valid key, so only the server
             // is missing.
             x.benutzerpasswort = kPasswort;
             x.zugriffsschluessel = QStringLiteral("..");
         },
         "Synchronisation abgebrochen. Der Zugriffsschlüssel ist ungültig."},
        {[](SyncEinstellungen& x) { x.zugriffsschluessel = kSchluessel; },
         "Synchronisation abgebrochen. Es muss ein Server gesetzt sein."},
    };
    for (const auto& s : schritte) {
        s.setzen(e);
        // Emptied in each round, so that the comparison below demands exactly one message for this
        // step.
        aus.meldungen.clear();
        ASSERT_EQ(Sync(), SyncAusgang::Abgebrochen);
        EXPECT_EQ(aus.meldungen, QStringList{QString::fromUtf8(s.meldung)});
    }
    // The checks come before any contact with the server and before the light changes, so both
    // records stay empty over all rounds.
    EXPECT_TRUE(server.Anfragen().isEmpty());
    EXPECT_TRUE(aus.lichter.empty());
}

TEST_F(SyncMitServer, ZweiteSynchronisationWaehrendEinerLaeuftWirdIgnoriert)
{
    Neu(QStringLiteral("A"));
    // Starts as Erfolg on purpose: if the hook below were never called, the comparison with
    // Ignoriert would fail instead of passing unnoticed.
    SyncAusgang zweite = SyncAusgang::Erfolg;
    // Status 1 comes while the first sync is under way, so the call in the hook re-enters the same
    // Synchronisierer with the same state. It has to return at once, without a second request;
    // otherwise it would switch the light again and call itself through the hook.
    aus.beimLicht = [&](int status) {
        if (status == 1)
            zweite = sync.Synchronisieren(e, zustand, aus);
    };
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    EXPECT_EQ(zweite, SyncAusgang::Ignoriert);
    EXPECT_EQ(server.Anfragen().size(), 1);
    // The running mark must be released at the end, or each later sync of this object would be
    // ignored.
    EXPECT_FALSE(sync.Laeuft());
}

// Every failure leaves the entries, termine.dat and the sync state as they
// were, and the light red; run once with a change to send (commit) and
// once without (update).
TEST_F(SyncMitServer, JederFehlerAendertNichts)
{
    using S = KontoServer::Stoerung;
    // A server is started only to learn a free port and is destroyed at the end of the block.
    // Nothing listens there afterwards, so a connection to it is refused.
    quint16 geschlossenerPort = 0;
    {
        KontoServer weg;
        ASSERT_TRUE(weg.Starten());
        geschlossenerPort = weg.Port();
    }
    // A case can misbehave on the server (stoerung), on the client (einstellen) or both. An empty
    // einstellen leaves the settings alone. The two cases with maxAntwortBytes = 64 differ in when
    // the excess can be noticed: with a Content-Length it is announced, without one only the bytes
    // received can tell. std::function is needed because one lambda captures the closed port.
    const struct Fall {
        const char* name;
        S stoerung;
        std::function<void(SyncEinstellungen&)> einstellen;
        const char* meldung;  // part of the one message expected; nullptr: none
    } faelle[] = {
        {"500", S::Status500, {}, "Verbindungsfehler (HTTP_HTTP/1.1 500 Internal Server Error)"},
        {"Zeitlimit", S::Zeitlimit, [](SyncEinstellungen& x) { x.zeitlimitSek = 1; }, "Verbindungsfehler (Zeitlimit_"},
        {"Abbruch", S::Abbruch, {}, "Verbindungsfehler (Uebertragung_"},
        {"Fehler 2415", S::OhneZweiteRaute, {}, "Fehler 2415"},
        {"Muell", S::Muell, {}, "Fehler bei der Synchronisierung (te)"},
        {"HTML", S::HtmlSeite, {}, "Fehler bei der Synchronisierung (te)"},
        {"kein Feld", S::KeinFeld, {}, "Fehler bei der Synchronisierung (te)"},
        {"401", S::Keine, [](SyncEinstellungen& x) { x.benutzerpasswort = QStringLiteral("falsch"); },
         "Haben Sie den Benutzernamen und das Passwort korrekt eingegeben?"},
        {"404", S::Keine, [](SyncEinstellungen& x) { x.zugriffsschluessel = QStringLiteral("unbekannt"); },
         "Haben Sie den Kalender-Zugriffsschlüssel korrekt eingegeben?"},
        {"Datenpasswort", S::Keine, [](SyncEinstellungen& x) { x.datenpasswort = QStringLiteral("vertippt"); },
         "korrekte Datenverschlüsselungspasswort"},
        {"TLS", S::Keine, [](SyncEinstellungen& x) { x.caDatei.clear(); }, "Verbindungsfehler (TLS_"},
        {"Proxy-Port", S::Keine, [](SyncEinstellungen& x) {
             // The proxy port is kept as text and only converted during the sync, so a typing
             // error appears as a failed sync whose message quotes the text.
             x.proxyAktiv = true;
             x.proxyServer = QStringLiteral("127.0.0.1");
             x.proxyPort = QStringLiteral("80a");
         },
         "'80a' ist kein gültiger ganzzahliger Wert."},
        {"keine Verbindung", S::Keine,
         [geschlossenerPort](SyncEinstellungen& x) {
             x.serverHostSSL = QStringLiteral("127.0.0.1:%1").arg(geschlossenerPort);
         },
         nullptr},
        {"Speichern", S::Keine, [](SyncEinstellungen&) { SpeichernGesperrt = true; }, ""},
        {"zu lange Antwort", S::Keine, [](SyncEinstellungen& x) { x.maxAntwortBytes = 64; },
         "Die Antwort des Servers ist zu groß (mehr als 64"},
        {"zu lange Antwort ohne Laenge", S::OhneLaenge, [](SyncEinstellungen& x) { x.maxAntwortBytes = 64; },
         "es wurde nichts übernommen."},
    };
    // The cases alter e, so each round starts again from this copy. Without it a wrong password
    // from one case would decide the result of all later ones.
    const SyncEinstellungen grund = e;
    int revisionAmServer = 0;
    for (const Fall& f : faelle) {
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (commit ? " (commit)" : " (update)"));
            // What the previous round left behind is undone before the new starting point is
            // built. In particular SpeichernGesperrt must be false again, or the save below would
            // fail after the "Speichern" case.
            server.StoerungSetzen(S::Keine);
            SpeichernGesperrt = false;
            e = grund;
            AlleTermine.clear();
            auto synchron = NeuerTermin(QStringLiteral("schon synchron"));
            // With a revision above 0 the entry counts as already sent. In the update round it is
            // the only one, so there is nothing to commit; the commit round adds a second entry
            // without a revision.
            synchron->Rev = 1;
            AlleTermine.append(synchron);
            if (commit)
                AlleTermine.append(NeuerTermin(QStringLiteral("lokal geändert, noch nicht gesendet")));
            ASSERT_TRUE(TermineSpeichern().ok);
            // Something new waits on the server, so a wrong success would merge it.
            revisionAmServer = server.DatensatzEinspielen(
                kSchluessel, FremderDatensatz(QStringLiteral("Neuer Termin von einem anderen Rechner")));
            // Gives the wrong data password two more and longer texts to fail on. Records of
            // earlier rounds are still on the server as well, and with last revision 0 they are
            // all offered again.
            if (QString::fromUtf8(f.name) == QLatin1String("Datenpasswort")) {
                for (const char* text : {"Zahnarzttermin am Vormittag mit Anna und Ben",
                                         "Geburtstagsfeier im Garten, Kuchen mitbringen"})
                    server.DatensatzEinspielen(kSchluessel, FremderDatensatz(QString::fromUtf8(text)));
            }
            // Taken after the save and right before the sync, so that any difference found later
            // comes from the sync itself.
            const QStringList vorher = Bild();
            const QByteArray dateiVorher = Termindatei();
            zustand = SyncZustand{};
            zustand.letzteRevision = 0;
            // A recognisable old value: had the failed sync written its own time, this one would
            // be gone. AenderungSeitSync is set for the same reason, since a success would clear
            // it.
            zustand.letzteSyncMinute = QStringLiteral("1000");
            AenderungSeitSync = true;
            aus = AufzeichnendeAusgabe{};
            server.StoerungSetzen(f.stoerung);
            if (f.einstellen)
                f.einstellen(e);

            // EXPECT and not ASSERT, so that one broken case does not hide the results of those
            // after it. SCOPED_TRACE names the case and the path in each failure.
            EXPECT_EQ(Sync(), SyncAusgang::Fehlgeschlagen);

            EXPECT_EQ(Bild(), vorher);
            EXPECT_EQ(Termindatei(), dateiVorher);
            EXPECT_EQ(zustand.letzteRevision, 0);
            EXPECT_EQ(zustand.letzteSyncMinute, QStringLiteral("1000"));
            // The one field of the state that a failure does change; revision and time must stay,
            // so the next attempt asks from the same point again.
            EXPECT_TRUE(zustand.letzterVersuchFehlgeschlagen);
            EXPECT_TRUE(AenderungSeitSync);
            EXPECT_EQ(aus.LetztesLicht(), 0);
            EXPECT_EQ(aus.geaendert, 0);
            EXPECT_FALSE(aus.statuszeilen.contains(QStringLiteral("        .... fertig.")));
            // An unreachable server is reported in the status line alone, without a message. The
            // other failures must show one.
            if (f.meldung == nullptr) {
                EXPECT_TRUE(aus.meldungen.isEmpty()) << aus.meldungen.join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(aus.statuszeilen.contains(QStringLiteral("Fehler: Keine Verbindung.")));
            } else {
                ASSERT_FALSE(aus.meldungen.isEmpty());
                EXPECT_TRUE(aus.meldungen.last().contains(QString::fromUtf8(f.meldung)))
                    << aus.meldungen.join(QLatin1Char('|')).toStdString();
            }
        }
    }
    // Makes sure records really were waiting on the server; with an empty account "nothing merged"
    // would prove little.
    EXPECT_GT(revisionAmServer, 0);
}

// A short answer (empty, "[]", a lone "#" or only a message) means the
// server has nothing new: the sync succeeds on both paths, merges nothing,
// keeps every local entry and turns the light green.
struct KurzeAntwortFall {
    // Becomes part of the test name, where GoogleTest allows only letters, digits and underscores,
    // and it must be unique in the list.
    const char* name;
    KontoServer::Stoerung antwort;
    bool commit;
    const char* meldung;  // the one message expected; nullptr: none
};

// Combines the fixture with a parameter, so the cases run with the same server, folders and
// settings as the other tests, each with its own SetUp().
class KurzeServerAntwort : public SyncMitServer, public ::testing::WithParamInterface<KurzeAntwortFall> {};

TEST_P(KurzeServerAntwort, IstErfolgOhneAenderung)
{
    const KurzeAntwortFall& f = GetParam();
    auto synchron = NeuerTermin(QStringLiteral("schon synchron"));
    // Fits the last revision 3 set below. A short answer contains no revision, so the client has
    // to keep its 3; falling back to 0 would fetch everything again.
    synchron->Rev = 3;
    AlleTermine.append(synchron);
    if (f.commit)
        AlleTermine.append(NeuerTermin(QStringLiteral("lokal geändert, noch nicht gesendet")));
    ASSERT_TRUE(TermineSpeichern().ok);
    server.DatensatzEinspielen(kSchluessel, FremderDatensatz(QStringLiteral("Neuer Termin von einem anderen Rechner")));
    const QStringList vorher = Bild();
    const QByteArray dateiVorher = Termindatei();
    zustand.letzteRevision = 3;
    zustand.letzteSyncMinute = QStringLiteral("1000");
    // Set beforehand to show that a success clears the mark of an earlier failure.
    zustand.letzterVersuchFehlgeschlagen = true;
    // True in both variants, although the update variant must send a GET: the flag alone does not
    // cause a commit, an unsent entry does.
    AenderungSeitSync = true;
    server.StoerungSetzen(f.antwort);

    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);

    ASSERT_EQ(server.Anfragen().size(), 1);
    EXPECT_EQ(server.Anfragen()[0].methode, f.commit ? QByteArray("POST") : QByteArray("GET"));
    EXPECT_EQ(Bild(), vorher);
    // Compares bytes, so the success must leave the file's content exactly as it was.
    EXPECT_EQ(Termindatei(), dateiVorher);
    EXPECT_EQ(zustand.letzteRevision, 3);
    EXPECT_NE(zustand.letzteSyncMinute, QStringLiteral("1000"));
    EXPECT_FALSE(zustand.letzterVersuchFehlgeschlagen);
    // Cleared even on the commit path, where the sent entry still has revision 0 because the
    // answer confirmed nothing. The unchanged picture above covers that entry.
    EXPECT_FALSE(AenderungSeitSync);
    EXPECT_EQ(aus.LetztesLicht(), 2);
    EXPECT_EQ(aus.einstellungenGezeigt, 0);
    EXPECT_EQ(aus.geaendert, 0);
    EXPECT_TRUE(aus.statuszeilen.contains(QStringLiteral("        .... fertig.")));
    EXPECT_EQ(aus.meldungen, f.meldung ? QStringList{QString::fromUtf8(f.meldung)} : QStringList{})
        << aus.meldungen.join(QLatin1Char('|')).toStdString();
}

// Four kinds of short answer, each on both paths. The last argument forms the names, for example
// Sync/KurzeServerAntwort.IstErfolgOhneAenderung/leer_Commit, so that a single case can be
// selected with a filter.
INSTANTIATE_TEST_SUITE_P(
    Sync, KurzeServerAntwort,
    ::testing::Values(KurzeAntwortFall{"leer_Commit", KontoServer::Stoerung::LeereAntwort, true, nullptr},
                      KurzeAntwortFall{"leer_Update", KontoServer::Stoerung::LeereAntwort, false, nullptr},
                      KurzeAntwortFall{"LeeresFeld_Commit", KontoServer::Stoerung::LeeresFeld, true, nullptr},
                      KurzeAntwortFall{"LeeresFeld_Update", KontoServer::Stoerung::LeeresFeld, false, nullptr},
                      KurzeAntwortFall{"NurMeldung_Commit", KontoServer::Stoerung::NurMeldung, true, "Nachricht"},
                      KurzeAntwortFall{"NurMeldung_Update", KontoServer::Stoerung::NurMeldung, false, "Nachricht"},
                      KurzeAntwortFall{"NurRaute_Commit", KontoServer::Stoerung::NurRaute, true, nullptr},
                      KurzeAntwortFall{"NurRaute_Update", KontoServer::Stoerung::NurRaute, false, nullptr}),
    [](const ::testing::TestParamInfo<KurzeAntwortFall>& info) { return std::string(info.param.name); });

TEST_F(SyncMitServer, KeineVerbindungBeimBeendenZeigtEineSprechblase)
{
    quint16 port = 0;
    {
        KontoServer weg;
        ASSERT_TRUE(weg.Starten());
        port = weg.Port();
    }
    e.serverHostSSL = QStringLiteral("127.0.0.1:%1").arg(port);
    Neu(QStringLiteral("A"));
    // While the program is closing, the same failure is shown as one balloon, and no message may
    // appear.
    e.beimBeenden = true;
    EXPECT_EQ(Sync(), SyncAusgang::Fehlgeschlagen);
    EXPECT_EQ(aus.ballons, 1);
    EXPECT_TRUE(aus.meldungen.isEmpty());
}

TEST_F(SyncMitServer, ZweiDatenordnerGleichenSichUeberDenServerAb)
{
    ASSERT_TRUE(ordnerB.isValid());
    const QString pfadA = PfadA();
    const QString pfadB = PfadB();

    Als(pfadA);
    Neu(QStringLiteral("A1 Arzt"));
    Neu(QStringLiteral("A2 Sport"));
    Neu(QStringLiteral("A3 Kino"));
    // A's three entries get revisions 1 to 3. B's two then become 4 and 5, and the same answer
    // brings A's three, which makes five entries in B.
    Abgleichen(zustandA);

    Als(pfadB);
    Neu(QStringLiteral("B1 Markt"));
    Neu(QStringLiteral("B2 Oper"));
    Abgleichen(zustandB);
    ASSERT_EQ(AlleTermine.size(), 5u);
    // B edits one of A's entries and deletes another.
    for (const TerminPtr& t : AlleTermine) {
        if (t->Text == QLatin1String("A2 Sport")) {
            t->Text = QStringLiteral("A2 Sport (verschoben)");
            t->changed();
        } else if (t->Text == QLatin1String("A3 Kino")) {
            t->del = 1;
            t->changed();
        }
    }
    // Written to disk before the sync, because this folder is later loaded again from its file.
    // The edit and the deletion then get revisions 6 and 7.
    ASSERT_TRUE(TermineSpeichern().ok);
    Abgleichen(zustandB);
    const QStringList bildB = SortiertesBild();

    Als(pfadA);
    Neu(QStringLiteral("A4 Reise"));
    // One commit does both directions: it sends A4, which becomes revision 8, and receives B's
    // edit and deletion in the answer.
    Abgleichen(zustandA);
    const QStringList bildA = SortiertesBild();

    Als(pfadB);
    Abgleichen(zustandB);
    EXPECT_EQ(SortiertesBild(), bildA);
    // Five entries plus A4. The deleted "A3 Kino" still counts, since it stays in the list with
    // mark 1.
    EXPECT_EQ(SortiertesBild().size(), 6);
    EXPECT_NE(bildA, bildB);  // A4 came after B's last sync
    EXPECT_TRUE(bildA.filter(QStringLiteral("A2 Sport (verschoben)|0")).size() == 1);
    EXPECT_TRUE(bildA.filter(QStringLiteral("A3 Kino|1")).size() == 1);

    // Both folders' files hold the same entries.
    Als(pfadA);
    // Als() has just replaced the list with the file's content, so this compares what was saved
    // and not what the sync left in memory.
    const QStringList dateiA = SortiertesBild();
    Als(pfadB);
    EXPECT_EQ(SortiertesBild(), dateiA);
    EXPECT_EQ(zustandA.letzteRevision, zustandB.letzteRevision);
}

// A bullet pasted from a word processor (a private-use character) travels
// both ways; an installation with a wrong data password takes nothing.
TEST_F(SyncMitServer, EingefuegterPunktReistInBeideRichtungen)
{
    ASSERT_TRUE(ordnerB.isValid());
    QTemporaryDir ordnerC;
    ASSERT_TRUE(ordnerC.isValid());
    // U+F0B7 lies in Unicode's private-use area. The first text puts it at the start, followed by
    // a tab; the second has it in the middle and ends with the control character U+0007, which
    // JSON can only carry escaped.
    const QString punktA = QChar(0xF0B7) + QStringLiteral("\tEinkauf Milch");
    const QString punktB = QStringLiteral("Elternabend ") + QChar(0xF0B7) + QStringLiteral(" Raum 2") + QChar(0x0007);

    Als(PfadA());
    Neu(punktA);
    Abgleichen(zustandA);
    Als(PfadB());
    Abgleichen(zustandB);
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0]->Text, punktA);
    Neu(punktB);
    Abgleichen(zustandB);
    Als(PfadA());
    Abgleichen(zustandA);
    // One bullet in each of the two texts, so neither was dropped or replaced on the way to A.
    EXPECT_EQ(SortiertesBild().join(QLatin1Char('/')).count(QChar(0xF0B7)), 2);
    EXPECT_TRUE(aus.meldungen.isEmpty());
    const QStringList bildA = SortiertesBild();
    Als(PfadB());
    EXPECT_EQ(SortiertesBild(), bildA);

    Als(ordnerC.path() + QLatin1Char('/'));
    // The account data stay correct, so the server answers normally and the refusal has to come
    // from the client when it cannot read the records.
    e.datenpasswort = QStringLiteral("vertippt");
    SyncZustand zustandC;
    aus = AufzeichnendeAusgabe{};
    // Called directly, because Abgleichen() demands success.
    EXPECT_EQ(sync.Synchronisieren(e, zustandC, aus), SyncAusgang::Fehlgeschlagen);
    ASSERT_EQ(aus.meldungen.size(), 1);
    EXPECT_TRUE(aus.meldungen[0].contains(QStringLiteral("korrekte Datenverschlüsselungspasswort")));
    EXPECT_TRUE(AlleTermine.empty());
    EXPECT_EQ(zustandC.letzteRevision, 0);
    // A refused answer must not even create an empty file in a folder that had none.
    EXPECT_FALSE(QFile::exists(DatenPfad + QString::fromUtf8(kTermindateiName)));
}

// An installation whose answers were refused kept its change unconfirmed
// (revision 0) while the server had already stored it. Its next
// synchronisation takes the answer, confirms the change without calling it
// a conflict, and keeps its text.
TEST_F(SyncMitServer, InstallationMitAbgelehnterAntwortErholtSich)
{
    server.DatensatzEinspielen(kSchluessel, FremderDatensatz(QChar(0xF0B7) + QStringLiteral(" Einkauf Milch"),
                                                             QStringLiteral("FREMD001")));
    Neu(QStringLiteral("Zahnarzt Dienstag"));
    const TerminPtr eigener = AlleTermine[0];
    // Made from the entry itself, with the same id and text, so the server holds just what the
    // client is about to send again.
    const QJsonObject gesendet =
        QJsonDocument::fromJson(TerminToJSONString(*eigener, true, kDatenpasswort).toUtf8()).object();
    // The foreign record has revision 1, this one 2, while the client still stands at 0. Its
    // commit is therefore refused like a conflict, and only the equal content tells the client
    // that there is nothing to report.
    const int rev = server.DatensatzEinspielen(kSchluessel, gesendet);

    ASSERT_EQ(Sync(), SyncAusgang::Erfolg) << aus.meldungen.join(QLatin1Char('|')).toStdString();

    EXPECT_TRUE(aus.meldungen.isEmpty()) << aus.meldungen.join(QLatin1Char('|')).toStdString();
    QStringList erwartet{QStringLiteral("FREMD001|") + QChar(0xF0B7) + QStringLiteral(" Einkauf Milch|0"),
                         eigener->TUID.toString() + QStringLiteral("|Zahnarzt Dienstag|0")};
    erwartet.sort();
    EXPECT_EQ(SortiertesBild(), erwartet);
    EXPECT_EQ(zustand.letzteRevision, server.Revision(kSchluessel));
    EXPECT_FALSE(AenderungSeitSync);
    for (const TerminPtr& t : AlleTermine)
        EXPECT_GT(t->Rev, 0) << t->Text.toStdString();
    // At least rev, not equal: the test leaves open whether the repeated commit gets a new
    // revision.
    EXPECT_GE(server.Revision(kSchluessel), rev);
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden(true).ok);
    EXPECT_EQ(AlleTermine.size(), 2u);
}

// A deletes an entry while B edits it: B's edit is refused, B takes the
// deletion, and from then on both keep exactly one deleted copy while the
// revisions only move forward.
TEST_F(SyncMitServer, LoeschungGewinntGegenSpaetereAenderungUndBleibt)
{
    ASSERT_TRUE(ordnerB.isValid());
    const QString pfadA = PfadA();
    const QString pfadB = PfadB();
    // Finds entries by their text, so the text must be the current one in the loaded folder. It
    // saves at the end because the next Als() reads from disk.
    auto aendern = [](const QString& text, const std::function<void(TTermin&)>& wie) {
        for (const TerminPtr& t : AlleTermine)
            if (t->Text == text) {
                wie(*t);
                t->changed();
            }
        ASSERT_TRUE(TermineSpeichern().ok);
    };

    Als(pfadA);
    Neu(QStringLiteral("Kino"));
    Neu(QStringLiteral("Sport"));
    Abgleichen(zustandA);
    Als(pfadB);
    Abgleichen(zustandB);

    Als(pfadA);
    // "Kino" and "Sport" have revisions 1 and 2, so the deletion becomes 3. B last saw 2, and its
    // edit is refused because the stored record is newer.
    aendern(QStringLiteral("Kino"), [](TTermin& t) { t.del = 1; });
    Abgleichen(zustandA);
    Als(pfadB);
    aendern(QStringLiteral("Kino"), [](TTermin& t) { t.Text = QStringLiteral("Kino 20 Uhr"); });
    Abgleichen(zustandB);
    EXPECT_EQ(aus.meldungen, QStringList{synchron::KonfliktMeldung(QStringLiteral("Kino 20 Uhr"))});
    const QStringList bildB = SortiertesBild();
    // B gets the old text back together with the mark: the deleted record replaces the edited
    // entry completely, and no second copy remains.
    EXPECT_EQ(bildB.filter(QStringLiteral("|Kino|1")).size(), 1);
    EXPECT_TRUE(bildB.filter(QStringLiteral("Kino 20 Uhr")).isEmpty());
    EXPECT_EQ(bildB.size(), 2);

    // Further rounds change nothing on either side.
    for (int runde = 0; runde < 2; ++runde) {
        Als(pfadA);
        Abgleichen(zustandA);
        EXPECT_EQ(SortiertesBild(), bildB);
        Als(pfadB);
        Abgleichen(zustandB);
        EXPECT_EQ(SortiertesBild(), bildB);
        EXPECT_TRUE(aus.meldungen.isEmpty());
    }
    EXPECT_EQ(zustandA.letzteRevision, server.Revision(kSchluessel));
    EXPECT_EQ(zustandB.letzteRevision, server.Revision(kSchluessel));
}

TEST_F(SyncMitServer, ProtokollOhnePasswoerterUndDateienNurFuerDenBesitzer)
{
    // The three syncs are needed in this order: the first commits, the second finds nothing to
    // send and updates, the third is rejected with a wrong password. Together they produce all
    // three files and an error line in the log.
    e.logServer = true;
    Neu(QStringLiteral("Protokolliert"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    server.DatensatzEinspielen(kSchluessel, FremderDatensatz(QStringLiteral("noch einer")));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    e.benutzerpasswort = QStringLiteral("falsches-Passwort");
    EXPECT_EQ(Sync(), SyncAusgang::Fehlgeschlagen);

    EXPECT_FALSE(aus.protokoll.isEmpty());
    EXPECT_TRUE(aus.protokoll.contains(QLatin1String("Fehler [HTTP]: ")));
    // Besides the plain passwords the Base64 form of "anna:geheim" is searched, since Basic
    // authentication sends user and password that way.
    for (const QString& geheim : {kPasswort, QStringLiteral("falsches-Passwort"), kDatenpasswort,
                                  QString::fromLatin1(QByteArray("anna:geheim").toBase64())}) {
        EXPECT_FALSE(aus.protokoll.contains(geheim)) << geheim.toStdString();
    }
    EXPECT_FALSE(aus.protokoll.contains(QLatin1String("Authorization"), Qt::CaseInsensitive));
    for (const char* name : {kCommitAnfrageDatei, kCommitAntwortDatei, kUpdateAntwortDatei}) {
        const QString pfad = DatenPfad + QString::fromUtf8(name);
        ASSERT_TRUE(QFile::exists(pfad)) << name;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
        // The mask removes the file type bits. 0600 means read and write for the owner and nothing
        // for group and others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray inhalt = f.readAll();
        EXPECT_FALSE(inhalt.contains(kPasswort.toUtf8())) << name;
        EXPECT_FALSE(inhalt.contains(kDatenpasswort.toUtf8())) << name;
    }
    QFile anfrage(DatenPfad + QString::fromUtf8(kCommitAnfrageDatei));
    ASSERT_TRUE(anfrage.open(QIODevice::ReadOnly));
    // Shows that the file holds the real request body, a JSON array in the form field data; an
    // empty file would pass the searches for passwords as well.
    EXPECT_TRUE(anfrage.readAll().contains("data=["));
}

TEST_F(SyncMitServer, OhneProtokollKeineDateien)
{
    Neu(QStringLiteral("A"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    EXPECT_TRUE(aus.protokoll.isEmpty());
    // The fixture leaves logServer at its default, so this also covers the settings of a user who
    // never touched that option.
    EXPECT_TRUE(QDir(DatenPfad).entryList({QStringLiteral("*Server*")}).isEmpty());
}

// Plain HTTP: works, warns once per run that credentials travel readable.
TEST_F(SyncMitServer, KlartextWarntEinmal)
{
    // A second server without TLS; with useSSL off the client takes serverHost instead of
    // serverHostSSL, and the fixture's own server gets no request.
    KontoServer klar;
    ASSERT_TRUE(klar.Starten());
    klar.KontoAnlegen(kSchluessel, kBenutzer, kPasswort);
    e.useSSL = false;
    e.serverHost = klar.Host();
    Neu(QStringLiteral("A"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    Neu(QStringLiteral("B"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg);
    // aus is not emptied between the two syncs, so one message in total means the second sync did
    // not repeat the warning.
    ASSERT_EQ(aus.meldungen.size(), 1);
    EXPECT_TRUE(aus.meldungen[0].contains(QStringLiteral("unverschlüsselt")));
    EXPECT_EQ(klar.Datensaetze(kSchluessel).size(), 2);
}

TEST_F(SyncMitServer, LeererProxyServerHeisstKeinProxy)
{
    // The port is empty too, which would be no valid number. With an empty server name the proxy
    // settings must be skipped before the port is converted.
    e.proxyAktiv = true;
    e.proxyServer.clear();
    e.proxyPort.clear();
    Neu(QStringLiteral("ohne Proxy"));
    EXPECT_EQ(Sync(), SyncAusgang::Erfolg) << aus.meldungen.join(QLatin1Char('|')).toStdString();
}

TEST_F(SyncMitServer, ProxyMitBenutzerUndPasswort)
{
    KontoServer proxy;  // answers absolute targets as the account server itself
    ASSERT_TRUE(proxy.Starten());
    proxy.KontoAnlegen(kSchluessel, kBenutzer, kPasswort);
    e.useSSL = false;
    // Names under .invalid are reserved and never resolve, so the sync can only succeed through
    // the proxy.
    e.serverHost = QStringLiteral("konto.invalid");
    e.proxyAktiv = true;
    e.proxyServer = QStringLiteral("127.0.0.1");
    e.proxyPort = QString::number(proxy.Port());
    e.proxyBenutzer = QStringLiteral("pu");
    e.proxyPasswort = QStringLiteral("pp");
    Neu(QStringLiteral("über den Proxy"));
    ASSERT_EQ(Sync(), SyncAusgang::Erfolg) << aus.meldungen.join(QLatin1Char('|')).toStdString();
    const KontoServer::Anfrage a = proxy.Anfragen().value(0);
    // For plain HTTP a proxy receives the complete address as the request target, while a direct
    // request holds just the path.
    EXPECT_TRUE(a.ziel.startsWith("http://konto.invalid/TavOnline/konto1/commit.php?r=0&z="));
    EXPECT_EQ(a.kopf.value("proxy-authorization"), "Basic " + QByteArray("pu:pp").toBase64());
    EXPECT_EQ(proxy.Datensaetze(kSchluessel).size(), 1);
}
