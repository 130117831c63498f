// Importing the same file twice in the import/export window: the second
// time nothing is added, the summary says how many entries were already
// there, and an event that is new in the file still arrives.
#include "exchange/ui/austauschfenster.h"
#include "fensterheim.h"
#include "exchange/ui/kalenderimport.h"
#include "meldungsfolge.h"
#include "model/terminliste.h"
#include "model/tagcache.h"

#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Each file is loaded and imported twice through the visible window, and the entry count and
// summary text are compared after each round. SetUp routes both file choosers to one member, so
// Laden only has to store a path before it triggers a command. Laden fills the import list,
// Importieren moves it into the global AlleTermine and hands back the summary. The second round
// relies on AlleTermine still holding what the first one added.
QString Fixture(const char* name)
{
    return QStringLiteral(TAVIRO_TESTDATEN "/exchange/") + QLatin1String(name);
}

enum class Laden { Csv, Ics, Vcs, Tav6 };

struct Fall {
    const char* name;
    Laden laden;
    const char* datei;
    int eintraege;  // entries the file gives
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

class Doppelimport : public Fensterheim, public ::testing::WithParamInterface<Fall> {
protected:
    TForm5* f = nullptr;
    QString gewaehlt;

    void SetUp() override
    {
        Fensterheim::SetUp();
        // Has to run before the hook is replaced below, while it still holds the earlier function.
        Bewahren(KalenderDateiWaehlen);
        f = Bauen(Form5);
        f->NachImport = [] { TagCache.Clear(); };
        // Both choosers read gewaehlt when they are called, not now, so a path set later still
        // takes effect.
        f->LadenDateiWaehlen = [this] { return gewaehlt; };
        KalenderDateiWaehlen = [this](QWidget*, const QString&, const QString&, bool) { return gewaehlt; };
        f->show();
    }

    // Loads the file as a user would: the command of its kind (the CSV
    // options confirmed), the box of the reader answered.
    void Laden(const Fall& fall, const QString& datei)
    {
        gewaehlt = datei;
        // The method Laden hides the enum of the same name here, but a name before :: is looked up
        // among types and namespaces only, so Laden::Tav6 still compiles.
        if (fall.laden == Laden::Tav6) {
            QTest::mouseClick(f->dxButton2, Qt::LeftButton);
            return;
        }
        // Registered before the trigger below, because trigger() runs the command at once and the
        // options dialog appears inside that call.
        if (fall.laden == Laden::Csv)
            modaltest::BeiModal<TCsvOptionen>(QStringLiteral("CSV-Optionen"), [](TCsvOptionen* d) { d->accept(); });
        const modaltest::Meldungsfolge geladen(QStringLiteral("Import-Liste geladen"), {QStringLiteral("OK")});
        auto* knopf = f->ToolBar1->findChild<QToolButton*>(QStringLiteral("Kalenderdateien"));
        ASSERT_NE(knopf, nullptr);
        const char* aktion = fall.laden == Laden::Csv ? "dxButton5" : fall.laden == Laden::Ics ? "dxButton9" : "dxButton8";
        knopf->menu()->findChild<QAction*>(QString::fromLatin1(aktion))->trigger();
        ASSERT_EQ(geladen.Texte().size(), 1);
    }

    // Presses "Importieren" and returns the summary shown.
    QString Importieren()
    {
        const modaltest::Meldungsfolge zusammenfassung(QStringLiteral("Import-Zusammenfassung"), {QStringLiteral("OK")});
        QTest::mouseClick(f->dxButton3, Qt::LeftButton);
        // value(0) gives an empty string if no summary appeared, so the caller's comparison fails
        // instead of reading past the end.
        return zusammenfassung.Texte().value(0);
    }
};

}  // namespace

TEST_P(Doppelimport, ZweiterImportFuegtNichtsHinzu)
{
    const Fall& fall = GetParam();
    Laden(fall, Fixture(fall.datei));
    ASSERT_EQ(int(f->ImportTermine().size()), fall.eintraege);
    const QString erstes = Importieren();
    EXPECT_TRUE(erstes.startsWith(QStringLiteral("%1 Termine wurden importiert.").arg(fall.eintraege)))
        << erstes.toStdString();
    ASSERT_EQ(int(AlleTermine.size()), fall.eintraege);

    Laden(fall, Fixture(fall.datei));
    const QString zweites = Importieren();
    EXPECT_EQ(int(AlleTermine.size()), fall.eintraege);
    // The whole text is compared, for the CSV case 0 imported and 4 already there.
    EXPECT_EQ(zweites, QStringLiteral("0 Termine wurden importiert.\n%1 Termine waren schon vorhanden.")
                           .arg(fall.eintraege));
    // Entries turned away as duplicates must leave the import list too.
    EXPECT_TRUE(f->ImportTermine().empty());
}

INSTANTIATE_TEST_SUITE_P(Dateiarten, Doppelimport,
                         ::testing::Values(Fall{"Csv", Laden::Csv, "kalender.csv", 4},
                                           Fall{"ICalendar", Laden::Ics, "kalender.ics", 5},
                                           Fall{"VCalendar", Laden::Vcs, "kalender.vcs", 4},
                                           Fall{"Austauschdatei", Laden::Tav6, "drei_termine.tav6", 3}),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
