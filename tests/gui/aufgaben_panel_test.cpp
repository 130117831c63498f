// The tasks panel worked as a user works it, on the real main window
// (offscreen): choosing a list, ticking rows, the entry menu, new and
// changed tasks through the editor; and which entries the lists take.
#include "maus_hilfe.h"

#include "app/aufgaben.h"
#include "app/aufgabenpanel.h"
#include "app/klang.h"
#include "daylist/eintragbefehle.h"
#include "model/terminliste.h"
#include "platform/inispeicher.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

using maustest::BeiDialog;

namespace {

// Builds an entry dated today that stands alone: it is not in AlleTermine and nothing here writes
// it to disk. Window tests pass it through Eintrag to make it known to the panel.
TerminPtr Neu(int typ, const QString& text, const QString& liste = {}, bool erledigt = false)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->Text = text;
    t->setListe(liste);
    t->checked = erledigt;
    t->DatumZeit = datum::HeuteSerial();
    return t;
}

QStringList Texte(const std::vector<TerminPtr>& termine)
{
    QStringList s;
    for (const TerminPtr& t : termine)
        s << t->Text;
    return s;
}

// Reads the rows as displayed, from top to bottom, so a comparison checks the order as well as the
// content.
QStringList Texte(const QListWidget* liste)
{
    QStringList s;
    for (int i = 0; i < liste->count(); ++i)
        s << liste->item(i)->text();
    return s;
}

// ---- which entries the lists take (no window) ----

TEST(AufgabenWahl, NachListeUndErledigtGetrennt)
{
    std::vector<TerminPtr> alle{
        Neu(TypAufgabe, "Milch", "Einkauf"),
        Neu(TypAufgabe, "Brot", "Einkauf", true),
        Neu(TypAufgabe, "Film", "Filme"),
        Neu(TypAufgabe, "Steuer"),
        Neu(TypAufgabe, "Alt erledigt", {}, true),
        Neu(TypNormal, "Arzt mit Haken"),
        Neu(TypNormal, "Arzt ohne Haken"),
        Neu(TypNormal, "Zahnarzt erledigt"),
        Neu(TypAufgabe, "einkauf klein", "einkauf"),
    };
    // Indexes 5 and 7 become appointments with a box, one open and one done. Index 6 is left
    // without one and is expected in none of the cases below.
    alle[5]->checkable = true;
    alle[7]->checkable = true;
    alle[7]->checked = true;
    // Apart from del, this entry would match both "-Alle-" and "Einkauf", so its absence there
    // shows that the deletion mark alone keeps it out. The deleted appointment does the same for
    // the checkbox choice.
    auto geloescht = Neu(TypAufgabe, "Weg", "Einkauf");
    geloescht->del = 1;
    alle.push_back(geloescht);
    auto geloeschterTermin = Neu(TypNormal, "Weg auch");
    geloeschterTermin->checkable = true;
    geloeschterTermin->del = 1;
    alle.push_back(geloeschterTermin);

    // Each case gives the choice and the two expected lists in the order of the entries. "-Alle-"
    // means all tasks, not all entries: the appointments with a box appear under their own choice
    // only.
    struct Fall {
        const char* liste;
        QStringList offen, erledigt;
    } faelle[] = {
        {"-Alle-", {"Milch", "Film", "Steuer", "einkauf klein"}, {"Brot", "Alt erledigt"}},
        {"Einkauf", {"Milch"}, {"Brot"}},  // exact, case-sensitive
        {"einkauf", {"einkauf klein"}, {}},
        {"-ohne Liste-", {"Steuer"}, {"Alt erledigt"}},
        {"", {"Steuer"}, {"Alt erledigt"}},  // nothing chosen
        {"-Termine mit Checkbox-", {"Arzt mit Haken"}, {"Zahnarzt erledigt"}},
        {"Gibt es nicht", {}, {}},
    };
    for (const Fall& f : faelle) {
        const AufgabenAufteilung a = AufgabenWaehlen(alle, QString::fromUtf8(f.liste), Sichtschalter{});
        EXPECT_EQ(Texte(a.offen), f.offen) << f.liste;
        EXPECT_EQ(Texte(a.erledigt), f.erledigt) << f.liste;
    }
}

TEST(AufgabenWahl, AusgeblendeteKategorienFehlen)
{
    // The entry with k 1 is hidden through ShowR and the one with k 5 through PopKat; the middle
    // one has no k set and stays visible.
    std::vector<TerminPtr> alle{Neu(TypAufgabe, "rot"), Neu(TypAufgabe, "ohne"), Neu(TypAufgabe, "weitere")};
    alle[0]->k = 1;
    alle[2]->k = 5;
    Sichtschalter s;
    s.ShowR = false;
    s.PopKat = {false};
    EXPECT_EQ(Texte(AufgabenWaehlen(alle, QStringLiteral("-Alle-"), s).offen), QStringList{"ohne"});
}

TEST(AufgabenWahl, ListennamenEinmalSortiertAuchVonGeloeschten)
{
    std::vector<TerminPtr> alle{Neu(TypAufgabe, "a", "Bau"),     Neu(TypAufgabe, "b", "Ärzte"),
                                Neu(TypAufgabe, "c", "apotheke"), Neu(TypAufgabe, "d", "Bau"),
                                Neu(TypAufgabe, "e", "bau"),      Neu(TypAufgabe, "f"),
                                Neu(TypNormal, "g", "Termin")};
    alle[1]->del = 1;
    // "Bau" occurs twice and is listed once, while "bau" counts as a name of its own. The empty
    // name and the appointment's "Termin" are left out. The order is alphabetical as a reader
    // expects it: by plain character codes "Bau" would come first and "Ärzte" last.
    EXPECT_EQ(AufgabenListenNamen(alle), (QStringList{"apotheke", "Ärzte", "Bau", "bau"}));
}

// ---- the panel on the main window ----

struct Aufgaben : maustest::Tagesliste {
    // The base class has to run first because it provides the window f. The hint of PListe holds
    // the name of the chosen list, so emptying it starts each test with nothing chosen.
    void SetUp() override
    {
        maustest::Tagesliste::SetUp();
        AufgabenEinrichten(*f);
        HauptfensterBereit = true;
        HintSetzen(f->PListe, QString());
    }
    // HauptfensterBereit is global and would outlive the test, so it is taken back, and before the
    // base class cleans up.
    void TearDown() override
    {
        HauptfensterBereit = false;
        maustest::Tagesliste::TearDown();
    }

    QListWidget* offen() { return f->TasksActive; }
    QListWidget* erledigt() { return f->TasksDone; }

    // Adds the entry in memory without refreshing the panel or saving. Returning the same pointer
    // lets a test look at the very object that a click changes.
    TerminPtr Eintrag(const TerminPtr& t)
    {
        AlleTermine.append(t);
        return t;
    }
    // The panel as the start-up sequence leaves it.
    void Anzeigen()
    {
        // The choice is filled first because it decides which tasks the refresh shows. Handling
        // the pending events afterwards lets the rows be laid out before their rectangles are
        // asked for.
        fillCBListe();
        AufgabenRefresh();
        QApplication::processEvents();
    }
    // The caller's x decides what is hit: up to 18 it is the box, from 19 on the row's text. An
    // empty rectangle would mean a row that is not laid out, and the click would land somewhere
    // else.
    QPoint Zeilenpunkt(QListWidget* liste, int zeile, int x)
    {
        const QRect r = liste->visualItemRect(liste->item(zeile));
        EXPECT_FALSE(r.isEmpty());
        return QPoint(x, r.center().y());
    }
    // QTest hands its mouse events straight to the widget, so the context menu event that a real
    // right click brings along is sent by hand between press and release.
    void Rechtsklick(QListWidget* liste, const QPoint& p)
    {
        QTest::mousePress(liste->viewport(), Qt::RightButton, {}, p);
        QContextMenuEvent e(QContextMenuEvent::Mouse, p, liste->viewport()->mapToGlobal(p));
        QApplication::sendEvent(liste->viewport(), &e);
        QTest::mouseRelease(liste->viewport(), Qt::RightButton, {}, p);
    }
    QStringList Auswahlpunkte()
    {
        QStringList s;
        for (int i = 0; i < f->CBListe->count(); ++i)
            s << f->CBListe->itemText(i);
        return s;
    }
};

TEST_F(Aufgaben, AuswahlFestePunkteDannListenUndGemerkteWahl)
{
    Eintrag(Neu(TypAufgabe, "Milch", "Einkauf"));
    Eintrag(Neu(TypAufgabe, "Film", "Filme"));
    Eintrag(Neu(TypAufgabe, "Steuer"));
    // The kept name must be in the hint before the panel is filled, since filling the choice is
    // what selects it again.
    HintSetzen(f->PListe, QStringLiteral("Filme"));
    Anzeigen();
    EXPECT_EQ(Auswahlpunkte(), (QStringList{"-Alle-", "-ohne Liste-", "-Termine mit Checkbox-", "Einkauf", "Filme"}));
    EXPECT_EQ(f->CBListe->currentText(), QStringLiteral("Filme"));
    EXPECT_EQ(Texte(offen()), QStringList{"Film"});

    // The user's choice is kept and shown.
    f->CBListe->setCurrentIndex(f->CBListe->findText(QStringLiteral("-Alle-")));
    // Changing the index runs the panel's own handling, so the hint and the rows follow without a
    // call to Anzeigen.
    EXPECT_EQ(HintVon(f->PListe), QStringLiteral("-Alle-"));
    EXPECT_EQ(Texte(offen()), (QStringList{"Milch", "Film", "Steuer"}));

    // A chosen list nobody uses any more: nothing chosen, the tasks without a
    // list are shown, and the kept name stays for when the list comes back.
    f->CBListe->setCurrentIndex(f->CBListe->findText(QStringLiteral("Filme")));
    // Index 1 is "Film", the one task in "Filme"; with its list emptied, the name disappears from
    // the choice.
    AlleTermine[1]->setListe(QString());
    Anzeigen();
    EXPECT_EQ(f->CBListe->currentIndex(), -1);
    EXPECT_EQ(HintVon(f->PListe), QStringLiteral("Filme"));
    EXPECT_EQ(Texte(offen()), (QStringList{"Film", "Steuer"}));
}

TEST_F(Aufgaben, HakenKlickSpeichertUndVerschiebtDieZeile)
{
    const TerminPtr milch = Eintrag(Neu(TypAufgabe, "Milch"));
    const TerminPtr brot = Eintrag(Neu(TypAufgabe, "Brot"));
    Anzeigen();
    ASSERT_EQ(Texte(offen()), (QStringList{"Milch", "Brot"}));

    // Just right of the box: an ordinary selection, nothing changes.
    QTest::mouseClick(offen()->viewport(), Qt::LeftButton, {}, Zeilenpunkt(offen(), 1, 19));
    EXPECT_FALSE(brot->checked);
    EXPECT_EQ(offen()->currentRow(), 1);
    // Eintrag does not save, so an entry missing on disk shows that the click on the text wrote
    // nothing.
    EXPECT_FALSE(AufPlatte(brot->TUID));

    // One pixel further left counts as a tick. The drawn box ends at x 14, so the area that takes
    // the click reaches a little beyond it.
    QTest::mouseClick(offen()->viewport(), Qt::LeftButton, {}, Zeilenpunkt(offen(), 1, 18));
    EXPECT_TRUE(brot->checked);
    EXPECT_EQ(brot->Rev, 0);
    EXPECT_EQ(Texte(offen()), QStringList{"Milch"});
    EXPECT_EQ(Texte(erledigt()), QStringList{"Brot"});
    const TerminPtr platte = AufPlatte(brot->TUID);
    ASSERT_TRUE(platte);
    EXPECT_TRUE(platte->checked);

    // And back from the done list.
    QTest::mouseClick(erledigt()->viewport(), Qt::LeftButton, {}, Zeilenpunkt(erledigt(), 0, 5));
    EXPECT_FALSE(brot->checked);
    // The row returns to its place after "Milch" because the list follows the order of
    // AlleTermine, not the order of ticking.
    EXPECT_EQ(Texte(offen()), (QStringList{"Milch", "Brot"}));
    EXPECT_TRUE(erledigt()->count() == 0);
    EXPECT_FALSE(AufPlatte(brot->TUID)->checked);
    EXPECT_FALSE(milch->checked);
}

TEST_F(Aufgaben, ZeilenHaltenDenEintragAuchWennDieListeSichUmordnet)
{
    const TerminPtr a = Eintrag(Neu(TypAufgabe, "A"));
    Anzeigen();
    // A merge puts a new entry in front of A without the panel being refilled.
    const TerminPtr b = Neu(TypAufgabe, "B");
    // "B" now has index 0 in AlleTermine while row 0 still shows "A". A row that remembered an
    // index would tick "B"; the row has to hold the entry itself.
    AlleTermine.ersetzen({b, a});
    QTest::mouseClick(offen()->viewport(), Qt::LeftButton, {}, Zeilenpunkt(offen(), 0, 5));
    EXPECT_TRUE(a->checked);
    EXPECT_FALSE(b->checked);
}

TEST_F(Aufgaben, RechtsklickWaehltDieZeileUnterDemZeigerFuerDasMenue)
{
    const TerminPtr a = Eintrag(Neu(TypAufgabe, "Erste"));
    const TerminPtr b = Eintrag(Neu(TypAufgabe, "Zweite"));
    Anzeigen();
    // Starting on row 0 makes the move to row 1 visible as the work of the right click.
    offen()->setCurrentRow(0);

    Rechtsklick(offen(), Zeilenpunkt(offen(), 1, 60));
    EXPECT_EQ(offen()->currentRow(), 1);
    ASSERT_TRUE(TerminPopupMenu->isVisible());
    // The menu acts on the entry noted here, so it must be the one under the pointer and not the
    // one selected before.
    EXPECT_EQ(TerminMenueAufgabe, b);
    Waehlen(TerminPopupMenu, "Erledigt1");
    EXPECT_TRUE(b->checked);
    EXPECT_FALSE(a->checked);
    // The menu's change sequence refills the day list, and the panel follows.
    EXPECT_EQ(Texte(offen()), QStringList{"Erste"});
    EXPECT_EQ(Texte(erledigt()), QStringList{"Zweite"});
    EXPECT_TRUE(AufPlatte(b->TUID)->checked);

    // Below the last row: no row, no menu, no selection.
    Rechtsklick(offen(), QPoint(60, offen()->viewport()->height() - 3));
    EXPECT_FALSE(TerminPopupMenu->isVisible());
    EXPECT_EQ(offen()->currentRow(), -1);
}

TEST_F(Aufgaben, NeueAufgabeMitListeUndAbbruch)
{
    Anzeigen();
    const int tag = heute + 2;
    Klick(Leerstelle(tag));  // the selected day gives the date
    // The dialog handler is set up before the click, because the checks after the click already
    // rely on the editor having been filled in and closed.
    BeiDialog<TTerminForm>([tag](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Neue Aufgabe erstellen..."));
        EXPECT_EQ(e->a_date->date(), datum::ZuDatum(double(tag)));
        e->a_text->setText(QStringLiteral("Reifen wechseln"));
        // No entry uses "Auto" yet: a list comes into being by being named in the editor, and the
        // choice must offer it afterwards.
        e->CBListe->setCurrentText(QStringLiteral("Auto"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    QTest::mouseClick(f->BtnNewTask, Qt::LeftButton);
    ASSERT_EQ(AlleTermine.size(), 1u);
    const TerminPtr t = AlleTermine[0];
    EXPECT_EQ(t->Typ, int(TypAufgabe));
    EXPECT_EQ(t->Liste(), QStringLiteral("Auto"));
    EXPECT_EQ(datum::Tag(t->DatumZeit), tag);
    ASSERT_TRUE(AufPlatte(t->TUID));
    EXPECT_TRUE(Auswahlpunkte().contains(QStringLiteral("Auto")));
    EXPECT_TRUE(offen()->count() == 0);  // nothing chosen: only tasks without a list
    f->CBListe->setCurrentIndex(f->CBListe->findText(QStringLiteral("Auto")));
    EXPECT_EQ(Texte(offen()), QStringList{"Reifen wechseln"});

    // Cancelling must leave both sides alone, so the count is checked in memory and on disk.
    BeiDialog<TTerminForm>([](TTerminForm* e) {
        e->a_text->setText(QStringLiteral("Verworfen"));
        QTest::mouseClick(e->CancelButton2, Qt::LeftButton);
    });
    // The caption bar's double click makes a new task too.
    QTest::mouseDClick(f->Panel9, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AufPlatte().size(), 1u);
}

TEST_F(Aufgaben, DoppelklickAendertDieZeileOderLegtAufLeeremPlatzAn)
{
    const TerminPtr t = Eintrag(Neu(TypAufgabe, "Alt"));
    Anzeigen();
    BeiDialog<TTerminForm>([](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Aufgabe ändern..."));
        EXPECT_EQ(e->a_text->text(), QStringLiteral("Alt"));
        // The ampersand and the tags must come back unchanged in the entry, the row and the saved
        // file: the text is plain text, never markup.
        e->a_text->setText(QStringLiteral("Neu & <b>frisch</b>"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    // At x 60 the double click falls on the text, well clear of the box, so it opens the editor
    // and does not tick the task.
    QTest::mouseDClick(offen()->viewport(), Qt::LeftButton, {}, Zeilenpunkt(offen(), 0, 60));
    EXPECT_EQ(t->Text, QStringLiteral("Neu & <b>frisch</b>"));
    EXPECT_EQ(Texte(offen()), QStringList{"Neu & <b>frisch</b>"});
    EXPECT_EQ(AufPlatte(t->TUID)->Text, t->Text);

    // The flag starts as false, so the test also fails if no editor opens at all.
    bool neu = false;
    BeiDialog<TTerminForm>([&neu](TTerminForm* e) {
        neu = e->windowTitle() == QStringLiteral("Neue Aufgabe erstellen...");
        QTest::mouseClick(e->CancelButton2, Qt::LeftButton);
    });
    QTest::mouseDClick(offen()->viewport(), Qt::LeftButton, {}, QPoint(60, offen()->viewport()->height() - 3));
    EXPECT_TRUE(neu);
    EXPECT_EQ(AlleTermine.size(), 1u);
}

TEST_F(Aufgaben, FilterknoepfeUndNeuFuellenFrischenDieListenAuf)
{
    const TerminPtr rot = Eintrag(Neu(TypAufgabe, "Rot"));
    rot->k = 1;
    Anzeigen();
    ASSERT_EQ(Texte(offen()), QStringList{"Rot"});
    // The button starts checked, so this click switches it off. The row has to vanish without a
    // call to Anzeigen.
    QTest::mouseClick(f->ShowR, Qt::LeftButton);
    ASSERT_FALSE(f->ShowR->isChecked());
    EXPECT_TRUE(offen()->count() == 0);

    // An entry that arrives with a refill of the day list (e.g. a merge)
    // shows up with its list.
    Eintrag(Neu(TypAufgabe, "Vom Server", "Neu"));
    // The refill of the day list must bring the panel's choice up to date as well; nothing here
    // refreshes the panel directly.
    CneuFuellenClick(C());
    EXPECT_TRUE(Auswahlpunkte().contains(QStringLiteral("Neu")));
    f->CBListe->setCurrentIndex(f->CBListe->findText(QStringLiteral("Neu")));
    EXPECT_EQ(Texte(offen()), QStringList{"Vom Server"});
}

TEST_F(Aufgaben, LaengererTextMachtDieZeileHoeherOhneNeuAufbau)
{
    const TerminPtr t = Eintrag(Neu(TypAufgabe, "Kurz"));
    Anzeigen();
    QListWidgetItem* zeile = offen()->item(0);
    const int vorher = offen()->visualItemRect(zeile).height();
    // The text grows to 360 characters, enough to wrap over several lines. The refresh must
    // therefore measure the row again and not just replace its text.
    t->Text = QString(QStringLiteral("viele Worte ")).repeated(30);
    AufgabenRefresh();
    QApplication::processEvents();
    // An assertion that ends the test is needed here, because after a rebuild the kept pointer
    // could refer to a deleted row and the next lines use it.
    ASSERT_EQ(offen()->item(0), zeile);  // the same row, updated in place
    EXPECT_EQ(zeile->text(), t->Text);
    EXPECT_GT(offen()->visualItemRect(zeile).height(), 2 * vorher);
}

TEST_F(Aufgaben, StartschrittFuelltWahlUndListen)
{
    Eintrag(Neu(TypAufgabe, "Beim Start", "Liste"));
    HintSetzen(f->PListe, QStringLiteral("Liste"));
    // The start-up sequence alone has to fill the panel, so Anzeigen is not called; the hint is
    // set beforehand as if kept from an earlier run.
    f->Ablauf.Ausfuehren(ShowAnlass::ErsteAnzeige);
    EXPECT_EQ(f->CBListe->currentText(), QStringLiteral("Liste"));
    EXPECT_EQ(Texte(offen()), QStringList{"Beim Start"});
}

// ---- rows: height and picture ----

TEST(AufgabenZeilen, HoeheWieGezeichnetUndMindestens20)
{
    const QFontMetrics fm(AufgabenSchrift());
    EXPECT_EQ(AufgabenZeilenHoehe(QString(), 200, fm), kMindestZeilenhoehe);
    const int eine = AufgabenZeilenHoehe(QStringLiteral("Kurz"), 200, fm);
    // A single line takes the font height plus 4 pixels, so a font height of 18 gives 22, unless
    // the minimum is larger.
    EXPECT_EQ(eine, std::max(kMindestZeilenhoehe, fm.height() + 4));
    const QString lang = QStringLiteral("ein recht langer Text der in einer schmalen Liste umbrechen muss");
    const int schmal = AufgabenZeilenHoehe(lang, 120, fm);
    EXPECT_GE(schmal, 3 * fm.lineSpacing());
    // What is drawn fits the measured row.
    const QRect text = AufgabenTextRechteck(QRect(0, 0, 120, schmal));
    // The row starts at 0, so its last pixel row is the height minus 1; wrapped text reaching
    // beyond that would be cut off.
    EXPECT_LE(fm.boundingRect(text, Qt::TextWordWrap, lang).bottom(), schmal - 1);
}

// Paints one row straight into a picture, without showing the list. The entry's text is empty so
// that no letters cover the pixels that are checked.
TEST(AufgabenZeilen, KastenHakenUndGrund)
{
    QListWidget liste;
    liste.resize(200, 200);
    AufgabenZeile zeile(&liste);
    auto t = Neu(TypAufgabe, QString());
    t->checked = true;
    auto* item = new QListWidgetItem(QString());
    // The row painter gets the entry from the user role, so the row must carry the pointer there
    // just as in the panel.
    item->setData(Qt::UserRole, QVariant::fromValue(t));
    liste.addItem(item);

    auto malen = [&](bool gewaehlt) {
        QImage bild(100, 20, QImage::Format_RGB32);
        // Magenta is none of the expected colours, so a checked pixel that was left unpainted is
        // noticed.
        bild.fill(Qt::magenta);
        QPainter p(&bild);
        QStyleOptionViewItem o;
        o.rect = QRect(0, 0, 100, 20);
        o.state = gewaehlt ? QStyle::State_Selected : QStyle::State_None;
        zeile.paint(&p, o, liste.model()->index(0, 0));
        // The painter has to be finished before the picture is handed out, since it is still bound
        // to it until then.
        p.end();
        return bild;
    };
    const QImage bild = malen(false);
    EXPECT_EQ(bild.pixelColor(50, 10), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(50, 19), QColor(0xD8, 0xD8, 0xD8));  // line on the last row
    EXPECT_EQ(bild.pixelColor(99, 19), QColor(0xD8, 0xD8, 0xD8));
    // The box covers 3 to 14 in both directions, twelve pixels, which is why 15 already shows the
    // ground again.
    EXPECT_EQ(bild.pixelColor(3, 3), QColor(0x80, 0x80, 0x80));    // box corner
    EXPECT_EQ(bild.pixelColor(14, 14), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(bild.pixelColor(15, 15), QColor(Qt::white));          // outside the box
    EXPECT_EQ(bild.pixelColor(8, 12), QColor(0, 0x80, 0));          // the tick's corner
    EXPECT_EQ(malen(true).pixelColor(50, 10), QColor(0xF2, 0xC8, 0x8E));
    EXPECT_EQ(malen(true).pixelColor(6, 5), QColor(0xF2, 0xC8, 0x8E));  // inside the box: the row's ground
}

}  // namespace

// ---- the start-up notice in front of the panel ----

namespace {

// Records sounds instead of playing them. The object is handed over to the program, so the results
// go through pointers to the test's own variables, which must live as long as it is in use.
struct Klaenge : KlangAusgabe {
    QStringList* wav;
    int* melodien;
    Klaenge(QStringList* w, int* m) : wav(w), melodien(m) {}
    // Keeps the part after the last slash, so "/a/b/kuckuck.wav" is noted as "kuckuck.wav"
    // wherever the sound files lie.
    void WavSpielen(const QString& pfad) override { *wav << pfad.section(QLatin1Char('/'), -1); }
    void PcmSpielen(const QByteArray&, int) override { ++*melodien; }
};

}  // namespace

// The notice of the upcoming appointments opens during the show; the tasks
// panel behind it already lists the tasks, and the notice sounds the
// cuckoo and then the melody.
TEST_F(Aufgaben, StarthinweisVorGefuelltemPanelMitKuckuckUndMelodie)
{
    Eintrag(Neu(TypAufgabe, "Steuer"));
    Eintrag(Neu(TypNormal, "Zahnarzt"));
    // The entries were put into AlleTermine directly, so the day cache is renewed before the
    // notice looks for appointments.
    TagCacheNeu();
    QStringList wav;
    int melodien = 0;
    KlangausgabeSetzen(std::make_unique<Klaenge>(&wav, &melodien));
    Form3->Meldung->setChecked(true);
    Form3->sound->setChecked(true);
    Form3->DoAkustikBeepPCSpeaker->setChecked(true);
    Form3->NurEinmalTermineZeigen->setChecked(false);
    TerminHinweisFaellig = true;
    MarkierterTag = nullptr;

    QStringList imPanel;
    QString hinweis;
    maustest::BeiDialog<QMessageBox>(
        [&](QMessageBox* box) {
            hinweis = box->text();
            // The panel is read while the notice is still open; reading it after the sequence
            // would not show that it was filled first.
            imPanel = Texte(offen());
            box->accept();
        },
        "the notice of the upcoming appointments");
    ASSERT_TRUE(f->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    // Takes the recorder out again before wav and melodien, to which it points, go out of scope.
    KlangausgabeSetzen(nullptr);

    EXPECT_TRUE(hinweis.contains(QStringLiteral("Zahnarzt"))) << hinweis.toStdString();
    // The appointment has no place in the tasks panel, so it appears in the notice's text and only
    // the task is listed here.
    EXPECT_EQ(imPanel, QStringList{QStringLiteral("Steuer")});
    EXPECT_EQ(wav, QStringList{QStringLiteral("kuckuck.wav")});
    EXPECT_EQ(melodien, 1);
}
