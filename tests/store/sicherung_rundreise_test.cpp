// A backup taken over again: every data file comes back byte for byte, the
// settings only when asked for, and a take-over that cannot complete
// replaces nothing.
#include "datenordnerhilfe.h"
#include "dateihilfe.h"
#include "model/terminliste.h"
#include "platform/sicheresschreiben.h"
#include "platform/zip.h"
#include "store/codec.h"
#include "store/sicherung.h"
#include "store/termindatei.h"
#include "store/wiederherstellen.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Compares only the end of the relative path, so "settings41.ini" at the top and
// "anna/settings41.ini" below a prefix both count. The comparison is case-sensitive, which suits
// the spellings SetUp writes.
bool IstEinstellungsdatei(const QString& relativ)
{
    return relativ.endsWith(QLatin1String("settings41.ini"));
}

// One parameter set of the round trip. The prefix is either empty or ends in a slash, because it
// is put in front of file names as it stands.
struct RundreiseFall {
    // Becomes the last part of the googletest name, so it must be unique among the cases and hold
    // only letters, digits and underscores.
    const char* name;
    QString praefix;
    bool mitEinstellungen;
};

// A data folder that holds every kind of data file, its backup, and a
// second data folder with other contents for every one of them.
class Rundreise : public ::testing::TestWithParam<RundreiseFall> {
protected:
    // The order counts: both folders are filled first, then the backup is taken from alt, then it
    // is unpacked. A fatal assertion here keeps the test body from running, so no test works on a
    // half-made archive.
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The trailing slash is needed, since every path below is made by plain concatenation,
        // such as alt + name.
        alt = m_tmp.filePath("alt/");
        daten = m_tmp.filePath("daten/");
        // The note of 2024-12-31 gives its length because it contains a zero byte, at which a
        // plain C string would end. 15 is 10 bytes of "Silvester ", 2 for the umlaut, the zero
        // byte, 0xFF and the terminator of the literal. The entries of termine.dat are
        // deliberately not in alphabetical order.
        for (const auto& [name, inhalt] : std::map<QString, QByteArray>{
                 {"termine.dat", TermindateiMit({"Zahnarzt", "Geburtstag Anna", "Steuer"})},
                 {"Todo.txt", "\xEF\xBB\xBFMilch\r\nBrot\r\n"},
                 {"Kategorien.dat", "Privat\r\nArbeit\r\nSport\r\n"},
                 {"MeineHilfe.txt", "Meine eigene Hilfe\r\n"},
                 {"melodie.ini", "[Melodie]\r\nTon1=440,200\r\n"},
                 {"2024-01-05.txt", "Tagesnotiz vom 5. Januar"},
                 {"2024-12-31.txt", QByteArray("Silvester \xC3\xA4\x00\xFF", 15)},
                 {"settings41.ini", "[Form3]\r\nerster=Start\r\n"},
                 {"anna/settings41.ini", "[Form3]\r\nAnna=1\r\n"},
                 {"bert/settings41.ini", "[Form3]\r\nBert=1\r\n"},
             }) {
            TestdateiSchreiben(alt + name, inhalt);
            // Same names, but different bytes in each file, so a file that was left alone can be
            // told from one that was restored.
            TestdateiSchreiben(daten + name, "anders: " + name.toUtf8());
        }
        // Exists only in alt. If an older backup were packed and taken over as well, daten would
        // gain an extra file and the size check of the round trip would fail.
        TestdateiSchreiben(alt + "Sicherungen/Taviro_Sicherung_2024-01-01.zip", "keine Daten");
        archiv = m_tmp.filePath("sicherung.zip");
        const SicherungsErgebnis s = CreateBackup(archiv, alt);
        ASSERT_TRUE(s.ok) << s.fehler.toStdString();
        entpackt = m_tmp.filePath("entpackt/");
        QDir().mkpath(entpackt);
        const zipdatei::Ergebnis x = zipdatei::SicherEntpacken(archiv, entpackt);
        ASSERT_TRUE(x.ok) << x.fehler.toStdString();
    }

    // Reads the unpacked backup as a user with this prefix would and plans the copies into daten,
    // without writing anything yet. It uses EXPECT because the fatal ASSERT macros need a function
    // returning void.
    std::vector<Kopie> Planen(const QString& praefix, bool mitEinstellungen) const
    {
        const Vorschau v = OrdnerLesen(entpackt, praefix);
        EXPECT_TRUE(v.ok) << v.fehler.toStdString();
        return KopienPlanen(v.dateien, daten, praefix, mitEinstellungen);
    }

    // Declared as a member so that each test gets a fresh folder, which is removed with its
    // contents when the fixture is destroyed.
    QTemporaryDir m_tmp;
    QString alt, daten, archiv, entpackt;
};

}  // namespace

TEST_P(Rundreise, JedeDatendateiKommtZurueck)
{
    const RundreiseFall& f = GetParam();
    // Must be taken before the take-over: it supplies the expected contents of the settings files
    // that are to stay.
    const auto vorher = OrdnerInhalt(daten);

    const UebernahmeErgebnis e = DatenUebernehmen(Planen(f.praefix, f.mitEinstellungen));
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();

    const auto gesichert = OrdnerInhalt(alt);
    const auto nachher = OrdnerInhalt(daten);
    for (const auto& [name, inhalt] : gesichert) {
        if (name.endsWith(QLatin1String(".zip")))
            continue;
        const bool zurueck = f.mitEinstellungen || !IstEinstellungsdatei(name);
        // Fatal, because at() on the next line would throw for a missing name.
        ASSERT_TRUE(nachher.count(name)) << name.toStdString();
        EXPECT_EQ(nachher.at(name), zurueck ? inhalt : vorher.at(name)) << name.toStdString();
    }
    // Both folders start with the same ten names apart from the archive in alt, so an unchanged
    // count means that nothing was added.
    EXPECT_EQ(nachher.size(), vorher.size()) << "nothing else appears, no temporary file is left";

    // As after the restart: the program reads the restored entries.
    const QString frueher = DatenPfad;
    TestDatenordnerSetzen(m_tmp.filePath("daten"));
    // The result is kept in a variable and checked only after the list and DatenPfad have been put
    // back, so that a failure cannot leave global state behind for later tests.
    const bool geladen = TermineLaden(true).ok;
    QStringList texte;
    for (const TerminPtr& t : AlleTermine)
        texte << t->Text;
    // The file holds Zahnarzt first; sorting makes the comparison independent of the order of
    // entries.
    texte.sort();
    AlleTermine.clear();
    DatenPfad = frueher;
    EXPECT_TRUE(geladen);
    EXPECT_EQ(texte, (QStringList{"Geburtstag Anna", "Steuer", "Zahnarzt"}));
}

// Crosses an empty and a set prefix with settings wanted or not. The lambda replaces the numbers
// googletest would use with the name of the case.
INSTANTIATE_TEST_SUITE_P(Faelle, Rundreise,
                         ::testing::Values(RundreiseFall{"MitEinstellungen", QString(), true},
                                           RundreiseFall{"OhneEinstellungen", QString(), false},
                                           RundreiseFall{"MitPraefixUndEinstellungen", "anna/", true},
                                           RundreiseFall{"MitPraefixOhneEinstellungen", "anna/", false}),
                         [](const ::testing::TestParamInfo<RundreiseFall>& i) { return std::string(i.param.name); });

// A TEST_F may share this parameterized fixture as long as it does not call GetParam, which has no
// value here.
TEST_F(Rundreise, FehlendeUnterordnerEntstehenMitDenDateien)
{
    // Removed before planning, so the take-over itself has to create the folder. It also shows
    // that bert's settings travel although the prefix is anna's.
    QDir(daten + "bert").removeRecursively();
    const UebernahmeErgebnis e = DatenUebernehmen(Planen("anna/", true));
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(TestdateiLesen(daten + "bert/settings41.ini"), TestdateiLesen(alt + "bert/settings41.ini"));
}

// A copy that cannot be staged (the sub-folder's name is taken by a file)
// stops the take-over: nothing is replaced, the message names the file, and
// a folder made for an earlier file is gone again.
TEST_F(Rundreise, EineFehlgeschlageneKopieErsetztNichts)
{
    // Added to the unpacked folder after SetUp, so Planen picks it up like any other file of the
    // backup. The folder aaa does not exist in daten yet.
    TestdateiSchreiben(entpackt + "aaa/notiz.txt", "liegt in einem neuen Ordner");
    QDir(daten + "bert").removeRecursively();
    TestdateiSchreiben(daten + "bert", "eine Datei, wo ein Ordner sein muss");
    // Taken after bert has been turned into a file, since that state is what must survive.
    const auto vorher = OrdnerInhalt(daten);

    const UebernahmeErgebnis e = DatenUebernehmen(Planen("anna/", true));

    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(daten + "bert/settings41.ini")) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.contains("Es wurden keine Daten übernommen.")) << e.fehler.toStdString();
    EXPECT_TRUE(e.ersetzt.isEmpty());
    EXPECT_EQ(OrdnerInhalt(daten), vorher);
    // Checked on its own, because a comparison of file contents by name would not show an empty
    // folder left behind.
    EXPECT_FALSE(QFileInfo::exists(daten + "aaa"));
}

TEST_F(Rundreise, ZuGrosseQuellenWerdenNichtUebernommen)
{
    const auto vorher = OrdnerInhalt(daten);
    // The second argument sets a size limit of 100 for this call, so the fixture's ordinary files
    // are enough to trigger the refusal.
    const UebernahmeErgebnis e = DatenUebernehmen(Planen("anna/", true), 100);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains("zu groß")) << e.fehler.toStdString();
    EXPECT_EQ(OrdnerInhalt(daten), vorher);
}

// The program's own files are found in any letter case and land under
// their own names; of two spellings the one spelled as the target wins.
TEST(Wiederherstellen, EigeneDateienUnterIhrenEigenenNamen)
{
    // Needs a file system that tells letter case apart: MELODIE.INI and melodie.ini have to exist
    // side by side.
    QTemporaryDir q;
    TestdateiSchreiben(q.filePath("KATEGORIEN.DAT"), "gross");
    TestdateiSchreiben(q.filePath("MELODIE.INI"), "gross");
    TestdateiSchreiben(q.filePath("melodie.ini"), "richtig");
    TestdateiSchreiben(q.filePath("meinehilfe.TXT"), "hilfe");
    TestdateiSchreiben(q.filePath("bert/SETTINGS41.ini"), "bert");
    TestdateiSchreiben(q.filePath("unter/kategorien.dat"), "bleibt wie es heisst");
    const Vorschau v = OrdnerLesen(q.path(), QString());
    std::map<QString, QString> ziele;
    // The plan is only inspected and nothing is copied, so "/d/" need not exist.
    for (const Kopie& k : KopienPlanen(v.dateien, "/d/", QString(), true))
        ziele[k.ziel] = QFileInfo(k.quelle).fileName();
    // A settings file in a sub-folder gets its proper name but keeps its folder:
    // bert/SETTINGS41.ini goes to bert/settings41.ini. By contrast, kategorien.dat is renamed at
    // the top only; below unter/ it is an ordinary file and keeps its spelling.
    const std::map<QString, QString> erwartet{
        {"/d/Kategorien.dat", "KATEGORIEN.DAT"},  {"/d/melodie.ini", "melodie.ini"},
        {"/d/MeineHilfe.txt", "meinehilfe.TXT"},  {"/d/bert/settings41.ini", "SETTINGS41.ini"},
        {"/d/unter/kategorien.dat", "kategorien.dat"},
    };
    EXPECT_EQ(ziele, erwartet);
}
