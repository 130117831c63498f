// The data-content window: preview of a folder or a backup archive, the
// take-over into a temporary data folder, and the end of the program after
// it without any further write.
#include "dateihilfe.h"
#include "dialogs/dateninhaltfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "platform/inispeicher.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/sicherung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Builds an entry for the preview tests. Typ decides which row counts it, and the two numbers
// differ: the tests below find type 0 in row 0, type 2 in row 3 and type 10 in row 8.
TerminPtr Eintrag(int typ, const QString& text)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = 40242;  // 05.03.2010
    // The end lies one day after the start, which is what lets the type 2 entry pass as one of
    // several days.
    t->DatumZeitEnde = 40243;
    t->Text = text;
    t->TUID = ZufallsID();
    return t;
}

// Each test starts with two folders that differ in every file: "daten/" is the live data folder
// and "quelle/" is what gets restored. After a take-over the content of a file therefore tells
// which side it came from. The window's messages, questions, choosers and program end are replaced
// by lambdas on the fields below, so no dialog can hold up a test.
class Form11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The global paths are copied before the first of them is changed. The order must match
        // the std::tie in TearDown, because all five are plain strings and a swap would still
        // compile.
        m_alt = {DatenPfad, AppPfad, DatenpfadModus, BenutzerName, RechnerName};
        // The trailing slash is needed because file names are appended directly, as in DatenPfad +
        // "termine.dat".
        DatenPfad = m_tmp.filePath("daten/");
        AppPfad = m_tmp.filePath("app/");
        DatenpfadModus = "user";
        BenutzerName = "anna";
        quelle = m_tmp.filePath("quelle/");
        TestdateiSchreiben(DatenPfad + "termine.dat", "[]");
        TestdateiSchreiben(DatenPfad + "Todo.txt", "alt");
        TestdateiSchreiben(DatenPfad + "anna/settings41.ini", "[alt]");
        TestdateiSchreiben(quelle + "termine.dat",
                  QByteArray("\xEF\xBB\xBF") + TermineToJSONArray({Eintrag(0, "Zahnarzt"), Eintrag(10, "Steuer"),
                                                                     Eintrag(2, "Urlaub")},
                                                                    false));
        TestdateiSchreiben(quelle + "Todo.txt", "eins\r\nzwei\r\n");
        TestdateiSchreiben(quelle + "anna/settings41.ini", "[neu]");

        Form3 = new TForm3(nullptr);
        Form11 = new TForm11(nullptr);
        Form11->Meldung = [this](const QString& t) { meldungen << t; };
        // Answers are used up from the front. With none left the reply is No, so a question a test
        // did not prepare for cannot start a copy, and takeFirst is not called on an empty list.
        Form11->Frage = [this](const QString& t) {
            fragen << t;
            return antworten.isEmpty() ? false : antworten.takeFirst();
        };
        Form11->OrdnerWaehlen = [this] { return gewaehlterOrdner; };
        Form11->ArchivWaehlen = [this](const QString& start) {
            startOrdner = start;
            return gewaehltesArchiv;
        };
        // Counting instead of quitting keeps the test process alive and also shows a second call.
        Form11->Beenden = [this] { ++beendet; };
    }
    // The windows are deleted while the paths still point into the temporary folder. The real
    // paths return last, so nothing a destructor does can run against them.
    void TearDown() override
    {
        delete Form11;
        delete Form3;
        Form3 = nullptr;
        std::tie(DatenPfad, AppPfad, DatenpfadModus, BenutzerName, RechnerName) = m_alt;
    }

    // Packs a folder with the program's own backup function, so the archive has the layout the
    // window meets in use. EXPECT is used because the ASSERT macros need a function returning
    // void.
    QString Archiv(const QString& name, const QString& ordner)
    {
        const QString pfad = m_tmp.filePath(name);
        EXPECT_TRUE(CreateBackup(pfad, ordner).ok);
        return pfad;
    }

    QTemporaryDir m_tmp;
    std::tuple<QString, QString, QString, QString, QString> m_alt;
    QString quelle;
    QStringList meldungen, fragen;
    QList<bool> antworten;
    QString gewaehlterOrdner, gewaehltesArchiv, startOrdner;
    int beendet = 0;
};

}  // namespace

// Reads "quelle/" directly, without an archive. The title adds up the rows: 1 normal, 1 multi-day,
// 1 task and 2 to-do lines give 5.
TEST_F(Form11Test, OrdnerVorschauZaehltJedeArt)
{
    gewaehlterOrdner = quelle;
    Form11->Button1Click();
    EXPECT_EQ(Form11->windowTitle(), "Dateninhalt: insgesamt 5 Datenelemente gefunden.");
    // Fatal on purpose: the lines below dereference item(i), which is null for a row that does not
    // exist.
    ASSERT_EQ(Form11->Inhalt->count(), 10);
    EXPECT_EQ(Form11->Inhalt->item(0)->text(), "normale Termine (1)");
    EXPECT_EQ(Form11->Inhalt->item(3)->text(), "Mehrtägige Termine (1)");
    EXPECT_EQ(Form11->Inhalt->item(6)->text(), "to-do-Liste (2)");
    EXPECT_EQ(Form11->Inhalt->item(8)->text(), "Aufgaben (1)");
    EXPECT_EQ(Form11->ListBoxes[8]->item(0)->text(), "Steuer");
    EXPECT_EQ(Form11->ListBoxes[6]->currentRow(), 1) << "the last line is selected";
    EXPECT_EQ(Form11->Label2->text(), "Gewähltes Verzeichnis: " + quelle);
    EXPECT_EQ(HintVon(Form11->Label2), quelle);
    EXPECT_TRUE(Form11->copythatdata->isEnabled());
    EXPECT_EQ(meldungen, QStringList{"5 Datenelemente gefunden!"});
    // The source folder holds three files and the list has three lines. A trailing line break
    // would count as a fourth, since split keeps empty parts.
    EXPECT_EQ(Form11->filesToCopy->toPlainText().split('\n').size(), 3);
    // Choosing a kind turns to the page with the same index, so rows, pages and ListBoxes must
    // keep one common order.
    Form11->Inhalt->setCurrentRow(3);
    EXPECT_EQ(Form11->PageControl1->currentIndex(), 3);
}

// An archive with day notes, other data files, deleted entries and tasks:
// the preview lists what the take-over then writes.
TEST_F(Form11Test, ArchivVorschauZeigtWasDieUebernahmeSchreibt)
{
    const QString ordner = m_tmp.filePath("gesichert/");
    // A deleted entry stays in the file but must not show up: row 0 reports 1, not 2, and its list
    // names just the dentist.
    auto geloescht = Eintrag(0, "Geloescht");
    geloescht->del = 1;
    TestdateiSchreiben(ordner + "termine.dat",
                       TermineToJSONArray({Eintrag(0, "Zahnarzt"), Eintrag(10, "Steuer"), geloescht}, false));
    TestdateiSchreiben(ordner + "Todo.txt", "eins\r\n");
    // A day note is told by its date as the file name, not by ".txt" alone: MeineHilfe.txt has the
    // same ending and is counted among the other files.
    TestdateiSchreiben(ordner + "2010-03-05.txt", "Notiz eins");
    TestdateiSchreiben(ordner + "2010-03-06.txt", "Notiz zwei");
    TestdateiSchreiben(ordner + "Kategorien.dat", "[]");
    TestdateiSchreiben(ordner + "MeineHilfe.txt", "Hilfe");
    TestdateiSchreiben(ordner + "melodie.ini", "[Melodie]");
    gewaehltesArchiv = Archiv("sicherung.zip", ordner);
    Form11->show();
    // A real mouse click also covers the connection from the button to its slot, which the direct
    // calls of Button1Click and Button2Click elsewhere skip.
    QTest::mouseClick(Form11->Button2, Qt::LeftButton);

    QStringList kinds;
    for (int i = 0; i < Form11->Inhalt->count(); ++i)
        kinds << Form11->Inhalt->item(i)->text();
    // Comparing the whole list checks the order and the empty rows too. The counts 1 + 2 + 1 + 1 +
    // 3 give the 8 of the title.
    EXPECT_EQ(kinds, (QStringList{"normale Termine (1)", "jährliche Termine (0)", "Serientermine (0)",
                                  "Mehrtägige Termine (0)", "Tagesnotizen (2)", "Tagesfarben (0)", "to-do-Liste (1)",
                                  "Feiertag (0)", "Aufgaben (1)", "weitere Dateien (3)"}));
    const auto zeilen = [](QListWidget* l) {
        QStringList z;
        for (int i = 0; i < l->count(); ++i)
            z << l->item(i)->text();
        return z;
    };
    EXPECT_EQ(zeilen(Form11->ListBoxes[0]), QStringList{"05.03.2010 Zahnarzt"});
    EXPECT_EQ(zeilen(Form11->ListBoxes[4]), (QStringList{"05.03.2010", "06.03.2010"}));
    EXPECT_EQ(zeilen(Form11->ListBoxes[8]), QStringList{"Steuer"});
    EXPECT_EQ(zeilen(Form11->ListBoxes[9]), (QStringList{"Kategorien.dat", "MeineHilfe.txt", "melodie.ini"}));
    EXPECT_EQ(Form11->windowTitle(), "Dateninhalt: insgesamt 8 Datenelemente gefunden.");

    // The take-over writes exactly these files.
    antworten = {true, false};
    QTest::mouseClick(Form11->copythatdata, Qt::LeftButton);
    ASSERT_EQ(beendet, 1) << meldungen.join('\n').toStdString();
    // The bytes are compared with the folder the archive was made from, so the check covers
    // packing, extraction and copying in one go.
    for (const char* name : {"2010-03-05.txt", "2010-03-06.txt", "Kategorien.dat", "MeineHilfe.txt", "melodie.ini"})
        EXPECT_EQ(TestdateiLesen(DatenPfad + name), TestdateiLesen(ordner + name)) << name;
}

// Both cases must take the button away again after a good choice, not merely leave it disabled as
// it was at the start.
TEST_F(Form11Test, DatenordnerSelbstUndLeereOrdnerSindNichtUebernehmbar)
{
    const struct {
        QString ordner;
        QString meldung;
    } faelle[] = {
        {m_tmp.filePath("daten/./"),
         "Das gewählte Verzeichnis ist das derzeitige Datenverzeichnis!\nDiese Daten können folglich nicht importiert "
         "werden, da sie ja schon verwendet werden!"},
        {m_tmp.filePath("quelle/anna"), "Keine Daten gefunden!"},
    };
    for (const auto& f : faelle) {
        meldungen.clear();
        // A usable folder is loaded first in each round. Without it EXPECT_FALSE could pass on a
        // button that had never been enabled.
        gewaehlterOrdner = quelle;
        Form11->Button1Click();
        ASSERT_TRUE(Form11->copythatdata->isEnabled());
        gewaehlterOrdner = f.ordner;
        // Drops the message of the good folder, so the comparison below sees the refusal alone.
        meldungen.clear();
        Form11->Button1Click();
        EXPECT_FALSE(Form11->copythatdata->isEnabled()) << f.ordner.toStdString();
        EXPECT_EQ(meldungen, QStringList{f.meldung});
    }
}

TEST_F(Form11Test, KaputteEintragsdateiSperrtDieUebernahme)
{
    TestdateiSchreiben(quelle + "termine.dat", "[{kaputt");
    gewaehlterOrdner = quelle;
    Form11->Button1Click();
    EXPECT_EQ(meldungen, QStringList{"Fehler beim Lesen der Termine (7415)"});
    EXPECT_FALSE(Form11->copythatdata->isEnabled());
}

TEST_F(Form11Test, UebernahmeAusEinemArchivErsetztDatenUndEinstellungenUndBeendet)
{
    gewaehltesArchiv = Archiv("s.zip", quelle);
    QDir().mkpath(DatenPfad + "Sicherungen");
    Form11->Button2Click();
    EXPECT_EQ(startOrdner, DatenPfad + "Sicherungen") << "the dialog starts in the backup folder";
    // Copied now because the take-over empties TmpDatenPfad, and the end of the test still needs
    // the path. It has no trailing slash: the label text adds one.
    const QString entpackt = Form11->TmpDatenPfad;
    ASSERT_FALSE(entpackt.isEmpty());
    EXPECT_TRUE(QFileInfo(entpackt).isDir());
    EXPECT_EQ(Form11->Label2->text(),
              "Archiv \"" + gewaehltesArchiv + "\" - temporär in \"" + entpackt + "/\" entpackt.");
    ASSERT_TRUE(Form11->copythatdata->isEnabled());

    // The first answer agrees to the take-over, the second to replacing the settings as well.
    antworten = {true, true};
    Form11->copythatdataClick();
    EXPECT_EQ(fragen.size(), 2);
    EXPECT_EQ(TestdateiLesen(DatenPfad + "termine.dat"), TestdateiLesen(quelle + "termine.dat"));
    EXPECT_EQ(TestdateiLesen(DatenPfad + "Todo.txt"), "eins\r\nzwei\r\n");
    EXPECT_EQ(TestdateiLesen(DatenPfad + "anna/settings41.ini"), "[neu]");
    EXPECT_EQ(meldungen.last(), "Daten übernommen. Taviro wird jetzt beendet, damit die Änderungen wirksam werden.");
    EXPECT_EQ(beendet, 1);
    EXPECT_TRUE(Form11->TmpDatenPfad.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(entpackt)) << "the extraction folder is deleted";
}

TEST_F(Form11Test, NeinZurZweitenFrageLaesstDieEinstellungen)
{
    gewaehlterOrdner = quelle;
    Form11->Button1Click();
    antworten = {true, false};
    Form11->copythatdataClick();
    EXPECT_EQ(TestdateiLesen(DatenPfad + "Todo.txt"), "eins\r\nzwei\r\n");
    EXPECT_EQ(TestdateiLesen(DatenPfad + "anna/settings41.ini"), "[alt]");
    EXPECT_EQ(beendet, 1);

    // The second half refuses the first question. The counter is set back because the first half
    // left it at 1.
    antworten = {false};
    beendet = 0;
    Form11->Button1Click();
    // Marks the live file after the preview was read. A copy made in spite of the No would put
    // "eins" and "zwei" back and be seen.
    TestdateiSchreiben(DatenPfad + "Todo.txt", "danach");
    Form11->copythatdataClick();
    EXPECT_EQ(TestdateiLesen(DatenPfad + "Todo.txt"), "danach") << "No to the first question changes nothing";
    EXPECT_EQ(beendet, 0);
}

TEST_F(Form11Test, FehlgeschlageneKopieWirdGemeldetUndBeendetNicht)
{
    gewaehlterOrdner = quelle;
    Form11->Button1Click();
    // The file disappears between preview and copy, so the copy fails on something the preview had
    // found.
    QFile::remove(quelle + "termine.dat");
    antworten = {true, true};
    meldungen.clear();
    Form11->copythatdataClick();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains("Es wurden keine Daten übernommen.")) << meldungen[0].toStdString();
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(TestdateiLesen(DatenPfad + "Todo.txt"), "alt");
    EXPECT_EQ(TestdateiLesen(DatenPfad + "anna/settings41.ini"), "[alt]");
}

TEST_F(Form11Test, ArchiveOhneRelevanteDatenOderMitFeindlichenEintraegen)
{
    // Only files in a sub-folder: not relevant.
    TestdateiSchreiben(m_tmp.filePath("unter/x/Todo.txt"), "x");
    gewaehltesArchiv = Archiv("unter.zip", m_tmp.filePath("unter"));
    Form11->Button2Click();
    EXPECT_EQ(meldungen, QStringList{"In diesem Archiv wurden keine für Taviro relevanten Daten gefunden."});

    // A relevant name beside one that climbs out of the extraction folder.
    gewaehltesArchiv = m_tmp.filePath("feind.zip");
    int code = 0;
    // Written with libzip directly, because packing a real folder cannot produce a name with "../"
    // in it.
    zip_t* a = zip_open(QFile::encodeName(gewaehltesArchiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(a, nullptr);
    // zip_source_buffer does not copy the bytes, and libzip reads them as late as zip_close, so
    // they must live until then. The length 1 leaves out the terminating zero.
    static const char inhalt[] = "x";
    // This entry makes the archive relevant, so the refusal has to come from the second name and
    // not from the "no relevant data" check above.
    zip_file_add(a, "Todo.txt", zip_source_buffer(a, inhalt, 1, 0), 0);
    zip_file_add(a, "../../boese.txt", zip_source_buffer(a, inhalt, 1, 0), 0);
    ASSERT_EQ(zip_close(a), 0);
    meldungen.clear();
    Form11->Button2Click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains("unzulässigen")) << meldungen[0].toStdString();
    EXPECT_TRUE(Form11->TmpDatenPfad.isEmpty());
    EXPECT_FALSE(Form11->copythatdata->isEnabled());
}

TEST_F(Form11Test, JedesNeueArchivUndDasSchliessenLoeschenDieVorigeEntpackung)
{
    gewaehltesArchiv = Archiv("s.zip", quelle);
    Form11->Button2Click();
    const QString erste = Form11->TmpDatenPfad;
    // The same archive is opened again on purpose: each extraction must get a folder of its own,
    // and the one before must go.
    Form11->Button2Click();
    const QString zweite = Form11->TmpDatenPfad;
    EXPECT_NE(erste, zweite);
    EXPECT_FALSE(QFileInfo::exists(erste));
    EXPECT_TRUE(QFileInfo::exists(zweite));
    Form11->show();
    Form11->close();
    EXPECT_FALSE(QFileInfo::exists(zweite));
    EXPECT_TRUE(Form11->TmpDatenPfad.isEmpty());
}

TEST_F(Form11Test, NachDerUebernahmeSchreibtDasEinstellungsfensterNichtMehr)
{
    const QString datei = m_tmp.filePath("settings41.ini");
    TestdateiSchreiben(datei, "[Form3]\r\n");
    {
        // The inner scope ends the settings store before the file is read, so a write made by its
        // destructor would be caught as well.
        IniSpeicher speicher;
        speicher.DateiSetzen(datei);
        auto* f = new TForm3(&speicher);
        TForm3* vorher = Form3;
        // The lock takes no argument, so the window under test has to be the global Form3 while it
        // is called.
        Form3 = f;
        // Overwrites the file behind the store's back, as a restore does. The store still holds
        // the older "[Form3]" content.
        TestdateiSchreiben(datei, "[wiederhergestellt]\r\n");
        SchreibenNachWiederherstellungSperren();
        EXPECT_TRUE(f->EinstellungenNichtSpeichern);
        // Changes a value so that there is something to save. EinstellungenSpeichern still reports
        // success while locked, although nothing reaches the file.
        f->AutoBackupEveryXDays->setValue(3);
        EXPECT_TRUE(f->EinstellungenSpeichern());
        // Deleted before the store it points to, and while the lock is on, so closing the window
        // must not write either.
        delete f;
        Form3 = vorher;
    }
    EXPECT_EQ(TestdateiLesen(datei), "[wiederhergestellt]\r\n");
}
