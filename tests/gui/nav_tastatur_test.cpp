// The keyboard on the real day list (offscreen): moving between entries
// and days, Enter, Space, Delete, and moving an entry to another day with
// Ctrl+Up/Down and Enter. After each change termine.dat on disk holds it.
#include "maus_hilfe.h"

#include "daylist/navigation.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"
#include "daylist/tagesnotiz.h"
#include "dialogs/gehezufenster.h"
#include "dialogs/tagesnotizfenster.h"
#include "model/serien.h"

#include <QFileInfo>
#include <QPlainTextEdit>

using maustest::BeiDialog;
using maustest::FrageBeantworten;

namespace {

QString Punkte(int tag)
{
    return datum::ZuDatum(double(tag)).toString(QStringLiteral("yyyy.MM.dd"));
}

struct Tastatur : maustest::Tagesliste {
    bool altBereit = HauptfensterBereit;

    void SetUp() override
    {
        maustest::Tagesliste::SetUp();
        Form4 = new TForm4(f.get());
        HauptfensterBereit = true;
        NavigationEinrichten();
    }
    void TearDown() override
    {
        ZiehenBeenden();
        ZiehTermin = nullptr;
        HauptfensterBereit = altBereit;
        delete Form4;
        Form4 = nullptr;
        maustest::Tagesliste::TearDown();
    }

    TerminPtr Eintrag(double wann, const QString& text, bool checkable = false, int typ = TypNormal)
    {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->DatumZeit = wann;
        t->Text = text;
        t->checkable = checkable;
        t->Rev = 5;
        AlleTermine.append(t);
        CneuFuellenClick(C());
        return t;
    }
    void Taste(int key, Qt::KeyboardModifiers mod = {}) { QTest::keyClick(&C(), Qt::Key(key), mod); }
    int CaretTag() { return ItemDatum(C().caretIndex()); }
    int MarkierterTagDatum() { return MarkierterTag ? datum::Tag(MarkierterTag->date) : -1; }
};

TEST_F(Tastatur, PfeileZwischenEintraegenUndTagen)
{
    const int d = heute + 2;
    const TerminPtr a = Eintrag(d + 0.375, QStringLiteral("A"));
    const TerminPtr b = Eintrag(d + 0.5, QStringLiteral("B"));
    JumpToDate(d);

    Taste(Qt::Key_Left);  // nothing selected: Left does nothing
    EXPECT_EQ(CaretTag(), d);
    EXPECT_EQ(AusgewaehlterTermin(), nullptr);

    Taste(Qt::Key_Right);
    EXPECT_EQ(AusgewaehlterTermin(), a);
    Taste(Qt::Key_Down);
    EXPECT_EQ(AusgewaehlterTermin(), b);
    Taste(Qt::Key_Up);
    EXPECT_EQ(AusgewaehlterTermin(), a);

    // Up from the first entry: the previous day, nothing selected.
    Taste(Qt::Key_Up);
    EXPECT_EQ(CaretTag(), d - 1);
    EXPECT_EQ(MarkierterTagDatum(), d - 1);
    EXPECT_EQ(AusgewaehlterTermin(), nullptr);
    EXPECT_EQ(C().markierteItems(), std::vector<int>{DatumItem(d - 1)});

    // Right on a day without entries: the next day.
    Taste(Qt::Key_Right);
    EXPECT_EQ(CaretTag(), d);
    EXPECT_EQ(AusgewaehlterTermin(), nullptr);

    // Down with the last entry selected: the next day, nothing selected.
    Taste(Qt::Key_Right);
    Taste(Qt::Key_Right);
    ASSERT_EQ(AusgewaehlterTermin(), b);
    Taste(Qt::Key_Down);
    EXPECT_EQ(CaretTag(), d + 1);
    EXPECT_EQ(MarkierterTagDatum(), d + 1);
    EXPECT_EQ(AusgewaehlterTermin(), nullptr);
    EXPECT_EQ(C().markierteItems(), std::vector<int>{DatumItem(d + 1)});

    // Hidden entries are skipped.
    f->ShowN->setChecked(false);
    CneuFuellenClick(C());
    Taste(Qt::Key_Up);
    Taste(Qt::Key_Right);
    EXPECT_EQ(CaretTag(), d + 1);
    EXPECT_EQ(AusgewaehlterTermin(), nullptr);
}

TEST_F(Tastatur, EnterWaehltDannBearbeitet)
{
    const int d = heute + 1;
    const TerminPtr a = Eintrag(d + 0.375, QStringLiteral("A"));
    Eintrag(d + 0.5, QStringLiteral("B"));
    JumpToDate(d);
    Taste(Qt::Key_Return);
    EXPECT_EQ(AusgewaehlterTermin(), a);

    QString titel;
    BeiDialog<TTerminForm>([&](TTerminForm* e) {
        titel = e->windowTitle();
        e->t_text->setText(QStringLiteral("A neu"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    Taste(Qt::Key_Return);
    EXPECT_EQ(titel, QStringLiteral("Termin ändern..."));
    EXPECT_EQ(a->Text, QStringLiteral("A neu"));
    ASSERT_TRUE(AufPlatte(a->TUID));
    EXPECT_EQ(AufPlatte(a->TUID)->Text, QStringLiteral("A neu"));

    // Ctrl+Enter: a new entry on the selected day.
    QString neuTitel;
    QDate neuTag;
    BeiDialog<TTerminForm>([&](TTerminForm* e) {
        neuTitel = e->windowTitle();
        neuTag = e->T_date->date();
        e->reject();
    });
    Taste(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(neuTitel, QStringLiteral("Neuen Termin anlegen..."));
    EXPECT_EQ(neuTag, datum::ZuDatum(double(d)));
    EXPECT_EQ(AlleTermine.size(), 2u);
}

TEST_F(Tastatur, LeertasteHaktUndSpeichert)
{
    const int d = heute + 1;
    const TerminPtr box = Eintrag(d + 0.375, QStringLiteral("Box"), true);
    const TerminPtr ohne = Eintrag(d + 0.5, QStringLiteral("Ohne"));
    JumpToDate(d);

    // No entry selected, one checkable entry on the day: it is ticked.
    Taste(Qt::Key_Space);
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(box->Rev, 0);
    ASSERT_TRUE(AufPlatte(box->TUID));
    EXPECT_TRUE(AufPlatte(box->TUID)->checked);

    // The selected entry without a box is still saved as changed.
    const double vorher = ohne->Timestamp;
    Taste(Qt::Key_Right);
    Taste(Qt::Key_Right);
    ASSERT_EQ(AusgewaehlterTermin(), ohne);
    Taste(Qt::Key_Space);
    EXPECT_EQ(ohne->Rev, 0);
    EXPECT_GE(ohne->Timestamp, vorher);
    EXPECT_TRUE(AufPlatte(ohne->TUID));
    EXPECT_EQ(AusgewaehlterTermin(), ohne);

    // Two checkable entries and none selected: nothing happens.
    const TerminPtr zweite = Eintrag(d + 0.6, QStringLiteral("Zweite"), true);
    TerminAuswaehlen(nullptr);
    Taste(Qt::Key_Space);
    EXPECT_TRUE(box->checked);
    EXPECT_FALSE(zweite->checked);
}

TEST_F(Tastatur, StrgRunterVerschiebtEintrag)
{
    const int d = heute + 1;
    const TerminPtr a = Eintrag(d + 0.395833333333, QStringLiteral("Zahnarzt"));
    JumpToDate(d);
    Taste(Qt::Key_Right);
    ASSERT_EQ(AusgewaehlterTermin(), a);

    for (int i = 1; i <= 3; ++i) {
        Taste(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(ZiehenAktiv, 1);
        EXPECT_EQ(TastaturZiehen, 1);
        EXPECT_EQ(CaretTag(), d + i);
        EXPECT_EQ(C().ziehZiel(), C().caretIndex()) << "the marked target is the day Enter drops on";
        EXPECT_TRUE(f->NotizHinweis->isVisible());
        EXPECT_EQ(f->NotizHinweis->text(), QStringLiteral("Zahnarzt"));
    }
    Taste(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(CaretTag(), d + 2);
    Taste(Qt::Key_Down, Qt::ControlModifier);
    Taste(Qt::Key_Return);
    EXPECT_EQ(ZiehenAktiv, 0);
    EXPECT_FALSE(C().ziehenAktiv());
    EXPECT_EQ(datum::Tag(a->DatumZeit), d + 3);
    EXPECT_EQ(datum::ZuZeit(a->DatumZeit), QTime(9, 30));
    ASSERT_TRUE(AufPlatte(a->TUID));
    EXPECT_EQ(datum::Tag(AufPlatte(a->TUID)->DatumZeit), d + 3);

    // Any other key cancels a move; nothing changes.
    JumpToDate(d + 3);
    Taste(Qt::Key_Right);
    ASSERT_EQ(AusgewaehlterTermin(), a);
    Taste(Qt::Key_Down, Qt::ControlModifier);
    Taste(Qt::Key_A);
    EXPECT_EQ(ZiehenAktiv, 0);
    EXPECT_FALSE(C().ziehenAktiv());
    Taste(Qt::Key_Return);
    EXPECT_EQ(datum::Tag(a->DatumZeit), d + 3);

    // Enter on the source day itself changes nothing.
    JumpToDate(d + 3);
    Taste(Qt::Key_Right);
    Taste(Qt::Key_Down, Qt::ControlModifier);
    Taste(Qt::Key_Up, Qt::ControlModifier);
    Taste(Qt::Key_Return);
    EXPECT_EQ(ZiehenAktiv, 0);
    EXPECT_EQ(datum::Tag(a->DatumZeit), d + 3);
}

TEST_F(Tastatur, SerieFolgtDerMausRegel)
{
    // A weekly series from d whose occurrence of d was moved to d + 2.
    const int d = heute + 1;
    const TerminPtr s = Eintrag(d + 0.5, QStringLiteral("Training"), false, TypSerie);
    s->STconfi = 1;
    s->STconfiNumber = 1;
    s->setSTException(QStringLiteral("-") + Punkte(d) + QStringLiteral("+") + Punkte(d + 2));
    s->changed();
    CneuFuellenClick(C());
    ASSERT_TRUE(SerienterminAmTag(*s, d + 2));

    JumpToDate(d + 2);
    Taste(Qt::Key_Right);
    ASSERT_EQ(AusgewaehlterTermin(), s);
    Taste(Qt::Key_Down, Qt::ControlModifier);
    Taste(Qt::Key_Down, Qt::ControlModifier);
    Taste(Qt::Key_Return);

    // The moved occurrence moves on: one occurrence, on d + 4.
    EXPECT_EQ(s->STException(), QStringLiteral("-") + Punkte(d) + QStringLiteral("+") + Punkte(d + 4));
    int vorkommen = 0;
    for (int tag = d; tag < d + 7; ++tag)
        vorkommen += SerienterminAmTag(*s, tag) ? 1 : 0;
    EXPECT_EQ(vorkommen, 1);
    EXPECT_TRUE(SerienterminAmTag(*s, d + 4));
    ASSERT_TRUE(AufPlatte(s->TUID));
    EXPECT_EQ(AufPlatte(s->TUID)->STException(), s->STException());
}

TEST_F(Tastatur, EntfLoeschtUndWaehltNachfolger)
{
    const int d = heute + 1;
    const TerminPtr a = Eintrag(d + 0.3, QStringLiteral("A"));
    const TerminPtr b = Eintrag(d + 0.4, QStringLiteral("B"));
    const TerminPtr c = Eintrag(d + 0.5, QStringLiteral("C"));
    JumpToDate(d);
    Taste(Qt::Key_Right);
    Taste(Qt::Key_Right);
    ASSERT_EQ(AusgewaehlterTermin(), b);

    FrageBeantworten(QMessageBox::Yes);
    Taste(Qt::Key_Delete);
    EXPECT_EQ(b->del, 1);
    ASSERT_TRUE(AufPlatte(b->TUID));
    EXPECT_EQ(AufPlatte(b->TUID)->del, 1);
    EXPECT_EQ(AusgewaehlterTermin(), c);  // the entry now at the same position

    FrageBeantworten(QMessageBox::Yes);
    Taste(Qt::Key_Delete);
    EXPECT_EQ(c->del, 1);
    EXPECT_EQ(AusgewaehlterTermin(), a);  // the last one left

    // Without a selected entry Delete takes the first shown one; declined,
    // nothing is deleted.
    TerminAuswaehlen(nullptr);
    FrageBeantworten(QMessageBox::No);
    Taste(Qt::Key_Delete);
    EXPECT_EQ(a->del, 0);

    // A day without entries: no question, nothing happens.
    JumpToDate(d + 5);
    Taste(Qt::Key_Delete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The keys the day menu shows beside its items work on the focused list
// without opening the menu.
TEST_F(Tastatur, EinfgUndStrgEinfgLegenAn)
{
    struct Fall {
        Qt::KeyboardModifiers mod;
        int markiert;
        const char* titel;
        int typ;
    };
    const Fall faelle[] = {
        {Qt::NoModifier, 1, "Neuen Termin anlegen...", TypNormal},
        {Qt::NoModifier, 3, "Neuer 3-tägiger Termin", TypMehrtaegig},
        {Qt::ControlModifier, 1, "Neuen jährlichen Termin anlegen...", TypJaehrlich},
    };
    const int d = heute + 2;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.titel);
        AlleTermine.clear();
        TagCache.Clear();
        CneuFuellenClick(C());
        JumpToDate(d);
        if (fall.markiert > 1)
            Klick(Leerstelle(d + fall.markiert - 1), Qt::ShiftModifier);
        ASSERT_EQ(C().markierteAnzahl(), fall.markiert);
        const QString titel = QString::fromUtf8(fall.titel);
        if (fall.typ == TypMehrtaegig) {
            maustest::EingabeBeantworten(titel, QStringLiteral("Urlaub"));
        } else {
            BeiDialog<TTerminForm>([titel](TTerminForm* e) {
                EXPECT_EQ(e->windowTitle(), titel);
                e->t_text->setText(QStringLiteral("Urlaub"));
                e->textinput->setText(QStringLiteral("Urlaub"));
                e->OKButton1->click();
            });
        }
        // The editor of the case before has closed: the main window is
        // active again, with the focus on the list.
        QApplication::setActiveWindow(f.get());
        C().setFocus();
        ASSERT_TRUE(C().hasFocus());
        Taste(Qt::Key_Insert, fall.mod);
        QTest::qWait(20);
        ASSERT_EQ(AufPlatte().size(), 1u);
        const TerminPtr t = AufPlatte().front();
        EXPECT_EQ(t->Typ, fall.typ);
        EXPECT_EQ(datum::Tag(t->DatumZeit), d);
        EXPECT_EQ(t->Text, QStringLiteral("Urlaub"));
    }
}

// Ctrl+Ins follows the marks as they are now, not as the day menu last saw
// them: disabled while two days are marked, enabled again for one.
TEST_F(Tastatur, StrgEinfgFolgtDenMarkierungen)
{
    const int d = heute + 2;
    JumpToDate(d);
    Klick(Leerstelle(d + 1), Qt::ShiftModifier);
    ASSERT_EQ(C().markierteAnzahl(), 2);
    Rechtsklick(Leerstelle(d));
    ASSERT_TRUE(TagesKontextMenue->isVisible());
    TagesKontextMenue->hide();
    QApplication::setActiveWindow(f.get());
    C().setFocus();
    Taste(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(AlleTermine.empty());

    JumpToDate(d);
    ASSERT_EQ(C().markierteAnzahl(), 1);
    BeiDialog<TTerminForm>([](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Neuen jährlichen Termin anlegen..."));
        e->textinput->setText(QStringLiteral("Namenstag"));
        e->OKButton1->click();
    });
    QApplication::setActiveWindow(f.get());
    C().setFocus();
    Taste(Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(AufPlatte().size(), 1u);
    EXPECT_EQ(AufPlatte().front()->Typ, TypJaehrlich);
}

TEST_F(Tastatur, StrgLeertasteOeffnetTagesnotiz)
{
    Form7 = new TForm7(f.get());
    const int d = heute + 1;
    JumpToDate(d);
    BeiDialog<TForm7>([](TForm7* w) {
        w->Memo1->setPlainText(QStringLiteral("Geburtstag planen"));
        w->dxButton1->click();
    });
    Taste(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(TagesNotizDatei(d)));
    MarkierterTagAuffrischen();
    ASSERT_TRUE(MarkierterTag);
    EXPECT_EQ(datum::Tag(MarkierterTag->date), d);
    EXPECT_TRUE(MarkierterTag->notizfileavailable);
    delete Form7;
    Form7 = nullptr;
}

}  // namespace
