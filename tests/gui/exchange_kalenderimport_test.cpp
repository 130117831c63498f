// Calendar files in the import/export window: the commands are reachable,
// readers fill the import list with entries, the CSV writers save the
// export list, the CSV options are asked before reading.
#include "exchange/ui/austauschfenster.h"
#include "fensterheim.h"
#include "exchange/ui/kalenderimport.h"
#include "model/termin.h"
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

QString Fixture(const char* name)
{
    return QStringLiteral(TAVIRO_TESTDATEN "/exchange/") + QLatin1String(name);
}

struct Kalenderdateien : Fensterheim {
    TForm5* f = nullptr;
    QString gewaehlt;
    QTemporaryDir ordner;

    void SetUp() override
    {
        Fensterheim::SetUp();
        Bewahren(KalenderDateiWaehlen);
        f = Bauen(Form5);
        f->Meldung = Melden();
        f->Information = Informieren();
        KalenderDateiWaehlen = [this](QWidget*, const QString&, const QString&, bool) { return gewaehlt; };
    }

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
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[2]->Typ, TypMehrtaegig);  // Kur, 4 to 6 March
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
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("'31.02.2020' ist kein gültiges Datum")});
    // A cancelled dialog adds nothing.
    gewaehlt.clear();
    f->tavDateiladen1->trigger();
    EXPECT_EQ(f->ImportTermine().size(), 2u);
}

TEST_F(Kalenderdateien, CsvLadenFragtDieOptionen)
{
    gewaehlt = Fixture("kalender.csv");
    bool gefragt = false;
    modaltest::BeiModal<TCsvOptionen>(QStringLiteral("CSV-Optionen"), [&](TCsvOptionen* d) {
        gefragt = true;
        EXPECT_TRUE(d->HeaderinFirstLine->isChecked());
        d->accept();
    });
    Ausloesen("dxButton5");
    EXPECT_TRUE(gefragt);
    EXPECT_EQ(f->ImportTermine().size(), 4u);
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
    EXPECT_EQ(g.readAll(), QByteArray("\xEF\xBB\xBFSubject,Start Date,Start Time\r\n\"Essen, mit Anna\",03/04/20,02:30:00 PM\r\n"));

    gewaehlt = ordner.filePath(QStringLiteral("deutsch.csv"));
    Ausloesen("dxButton4");
    QFile d(gewaehlt);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_TRUE(d.readAll().endsWith("\" Essen, mit Anna\",\"04.03.2020\",\"14:30\",\"04.03.2020\",\"14:30\",\"Aus\"\r\n"));
    EXPECT_EQ(infos.size(), 2);
    EXPECT_TRUE(meldungen.isEmpty());
}

// The summary of an iCalendar import counts and names every event left out
// with its reason, and names the rules that stay first-occurrence only;
// repeating events arrive as series.
TEST_F(Kalenderdateien, IcsZusammenfassungNenntUebersprungeneUndNichtUebernommeneRegeln)
{
    gewaehlt = Fixture("unlesbar.ics");
    Ausloesen("dxButton9");
    ASSERT_EQ(infos.size(), 1);
    const QStringList zeilen = infos[0].split(QLatin1Char('\n'));
    EXPECT_EQ(zeilen.value(0), QStringLiteral("1 Termin wurde in die Import-Liste geladen."));
    EXPECT_EQ(zeilen.value(1), QStringLiteral("5 Termine der Datei wurden übersprungen:"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Termin \"Ohne Beginn\" übersprungen: kein Beginn.")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Termin Nr. 2 übersprungen: kein Beginn.")));
    EXPECT_FALSE(infos[0].contains(QStringLiteral("(ohne Titel)")));

    infos.clear();
    gewaehlt = Fixture("unausdrueckbar.ics");
    Ausloesen("dxButton9");
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].contains(QStringLiteral("Termin \"Monatsabschluss\": Wiederholung nicht übernommen")));

    infos.clear();
    gewaehlt = Fixture("woechentlich.ics");
    Ausloesen("dxButton9");
    const std::vector<TerminPtr> t = f->ImportTermine();
    ASSERT_EQ(t.size(), 1u + 3u + 2u);  // unlesbar: 1, unausdrueckbar: 3, woechentlich: series and one edited
    EXPECT_EQ(t[4]->Typ, TypSerie);
    EXPECT_EQ(t[4]->Text, QStringLiteral("Teamrunde"));
    EXPECT_EQ(infos, QStringList{QStringLiteral("2 Termine wurden in die Import-Liste geladen.")});
}
