// The yearly and series tabs, worked as a user works them on the real main
// window (offscreen): rows and their order, keys, double clicks and buttons,
// the editor and the questions answered; termine.dat on disk holds every
// change. Rows keep their entries when the entry list is reordered or an
// entry is replaced by a newer revision, as a synchronisation does.
#include "maus_hilfe.h"

#include "app/hauptfensterzustand.h"
#include "app/reitertabellen.h"
#include "platform/inispeicher.h"
#include "dialogs/serienregel.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using maustest::BeiDialog;
using maustest::FrageBeantworten;

namespace {

// Builds an entry without adding it to the global list, so the row functions can be tested without
// a window. The fixture's Eintrag does the adding.
TerminPtr Neu(int typ, const QDate& tag, const QString& text, int k = 0)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = datum::AusDatum(tag);
    t->Text = text;
    t->k = k;
    return t;
}

// Reads the rows in the order shown, so comparing the result with a list checks contents and
// sorting at once.
QStringList Spalte(const QTreeWidget* liste, int spalte)
{
    QStringList s;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        s << liste->topLevelItem(i)->text(spalte);
    return s;
}

// Returns -1 when nothing is selected, which the tests use to recognise an emptied list.
int GewaehlterIndex(const QTreeWidget* liste)
{
    const QList<QTreeWidgetItem*> g = liste->selectedItems();
    return g.isEmpty() ? -1 : liste->indexOfTopLevelItem(g.front());
}

// ---- row contents (no window) ----

TEST(JahresZeilenInhalt, DatumSternzeichenKategorieText)
{
    const QStringList kategorien{"Arbeit", "Privat", "Familie", "Verein", "Sport"};
    // The category number counts from 1: 5 picks "Sport" from five names, but gives an empty text
    // when the list has only four. 0 and -1 also mean no category. The dates include a leap day
    // and days near a change of zodiac sign.
    struct Fall {
        QDate tag;
        int k;
        QStringList kats;
        QString datum, stern, kategorie;
    } faelle[] = {
        {QDate(2014, 1, 3), 0, kategorien, "01 / 03", "Steinbock", ""},
        {QDate(2014, 12, 24), 5, kategorien, "12 / 24", "Steinbock", "Sport"},
        {QDate(2014, 12, 24), 5, kategorien.mid(0, 4), "12 / 24", "Steinbock", ""},
        {QDate(1999, 1, 21), 1, kategorien, "01 / 21", "Wassermann", "Arbeit"},
        {QDate(2012, 2, 29), 2, kategorien, "02 / 29", "Fische", "Privat"},
        {QDate(2012, 7, 23), -1, kategorien, "07 / 23", "Löwe", ""},
    };
    for (const Fall& f : faelle) {
        const auto zeilen = JahresZeilen({Neu(TypJaehrlich, f.tag, "Geburtstag Anna [1970]", f.k)}, f.kats);
        ASSERT_EQ(zeilen.size(), 1u);
        // Month before day and no year, so 24 December 2014 becomes "12 / 24".
        EXPECT_EQ(zeilen[0].datum, f.datum);
        EXPECT_EQ(zeilen[0].sternzeichen, f.stern) << f.datum.toStdString();
        EXPECT_EQ(zeilen[0].kategorie, f.kategorie) << f.k;
        // The list is for editing: the text stays as written.
        EXPECT_EQ(zeilen[0].text, QStringLiteral("Geburtstag Anna [1970]"));
    }
}

TEST(JahresZeilenInhalt, NurLebendigeJaehrlicheUndSerien)
{
    auto geloescht = Neu(TypJaehrlich, QDate(2014, 5, 1), "weg");
    geloescht->del = 1;
    auto konflikt = Neu(TypJaehrlich, QDate(2014, 5, 2), "Konflikt");
    // Unlike 1, the value 17 does not hide an entry: the row must still appear, so a filter that
    // drops every nonzero value would be wrong.
    konflikt->del = 17;
    auto serieWeg = Neu(TypSerie, QDate(2014, 5, 1), "Serie weg");
    serieWeg->del = 1;
    const std::vector<TerminPtr> alle{
        Neu(TypNormal, QDate(2014, 5, 1), "normal"), geloescht, konflikt, Neu(TypJaehrlich, QDate(2014, 5, 3), "da"),
        Neu(TypSerie, QDate(2014, 5, 1), "zebra"), serieWeg, Neu(TypSerie, QDate(2014, 5, 1), "Apfel"),
        Neu(TypSerie, QDate(2014, 5, 1), "apfel"), Neu(TypMehrtaegig, QDate(2014, 5, 1), "mehr")};
    QStringList jahr;
    for (const JahresZeile& z : JahresZeilen(alle, {}))
        jahr << z.text;
    EXPECT_EQ(jahr, (QStringList{"Konflikt", "da"}));
    QStringList serie;
    // Yearly and series rows are drawn from the same mixed list, and each function must pick out
    // its own type. A series row also carries its entry, from which the expected rule text is
    // computed.
    for (const SerienZeile& z : SerienZeilen(alle)) {
        serie << z.text;
        EXPECT_EQ(z.regel, STregeltext(*z.termin));
    }
    // By text without regard to case; equal texts keep their order.
    EXPECT_EQ(serie, (QStringList{"Apfel", "apfel", "zebra"}));
}

// ---- the tabs on the main window ----

struct Reiter : maustest::Tagesliste {
    QTreeWidget* LB = nullptr;
    QTreeWidget* Serien = nullptr;

    void SetUp() override
    {
        // The base class has to run first, because the following lines already use its window.
        maustest::Tagesliste::SetUp();
        ReiterTabellenEinrichten(*f);
        LB = f->findChild<QTreeWidget*>(QStringLiteral("LB"));
        Serien = f->findChild<QTreeWidget*>(QStringLiteral("SerienTermineList"));
        ASSERT_NE(LB, nullptr);
        ASSERT_NE(Serien, nullptr);
    }
    // Adds the entry in memory only, so a table shows it once its tab is opened or refilled. The
    // returned pointer is the object in the list, which lets a test watch its fields after an
    // action.
    TerminPtr Eintrag(int typ, const QDate& tag, const QString& text, int k = 0)
    {
        TerminPtr t = Neu(typ, tag, text, k);
        AlleTermine.append(t);
        return t;
    }
    void Zeigen(QWidget* seite)
    {
        // Going through another tab first makes the second call a real change of page. QTabWidget
        // sends no change signal when the wanted page is already current, and the table might then
        // not be filled.
        f->PageControl1->setCurrentWidget(f->TabSheet1);
        f->PageControl1->setCurrentWidget(seite);
    }
    void Taste(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(w, k, m); }
    // The row must exist, since topLevelItem returns null beyond the end. Current and selected are
    // two separate states in Qt, and both are set here.
    void Waehlen(QTreeWidget* liste, int i)
    {
        liste->setCurrentItem(liste->topLevelItem(i));
        liste->topLevelItem(i)->setSelected(true);
    }
    // Returns null for an unknown object name. The callers use the result directly, so a renamed
    // button crashes the test instead of failing an expectation.
    QToolButton* Knopf(const char* name) { return f->findChild<QToolButton*>(QString::fromLatin1(name)); }
};

// Every column header shows its whole caption, the sort mark included; a
// narrower stored width of the zodiac column is not taken either.
TEST_F(Reiter, SpaltenkoepfeSindNichtAbgeschnitten)
{
    // The header's size hint is the width a section needs for its caption, so a section at least
    // that wide cuts nothing off. Each table is measured after its tab has been opened.
    const auto pruefen = [](const QTreeWidget* liste) {
        const QHeaderView* kopf = liste->header();
        for (int i = 0; i < liste->columnCount(); ++i)
            EXPECT_GE(kopf->sectionSize(i), kopf->sectionSizeHint(i))
                << liste->objectName().toStdString() << " " << liste->headerItem()->text(i).toStdString();
    };
    Zeigen(f->TabSheet3);
    pruefen(LB);
    Zeigen(f->TabSheet2);
    pruefen(Serien);

    IniSpeicher speicher;
    QTemporaryDir ordner;
    speicher.DateiSetzen(ordner.path() + QStringLiteral("/settings41.ini"));
    // The loaded state asks for a width of 80, and the check is repeated afterwards to show that
    // loading respects the minimum.
    speicher.ZahlSetzen(QStringLiteral("Form1\\Panel2_Tag"), 80);
    HauptfensterzustandLaden(*f, speicher);
    pruefen(LB);
}

TEST_F(Reiter, JahreslisteZeigtZeilenSortiertUndWaehltDieLetzte)
{
    // One category per line, and the line's position is its number: the 5 of "Weihnachten" below
    // leads to "Sport".
    Form3->ListKat->setPlainText(QStringLiteral("Arbeit\nPrivat\nFamilie\nVerein\nSport"));
    // Added out of order and with different years. June 2011 must come before December 2010, which
    // shows that only month and day decide the order.
    Eintrag(TypJaehrlich, QDate(2010, 12, 24), "Weihnachten", 5);
    Eintrag(TypJaehrlich, QDate(1970, 1, 3), "Geburtstag Anna [1970]");
    Eintrag(TypJaehrlich, QDate(2011, 6, 1), "birne");
    Eintrag(TypSerie, QDate(2011, 6, 1), "keine Jahreszeile");
    Zeigen(f->TabSheet3);

    EXPECT_EQ(LB->headerItem()->text(0), QStringLiteral("Datum M/T"));
    EXPECT_EQ(LB->headerItem()->text(3), QStringLiteral("Termine"));
    EXPECT_EQ(Spalte(LB, 0), (QStringList{"01 / 03", "06 / 01", "12 / 24"}));
    EXPECT_EQ(Spalte(LB, 1), (QStringList{"Steinbock", "Zwillinge", "Steinbock"}));
    EXPECT_EQ(Spalte(LB, 2), (QStringList{"", "", "Sport"}));
    EXPECT_EQ(Spalte(LB, 3), (QStringList{"Geburtstag Anna [1970]", "birne", "Weihnachten"}));
    // Opening the tab selects the last row and gives the table the focus, so keys work without a
    // click first. Other tests rely on this.
    EXPECT_EQ(GewaehlterIndex(LB), 2);
    EXPECT_TRUE(LB->hasFocus());

    // A click on the text column's header sorts by text, case-insensitively.
    QHeaderView* kopf = LB->header();
    // The section's position is converted to viewport coordinates, as the header may be scrolled,
    // and the click lands 10 pixels inside its left edge.
    QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(kopf->sectionViewportPosition(3) + 10, 5));
    EXPECT_EQ(LB->sortColumn(), 3);
    const QStringList texte = Spalte(LB, 3);
    // Either direction is accepted. What is tested is the comparison: by character code the
    // capital G would come before the small b, while here "birne" is next to the end in both
    // lists.
    const QStringList aufsteigend{"birne", "Geburtstag Anna [1970]", "Weihnachten"};
    const QStringList absteigend{"Weihnachten", "Geburtstag Anna [1970]", "birne"};
    EXPECT_TRUE(texte == aufsteigend || texte == absteigend) << texte.join(",").toStdString();
}

TEST_F(Reiter, AendernPerEnterSpeichertUndWaehltDenIndexWieder)
{
    const TerminPtr a = Eintrag(TypJaehrlich, QDate(2010, 2, 1), "Anna");
    const TerminPtr b = Eintrag(TypJaehrlich, QDate(2010, 3, 1), "Bert");
    Eintrag(TypJaehrlich, QDate(2010, 4, 1), "Carl");
    Zeigen(f->TabSheet3);
    Waehlen(LB, 1);

    // The handler has to be in place before the key is pressed. The editor is modal, so the key
    // call returns only when the handler has closed it.
    BeiDialog<TTerminForm>([](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Jährlichen Termin ändern..."));
        EXPECT_EQ(e->textinput->text(), QStringLiteral("Bert"));
        e->textinput->setText(QStringLiteral("Bert [1980]"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    Taste(LB, Qt::Key_Return);
    EXPECT_EQ(b->Text, QStringLiteral("Bert [1980]"));
    EXPECT_EQ(b->Rev, 0);
    // AufPlatte looks the entry up by its id in the saved data, so this shows that the change was
    // written and not just made in memory.
    ASSERT_TRUE(AufPlatte(b->TUID));
    EXPECT_EQ(AufPlatte(b->TUID)->Text, QStringLiteral("Bert [1980]"));
    EXPECT_EQ(Spalte(LB, 3), (QStringList{"Anna", "Bert [1980]", "Carl"}));
    EXPECT_EQ(GewaehlterIndex(LB), 1);

    // A cancelled change (double click, then Cancel) leaves everything.
    const double ts = a->Timestamp;
    Waehlen(LB, 0);
    // Without this flag the test would also pass if the double click opened nothing, since an
    // unchanged entry is the expected result.
    bool geoeffnet = false;
    BeiDialog<TTerminForm>([&](TTerminForm* e) {
        geoeffnet = true;
        QTest::mouseClick(e->CancelButton2, Qt::LeftButton);
    });
    // A double click as the mouse gives it: click, then the second press.
    const QPoint p = LB->visualItemRect(LB->topLevelItem(0)).center();
    QTest::mouseClick(LB->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(LB->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(LB->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(a->Text, QStringLiteral("Anna"));
    // An unchanged timestamp shows that cancelling is not recorded as a change.
    EXPECT_EQ(a->Timestamp, ts);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
}

TEST_F(Reiter, ZeilenBehaltenIhrenEintragNachUmordnenUndErsetzen)
{
    const TerminPtr a = Eintrag(TypJaehrlich, QDate(2010, 2, 1), "Anna");
    const TerminPtr b = Eintrag(TypJaehrlich, QDate(2010, 3, 1), "Bert");
    const TerminPtr c = Eintrag(TypJaehrlich, QDate(2010, 4, 1), "Carl");
    Zeigen(f->TabSheet3);

    // The entry list is reordered, and "Bert" is replaced by a newer
    // revision of the same id, as the synchronisation merge does; the tab
    // is not rebuilt in between.
    auto bNeu = std::make_shared<TTermin>(*b);
    // The copy keeps the id of "Bert" but is a different object, so the row's old pointer is now
    // stale.
    bNeu->Rev = 7;
    // The rows still read Anna, Bert, Carl, but index 0 of the list is now Carl. A row that used
    // its number to find the entry would delete the wrong one.
    AlleTermine.ersetzen({c, bNeu, a});

    Waehlen(LB, 0);
    FrageBeantworten(QMessageBox::Yes, [](const QString& text) {
        EXPECT_EQ(text, QStringLiteral("Wollen Sie den Termin \"Anna\" wirklich löschen?"));
    });
    Taste(LB, Qt::Key_Delete);
    // Deleting sets a mark and keeps the entry, in memory and on disk, so it can still be looked
    // up by id. Carl is checked too, as the entry a mix-up of index would hit.
    EXPECT_EQ(a->del, 1);
    EXPECT_EQ(c->del, 0);
    EXPECT_EQ(AufPlatte(a->TUID)->del, 1);
    EXPECT_EQ(AufPlatte(c->TUID)->del, 0);
    EXPECT_EQ(Spalte(LB, 3), (QStringList{"Bert", "Carl"}));

    // The row of the replaced entry edits the live one.
    Waehlen(LB, 0);
    BeiDialog<TTerminForm>([](TTerminForm* e) {
        e->textinput->setText(QStringLiteral("Berta"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    Knopf("dxButton3")->click();
    // The edit must reach the object now in the list. The replaced one keeps "Bert", and the
    // lookup by the shared id finds the new text on disk.
    EXPECT_EQ(bNeu->Text, QStringLiteral("Berta"));
    EXPECT_EQ(b->Text, QStringLiteral("Bert"));
    EXPECT_EQ(AufPlatte(b->TUID)->Text, QStringLiteral("Berta"));

    // An entry deleted elsewhere meanwhile: no question, the row goes.
    c->del = 1;
    bool gefragt = false;
    // This watcher answers No if a question does appear, so that the test fails instead of hanging
    // in a modal box.
    QTimer::singleShot(300, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            gefragt = true;
            box->button(QMessageBox::No)->click();
        }
    });
    Waehlen(LB, 1);
    Taste(LB, Qt::Key_Delete);
    // Longer than the watcher's 300 ms, so it has fired before the flag is read and before the
    // variable it refers to goes out of scope.
    QTest::qWait(400);
    EXPECT_FALSE(gefragt);
    EXPECT_EQ(Spalte(LB, 3), QStringList{"Berta"});
}

TEST_F(Reiter, LoeschenWaehltDieNeueLetzteZeileUndLeertDieListe)
{
    const TerminPtr a = Eintrag(TypJaehrlich, QDate(2010, 2, 1), "Anna");
    Eintrag(TypJaehrlich, QDate(2010, 3, 1), "Bert");
    Eintrag(TypJaehrlich, QDate(2010, 4, 1), "Carl");
    Zeigen(f->TabSheet3);

    // Refused: nothing changes.
    Waehlen(LB, 2);
    FrageBeantworten(QMessageBox::No);
    Knopf("dxButton8")->click();
    EXPECT_EQ(LB->topLevelItemCount(), 3);

    Waehlen(LB, 2);
    FrageBeantworten(QMessageBox::Yes);
    Knopf("dxButton8")->click();
    EXPECT_EQ(Spalte(LB, 3), (QStringList{"Anna", "Bert"}));
    // Index 1 is the last of the two remaining rows: the selection moves there after the deletion.
    EXPECT_EQ(GewaehlterIndex(LB), 1);

    // No row is chosen in this loop. Each deletion depends on the selection the previous one left
    // behind, and the last one empties the table.
    for (int i = 0; i < 2; ++i) {
        FrageBeantworten(QMessageBox::Yes);
        Knopf("dxButton8")->click();
    }
    EXPECT_EQ(LB->topLevelItemCount(), 0);
    EXPECT_EQ(GewaehlterIndex(LB), -1);
    EXPECT_EQ(a->del, 1);

    // Nothing selected: Enter, Del and the buttons do nothing.
    Taste(LB, Qt::Key_Return);
    Taste(LB, Qt::Key_Delete);
    Knopf("dxButton3")->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Reiter, NeuMitInsUndZiffernblockPlus)
{
    Zeigen(f->TabSheet3);
    const QDate heuteDatum = QDate::currentDate();
    // The editor for a new entry starts with today's date and no text. The handler then enters a
    // date in the past, so the saved value cannot be the preset one.
    BeiDialog<TTerminForm>([heuteDatum](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Neuen jährlichen Termin anlegen..."));
        EXPECT_EQ(e->dateinput->date(), heuteDatum);
        EXPECT_TRUE(e->textinput->text().isEmpty());
        e->dateinput->setDate(QDate(1985, 1, 3));
        e->textinput->setText(QStringLiteral("Geburtstag Bea [1985]"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    Taste(LB, Qt::Key_Insert);
    ASSERT_EQ(AlleTermine.size(), 1u);
    const TerminPtr t = AlleTermine[0];
    EXPECT_EQ(t->Typ, TypJaehrlich);
    EXPECT_EQ(t->DatumZeit, datum::AusDatum(QDate(1985, 1, 3)));
    ASSERT_TRUE(AufPlatte(t->TUID));
    EXPECT_EQ(AufPlatte(t->TUID)->Text, QStringLiteral("Geburtstag Bea [1985]"));
    EXPECT_EQ(Spalte(LB, 0), QStringList{"01 / 03"});
    EXPECT_EQ(GewaehlterIndex(LB), 0);

    bool geoeffnet = false;
    BeiDialog<TTerminForm>([&](TTerminForm* e) {
        geoeffnet = true;
        QTest::mouseClick(e->CancelButton2, Qt::LeftButton);
    });
    // The modifier marks the key as the one on the number pad; without it this would be an
    // ordinary plus. Cancelling must leave the list at the one entry from before.
    Taste(LB, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(geoeffnet);
    EXPECT_EQ(AlleTermine.size(), 1u);
}

TEST_F(Reiter, NeuVomTagesmenueNimmtDenTag)
{
    // Days are plain day numbers here. Three days ahead differs from today, which a new entry gets
    // when it is made from the tab, so the date must come from the argument.
    const int tag = heute + 3;
    BeiDialog<TTerminForm>([tag](TTerminForm* e) {
        EXPECT_EQ(e->dateinput->date(), datum::ZuDatum(double(tag)));
        e->textinput->setText(QStringLiteral("Jahrestag"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    dxButton9Click(tag);
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0]->DatumZeit, double(tag));
    EXPECT_TRUE(AufPlatte(AlleTermine[0]->TUID));
    // The day list shows it at once.
    const TagPtr t = GetTag(tag);
    // The day is fetched again after the editor has closed, and it must hold the same object as
    // the global list, not a copy.
    ASSERT_EQ(t->termine.size(), 1u);
    EXPECT_EQ(t->termine[0], AlleTermine[0]);
}

TEST_F(Reiter, SerienlisteNachTextOhneGrossKleinUndLoeschen)
{
    const TerminPtr z = Eintrag(TypSerie, QDate(2014, 5, 1), "zebra");
    // The rule is set before the tab is opened, because the row text is compared with the text
    // computed from these fields.
    z->STconfi = 1000;
    z->STconfiNumber = 2;
    Eintrag(TypSerie, QDate(2014, 5, 1), "Apfel");
    Eintrag(TypJaehrlich, QDate(2014, 5, 1), "jährlich");
    Zeigen(f->TabSheet2);
    EXPECT_EQ(Serien->headerItem()->text(0), QStringLiteral("Zeitpunkt"));
    EXPECT_EQ(Spalte(Serien, 1), (QStringList{"Apfel", "zebra"}));
    EXPECT_EQ(Spalte(Serien, 0)[1], STregeltext(*z));
    // "zebra" was added first but is sorted last, and the last row is selected on opening. The
    // Delete key below therefore hits it without a row being chosen.
    EXPECT_EQ(GewaehlterIndex(Serien), 1);

    FrageBeantworten(QMessageBox::Yes, [](const QString& text) {
        EXPECT_EQ(text, QStringLiteral("Wollen Sie den Termin \"zebra\" wirklich löschen?"));
    });
    Taste(Serien, Qt::Key_Delete);
    EXPECT_EQ(z->del, 1);
    EXPECT_EQ(AufPlatte(z->TUID)->del, 1);
    EXPECT_EQ(Spalte(Serien, 1), QStringList{"Apfel"});
    EXPECT_EQ(GewaehlterIndex(Serien), 0);
    EXPECT_EQ(f->focusWidget(), Serien);
}

TEST_F(Reiter, SichtbarerReiterFolgtEinerNeufuellung)
{
    const TerminPtr a = Eintrag(TypJaehrlich, QDate(2010, 2, 1), "Anna");
    Eintrag(TypJaehrlich, QDate(2010, 3, 1), "Bert");
    Zeigen(f->TabSheet3);
    // Anna is chosen at index 0. After the refill "Anfang" takes that place and Anna moves to 1,
    // so the check below compares the selected row's entry and not its index.
    Waehlen(LB, 0);
    // The focus leaves the table before the refill. Opening the tab takes the focus, but refilling
    // it while visible must not.
    f->ToDo->setFocus();
    // An entry arrives from elsewhere (a synchronisation) and the day list
    // is refilled: the tab shows it and keeps the chosen row's entry; the
    // user goes on typing in the note pad.
    Eintrag(TypJaehrlich, QDate(2010, 1, 1), "Anfang");
    CneuFuellenClick(C());
    EXPECT_EQ(Spalte(LB, 3), (QStringList{"Anfang", "Anna", "Bert"}));
    EXPECT_EQ(ZeilenTermin(LB->selectedItems().value(0)), a);
    EXPECT_EQ(f->focusWidget(), f->ToDo);
}

}  // namespace
