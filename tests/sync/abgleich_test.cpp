#include "sync/abgleich.h"

#include "store/codec.h"
#include "store/verschluesselung.h"
#include "synchilfe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace synchron;

namespace {

const QString kPasswort = QStringLiteral("Daten-Passwort");

// A server record of an entry: encrypted texts, given revision and mark.
QByteArray Datensatz(const QString& id, const QString& text, int rev, int del = 0,
                     const QString& passwort = kPasswort)
{
    // Builds a record by serialising an entry with encryption on. The mark 17 is not given to the
    // serialiser but inserted into the finished JSON text in front of "Rev".
    TTermin t;
    t.TUID = id;
    t.Text = text;
    t.Rev = rev;
    t.del = del == 17 ? 0 : del;
    QString json = TerminToJSONString(t, true, passwort);
    if (del == 17)
        json.replace(QLatin1String("\"Rev\""), QLatin1String("\"del\":17,\"Rev\""));
    return json.toUtf8();
}

QByteArray Feld(std::initializer_list<QByteArray> datensaetze)
{
    QByteArray out = "[";
    for (const QByteArray& d : datensaetze) {
        // Anything beyond the opening bracket means that a record has already been written. The
        // first record thus gets no comma, and an empty list gives "[]".
        if (out.size() > 1)
            out += ',';
        out += d;
    }
    return out + ']';
}

// Local entries carry plain text, unlike the encrypted records from Datensatz.
TerminPtr Lokal(const QString& id, const QString& text, int rev)
{
    auto t = std::make_shared<TTermin>();
    t->TUID = id;
    t->Text = text;
    t->Rev = rev;
    return t;
}

QStringList Bild(const TerminListe::Container& liste)
{
    QStringList out;
    for (const TerminPtr& t : liste)
        out << t->TUID.toString() + QLatin1Char(':') + t->Text + QLatin1Char(':') + QString::number(t->Rev);
    return out;
}

}  // namespace

TEST(Abgleich, NeuereRevisionErsetztUndWandertAnsEnde)
{
    const TerminListe::Container lokal = {Lokal("AAAAAAAA", "alt A", 5), Lokal("BBBBBBBB", "B", 3),
                                          Lokal("CCCCCCCC", "C", 4)};
    // A arrives with 6 against the local 5 and is replaced. B with an equal 3 and C with 2 against
    // 4 are ignored, so their local texts stay. D is unknown locally and is added.
    const AbgleichErgebnis e = Abgleichen(
        Feld({Datensatz("AAAAAAAA", "neu A", 6), Datensatz("BBBBBBBB", "gleich B", 3),
              Datensatz("CCCCCCCC", "aelter C", 2), Datensatz("DDDDDDDD", "neu D", 7)}),
        lokal, kPasswort);
    ASSERT_EQ(e.fehler, AbgleichFehler::Keiner);
    ASSERT_TRUE(e.uebernommen);
    // A replaced entry leaves its old place and is appended, so A now stands behind B and C,
    // followed by the new D.
    EXPECT_EQ(Bild(e.termine), (QStringList{"BBBBBBBB:B:3", "CCCCCCCC:C:4", "AAAAAAAA:neu A:6", "DDDDDDDD:neu D:7"}));
    EXPECT_EQ(e.maxRev, 7);
    // Only the two records that were taken get a line of their own; the ignored ones leave no
    // trace. The closing line names the highest revision.
    EXPECT_EQ(e.statuszeilen, (QStringList{QStringLiteral("Termin [neu A] aktualisiert"),
                                           QStringLiteral("Termin [neu D] hinzugefügt"),
                                           QStringLiteral("Aktueller Stand: Rev. 7")}));
    // The local list itself is untouched: the caller applies the result.
    EXPECT_EQ(Bild(lokal), (QStringList{"AAAAAAAA:alt A:5", "BBBBBBBB:B:3", "CCCCCCCC:C:4"}));
}

// Two local entries share one id, with revisions 2 and 3. The server's revision 4 has to remove
// both and leave a single entry, or the duplicate would live on.
TEST(Abgleich, JederLokaleEintragDerIdWirdErsetzt)
{
    const AbgleichErgebnis e = Abgleichen(Feld({Datensatz("AAAAAAAA", "Server", 4)}),
                                          {Lokal("AAAAAAAA", "erste", 2), Lokal("XXXXXXXX", "x", 1),
                                           Lokal("AAAAAAAA", "zweite", 3)},
                                          kPasswort);
    ASSERT_TRUE(e.uebernommen);
    EXPECT_EQ(Bild(e.termine), (QStringList{"XXXXXXXX:x:1", "AAAAAAAA:Server:4"}));
}

TEST(Abgleich, RevisionNullOderDarunterGiltAlsGeaendert)
{
    // The local revisions 0 and -3 lie below the received 1 and 2, so the server's texts win over
    // both.
    const AbgleichErgebnis e = Abgleichen(Feld({Datensatz("AAAAAAAA", "A1", 1), Datensatz("BBBBBBBB", "B1", 2)}),
                                          {Lokal("AAAAAAAA", "lokal A", 0), Lokal("BBBBBBBB", "lokal B", -3)},
                                          kPasswort);
    EXPECT_EQ(Bild(e.termine), (QStringList{"AAAAAAAA:A1:1", "BBBBBBBB:B1:2"}));
}

TEST(Abgleich, DoppelteIdImEmpfangSchreitetFort)
{
    // Records are applied one after the other, each against the result so far. Revision 3 replaces
    // 1, then 2 is older than 3 and is ignored, which leaves one entry.
    const AbgleichErgebnis e = Abgleichen(
        Feld({Datensatz("AAAAAAAA", "v1", 1), Datensatz("AAAAAAAA", "v3", 3), Datensatz("AAAAAAAA", "v2", 2)}), {},
        kPasswort);
    EXPECT_EQ(Bild(e.termine), (QStringList{"AAAAAAAA:v3:3"}));
    EXPECT_EQ(e.maxRev, 3);
}

// A record marked 17 reports a refused change. Although its revision 9 is above the local 0, it is
// not merged but only turned into a message with the decrypted text.
TEST(Abgleich, KonfliktWirdGemeldetUndVerworfen)
{
    const AbgleichErgebnis e = Abgleichen(Feld({Datensatz("AAAAAAAA", "mein Text", 9, 17)}),
                                          {Lokal("AAAAAAAA", "mein Text", 0)}, kPasswort);
    ASSERT_EQ(e.fehler, AbgleichFehler::Keiner);
    EXPECT_EQ(e.konflikte, QStringList{KonfliktMeldung(QStringLiteral("mein Text"))});
    EXPECT_TRUE(e.konflikte.front().contains(QLatin1String("[mein Text]")));
    // With nothing merged the returned list is empty. A caller that applied it without looking at
    // uebernommen would lose its entries.
    EXPECT_FALSE(e.uebernommen);
    EXPECT_TRUE(e.termine.empty());
}

TEST(Abgleich, LinksUndListeWerdenEntschluesselt)
{
    TTermin t;
    t.Typ = TypAufgabe;
    t.TUID = QStringLiteral("TTTTTTTT");
    t.Text = QStringLiteral("Aufgabe €");
    t.setLinks(QStringLiteral("https://example.org/ä"));
    t.setListe(QStringLiteral("Einkauf"));
    t.Rev = 1;
    const AbgleichErgebnis e = Abgleichen(Feld({TerminToJSONString(t, true, kPasswort).toUtf8()}), {}, kPasswort);
    ASSERT_EQ(e.termine.size(), 1u);
    EXPECT_EQ(e.termine[0]->Text, t.Text);
    EXPECT_EQ(e.termine[0]->Links(), t.Links());
    EXPECT_EQ(e.termine[0]->Liste(), t.Liste());
}

TEST(Abgleich, FalschesDatenpasswortBrichtAllesAb)
{
    const QString fremd = QStringLiteral("anderes Passwort");
    // Decryption with another password yields nonsense of the same length and no error, so the
    // wrong password can only be noticed by the content. Longer texts make it practically certain
    // that the nonsense is recognisable.
    const QByteArray daten = Feld({Datensatz("AAAAAAAA", "Zahnarzttermin am Vormittag mit Anna und Ben", 1, 0, fremd),
                                   Datensatz("BBBBBBBB", "Geburtstagsfeier im Garten, Kuchen mitbringen", 2, 0, fremd),
                                   Datensatz("CCCCCCCC", "Steuererklärung abgeben bis Ende des Monats", 3, 0, fremd)});
    const AbgleichErgebnis e = Abgleichen(daten, {Lokal("ZZZZZZZZ", "z", 1)}, kPasswort);
    EXPECT_EQ(e.fehler, AbgleichFehler::Entschluesselung);
    EXPECT_FALSE(e.uebernommen);
    // Neither the local entry nor any received one is returned, so a wrong password cannot mix
    // unreadable texts into the list.
    EXPECT_TRUE(e.termine.empty());
}

// Whatever a user can type or paste travels: a bullet from a word
// processor (private use), an emoji, a combining accent, a tab, a control
// character, a noncharacter. Each arrives exactly.
TEST(Abgleich, JederWohlgeformteTextKommtGenauAn)
{
    const QString texte[] = {
        QString(QChar(0xF0B7)) + QStringLiteral(" Einkauf Milch"),
        QStringLiteral("Geburtstag 🎂🎉"),
        QStringLiteral("Cafe\u0301 mit Rene\u0301e"),
        QStringLiteral("Spalte 1\tSpalte 2"),
        QStringLiteral("Klingel") + QChar(0x0007) + QChar(0x001B),
        QString(QChar(0xF0B7)),
        QString(QChar(0xFDD0)) + QChar(0xE000),
    };
    QByteArray daten = "[";
    QStringList erwartet;
    int rev = 0;
    for (const QString& text : texte) {
        const QString id = QStringLiteral("ID%1").arg(++rev, 6, 10, QLatin1Char('0'));
        daten += (rev > 1 ? "," : "") + Datensatz(id, text, rev);
        erwartet << id + QLatin1Char(':') + text + QLatin1Char(':') + QString::number(rev);
    }
    daten += ']';
    const AbgleichErgebnis e = Abgleichen(daten, {}, kPasswort);
    ASSERT_EQ(e.fehler, AbgleichFehler::Keiner);
    EXPECT_EQ(Bild(e.termine), erwartet);
    EXPECT_EQ(e.maxRev, rev);
}

// With a wrong data password the texts are noise, and nearly every answer
// is refused whole, even one of a few short entries. The salts are fixed so
// that the count is the same at every run.
TEST(Abgleich, FalschesDatenpasswortBeiKurzenTextenAbgelehnt)
{
    const QString fremd = QStringLiteral("anderes Passwort");
    const QString texte[] = {QStringLiteral("Arzt"), QStringLiteral("Sport 18 Uhr"), QStringLiteral("Einkauf Milch")};
    constexpr int kAntworten = 1000;
    int angenommen = 0;
    for (int n = 0; n < kAntworten; ++n) {
        QByteArray daten = "[";
        int rev = 0;
        for (const QString& text : texte) {
            TTermin t;
            t.TUID = QStringLiteral("ID%1").arg(++rev, 6, 10, QLatin1Char('0'));
            t.Rev = rev;
            verschluesselung::Zaehlerblock zaehler{};
            zaehler[0] = static_cast<std::uint8_t>(rev);
            t.Text = verschluesselung::Verschluesseln(text, fremd, QStringLiteral("S%1").arg(n, 7, 10, QLatin1Char('0')),
                                                      zaehler);
            daten += (rev > 1 ? "," : "") + TerminToJSONString(t, false).toUtf8();
        }
        daten += ']';
        if (Abgleichen(daten, {}, kPasswort).fehler != AbgleichFehler::Entschluesselung)
            ++angenommen;
    }
    EXPECT_LT(angenommen, kAntworten / 50) << angenommen << " of " << kAntworten;
}

// A commit's answer holds this computer's own changes, encrypted here with
// the same wrong password: they decrypt well and tell nothing. The others'
// records decide, and refuse the answer.
TEST(Abgleich, FalschesDatenpasswortTrotzEigenerAenderungenAbgelehnt)
{
    const QString richtig = QStringLiteral("Passwort des Kontos");
    TerminListe::Container lokal;
    QByteArray daten = "[";
    for (int i = 1; i <= 6; ++i) {
        const QString id = QStringLiteral("EIGEN%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString text = QStringLiteral("Eigener Termin Nummer %1 mit Text").arg(i);
        lokal.push_back(Lokal(id, text, 0));
        daten += Datensatz(id, text, i) + ',';
    }
    daten += Datensatz("FREMD001", "Zahnarzttermin am Vormittag mit Anna und Ben", 7, 0, richtig) + ','
             + Datensatz("FREMD002", "Geburtstagsfeier im Garten, Kuchen mitbringen", 8, 0, richtig) + ']';
    const AbgleichErgebnis e = Abgleichen(daten, lokal, kPasswort);
    EXPECT_EQ(e.fehler, AbgleichFehler::Entschluesselung);
    EXPECT_TRUE(e.termine.empty());
}

// A record that cannot be read (its text does not decrypt to well-formed
// text, or is no encrypted string at all) is named and left as it is here;
// the rest of the answer merges and the revision moves past it.
TEST(Abgleich, UnlesbarerEintragBleibtUndDerRestKommt)
{
    QString kaputt = QStringLiteral("Zahnarzt am Vormittag");
    kaputt[4] = QChar(0xD800);
    TTermin ohneSchluessel;
    ohneSchluessel.TUID = QStringLiteral("NNNNNNNN");
    ohneSchluessel.Rev = 7;
    ohneSchluessel.DatumZeit = 46001;  // 10 December 2025
    ohneSchluessel.Text = QStringLiteral("kurz");
    const QByteArray daten = Feld({Datensatz("AAAAAAAA", "Kino mit Anna", 5), Datensatz("BBBBBBBB", kaputt, 6),
                                   TerminToJSONString(ohneSchluessel, false).toUtf8(),
                                   Datensatz("CCCCCCCC", "Markt", 4)});
    const AbgleichErgebnis e =
        Abgleichen(daten, {Lokal("BBBBBBBB", "Zahnarzt (lokal)", 0), Lokal("XXXXXXXX", "x", 1)}, kPasswort);
    ASSERT_EQ(e.fehler, AbgleichFehler::Keiner);
    ASSERT_TRUE(e.uebernommen);
    EXPECT_EQ(Bild(e.termine), (QStringList{"BBBBBBBB:Zahnarzt (lokal):0", "XXXXXXXX:x:1", "AAAAAAAA:Kino mit Anna:5",
                                            "CCCCCCCC:Markt:4"}));
    EXPECT_EQ(e.maxRev, 7);
    EXPECT_TRUE(e.statuszeilen.contains(
        QStringLiteral("Termin [Zahnarzt (lokal)] konnte nicht entschlüsselt werden und bleibt unverändert.")));
    EXPECT_TRUE(e.statuszeilen.contains(
        QStringLiteral("Ein Termin vom 10.12.2025 konnte nicht entschlüsselt werden und wurde nicht übernommen.")))
        << e.statuszeilen.join(QLatin1Char('|')).toStdString();
}

// A commit whose answer this computer could not take is sent again; the
// server refuses it as changed since, and returns its own record of it,
// which is that first commit: the same content, no conflict to report.
TEST(Abgleich, EigenerFrueherCommitIstKeinKonflikt)
{
    TTermin t;
    t.TUID = QStringLiteral("AAAAAAAA");
    t.Text = QStringLiteral("mein Text");
    t.Rev = 9;
    const QByteArray gespeichert = TerminToJSONString(t, true, kPasswort).toUtf8();
    QByteArray abgelehnt = TerminToJSONString(t, true, kPasswort).toUtf8();
    abgelehnt.replace("\"Rev\"", "\"del\":17,\"Rev\"");
    const AbgleichErgebnis e = Abgleichen(Feld({abgelehnt, gespeichert, Datensatz("BBBBBBBB", "fremd", 8, 17)}),
                                          {Lokal("AAAAAAAA", "mein Text", 0), Lokal("BBBBBBBB", "fremd", 0)},
                                          kPasswort);
    ASSERT_EQ(e.fehler, AbgleichFehler::Keiner);
    EXPECT_EQ(e.konflikte, QStringList{KonfliktMeldung(QStringLiteral("fremd"))});
    EXPECT_EQ(Bild(e.termine), (QStringList{"BBBBBBBB:fremd:0", "AAAAAAAA:mein Text:9"}));
}

TEST(Abgleich, KeinJsonFeldAendertNichts)
{
    const char* faelle[] = {"xxx", "<html><body>Wartung</body></html>", "{\"Typ\":0}",
                            "[{\"Typ\":0}", "abcde[]", "Muell"};
    for (const char* f : faelle) {
        const AbgleichErgebnis e = Abgleichen(QByteArray(f), {Lokal("AAAAAAAA", "A", 1)}, kPasswort);
        EXPECT_EQ(e.fehler, AbgleichFehler::KeinFeld) << f;
        EXPECT_FALSE(e.uebernommen) << f;
    }
    const AbgleichErgebnis zahl = Abgleichen("[1]", {}, kPasswort);
    EXPECT_EQ(zahl.fehler, AbgleichFehler::KeinDatensatz);
}

// A damaged answer whose record lacks its id or its revision is refused as
// a whole: such a record would otherwise join the list as a nameless entry
// or as a local change that the next commit sends back.
TEST(Abgleich, DatensatzOhneIdOderRevisionAendertNichts)
{
    // Takes an intact record and either removes one key or replaces its value. Undefined is the
    // default that means removal; a null value would not do, as it could also be a real JSON
    // value.
    const auto ohne = [](const char* schluessel, const QJsonValue& ersatz = QJsonValue::Undefined) {
        QJsonObject o = QJsonDocument::fromJson(Datensatz("CCCCCCCC", "Kaputt", 5)).object();
        if (ersatz.isUndefined())
            o.remove(QLatin1String(schluessel));
        else
            o.insert(QLatin1String(schluessel), ersatz);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    };
    const struct {
        const char* name;
        QByteArray datensatz;
    } faelle[] = {
        {"ohne TUID", ohne("TUID")},
        {"leere TUID", ohne("TUID", QString())},
        {"ohne Rev", ohne("Rev")},
        {"Rev 0", ohne("Rev", 0)},
        {"Rev negativ", ohne("Rev", -4)},
        {"Rev kein Wert", ohne("Rev", QStringLiteral("x"))},
    };
    const TerminListe::Container lokal = {Lokal("AAAAAAAA", "A", 1)};
    for (const auto& f : faelle) {
        // An intact record comes first in the answer, so the checks show that it is not kept when
        // a later one is refused.
        const AbgleichErgebnis e = Abgleichen(Feld({Datensatz("BBBBBBBB", "gut", 6), f.datensatz}), lokal, kPasswort);
        EXPECT_EQ(e.fehler, AbgleichFehler::KeinDatensatz) << f.name;
        EXPECT_FALSE(e.uebernommen) << f.name;
        EXPECT_TRUE(e.termine.empty()) << f.name;
    }
    // A refused change needs no revision of its own: it is only reported.
    QJsonObject konflikt = QJsonDocument::fromJson(Datensatz("AAAAAAAA", "mein Text", 9, 17)).object();
    konflikt.remove(QLatin1String("Rev"));
    const AbgleichErgebnis e =
        Abgleichen(Feld({QJsonDocument(konflikt).toJson(QJsonDocument::Compact)}), lokal, kPasswort);
    EXPECT_EQ(e.fehler, AbgleichFehler::Keiner);
    // The report needs only the text, which is still decrypted although the record has no
    // revision.
    EXPECT_EQ(e.konflikte, QStringList{KonfliktMeldung(QStringLiteral("mein Text"))});
}

// Two characters or less are the server's "nothing new": no error, nothing
// merged, the local entries untouched.
class KurzeAntwort : public ::testing::TestWithParam<const char*> {};

TEST_P(KurzeAntwort, HeisstNichtsNeues)
{
    const AbgleichErgebnis e = Abgleichen(QByteArray(GetParam()), {Lokal("AAAAAAAA", "A", 0)}, kPasswort);
    EXPECT_EQ(e.fehler, AbgleichFehler::Keiner);
    EXPECT_FALSE(e.uebernommen);
    EXPECT_TRUE(e.konflikte.isEmpty());
    EXPECT_TRUE(e.termine.empty());
}

INSTANTIATE_TEST_SUITE_P(Abgleich, KurzeAntwort, ::testing::Values("", "[]", "#", "xx", " ", "\r\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             QByteArray name = QByteArray(info.param).toHex();
                             return "Antwort_" + (name.isEmpty() ? std::string("leer") : name.toStdString());
                         });

TEST(Abgleich, BisVierZeichenVorDerKlammer)
{
    const QByteArray feld = Feld({Datensatz("AAAAAAAA", "A", 1)});
    // Up to four bytes before the opening bracket are skipped, whatever they are.
    for (const char* vorne : {"", "x", "\r\n", "abcd", "    "}) {
        const AbgleichErgebnis e = Abgleichen(QByteArray(vorne) + feld, {}, kPasswort);
        EXPECT_EQ(e.fehler, AbgleichFehler::Keiner) << vorne;
        EXPECT_TRUE(e.uebernommen) << vorne;
    }
    // An empty array is a valid answer without changes: there is no error, but nothing to apply
    // either.
    EXPECT_EQ(Abgleichen("[]", {}, kPasswort).fehler, AbgleichFehler::Keiner);
    EXPECT_FALSE(Abgleichen("[]", {}, kPasswort).uebernommen);
}

// A deletion arrives as an ordinary newer record with del set to 1. The entry is not taken out of
// the list but replaced by the marked one with the server's revision 8.
TEST(Abgleich, GeloeschterEintragErsetztDenLokalen)
{
    const AbgleichErgebnis e = Abgleichen(Feld({Datensatz("AAAAAAAA", "weg", 8, 1)}), {Lokal("AAAAAAAA", "weg", 7)},
                                          kPasswort);
    ASSERT_EQ(e.termine.size(), 1u);
    EXPECT_EQ(e.termine[0]->del, 1);
    EXPECT_EQ(e.termine[0]->Rev, 8);
}

// The evidence of single texts: letters, digits and blanks count for a
// text, characters that written text rarely holds against it, everything
// else not at all.
TEST(Abgleich, TextbefundJeZeichen)
{
    const struct {
        QString text;
        qint64 befund;
    } faelle[] = {
        {QStringLiteral("Arzt 10"), 7 * kGewoehnlich},
        {QStringLiteral("–€ä\r\n\t;"), 0},
        {QStringLiteral("漢字😀"), 0},
        {QString(), 0},
        {QString(QChar(0x0007)), kUngewoehnlich},
        {QString(QChar(0x007F)), kUngewoehnlich},
        {QString(QChar(0x0085)), kUngewoehnlich},
        {QString(QChar(0xD800)), kUngewoehnlich},                                  // lone high surrogate
        {QString(QChar(0xDC00)) + QStringLiteral("x"), kUngewoehnlich + kGewoehnlich},  // lone low surrogate
        {QString(QChar(0xF0B7)), kUngewoehnlich},                                  // private use
        {QString(QChar(0xFFFE)), kUngewoehnlich},                                  // noncharacter
        {QString(QChar(0x0378)), kUngewoehnlich},                                  // unassigned
        // Letters keep to one writing system besides Latin; the scripts of
        // Chinese, Japanese and Korean count as one.
        {QStringLiteral("Москва Moskau"), 6 * kGewoehnlich + kGewoehnlich},
        {QStringLiteral("東京とカタカナ한국"), 0},
        {QStringLiteral("Αθήνα Москва"), kGewoehnlich + 6 * kUngewoehnlich},
        {QStringLiteral("東京ꀀ"), kUngewoehnlich},                                 // a Yi letter after Han
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Textbefund(f.text), f.befund) << qPrintable(f.text);
}

// Large answers are read in parts; texts full of JSON punctuation must not
// move the part boundaries.
TEST(Abgleich, GrosseAntwortMitSatzzeichenInTexten)
{
    const int n = 9000;
    std::vector<TerminPtr> empfangen;
    for (int i = 0; i < n; ++i) {
        auto t = std::make_shared<TTermin>();
        t->Typ = TypSerie;
        t->TUID = QStringLiteral("ID%1").arg(i, 6, 10, QLatin1Char('0'));
        t->Text = QStringLiteral("Text %1").arg(i);
        t->setSTException(QStringLiteral("\"},{\\\"x\\\":[\"] , \\ %1").arg(i));
        t->Rev = i + 1;
        empfangen.push_back(t);
    }
    const QByteArray daten = TermineToJSONArray(empfangen, true, kPasswort);
    const AbgleichErgebnis e = Abgleichen(QByteArray("\r\n") + daten + QByteArray(" \r\n"), {}, kPasswort);
    ASSERT_EQ(e.fehler, AbgleichFehler::Keiner);
    ASSERT_EQ(e.termine.size(), std::size_t(n));
    for (int i = 0; i < n; i += 997) {
        EXPECT_EQ(e.termine[std::size_t(i)]->TUID, empfangen[std::size_t(i)]->TUID);
        EXPECT_EQ(e.termine[std::size_t(i)]->Text, empfangen[std::size_t(i)]->Text);
        EXPECT_EQ(e.termine[std::size_t(i)]->STException(), empfangen[std::size_t(i)]->STException());
    }
    EXPECT_EQ(e.maxRev, n);

    // Trailing bytes after the array, or a broken record anywhere, fail it as a whole.
    EXPECT_EQ(Abgleichen(daten + "x", {}, kPasswort).fehler, AbgleichFehler::KeinFeld);
    QByteArray kaputt = daten;
    kaputt.remove(kaputt.indexOf(",{\"Typ\"", kaputt.size() / 2), 1);  // two records without a comma
    EXPECT_EQ(Abgleichen(kaputt, {}, kPasswort).fehler, AbgleichFehler::KeinFeld);
}
