// Picking, loading and reloading designs: failures keep the design in use and
// are reported once; the remembered name only selects listed designs.
#include "app/designs.h"
#include "app/hauptfenster.h"
#include "app/tastenkuerzel.h"
#include "daylist/tagesliste.h"
#include "model/designfarbe.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Builds a complete, loadable design that differs from the test data only in its row height. The
// tests use that height as a fingerprint: reading 40 from the design in use tells that the file
// written with 40 was loaded. The replacement matches the exact text, including the space and the
// 28, so changing that line in the test data would make the heights indistinguishable.
QByteArray VollesDesign(int hoehe)
{
    QFile f(QStringLiteral(TAVIRO_TESTDATEN "/model/design_voll.des"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    text.replace("\"I_Standardhoehe\": 28", "\"I_Standardhoehe\": " + QByteArray::number(hoehe));
    return text;
}

class DesignWechsel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The program folder and both loaded designs are global. They are kept here and put back
        // in TearDown, so a test may switch designs without affecting those that run after it.
        altAppPfad = AppPfad;
        altAktuell = AktuellesDesign;
        altJahr = JahresuebersichtDesign;
        // File names are appended directly to AppPfad, so it has to end in a slash.
        AppPfad = dir.path() + QLatin1Char('/');
        // 30 stands for Hell, 40 for Nacht and 50 for Jahresuebersicht in the tests below;
        // rewritten files get other heights so that a reload can be seen.
        Schreibe(QStringLiteral("Hell.des"), VollesDesign(30));
        Schreibe(QStringLiteral("Nacht.des"), VollesDesign(40));
        Schreibe(QStringLiteral("Jahresuebersicht.des"), VollesDesign(50));
    }
    void TearDown() override
    {
        AppPfad = altAppPfad;
        AktuellesDesign = altAktuell;
        JahresuebersichtDesign = altJahr;
        // Takes no argument, so it comes after the globals have been restored.
        TagesFarbenUebernehmen();
    }
    // The name is relative to AppPfad, and an existing file is replaced. The file is closed when f
    // goes out of scope, so the bytes are written out before a caller loads the design. A failed
    // ASSERT leaves this helper, not the calling test.
    void Schreibe(const QString& name, const QByteArray& bytes)
    {
        QFile f(AppPfad + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The messages shown, one a line.
    std::string Protokoll() const { return meldungen.join(QLatin1Char('\n')).toStdString(); }
    // The callback stands in for the message box and appends to meldungen. It holds a pointer to
    // the fixture and must not be called after the test has ended.
    DesignMeldung Mitschrift()
    {
        return [this](const QString& text) { meldungen << text; };
    }

    QTemporaryDir dir;
    QString altAppPfad;
    GesamtDesign altAktuell;
    GesamtDesign altJahr;
    QStringList meldungen;
};

TEST_F(DesignWechsel, RememberedNameSelectsOnlyListedDesigns)
{
    const QStringList namen = DesignListe();
    ASSERT_EQ(namen, (QStringList{"Hell", "Jahresuebersicht", "Nacht"}));
    const struct {
        // The name as remembered from an earlier run. Case is ignored, so nacht finds index 2; an
        // empty or unknown name, a path, or a name with its extension falls back to the first
        // design.
        const char* gemerkt;
        int index;
    } faelle[] = {
        {"Nacht", 2}, {"nacht", 2}, {"Hell", 0}, {"", 0}, {"Weg", 0},
        {"../Nacht", 0}, {"/etc/passwd", 0}, {"Nacht.des", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gemerkt);
        EXPECT_EQ(DesignIndex(namen, QString::fromLatin1(f.gemerkt)), f.index);
    }
    // With no designs there is no first entry to fall back to, so the result is -1.
    EXPECT_EQ(DesignIndex({}, QStringLiteral("Hell")), -1);
    // A name that reaches outside the listed files is never read.
    ASSERT_TRUE(QDir(AppPfad).mkdir(QStringLiteral("unter")));
    // The file exists and is valid, so the refusal below cannot come from a missing or broken
    // file. Had it been loaded, the height would read 77 instead of 30.
    Schreibe(QStringLiteral("unter/Fremd.des"), VollesDesign(77));
    ASSERT_TRUE(DesignWechseln(QStringLiteral("Hell"), Mitschrift()));
    EXPECT_FALSE(DesignWechseln(QStringLiteral("unter/Fremd"), Mitschrift()));
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 30);
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(DesignDateiOeffnen(QStringLiteral("unter/Fremd"), Mitschrift()));
    EXPECT_FALSE(DesignDateiOeffnen(QStringLiteral("../Hell"), Mitschrift()));
    EXPECT_FALSE(DesignDateiOeffnen(QStringLiteral("Weg"), Mitschrift()));
    // One message from the refused switch and one from each of the three refused attempts to open
    // a file.
    EXPECT_EQ(meldungen.size(), 4);
}

TEST_F(DesignWechsel, StartLoadsBothDesigns)
{
    // The returned name has the spelling of the list, not that of the remembered name. The year
    // overview's design is loaded in the same call, whichever design is chosen for the day list.
    EXPECT_EQ(DesignsBeimStartLaden(DesignListe(), QStringLiteral("NACHT"), Mitschrift()), QStringLiteral("Nacht"));
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 40);
    EXPECT_EQ(JahresuebersichtDesign.TagGenerell.I_Standardhoehe, 50);
    EXPECT_EQ(DesignsBeimStartLaden(DesignListe(), QStringLiteral("Unbekannt"), Mitschrift()), QStringLiteral("Hell"));
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 30);
    // Falling back to the first design for an unknown name is silent; messages are kept for
    // designs that cannot be loaded.
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(DesignsBeimStartLaden({}, QStringLiteral("Hell"), Mitschrift()).isEmpty());
}

TEST_F(DesignWechsel, MissingOrBrokenDesignKeepsTheOneInUse)
{
    ASSERT_TRUE(DesignWechseln(QStringLiteral("Nacht"), Mitschrift()));
    // Well-formed JSON whose TagGenerell is an array, so the content is refused, not the syntax.
    // Fehlt has no file at all; both have to give the same message and leave height 40 in place.
    Schreibe(QStringLiteral("Kaputt.des"), "{ \"TagGenerell\": [] }");
    for (const char* name : {"Kaputt", "Fehlt"}) {
        SCOPED_TRACE(name);
        meldungen.clear();
        EXPECT_FALSE(DesignWechseln(QString::fromLatin1(name), Mitschrift()));
        EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 40);
        EXPECT_EQ(Protokoll(), std::string("Fehler beim Einlesen des Designs [") + name + "]");
    }
}

TEST_F(DesignWechsel, RowHeightScaledFromDesignedValue)
{
    // Values that setDarstellung has to overwrite, so a setting it left alone would show.
    StandardZeilenhoehe = 999;
    MehrtagesFarben[3] = 0;
    VerlaufEinheit = 1;
    setDarstellung();
    EXPECT_EQ(StandardZeilenhoehe, SkaliereDPI(400));
    // A second call has to give the same height, which it does by scaling the fixed 400 again and
    // not the previous result. On a display scaled by 1.5, scaling the result would turn 600 into
    // 900.
    setDarstellung();
    EXPECT_EQ(StandardZeilenhoehe, SkaliereDPI(400));
    EXPECT_EQ(MehrtagesFarben, kMehrtagesFarbenEntwurf);
    EXPECT_EQ(VerlaufEinheit, 15);
    EXPECT_EQ(BalkenVersatzX, 2);
}

TEST_F(DesignWechsel, TimedReloadFollowsTheFile)
{
    QTimer timer;
    DesignNeuLadenSchalten(true, timer);
    ASSERT_TRUE(DesignWechseln(QStringLiteral("Hell"), Mitschrift()));

    Schreibe(QStringLiteral("Hell.des"), VollesDesign(33));
    // The tick is called by hand instead of being waited for. Its second argument says whether the
    // year overview is shown, and the result names the view whose design was read again.
    EXPECT_EQ(DesignRefreshTimerTimer(QStringLiteral("Hell"), false, Mitschrift()),
              DesignNeuLadenErgebnis::Tagesliste);
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 33);

    // While the year overview is shown its own design is reloaded.
    Schreibe(QStringLiteral("Jahresuebersicht.des"), VollesDesign(55));
    EXPECT_EQ(DesignRefreshTimerTimer(QStringLiteral("Hell"), true, Mitschrift()),
              DesignNeuLadenErgebnis::Jahresuebersicht);
    EXPECT_EQ(JahresuebersichtDesign.TagGenerell.I_Standardhoehe, 55);
    // The day list's design keeps the 33 from the previous reload, so a tick reads only the design
    // of the view that is shown.
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 33);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(DesignWechsel, BrokenFileDuringReloadIsReportedOnceAndTheFixedFileTakenUp)
{
    // Both ways a file can fail while it is being edited, cut-off JSON and a removed file, have to
    // lead to the same behaviour.
    for (bool loeschen : {false, true}) {
        SCOPED_TRACE(loeschen ? "file removed" : "syntax error");
        ASSERT_TRUE(DesignWechseln(QStringLiteral("Hell"), Mitschrift()));
        meldungen.clear();
        if (loeschen)
            ASSERT_TRUE(QFile::remove(AppPfad + QStringLiteral("Hell.des")));
        else
            Schreibe(QStringLiteral("Hell.des"), "{ \"TagGenerell\": ");

        QTimer timer;
        DesignNeuLadenSchalten(true, timer);
        // Set after the reload is switched on, because switching it on sets the regular interval.
        timer.setInterval(5);
        // The message box runs its own event loop; the message here does the
        // same while the reload keeps ticking every 5 ms.
        const DesignMeldung meldung = [this](const QString& text) {
            meldungen << text;
            // Several ticks arrive during these 30 ms, while the first is still inside its
            // message. The failure therefore has to be marked as reported before the message is
            // shown; marking it afterwards would let the nested ticks report it again.
            QTest::qWait(30);
        };
        int ticks = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // Counted before the reload, so ticks that arrive while a message is waiting count
            // too. Twenty of them with one message in the log show that repeats are suppressed.
            ++ticks;
            DesignRefreshTimerTimer(QStringLiteral("Hell"), false, meldung);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 20; }, 5000));
        EXPECT_EQ(Protokoll(), "Fehler beim Einlesen des Designs [Hell]");
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 30);

        // The fixed file is taken up without switching the reload on again.
        Schreibe(QStringLiteral("Hell.des"), VollesDesign(36));
        // The successful load also ends the suppression, which the next failure relies on to be
        // reported.
        EXPECT_TRUE(QTest::qWaitFor([] { return AktuellesDesign.TagGenerell.I_Standardhoehe == 36; }, 5000));
        // A new failure after that is reported again, once.
        Schreibe(QStringLiteral("Hell.des"), "[]");
        // Counts on from the current tick, so twenty further ticks meet the new failure. The total
        // is then 2: one message before the repair and one after it.
        const int bis = ticks + 20;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= bis; }, 5000));
        EXPECT_EQ(meldungen.size(), 2);
        // Stopped first, so no tick meets the file while it is being rewritten. The pass ends with
        // Hell loaded and valid again.
        timer.stop();
        Schreibe(QStringLiteral("Hell.des"), VollesDesign(30));
        ASSERT_TRUE(DesignWechseln(QStringLiteral("Hell"), Mitschrift()));
    }
}

}  // namespace

namespace {

TEST_F(DesignWechsel, DesignBoxPicksAndReloads)
{
    Schreibe(QStringLiteral("Kaputt.des"), "[]");
    QComboBox box;
    QTimer timer;
    int neu = 0;
    int jahrNeu = 0;
    bool jahrSichtbar = false;
    DesignBedienung bedienung;
    // The callbacks refer to local variables, so the counters can be read directly and
    // jahrSichtbar can be changed later without setting up the box again.
    bedienung.tageslisteNeu = [&] { ++neu; };
    bedienung.jahresuebersichtSichtbar = [&] { return jahrSichtbar; };
    bedienung.jahresuebersichtNeu = [&] { ++jahrNeu; };
    bedienung.meldung = Mitschrift();
    const DesignMenue m = DesignBoxEinrichten(box, timer, bedienung);
    ASSERT_NE(m.PopDesign, nullptr);
    EXPECT_EQ(m.Designndern1->text(), QStringLiteral("Aktuelles Design ändern"));
    EXPECT_EQ(m.Alle5SekundenDesignneuladen1->text(), QStringLiteral("Design alle 3 Sekunden neu laden"));
    EXPECT_FALSE(timer.isActive());
    {
        // Filling an empty combo box makes its first entry current and emits a signal. Blocked,
        // this does not count as a pick, and neu stays 0 until the test chooses a design.
        const QSignalBlocker ruhe(&box);
        box.addItems(DesignListe());
    }
    ASSERT_EQ(DesignsBeimStartLaden(DesignListe(), QStringLiteral("Hell"), Mitschrift()), QStringLiteral("Hell"));

    box.setCurrentIndex(box.findText(QStringLiteral("Nacht")));
    // The hint holds the name of the design in use, which can differ from the entry just picked.
    EXPECT_EQ(HintVon(&box), QStringLiteral("Nacht"));
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 40);
    EXPECT_EQ(neu, 1);

    // A design that does not load: message, the design in use stays and the
    // box shows it again.
    box.setCurrentIndex(box.findText(QStringLiteral("Kaputt")));
    EXPECT_EQ(Protokoll(), "Fehler beim Einlesen des Designs [Kaputt]");
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 40);
    EXPECT_EQ(HintVon(&box), QStringLiteral("Nacht"));
    EXPECT_EQ(box.currentText(), QStringLiteral("Nacht"));

    m.Alle5SekundenDesignneuladen1->setChecked(true);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 3000);
    // Shortens the three seconds just checked, so the waits below end quickly.
    timer.setInterval(5);
    Schreibe(QStringLiteral("Nacht.des"), VollesDesign(44));
    EXPECT_TRUE(QTest::qWaitFor([] { return AktuellesDesign.TagGenerell.I_Standardhoehe == 44; }, 2000));
    // One from the pick and at least one from the reload. The exact number depends on how many
    // ticks fit into the wait.
    EXPECT_GE(neu, 2);
    // Visibility is asked for again at the ticks, so changing the flag is enough to send the
    // reload to the year overview.
    jahrSichtbar = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return jahrNeu > 0; }, 2000));
    m.Alle5SekundenDesignneuladen1->setChecked(false);
    EXPECT_FALSE(timer.isActive());
}

}  // namespace

namespace {

// F2 on the main window with a broken design between two that load.
TEST_F(DesignWechsel, F2GehtZumNaechstenDesignDasLaedt)
{
    Schreibe(QStringLiteral("Kaputt.des"), "{ \"TagGenerell\": ");
    QTemporaryDir daten;
    // The main window runs on an empty temporary data folder; the previous path is put back at the
    // end.
    const QString altDaten = DatenPfad;
    DatenPfad = daten.path() + QLatin1Char('/');
    {
        // The window lives in its own block, so it is gone before DatenPfad is restored and the
        // temporary folder is removed.
        TForm1 f;
        Form1 = &f;
        f.Meldung = Mitschrift();
        TastenkuerzelEinrichten(&f);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QComboBox* box = f.CBDesign;
        {
            // Swaps the entries without loading a design; the choice of Jahresuebersicht below is
            // the first that counts.
            const QSignalBlocker ruhe(box);
            box->clear();
            box->addItems(DesignListe());
        }
        ASSERT_EQ(DesignListe(), (QStringList{"Hell", "Jahresuebersicht", "Kaputt", "Nacht"}));
        box->setCurrentIndex(box->findText(QStringLiteral("Jahresuebersicht")));
        ASSERT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 50);
        meldungen.clear();

        // From index 1 the next entry is Kaputt at 2, which fails with one message, so the same
        // key press goes on to Nacht at 3.
        QTest::keyClick(f.C, Qt::Key_F2);
        EXPECT_EQ(box->currentText(), QStringLiteral("Nacht"));
        EXPECT_EQ(HintVon(box), QStringLiteral("Nacht"));
        EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, 40);
        EXPECT_EQ(Protokoll(), "Fehler beim Einlesen des Designs [Kaputt]");

        // Nacht is the last entry, so the search wraps round to index 0.
        QTest::keyClick(f.C, Qt::Key_F2);
        EXPECT_EQ(box->currentText(), QStringLiteral("Hell"));
        f.hide();
        // Cleared before the block ends, so the global does not point to a destroyed window.
        Form1 = nullptr;
    }
    DatenPfad = altDaten;
}

// "Aktuelles Design ändern" by what the desktop offers: the program for the
// type, else a text editor, else a message saying that none is set.
struct Bearbeitungsfall {
    const char* name;
    bool standardProgramm;  // the desktop has a program for the file's type
    // What the desktop answers when asked to open the file; it matters only where standardProgramm
    // is true.
    bool oeffnenGelingt;
    const char* editor;     // the text editor installed, or null
    const char* erwartet;   // "desktop", "editor" or "meldung"
    // Makes GoogleTest print the case's name instead of the bytes of the struct.
    friend void PrintTo(const Bearbeitungsfall& b, std::ostream* os) { *os << b.name; }
};

struct DesignBearbeiten : DesignWechsel, ::testing::WithParamInterface<Bearbeitungsfall> {
    // Copied while the fixture is constructed, before the test body replaces the functions.
    DesignBearbeitung alt = DesignBearbeiter;
    void TearDown() override
    {
        // The replacements refer to locals of the test body, which are gone by now, so the
        // originals have to come back. The base class restores the designs and is called
        // explicitly, because this override takes its place.
        DesignBearbeiter = alt;
        DesignWechsel::TearDown();
    }
};

TEST_P(DesignBearbeiten, MenuepunktOeffnetOderSagtWarumNicht)
{
    const Bearbeitungsfall& fall = GetParam();
    QStringList geoeffnet;
    QStringList gestartet;
    // Answers for text/plain alone, so asking for another type counts as having no program.
    DesignBearbeiter.standardProgramm = [&](const QString& typ) {
        return fall.standardProgramm && typ == QStringLiteral("text/plain") ? QStringLiteral("texte.desktop")
                                                                            : QString();
    };
    // Records the request before giving its answer, so a failed attempt can be told from one that
    // was not made.
    DesignBearbeiter.oeffnen = [&](const QUrl& datei) {
        geoeffnet << datei.toLocalFile();
        return fall.oeffnenGelingt;
    };
    // Finds just the one editor the case names, so the search has to go through its candidates
    // until it reaches that one. A null editor finds nothing.
    DesignBearbeiter.programmSuchen = [&](const QString& name) {
        return fall.editor != nullptr && name == QString::fromLatin1(fall.editor) ? QStringLiteral("/usr/bin/") + name
                                                                                  : QString();
    };
    // Records the command line; no program is started.
    DesignBearbeiter.starten = [&](const QString& programm, const QStringList& argumente) {
        gestartet << programm + QLatin1Char(' ') + argumente.join(QLatin1Char(' '));
        return true;
    };

    QComboBox box;
    QTimer timer;
    DesignBedienung bedienung;
    bedienung.meldung = Mitschrift();
    const DesignMenue m = DesignBoxEinrichten(box, timer, bedienung);
    // The box has no entries here, so the name of the file to edit can come only from the hint.
    HintSetzen(&box, QStringLiteral("Nacht"));
    m.Designndern1->trigger();

    const QString pfad = AppPfad + QStringLiteral("Nacht.des");
    const QString erwartet = QString::fromLatin1(fall.erwartet);
    // The left side is true when the desktop was not asked or its attempt failed. In
    // DesktopScheitertEditorDa it was asked and failed, and editor is expected, so both sides are
    // true. In NurEinTexteditor opening would succeed, so the check holds only if the desktop was
    // not asked at all.
    EXPECT_EQ(geoeffnet.isEmpty() || !fall.oeffnenGelingt, erwartet != QStringLiteral("desktop"));
    if (erwartet == QStringLiteral("editor")) {
        EXPECT_EQ(gestartet, QStringList{QStringLiteral("/usr/bin/") + QString::fromLatin1(fall.editor) +
                                         QLatin1Char(' ') + pfad});
    } else {
        EXPECT_TRUE(gestartet.isEmpty());
    }
    if (erwartet == QStringLiteral("meldung")) {
        EXPECT_EQ(meldungen, QStringList{KeinDesignProgrammText(pfad)});
    } else {
        EXPECT_TRUE(meldungen.isEmpty()) << Protokoll();
    }
    // Applies to the failed attempt as well: the desktop is asked once, with the full path of the
    // design file.
    if (!geoeffnet.isEmpty()) {
        EXPECT_EQ(geoeffnet, QStringList{pfad});
    }
}

// The first case has an editor installed too and shows that the desktop's program takes
// precedence. The third shows that a failed attempt goes on to the editor without a message.
INSTANTIATE_TEST_SUITE_P(
    Wege, DesignBearbeiten,
    ::testing::Values(Bearbeitungsfall{"ProgrammFuerDenTyp", true, true, "gedit", "desktop"},
                      Bearbeitungsfall{"NurEinTexteditor", false, true, "mousepad", "editor"},
                      Bearbeitungsfall{"DesktopScheitertEditorDa", true, false, "kate", "editor"},
                      Bearbeitungsfall{"GarKeinProgramm", false, true, nullptr, "meldung"}),
    [](const ::testing::TestParamInfo<Bearbeitungsfall>& i) { return std::string(i.param.name); });

}  // namespace
