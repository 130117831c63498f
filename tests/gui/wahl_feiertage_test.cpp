// The holiday choice of the settings window over a data folder of its own:
// the country list from the ".hol" files, the stored country (by name, and
// by index for older settings), region and flag strings applied at the
// restore, the holiday tables loaded, and a changed choice applied when the
// window closes.
#include "dateihilfe.h"
#include "dialogs/einstellungsfenster.h"
#include "model/feiertage.h"
#include "model/stringtabelle.h"
#include "store/datenordner.h"
#include "store/feiertagswahl.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a table row by row; the first row given is the header.
StringTabelle Tabelle(const std::vector<QStringList>& zeilen)
{
    StringTabelle t;
    for (const QStringList& z : zeilen)
        t.ZeileAnhaengen(z);
    return t;
}

// A country table with the given regions and one holiday named after the
// country, so that the loaded table shows which file it came from.
StringTabelle Landestabelle(const QString& land, const QStringList& regionen)
{
    // Five fixed columns come first, so the regions start at column index 5.
    QStringList kopf{"Name", "Datum", "Verschiebung", "Versatz", "-"};
    QStringList tag{land + QStringLiteral("-Tag"), "01.05", "0", "0", ""};
    // One cell for each region, so the row is as wide as the header: with two regions both have
    // seven cells.
    for (int i = 0; i < regionen.size(); ++i)
        tag << QStringLiteral("1");
    return Tabelle({kopf + regionen, tag});
}

// The check marks in list order, ready to be compared with a flag string such as "011".
std::vector<bool> Haken(const QListWidget& liste)
{
    std::vector<bool> h;
    for (int i = 0; i < liste.count(); ++i)
        h.push_back(liste.item(i)->checkState() == Qt::Checked);
    return h;
}

QStringList Eintraege(const QComboBox& box)
{
    QStringList l;
    for (int i = 0; i < box.count(); ++i)
        l << box.itemText(i);
    return l;
}

class Feiertagswahl : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Saved when the fixture is constructed, before SetUp changes the global path.
    QString altDaten = DatenPfad;
    QString einstellungen;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The slash at the end is needed, as file names are appended to the path as they are.
        DatenPfad = dir.path() + QLatin1Char('/');
        einstellungen = DatenPfad + QStringLiteral("settings41.ini");
    }
    void TearDown() override
    {
        DatenPfad = altDaten;
        // The holiday tables are shared by the whole program, so they are created again once the
        // old path is back.
        FeiertagsTabellenErzeugen();
    }
    // The file's base name becomes the country's name in the list, and the one holiday in it
    // carries the same name.
    void Land(const QString& name, const QStringList& regionen = {"Nord", "Süd"})
    {
        TestdateiSchreiben(DatenPfad + name + QStringLiteral(".hol"), Landestabelle(name, regionen).ZuStream());
    }
    void Zusatz(const QStringList& tage)
    {
        // The sixth column is needed although its cells stay empty: a table with five columns
        // yields no optional days, as the table test below shows.
        std::vector<QStringList> zeilen{{"Name", "Datum", "Verschiebung", "Versatz", "-", "alle"}};
        for (const QString& t : tage)
            zeilen.push_back({t, "02.02", "0", "0", "", ""});
        TestdateiSchreiben(DatenPfad + QStringLiteral("additional.hol"), Tabelle(zeilen).ZuStream());
    }
    std::unique_ptr<IniSpeicher> Speicher(const QByteArray& form3 = {})
    {
        // Without lines the settings file is left as it is, so a second store can read what an
        // earlier window has saved.
        if (!form3.isEmpty())
            TestdateiSchreiben(einstellungen, "[Form3]\r\n" + form3);
        // The window gets a plain pointer to this store. The tests therefore create the store
        // before the window, so that it is destroyed after it.
        auto s = std::make_unique<IniSpeicher>();
        s->DateiSetzen(einstellungen);
        return s;
    }
};

}  // namespace

// Flags and list entries are matched by position. A text that is too short leaves the rest
// unchecked, surplus characters are dropped, and any character other than "1" counts as unchecked:
// "1x1 " gives on, off, on, off.
TEST(FeiertagswahlDaten, FlagTexteKuerzerUndLaengerAlsDieListe)
{
    struct Fall {
        const char* flags;
        int anzahl;
        std::vector<bool> haken;
    };
    const Fall faelle[] = {
        {"", 3, {false, false, false}},
        {"1", 4, {true, false, false, false}},
        {"0110", 4, {false, true, true, false}},
        {"1111111111", 3, {true, true, true}},
        {"1x1 ", 4, {true, false, true, false}},
        {"11", 0, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(feiertagswahl::FlagsAusText(QString::fromLatin1(f.flags), f.anzahl), f.haken) << f.flags;
    // The way back writes one character per entry, so an empty list gives an empty text.
    EXPECT_EQ(feiertagswahl::FlagText({true, false, false, true}), QStringLiteral("1001"));
    EXPECT_EQ(feiertagswahl::FlagText({}), QString());
}

TEST(FeiertagswahlDaten, GespeicherteIndizes)
{
    struct Fall {
        int index, anzahl, gewaehlt;
    };
    // An index outside the list falls back to 0, the entry for no country; 5 is already outside
    // for five entries. An empty list has no entry to fall back to and gives -1.
    const Fall faelle[] = {{3, 5, 3}, {4, 5, 4}, {5, 5, 0}, {99, 5, 0}, {-1, 5, 0}, {0, 0, -1}, {2, 0, -1}};
    for (const Fall& f : faelle)
        EXPECT_EQ(feiertagswahl::GespeicherterIndex(f.index, f.anzahl), f.gewaehlt) << f.index << "/" << f.anzahl;

    const std::vector<feiertagswahl::Land> laender{
        {feiertagswahl::KeinLand(), {}}, {"Belgien", "Belgien.hol"}, {"Österreich", "Österreich.hol"}};
    // The name wins over the index: 1 would be Belgien, but the stored name is found at 2.
    EXPECT_EQ(feiertagswahl::LandIndex(laender, "Österreich", 1), 2);
    EXPECT_EQ(feiertagswahl::LandIndex(laender, "Schweiz", 2), 0) << "a country that is gone is not replaced by its index";
    // Older settings hold no name, so the index decides, as long as it lies within the list; 3 is
    // one past the end here and gives 0.
    EXPECT_EQ(feiertagswahl::LandIndex(laender, {}, 1), 1);
    EXPECT_EQ(feiertagswahl::LandIndex(laender, {}, 3), 0);
}

TEST(FeiertagswahlDaten, RegionenUndZusatztageNurAusVollstaendigenTabellen)
{
    struct Fall {
        const char* name;
        StringTabelle tabelle;
        QStringList regionen, zusatztage;
    };
    // Regions are read from the header from the sixth column on, optional days from the first cell
    // of the rows below it. Both need a sixth column and at least one row after the header. In the
    // row with the short header, "A" has seven cells, so the table is seven wide and the second
    // region gets an empty name.
    const Fall faelle[] = {
        {"zwei Regionen", Tabelle({{"N", "D", "V", "O", "-", "Nord", "Süd"}, {"Tag", "01.01", "0", "0", "", "1", "1"}}),
         {"Nord", "Süd"}, {"Tag"}},
        {"nur 5 Spalten", Tabelle({{"N", "D", "V", "O", "-"}, {"Tag", "01.01", "0", "0", ""}}), {}, {}},
        {"nur die Kopfzeile", Tabelle({{"N", "D", "V", "O", "-", "Nord"}}), {}, {}},
        {"kurze Kopfzeile", Tabelle({{"N", "D", "V", "O", "-", "Nord"}, {"A", "01.01", "0", "0", "", "1", "1"}, {"B"}}),
         {"Nord", ""}, {"A", "B"}},
        {"leer", StringTabelle{}, {}, {}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(feiertagswahl::Regionen(f.tabelle), f.regionen) << f.name;
        EXPECT_EQ(feiertagswahl::Zusatztage(f.tabelle), f.zusatztage) << f.name;
    }
}

TEST_F(Feiertagswahl, LaenderSortiertOhneAdditionalUndOhneOrdner)
{
    // The mix of cases and the umlaut test the sorting: "belgien" comes before "Deutschland", and
    // "Österreich" stands between that and "Polen" and not behind "Schweiz".
    for (const char* name : {"Schweiz", "Österreich", "belgien", "Deutschland"})
        Land(QString::fromUtf8(name));
    // An extension in capitals counts as well, and the file name is handed on in its own spelling.
    TestdateiSchreiben(DatenPfad + QStringLiteral("Polen.HOL"), Landestabelle("Polen", {"P"}).ZuStream());
    Zusatz({"Valentinstag"});
    // Four things must stay out of the list: the file with the optional days, a folder with the
    // right extension, a file without a base name and a file of another type.
    ASSERT_TRUE(QDir(DatenPfad).mkdir(QStringLiteral("Ordner.hol")));
    TestdateiSchreiben(DatenPfad + QStringLiteral(".hol"), "");
    TestdateiSchreiben(DatenPfad + QStringLiteral("notizen.txt"), "x");

    QStringList namen, dateien;
    for (const feiertagswahl::Land& l : feiertagswahl::Laender(DatenPfad)) {
        namen << l.name;
        dateien << l.datei;
    }
    EXPECT_EQ(namen, QStringList({"_   - keine -", "belgien", "Deutschland", "Österreich", "Polen", "Schweiz"}));
    EXPECT_EQ(dateien, QStringList({"", "belgien.hol", "Deutschland.hol", "Österreich.hol", "Polen.HOL", "Schweiz.hol"}));
    // With no data folder the list still has its first entry, the one for no country.
    EXPECT_EQ(feiertagswahl::Laender(QString()).size(), 1u);
}

TEST_F(Feiertagswahl, OrdnerOhneHolDateiBietetNurKeinLand)
{
    // Index 2 points to nothing in a folder without country files, so the choice falls back to 0,
    // and the stored region is dropped as well.
    auto s = Speicher("FeiertagLand_Tag=2\r\nFeiertagBundesland_Tag=1\r\n");
    TForm3 f(s.get());
    EXPECT_EQ(Eintraege(*f.FeiertagLand), QStringList{"_   - keine -"});
    EXPECT_EQ(f.FeiertagLand->currentIndex(), 0);
    EXPECT_EQ(f.FeiertagBundesland->count(), 0);
    EXPECT_EQ(f.AdditionalFT->count(), 0);
    EXPECT_EQ(FeiertagsRegion, -1);
    EXPECT_EQ(FeiertagsTabelle.Zeilen(), 0);
}

TEST_F(Feiertagswahl, WiederherstellenWaehltLandRegionUndLaedtDieTabellen)
{
    for (const char* name : {"Schweiz", "Österreich", "Belgien", "Deutschland"})
        Land(QString::fromUtf8(name), {"Nord", "Mitte", "Süd"});
    Zusatz({"Valentinstag", "Muttertag", "Halloween"});
    // The index counts the entry for no country as 0, so the sorted list runs Belgien 1,
    // Deutschland 2, Österreich 3. Both flag strings differ in length from their lists on purpose.
    auto s = Speicher("FeiertagLand_Tag=3\r\nFeiertagBundesland_Tag=2\r\nAndereSpezielleTageLabel_Hint=1010\r\n"
                      "AdditionalFT_Hint=0110111\r\n");
    TForm3 f(s.get());

    EXPECT_EQ(f.FeiertagLand->count(), 5);
    EXPECT_EQ(f.FeiertagLand->currentText(), QStringLiteral("Österreich")) << "the fourth entry of the sorted list";
    EXPECT_EQ(Eintraege(*f.FeiertagBundesland), QStringList({"Nord", "Mitte", "Süd"}));
    EXPECT_EQ(f.FeiertagBundesland->currentIndex(), 2);
    // Four flags for eight entries: "1010" sets the first and third, and the rest stay unchecked.
    EXPECT_EQ(Haken(*f.SpecialFT), std::vector<bool>({true, false, true, false, false, false, false, false}));
    ASSERT_EQ(f.AdditionalFT->count(), 3);
    EXPECT_EQ(f.AdditionalFT->item(2)->text(), QStringLiteral("Halloween"));
    // Seven flags for three entries: of "0110111" the list takes the leading "011".
    EXPECT_EQ(Haken(*f.AdditionalFT), std::vector<bool>({false, true, true}));

    EXPECT_EQ(FeiertagsTabelle.Zelle(1, 0), QStringLiteral("Österreich-Tag"));
    // The header and three days.
    EXPECT_EQ(ZusatzFeiertagsTabelle.Zeilen(), 4);
    EXPECT_EQ(FeiertagsRegion, 2);
    EXPECT_EQ(JahreszeitFlags, QStringLiteral("1010"));
    // The global keeps the text as it was stored, including the flags for which the list has no
    // entry.
    EXPECT_EQ(ZusatzFeiertagFlags, QStringLiteral("0110111"));
}

TEST_F(Feiertagswahl, GespeicherteIndizesAusserhalbDerListen)
{
    Land(QStringLiteral("Deutschland"));
    {
        // The list has two entries, so index 9 selects no country; then there are no regions
        // either, whatever index was stored for them.
        auto s = Speicher("FeiertagLand_Tag=9\r\nFeiertagBundesland_Tag=5\r\n");
        TForm3 f(s.get());
        EXPECT_EQ(f.FeiertagLand->currentIndex(), 0);
        EXPECT_EQ(f.FeiertagBundesland->count(), 0);
        EXPECT_EQ(FeiertagsTabelle.Zeilen(), 0);
    }
    // Here the country is valid but has two regions, so the region index 5 falls back to the first
    // one.
    auto s = Speicher("FeiertagLand_Tag=1\r\nFeiertagBundesland_Tag=5\r\n");
    TForm3 f(s.get());
    EXPECT_EQ(f.FeiertagLand->currentText(), QStringLiteral("Deutschland"));
    EXPECT_EQ(f.FeiertagBundesland->currentIndex(), 0);
    EXPECT_EQ(FeiertagsRegion, 0);
}

TEST_F(Feiertagswahl, NeueLanddateiWechseltDasGewaehlteLandNicht)
{
    Land(QStringLiteral("Deutschland"));
    Land(QStringLiteral("Österreich"));
    {
        auto s = Speicher("FeiertagLand_Tag=2\r\n");
        TForm3 f(s.get());
        ASSERT_EQ(f.FeiertagLand->currentText(), QStringLiteral("Österreich"));
        // Saving also writes the country's name. The index alone would point to another country as
        // soon as a new file changes the order.
        ASSERT_TRUE(f.EinstellungenSpeichern());
    }
    Land(QStringLiteral("Albanien"));
    // Called without lines, so the settings saved by the first window are read again. Österreich
    // has moved from index 2 to 3, and the stored index 2 would now be Deutschland.
    auto s = Speicher();
    TForm3 f(s.get());
    EXPECT_EQ(f.FeiertagLand->count(), 4);
    EXPECT_EQ(f.FeiertagLand->currentText(), QStringLiteral("Österreich"));
    EXPECT_EQ(FeiertagsTabelle.Zelle(1, 0), QStringLiteral("Österreich-Tag"));
}

TEST_F(Feiertagswahl, FehlendeLanddateiLaesstRegionenUndTabelleLeer)
{
    Land(QStringLiteral("Deutschland"));
    auto s = Speicher("FeiertagLand_Tag=1\r\n");
    TForm3 f(s.get());
    ASSERT_EQ(f.FeiertagBundesland->count(), 2);
    // The file goes after the window has listed it, so the country is still selected while its
    // table can no longer be read.
    ASSERT_TRUE(QFile::remove(DatenPfad + QStringLiteral("Deutschland.hol")));
    f.FeiertagLandChange();
    EXPECT_EQ(f.FeiertagBundesland->count(), 0);
    // The handler that follows a restore is called directly, to load the tables again for the
    // selected country.
    f.JvFormStorage1AfterRestorePlacement();
    EXPECT_EQ(FeiertagsTabelle.Zeilen(), 0);
    EXPECT_EQ(FeiertagsRegion, -1);
}

TEST_F(Feiertagswahl, LandwechselWirdBeimSchliessenAngewendet)
{
    Land(QStringLiteral("Deutschland"), {"Bayern", "Berlin"});
    Land(QStringLiteral("Österreich"), {"Tirol", "Wien", "Kärnten"});
    Zusatz({"Valentinstag", "Muttertag"});
    auto s = Speicher("FeiertagLand_Tag=1\r\n");
    TForm3 f(s.get());
    QSignalSpy geaendert(&f, &TForm3::FeiertagsauswahlGeaendert);

    // Closing without a change applies nothing.
    f.show();
    // The mark on Bundesland2 is still unset, so this close has nothing to apply and sends no
    // signal.
    f.dxButton1->click();
    EXPECT_EQ(geaendert.count(), 0);

    f.show();
    EXPECT_EQ(TagVon(f.Bundesland2), 0);
    f.FeiertagLand->setCurrentIndex(2);
    // Setting the index from code does not send activated(), which Qt keeps for a choice by the
    // user. The test sends it itself, here and for the region.
    Q_EMIT f.FeiertagLand->activated(2);
    EXPECT_EQ(TagVon(f.Bundesland2), 17);
    EXPECT_EQ(Eintraege(*f.FeiertagBundesland), QStringList({"Tirol", "Wien", "Kärnten"}));
    EXPECT_EQ(FeiertagsTabelle.Zelle(1, 0), QStringLiteral("Deutschland-Tag")) << "applied only at the close";
    f.FeiertagBundesland->setCurrentIndex(1);
    Q_EMIT f.FeiertagBundesland->activated(1);
    // The region's global follows at once, while the holiday table waits for the close.
    EXPECT_EQ(FeiertagsRegion, 1);
    f.AdditionalFT->item(1)->setCheckState(Qt::Checked);
    f.dxButton1->click();

    // Country, region and a check mark were changed, yet the close announces them together with a
    // single signal.
    EXPECT_EQ(geaendert.count(), 1);
    // The close fills the lists again. They must be emptied first, or the two countries and the
    // entry for none would show up twice.
    EXPECT_EQ(f.FeiertagLand->count(), 3) << "no country listed twice";
    EXPECT_EQ(f.AdditionalFT->count(), 2) << "no optional day listed twice";
    EXPECT_EQ(f.FeiertagLand->currentText(), QStringLiteral("Österreich"));
    EXPECT_EQ(f.FeiertagBundesland->currentIndex(), 1);
    EXPECT_EQ(Haken(*f.AdditionalFT), std::vector<bool>({false, true}));
    EXPECT_EQ(FeiertagsTabelle.Zelle(1, 0), QStringLiteral("Österreich-Tag"));
    EXPECT_EQ(FeiertagsRegion, 1);
    // The text is as long as the list of optional days, with the second one checked.
    EXPECT_EQ(ZusatzFeiertagFlags, QStringLiteral("01"));

    QFile ini(einstellungen);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    // The line breaks on both sides make sure that a whole line matches and not the end or start
    // of a longer one. Name and index are both written.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nFeiertagLand_Text=Österreich\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nFeiertagLand_Tag=2\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nAdditionalFT_Hint=01\r\n"))) << text.toStdString();
}

TEST_F(Feiertagswahl, HakenUndKnoepfeSetzenDieMarke)
{
    Zusatz({"Valentinstag", "Muttertag", "Halloween"});
    auto s = Speicher();
    TForm3 f(s.get());
    struct Fall {
        const char* name;
        std::function<void()> tun;
        QString sonderTage, zusatzTage;
    };
    // The rows run in this order on the same window, and each one builds on the state before it.
    // The single check mark at index 3 follows "keine speziellen" and gives "00010000"; the space
    // key later adds index 0 and makes it "10010000". The hidden box changes no check mark but
    // must still set the mark for a change.
    const std::vector<Fall> faelle{
        {"alle speziellen", [&] { f.Button8->click(); }, "11111111", "000"},
        {"keine speziellen", [&] { f.Button9->click(); }, "00000000", "000"},
        {"alle weiteren", [&] { f.BitBtn1->click(); }, "00000000", "111"},
        {"ein Haken", [&] { f.SpecialFT->item(3)->setCheckState(Qt::Checked); }, "00010000", "111"},
        {"keine weiteren", [&] { f.BitBtn2->click(); }, "00010000", "000"},
        {"verstecktes Bundesland", [&] { Q_EMIT f.Bundesland_versteckt->activated(2); }, "00010000", "000"},
        {"Leertaste", [&] {
             // The space key toggles the current item, so a row has to be current first. The key
             // goes to the viewport, as real input in the list does.
             f.SpecialFT->setCurrentRow(0);
             QTest::keyClick(f.SpecialFT->viewport(), Qt::Key_Space);
         }, "10010000", "000"},
    };
    for (const Fall& fall : faelle) {
        // Cleared before each row, so that every action has to set the mark by itself and cannot
        // live on the one before.
        TagSetzen(f.Bundesland2, 0);
        fall.tun();
        EXPECT_EQ(TagVon(f.Bundesland2), 17) << fall.name;
        // The step before saving turns the check marks into flag texts and stores them as hints,
        // where the next lines read them.
        f.JvFormStorage1BeforeSavePlacement();
        EXPECT_EQ(HintVon(f.AndereSpezielleTageLabel), fall.sonderTage) << fall.name;
        EXPECT_EQ(HintVon(f.AdditionalFT), fall.zusatzTage) << fall.name;
    }
}
