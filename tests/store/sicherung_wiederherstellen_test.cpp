// Restoring from another folder: the preview of its files and the take-over
// into a data folder.
#include "dateihilfe.h"
#include "store/codec.h"
#include "store/wiederherstellen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds an entry directly in memory, with whole-day dates and a random TUID. A time of day has to
// be added afterwards as a fraction of a day.
TerminPtr Eintrag(int typ, QDate von, QDate bis, const QString& text, int del = 0)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    // Turns the date into the day count that entries use: 5 March 2010 has Julian day 2455261,
    // which gives 40242.
    t->DatumZeit = double(von.toJulianDay() - 2415019);
    t->DatumZeitEnde = double(bis.toJulianDay() - 2415019);
    t->Text = text;
    t->TUID = ZufallsID();
    t->del = del;
    return t;
}

// Puts a byte order mark before the array and leaves out a closing line break, so the reader has
// to cope with the mark.
QByteArray TermineDatei(const std::vector<TerminPtr>& termine)
{
    return QByteArray("\xEF\xBB\xBF") + TermineToJSONArray(termine, false);
}

}  // namespace

// The preview lists what a take-over writes: entries as the calendar shows
// them (deleted ones not, tasks on their own page, times of normal
// entries), the day notes and, by name, the other data files.
TEST(Wiederherstellen, VorschauListetJedeArtAufIhrerSeite)
{
    QTemporaryDir q;
    const QDate a(2010, 3, 5), b(2010, 3, 7);
    const TerminPtr mitZeit = Eintrag(0, a, a, "Friseur");
    // Half past nine as a fraction of a day, 9.5 / 24; the preview must turn it back into "09:30".
    mitZeit->DatumZeit += 9.5 / 24;
    const TerminPtr faellig = Eintrag(10, b, b, "Abgabe");
    // Decides whether a task shows its date: "Abgabe" appears with 07.03.2010, while "Steuer",
    // which also has a date but not this flag, appears as bare text.
    faellig->checkable = true;
    // Twelve entries, of which nine may appear. The two with del set to 1 and the one of the
    // unknown type 7 must show up on no page and must not make the reading fail.
    TestdateiSchreiben(q.filePath("termine.dat"),
              TermineDatei({Eintrag(0, a, a, "Zahnarzt"), mitZeit, Eintrag(10, a, a, "Steuer"), faellig,
                            Eintrag(1, a, a, "Geburtstag"), Eintrag(4, a, a, "Turnen"), Eintrag(2, a, b, "Urlaub"),
                            Eintrag(5, a, b, "Rot"), Eintrag(3, a, a, "Feiertag X"), Eintrag(0, b, b, "geloescht", 1),
                            Eintrag(10, b, b, "erledigt und geloescht", 1), Eintrag(7, a, a, "unbekannte Art")}));
    // The literal is split because a hex escape takes in every hex digit that follows; without the
    // gap the "e" of "eins" would become part of \xBF.
    TestdateiSchreiben(q.filePath("Todo.txt"), "\xEF\xBB\xBF" "eins\r\nzwei\r\n");
    TestdateiSchreiben(q.filePath("settings41.ini"), "[Form3]");
    // The later day is written first, since the page must list the notes by date.
    TestdateiSchreiben(q.filePath("2010-03-07.txt"), "Notiz");
    TestdateiSchreiben(q.filePath("2010-03-05.txt"), "Notiz");
    TestdateiSchreiben(q.filePath("kategorien.dat"), "[]");
    TestdateiSchreiben(q.filePath("MeineHilfe.txt"), "Hilfe");
    TestdateiSchreiben(q.filePath("melodie.ini"), "[Melodie]");
    // Named like a day note but lying in a sub-folder, so it belongs on the page of other files,
    // under its relative path.
    TestdateiSchreiben(q.filePath("notizen/2010-03-06.txt"), "in einem Unterordner");

    const Vorschau v = OrdnerLesen(q.path() + "/", QString());
    ASSERT_TRUE(v.ok) << v.fehler.toStdString();
    // An entry at midnight shows no time, one with a fraction of a day does.
    EXPECT_EQ(v.seiten[0], (QStringList{"05.03.2010 Zahnarzt", "05.03.2010 09:30 Friseur"}));
    EXPECT_EQ(v.seiten[1], QStringList{"05.03.2010 Geburtstag"});
    EXPECT_EQ(v.seiten[2], QStringList{"Turnen"});
    EXPECT_EQ(v.seiten[3], QStringList{"05.03.2010 - 07.03.2010 Urlaub"});
    EXPECT_EQ(v.seiten[kSeiteTagesnotizen], (QStringList{"05.03.2010", "07.03.2010"}));
    EXPECT_EQ(v.seiten[5], QStringList{"05.03.2010 - 07.03.2010 Rot"});
    EXPECT_EQ(v.seiten[kSeiteTodo], (QStringList{"eins", "zwei"}));
    EXPECT_EQ(v.seiten[7], QStringList{"05.03.2010 Feiertag X"});
    EXPECT_EQ(v.seiten[kSeiteAufgaben], (QStringList{"Steuer", "07.03.2010 Abgabe"}));
    EXPECT_EQ(v.seiten[kSeiteDateien],
              (QStringList{"Kategorien.dat", "MeineHilfe.txt", "melodie.ini", "notizen/2010-03-06.txt"}));
    EXPECT_EQ(VorschauSeitenNamen()[kSeiteAufgaben], "Aufgaben");
    EXPECT_EQ(VorschauSeitenNamen()[kSeiteDateien], "weitere Dateien");
    // The sum over the pages: 2 + 1 + 1 + 1 + 2 + 1 + 2 + 1 + 2 + 4.
    EXPECT_EQ(v.Gesamt(), 17);
    // Every file listed is one the take-over writes.
    const std::vector<Kopie> kopien = KopienPlanen(v.dateien, "/ziel/", QString(), false);
    // Nine files were written; the settings file drops out because the last argument of
    // KopienPlanen is false.
    ASSERT_EQ(kopien.size(), 8u);
}

TEST(Wiederherstellen, EintragsdateiMitVorspannOderKaputt)
{
    // The array may start after a few stray bytes: four are accepted, five are an error. Empty
    // content is a valid calendar without entries, but an array that is cut off or a bare object
    // is not. An entry with an empty text still counts as one.
    const struct {
        QByteArray inhalt;
        bool ok;
        int anzahl;
    } faelle[] = {
        {"[]", true, 0},
        {"", true, 0},
        {"xxxx[{\"Typ\":0,\"Text\":\"\"}]", true, 1},
        {"xxxxx[{\"Typ\":0}]", false, 0},
        {"[{\"Typ\":0", false, 0},
        {"{\"Typ\":0}", false, 0},
    };
    for (const auto& f : faelle) {
        // A new folder for each case, so nothing from the previous one is read along.
        QTemporaryDir q;
        TestdateiSchreiben(q.filePath("termine.dat"), f.inhalt);
        const Vorschau v = OrdnerLesen(q.path(), QString());
        EXPECT_EQ(v.ok, f.ok) << f.inhalt.constData();
        // Holds for the failing cases too: a file that cannot be read adds no entries to the
        // preview.
        EXPECT_EQ(v.Gesamt(), f.anzahl) << f.inhalt.constData();
        if (!f.ok) {
            // The whole message is compared, so a change of wording or number has to be made here
            // as well.
            EXPECT_EQ(v.fehler, "Fehler beim Lesen der Termine (7415)");
        }
    }
}

TEST(Wiederherstellen, DateinamenOhneGrossKleinUndArchivRelevanz)
{
    QTemporaryDir q;
    TestdateiSchreiben(q.filePath("TERMINE.DAT"), "[]");
    TestdateiSchreiben(q.filePath("todo.TXT"), "x");
    TestdateiSchreiben(q.filePath("anna/Settings41.INI"), "[Form3]");
    const Vorschau v = OrdnerLesen(q.path(), "anna/");
    // Fatal, because the next line indexes the list. All three files must be found although none
    // is spelled as the program spells it.
    ASSERT_EQ(v.dateien.size(), 3u);
    // The settings come first in the list, and the path keeps the spelling found on disk, which is
    // needed to open it on a case-sensitive file system.
    EXPECT_EQ(v.dateien[0].pfad, q.filePath("anna/Settings41.INI")) << "settings below the prefix";

    // In these cases a .txt file at the top level decides, in any letter case. The same name below
    // a sub-folder does not count, nor do termine.dat and settings41.ini without one, and an empty
    // archive is not relevant.
    EXPECT_TRUE(ArchivIstRelevant({"termine.dat", "Todo.txt"}));
    EXPECT_TRUE(ArchivIstRelevant({"t3.TXT"}));
    EXPECT_TRUE(ArchivIstRelevant({"S.txt"}));
    EXPECT_FALSE(ArchivIstRelevant({"sub/Todo.txt", "termine.dat", "settings41.ini"}));
    EXPECT_FALSE(ArchivIstRelevant({}));
}

// A data folder with a per-user prefix holds two settings files: the first-run
// copy at the top, which the program never uses, and the user's own below the
// prefix. A restore takes the user's.
TEST(Wiederherstellen, EinstellungenUnterDemPraefixVorDenenObenAuf)
{
    QTemporaryDir q;
    TestdateiSchreiben(q.filePath("settings41.ini"), "[erster Start]");
    TestdateiSchreiben(q.filePath("anna/settings41.ini"), "[Annas Einstellungen]");
    TestdateiSchreiben(q.filePath("termine.dat"), "[]");
    const Vorschau mitPraefix = OrdnerLesen(q.path(), "anna/");
    ASSERT_FALSE(mitPraefix.dateien.empty());
    EXPECT_EQ(mitPraefix.dateien[0].art, QuellArt::Einstellungen);
    // Compared as std::string so that a failure prints readable paths.
    EXPECT_EQ(mitPraefix.dateien[0].pfad.toStdString(), q.filePath("anna/settings41.ini").toStdString());

    const Vorschau ohnePraefix = OrdnerLesen(q.path(), QString());
    ASSERT_FALSE(ohnePraefix.dateien.empty());
    EXPECT_EQ(ohnePraefix.dateien[0].pfad.toStdString(), q.filePath("settings41.ini").toStdString());

    // A prefix without a settings file of its own is no error; the reader falls back to the
    // top-level file instead of taking anna's.
    const Vorschau andererBenutzer = OrdnerLesen(q.path(), "bert/");
    ASSERT_FALSE(andererBenutzer.dateien.empty());
    EXPECT_EQ(andererBenutzer.dateien[0].pfad.toStdString(), q.filePath("settings41.ini").toStdString())
        << "no file of bert: the one at the top";
}

TEST(Wiederherstellen, GleicherOrdnerNachKanonischemPfad)
{
    QTemporaryDir q;
    QDir().mkpath(q.filePath("daten"));
    // A symbolic link to the folder, which has a different path but the same canonical one.
    QFile::link(q.filePath("daten"), q.filePath("verweis"));
    EXPECT_TRUE(GleicherOrdner(q.filePath("daten/"), q.filePath("daten")));
    EXPECT_TRUE(GleicherOrdner(q.filePath("daten/../daten/."), q.filePath("daten/")));
    EXPECT_TRUE(GleicherOrdner(q.filePath("verweis/"), q.filePath("daten/")));
    EXPECT_FALSE(GleicherOrdner(q.path(), q.filePath("daten/")));
    // A folder that does not exist has no canonical path, so it equals nothing, not even itself.
    EXPECT_FALSE(GleicherOrdner(q.filePath("fehlt"), q.filePath("fehlt")));
}

// Tests planning and copying without the preview: the list of sources is written by hand. The
// contents need not be valid JSON, because the take-over moves bytes and does not parse them.
class Uebernahme : public ::testing::Test {
protected:
    void SetUp() override
    {
        quelle = m_tmp.filePath("quelle/");
        daten = m_tmp.filePath("daten/");
        TestdateiSchreiben(quelle + "termine.dat", "[neu]");
        // Spelled differently from the target, so a copy under the source's name would leave two
        // files in daten on a case-sensitive file system.
        TestdateiSchreiben(quelle + "TODO.txt", "neue Notizen");
        TestdateiSchreiben(quelle + "settings41.ini", "[neu]");
        TestdateiSchreiben(daten + "termine.dat", "[alt]");
        TestdateiSchreiben(daten + "Todo.txt", "alte Notizen");
        // Only the prefixed settings exist in the target, so a settings file at the top would
        // reveal a wrong destination.
        TestdateiSchreiben(daten + "anna/settings41.ini", "[alt]");
        // termine.dat stands last on purpose: the failure test removes it, so that the other
        // sources come before the one that fails.
        dateien = {{QuellArt::Einstellungen, quelle + "settings41.ini"},
                   {QuellArt::Todo, quelle + "TODO.txt"},
                   {QuellArt::Termine, quelle + "termine.dat"}};
    }
    QTemporaryDir m_tmp;
    QString quelle, daten;
    std::vector<QuellDatei> dateien;
};

TEST_F(Uebernahme, ErsetztDieDateienUnterIhrenEigenenNamen)
{
    const auto kopien = KopienPlanen(dateien, daten, "anna/", true);
    const UebernahmeErgebnis e = DatenUebernehmen(kopien);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(TestdateiLesen(daten + "termine.dat"), "[neu]");
    EXPECT_EQ(TestdateiLesen(daten + "Todo.txt"), "neue Notizen");
    EXPECT_FALSE(QFile::exists(daten + "TODO.txt"));
    EXPECT_EQ(TestdateiLesen(daten + "anna/settings41.ini"), "[neu]") << "the settings go to the prefixed file";
    EXPECT_FALSE(QFile::exists(daten + "settings41.ini"));
    // On success the result names every replaced file; on failure the list is empty.
    EXPECT_EQ(e.ersetzt.size(), 3);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(daten + "anna/settings41.ini").constData(), &st), 0);
    // The mask drops the file type bits. The settings must be readable and writable by the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Uebernahme, OhneEinstellungenBleibtDieIniDatei)
{
    // The settings are still among the sources; it is the last argument of KopienPlanen that
    // leaves them out.
    ASSERT_TRUE(DatenUebernehmen(KopienPlanen(dateien, daten, "anna/", false)).ok);
    EXPECT_EQ(TestdateiLesen(daten + "termine.dat"), "[neu]");
    EXPECT_EQ(TestdateiLesen(daten + "Todo.txt"), "neue Notizen");
    EXPECT_EQ(TestdateiLesen(daten + "anna/settings41.ini"), "[alt]");
}

TEST_F(Uebernahme, EinFehlerAendertNichtsUndWirdGemeldet)
{
    // The last source cannot be read: the earlier copies must not land.
    QFile::remove(quelle + "termine.dat");
    UebernahmeErgebnis e = DatenUebernehmen(KopienPlanen(dateien, daten, "anna/", true));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(quelle + "termine.dat"));
    EXPECT_TRUE(e.ersetzt.isEmpty());

    // A target folder that cannot be written.
    TestdateiSchreiben(quelle + "termine.dat", "[neu]");
    auto kopien = KopienPlanen(dateien, daten, "fehlt/", true);
    e = DatenUebernehmen(kopien);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.contains(daten + "fehlt/settings41.ini"));

    // Checked after both failed attempts, so neither may have replaced a single file.
    EXPECT_EQ(TestdateiLesen(daten + "termine.dat"), "[alt]");
    EXPECT_EQ(TestdateiLesen(daten + "Todo.txt"), "alte Notizen");
    EXPECT_EQ(TestdateiLesen(daten + "anna/settings41.ini"), "[alt]");
    QStringList uebrig = QDir(daten).entryList(QDir::Files | QDir::Hidden);
    uebrig.sort();
    EXPECT_EQ(uebrig, (QStringList{"Todo.txt", "termine.dat"}))
        << "no temporary files are left behind";
}
