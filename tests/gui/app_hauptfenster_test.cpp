// The main window's frame, its start-up state and the steps it runs itself.
#include "app/designs.h"
#include "app/einzelinstanz.h"
#include "app/hauptfenster.h"
#include "app/verstecken.h"
#include "app/startparameter.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/jahresuebersicht.h"
#include "dialogs/sicherungsaktionen.h"
#include "model/namen.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/textdatei.h"
#include "platform/ui/sprechblase.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/tagesicon.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include "fensterheim.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A main window whose messages are collected instead of shown, over a data
// folder and a program folder of its own.
struct Hauptfenster : Fensterheim {
    QTemporaryDir programm;
    std::unique_ptr<TForm1>& f = haupt;

    void SetUp() override
    {
        Fensterheim::SetUp();
        AppPfad = programm.path() + QLatin1Char('/');
        FormShowErledigt = false;
        HauptfensterBereit = false;
        HauptfensterBauen();
    }
    // Every step only records itself.
    void AllesAufzeichnen()
    {
        auto gelaufen = std::make_shared<std::vector<ShowSchritt>>();
        aufgezeichnet = gelaufen;
        for (int i = 0; i < kAnzahlShowSchritte; ++i) {
            const auto s = ShowSchritt(i);
            f->Ablauf.Setzen(s, [gelaufen, s] { gelaufen->push_back(s); });
        }
    }
    std::shared_ptr<std::vector<ShowSchritt>> aufgezeichnet;
};

// The same with a settings window (without a settings file: its defaults).
struct MitEinstellungen : Hauptfenster {
    void SetUp() override
    {
        Hauptfenster::SetUp();
        Bewahren(TagVersatz, HalbeSpanne);
        Bauen(Form3, nullptr);
        f->Ablauf.Setzen(ShowSchritt::DesignListe, nullptr);
        f->Ablauf.Setzen(ShowSchritt::Designs, nullptr);
    }
};

}  // namespace

TEST_F(Hauptfenster, DieSteuerelementeTragenIhreNamen)
{
    struct Fall {
        const char* name;
        QWidget* w;
        const char* klasse;
    };
    const Fall faelle[] = {
        {"ToolBar2", f->ToolBar2, "QToolBar"},         {"ShowN", f->ShowN, "QToolButton"},
        {"ShowR", f->ShowR, "QToolButton"},            {"ShowG", f->ShowG, "QToolButton"},
        {"ShowB", f->ShowB, "QToolButton"},            {"ShowY", f->ShowY, "QToolButton"},
        {"MehrKat", f->MehrKat, "QToolButton"},        {"ShowST", f->ShowST, "QToolButton"},
        {"ShowJ", f->ShowJ, "QToolButton"},            {"ShowM", f->ShowM, "QToolButton"},
        {"CBDesign", f->CBDesign, "QComboBox"},        {"WeckerActive", f->WeckerActive, "QToolButton"},
        {"BtnJUe", f->BtnJUe, "QToolButton"},          {"dxButton15", f->dxButton15, "QToolButton"},
        {"dxButton1", f->dxButton1, "QToolButton"},    {"BitBtn4", f->BitBtn4, "QToolButton"},
        {"dxButton16", f->dxButton16, "QToolButton"},  {"dxButton20", f->dxButton20, "QToolButton"},
        {"dxButton2", f->dxButton2, "QToolButton"},    {"PageControl1", f->PageControl1, "QTabWidget"},
        {"TabSheet1", f->TabSheet1, "QWidget"},        {"TabSheet2", f->TabSheet2, "QWidget"},
        {"TabSheet3", f->TabSheet3, "QWidget"},        {"ScrollBox1", f->ScrollBox1, "QScrollArea"},
        {"QuickMonate", f->QuickMonate, "QWidget"},    {"C", f->C, "TagesListe"},
        {"DatumsPanel", f->DatumsPanel, "QLabel"},     {"Splitter1", f->Splitter1, "QSplitter"},
        {"Panel1", f->Panel1, "QWidget"},              {"Panel4", f->Panel4, "QSplitter"},
        {"PanelDone", f->PanelDone, "QWidget"},        {"PListe", f->PListe, "QWidget"},
        {"CBListe", f->CBListe, "QComboBox"},          {"Panel8", f->Panel8, "QLabel"},
        {"TasksDone", f->TasksDone, "QListWidget"},    {"PanelTodo", f->PanelTodo, "QWidget"},
        {"Panel9", f->Panel9, "QLabel"},               {"BtnNewTask", f->BtnNewTask, "QToolButton"},
        {"TasksActive", f->TasksActive, "QListWidget"}, {"PanelNotizen", f->PanelNotizen, "QWidget"},
        {"Panel10", f->Panel10, "QLabel"},             {"ToDo", f->ToDo, "QPlainTextEdit"},
        {"PanelSyncStatus", f->PanelSyncStatus, "QWidget"},
        {"PanelSyncStatusLabel", f->PanelSyncStatusLabel, "QLabel"},
        {"BitBtn9", f->BitBtn9, "QPushButton"},        {"StatusSync", f->StatusSync, "QPlainTextEdit"},
        {"ToolBar1", f->ToolBar1, "QToolBar"},         {"BitBtn2", f->BitBtn2, "QToolButton"},
        {"dxButton6", f->dxButton6, "QToolButton"},    {"dxButton12", f->dxButton12, "QToolButton"},
        {"BitBtn6", f->BitBtn6, "QToolButton"},        {"dxButton5", f->dxButton5, "QToolButton"},
        {"heutelabel", f->heutelabel, "QLabel"},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.w, nullptr);
        EXPECT_EQ(f->findChild<QWidget*>(QLatin1String(c.name)), c.w);
        EXPECT_TRUE(c.w->inherits(c.klasse));
    }
    EXPECT_EQ(f->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8(kHauptfensterTitel));
    // The right panel sits right of the tabs, the panels inside it in order.
    EXPECT_EQ(f->Splitter1->indexOf(f->PageControl1), 0);
    EXPECT_EQ(f->Splitter1->indexOf(f->Panel1), 1);
    EXPECT_EQ(f->Panel4->indexOf(f->PanelDone), 0);
    EXPECT_EQ(f->Panel4->indexOf(f->PanelTodo), 1);
    EXPECT_EQ(f->Panel4->indexOf(f->PanelNotizen), 2);
    EXPECT_EQ(f->DatumsPanel->parentWidget(), f->PageControl1);
    EXPECT_TRUE(f->TabSheet1->isAncestorOf(f->C));
}

TEST_F(Hauptfenster, BeschriftungenAufDeutsch)
{
    const std::pair<QString, QString> faelle[] = {
        {f->PageControl1->tabText(0), QStringLiteral("Kalender")},
        {f->PageControl1->tabText(1), QStringLiteral("jährliche Termine")},
        {f->PageControl1->tabText(2), QStringLiteral("Serientermine")},
        {f->BitBtn2->text(), QStringLiteral(" Heute")},
        {f->dxButton6->text(), QStringLiteral("Gehe zu...")},
        {f->dxButton12->text(), QStringLiteral(" Suchen")},
        {f->BitBtn6->text(), QStringLiteral("Synchronisieren ²")},
        {f->dxButton5->text(), QStringLiteral(" Einstellungen")},
        {f->BtnJUe->text(), QStringLiteral("Jahr")},
        {f->dxButton15->text(), QStringLiteral("Im-/Export")},
        {f->MehrKat->text(), QStringLiteral("⇩")},
        {f->Panel8->text(), QStringLiteral("Erledigt")},
        {f->Panel9->text(), QStringLiteral("Aufgaben")},
        {f->Panel10->text(), QStringLiteral("Notizen")},
        {f->Taviro1->text(), QStringLiteral("Taviro")},
        {f->ermine1->text(), QStringLiteral("Termine?")},
        {f->Anzeigen1->text(), QStringLiteral("Anzeigen")},
        {f->Beenden1->text(), QStringLiteral("Beenden")},
    };
    for (const auto& [ist, soll] : faelle)
        EXPECT_EQ(ist, soll);
    EXPECT_TRUE(f->N2->isSeparator());
    EXPECT_EQ(f->TrayPopup->defaultAction(), f->Taviro1);
    for (QToolButton* b : {f->ShowN, f->ShowR, f->ShowG, f->ShowB, f->ShowY, f->ShowST, f->ShowJ, f->ShowM,
                           f->WeckerActive})
        EXPECT_TRUE(b->isCheckable() && b->isChecked()) << b->objectName().toStdString();
}

TEST_F(Hauptfenster, ZeitgeberMitIhrenIntervallen)
{
    struct Fall {
        const char* name;
        QTimer* t;
        int intervall;
    };
    const Fall faelle[] = {
        {"Mitternacht", f->Mitternacht, 55000},    {"WeckerTimer", f->WeckerTimer, 59000},
        {"MinuetlichKlingeln", f->MinuetlichKlingeln, 60000}, {"EierUhr", f->EierUhr, 1000},
        {"syncro", f->syncro, 60000},              {"TimerSync", f->TimerSync, 60000},
        {"MouseRestore", f->MouseRestore, 2000},   {"DesignRefreshTimer", f->DesignRefreshTimer, 3000},
        {"HintTimer", f->HintTimer, 3000},         {"Timer1", f->Timer1, 70},
        {"Timer3", f->Timer3, 100},                {"dhgtimer", f->dhgtimer, 1000},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f->findChild<QTimer*>(QLatin1String(c.name)), c.t);
        EXPECT_EQ(c.t->interval(), c.intervall);
        // Before the first show only the sync status timer runs.
        EXPECT_EQ(c.t->isActive(), c.t == f->TimerSync);
    }
}

TEST_F(Hauptfenster, HeuteTextUndTrayBildDesTages)
{
    EXPECT_EQ(TForm1::HeuteText(QDate(2026, 12, 21)), QStringLiteral("   Montag, 21.12.2026"));
    EXPECT_EQ(TForm1::HeuteText(QDate(2026, 12, 27)), QStringLiteral("   Sonntag, 27.12.2026"));
    EXPECT_EQ(TForm1::HeuteText(QDate(2027, 1, 2)), QStringLiteral("   Samstag, 02.01.2027"));

    f->TrayIconSetzen(QDate(2026, 1, 31));
    EXPECT_EQ(f->TrayIcon1->property("IconIndex").toInt(), 30);
    EXPECT_FALSE(f->TrayIcon1->icon().isNull());
    EXPECT_NE(TagesBild(30, 16), TagesBild(31, 16));
    EXPECT_EQ(TagesBild(31, 32).size(), QSize(32, 32));
}

TEST(Namen, DeutscheTabellenVonEinsAn)
{
    EXPECT_EQ(MonatsNamen[1], QStringLiteral("Januar"));
    EXPECT_EQ(MonatsNamen[3], QStringLiteral("März"));
    EXPECT_EQ(MonatsNamen[12], QStringLiteral("Dezember"));
    EXPECT_EQ(MonatsNamenKurz[3], QStringLiteral("Mär"));
    EXPECT_EQ(MonatsNamenKurz[10], QStringLiteral("Okt"));
    EXPECT_EQ(WochentagNamen[1], QStringLiteral("Sonntag"));
    EXPECT_EQ(WochentagNamen[7], QStringLiteral("Samstag"));
    int jahr = 0;
    for (int m = 1; m <= 12; ++m)
        jahr += MonatsTage[m];
    EXPECT_EQ(jahr, 365);
    EXPECT_EQ(MonatsTage[2], 28);
}

TEST(Startparameter, AutorunImportUndWartezeit)
{
    using namespace startparameter;
    EXPECT_TRUE(EnthaeltAutorun({QStringLiteral("/AUTORUN")}));
    EXPECT_TRUE(EnthaeltAutorun({QStringLiteral("x"), QStringLiteral("/autorunX")}));
    EXPECT_FALSE(EnthaeltAutorun({QStringLiteral("/auto run")}));
    EXPECT_FALSE(EnthaeltAutorun({}));
    // The first exchange file counts, as written: Linux paths are case-sensitive.
    EXPECT_EQ(ImportDatei({QStringLiteral("/autorun"), QStringLiteral("/home/U/A.tav6"), QStringLiteral("/x/B.TAV6")}),
              QStringLiteral("/home/U/A.tav6"));
    EXPECT_EQ(ImportDatei({QStringLiteral("/x/B.TAV6")}), QStringLiteral("/x/B.TAV6"));
    EXPECT_EQ(ImportDatei({QStringLiteral("/x/B.tav")}), QString());
    EXPECT_EQ(WartezeitMs({QStringLiteral("a"), QStringLiteral("b")}, true), 20000);
    EXPECT_EQ(WartezeitMs({}, true), 0);
    EXPECT_EQ(WartezeitMs({QStringLiteral("/autorun")}, false), 0);
}

TEST_F(Hauptfenster, NotizblockNurBeiDerErstenAnzeigeAusDerDatei)
{
    f->Ablauf.Setzen(ShowSchritt::DesignListe, nullptr);
    f->Ablauf.Setzen(ShowSchritt::Designs, nullptr);
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    // No Todo.txt: the message, a new note pad, and the file written at once.
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Fehler: Todo-Datei \"Todo.txt\" nicht gefunden. Neu erzeugt!")));
    EXPECT_EQ(f->ToDo->toPlainText(), QStringLiteral("-Notizen-"));
    EXPECT_EQ(textdatei::ZeilenLesen(DatenPfad + QStringLiteral("Todo.txt")), QStringList{QStringLiteral("-Notizen-")});

    // What the user typed survives a restore, although the file differs.
    f->ToDo->setPlainText(QStringLiteral("Milch kaufen"));
    meldungen.clear();
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::Tageswechsel));
    EXPECT_EQ(f->ToDo->toPlainText(), QStringLiteral("Milch kaufen"));
    EXPECT_TRUE(meldungen.isEmpty());
    // Every show starts on the "Kalender" tab with the day-change timer running.
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f->Mitternacht->isActive());
}

TEST_F(Hauptfenster, NotizblockAusVorhandenerDatei)
{
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Todo.txt"),
                                           {QStringLiteral("Zahnarzt"), QStringLiteral("Müll")}));
    f->Ablauf.Setzen(ShowSchritt::DesignListe, nullptr);
    f->Ablauf.Setzen(ShowSchritt::Designs, nullptr);
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(f->ToDo->toPlainText(), QStringLiteral("Zahnarzt\nMüll\n"));
    EXPECT_EQ(TagVon(f->ToDo), 0);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
}

// Load problems of the first show are told the way the start tells them:
// a note pad that is UTF-8 apart from one bad byte shows its umlauts, and a
// termine.dat whose array holds elements that are no entries loads the
// entries it has; each is reported once.
TEST_F(Hauptfenster, LadeproblemeDerErstenAnzeigeWerdenGemeldet)
{
    const std::pair<const char*, QByteArray> dateien[] = {
        {"Todo.txt", "K\xC3\xA4se\r\nMilch \xFF\r\n"},
        {"termine.dat", "[[1],[2],{\"Typ\":0,\"Termin\":\"4100\",\"TUID\":\"AAAAAAAA\"}]"},
    };
    for (const auto& [name, inhalt] : dateien) {
        QFile datei(DatenPfad + QLatin1String(name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    f->Ablauf.Setzen(ShowSchritt::DesignListe, nullptr);
    f->Ablauf.Setzen(ShowSchritt::Designs, nullptr);
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(f->ToDo->toPlainText(), QStringLiteral("Käse\nMilch \uFFFD\n"));
    EXPECT_EQ(AlleTermine.size(), 1u);
    ASSERT_EQ(meldungen.size(), 2) << meldungen.join(u'|').toStdString();
    const QStringList notizblock = meldungen.filter(QStringLiteral("Todo.txt"));
    ASSERT_EQ(notizblock.size(), 1) << meldungen.join(u'|').toStdString();
    EXPECT_TRUE(notizblock[0].contains(QStringLiteral("ungültige Bytes (Anzahl: 1)"))) << notizblock[0].toStdString();
    const QStringList termine = meldungen.filter(QStringLiteral("termine.dat"));
    ASSERT_EQ(termine.size(), 1) << meldungen.join(u'|').toStdString();
    EXPECT_TRUE(termine[0].contains(QStringLiteral("2 Elemente"))) << termine[0].toStdString();
}

TEST_F(Hauptfenster, OhneDesignDateiEndetDerAblaufMitDerMeldung)
{
    EXPECT_FALSE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(meldungen, QStringList{KeineDesignDateiText()});
    EXPECT_FALSE(FormShowErledigt);
    EXPECT_FALSE(f->Mitternacht->isActive());
}

TEST_F(Hauptfenster, FehlendesGemerktesDesignFaelltZurueckUndWirdGemerkt)
{
    const QDir quelle(QStringLiteral(TAVIRO_PROGRAMMORDNER));
    const QStringList des = quelle.entryList({QStringLiteral("*.des")}, QDir::Files);
    QStringList ohneJahr;
    for (const QString& d : des)
        if (d.compare(QStringLiteral("Jahresuebersicht.des"), Qt::CaseInsensitive) != 0)
            ohneJahr << d;
    if (ohneJahr.isEmpty())
        GTEST_SKIP() << "no design files in the program folder";
    // A program folder with the designs but without "Jahresuebersicht".
    for (const QString& d : ohneJahr)
        ASSERT_TRUE(QFile::copy(quelle.filePath(d), AppPfad + d));
    HintSetzen(f->CBDesign, QStringLiteral("GibtEsNicht"));
    f->Ablauf.Setzen(ShowSchritt::Notizblock, nullptr);

    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    const QString erstes = DesignListe().value(0);
    EXPECT_EQ(f->CBDesign->currentText(), erstes);
    EXPECT_EQ(HintVon(f->CBDesign), erstes);
    EXPECT_TRUE(meldungen.contains(DesignFehlerText(QStringLiteral("Jahresuebersicht"))))
        << meldungen.join(u'|').toStdString();
    // The show went on to its end.
    EXPECT_TRUE(FormShowErledigt);
    EXPECT_TRUE(f->Mitternacht->isActive());
}

TEST_F(Hauptfenster, JedeAnzeigeStartetDenAblaufMitIhremAnlass)
{
    AllesAufzeichnen();
    f->show();
    QTest::qWait(50);
    EXPECT_EQ(*aufgezeichnet, ShowAblauf::SchritteFuer(ShowAnlass::ErsteAnzeige, ErsterStart));
    EXPECT_TRUE(FormShowErledigt);

    aufgezeichnet->clear();
    f->hide();
    f->show();
    QTest::qWait(50);
    EXPECT_EQ(*aufgezeichnet, ShowAblauf::SchritteFuer(ShowAnlass::Wiederherstellen, false));
    f->hide();
}

TEST_F(Hauptfenster, TageswechselWartetBisDerDialogZuIst)
{
    AllesAufzeichnen();
    bool wechselLief = false;
    int tagWaehrend = 0;
    f->Ablauf.Setzen(ShowSchritt::TermineLaden, [&] {
        wechselLief = TageswechselLaeuft;
        tagWaehrend = TagVon(f.get());
        aufgezeichnet->push_back(ShowSchritt::TermineLaden);
    });
    const int heute = datum::HeuteSerial();
    AktuellerTagNr = heute - 1;
    f->heutelabel->clear();

    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    f->MitternachtTimer();
    EXPECT_TRUE(aufgezeichnet->empty());
    EXPECT_EQ(AktuellerTagNr, heute - 1);

    dialog.hide();
    FensterVersteckt = true;
    f->MitternachtTimer();
    EXPECT_EQ(*aufgezeichnet, ShowAblauf::SchritteFuer(ShowAnlass::Tageswechsel, false));
    EXPECT_EQ(AktuellerTagNr, heute);
    EXPECT_EQ(f->heutelabel->text(), TForm1::HeuteText(QDate::currentDate()));
    EXPECT_TRUE(wechselLief);
    EXPECT_EQ(tagWaehrend, 17);
    EXPECT_EQ(TagVon(f.get()), 0);
    EXPECT_FALSE(TageswechselLaeuft);
    EXPECT_TRUE(HauptfensterBereit);
    EXPECT_TRUE(FensterVersteckt);  // a hidden window stays hidden
    FensterVersteckt = false;

    // The same day again: nothing to do.
    aufgezeichnet->clear();
    f->MitternachtTimer();
    EXPECT_TRUE(aufgezeichnet->empty());
}

// A window that may stay open for hours (the egg timer, the help pages)
// holds no entry being edited: the new day comes all the same.
TEST_F(Hauptfenster, TageswechselTrotzOffenemNichtModalemFenster)
{
    AllesAufzeichnen();
    const int heute = datum::HeuteSerial();
    AktuellerTagNr = heute - 1;

    QDialog fenster;
    fenster.show();
    f->MitternachtTimer();
    EXPECT_EQ(*aufgezeichnet, ShowAblauf::SchritteFuer(ShowAnlass::Tageswechsel, false));
    EXPECT_EQ(AktuellerTagNr, heute);
    EXPECT_TRUE(fenster.isVisible());
}

TEST_F(Hauptfenster, DataHasChangedSpeichertUndMeldetFehler)
{
    QSignalSpy geaendert(f.get(), &TForm1::DatenGeaendert);
    EXPECT_TRUE(f->DataHasChanged());
    EXPECT_EQ(geaendert.count(), 1);
    EXPECT_TRUE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));
    EXPECT_TRUE(meldungen.isEmpty());

    DatenPfad = daten.path() + QStringLiteral("/gibt/es/nicht/");
    EXPECT_FALSE(f->DataHasChanged());
    EXPECT_EQ(geaendert.count(), 2);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(meldungen[0].isEmpty());

    DatenPfad = daten.path() + QLatin1Char('/');
    EXPECT_TRUE(f->DataHasChanged());
}

TEST_F(Hauptfenster, EineSpaetereAnzeigeLiestNichtUeberUngespeicherteAenderungen)
{
    f->Ablauf.Setzen(ShowSchritt::DesignListe, nullptr);
    f->Ablauf.Setzen(ShowSchritt::Designs, nullptr);
    AlleTermine.clear();
    ASSERT_TRUE(f->DataHasChanged());  // an empty termine.dat on disk

    auto t = std::make_shared<TTermin>();
    t->Text = QStringLiteral("Neu, nicht gespeichert");
    AlleTermine.append(t);
    const QString gut = DatenPfad;
    DatenPfad = daten.path() + QStringLiteral("/gibt/es/nicht/");
    EXPECT_FALSE(f->DataHasChanged());
    DatenPfad = gut;

    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0], t);

    EXPECT_TRUE(f->DataHasChanged());
    AlleTermine.clear();
    EXPECT_TRUE(f->DataHasChanged());
}

TEST_F(MitEinstellungen, TageslisteUmHeuteMitGeklemmterOberkante)
{
    struct Fall {
        int monate, zeile, top;
    };
    const int tag = QDate::currentDate().day();
    const Fall faelle[] = {
        {1, 3, 15 - 2},         // today as the third row
        {1, 50, 0},             // above the list: clamped to its first item
        {1, -100, 30},          // below the list: clamped to its last item
        {1, 99, std::clamp(15 - 98 + 99 - tag, 0, 30)},  // the first of the month at the top
        {10, 99, 150 - 98 + 99 - tag},
        {10, 1, 150},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.zeile);
        Form3->AnzeigeMonate->setValue(c.monate);
        Form3->HeuteYOffset->setValue(c.zeile);
        ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
        EXPECT_EQ(HalbeSpanne, c.monate * 15);
        EXPECT_EQ(f->C->count(), 2 * c.monate * 15 + 1);
        EXPECT_EQ(f->C->caretIndex(), c.monate * 15);
        EXPECT_TRUE(f->C->istMarkiert(c.monate * 15));
        EXPECT_EQ(ItemDatum(f->C->caretIndex()), datum::HeuteSerial());
        EXPECT_EQ(f->C->topIndex(), c.top);
    }
}

TEST_F(MitEinstellungen, KategorienUndIhreHaken)
{
    const QStringList namen = {QStringLiteral("Rot"),   QStringLiteral("Grün"),  QStringLiteral("Blau"),
                               QStringLiteral("Gelb"),  QStringLiteral("Sport"), QStringLiteral("Sonstige")};
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Kategorien.dat"), namen));
    Form1 = f.get();
    TagSetzen(Form3->KatDefault, 2);
    HintSetzen(f->MehrKat, QStringLiteral("01"));
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(Form3->ListKat->toPlainText(), namen.join(u'\n'));
    EXPECT_EQ(Form3->KatDefault->count(), 7);  // "Keine Kategorie" and the six
    EXPECT_EQ(Form3->KatDefault->currentIndex(), 2);
    const QList<QAction*> punkte = f->PopKat->actions();
    ASSERT_EQ(punkte.size(), 2);
    EXPECT_EQ(punkte[0]->text(), QStringLiteral("Sport"));
    EXPECT_FALSE(punkte[0]->isChecked());
    EXPECT_TRUE(punkte[1]->isChecked());

    // Marks that do not fit the menu are left alone.
    HintSetzen(f->MehrKat, QStringLiteral("1"));
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    EXPECT_FALSE(f->PopKat->actions()[0]->isChecked());
    EXPECT_TRUE(f->PopKat->actions()[1]->isChecked());
    // The show only reads the file, it never writes it.
    EXPECT_EQ(textdatei::ZeilenLesen(DatenPfad + QStringLiteral("Kategorien.dat")), namen);
}

// A mark the user sets in the menu is the one a later show (restore from
// the notification area, the day change) puts back, not the one read at
// the start.
TEST_F(MitEinstellungen, KategorieHakenDesBenutzersUeberstehenSpaetereAnzeigen)
{
    const QStringList namen = {QStringLiteral("Rot"),   QStringLiteral("Grün"),  QStringLiteral("Blau"),
                               QStringLiteral("Gelb"),  QStringLiteral("Sport"), QStringLiteral("Sonstige")};
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Kategorien.dat"), namen));
    Form1 = f.get();
    HintSetzen(f->MehrKat, QStringLiteral("01"));
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    ASSERT_EQ(f->PopKat->actions().size(), 2);
    f->PopKat->actions()[0]->trigger();           // a click in the menu
    f->PopKat->actions()[1]->setChecked(false);   // a key that switches filters

    for (ShowAnlass anlass : {ShowAnlass::Wiederherstellen, ShowAnlass::Tageswechsel}) {
        ASSERT_TRUE(f->Ablauf.Ausfuehren(anlass));
        const QList<QAction*> punkte = f->PopKat->actions();
        ASSERT_EQ(punkte.size(), 2);
        EXPECT_TRUE(punkte[0]->isChecked());
        EXPECT_FALSE(punkte[1]->isChecked());
    }
}

TEST_F(MitEinstellungen, VersteckterStartNurMitInfobereich)
{
    Form3->startminimized->setChecked(true);
    AutostartAufruf = true;
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    // Offscreen there is no notification area: hiding would leave no way back.
    EXPECT_EQ(f->Timer3->isActive(), QSystemTrayIcon::isSystemTrayAvailable());
    AutostartAufruf = false;
}

// Started hidden by the autostart entry: parked off the screen at once,
// so nothing flashes before it is hidden; once hidden it stands at its own
// place again for whichever way brings it back.
TEST_F(MitEinstellungen, VersteckterStartParktDasFensterBisEsVerstecktIst)
{
    const auto altInfobereich = InfobereichVorhanden;
    InfobereichVorhanden = [] { return true; };
    Form1 = f.get();
    Form3->startminimized->setChecked(true);
    AutostartAufruf = true;
    f->move(130, 70);
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    EXPECT_EQ(f->x(), TForm1::kGeparktLinks) << "the window stays on the screen until it is hidden";
    EXPECT_EQ(TagVon(Form3->startminimized), 130);
    ASSERT_TRUE(f->Timer3->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Timer3->isActive(); }, 5000));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(FensterVersteckt);
    EXPECT_EQ(f->pos(), QPoint(130, 70));
    AutostartAufruf = false;
    FensterVersteckt = false;
    InfobereichVorhanden = altInfobereich;
    Form1 = nullptr;
}

// A balloon's text shows as written: escaped for a notification service
// that reads markup, handed on unchanged to the toolkit's own balloon.
TEST_F(Hauptfenster, SprechblasenTextNurFuerMarkupMaskiert)
{
    std::vector<QString> blasen;
    f->Sprechblasenausgabe = [&](const QString&, const QString& text) { blasen.push_back(text); };
    const auto altMarkup = SprechblaseLiestMarkup;
    const QString text = QStringLiteral("Kaffee & Kuchen <b>bei Anna</b>");
    for (const bool markup : {false, true}) {
        SprechblaseLiestMarkup = [markup] { return markup; };
        f->Sprechblase(text);
    }
    SprechblaseLiestMarkup = altMarkup;
    ASSERT_EQ(blasen.size(), 2u);
    EXPECT_EQ(blasen[0], text);
    EXPECT_EQ(blasen[1], QStringLiteral("Kaffee &amp; Kuchen &lt;b&gt;bei Anna&lt;/b&gt;"));
}

TEST(FormCreate, StartzustandAusOrdnerUndBefehlszeile)
{
    QTemporaryDir heim;
    const bool datenGesetzt = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QByteArray altDaten = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(heim.path()));
    const QString altApp = AppPfad, altDatenPfad = DatenPfad;

    QStringList infos, meldungen;
    {
        TForm1 f;
        f.Information = [&](const QString& m) { infos << m; };
        f.Meldung = [&](const QString& m) { meldungen << m; };
        ASSERT_TRUE(f.FormCreate({QStringLiteral("/AUTORUN"), QStringLiteral("/home/Ute/Termine.TAV6"),
                                  QStringLiteral("/b.tav6")}));
        EXPECT_EQ(DatenPfad, heim.path() + QStringLiteral("/Taviro6/"));
        EXPECT_TRUE(ErsterStart);
        EXPECT_EQ(infos, QStringList{datenordner::WillkommensText()});
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
        EXPECT_EQ(f.JvAppIniFileStorage1.Datei(), DatenPfad + ggf_UserAtPC() + QStringLiteral("settings41.ini"));
        EXPECT_TRUE(AutostartAufruf);
        EXPECT_EQ(ImportDateiParameter, QStringLiteral("/home/Ute/Termine.TAV6"));
        EXPECT_FALSE(FormShowErledigt);
        EXPECT_FALSE(HauptfensterBereit);
        EXPECT_TRUE(TerminHinweisFaellig);
        EXPECT_TRUE(DHGVeraltet);
        EXPECT_EQ(AktuellerTagNr, datum::HeuteSerial());
        EXPECT_EQ(datum::Tag(Heute), datum::HeuteSerial());
        EXPECT_EQ(f.heutelabel->text(), TForm1::HeuteText(QDate::currentDate()));
        EXPECT_EQ(f.TrayIcon1->property("IconIndex").toInt(), QDate::currentDate().day() - 1);
        EXPECT_TRUE(NotizDateien.contains(QStringLiteral("Todo.txt")));
    }
    infos.clear();
    {
        // The folder exists now: no welcome, and a plain start is no autostart.
        TForm1 f;
        f.Information = [&](const QString& m) { infos << m; };
        ASSERT_TRUE(f.FormCreate({}));
        EXPECT_TRUE(infos.isEmpty());
        EXPECT_FALSE(ErsterStart);
        EXPECT_FALSE(AutostartAufruf);
        EXPECT_TRUE(ImportDateiParameter.isEmpty());
    }
    if (datenGesetzt)
        qputenv("XDG_DATA_HOME", altDaten);
    else
        qunsetenv("XDG_DATA_HOME");
    AppPfad = altApp;
    DatenPfad = altDatenPfad;
}

TEST_F(Hauptfenster, EinZweiterStartHoltDasVersteckteFensterZurueck)
{
    AllesAufzeichnen();
    QTemporaryDir laufzeit;
    Einzelinstanz laufende(laufzeit.path());
    ASSERT_EQ(laufende.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
    QObject::connect(&laufende, &Einzelinstanz::WiederherstellenAngefordert, f.get(), &TForm1::WMSysCommandRestore);
    laufende.WorteAnnehmen();

    f->show();
    QTest::qWait(20);
    f->hide();
    FensterVersteckt = true;
    AutostartAufruf = true;
    aufgezeichnet->clear();

    Einzelinstanz zweite(laufzeit.path());
    ASSERT_EQ(zweite.Beanspruchen(), Einzelinstanz::Ergebnis::AndereLaeuft);
    ASSERT_TRUE(zweite.Senden(Einzelinstanz::WortFuer({QStringLiteral("/home/u/a.tav6")})));
    for (int i = 0; i < 100 && aufgezeichnet->empty(); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(FensterVersteckt);
    EXPECT_FALSE(AutostartAufruf);
    EXPECT_EQ(*aufgezeichnet, ShowAblauf::SchritteFuer(ShowAnlass::Wiederherstellen, false));
    f->hide();
}

// The show with the backup step as the program connects it.
struct MitSicherung : MitEinstellungen {
    std::function<void(const QString&)> altMeldung = SicherungMeldung;

    void SetUp() override
    {
        MitEinstellungen::SetUp();
        Form1 = f.get();
        SicherungMeldung = [this](const QString& m) { meldungen << m; };
        SicherungEinrichten();
    }
    void TearDown() override
    {
        SicherungMeldung = altMeldung;
        MitEinstellungen::TearDown();
    }
};

TEST_F(MitSicherung, AutomatischeSicherungWennFaellig)
{
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Todo.txt"), {QStringLiteral("-Notizen-")}));
    Form3->AutoBackupActive->setChecked(true);
    Form3->AutoBackupEveryXDays->setValue(7);
    TagSetzen(Form3->AutoBackupLastBackup, 0);
    Form3->autobackupPath->setText(QStringLiteral("$data$/Sicherungen"));
    const QString archiv = DatenPfad + QStringLiteral("Sicherungen/Taviro_Automatische_Sicherung_") +
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".zip");

    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    // The archive is compressed beside the window and written afterwards.
    ASSERT_TRUE(QTest::qWaitFor([] { return !AutomatischeSicherungLaeuft(); }, 20000));
    EXPECT_TRUE(QFile::exists(archiv));
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), datum::HeuteSerial());
    EXPECT_TRUE(Form3->AutoBackupLastBackup->text().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd "))));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();

    // Not due again before the interval has passed.
    ASSERT_TRUE(QFile::remove(archiv));
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    EXPECT_FALSE(QFile::exists(archiv));
}

TEST_F(MitSicherung, FehlgeschlageneSicherungMeldetUndDieAnzeigeLaeuftWeiter)
{
    Form3->AutoBackupActive->setChecked(true);
    TagSetzen(Form3->AutoBackupLastBackup, 0);
    // A file where the folder should be: it can neither exist nor be made.
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Datei"), {QStringLiteral("x")}));
    Form3->autobackupPath->setText(DatenPfad + QStringLiteral("Datei/Sicherungen"));

    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige));
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.last().startsWith(QStringLiteral("Automatische Sicherung fehlgeschlagen"))) << meldungen.last().toStdString();
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), 0);  // tried again at the next show
    EXPECT_TRUE(f->Mitternacht->isActive());
    EXPECT_TRUE(FormShowErledigt);
}

// The automatic synchronisation waits while a window of the program is open
// beside the main window, the year overview as much as a dialog.
TEST_F(Hauptfenster, OffenesFensterHaeltDieSynchronisationAuf)
{
    TFormJahresUebersicht jahr;
    FormJahresUebersicht = &jahr;
    QDialog dialog;
    for (QWidget* w : {static_cast<QWidget*>(&jahr), static_cast<QWidget*>(&dialog)}) {
        EXPECT_FALSE(f->DialogOffen());
        w->show();
        EXPECT_TRUE(f->DialogOffen()) << w->metaObject()->className();
        w->hide();
    }
    EXPECT_FALSE(f->DialogOffen());
    FormJahresUebersicht = nullptr;
}
