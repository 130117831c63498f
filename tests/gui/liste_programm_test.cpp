// The day list among the program's windows as FensterErzeugen builds and
// wires them, over a home of its own: the categories of a new data folder,
// a category change and a hidden entry seen in the day list, the day
// menu's order and the egg timer's picture that lays the list out in
// columns.
#include "app/fensterreihe.h"
#include "platform/ui/fensterzustand.h"
#include "app/hauptfenster.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"
#include "daylist/trefferkarte.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/terminform.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "store/datenordner.h"
#include "store/kategorien.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include "modalhilfe.h"
#include "programmheim.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSonstige = 6;  // line 6 of a new folder's category list

struct ListeImProgramm : ::testing::Test {
    ProgrammHeim heim;
    QStringList meldungen;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(heim.Einrichten());
        // The categories a new data folder gets; no settings file yet.
        ASSERT_TRUE(kategorien::Schreiben(heim.Datenordner(), datenordner::KategorienVorgabe()));
        AlleTermine.clear();
        ASSERT_TRUE(FensterErzeugen({}));
        Form1->Meldung = [this](const QString& m) { meldungen << m; };
        Form1->Information = [this](const QString& m) { meldungen << m; };
        Form1->resize(1000, 800);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor([] { return HauptfensterBereit; }, modaltest::kGrenzeMs));
    }
    void TearDown() override
    {
        if (Form10)
            Form10->hide();
        if (Form3)
            Form3->hide();
        if (Form1)
            Form1->hide();
        FensterFreigeben();
        AlleTermine.clear();
        TagCacheNeu();
        MarkierterTag = nullptr;
    }

    static TagesListe& C() { return *Form1->C; }

    // Whether the day list draws the entry on its day now.
    static bool Gezeigt(const TerminPtr& t)
    {
        C().viewport()->repaint();
        return TageslistenTreffer.zoneVon(datum::Tag(t->DatumZeit), t.get(), TrefferZone::Eintrag).has_value();
    }

    // A new appointment on today through the day menu's command and the
    // editor, as the user fills it in.
    static TerminPtr NeuAnlegen(const QString& text, int kategorie)
    {
        BitBtn2Click();
        modaltest::BeiModal<TTerminForm>(QStringLiteral("Termin"), [&](TTerminForm* e) {
            e->t_time->setText(QStringLiteral("19:00"));
            e->t_text->setText(text);
            e->CBKat->setCurrentIndex(kategorie);
            QTest::mouseClick(e->OKButton1, Qt::LeftButton);
        });
        const int vorher = int(AlleTermine.size());
        NeuenTermin1Click();
        EXPECT_EQ(int(AlleTermine.size()), vorher + 1);
        return AlleTermine.size() > std::size_t(vorher) ? AlleTermine[std::size_t(vorher)] : nullptr;
    }

    // What the main window's status line shows; empty while it is not shown.
    static QString Statusmeldung()
    {
        const auto* zeile = Form1->findChild<QStatusBar*>();
        return zeile != nullptr && zeile->isVisible() ? zeile->currentMessage() : QString();
    }

    static QAction* Kategorie(const QString& name)
    {
        for (QAction* a : Form1->PopKat->actions())
            if (a->data().toString() == name)
                return a;
        return nullptr;
    }
};

}  // namespace

TEST_F(ListeImProgramm, KategorienEinesNeuenOrdnersUndIhreAenderungInDerListe)
{
    // A new folder shows every category.
    const QList<QAction*> punkte = Form1->PopKat->actions();
    ASSERT_EQ(punkte.size(), 2);
    for (const QAction* a : punkte)
        EXPECT_TRUE(a->isChecked()) << a->text().toStdString();

    const TerminPtr chor = NeuAnlegen(QStringLiteral("Chorprobe"), kSonstige);
    ASSERT_TRUE(chor);
    EXPECT_EQ(chor->k, kSonstige);
    EXPECT_TRUE(Gezeigt(chor)) << "saved with \"Sonstige\", the entry is gone from the list";
    EXPECT_EQ(Statusmeldung(), QString());

    // Switched off in the category menu, it goes; an entry saved into it
    // now is hidden too, and the status line says so.
    Kategorie(QStringLiteral("Sonstige"))->trigger();
    EXPECT_FALSE(Gezeigt(chor));
    const TerminPtr kuchen = NeuAnlegen(QStringLiteral("Kuchen backen"), kSonstige);
    ASSERT_TRUE(kuchen);
    EXPECT_FALSE(Gezeigt(kuchen));
    EXPECT_EQ(Statusmeldung().toStdString(),
              "\"Kuchen backen\" ist gespeichert, aber ausgeblendet: Kategorie \"Sonstige\" ist abgewählt.");
    // Saving one that is shown says nothing new.
    const TerminPtr rot = NeuAnlegen(QStringLiteral("Zahnarzt"), 1);
    ASSERT_TRUE(rot);
    EXPECT_TRUE(Gezeigt(rot));
    EXPECT_TRUE(Statusmeldung().contains(QStringLiteral("Kuchen backen")));

    // The category list is changed in the settings window: line 6 is now
    // "Chor", a new category, shown; the list follows at once.
    Form1->dxButton5->click();
    ASSERT_TRUE(Form3->isVisible());
    Form3->JvPageControl1->setCurrentWidget(Form3->TabSheet9);
    QStringList zeilen = datenordner::KategorienVorgabe();
    zeilen[kSonstige - 1] = QStringLiteral("Chor");
    Form3->ListKat->setPlainText(zeilen.join(QLatin1Char('\n')));
    QTest::mouseClick(Form3->BtnKatUebernehmen, Qt::LeftButton);
    ASSERT_NE(Kategorie(QStringLiteral("Chor")), nullptr);
    EXPECT_TRUE(Kategorie(QStringLiteral("Chor"))->isChecked());
    EXPECT_TRUE(Gezeigt(chor)) << "the day list still shows by the old menu";
    EXPECT_TRUE(Gezeigt(kuchen));
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
}

TEST_F(ListeImProgramm, TagesmenueInSeinerReihenfolgeMitSeinenTrennlinien)
{
    QStringList punkte;
    for (const QAction* a : TagesKontextMenue->actions())
        punkte << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(punkte.join(u'\n').toStdString(), QStringList({
                                                     "Neuer Termin",
                                                     "Neuer mehrtägiger Termin",
                                                     "Neuer jährlicher Termin",
                                                     "Neuer Serientermin",
                                                     "Neuer Feiertag",
                                                     "Tagesnotiz erstellen/ändern",
                                                     "-",
                                                     "Termine sortieren",
                                                     "Tagesfarbe auswählen...",
                                                     "-",
                                                     "Markierte Tage drucken...",
                                                     "Markierte Tage als Text drucken...",
                                                     "Notizen in ein gemeinsames Dokument kopieren",
                                                     "-",
                                                     "Markierte Tage als JPG-Bild exportieren...",
                                                     "Markierte eingeblendete Termine exportieren...",
                                                     "Markierte Tage in die Zwischenablage",
                                                 })
                                                 .join(u'\n')
                                                 .toStdString());
}

// A double click on the egg timer's picture lays the day list out in as
// many columns as the minutes field says; the rows then stand side by side.
TEST_F(ListeImProgramm, EieruhrBildDoppelklickLegtDieTagesListeInSpalten)
{
    const auto spalten = [] {
        C().viewport()->repaint();
        QList<int> links;
        for (int i = C().topIndex(); i < C().topIndex() + C().sichtbareAnzahl(); ++i)
            if (!links.contains(C().zeilenRechteck(i).left()))
                links << C().zeilenRechteck(i).left();
        return links.size();
    };
    ASSERT_EQ(spalten(), 1);
    Form10->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form10));
    Form10->Secs->setValue(3);
    QTest::mouseDClick(Form10->Image1, Qt::LeftButton, {}, Form10->Image1->rect().center());
    EXPECT_EQ(spalten(), 3);
    const int breite = C().viewport()->width();
    EXPECT_EQ(C().zeilenRechteck(C().topIndex()).width(), breite / 3);
    // A click in the second column picks the day drawn there.
    const int zweite = C().topIndex() + C().sichtbareAnzahl() / 2;
    const QRect r = C().zeilenRechteck(zweite);
    ASSERT_GT(r.left(), 0);
    EXPECT_EQ(C().indexAn(r.center()), zweite);

    Form10->Secs->setValue(1);
    QTest::mouseDClick(Form10->Image1, Qt::LeftButton, {}, Form10->Image1->rect().center());
    EXPECT_EQ(spalten(), 1);
    EXPECT_EQ(C().zeilenRechteck(C().topIndex()).width(), breite);
}
