// The main window's shortcuts: which commands a key runs, which keys are
// consumed, how the filter hands on the rest, and the filter commands on a
// real main window.
#include "app/hauptfenster.h"
#include "app/tastenkuerzel.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaus.h"
#include "dialogs/einstellungsaktionen.h"
#include "store/datenordner.h"
#include "fensterheim.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QUrl>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using B = TastenBefehl;
constexpr Qt::KeyboardModifiers kKeine = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kStrg = Qt::ControlModifier;

// One row of the table: the key press, the state it meets, the commands expected in this order,
// and whether the key is kept from the control. An empty command list stands for a key that runs
// nothing.
struct Fall {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    // The Escape rows show how its three flags rank: the first wins over the second, the second
    // over the third.
    TastenLage lage;
    std::vector<TastenAktion> aktionen;
    bool verbraucht;
};

TEST(TastenTabelle, JedeTasteLoestIhrenBefehlAusUndWirdNurWoNoetigVerbraucht)
{
    // With this state Escape has nothing to cancel or deselect, so it goes on to closing the
    // window.
    const TastenLage ruhig{};
    // The digits map onto indexes in two groups: Ctrl+1 gives filter 0 and Ctrl+4 filter 3, then
    // Ctrl+5 starts the categories at 0, Ctrl+9 gives 4 and Ctrl+0 comes last with 5. Ctrl+^ fills
    // the gap with filter 4. A single filter or category is followed by a separate refresh,
    // whereas the toggle for all filters stands alone in its list. The keypad modifier makes the
    // same digit run nothing.
    const std::vector<Fall> faelle = {
        {"Shift+Ins", Qt::Key_Insert, Qt::ShiftModifier, ruhig, {{B::NeueAufgabe}}, false},
        {"Ins allein", Qt::Key_Insert, kKeine, ruhig, {}, false},
        {"^", Qt::Key_AsciiCircum, kKeine, ruhig, {{B::AlleFilterUmschalten}}, true},
        {"^ als tote Taste", Qt::Key_Dead_Circumflex, kKeine, ruhig, {{B::AlleFilterUmschalten}}, true},
        {"^ mit Shift", Qt::Key_Dead_Circumflex, Qt::ShiftModifier, ruhig, {{B::AlleFilterUmschalten}}, true},
        {"Strg+^", Qt::Key_Dead_Circumflex, kStrg, ruhig, {{B::FilterUmschalten, 4}, {B::ListeAuffrischen}}, false},
        {"F6", Qt::Key_F6, kKeine, ruhig, {{B::DatenordnerOeffnen}}, false},
        {"Strg+F6", Qt::Key_F6, kStrg, ruhig, {{B::ProgrammordnerOeffnen}}, false},
        {"Strg+A", Qt::Key_A, kStrg, ruhig, {{B::AlleTageMarkieren}}, false},
        {"A", Qt::Key_A, kKeine, ruhig, {}, false},
        {"F8", Qt::Key_F8, kKeine, ruhig, {{B::NotizblockFokus}}, false},
        {"F9", Qt::Key_F9, kKeine, ruhig, {{B::Synchronisieren}}, false},
        {"F7", Qt::Key_F7, kKeine, ruhig, {{B::DatenordnerFenster}}, false},
        {"Strg+F7", Qt::Key_F7, kStrg, ruhig, {{B::ManuelleSicherung}}, false},
        {"F2", Qt::Key_F2, kKeine, ruhig, {{B::NaechstesDesign}}, false},
        {"F1", Qt::Key_F1, kKeine, ruhig, {{B::Hilfe}}, false},
        {"F5", Qt::Key_F5, kKeine, ruhig, {{B::Heute}}, true},
        {"F4", Qt::Key_F4, kKeine, ruhig, {{B::GeheZu}}, false},
        {"Alt+F4 bleibt dem System", Qt::Key_F4, Qt::AltModifier, ruhig, {}, false},
        {"F11", Qt::Key_F11, kKeine, ruhig, {{B::Einstellungen}}, true},
        {"F12", Qt::Key_F12, kKeine, ruhig, {{B::Jahresuebersicht}}, true},
        {"F10", Qt::Key_F10, kKeine, ruhig, {{B::EinstellungenMitFokus}}, false},
        {"F3", Qt::Key_F3, kKeine, ruhig, {{B::SucheWeiter}}, false},
        {"Strg+F", Qt::Key_F, kStrg, ruhig, {{B::SucheNeu}}, false},
        {"F allein", Qt::Key_F, kKeine, ruhig, {}, false},
        {"Strg+1", Qt::Key_1, kStrg, ruhig, {{B::FilterUmschalten, 0}, {B::ListeAuffrischen}}, false},
        {"Strg+4", Qt::Key_4, kStrg, ruhig, {{B::FilterUmschalten, 3}, {B::ListeAuffrischen}}, false},
        {"Strg+5", Qt::Key_5, kStrg, ruhig, {{B::KategorieUmschalten, 0}, {B::ListeAuffrischen}}, false},
        {"Strg+9", Qt::Key_9, kStrg, ruhig, {{B::KategorieUmschalten, 4}, {B::ListeAuffrischen}}, false},
        {"Strg+0", Qt::Key_0, kStrg, ruhig, {{B::KategorieUmschalten, 5}, {B::ListeAuffrischen}}, false},
        {"Strg+1 im Ziffernblock", Qt::Key_1, kStrg | Qt::KeypadModifier, ruhig, {}, false},
        {"1 ohne Strg", Qt::Key_1, kKeine, ruhig, {}, false},
        {"Strg allein", Qt::Key_Control, kStrg, ruhig, {}, false},
        {"Strg+E gehoert der Tagesliste", Qt::Key_E, kStrg, ruhig, {}, false},
        {"Strg+Enter gehoert der Tagesliste", Qt::Key_Return, kStrg, ruhig, {}, false},
        {"Esc schliesst", Qt::Key_Escape, kKeine, ruhig, {{B::FensterSchliessen}}, false},
        {"Esc bricht das Ziehen ab", Qt::Key_Escape, kKeine, {true, true, true}, {{B::ZiehenAbbrechen}}, true},
        {"Esc beendet das Duplizieren", Qt::Key_Escape, kKeine, {false, true, true}, {{B::DuplizierenBeenden}}, false},
        {"Esc waehlt den Eintrag ab", Qt::Key_Escape, kKeine, {false, false, true}, {{B::EintragAbwaehlen}}, true},
    };
    for (const Fall& f : faelle) {
        // Adds the row's name to a failure, since the two checks below would not tell which key
        // broke.
        SCOPED_TRACE(f.name);
        // The call hands back the commands as data, so the whole table can be checked without a
        // window. The lists are compared in order: a refresh before its filter change would fail.
        const TastenErgebnis e = TasteAuswerten(f.key, f.mods, f.lage);
        EXPECT_EQ(e.aktionen, f.aktionen);
        EXPECT_EQ(e.verbraucht, f.verbraucht);
    }
}

// A control that records the keys it gets and leaves them to its parent.
struct Empfaenger : QWidget {
    std::vector<int> tasten;
    void keyPressEvent(QKeyEvent* e) override
    {
        tasten.push_back(e->key());
        // An ignored key event travels on to the parent widget, so the window sees the same press
        // a second time. That second trip is what the "once only" check needs.
        e->ignore();
    }
};

// Puts a recorder in place of the function that carries out commands, so the tests see which
// commands the filter asks for without running them.
struct TastenFilterTest : ::testing::Test {
    std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
    // Both controls are made without a parent; the layout in SetUp gives them to the window, which
    // then owns and deletes them.
    Empfaenger* empfaenger = new Empfaenger;
    QLineEdit* eingabe = new QLineEdit;
    std::vector<TastenAktion> gelaufen;
    // Taken when the fixture is constructed, before SetUp overwrites the global function.
    std::function<void(const TastenAktion&)> alt = TastenAusfuehrung;

    void SetUp() override
    {
        auto* lay = new QVBoxLayout(fenster.get());
        lay->addWidget(empfaenger);
        lay->addWidget(eingabe);
        TastenAusfuehrung = [this](const TastenAktion& a) { gelaufen.push_back(a); };
        TastenkuerzelEinrichten(fenster.get());
    }
    void TearDown() override
    {
        // The window goes while the recorder is still in place. Afterwards the global gets its old
        // function back, because the recorder points into this fixture and must not outlive it.
        fenster.reset();
        TastenAusfuehrung = alt;
    }
    // Delivers the press directly to the widget and returns when it has been handled, so neither
    // focus nor a visible window is needed. The text matters for the line edit, which inserts the
    // text of the event and not its key code.
    static void Senden(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(TastenFilterTest, NichtVerbrauchteTastenErreichenDasBedienelementUndLaufenNurEinmal)
{
    // The control ignores F9, so Qt hands it up to the window: the command
    // still runs once only.
    Senden(empfaenger, Qt::Key_F9, kKeine);
    EXPECT_EQ(empfaenger->tasten, std::vector<int>{Qt::Key_F9});
    // One command, although the press reached first the control and then its parent window.
    EXPECT_EQ(gelaufen, (std::vector<TastenAktion>{{B::Synchronisieren}}));

    // Consumed keys never get there.
    Senden(empfaenger, Qt::Key_F5, kKeine);
    // The list is the same as before F5, which shows that the control did not get the key although
    // its command ran.
    EXPECT_EQ(empfaenger->tasten, std::vector<int>{Qt::Key_F9});
    EXPECT_EQ(gelaufen.back(), TastenAktion{B::Heute});

    // A plain letter runs nothing and is typed; "^" is taken away.
    Senden(eingabe, Qt::Key_A, kKeine, QStringLiteral("a"));
    Senden(eingabe, Qt::Key_AsciiCircum, kKeine, QStringLiteral("^"));
    EXPECT_EQ(eingabe->text(), QStringLiteral("a"));
    // F9, F5 and "^" make three; the typed letter adds no command.
    EXPECT_EQ(gelaufen.size(), 3u);
    EXPECT_EQ(gelaufen.back(), TastenAktion{B::AlleFilterUmschalten});
}

TEST_F(TastenFilterTest, TastenAndererFensterBleibenUnberuehrt)
{
    // Has no parent and so lies outside the window that was set up. Here "^" must be typed like
    // other text, and F5 must run nothing, although both are consumed in the window itself.
    QLineEdit anderes;
    Senden(&anderes, Qt::Key_AsciiCircum, kKeine, QStringLiteral("^"));
    Senden(&anderes, Qt::Key_F5, kKeine);
    EXPECT_EQ(anderes.text(), QStringLiteral("^"));
    EXPECT_TRUE(gelaufen.empty());
}

// The filter commands on a real main window.
struct TastenHauptfenster : Fensterheim {
    // A reference and not a copy, so it can be bound before SetUp and still shows the window once
    // the base class holds one.
    std::unique_ptr<TForm1>& f = haupt;

    void SetUp() override
    {
        Fensterheim::SetUp();
        HauptfensterBauen();
        // Two checkable entries, both unchecked at first. Together with the eight buttons they
        // make the ten filters that the tests count.
        for (const char* name : {"Weitere1", "Weitere2"})
            f->PopKat->addAction(QString::fromLatin1(name))->setCheckable(true);
    }
    // ShowR stands at place 0 and ShowN at place 4, the same indexes that Ctrl+1 and Ctrl+^ carry
    // in the table above.
    std::vector<QToolButton*> Knoepfe() const
    {
        return {f->ShowR, f->ShowG, f->ShowB, f->ShowY, f->ShowN, f->ShowST, f->ShowJ, f->ShowM};
    }
    // Counts the checked buttons and the checked menu entries together, so the result runs from 0
    // to 10 with the two added categories.
    int Gedrueckt() const
    {
        int n = 0;
        for (QToolButton* k : Knoepfe())
            n += k->isChecked() ? 1 : 0;
        for (QAction* a : f->PopKat->actions())
            n += a->isChecked() ? 1 : 0;
        return n;
    }
};

TEST_F(TastenHauptfenster, ZirkumflexBlendetAllesAusUndDannAllesEin)
{
    // Starts from a mixed state with one button and one category on. As something is shown, the
    // first press must hide everything; with nothing left, the second must show all ten.
    for (QToolButton* k : Knoepfe())
        k->setChecked(false);
    f->ShowG->setChecked(true);
    f->PopKat->actions()[1]->setChecked(true);
    QSignalSpy gefuellt(f->C, &TagesListe::neuGefuellt);

    EXPECT_TRUE(FormKeyDown(Qt::Key_Dead_Circumflex, kKeine));
    EXPECT_EQ(Gedrueckt(), 0);
    EXPECT_TRUE(FormKeyDown(Qt::Key_Dead_Circumflex, kKeine));
    EXPECT_EQ(Gedrueckt(), 10);
    // One refill for each press. Ten filters change at the second one, yet the list must not be
    // filled ten times.
    EXPECT_EQ(gefuellt.count(), 2);
}

TEST_F(TastenHauptfenster, StrgZiffernSchaltenEinzelneFilter)
{
    // The starting states are read and not assumed, since the test is about the change and not
    // about the defaults of a new window.
    const bool rot = f->ShowR->isChecked();
    const bool ohne = f->ShowN->isChecked();
    QSignalSpy gefuellt(f->C, &TagesListe::neuGefuellt);

    FormKeyDown(Qt::Key_1, kStrg);
    EXPECT_EQ(f->ShowR->isChecked(), !rot);
    FormKeyDown(Qt::Key_AsciiCircum, kStrg);
    EXPECT_EQ(f->ShowN->isChecked(), !ohne);
    FormKeyDown(Qt::Key_6, kStrg);
    // Ctrl+6 is category index 1. The entry was added unchecked, so one toggle checks it.
    EXPECT_TRUE(f->PopKat->actions()[1]->isChecked());

    // Only two further categories: Ctrl+7 changes nothing but still refills.
    const int vorher = Gedrueckt();
    FormKeyDown(Qt::Key_7, kStrg);
    EXPECT_EQ(Gedrueckt(), vorher);
    // Four presses, four refills, including the one for Ctrl+7, whose category index 2 has no
    // entry in the menu.
    EXPECT_EQ(gefuellt.count(), 4);
}

TEST_F(TastenHauptfenster, F2WechseltReihumNurBeiMehrerenDesigns)
{
    QComboBox* box = f->CBDesign;
    // Keeps the box silent while its entries are replaced and stepped through, so slots connected
    // to its signals do not react to the made-up designs.
    const QSignalBlocker still(box);
    box->clear();
    box->addItem(QStringLiteral("Eins"));
    box->setCurrentIndex(0);
    // With a single entry there is nothing to move on to, so the index stays at 0.
    FormKeyDown(Qt::Key_F2, kKeine);
    EXPECT_EQ(box->currentIndex(), 0);

    box->addItem(QStringLiteral("Zwei"));
    box->addItem(QStringLiteral("Drei"));
    std::vector<int> folge;
    for (int i = 0; i < 3; ++i) {
        FormKeyDown(Qt::Key_F2, kKeine);
        folge.push_back(box->currentIndex());
    }
    // Three presses from index 0 go to 1 and 2 and then wrap round to the first design.
    EXPECT_EQ(folge, (std::vector<int>{1, 2, 0}));
}

TEST_F(TastenHauptfenster, StrgAMarkiertAlleTageUndBehaeltDenCursor)
{
    TagesListe& C = *f->C;
    BitBtn1Click(C);
    // The caret is put on index 3 next, which takes at least four days in the list.
    ASSERT_GT(C.count(), 3);
    C.setCaretIndex(3);
    FormKeyDown(Qt::Key_A, kStrg);
    EXPECT_EQ(C.markierteAnzahl(), C.count());
    // Marking all days must not drag the caret along to the end of the list.
    EXPECT_EQ(C.caretIndex(), 3);
}

TEST_F(TastenHauptfenster, F6ZeigtDenFehlendenDatenordnerUndOeffnetDenVorhandenen)
{
    const auto altMeldung = AktionenMeldung;
    const auto altOeffnen = AdresseOeffnen;
    QStringList meldungen;
    std::vector<QUrl> geoeffnet;
    AktionenMeldung = [&meldungen](const QString& m) { meldungen << m; };
    AdresseOeffnen = [&geoeffnet](const QUrl& u) {
        geoeffnet.push_back(u);
        // Reports to the caller that the folder was opened.
        return true;
    };

    EXPECT_FALSE(FormKeyDown(Qt::Key_F6, kKeine));
    ASSERT_EQ(geoeffnet.size(), 1u);
    // Compared as QDir, so a slash at the end of one path makes no difference.
    EXPECT_EQ(QDir(geoeffnet[0].toLocalFile()), QDir(daten.path()));

    // The data folder went away while the program ran.
    DatenPfad = daten.path() + QStringLiteral("/weg/");
    FormKeyDown(Qt::Key_F6, kKeine);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Der Ordner [") + DatenPfad + QStringLiteral("] wurde nicht gefunden.")});
    // Still the one address from the first press: for a missing folder the message takes the place
    // of opening it.
    EXPECT_EQ(geoeffnet.size(), 1u);

    AktionenMeldung = altMeldung;
    AdresseOeffnen = altOeffnen;
}

TEST_F(TastenHauptfenster, EscBeendetEinLaufendesZiehenUndWirdVerbraucht)
{
    // A drag is held in two places, this global and the list's own state. Both are set by hand
    // here, and Escape has to clear both.
    ZiehenAktiv = 1;
    f->C->setZiehZustand(true, 2);
    EXPECT_TRUE(FormKeyDown(Qt::Key_Escape, kKeine));
    EXPECT_EQ(ZiehenAktiv, 0);
    EXPECT_FALSE(f->C->ziehenAktiv());
}

}  // namespace
