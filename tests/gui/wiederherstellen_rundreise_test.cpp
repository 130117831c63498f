// The data-content window with real clicks: a backup archive taken over
// brings every data file back, and an archive too large or damaged is
// refused without leaving anything behind.
#include "dateihilfe.h"
#include "datenordnerhilfe.h"
#include "dialogs/dateninhaltfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "model/terminliste.h"
#include "platform/zip.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/sicherung.h"
#include "store/termindatei.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

namespace {

// A data folder of user "anna" with every kind of data file, and the
// data-content window on it with its questions answered by the test.
class Form11Fenster : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_alt = {DatenPfad, AppPfad, DatenpfadModus, BenutzerName, RechnerName};
        // Runs after the paths were saved, since it changes the data folder they describe.
        TestDatenordnerSetzen(m_tmp.filePath("daten"));
        AppPfad = m_tmp.filePath("app/");
        DatenpfadModus = "user";
        BenutzerName = "anna";
        Form3 = new TForm3(nullptr);
        Form11 = new TForm11(nullptr);
        Form11->Meldung = [this](const QString& t) { meldungen << t; };
        Form11->Frage = [this](const QString& t) {
            fragen << t;
            return antworten.isEmpty() ? false : antworten.takeFirst();
        };
        Form11->ArchivWaehlen = [this](const QString&) { return archiv; };
        Form11->Beenden = [this] { ++beendet; };
        // Shown here because the tests use real mouse clicks on the buttons.
        Form11->show();
    }
    void TearDown() override
    {
        delete Form11;
        delete Form3;
        Form3 = nullptr;
        // The round trip loads the restored entries into this global list. Left there, they would
        // be visible to the next test.
        AlleTermine.clear();
        std::tie(DatenPfad, AppPfad, DatenpfadModus, BenutzerName, RechnerName) = m_alt;
    }

    // Writes the same eight files on each call, with the prefix in every one. A second call
    // replaces them all, so "gesichert Milch" or "danach Milch" tells which state a file is in.
    void DatenSchreiben(const QByteArray& vorsatz)
    {
        const std::map<QString, QByteArray> dateien{
            {"termine.dat", TermindateiMit({vorsatz + " Zahnarzt", vorsatz + " Steuer"})},
            {"Todo.txt", vorsatz + " Milch\r\n"},
            {"Kategorien.dat", vorsatz + " Privat\r\n"},
            {"MeineHilfe.txt", vorsatz + " Hilfe\r\n"},
            {"melodie.ini", vorsatz + " [Melodie]\r\n"},
            {"2024-01-05.txt", vorsatz + " Tagesnotiz"},
            {"settings41.ini", vorsatz + " [erster Start]\r\n"},
            {"anna/settings41.ini", vorsatz + " [Form3]\r\n"},
        };
        for (const auto& [name, inhalt] : dateien)
            TestdateiSchreiben(DatenPfad + name, inhalt);
    }

    QTemporaryDir m_tmp;
    std::tuple<QString, QString, QString, QString, QString> m_alt;
    QStringList meldungen, fragen;
    QList<bool> antworten;
    QString archiv;
    int beendet = 0;
};

// One run of the round trip: the flag is the answer to the second question, whether the settings
// are taken over too.
struct UebernahmeFall {
    const char* name;
    bool mitEinstellungen;
};

class Form11Rundreise : public Form11Fenster, public ::testing::WithParamInterface<UebernahmeFall> {};

}  // namespace

// Saves state "gesichert", overwrites it with "danach", restores the archive by clicks and
// compares the folder file by file with both snapshots.
TEST_P(Form11Rundreise, SicherungUebernehmenBringtJedeDateiZurueck)
{
    DatenSchreiben("gesichert");
    archiv = m_tmp.filePath("sicherung.zip");
    ASSERT_TRUE(CreateBackup(archiv).ok);
    // The snapshot must be taken before the next line overwrites the files. The archive lies
    // outside the data folder and so does not appear in it.
    const auto gesichert = OrdnerInhalt(DatenPfad);
    DatenSchreiben("danach");
    const auto danach = OrdnerInhalt(DatenPfad);

    QTest::mouseClick(Form11->Button2, Qt::LeftButton);
    ASSERT_TRUE(Form11->copythatdata->isEnabled()) << meldungen.join('|').toStdString();
    antworten = {true, GetParam().mitEinstellungen};
    QTest::mouseClick(Form11->copythatdata, Qt::LeftButton);

    ASSERT_EQ(beendet, 1) << meldungen.join('|').toStdString();
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_TRUE(fragen[0].contains("Termine, Notizen usw."));
    const auto nachher = OrdnerInhalt(DatenPfad);
    // Equal sizes rule out files added by the take-over. The loop then finds missing ones, because
    // at() throws for an unknown name.
    ASSERT_EQ(nachher.size(), gesichert.size());
    for (const auto& [name, inhalt] : gesichert) {
        // Matches both settings files, the one at the top and the one below "anna/". Without
        // settings these two must still read "danach", while the other six read "gesichert".
        const bool einstellung = name.endsWith("settings41.ini");
        EXPECT_EQ(nachher.at(name), einstellung && !GetParam().mitEinstellungen ? danach.at(name) : inhalt)
            << name.toStdString();
    }

    // The next start reads what was restored.
    ASSERT_TRUE(TermineLaden(true).ok);
    QStringList texte;
    for (const TerminPtr& t : AlleTermine)
        texte << t->Text;
    // Sorted because the order after loading is not what is being tested.
    texte.sort();
    EXPECT_EQ(texte, (QStringList{"gesichert Steuer", "gesichert Zahnarzt"}));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, Form11Rundreise,
                         ::testing::Values(UebernahmeFall{"MitEinstellungen", true},
                                           UebernahmeFall{"OhneEinstellungen", false}),
                         [](const ::testing::TestParamInfo<UebernahmeFall>& i) { return std::string(i.param.name); });

namespace {

struct ArchivFall {
    const char* name;
    QByteArray todo;           // content of the archive's Todo.txt
    zipdatei::Grenzen grenzen;
};

class Form11ZuGross : public Form11Fenster, public ::testing::WithParamInterface<ArchivFall> {};

}  // namespace

TEST_P(Form11ZuGross, ArchivWirdAbgewiesenUndHinterlaesstNichts)
{
    DatenSchreiben("aktuell");
    const auto vorher = OrdnerInhalt(DatenPfad);
    archiv = m_tmp.filePath("gross.zip");
    const QByteArray& todo = GetParam().todo;
    int code = 0;
    zip_t* a = zip_open(QFile::encodeName(archiv).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(a, nullptr);
    // libzip keeps a pointer to these bytes until zip_close. The reference to the parameter
    // outlives that call.
    zip_file_add(a, "Todo.txt", zip_source_buffer(a, todo.constData(), zip_uint64_t(todo.size()), 0), 0);
    ASSERT_EQ(zip_close(a), 0);

    // The extraction folder goes below a folder of the test, so what is left
    // there can be seen.
    QTemporaryDir temp;
    const QByteArray altesTemp = qgetenv("TMPDIR");
    // On Unix Qt takes its temporary folder from TMPDIR. It is redirected just before the click,
    // after temp itself was created in the usual place.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // The limits have to be set before the click, since extraction happens inside it.
    Form11->EntpackGrenzen = GetParam().grenzen;
    QTest::mouseClick(Form11->Button2, Qt::LeftButton);
    qputenv("TMPDIR", altesTemp);

    EXPECT_EQ(meldungen, QStringList{QString::fromUtf8(zipdatei::kZuGrossOderBeschaedigt)});
    EXPECT_TRUE(Form11->TmpDatenPfad.isEmpty());
    EXPECT_FALSE(Form11->copythatdata->isEnabled());
    // Hidden and system entries are included, otherwise a leftover folder with a leading dot would
    // go unnoticed.
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        << "the extraction folder is removed";
    EXPECT_EQ(OrdnerInhalt(DatenPfad), vorher);
}

// The first case has 5000 bytes, above the limit of 4000 but below 100000. The second keeps the
// default limits and relies on content: 4 MiB of zero bytes deflate to a few kilobytes, so the
// archive is tiny and what it unpacks to is not.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Form11ZuGross,
    ::testing::Values(ArchivFall{"UeberDerGesamtgrenze", QByteArray(5000, 'x'), {100000, 4000, 10}},
                      ArchivFall{"ExtremGepackt", QByteArray(4 * 1024 * 1024, '\0'), {}}),
    [](const ::testing::TestParamInfo<ArchivFall>& i) { return std::string(i.param.name); });
