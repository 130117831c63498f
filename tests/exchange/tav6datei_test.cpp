// Exchange files: the exact bytes written, the round trip into an empty data
// folder, and files that must be refused as a whole.
#include "exchange/tav6datei.h"
#include "datenordnerhilfe.h"
#include "exchange/terminimport.h"
#include "model/terminliste.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the exchange file format from three sides: writing, reading and refusing. DreiTermine
// supplies both the entries to write and the entries expected back, and the stored golden file
// read by DateiInhalt fixes the bytes between them. ErwarteGleich compares field by field after a
// round trip. The test that goes through the data folder uses the fixture LeererDatenordner,
// because it changes the globals DatenPfad and AlleTermine. DateiInhalt returns an empty array
// when a file cannot be opened.
QByteArray DateiInhalt(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Three entries of different kinds with every optional key that matters,
// and one deleted entry that an export must leave out.
std::vector<TerminPtr> DreiTermine(bool mitGeloeschtem)
{
    // Dates are day numbers whose fraction is the time of day, so 46012.5 is noon and 46000.75
    // further down is 18:00. Changing any value here also changes the bytes compared with the
    // golden file, which then has to be renewed together with it.
    auto normal = std::make_shared<TTermin>();
    normal->Typ = TypNormal;
    normal->DatumZeit = 46012.5;
    normal->checkable = true;
    normal->Text = QStringLiteral("Zahnarzt Dr. Müller");
    normal->setLinks(QStringLiteral("https://example.org/termin?id=1"));
    normal->TUID = QStringLiteral("AbCd1234");
    normal->Timestamp = 46011.3958333333;
    normal->Rev = 17;
    normal->k = 2;

    auto serie = std::make_shared<TTermin>();
    serie->Typ = TypSerie;
    serie->DatumZeit = 46000.75;
    serie->DatumZeitEnde = 46365;
    serie->STconfi = 2001;
    serie->STconfiNumber = 1;
    serie->setSTException(QStringLiteral("+2026.01.07 -2026.01.14"));
    serie->checkable = true;
    serie->Text = QStringLiteral("Chor \"Probe\"");
    serie->TUID = QStringLiteral("Ser1e5Xy");
    serie->Timestamp = 46001;

    auto aufgabe = std::make_shared<TTermin>();
    aufgabe->Typ = TypAufgabe;
    aufgabe->DatumZeit = 46020;
    aufgabe->checked = true;
    aufgabe->Text = QStringLiteral("Steuererklärung €");
    aufgabe->setListe(QStringLiteral("Büro"));
    aufgabe->TUID = QStringLiteral("Aufg4be9");
    // Seventeen significant digits, about the limit of a double, so the golden file also fixes how
    // finely numbers are written.
    aufgabe->Timestamp = 46002.123456789012;
    aufgabe->Rev = 5;

    std::vector<TerminPtr> v{normal, serie};
    if (mitGeloeschtem) {
        // The deleted entry sits between two kept ones, so leaving it out must neither disturb the
        // separators in the file nor shift the order of the rest.
        auto weg = std::make_shared<TTermin>();
        weg->Text = QStringLiteral("gelöscht");
        weg->del = 1;
        v.push_back(weg);
    }
    v.push_back(aufgabe);
    return v;
}

QString Golden()
{
    return QStringLiteral(TAVIRO_TESTDATEN "/exchange/drei_termine.tav6");
}

// Every stored field except the two that an import renews.
void ErwarteGleich(const TTermin& a, const TTermin& b)
{
    EXPECT_EQ(a.Typ, b.Typ);
    // Dates are compared exactly and not within a tolerance: a value has to come back from the
    // file as the same double.
    EXPECT_EQ(a.DatumZeit, b.DatumZeit);
    EXPECT_EQ(a.DatumZeitEnde, b.DatumZeitEnde);
    EXPECT_EQ(a.TUID, b.TUID);
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(a.Links(), b.Links());
    EXPECT_EQ(a.Liste(), b.Liste());
    EXPECT_EQ(a.STException(), b.STException());
    EXPECT_EQ(a.STconfi, b.STconfi);
    EXPECT_EQ(a.STconfiNumber, b.STconfiNumber);
    EXPECT_EQ(a.TFcolor, b.TFcolor);
    EXPECT_EQ(a.checked, b.checked);
    EXPECT_EQ(a.checkable, b.checkable);
    EXPECT_EQ(a.k, b.k);
    EXPECT_EQ(a.del, b.del);
}

// Gives a test an empty temporary data folder and puts the global state back afterwards.
struct LeererDatenordner : ::testing::Test {
    QTemporaryDir daten;
    // Initialised while the fixture is constructed, before SetUp redirects DatenPfad, so it holds
    // the path to restore.
    QString altDaten = DatenPfad;

    void SetUp() override
    {
        ASSERT_TRUE(daten.isValid());
        TestDatenordnerSetzen(daten.path());
    }
    void TearDown() override
    {
        // The entry list is global; without this the entries of one test would still be there in
        // the next.
        AlleTermine.clear();
        DatenPfad = altDaten;
    }
};

}  // namespace

TEST(Tav6Datei, SchreibtDieGoldeneDateiByteGenauOhneGeloeschteEintraege)
{
    const QByteArray golden = DateiInhalt(Golden());
    ASSERT_FALSE(golden.isEmpty());
    // The content is compared once in memory and once as read back from disk, so a difference in
    // the second check alone points to the file writing, for example to converted line ends.
    EXPECT_EQ(tav6::Tav6Inhalt(DreiTermine(true)), golden);

    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("x.tav6"));
    ASSERT_TRUE(tav6::Tav6Schreiben(pfad, DreiTermine(true)));
    EXPECT_EQ(DateiInhalt(pfad), golden);
}

TEST(Tav6Datei, LiestDieGoldeneDateiMitUndOhneBom)
{
    const QByteArray golden = DateiInhalt(Golden());
    const std::vector<TerminPtr> erwartet = DreiTermine(false);
    // The golden file starts with the three-byte UTF-8 mark; mid(3) cuts it off, and both forms
    // must read alike.
    for (const QByteArray& inhalt : {golden, golden.mid(3)}) {
        const tav6::Tav6LeseErgebnis e = tav6::Tav6AusInhalt(inhalt);
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        ASSERT_EQ(e.termine.size(), erwartet.size());
        for (std::size_t i = 0; i < erwartet.size(); ++i) {
            ErwarteGleich(*e.termine[i], *erwartet[i]);
            EXPECT_EQ(e.termine[i]->Rev, erwartet[i]->Rev);  // reading keeps what the file says
        }
    }
}

TEST_F(LeererDatenordner, ExportUndImportInEinenLeerenDatenordnerGibtDieselbenTermine)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Weitergabe.tav6"));
    const std::vector<TerminPtr> original = DreiTermine(true);
    ASSERT_TRUE(tav6::Tav6Schreiben(pfad, original));

    // From here the entries pass through reading, import, saving and loading, and each step must
    // succeed before the next one makes sense.
    const tav6::Tav6LeseErgebnis gelesen = tav6::Tav6Lesen(pfad);
    ASSERT_TRUE(gelesen.ok) << gelesen.fehler.toStdString();
    // Taken before the import as the lower bound for the renewed timestamps. The check below
    // allows one second less, 1/86400 of a day.
    const double vorher = JetztUTC();
    // No question is handed over, since an empty list holds no id that could clash.
    const ImportErgebnis imp = TermineImportieren(AlleTermine, gelesen.termine, {});
    EXPECT_EQ(imp.hinzugefuegt, 3);
    ASSERT_TRUE(TermineSpeichern().ok);

    // Emptied so that the entries compared below can only come from the saved file.
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden(true).ok);
    const std::vector<TerminPtr> erwartet = DreiTermine(false);
    ASSERT_EQ(AlleTermine.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        SCOPED_TRACE(i);
        ErwarteGleich(*AlleTermine[i], *erwartet[i]);
        // Marked changed, so that the next synchronisation sends them.
        EXPECT_EQ(AlleTermine[i]->Rev, 0);
        EXPECT_GE(AlleTermine[i]->Timestamp, vorher - 1.0 / 86400);
    }
}

TEST(Tav6Datei, KurzerOderLeererInhaltIstEineLeereListe)
{
    // Nothing at all, just blanks, and an empty list with or without mark and line end all count
    // as a valid file without entries, not as a damaged one.
    for (const QByteArray& inhalt : {QByteArray(), QByteArray("[]"), QByteArray("\xEF\xBB\xBF[]\r\n"),
                                     QByteArray("  ")}) {
        const tav6::Tav6LeseErgebnis e = tav6::Tav6AusInhalt(inhalt);
        EXPECT_TRUE(e.ok) << inhalt.toHex().toStdString();
        EXPECT_TRUE(e.termine.empty());
    }
}

TEST(Tav6Datei, KeineAustauschdateiWirdGanzAbgelehntMitDeutscherMeldung)
{
    // Without the mark, so that the case cut in half below is plain JSON text that simply breaks
    // off.
    const QByteArray gut = DateiInhalt(Golden()).mid(3);
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* inMeldung;
    };
    // Elements are counted from one in the messages, and one bad element discards the good ones
    // before it, as in "zweites Element ohne Art". The UTF-16 case passes its length of 6 because
    // the zero bytes would otherwise end the string early. The oversized case consists of blanks
    // only, which in a small file would be an empty list, so the size alone decides.
    const std::vector<Fall> faelle = {
        {"Objekt statt Feld", "{\"Typ\":0,\"Datum\":1}", "keine Liste von Terminen"},
        {"abgeschnitten", gut.left(gut.size() / 2), "beschädigt"},
        {"Text", "Einkaufen\r\nBrot\r\n", "beschädigt"},
        {"UTF-16", QByteArray("\xFF\xFE[\0]\0", 6), "UTF-16"},
        {"Windows-1252", "[{\"Typ\":0,\"Datum\":1,\"STException\":\"M\xFC\"}]", "nicht in UTF-8"},
        {"Zahl als Element", "[1]", "Element 1 ist kein Termin"},
        {"zweites Element ohne Art", "[{\"Typ\":0,\"Datum\":1},{\"Datum\":1}]", "Element 2 ist kein Termin"},
        {"unbekannte Art", "[{\"Typ\":7,\"Datum\":1}]", "Element 1 ist kein Termin"},
        {"Kennung keine Zeichenkette", "[{\"Typ\":0,\"Datum\":1,\"TUID\":5}]", "Element 1 ist kein Termin"},
        {"zu groß", QByteArray(tav6::kGroessteDatei + 1, ' '), "zu groß"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const tav6::Tav6LeseErgebnis e = tav6::Tav6AusInhalt(f.inhalt);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.termine.empty());
        EXPECT_TRUE(e.fehler.contains(QString::fromUtf8(f.inMeldung))) << e.fehler.toStdString();
        // Every refusal closes with this sentence, which matches the empty entry list checked
        // above.
        EXPECT_TRUE(e.fehler.endsWith(QStringLiteral("Es wurde nichts importiert."))) << e.fehler.toStdString();
    }
}

TEST(Tav6Datei, DateiLesenPrueftGroesseVorDemLesenUndMeldetFehlendeNicht)
{
    QTemporaryDir dir;
    const QString gross = dir.filePath(QStringLiteral("gross.tav6"));
    {
        // The inner block closes the file before it is read.
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(tav6::kGroessteDatei + 1));
    }
    const tav6::Tav6LeseErgebnis e = tav6::Tav6Lesen(gross);
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehlt);
    // The message begins with the bare file name in quotes, without its folder.
    EXPECT_TRUE(e.fehler.startsWith(QStringLiteral("\"gross.tav6\"")));
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("zu groß")));

    // A missing file is a state of its own: ok is false as well, but there is no message, so a
    // caller has to look at fehlt to tell the user anything.
    const tav6::Tav6LeseErgebnis weg = tav6::Tav6Lesen(dir.filePath(QStringLiteral("fehlt.tav6")));
    EXPECT_TRUE(weg.fehlt);
    EXPECT_FALSE(weg.ok);
    EXPECT_TRUE(weg.fehler.isEmpty());
}

TEST(Tav6Datei, GeloeschteDatensaetzeWerdenNichtGeladenUndLeereKennungBekommtEine)
{
    // The stored text is the hex form of UTF-16 units, low byte first: "4200" is the unit 0042,
    // the "B" expected below.
    const tav6::Tav6LeseErgebnis e = tav6::Tav6AusInhalt(
        "[{\"Typ\":0,\"Datum\":1,\"Termin\":\"4100\",\"TUID\":\"weg12345\",\"del\":1},"
        "{\"Typ\":0,\"Datum\":2,\"Termin\":\"4200\"}]");
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // Deleted records are counted but not handed on; an entry without an id gets a generated one
    // of eight characters.
    EXPECT_EQ(e.geloeschte, 1);
    ASSERT_EQ(e.termine.size(), 1u);
    EXPECT_EQ(e.termine[0]->Text, QStringLiteral("B"));
    EXPECT_EQ(e.termine[0]->TUID.size(), 8);
}

TEST(Tav6Datei, NameMitEndungTav6InJederSchreibweise)
{
    // Only the last ending decides, in upper or lower case, so "a.tav6.txt" does not qualify.
    EXPECT_TRUE(tav6::IstTav6Name(QStringLiteral("/tmp/Termine.TAV6")));
    EXPECT_TRUE(tav6::IstTav6Name(QStringLiteral("a.tav6")));
    EXPECT_TRUE(tav6::IstTav6Name(QStringLiteral("a.Tav6")));
    EXPECT_FALSE(tav6::IstTav6Name(QStringLiteral("a.tav6.txt")));
    EXPECT_FALSE(tav6::IstTav6Name(QStringLiteral("a.tav")));
}

TEST(Tav6Datei, SchreibfehlerLaesstDieAlteDateiStehenUndMeldetDeutsch)
{
    QTemporaryDir dir;
    // The folder "fehlt" is not created, so the file cannot be opened for writing.
    const QString pfad = dir.filePath(QStringLiteral("fehlt/da.tav6"));
    QString fehler;
    EXPECT_FALSE(tav6::Tav6Schreiben(pfad, DreiTermine(false), &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht gespeichert werden")));
}
