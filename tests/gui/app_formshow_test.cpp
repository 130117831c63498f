// The start-up sequence: which steps run for each trigger, in which order,
// and what the sequence keeps when a step fails.
#include "daylist/formshow.h"
#include "platform/ui/fensterzustand.h"
#include "store/datenordner.h"

#include <QString>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

using S = ShowSchritt;

// Every step records its name; the flags are captured at two points.
struct Aufzeichnung : ::testing::Test {
    ShowAblauf ablauf;
    // Filled in the order in which the steps run, so comparing it with an expected vector also
    // catches a step that is moved, doubled or missing.
    std::vector<ShowSchritt> gelaufen;
    QStringList meldungen;
    // Both captures start at the opposite of what the first-show test expects. If Wecker or
    // ImportAngebot never ran, its flag would keep this value and the test would fail.
    bool bereitBeiWecker = true;
    bool bereitBeiImport = false;

    // The flags are globals that outlive a test, so each one gets a known value before every run.
    // TerminHinweisFaellig starts as true so that a test can see the sequence clear it.
    void SetUp() override
    {
        HauptfensterBereit = false;
        FormShowErledigt = false;
        TerminHinweisFaellig = true;
        ErsterStart = false;
        for (int i = 0; i < kAnzahlShowSchritte; ++i) {
            const auto s = ShowSchritt(i);
            // The step number is captured by value because the recorder runs long after the loop
            // has ended.
            ablauf.Setzen(s, [this, s] { gelaufen.push_back(s); });
        }
        // Setzen replaces the plain recorder from the loop. The new function must therefore push
        // its own step too, or the order comparison would miss it.
        ablauf.Setzen(S::Wecker, [this] {
            gelaufen.push_back(S::Wecker);
            bereitBeiWecker = HauptfensterBereit;
        });
        ablauf.Setzen(S::ImportAngebot, [this] {
            gelaufen.push_back(S::ImportAngebot);
            bereitBeiImport = HauptfensterBereit;
        });
        ablauf.FehlerMelden = [this](const QString& m) { meldungen << m; };
    }
    // A test may leave ErsterStart true, and a later first show would then include the conversion
    // step.
    void TearDown() override { ErsterStart = false; }

    static bool Enthaelt(const std::vector<ShowSchritt>& v, ShowSchritt s)
    {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

}  // namespace

TEST(ShowSchritte, WelcheSchritteBeiWelchemAnlassLaufen)
{
    // Steps that belong to the first show only, and the screen-edge stop
    // that the day change leaves alone.
    struct Fall {
        ShowSchritt schritt;
        bool erste, wiederherstellen, tageswechsel;
    };
    // The columns are first show, restore and day change: MouseRestoreStopp with true, true, false
    // runs for the first two only. DatumsPanel, ErsteSeite, Autostart, NotizRaender, PanelGroesse
    // and MonatsMenue have no row here; the order test below covers them for the first show.
    const Fall faelle[] = {
        {S::DesignListe, true, true, true},   {S::Designs, true, true, true},
        {S::Notizblock, true, false, false},  {S::Kategorien, true, true, true},
        {S::TermineLaden, true, true, true},  {S::Tagesliste, true, true, true},
        {S::InfoFenster, true, false, false}, {S::AutoBackup, true, true, true},
        {S::HeuteWaehlen, true, true, true},  {S::MouseRestoreStopp, true, true, false},
        {S::VerstecktStarten, true, true, true}, {S::Wecker, true, true, true},
        {S::ImportAngebot, true, false, false}, {S::Hintergrund, true, true, true},
        {S::SyncTimer, true, false, false},   {S::Timer, true, true, true},
        {S::Aufgaben, true, true, true},
    };
    const auto erste = ShowAblauf::SchritteFuer(ShowAnlass::ErsteAnzeige, false);
    const auto wieder = ShowAblauf::SchritteFuer(ShowAnlass::Wiederherstellen, false);
    const auto wechsel = ShowAblauf::SchritteFuer(ShowAnlass::Tageswechsel, false);
    auto hat = [](const std::vector<ShowSchritt>& v, ShowSchritt s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    for (const Fall& f : faelle) {
        // The three checks below print only true or false, so the trace adds the name of the step
        // that failed.
        SCOPED_TRACE(ShowAblauf::Name(f.schritt));
        EXPECT_EQ(hat(erste, f.schritt), f.erste);
        EXPECT_EQ(hat(wieder, f.schritt), f.wiederherstellen);
        EXPECT_EQ(hat(wechsel, f.schritt), f.tageswechsel);
    }
    // The conversion offer only at the first show of a new data folder.
    EXPECT_TRUE(hat(ShowAblauf::SchritteFuer(ShowAnlass::ErsteAnzeige, true), S::Konvertierung));
    EXPECT_FALSE(hat(erste, S::Konvertierung));
    EXPECT_FALSE(hat(ShowAblauf::SchritteFuer(ShowAnlass::Wiederherstellen, true), S::Konvertierung));
    EXPECT_FALSE(hat(ShowAblauf::SchritteFuer(ShowAnlass::Tageswechsel, true), S::Konvertierung));
}

TEST(ShowSchritte, ReihenfolgeDerErstenAnzeige)
{
    const std::vector<ShowSchritt> erwartet = {
        S::DesignListe, S::Designs, S::DatumsPanel, S::ErsteSeite, S::Notizblock, S::Kategorien,
        S::TermineLaden, S::Autostart, S::NotizRaender, S::Tagesliste, S::InfoFenster, S::PanelGroesse,
        S::AutoBackup, S::Aufgaben, S::HeuteWaehlen, S::MouseRestoreStopp, S::MonatsMenue, S::VerstecktStarten,
        S::Wecker, S::ImportAngebot, S::Hintergrund, S::SyncTimer, S::Timer, S::Konvertierung,
    };
    EXPECT_EQ(ShowAblauf::SchritteFuer(ShowAnlass::ErsteAnzeige, true), erwartet);
}

TEST_F(Aufzeichnung, ErsteAnzeigeSetztDieZustaendeAnIhrenStellen)
{
    // Ausfuehren receives only the trigger, so the sequence has to take the new-folder case from
    // this global. The run must then match the list that SchritteFuer gives for true.
    ErsterStart = true;
    ASSERT_TRUE(ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(gelaufen, ShowAblauf::SchritteFuer(ShowAnlass::ErsteAnzeige, true));
    // Ready only after the alarms, so the import offer sees a ready window.
    EXPECT_FALSE(bereitBeiWecker);
    EXPECT_TRUE(bereitBeiImport);
    EXPECT_TRUE(HauptfensterBereit);
    EXPECT_FALSE(TerminHinweisFaellig);
    EXPECT_TRUE(FormShowErledigt);
    EXPECT_FALSE(ErsterStart);  // the offer comes once

    // The recorder keeps adding across runs. Without clearing it, the steps of the first show
    // would still be found below.
    gelaufen.clear();
    ASSERT_TRUE(ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    EXPECT_FALSE(Enthaelt(gelaufen, S::Konvertierung));
    EXPECT_FALSE(Enthaelt(gelaufen, S::Notizblock));
}

TEST_F(Aufzeichnung, EinFehlenderSchrittWirdUebersprungen)
{
    // An empty function counts as not set. The sequence passes over it and still returns true, and
    // the step after it, HeuteWaehlen, runs.
    ablauf.Setzen(S::AutoBackup, nullptr);
    EXPECT_FALSE(ablauf.Gesetzt(S::AutoBackup));
    ASSERT_TRUE(ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    EXPECT_FALSE(Enthaelt(gelaufen, S::AutoBackup));
    EXPECT_TRUE(Enthaelt(gelaufen, S::HeuteWaehlen));
}

TEST_F(Aufzeichnung, EinFehlerInEinemSchrittWirdGemeldetUndDerRestLaeuft)
{
    // A failing backup must not cost the alarms and the timers.
    ablauf.Setzen(S::AutoBackup, [] { throw std::runtime_error("Sicherung fehlgeschlagen"); });
    // A step that throws is not an abort: the exception stays inside the sequence, its text goes
    // to FehlerMelden once, and the result is still true.
    ASSERT_TRUE(ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Sicherung fehlgeschlagen")});
    EXPECT_TRUE(Enthaelt(gelaufen, S::Wecker));
    EXPECT_TRUE(Enthaelt(gelaufen, S::Timer));
    EXPECT_TRUE(FormShowErledigt);
}

TEST_F(Aufzeichnung, AbbrechenBeendetDenAblaufSofort)
{
    // The abort is called from inside a running step. That step finishes normally, but Designs,
    // the next one, no longer starts, so the recorder holds a single entry.
    ablauf.Setzen(S::DesignListe, [this] {
        gelaufen.push_back(S::DesignListe);
        ablauf.Abbrechen();
    });
    EXPECT_FALSE(ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(gelaufen, std::vector<ShowSchritt>{S::DesignListe});
    // An aborted run leaves both flags as SetUp put them, so the window counts neither as shown
    // nor as ready.
    EXPECT_FALSE(FormShowErledigt);
    EXPECT_FALSE(HauptfensterBereit);

    // The next run starts afresh.
    gelaufen.clear();
    // The aborting function has to be replaced first, otherwise the second run would end at the
    // same step. The true result shows that the abort request does not carry over.
    ablauf.Setzen(S::DesignListe, [this] { gelaufen.push_back(S::DesignListe); });
    EXPECT_TRUE(ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
}
