// The main window's state between runs: every stored property survives a
// write and a read through a settings file, missing keys leave the
// controls as built, a restore of the data folder suppresses the write,
// and a placement off every screen is not used.
#include "app/hauptfensterzustand.h"

#include "app/aufgaben.h"
#include "app/hauptfenster.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/jahresuebersicht.h"
#include "platform/ui/bildschirmlage.h"
#include "store/datenordner.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets its own temporary folder and a settings path inside it; no file exists there
// until a test writes one. JUStartMonat is a global that both the tests and a load can change, so
// its value is kept when the fixture is built and put back in TearDown; otherwise one test's month
// would leak into the next.
struct Zustand : ::testing::Test {
    QTemporaryDir ordner;
    QString datei;
    std::unique_ptr<TForm1> f;
    int altJU = JUStartMonat;

    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        datei = ordner.filePath(QStringLiteral("settings41.ini"));
        f = Neu();
    }
    void TearDown() override
    {
        f.reset();
        JUStartMonat = altJU;
    }
    static std::unique_ptr<TForm1> Neu()
    {
        auto w = std::make_unique<TForm1>();
        // Every window starts from the same size, and it differs from the sizes the tests store,
        // so a restored geometry cannot be mistaken for the starting one.
        w->resize(900, 600);
        return w;
    }
    bool Speichern(TForm1& w)
    {
        // Speichern and Laden each build their own IniSpeicher, so control values can pass from
        // one window to another only through the file at datei.
        IniSpeicher s;
        s.DateiSetzen(datei);
        return HauptfensterzustandSpeichern(w, s);
    }
    void Laden(TForm1& w)
    {
        IniSpeicher s;
        s.DateiSetzen(datei);
        HauptfensterzustandLaden(w, s);
    }
};

TEST_F(Zustand, TabelleNenntNurVorhandeneSteuerelemente)
{
    // The whole property table is applied to a real window, and an empty result is required: an
    // entry naming a control the window lacks is meant to show up here.
    EXPECT_TRUE(VorgabenSetzen(f.get(), HauptfensterEigenschaften()).isEmpty());
}

TEST_F(Zustand, AlleEigenschaftenUeberstehenSchreibenUndLesen)
{
    f->setGeometry(30, 40, 700, 500);
    f->show();
    // All toggles go off and then ShowR alone goes on. A window as built has ShowN and
    // WeckerActive checked, so a load that did nothing would fail the checks below.
    for (QToolButton* b : {f->ShowN, f->ShowR, f->ShowG, f->ShowB, f->ShowY, f->ShowST, f->ShowJ, f->ShowM, f->WeckerActive})
        b->setChecked(false);
    f->ShowR->setChecked(true);
    HintSetzen(f->PListe, QStringLiteral("Einkauf"));
    HintSetzen(f->CBDesign, QStringLiteral("Nacht"));
    HintSetzen(f->PanelSyncStatusLabel, QStringLiteral("12345"));
    TagSetzen(f->DatumsPanel, 3);
    TagSetzen(f->C, 4711);
    // 2026 * 12 + 4 = 24316 is set only in the global here, yet it is expected after the load both
    // there and as the tag of BtnJUe.
    JUStartMonat = 2026 * 12 + 4;
    f->syncro->setInterval(300000);
    // Entries 0 and 2 are checked and entry 1 is not, which must come back as the hint "101" on
    // MehrKat, although the second window's menu was never filled.
    for (int i = 0; i < 3; ++i) {
        QAction* a = f->PopKat->addAction(QString::number(i));
        a->setCheckable(true);
        a->setChecked(i != 1);
    }
    QFont schrift(QStringLiteral("DejaVu Sans"), 13);
    schrift.setBold(true);
    f->ToDo->setFont(schrift);
    QPalette p = f->ToDo->palette();
    p.setColor(QPalette::Text, QColor(0x12, 0x34, 0x56));
    f->ToDo->setPalette(p);
    f->Splitter1->setSizes({600, 250});
    f->Panel4->setSizes({120, 90, 150});
    // The sizes are read back instead of reusing the requested ones: QSplitter spreads surplus or
    // missing space over its panes, and 600 + 250 does not fit into a window 700 wide.
    const int panel1 = f->Splitter1->sizes().at(1);
    const QList<int> teile = f->Panel4->sizes();
    const QRect lage = f->geometry();
    ASSERT_TRUE(Speichern(*f));

    // The global would carry the month past the file, so it is cleared; only the load can bring
    // 24316 back.
    JUStartMonat = 0;
    auto g = Neu();
    {
        // An untouched window must differ from the stored one in geometry and pane sizes, or the
        // equality checks below would pass without any restore.
        auto gebaut = Neu();
        gebaut->show();
        ASSERT_NE(gebaut->geometry(), lage);
        ASSERT_NE(gebaut->Panel4->sizes(), teile);
    }
    Laden(*g);
    // Pane sizes are compared only after the show, when the layout has given the splitters their
    // real space.
    g->show();
    for (QToolButton* b : {g->ShowN, g->ShowG, g->ShowB, g->ShowY, g->ShowST, g->ShowJ, g->ShowM, g->WeckerActive})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_TRUE(g->ShowR->isChecked());
    EXPECT_EQ(HintVon(g->PListe), QStringLiteral("Einkauf"));
    EXPECT_EQ(HintVon(g->CBDesign), QStringLiteral("Nacht"));
    EXPECT_EQ(HintVon(g->PanelSyncStatusLabel), QStringLiteral("12345"));
    EXPECT_EQ(HintVon(g->MehrKat), QStringLiteral("101"));
    EXPECT_EQ(TagVon(g->DatumsPanel), 3);
    EXPECT_EQ(TagVon(g->C), 4711);
    EXPECT_EQ(TagVon(g->BtnJUe), 2026 * 12 + 4);
    EXPECT_EQ(JUStartMonat, 2026 * 12 + 4);
    EXPECT_EQ(g->syncro->interval(), 300000);
    EXPECT_EQ(g->ToDo->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(g->ToDo->font().pointSize(), 13);
    EXPECT_TRUE(g->ToDo->font().bold());
    EXPECT_EQ(g->ToDo->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(g->Splitter1->sizes().at(1), panel1);
    EXPECT_EQ(g->Panel4->sizes(), teile);
    EXPECT_EQ(g->geometry(), lage);
    EXPECT_FALSE(g->isMaximized());
}

TEST_F(Zustand, MaximiertBleibtMaximiertMitDerNormalenLage)
{
    f->setGeometry(40, 50, 500, 400);
    f->showMaximized();
    ASSERT_TRUE(Speichern(*f));
    IniSpeicher s;
    s.DateiSetzen(datei);
    const auto lage = s.FensterlageLesen(QStringLiteral("Form1"));
    ASSERT_TRUE(lage);
    // State 2 stands for a maximised window in the stored placement; the off-screen test below
    // writes 0 for a normal one.
    EXPECT_EQ(lage->zustand, 2);

    auto g = Neu();
    Laden(*g);
    // The second window is never shown, so this reads the flag that the load itself set.
    EXPECT_TRUE(g->windowState() & Qt::WindowMaximized);
}

TEST_F(Zustand, FehlendeSchluesselLassenDenGebautenZustand)
{
    QFile roh(datei);
    ASSERT_TRUE(roh.open(QIODevice::WriteOnly));
    // A single key is present. ShowR must follow it, while everything read below must stay as it
    // was before the load.
    roh.write("[Form1]\r\nShowR_Down=FALSE\r\n");
    roh.close();
    const QList<int> panel4 = f->Panel4->sizes();
    const QFont schrift = f->ToDo->font();
    const QRect lage = f->geometry();
    // A tag set by hand shows that a missing key keeps the current value and does not write a
    // default over it.
    TagSetzen(f->DatumsPanel, 1);
    Laden(*f);
    EXPECT_FALSE(f->ShowR->isChecked());
    EXPECT_TRUE(f->ShowN->isChecked());
    EXPECT_TRUE(f->WeckerActive->isChecked());
    EXPECT_EQ(TagVon(f->DatumsPanel), 1);
    EXPECT_EQ(f->syncro->interval(), 60000);
    EXPECT_TRUE(HintVon(f->PListe).isEmpty());
    EXPECT_EQ(f->Panel4->sizes(), panel4);
    EXPECT_EQ(f->ToDo->font(), schrift);
    EXPECT_EQ(f->geometry(), lage);
}

TEST_F(Zustand, UnbrauchbareWerteWerdenBegrenzt)
{
    QFile roh(datei);
    ASSERT_TRUE(roh.open(QIODevice::WriteOnly));
    // Three values out of range: an interval of 0 is raised to 1000 ms, since a QTimer at 0 fires
    // on every pass of the event loop; a height of 2 ends up at 30 or more; a tag of -5 becomes 0
    // and leaves JUStartMonat at its 99.
    roh.write("[Form1]\r\nsyncro_interval=0\r\nPanelNotizen_Height=2\r\nBtnJUe_Tag=-5\r\n");
    roh.close();
    JUStartMonat = 99;
    Laden(*f);
    EXPECT_EQ(f->syncro->interval(), 1000);
    EXPECT_EQ(TagVon(f->BtnJUe), 0);
    EXPECT_EQ(JUStartMonat, 99);
    f->show();
    EXPECT_GE(f->PanelNotizen->height(), 30);
}

TEST_F(Zustand, NachDerWiederherstellungWirdNichtsGeschrieben)
{
    auto einstellungen = std::make_unique<TForm3>(nullptr);
    Form3 = einstellungen.get();
    Form3->EinstellungenNichtSpeichern = true;
    // With the flag set, Speichern still reports success but creates no file, so callers cannot
    // tell a suppressed write from a real one by the result.
    EXPECT_TRUE(Speichern(*f));
    EXPECT_FALSE(QFile::exists(datei));
    Form3->EinstellungenNichtSpeichern = false;
    EXPECT_TRUE(Speichern(*f));
    EXPECT_TRUE(QFile::exists(datei));
    // The global must not outlive the dialog that einstellungen owns. The checks above are EXPECT,
    // not ASSERT, so a failure still reaches this line.
    Form3 = nullptr;
}

TEST_F(Zustand, LageAusserhalbAllerBildschirmeWirdNichtUebernommen)
{
    const QRect vorher = f->geometry();
    IniSpeicher s;
    s.DateiSetzen(datei);
    // The placement is written directly, as no real window could be relied on to sit at 20000,
    // 20000.
    s.FensterlageSchreiben(QStringLiteral("Form1"), {QRect(20000, 20000, 600, 400), 0});
    Laden(*f);
    EXPECT_EQ(f->geometry(), vorher);

    struct Fall {
        QRect lage;
        bool sichtbar;
    };
    // For a width of 400, x = -380 leaves 20 pixels on the screen, which is too little, while x =
    // -300 leaves 100, which is enough. An empty rectangle counts as not visible.
    const Fall faelle[] = {
        {QRect(10, 10, 400, 300), true},
        {QRect(-380, 10, 400, 300), false},  // only a sliver of the title bar left
        {QRect(-300, 10, 400, 300), true},
        {QRect(10, -200, 400, 300), false},  // title bar above the screen
        {QRect(9999, 10, 400, 300), false},
        {QRect(), false},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(FensterlageSichtbar(fall.lage), fall.sichtbar) << fall.lage.x() << "," << fall.lage.y();
}

// The yearly list's zodiac column keeps a width the user dragged it to.
TEST_F(Zustand, SternzeichenspalteBehaeltIhreBreite)
{
    // Both windows get a tree with the same object name and a column 1 of 80, so 137 in the second
    // can come only from the file. The tree belongs to TabSheet3 and must exist before the load.
    auto jahresliste = [](TForm1& w) {
        auto* lb = new QTreeWidget(w.TabSheet3);
        lb->setObjectName(QStringLiteral("LB"));
        lb->setColumnCount(4);
        lb->header()->setStretchLastSection(false);
        lb->header()->resizeSection(1, 80);
        return lb;
    };
    jahresliste(*f)->header()->resizeSection(1, 137);
    ASSERT_TRUE(Speichern(*f));
    auto g = Neu();
    QTreeWidget* lb = jahresliste(*g);
    Laden(*g);
    EXPECT_EQ(lb->header()->sectionSize(1), 137);
}

TEST_F(Zustand, LeeresKategorienmenueBehaeltDieMarken)
{
    // PopKat has no entries here, so the marks cannot be taken from the menu as in the large test
    // above; the hint itself has to be written and must not be replaced by an empty one.
    HintSetzen(f->MehrKat, QStringLiteral("0110"));
    ASSERT_TRUE(Speichern(*f));
    auto g = Neu();
    Laden(*g);
    EXPECT_EQ(HintVon(g->MehrKat), QStringLiteral("0110"));
}

TEST(UpdateSeite, NurUeberHttpsMitVersion)
{
    // A bare host name gets the scheme, path and query added, and a given http is turned into
    // https. Empty text, or a host text with an @ and a query, yields an invalid address.
    EXPECT_EQ(UpdateAdresse(QStringLiteral("www.example.org")).toString(),
              QStringLiteral("https://www.example.org/TavUpdate/checkupdate.php?p=win32&v=60"));
    EXPECT_EQ(UpdateAdresse(QStringLiteral("http://www.example.org/")).scheme(), QStringLiteral("https"));
    EXPECT_FALSE(UpdateAdresse(QString()).isValid());
    EXPECT_FALSE(UpdateAdresse(QStringLiteral("evil.example@x.org/?a")).isValid());
}

}  // namespace

namespace {

TEST(ZustandVorgaben, NeuerDatenordnerZeigtAlleAufgabenlisten)
{
    IniSpeicher vorgaben;
    // TAVIRO_PROGRAMMORDNER must expand to a string literal, because it is joined to the file name
    // by literal concatenation.
    ASSERT_TRUE(vorgaben.DateiSetzen(QStringLiteral(TAVIRO_PROGRAMMORDNER "/settings.def")));
    TForm1 f;
    EigenschaftenWiederherstellen(vorgaben, &f, HauptfensterEigenschaften());
    EXPECT_EQ(HintVon(f.PListe), QLatin1String(kListeAlle));
}

}  // namespace
