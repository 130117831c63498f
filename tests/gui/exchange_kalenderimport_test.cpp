// Calendar files in the import/export window: the commands are reachable,
// readers fill the import list with entries, the CSV writers save the
// export list, the CSV options are asked before reading.
#include "exchange/ui/austauschfenster.h"
#include "exchange/ui/kalenderimport.h"
#include "model/termin.h"
#include "model/terminliste.h"
#include "platform/datum.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include "modalhilfe.h"

#include <gtest/gtest.h>

namespace {

// Menu commands of the window are triggered by object name, and the results are read from its
// import and export lists, the written files and the recorded messages. The fixture replaces the
// global file chooser and the window's message hooks, so no file or message box has to be
// answered; the CSV options dialog still opens and is confirmed by a handler registered
// beforehand. Tests set gewaehlt first and then call Ausloesen, which returns after the command
// has run. Loads add to the import list within a test, so later counts include earlier files.
QString Fixture(const char* name)
{
    return QStringLiteral(TAVIRO_TESTDATEN "/exchange/") + QLatin1String(name);
}

struct Kalenderdateien : ::testing::Test {
    std::unique_ptr<TForm5> f;
    QStringList meldungen;
    QStringList infos;
    QString gewaehlt;
    // Initialised when the fixture is constructed, before SetUp replaces the hook, so it holds the
    // earlier chooser.
    decltype(KalenderDateiWaehlen) altWaehlen = KalenderDateiWaehlen;
    QTemporaryDir ordner;

    void SetUp() override
    {
        f = std::make_unique<TForm5>();
        f->Meldung = [this](const QString& m) { meldungen << m; };
        f->Information = [this](const QString& m) { infos << m; };
        KalenderDateiWaehlen = [this](QWidget*, const QString&, const QString&, bool) { return gewaehlt; };
    }
    // The replacement chooser captures this fixture, so it must be gone before the fixture is
    // destroyed; otherwise the global would call into a dead object.
    void TearDown() override
    {
        KalenderDateiWaehlen = altWaehlen;
        f.reset();
    }

    // A failed ASSERT leaves only this helper, not the calling test, so the checks after the call
    // still run.
    void Ausloesen(const char* name)
    {
        auto* knopf = f->ToolBar1->findChild<QToolButton*>(QStringLiteral("Kalenderdateien"));
        ASSERT_NE(knopf, nullptr);
        QAction* a = knopf->menu()->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
};

}  // namespace

TEST_F(Kalenderdateien, IcsFuelltDieImportListeMitEintraegen)
{
    EXPECT_TRUE(f->tavDateiladen1->isEnabled());
    gewaehlt = Fixture("kalender.ics");
    Ausloesen("dxButton9");
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    const std::vector<TerminPtr> t = f->ImportTermine();
    // Must be an ASSERT, since the lines below index into the list.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[2]->Typ, TypMehrtaegig);  // Kur, 4 to 6 March
    // Times count in days and the end holds the last day itself: 6 March minus 4 March gives 2,
    // not 3.
    EXPECT_DOUBLE_EQ(t[2]->DatumZeitEnde - t[2]->DatumZeit, 2);
    EXPECT_EQ(t[3]->Text, QStringLiteral("Geburtstag"));
    EXPECT_TRUE(f->ExportTermine().empty());
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("5 Termine wurden in die Import-Liste geladen.")));
    EXPECT_TRUE(infos[0].contains(QStringLiteral("Kaputt")));
}

TEST_F(Kalenderdateien, VersionFuenfDateiUeberMehrMenue)
{
    gewaehlt = Fixture("termine5.tav");
    f->tavDateiladen1->trigger();
    EXPECT_EQ(f->ImportTermine().size(), 2u);
    // The entry with the impossible date is reported once and does not stop the other two from
    // loading.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("'31.02.2020' ist kein gültiges Datum")});
    // A cancelled dialog adds nothing.
    gewaehlt.clear();
    f->tavDateiladen1->trigger();
    EXPECT_EQ(f->ImportTermine().size(), 2u);
}

TEST_F(Kalenderdateien, CsvLadenFragtDieOptionen)
{
    gewaehlt = Fixture("kalender.csv");
    // The checks inside the handler count only if the dialog appears, so this flag proves that it
    // did.
    bool gefragt = false;
    modaltest::BeiModal<TCsvOptionen>(QStringLiteral("CSV-Optionen"), [&](TCsvOptionen* d) {
        gefragt = true;
        EXPECT_TRUE(d->HeaderinFirstLine->isChecked());
        d->accept();
    });
    Ausloesen("dxButton5");
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(f->ImportTermine().size(), 4u);
    // The comma and the quotes belong to the text and must not split the field.
    EXPECT_EQ(f->ImportTermine()[1]->Text, QStringLiteral("Essen, mit \"Anna\""));
}

TEST_F(Kalenderdateien, CsvSpeichernInBeidenLayouts)
{
    auto t = std::make_shared<TTermin>();
    t->DatumZeit = datum::AusDatumZeit(QDate(2020, 3, 4), QTime(14, 30));
    t->Text = QStringLiteral("Essen, mit Anna");
    f->ExportHinzufuegen(t);

    gewaehlt = ordner.filePath(QStringLiteral("google.csv"));
    Ausloesen("BitBtn3");
    QFile g(gewaehlt);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // The bytes start with the UTF-8 byte order mark. The date is month first with a two-digit
    // year, and 14:30 becomes 02:30:00 PM. A hex escape takes in all hex digits after it, so \xBF
    // ends here only because S is not one; a header starting with A to F would need a split
    // literal.
    EXPECT_EQ(g.readAll(), QByteArray("\xEF\xBB\xBFSubject,Start Date,Start Time\r\n\"Essen, mit Anna\",03/04/20,02:30:00 PM\r\n"));

    gewaehlt = ordner.filePath(QStringLiteral("deutsch.csv"));
    Ausloesen("dxButton4");
    QFile d(gewaehlt);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    // The entry has no end of its own, so the row repeats its start, 04.03.2020 14:30, as the end.
    // Only the end of the file is compared, which leaves the header open.
    EXPECT_TRUE(d.readAll().endsWith("\" Essen, mit Anna\",\"04.03.2020\",\"14:30\",\"04.03.2020\",\"14:30\",\"Aus\"\r\n"));
    EXPECT_EQ(infos.size(), 2);
    EXPECT_TRUE(meldungen.isEmpty());
}

// The summary of an iCalendar import counts and names every event left out
// with its reason, names the repetitions taken over as single entries and
// the rules that stay first-occurrence only; repeating events arrive as
// series.
TEST_F(Kalenderdateien, IcsZusammenfassungNenntUebersprungeneUndNichtUebernommeneRegeln)
{
    gewaehlt = Fixture("unlesbar.ics");
    Ausloesen("dxButton9");
    ASSERT_EQ(infos.size(), 1);
    const QStringList zeilen = infos[0].split(QLatin1Char('\n'));
    EXPECT_EQ(zeilen.value(0), QStringLiteral("1 Termin wurde in die Import-Liste geladen."));
    EXPECT_EQ(zeilen.value(1), QStringLiteral("5 Termine der Datei wurden übersprungen:"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Termin \"Ohne Beginn\" übersprungen: kein Beginn.")));
    // An event without a title is named by its number, not by a placeholder.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Termin Nr. 2 übersprungen: kein Beginn.")));
    EXPECT_FALSE(infos[0].contains(QStringLiteral("(ohne Titel)")));

    // Only the messages are cleared; the import list keeps the entry from the first file.
    infos.clear();
    gewaehlt = Fixture("unausdrueckbar.ics");
    Ausloesen("dxButton9");
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains(QStringLiteral("Termin \"Monatsabschluss\": Wiederholung als 4 einzelne Termine übernommen.")));
    EXPECT_TRUE(infos[0].contains(QStringLiteral("Termin \"Zaehler\": Wiederholung nicht übernommen")));

    infos.clear();
    gewaehlt = Fixture("woechentlich.ics");
    Ausloesen("dxButton9");
    const std::vector<TerminPtr> t = f->ImportTermine();
    // Entries are appended in load order: index 0 is from the first file, 1 to 7 from the second,
    // so the series is at 8.
    ASSERT_EQ(t.size(), 1u + 7u + 2u);  // unlesbar: 1, unausdrueckbar: 7, woechentlich: series and one edited
    EXPECT_EQ(t[8]->Typ, TypSerie);
    EXPECT_EQ(t[8]->Text, QStringLiteral("Teamrunde"));
    // Comparing the complete list also proves that no skipped event or dropped rule was mentioned.
    EXPECT_EQ(infos, QStringList{QStringLiteral("2 Termine wurden in die Import-Liste geladen.")});
}

// A CSV file the program wrote comes back with the default options (the
// options dialog just confirmed) with every time and end date: the columns
// its header names start ticked.
TEST_F(Kalenderdateien, CsvHinUndZurueckBehaeltZeitenUndEndtage)
{
    // An invalid end date, passed as {}, leaves DatumZeitEnde at its default.
    const auto termin = [](int typ, const QDateTime& beginn, const QDate& ende, const char* text) {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->DatumZeit = datum::AusDatumZeit(beginn.date(), beginn.time());
        if (ende.isValid())
            t->DatumZeitEnde = datum::AusDatum(ende);
        t->Text = QString::fromUtf8(text);
        return t;
    };
    // The four entries cover a plain time, midnight as a whole day, a span of days, and a text
    // with an umlaut, a comma and quotes.
    const std::vector<TerminPtr> termine = {
        termin(TypNormal, QDateTime(QDate(2020, 3, 4), QTime(9, 15)), {}, "Zahnarzt"),
        termin(TypNormal, QDateTime(QDate(2020, 3, 5), QTime(0, 0)), {}, "Ganzer Tag"),
        termin(TypMehrtaegig, QDateTime(QDate(2020, 3, 7), QTime(0, 0)), QDate(2020, 3, 9), "Kur"),
        termin(TypNormal, QDateTime(QDate(2020, 3, 10), QTime(22, 30)), {}, "Spät, mit \"Anna\""),
    };
    for (const TerminPtr& t : termine)
        f->ExportHinzufuegen(t);
    gewaehlt = ordner.filePath(QStringLiteral("hin.csv"));
    Ausloesen("dxButton4");
    ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();

    QStringList angehakt;
    modaltest::BeiModal<TCsvOptionen>(QStringLiteral("CSV-Optionen"), [&](TCsvOptionen* d) {
        for (int i = 0; i < d->Felder->count(); ++i)
            if (d->Felder->item(i)->checkState() == Qt::Checked)
                angehakt << d->Felder->item(i)->text();
        d->accept();
    });
    Ausloesen("dxButton5");
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(angehakt, (QStringList{"Termin", "Datum Beginn", "Zeit Beginn", "Datum Ende", "Zeit Ende"}));
    const std::vector<TerminPtr> zurueck = f->ImportTermine();
    ASSERT_EQ(zurueck.size(), termine.size());
    for (std::size_t i = 0; i < termine.size(); ++i) {
        EXPECT_EQ(zurueck[i]->Typ, termine[i]->Typ) << i;
        EXPECT_DOUBLE_EQ(zurueck[i]->DatumZeit, termine[i]->DatumZeit) << i;
        // Other types were built without an end, while the written row fills those columns from
        // the start, so their ends are not compared.
        if (termine[i]->Typ == TypMehrtaegig) {
            EXPECT_DOUBLE_EQ(zurueck[i]->DatumZeitEnde, termine[i]->DatumZeitEnde) << i;
        }
        EXPECT_EQ(zurueck[i]->Text, termine[i]->Text) << i;
    }
}

// Saving an empty export list writes no header-only file and does not
// report success: it offers to export all entries; a list of entries
// without a CSV form is reported.
TEST_F(Kalenderdateien, CsvSpeichernMitLeererExportListe)
{
    QStringList fragen;
    bool antwort = false;
    // antwort is captured by reference, so changing it later changes the reply without setting the
    // hook again.
    f->Frage = [&](const QString& text) {
        fragen << text;
        return antwort;
    };
    gewaehlt = ordner.filePath(QStringLiteral("leer.csv"));
    Ausloesen("dxButton4");
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Die Export-Liste ist leer. Sollen alle Termine exportiert werden?")});
    EXPECT_FALSE(QFile::exists(gewaehlt));
    EXPECT_TRUE(infos.isEmpty());

    auto t = std::make_shared<TTermin>();
    t->DatumZeit = datum::AusDatumZeit(QDate(2020, 3, 4), QTime(9, 15));
    t->Text = QStringLiteral("Zahnarzt");
    AlleTermine.append(t);
    antwort = true;
    Ausloesen("dxButton4");
    // AlleTermine is global; it is emptied before the next ASSERT, which could leave the test
    // early and pass the entry on to later tests.
    AlleTermine.clear();
    QFile d(gewaehlt);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_TRUE(d.readAll().endsWith("\" Zahnarzt\",\"04.03.2020\",\"09:15\",\"04.03.2020\",\"09:15\",\"Aus\"\r\n"));
    EXPECT_EQ(infos, QStringList{QStringLiteral("Die CSV-Datei wurde gespeichert.")});

    auto serie = std::make_shared<TTermin>();
    serie->Typ = TypSerie;
    serie->DatumZeit = datum::AusDatum(QDate(2020, 3, 4));
    // A new window starts without the earlier lists and hooks, so both message hooks are set
    // again. The file chooser is global and stays in force.
    f = std::make_unique<TForm5>();
    f->Meldung = [this](const QString& m) { meldungen << m; };
    f->Information = [this](const QString& m) { infos << m; };
    f->ExportHinzufuegen(serie);
    gewaehlt = ordner.filePath(QStringLiteral("serie.csv"));
    Ausloesen("dxButton4");
    EXPECT_FALSE(QFile::exists(gewaehlt));
    // meldungen was never cleared, so a size of one also shows that the two earlier saves reported
    // no error.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("nicht geschrieben")));
}
