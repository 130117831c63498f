// Closing the main window, the notification area and the screen edge.
#include "app/beenden.h"
#include "app/hauptfenster.h"
#include "app/verstecken.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "model/termin.h"
#include "model/terminliste.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "platform/ui/fensterzustand.h"
#include "store/datenordner.h"
#include "store/termindatei.h"
#include "sync/synchronisation.h"

#include "fensterheim.h"
#include "modalhilfe.h"
#include "vollerdatentraeger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A main window and settings window over a data folder of their own; the
// question, the synchronisation, the wait and the pointer are recorded.
struct Beenden : Fensterheim {
    std::unique_ptr<TForm1>& f = haupt;
    bool antwortJa = true;
    int syncAufrufe = 0;
    bool sichtbarBeimSync = true;
    bool syncBeimBeendenBeimSync = false;
    int syncroTimerAufrufe = 0;
    std::vector<int> wartezeiten;
    QPoint maus{500, 300};
    const decltype(BeendenFrage) altFrage = BeendenFrage;  // the real question

    void SetUp() override
    {
        Fensterheim::SetUp();
        Bewahren(BeendenFrage, BeendenSynchronisieren, BeendenWarten, MausPosition, InfobereichVorhanden,
                 FensterVersteckt, SyncBeimBeenden, AenderungSeitSync);
        FensterVersteckt = false;
        SyncBeimBeenden = false;
        AenderungSeitSync = false;
        HauptfensterBauen();
        Bauen(Form3, nullptr);
        // The start-up sequence is not under test here.
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            f->Ablauf.Setzen(ShowSchritt(i), nullptr);
        f->syncroTimer = [this] { ++syncroTimerAufrufe; };
        BeendenFrage = [this](const QString& text) {
            fragen << text;
            return antwortJa;
        };
        BeendenSynchronisieren = [this] {
            ++syncAufrufe;
            sichtbarBeimSync = f->isVisible();
            syncBeimBeendenBeimSync = SyncBeimBeenden;
        };
        BeendenWarten = [this](int ms) { wartezeiten.push_back(ms); };
        MausPosition = [this] { return maus; };
        InfobereichVorhanden = [] { return true; };
    }
    void TearDown() override
    {
        f->EierUhr->stop();
        delete Form10;
        Form10 = nullptr;
        Fensterheim::TearDown();
    }
    void Zeigen()
    {
        f->show();
        QTest::qWait(10);
    }
    void Verstecken()
    {
        Zeigen();
        ApplicationMinimize();
        ASSERT_TRUE(FensterVersteckt);
        ASSERT_FALSE(f->isVisible());
    }
};

// The close box follows "MinimizeOnClose", while "Beenden" in the tray menu closes in both
// settings. The tag 17 on Beenden1 tells the two ways apart: the menu action sets it, the close
// box leaves it at 0.
TEST_F(Beenden, SchliessenMitUndOhneNurMinimieren)
{
    struct Fall {
        const char* name;
        bool nurMinimieren;
        bool ausDemTray;
        bool geschlossen;
    };
    const Fall faelle[] = {
        {"Schliessfeld, normal", false, false, true},
        {"Schliessfeld, nur minimieren", true, false, false},
        {"Tray Beenden, normal", false, true, true},
        {"Tray Beenden, nur minimieren", true, true, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The rows share one window. Row two leaves FensterVersteckt set and row three leaves the
        // tag at 17, so both are reset before each row.
        FensterVersteckt = false;
        TagSetzen(f->Beenden1, 0);
        Form3->MinimizeOnClose->setChecked(fall.nurMinimieren);
        Zeigen();
        if (fall.ausDemTray)
            f->Beenden1->trigger();
        else
            f->close();
        EXPECT_FALSE(f->isVisible());
        // Not closed = sent to the notification area, the program runs on.
        EXPECT_EQ(FensterVersteckt, !fall.geschlossen);
        EXPECT_EQ(TagVon(f->Beenden1), fall.ausDemTray ? 17 : 0);
    }
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(syncAufrufe, 0);
}

// "MinimizeOnClose" is on so that a leftover quit mark would show: if the refused quit left the
// tag at 17, the later close box would end the program instead of hiding the window.
TEST_F(Beenden, DieLaufendeEieruhrFragtNach)
{
    Form3->MinimizeOnClose->setChecked(true);
    f->EierUhr->start();
    Zeigen();

    antwortJa = false;
    f->Beenden1->trigger();
    ASSERT_EQ(fragen, QStringList{QStringLiteral("Die Eieruhr läuft noch - wollen Sie Taviro wirklich beenden?")});
    EXPECT_FALSE(FensterVersteckt);
    EXPECT_FALSE(f->isMinimized());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(TagVon(f->Beenden1), 0);  // the quit mark is reset

    // So the close box minimises again, without a question.
    f->close();
    EXPECT_TRUE(FensterVersteckt);
    EXPECT_EQ(fragen.size(), 1);

    // Brings the window back from the notification area, so the second quit starts from a visible
    // window again.
    f->Anzeigen1->trigger();
    antwortJa = true;
    f->Beenden1->trigger();
    EXPECT_EQ(fragen.size(), 2);
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(FensterVersteckt);  // closed, not sent to the tray
}

// The synchronisation needs both the setting and a change since the last one. Whether the window
// is visible or hidden at the close does not alter the number of calls, only what happens to
// SyncBeimBeenden afterwards.
TEST_F(Beenden, SynchronisiertBeimSchliessenNurBeiAenderungen)
{
    struct Fall {
        bool syncAn;
        bool aenderung;
        bool versteckt;
        int aufrufe;
    };
    const Fall faelle[] = {
        {true, true, false, 1},  {true, true, true, 1},   {true, false, false, 0}, {true, false, true, 0},
        {false, true, false, 0}, {false, true, true, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.syncAn << fall.aenderung << fall.versteckt);
        syncAufrufe = 0;
        // Set back to true so that a value from the previous row cannot satisfy the check below.
        sichtbarBeimSync = true;
        SyncBeimBeenden = false;
        Form3->SynchronisationAktiv->setChecked(fall.syncAn);
        AenderungSeitSync = fall.aenderung;
        if (fall.versteckt)
            Verstecken();
        else
            Zeigen();
        f->close();
        EXPECT_EQ(syncAufrufe, fall.aufrufe);
        if (fall.aufrufe > 0) {
            EXPECT_FALSE(sichtbarBeimSync);  // the window is hidden before it blocks
            EXPECT_TRUE(syncBeimBeendenBeimSync);
            // A visible window's close keeps the mark to the end, a hidden one's clears it.
            EXPECT_EQ(SyncBeimBeenden, !fall.versteckt);
        }
        EXPECT_FALSE(f->isVisible());
    }
}

// The replaced synchronisation leaves the status label alone, so the text set here is what the
// close finds afterwards. "Nicht synchron" leads to one wait of 5000 ms, "Aktualisiert" to none.
TEST_F(Beenden, NachEinemFehlgeschlagenenSyncWartetDasEnde)
{
    Form3->SynchronisationAktiv->setChecked(true);
    for (const bool fehler : {false, true}) {
        SCOPED_TRACE(fehler);
        wartezeiten.clear();
        AenderungSeitSync = true;
        SyncBeimBeenden = false;
        f->PanelSyncStatusLabel->setText(fehler ? QStringLiteral("Nicht synchron") : QStringLiteral("Aktualisiert"));
        Zeigen();
        f->close();
        EXPECT_EQ(wartezeiten, fehler ? std::vector<int>{5000} : std::vector<int>{});
    }
}

TEST_F(Beenden, DerNotizblockWirdNurGeaendertGeschrieben)
{
    const QString datei = DatenPfad + QStringLiteral("Todo.txt");
    Zeigen();
    f->close();
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(syncroTimerAufrufe, 1);

    Zeigen();
    f->ToDo->setPlainText(QStringLiteral("Milch\nBrot"));
    TagSetzen(f->ToDo, 17);
    f->close();
    const auto zeilen = textdatei::ZeilenLesen(datei);
    // An unreadable file gives an empty optional, so this has to stop the test before the value is
    // dereferenced.
    ASSERT_TRUE(zeilen.has_value());
    EXPECT_EQ(*zeilen, (QStringList{QStringLiteral("Milch"), QStringLiteral("Brot")}));
}

TEST_F(Beenden, EinFehlgeschlagenesSpeichernFragtVorDemEnde)
{
    struct Fall {
        const char* name;
        bool trotzdemBeenden;
    };
    const Fall faelle[] = {{"Nein: weiterarbeiten", false}, {"Ja: trotzdem beenden", true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fragen.clear();
        meldungen.clear();
        SyncBeimBeenden = false;
        TagSetzen(f->Beenden1, 0);
        DatenPfad = daten.path() + QStringLiteral("/fehlt/noch/");
        Form3->SynchronisationAktiv->setChecked(true);
        AenderungSeitSync = true;
        Zeigen();
        f->ToDo->setPlainText(QStringLiteral("wichtig"));
        TagSetzen(f->ToDo, 17);
        antwortJa = fall.trotzdemBeenden;
        f->Beenden1->trigger();
        ASSERT_EQ(fragen.size(), 1);
        EXPECT_TRUE(fragen[0].contains(QStringLiteral("Todo.txt"))) << fragen[0].toStdString();
        EXPECT_TRUE(fragen[0].contains(QStringLiteral("trotzdem beenden"))) << fragen[0].toStdString();
        EXPECT_TRUE(meldungen.isEmpty());
        // Going on brings back the window the close's synchronisation had hidden.
        EXPECT_EQ(f->isVisible(), !fall.trotzdemBeenden);
        EXPECT_EQ(TagVon(f->ToDo), 17);
        if (!fall.trotzdemBeenden) {
            EXPECT_FALSE(SyncBeimBeenden);
        }
    }
}

TEST_F(Beenden, UngespeicherteTermineWerdenBeimEndeGespeichert)
{
    auto t = std::make_shared<TTermin>();
    t->Text = QStringLiteral("Zahnarzt");
    AlleTermine.append(t);
    UngespeicherteAenderungen = true;
    Zeigen();
    f->close();
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(UngespeicherteAenderungen);
    EXPECT_EQ(GespeicherteTerminTexte(), QStringList{QStringLiteral("Zahnarzt")});
}

TEST_F(Beenden, SitzungsendeFragtNurMitErlaubnisUndNurBeiFehlern)
{
    struct Fall {
        const char* name;
        bool fehler;
        bool fragenErlaubt;
        bool antwort;
        bool erlaubt;
        int fragen;
    };
    const Fall faelle[] = {
        {"alles gespeichert", false, true, false, true, 0},
        {"Fehler, Frage, weiterarbeiten", true, true, false, false, 1},
        {"Fehler, Frage, trotzdem beenden", true, true, true, true, 1},
        {"Fehler, keine Frage erlaubt", true, false, false, true, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fragen.clear();
        DatenPfad = daten.path() + (fall.fehler ? QStringLiteral("/fehlt/") : QStringLiteral("/"));
        f->ToDo->setPlainText(QStringLiteral("wichtig"));
        TagSetzen(f->ToDo, 17);
        antwortJa = fall.antwort;
        EXPECT_EQ(SitzungsendeErlauben(fall.fragenErlaubt), fall.erlaubt);
        EXPECT_EQ(fragen.size(), fall.fragen);
        EXPECT_EQ(TagVon(f->ToDo), fall.fehler ? 17 : 0);
    }
}

TEST_F(Beenden, DieEchteFrageBeimVollenDatentraegerLaesstWeiterarbeiten)
{
    BeendenFrage = altFrage;
    ASSERT_TRUE(f->DataHasChanged());
    const QString pfad = DatenPfad + QStringLiteral("termine.dat");
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    const QByteArray vorher = alt.readAll();
    alt.close();
    auto t = std::make_shared<TTermin>();
    t->Text = QStringLiteral("Zahnarzt");
    AlleTermine.append(t);
    Zeigen();
    QString frage;
    {
        VollerDatentraeger voll;
        EXPECT_FALSE(f->DataHasChanged());
        modaltest::BeiModal<QMessageBox>(QStringLiteral("Beenden trotz Speicherfehler"), [&](QMessageBox* box) {
            frage = box->text();
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(QMessageBox::No)->click();
        });
        f->Beenden1->trigger();
    }
    EXPECT_TRUE(frage.contains(QStringLiteral("termine.dat"))) << frage.toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(UngespeicherteAenderungen);
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), vorher);
    alt.close();

    // With room again the program ends normally, with the entry saved.
    f->Beenden1->trigger();
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(UngespeicherteAenderungen);
    EXPECT_EQ(GespeicherteTerminTexte(), QStringList{QStringLiteral("Zahnarzt")});
}

// Four ways bring the window back and stop the edge timer. The context activation must leave it
// hidden, since it belongs to the tray menu.
TEST_F(Beenden, TrayHoltDasFensterZurueck)
{
    struct Weg {
        const char* name;
        std::function<void()> ausloesen;
        bool zeigt;
    };
    const Weg wege[] = {
        {"Taviro", [this] { f->Taviro1->trigger(); }, true},
        {"Anzeigen", [this] { f->Anzeigen1->trigger(); }, true},
        {"Klick", [this] { Q_EMIT f->TrayIcon1->activated(QSystemTrayIcon::Trigger); }, true},
        {"Doppelklick", [this] { Q_EMIT f->TrayIcon1->activated(QSystemTrayIcon::DoubleClick); }, true},
        {"Kontextmenue", [this] { Q_EMIT f->TrayIcon1->activated(QSystemTrayIcon::Context); }, false},
    };
    Form3->DoMouseRestore->setChecked(true);
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        Verstecken();
        EXPECT_TRUE(f->MouseRestore->isActive());
        // Set before each way so that the clearing can be seen: a user who fetches the window ends
        // the autostart state.
        AutostartAufruf = true;
        weg.ausloesen();
        EXPECT_EQ(f->isVisible(), weg.zeigt);
        EXPECT_EQ(FensterVersteckt, !weg.zeigt);
        EXPECT_EQ(f->MouseRestore->isActive(), !weg.zeigt);
        if (weg.zeigt) {
            EXPECT_FALSE(AutostartAufruf);
        }
    }
    // The fixture does not reset this global, and the last row leaves it set.
    AutostartAufruf = false;
}

TEST_F(Beenden, MinimierenVerstecktImInfobereich)
{
    Zeigen();
    f->showMinimized();
    // The change to the minimised state is handled through the event loop, so hiding needs this
    // moment.
    QTest::qWait(20);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(FensterVersteckt);
    EXPECT_FALSE(f->MouseRestore->isActive());  // "DoMouseRestore" is off

    // Without a notification area the window only minimises.
    f->Anzeigen1->trigger();
    InfobereichVorhanden = [] { return false; };
    ApplicationMinimize();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(FensterVersteckt);
}

// Without a notification area "beim Beenden nur minimieren" minimises to the
// task bar, and there is no "Beenden" in a tray menu: a close request for the
// minimised window ends the program, as one for the hidden window does.
TEST_F(Beenden, OhneInfobereichEndetDasMinimierteFensterBeimSchliessen)
{
    // FormCloseQuery is called directly, and false means the window stays. The first call
    // minimises and refuses, the second finds the window already minimised and agrees.
    InfobereichVorhanden = [] { return false; };
    Form3->MinimizeOnClose->setChecked(true);
    Zeigen();

    EXPECT_FALSE(FormCloseQuery());
    EXPECT_TRUE(f->isMinimized());
    EXPECT_TRUE(FormCloseQuery());
    EXPECT_TRUE(fragen.isEmpty());

    // The running egg timer is still asked about.
    f->showNormal();
    EXPECT_FALSE(FormCloseQuery());
    f->EierUhr->start();
    antwortJa = false;
    EXPECT_FALSE(FormCloseQuery());
    EXPECT_EQ(fragen.size(), 1);
    EXPECT_TRUE(f->isMinimized());
}

// The edges are 0 left, 1 right, 2 top and 3 bottom; other numbers give false. The two outermost
// pixels count: at a width of 1920 the last column is 1919, so x = 1918 hits the right edge and
// 1917 does not.
TEST(Bildschirmrand, RandErreicht)
{
    const QRect schirm(0, 0, 1920, 1080);
    struct Fall {
        QPoint maus;
        int rand;
        bool erreicht;
    };
    const Fall faelle[] = {
        {{1, 500}, 0, true},     {{2, 500}, 0, false},    {{1918, 500}, 1, true},  {{1917, 500}, 1, false},
        {{500, 1}, 2, true},     {{500, 2}, 2, false},    {{500, 1078}, 3, true},  {{500, 1077}, 3, false},
        {{0, 0}, 1, false},      {{1919, 0}, 0, false},   {{0, 0}, -1, false},     {{0, 0}, 4, false},
        {{1919, 1079}, 3, true}, {{1919, 1079}, 2, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.maus.x() << "," << fall.maus.y() << " Rand " << fall.rand);
        EXPECT_EQ(RandErreicht(fall.maus, fall.rand, schirm), fall.erreicht);
    }
    // A primary screen that does not start at 0,0.
    EXPECT_TRUE(RandErreicht({101, 0}, 0, QRect(100, 0, 800, 600)));
    // The pointer lies left of this screen, whose right edge is at x = 899.
    EXPECT_FALSE(RandErreicht({1, 0}, 1, QRect(100, 0, 800, 600)));
}

TEST_F(Beenden, BildschirmrandHoltDasFensterZurueck)
{
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    Form3->DoMouseRestore->setChecked(true);
    Form3->welcherRand->setCurrentIndex(1);
    Verstecken();

    // The timer handler is called directly instead of waiting for the timer. In the middle of the
    // screen it must change nothing and keep watching.
    maus = schirm.center();
    MouseRestoreTimer();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->MouseRestore->isActive());

    // QRect::right() is the last column inside the screen, which is the edge chosen by index 1.
    maus = QPoint(schirm.right(), schirm.center().y());
    MouseRestoreTimer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(FensterVersteckt);
    EXPECT_FALSE(f->MouseRestore->isActive());
}

TEST_F(Beenden, BildschirmrandBeiLaufenderEieruhr)
{
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    // Created just for this test and left hidden; TearDown deletes it.
    Form10 = new TForm10;
    Form3->DoMouseRestore->setChecked(true);
    Form3->welcherRand->setCurrentIndex(0);
    f->EierUhr->start();
    Verstecken();

    // The window comes back and the edge keeps watching for the egg timer.
    maus = QPoint(schirm.left(), schirm.center().y());
    MouseRestoreTimer();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->MouseRestore->isActive());
    EXPECT_FALSE(Form10->isVisible());

    // Visible window, egg-timer window closed: the edge brings that back.
    MouseRestoreTimer();
    EXPECT_TRUE(Form10->isVisible());
    EXPECT_FALSE(f->MouseRestore->isActive());
    Form10->hide();
}

}  // namespace
