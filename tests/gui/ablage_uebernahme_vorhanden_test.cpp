// Taking over a previous version's folder when the data folder holds data
// already: a note pad or help page with text is kept, replaced or added to
// as the user answers (the real questions), and a second run adds no entry
// twice and says how many it skipped.
#include "app/hauptfenster.h"
#include "app/konvertierung.h"
#include "dateihilfe.h"
#include "datenordnerhilfe.h"
#include "meldungsfolge.h"
#include "platform/textdatei.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Ends with a slash, as the folder paths used here do, because file names are appended directly.
const QString kAlt = QStringLiteral(TAVIRO_TESTDATEN "/store/version5/");

// Gives each test an empty data folder and a main window, but leaves the conversion's own message
// boxes in place. The tests answer those by button text through a Meldungsfolge.
struct UebernahmeMitDaten : ::testing::Test {
    QTemporaryDir daten;
    // Initialised when the fixture is constructed, before SetUp redirects DatenPfad, so it still
    // holds the previous folder for TearDown.
    QString altDaten = DatenPfad;
    std::unique_ptr<TForm1> haupt;

    void SetUp() override
    {
        // Must precede the window, which is then built with the temporary folder as its data
        // folder.
        TestDatenordnerSetzen(daten.path());
        haupt = std::make_unique<TForm1>();
        Form1 = haupt.get();
    }
    void TearDown() override
    {
        // The window goes first, while its data folder is still set, and Form1 is cleared so it
        // does not point to a deleted window. The entries and the day cache are global and would
        // otherwise carry over into the next test.
        haupt.reset();
        Form1 = nullptr;
        AlleTermine.clear();
        TagCache.Clear();
        DatenPfad = altDaten;
    }

    // Returns decoded text, so a byte order mark or the encoding does not matter to the
    // comparisons. A missing file gives an empty text.
    QString Text(const char* name) const
    {
        QFile f(DatenPfad + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? textdatei::Dekodieren(f.readAll()) : QString();
    }
};

}  // namespace

TEST_F(UebernahmeMitDaten, NotizblockUndHilfeseiteNurWieGewaehlt)
{
    // One button answers both the help page and the note pad question, so each row lists the
    // expected text of both files.
    const struct {
        const char* knopf;
        QString hilfe;
        QString todo;
    } faelle[] = {
        {"Behalten", "Meine Hilfe\r\n", "Einkaufen\r\n"},
        {"Ersetzen", "Hilfe\r\n", "-Notizen aus Version 5-\r\n"},
        {"Unten anfügen", "Meine Hilfe\r\nHilfe\r\n", "Einkaufen\r\n-Notizen aus Version 5-\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        // Each round changes these files, so both are written anew before the next button is
        // tried.
        TestdateiSchreiben(DatenPfad + "MeineHilfe.txt", "Meine Hilfe\r\n");
        TestdateiSchreiben(DatenPfad + "Todo.txt", "Einkaufen\r\n");
        const QString knopf = QString::fromUtf8(f.knopf);
        // The three entry files declined, then the help page, the note pad,
        // the day notes declined, the final message.
        const modaltest::Meldungsfolge folge(QStringLiteral("Datenübernahme"),
                                             {"Nein", "Nein", "Nein", knopf, knopf, "Nein", "OK"});
        // The answers have to be lined up before this call, because the boxes are modal and would
        // wait for a user.
        ASSERT_TRUE(DatenUebernehmen(kAlt));
        // Three entry questions, two about existing text, one about day notes and the final
        // message make 7. The check also protects the indexed accesses below.
        ASSERT_EQ(folge.Texte().size(), 7);
        EXPECT_TRUE(folge.Texte()[3].startsWith(QStringLiteral("Die eigene Hilfeseite (MeineHilfe.txt) enthält schon Text.")))
            << folge.Texte()[3].toStdString();
        EXPECT_TRUE(folge.Texte()[4].startsWith(QStringLiteral("Der Notizblock (Todo.txt) enthält schon Text.")));
        EXPECT_EQ(Text("MeineHilfe.txt"), f.hilfe);
        EXPECT_EQ(Text("Todo.txt"), f.todo);
        // The note pad must show the new text without a restart. The file uses CRLF and the editor
        // LF, so a copy of the expected text is converted first.
        EXPECT_EQ(Form1->ToDo->toPlainText().trimmed(), QString(f.todo).replace("\r\n", "\n").trimmed());
    }
}

TEST_F(UebernahmeMitDaten, LeereOderGleicheDateienOhneFrage)
{
    // A byte order mark, a space and a line end count as empty, so the help page is replaced
    // unasked. The note pad equals the old one and needs no question either, which leaves 5 boxes
    // instead of 7.
    TestdateiSchreiben(DatenPfad + "MeineHilfe.txt", "\xEF\xBB\xBF \r\n");
    TestdateiSchreiben(DatenPfad + "Todo.txt", "-Notizen aus Version 5-\r\n");
    const modaltest::Meldungsfolge folge(QStringLiteral("Datenübernahme"), {"Nein", "Nein", "Nein", "Nein", "OK"});
    ASSERT_TRUE(DatenUebernehmen(kAlt));
    EXPECT_EQ(folge.Texte().size(), 5);
    EXPECT_EQ(Text("MeineHilfe.txt"), QStringLiteral("Hilfe\r\n"));
    EXPECT_EQ(Text("Todo.txt"), QStringLiteral("-Notizen aus Version 5-\r\n"));
}

TEST_F(UebernahmeMitDaten, ZweiterLaufFuegtNichtsHinzu)
{
    // Four pairs of question and result message: the three entry files and the day notes.
    const QStringList alleJa{"Ja", "OK", "Ja", "OK", "Ja", "OK", "Ja", "OK"};
    {
        // The inner block ends the first sequence of answers before the second one is set up.
        const modaltest::Meldungsfolge folge(QStringLiteral("Erster Lauf"), alleJa);
        ASSERT_TRUE(DatenUebernehmen(kAlt));
        ASSERT_EQ(folge.Texte().size(), alleJa.size());
        EXPECT_FALSE(folge.Texte().back().contains(QStringLiteral("übersprungen")));
    }
    // The saved state after the first run, 4 normal entries, 1 series and 1 yearly one. The second
    // run must reproduce it exactly.
    const QStringList erste = GespeicherteTerminTexte();
    ASSERT_EQ(erste.size(), 6);

    const modaltest::Meldungsfolge folge(QStringLiteral("Zweiter Lauf"), alleJa);
    ASSERT_TRUE(DatenUebernehmen(kAlt));
    ASSERT_EQ(folge.Texte().size(), alleJa.size());
    EXPECT_EQ(AlleTermine.size(), 6u);
    EXPECT_EQ(GespeicherteTerminTexte(), erste);
    // Step 1 skips its 4 entries, while the closing message gives the total of all steps, 4 + 1 +
    // 1 = 6. The day note is counted as taken over again.
    EXPECT_EQ(folge.Texte()[1], QStringLiteral("0 Termine erfolgreich übernommen.\n"
                                               "4 schon vorhandene Termine wurden übersprungen."));
    EXPECT_EQ(folge.Texte().back(), QStringLiteral("1 Tagesnotiz erfolgreich übernommen. \n"
                                                   "Damit ist die Datenübernahme abgeschlossen.\n"
                                                   "6 schon vorhandene Termine wurden übersprungen."));
}
