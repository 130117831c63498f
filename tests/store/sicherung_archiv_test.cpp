// Backup archives of the data folder: names, content, mode, the due rule and
// the automatic backup's folder handling.
#include "dateihilfe.h"
#include "platform/zip.h"
#include "store/sicherung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Checks backups of a data folder from the choice of files to the finished archive. The fixture
// lays out files that belong in a backup beside others that do not, and the tests compare the file
// list, the names inside the zip and the unpacked bytes with it. AutomatischeSicherung joins the
// parts: it resolves the folder text, creates the folder if needed, picks a free name for the day
// and writes the archive. The rules for names, placeholders and due days are tested on their own
// without the fixture.
unsigned Modus(const QString& pfad)
{
    struct stat st {};
    // The mask keeps the nine permission bits. 0xFFFF lies outside that range, so a missing file
    // can never match an expected mode such as 0600.
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? unsigned(st.st_mode & 0777) : 0xFFFFu;
}

// A data folder as a running program leaves it.
class SicherungDatenordner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The slash is part of the value, since the tests append names directly to daten and app.
        daten = m_tmp.filePath("daten/");
        app = m_tmp.filePath("app/");
        // Just the program folder is made here. The data folder and its subfolders are left to
        // TestdateiSchreiben, which is given paths below them.
        QDir().mkpath(app);
        TestdateiSchreiben(daten + "termine.dat", "\xEF\xBB\xBF[{\"Typ\":0}]");
        TestdateiSchreiben(daten + "Todo.txt", "Notizblock");
        TestdateiSchreiben(daten + "Kategorien.dat", "Privat");
        TestdateiSchreiben(daten + "MeineHilfe.txt", "Hilfe");
        TestdateiSchreiben(daten + "melodie.ini", "440,100");
        TestdateiSchreiben(daten + "settings41.ini", "[Form3]");
        TestdateiSchreiben(daten + "anna/settings41.ini", "[Form1]");
        TestdateiSchreiben(daten + "2024-01-05.txt", "Tagesnotiz");
        // The ending in capitals is expected in the backup, so endings have to be compared without
        // regard to case.
        TestdateiSchreiben(daten + "GROSS.TXT", "gross");
        TestdateiSchreiben(daten + "Deutschland.hol", "hol");
        TestdateiSchreiben(daten + "anna/hg.bmp", "bmp");
        TestdateiSchreiben(daten + "Ausdruck.jpg", "jpg");
        // An older archive must not end up inside the next one, or each backup would carry the
        // ones before it. This file also means that the folder Sicherungen already exists below
        // the data folder.
        TestdateiSchreiben(daten + "Sicherungen/Taviro_Sicherung_2020-01-01.zip", "alt");
        TestdateiSchreiben(m_tmp.filePath("draussen.txt"), "geheim");
        // By its ending the link would qualify, but its target lies outside the data folder and
        // would be copied into the archive if links were followed.
        QFile::link(m_tmp.filePath("draussen.txt"), daten + "link.txt");
        // Points to the folder that contains the data folder itself. A walk that followed it would
        // reach daten again and go round in circles.
        QFile::link(m_tmp.path(), daten + "ordnerlink");
    }

    QTemporaryDir m_tmp;
    QString daten;
    QString app;
};

}  // namespace

TEST(Sicherung, NamenTragenDasDatum)
{
    // Month and day are padded to two digits, so names sort by date: 5 March gives "03-05".
    EXPECT_EQ(AutomatischerSicherungsName(QDate(2024, 3, 5)), "Taviro_Automatische_Sicherung_2024-03-05.zip");
    EXPECT_EQ(SicherungsVorschlag(QDate(2024, 12, 31)), "Taviro_Sicherung_2024-12-31.zip");
}

TEST(Sicherung, PlatzhalterImOrdnerIgnorierenGrossKlein)
{
    // A placeholder is recognised together with the separator behind it, slash or backslash, and
    // both are replaced by a folder that already ends in a slash. So "$data$\Sicherungen" becomes
    // "/d/Sicherungen" with a single slash, while "$data$" alone has no separator and stays as it
    // is.
    const struct {
        const char* text;
        const char* erwartet;
    } faelle[] = {
        {"$data$/Sicherungen", "/d/Sicherungen"},
        {"$DATA$/Sicherungen", "/d/Sicherungen"},
        {"$data$\\Sicherungen", "/d/Sicherungen"},
        {"$APP$/Sicherungen", "/a/Sicherungen"},
        {"$App$\\Sicherungen", "/a/Sicherungen"},
        {"/home/x/Sicherungen", "/home/x/Sicherungen"},
        {"$data$", "$data$"},
        {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SicherungsordnerAufloesen(f.text, "/d/", "/a/"), QString::fromUtf8(f.erwartet)) << f.text;
}

TEST_F(SicherungDatenordner, ArchivHaeltTextIniUndDatDateienAllerUnterordner)
{
    // Listed in the sorted order that SicherungsDateien has to return: digits, then capitals, then
    // small letters. Paths are relative to the data folder, so the file of the user folder appears
    // as "anna/settings41.ini".
    const QStringList erwartet{"2024-01-05.txt", "GROSS.TXT",      "Kategorien.dat", "MeineHilfe.txt",
                               "Todo.txt",       "anna/settings41.ini", "melodie.ini", "settings41.ini",
                               "termine.dat"};
    EXPECT_EQ(SicherungsDateien(daten), erwartet);

    const QString archiv = m_tmp.filePath("s.zip");
    const auto e = CreateBackup(archiv, daten);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    const auto namen = zipdatei::ArchivNamen(archiv);
    QStringList sortiert = namen.dateien;
    // The order inside the zip is not part of the requirement, so the names are sorted before they
    // are compared.
    sortiert.sort();
    EXPECT_EQ(sortiert, erwartet) << "no holiday files, pictures, archives or symbolic links";

    QTemporaryDir aus;
    // Unpacks into a separate folder and compares contents, since correct names alone would not
    // show that the bytes were stored properly.
    ASSERT_TRUE(zipdatei::SicherEntpacken(archiv, aus.path()).ok);
    for (const QString& n : erwartet)
        EXPECT_EQ(TestdateiLesen(aus.filePath(n)), TestdateiLesen(daten + n)) << n.toStdString();
}

TEST_F(SicherungDatenordner, ArchivGleichenNamensWirdErsetztUndIstNurFuerDenBesitzer)
{
    const QString archiv = m_tmp.filePath("s.zip");
    TestdateiSchreiben(archiv, "alt");
    // The old file is readable by all. The new archive must not inherit that mode, as it holds the
    // same private entries as the data folder.
    QFile::setPermissions(archiv, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther);
    ASSERT_TRUE(CreateBackup(archiv, daten).ok);
    EXPECT_EQ(Modus(archiv), 0600u);
    EXPECT_TRUE(zipdatei::ArchivNamen(archiv).dateien.contains("termine.dat"));
}

TEST(Sicherung, FaelligNachDemIntervall)
{
    // Days are plain numbers here, so the rows can be written as distances from an arbitrary day.
    const int d = 45000;
    const struct {
        bool aktiv;
        int heute, letzte, tage;
        bool faellig;
    } faelle[] = {
        {true, d + 1, d, 7, false}, {true, d + 6, d, 7, false}, {true, d + 7, d, 7, true},
        {true, d + 30, d, 7, true}, {false, d + 30, d, 7, false}, {true, d, 0, 7, true},
        {true, d, d, 1, false},     {true, d + 1, d, 1, true},    {true, d, d, 9999, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AutoBackupFaellig(f.aktiv, f.heute, f.letzte, f.tage), f.faellig)
            << f.heute - f.letzte << " days, interval " << f.tage << ", active " << f.aktiv;
}

TEST_F(SicherungDatenordner, AutomatischeSicherungLegtDenOrdnerAnUndSchreibtDasArchiv)
{
    const auto e = AutomatischeSicherung("$data$/Sicherungen", daten, app, QDate(2024, 3, 5));
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.datei, daten + "Sicherungen/Taviro_Automatische_Sicherung_2024-03-05.zip");
    EXPECT_TRUE(zipdatei::ArchivNamen(e.datei).dateien.contains("termine.dat"));

    // Unlike the folder below the data folder, this one does not exist yet, so this call tests
    // that it is created, and the mode 0700 is checked for it.
    const auto neu = AutomatischeSicherung("$APP$/Sicherungen", daten, app, QDate(2024, 3, 6));
    ASSERT_TRUE(neu.ok) << neu.fehler.toStdString();
    EXPECT_EQ(neu.datei, app + "Sicherungen/Taviro_Automatische_Sicherung_2024-03-06.zip");
    EXPECT_EQ(Modus(app + "Sicherungen"), 0700u);
    EXPECT_TRUE(QFile::exists(neu.datei));
}

TEST_F(SicherungDatenordner, AutomatischeSicherungOhneOrdnerMeldetDenFehler)
{
    const struct {
        const char* text;
        // The message shows the resolved folder and not the text with its placeholder. For an
        // empty setting this part stays empty and the line breaks around it remain.
        QString ordnerImText;
    } faelle[] = {
        {"$data$/fehlt/Sicherungen", daten + "fehlt/Sicherungen"},
        {"", QString()},
    };
    for (const auto& f : faelle) {
        const auto e = AutomatischeSicherung(f.text, daten, app, QDate(2024, 3, 5));
        EXPECT_FALSE(e.ok) << f.text;
        EXPECT_EQ(e.fehler, "Automatische Sicherung fehlgeschlagen, da der Ordner\n" + f.ordnerImText +
                                "\n nicht existiert und nicht erstellt werden kann.");
    }
    EXPECT_FALSE(QFileInfo::exists(daten + "fehlt")) << "only the last level is ever created";
}

// A second backup of a day never replaces the first: it gets the next
// counter, and the one restored from stays byte for byte.
TEST_F(SicherungDatenordner, ZweiteSicherungDesTagesBehaeltDieErste)
{
    const QDate tag(2024, 3, 5);
    const auto erste = AutomatischeSicherung("$data$/Sicherungen", daten, app, tag);
    ASSERT_TRUE(erste.ok) << erste.fehler.toStdString();
    const QByteArray ersteBytes = TestdateiLesen(erste.datei);
    // Changes the data after the first backup, so the second archive has to differ from the first.
    // With equal contents the comparison below could not tell a new archive from a copy.
    TestdateiSchreiben(daten + "termine.dat", "[]");

    const auto zweite = AutomatischeSicherung("$data$/Sicherungen", daten, app, tag);
    ASSERT_TRUE(zweite.ok) << zweite.fehler.toStdString();
    const auto dritte = AutomatischeSicherung("$data$/Sicherungen", daten, app, tag);
    ASSERT_TRUE(dritte.ok) << dritte.fehler.toStdString();

    const QString ordner = daten + "Sicherungen/";
    EXPECT_EQ(erste.datei, ordner + "Taviro_Automatische_Sicherung_2024-03-05.zip");
    EXPECT_EQ(zweite.datei, ordner + "Taviro_Automatische_Sicherung_2024-03-05_2.zip");
    EXPECT_EQ(dritte.datei, ordner + "Taviro_Automatische_Sicherung_2024-03-05_3.zip");
    EXPECT_EQ(TestdateiLesen(erste.datei), ersteBytes);
    EXPECT_NE(TestdateiLesen(zweite.datei), ersteBytes) << "the second one holds the changed entries";
    // The filter leaves out the older "Taviro_Sicherung_2020-01-01.zip" that the fixture puts into
    // the same folder.
    const QStringList archive = QDir(ordner).entryList({"Taviro_Automatische_*.zip"}, QDir::Files, QDir::Name);
    EXPECT_EQ(archive, (QStringList{"Taviro_Automatische_Sicherung_2024-03-05.zip",
                                    "Taviro_Automatische_Sicherung_2024-03-05_2.zip",
                                    "Taviro_Automatische_Sicherung_2024-03-05_3.zip"}));
}

TEST(Sicherung, FreierNameZaehltWeiter)
{
    QTemporaryDir tmp;
    const QString name = SicherungsVorschlag(QDate(2024, 12, 31));
    // A free name comes back unchanged; the counter starts at 2 when the plain name is taken.
    EXPECT_EQ(FreierSicherungsName(tmp.path(), name), name);
    TestdateiSchreiben(tmp.filePath(name), "erste");
    EXPECT_EQ(FreierSicherungsName(tmp.path(), name), "Taviro_Sicherung_2024-12-31_2.zip");
    // The target does not exist, and QFile::exists follows links and would report the name as
    // free. The entry itself has to be looked at, so "_2" counts as taken and "_3" is next.
    QFile::link(tmp.filePath("fehlt"), tmp.filePath("Taviro_Sicherung_2024-12-31_2.zip"));
    EXPECT_EQ(FreierSicherungsName(tmp.path(), name), "Taviro_Sicherung_2024-12-31_3.zip")
        << "a dangling link counts as taken";
    // Gives "_3" again because asking for a name creates no file, and a slash at the end of the
    // folder makes no difference.
    EXPECT_EQ(FreierSicherungsName(tmp.path() + "/", name), "Taviro_Sicherung_2024-12-31_3.zip");
}
