// The notification area coming and going, and the main window minimised to
// the task bar when there is none: the user can always get the window back,
// and it comes back rebuilt as from the notification area.
#include "app/hauptfenster.h"
#include "app/verstecken.h"
#include "dialogs/einstellungsfenster.h"
#include "platform/ui/fensterzustand.h"
#include "store/datenordner.h"

#include "fensterheim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Infobereich : Fensterheim {
    std::unique_ptr<TForm1>& f = haupt;
    bool infobereich = true;
    QPoint maus{300, 300};
    int wiederhergestellt = 0;  // restore sequences run

    void SetUp() override
    {
        Fensterheim::SetUp();
        Bewahren(FormShowErledigt, MausPosition, InfobereichVorhanden, FensterVersteckt);
        FensterVersteckt = false;
        MausPosition = [this] { return maus; };
        InfobereichVorhanden = [this] { return infobereich; };
        HauptfensterBauen();
        Bauen(Form3, nullptr);
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            f->Ablauf.Setzen(ShowSchritt(i), nullptr);
        f->Ablauf.Setzen(ShowSchritt::ErsteSeite, [this] { ++wiederhergestellt; });
        f->Meldung = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // The first show has run its sequence.
        ASSERT_TRUE(QTest::qWaitFor([] { return FormShowErledigt; }, 5000));
        wiederhergestellt = 0;
    }
};

// The ways back from the task bar when there is no notification area.
struct Rueckweg {
    const char* name;
    std::function<void(Infobereich&)> zurueck;
    friend void PrintTo(const Rueckweg& r, std::ostream* os) { *os << r.name; }
};

struct OhneInfobereich : Infobereich, ::testing::WithParamInterface<Rueckweg> {};

TEST_P(OhneInfobereich, MinimiertesFensterKommtZurueckUndWirdNeuAufgebaut)
{
    infobereich = false;
    Form3->DoMouseRestore->setChecked(true);
    Form3->welcherRand->setCurrentIndex(1);
    f->showMinimized();
    // Still reachable in the task bar, and the screen edge is watched.
    ASSERT_TRUE(QTest::qWaitFor([this] { return f->MouseRestore->isActive(); }, 5000));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isMinimized());

    GetParam().zurueck(*this);
    EXPECT_FALSE(f->isMinimized());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return wiederhergestellt == 1; }, 5000)) << wiederhergestellt;
    EXPECT_FALSE(f->MouseRestore->isActive());
    EXPECT_FALSE(FensterVersteckt);
}

INSTANTIATE_TEST_SUITE_P(
    Rueckwege, OhneInfobereich,
    ::testing::Values(
        Rueckweg{"Bildschirmrand",
                 [](Infobereich& t) {
                     const QRect schirm = QGuiApplication::primaryScreen()->geometry();
                     t.maus = QPoint(schirm.right(), schirm.center().y());
                     MouseRestoreTimer();
                 }},
        Rueckweg{"Taskleiste", [](Infobereich& t) { t.f->showNormal(); }},
        Rueckweg{"Anzeigen", [](Infobereich& t) { t.f->Anzeigen1->trigger(); }}),
    [](const ::testing::TestParamInfo<Rueckweg>& i) { return std::string(i.param.name); });

TEST_F(Infobereich, KommtUndGehtWaehrendDasProgrammLaeuft)
{
    const auto* timer = f->findChild<QTimer*>(QStringLiteral("InfobereichTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), kInfobereichPruefenMs);

    InfobereichPruefen();
    EXPECT_TRUE(f->TrayIcon1->isVisible());
    ApplicationMinimize();
    ASSERT_FALSE(f->isVisible());
    ASSERT_TRUE(FensterVersteckt);

    // The area goes while the window is hidden there: back to the task bar.
    infobereich = false;
    InfobereichPruefen();
    EXPECT_FALSE(f->TrayIcon1->isVisible());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isMinimized());
    EXPECT_FALSE(FensterVersteckt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->isVisible());

    // It comes back: the icon is shown again, and minimising hides there.
    infobereich = true;
    InfobereichPruefen();
    EXPECT_TRUE(f->TrayIcon1->isVisible());
    f->showNormal();
    QCoreApplication::processEvents();
    f->showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !f->isVisible(); }, 5000));
    EXPECT_TRUE(FensterVersteckt);
}

}  // namespace
