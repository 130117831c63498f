// An open editor while the main window goes away and comes back: every way
// back runs the show sequence, and what the user then confirms in the
// editor ends in termine.dat; an open settings window keeps the category
// list the user is editing. The program's windows as FensterErzeugen builds
// them, with their real show steps, over a home of their own.
#include "app/einzelinstanz.h"
#include "app/fensterreihe.h"
#include "app/hauptfenster.h"
#include "app/verstecken.h"
#include "app/wecker.h"
#include "daylist/eintragbefehle.h"
#include "daylist/navigation.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/terminform.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/ui/fensterzustand.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include "dateihilfe.h"
#include "datenordnerhilfe.h"
#include "modalhilfe.h"
#include "programmheim.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct ProgrammFenster : ::testing::Test {
    ProgrammHeim heim;
    decltype(InfobereichVorhanden) altInfobereich = InfobereichVorhanden;
    bool infobereich = true;
    std::unique_ptr<Einzelinstanz> laufende;
    QStringList meldungen;

    void Schreiben(const QString& name, const QByteArray& inhalt) const
    {
        TestdateiSchreiben(heim.Datenordner() + name, inhalt);
    }

    static TerminPtr Termin(const QString& text)
    {
        auto t = std::make_shared<TTermin>();
        t->DatumZeit = datum::AusDatumZeit(QDate(2031, 3, 4), QTime(9, 30));
        t->Text = text;
        return t;
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(heim.Einrichten());
        ASSERT_TRUE(QDir(heim.Pfad()).mkpath(QStringLiteral("laufzeit")));
        Schreiben(QStringLiteral("Kategorien.dat"), "ohne Kategorie\r\nRot\r\nGr\xC3\xBCn\r\n");
        Schreiben(QStringLiteral("termine.dat"), TermineToJSONArray({Termin(QStringLiteral("Zahnarzt"))}, false));
        InfobereichVorhanden = [this] { return infobereich; };
        SpeichernGesperrt = false;
        UngespeicherteAenderungen = false;

        ASSERT_TRUE(FensterErzeugen({}));
        Form1->Meldung = [this](const QString& m) { meldungen << m; };
        Form1->Information = Form1->Meldung;
        // The About window of one start in 52 has nothing to do with this.
        Form1->Ablauf.Setzen(ShowSchritt::InfoFenster, nullptr);
        // A second start reaches the running program as in main().
        laufende = std::make_unique<Einzelinstanz>(heim.Pfad() + QStringLiteral("/laufzeit"));
        ASSERT_EQ(laufende->Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        QObject::connect(laufende.get(), &Einzelinstanz::WiederherstellenAngefordert, Form1,
                         &TForm1::WMSysCommandRestore);
        laufende->WorteAnnehmen();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitFor([] { return FormShowErledigt; }, 10000));
        ASSERT_EQ(AlleTermine.size(), 1u);
    }
    void TearDown() override
    {
        laufende.reset();
        if (Form1)
            Form1->hide();
        FensterFreigeben();
        AlleTermine.clear();
        InfobereichVorhanden = altInfobereich;
        FensterVersteckt = false;
    }

    // The main window away (minimised, or hidden in the notification area
    // when there is one), as the user does it through the title bar.
    void Weg()
    {
        Form1->PageControl1->setCurrentIndex(1);
        Form1->showMinimized();
        if (infobereich)
            ASSERT_TRUE(QTest::qWaitFor([] { return !Form1->isVisible(); }, 5000));
        else
            ASSERT_TRUE(QTest::qWaitFor([] { return Form1->isMinimized(); }, 5000));
    }
    // The show sequence has run: it starts on the first tab.
    static void AngezeigtUndAufgebaut()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return Form1->PageControl1->currentIndex() == 0; }, 10000));
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_FALSE(Form1->isMinimized());
    }
    void ZweiterStart() const
    {
        Einzelinstanz zweite(heim.Pfad() + QStringLiteral("/laufzeit"));
        ASSERT_EQ(zweite.Beanspruchen(), Einzelinstanz::Ergebnis::AndereLaeuft);
        ASSERT_TRUE(zweite.Senden(Einzelinstanz::WortFuer({})));
    }
};

// A way the window comes back, and whether the desktop has a notification area.
struct Rueckweg {
    const char* name;
    bool infobereich;
    std::function<void(ProgrammFenster&)> zurueck;
    friend void PrintTo(const Rueckweg& r, std::ostream* os) { *os << r.name; }
};

const Rueckweg kRueckwege[] = {
    {"ZweiterStartAusDerTaskleiste", false, [](ProgrammFenster& p) { p.ZweiterStart(); }},
    {"Taskleiste", false, [](ProgrammFenster&) { Form1->showNormal(); }},
    {"ZweiterStartAusDemInfobereich", true, [](ProgrammFenster& p) { p.ZweiterStart(); }},
    {"Infobereich", true, [](ProgrammFenster&) { Form1->Anzeigen1->trigger(); }},
    {"Wecker", true, [](ProgrammFenster&) { HauptfensterNachVorn(); }},
};

struct Wiederanzeige : ProgrammFenster, ::testing::WithParamInterface<Rueckweg> {
    void SetUp() override
    {
        infobereich = GetParam().infobereich;
        ProgrammFenster::SetUp();
    }
};

}  // namespace

TEST_P(Wiederanzeige, OffenerEditorSpeichertWasBestaetigtWurde)
{
    const TerminPtr t = AlleTermine[0];
    modaltest::BeiModal<TTerminForm>(QStringLiteral("Termin-Editor"), [this](TTerminForm* editor) {
        editor->t_text->selectAll();
        QTest::keyClicks(editor->t_text, QStringLiteral("Zahnarzt verschoben"));
        Weg();
        GetParam().zurueck(*this);
        AngezeigtUndAufgebaut();
        QTest::keyClick(editor->t_text, Qt::Key_Return, Qt::ControlModifier);
    }, TerminForm);
    ASSERT_TRUE(TerminAendern(t, QStringLiteral("Termin ändern...")));

    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0], t);
    EXPECT_EQ(GespeicherteTerminTexte(), QStringList{QStringLiteral("Zahnarzt verschoben")});
}

TEST_P(Wiederanzeige, OffeneEinstellungenBehaltenDieKategorienDesBenutzers)
{
    const QString bearbeitet = QStringLiteral("ohne Kategorie\nRot\nGrün\nVerein");
    modaltest::BeiModal<TForm3>(QStringLiteral("Einstellungen"), [&](TForm3* einstellungen) {
        einstellungen->ListKat->moveCursor(QTextCursor::End);
        QTest::keyClick(einstellungen->ListKat, Qt::Key_Return);
        QTest::keyClicks(einstellungen->ListKat, QStringLiteral("Verein"));
        Weg();
        GetParam().zurueck(*this);
        AngezeigtUndAufgebaut();
        EXPECT_EQ(einstellungen->ListKat->toPlainText(), bearbeitet);
        einstellungen->reject();
    }, Form3);
    dxButton5Click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
}

// Even a termine.dat changed by another program meanwhile is not read under
// the open editor: what the user confirms there is what gets saved.
TEST_F(ProgrammFenster, UnterDemOffenenEditorWirdNichtsGelesen)
{
    const TerminPtr t = AlleTermine[0];
    modaltest::BeiModal<TTerminForm>(QStringLiteral("Termin-Editor"), [this](TTerminForm* editor) {
        editor->t_text->selectAll();
        QTest::keyClicks(editor->t_text, QStringLiteral("Zahnarzt verschoben"));
        Schreiben(QStringLiteral("termine.dat"), TermineToJSONArray({Termin(QStringLiteral("von außen"))}, false));
        Weg();
        Form1->Anzeigen1->trigger();
        AngezeigtUndAufgebaut();
        EXPECT_EQ(AlleTermine.size(), 1u);
        QTest::keyClick(editor->t_text, Qt::Key_Return, Qt::ControlModifier);
    }, TerminForm);
    ASSERT_TRUE(TerminAendern(t, QStringLiteral("Termin ändern...")));
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0], t);
    EXPECT_EQ(GespeicherteTerminTexte(), QStringList{QStringLiteral("Zahnarzt verschoben")});
}

INSTANTIATE_TEST_SUITE_P(Rueckwege, Wiederanzeige, ::testing::ValuesIn(kRueckwege),
                         [](const ::testing::TestParamInfo<Rueckweg>& i) { return std::string(i.param.name); });

// Without an open window a show reads termine.dat again only when another
// program changed it: the entry objects stay the list's own otherwise.
TEST_F(ProgrammFenster, EineSpaetereAnzeigeLiestNurEineGeaenderteTermindatei)
{
    const TerminPtr t = AlleTermine[0];
    Weg();
    Form1->Anzeigen1->trigger();
    AngezeigtUndAufgebaut();
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0], t);

    Schreiben(QStringLiteral("termine.dat"),
              TermineToJSONArray({Termin(QStringLiteral("Friseur")), Termin(QStringLiteral("Kino"))}, false));
    Weg();
    Form1->Anzeigen1->trigger();
    AngezeigtUndAufgebaut();
    ASSERT_EQ(AlleTermine.size(), 2u);
    EXPECT_EQ(AlleTermine[0]->Text, QStringLiteral("Friseur"));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
}
