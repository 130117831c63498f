// The day list worked as a user works it, on the real main window
// (offscreen): double clicks, drags, ticks, the entry menu and the day
// menu, with the editor and the prompts answered like a user answers them.
// After each step termine.dat on disk holds the change.
#include "maus_hilfe.h"

#include "daylist/eintragbefehle.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"
#include "model/serien.h"

#include <QCheckBox>
#include <QComboBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

using maustest::BeiDialog;
using maustest::EingabeBeantworten;
using maustest::FrageBeantworten;

namespace {

// Formats a day number the way STException writes its dates, where "-" before a date takes an
// occurrence away and "+" adds one.
QString Punkte(int tag)
{
    return datum::ZuDatum(double(tag)).toString(QStringLiteral("yyyy.MM.dd"));
}

// Eintrag changes just the list in memory and the display, not the file. A test can therefore show
// by a missing termine.dat that a step saved nothing.
struct Befehle : maustest::Tagesliste {
    // Puts an entry into the list as a load would, and refills.
    TerminPtr Eintrag(int typ, double wann, const QString& text)
    {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->DatumZeit = wann;
        t->Text = text;
        AlleTermine.append(t);
        CneuFuellenClick(C());
        return t;
    }
    // A click beside the entries selects the day and leaves no entry selected, which is the
    // starting point for the steps that follow.
    void TagWaehlen(int tag) { Klick(Leerstelle(tag)); }
};

// Collects the addresses handed to QDesktopServices, so that no browser or program starts. The
// handler is called by its slot name, which needs the meta-object and so the moc include at the
// end.
class UrlFaenger : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void oeffnen(const QUrl& url) { urls << url; }
};

// Follows one entry through its whole life. The pointer t shows the entry in memory, AufPlatte the
// saved one, and both are checked because a step could change one without the other.
TEST_F(Befehle, TerminAnlegenZiehenAbhakenLoeschen)
{
    const int d1 = heute + 1, d2 = heute + 3;

    // Double click on an empty day: the editor opens on that day.
    BeiDialog<TTerminForm>([&](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Neuen Termin anlegen..."));
        EXPECT_EQ(e->T_date->date(), datum::ZuDatum(double(d1)));
        e->t_time->setText(QStringLiteral("09:30"));
        e->t_text->setText(QStringLiteral("Zahnarzt"));
        e->t_checkable->setChecked(true);
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    Doppelklick(Leerstelle(d1));
    // The release that belongs to the second press of the double click. It arrives after the
    // editor has closed and must not be taken for the end of a drag.
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, Leerstelle(d1));
    ASSERT_EQ(AlleTermine.size(), 1u);
    const TerminPtr t = AlleTermine[0];
    EXPECT_EQ(datum::Tag(t->DatumZeit), d1);
    EXPECT_EQ(datum::ZuZeit(t->DatumZeit), QTime(9, 30));
    TerminPtr platte = AufPlatte(t->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->Text, QStringLiteral("Zahnarzt"));
    // Dates are day numbers with the time as a fraction, so the saved value is compared with a
    // tolerance. 1e-9 of a day is less than a tenth of a millisecond.
    EXPECT_NEAR(platte->DatumZeit, t->DatumZeit, 1e-9);

    // First click selects it, the second press drags it to another day.
    Klick(Punkt(d1, t));
    ASSERT_EQ(AusgewaehlterTermin(), t);
    // The target is worked out before the press, so the drag runs against the layout the user sees
    // when it starts.
    const QPoint ziel = Leerstelle(d2);
    QTest::mousePress(vp(), Qt::LeftButton, {}, Punkt(d1, t));
    QTest::mouseMove(vp(), ziel);
    // Press and move are sent separately from the release, so the state in the middle of a drag
    // can be checked: the target row, the list's own flag and the floating label.
    EXPECT_EQ(ZiehenAktiv, 1);
    EXPECT_EQ(ZiehZiel, DatumItem(d2));
    EXPECT_TRUE(C().ziehenAktiv());
    EXPECT_TRUE(f->NotizHinweis->isVisible());
    EXPECT_EQ(f->NotizHinweis->text(), QStringLiteral("Zahnarzt"));
    // The label shows text typed by the user, so markup in it must appear as plain characters.
    EXPECT_EQ(f->NotizHinweis->textFormat(), Qt::PlainText);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, ziel);
    EXPECT_EQ(ZiehenAktiv, 0);
    EXPECT_FALSE(C().ziehenAktiv());
    EXPECT_FALSE(f->NotizHinweis->isVisible());
    EXPECT_EQ(datum::Tag(t->DatumZeit), d2);
    // Dragging changes the day and keeps the time of day.
    EXPECT_EQ(datum::ZuZeit(t->DatumZeit), QTime(9, 30));
    EXPECT_EQ(t->Rev, 0);
    // Looked up anew, because the earlier result shows the entry as it was before the drag.
    platte = AufPlatte(t->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(datum::Tag(platte->DatumZeit), d2);

    // A click in the check box of the (not yet selected) entry ticks it.
    TagWaehlen(d2);
    // Clicking the empty part of the day has dropped the selection. The tick below therefore works
    // with the first click, without selecting the entry beforehand.
    EXPECT_FALSE(AusgewaehlterTermin());
    Klick(Punkt(d2, t, TrefferZone::Haken));
    EXPECT_TRUE(t->checked);
    EXPECT_TRUE(AufPlatte(t->TUID)->checked);

    // Right click on it, "Löschen", Yes: deleted softly.
    Rechtsklick(Punkt(d2, t));
    ASSERT_TRUE(TerminPopupMenu->isVisible());
    QString frage;
    // The answer is registered before the menu command that asks the question. The callback keeps
    // the wording for the check afterwards.
    FrageBeantworten(QMessageBox::Yes, [&](const QString& text) { frage = text; });
    Waehlen(TerminPopupMenu, "TPMdelete");
    EXPECT_EQ(frage, QStringLiteral("Wollen Sie den Termin \"Zahnarzt\" wirklich löschen?"));
    EXPECT_EQ(t->del, 1);
    // Deleting sets del to 1 and keeps the entry in the list and in the file; the day just no
    // longer lists it.
    EXPECT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AufPlatte(t->TUID)->del, 1);
    EXPECT_TRUE(GetTag(d2)->termine.empty());
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
}

// The double click must change the existing entry: the list still has one element afterwards, the
// day is unchanged and no drag is left running.
TEST_F(Befehle, DoppelklickAufEinenEintragOeffnetIhnZumAendern)
{
    const int d = heute + 1;
    // 14.0 / 24 is the fraction of the day for 14:00.
    const TerminPtr t = Eintrag(TypNormal, d + 14.0 / 24, QStringLiteral("Alt"));
    TagWaehlen(d);
    BeiDialog<TTerminForm>([](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Termin ändern..."));
        EXPECT_EQ(e->t_text->text(), QStringLiteral("Alt"));
        e->t_text->setText(QStringLiteral("Neu"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    const QPoint p = Punkt(d, t);
    Doppelklick(p);
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, p);
    EXPECT_EQ(ZiehenAktiv, 0);
    EXPECT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(datum::Tag(t->DatumZeit), d);
    const TerminPtr platte = AufPlatte(t->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->Text, QStringLiteral("Neu"));
    // No entry is selected after the edit.
    EXPECT_FALSE(AusgewaehlterTermin());
}

// Near the lower border a drag starts Timer1, whose handler scrolls the list. Moving back to the
// middle stops it, so the list does not roll on under a resting pointer.
TEST_F(Befehle, ZiehenAmRandRolltDieListe)
{
    const int d = heute + 1;
    const TerminPtr t = Eintrag(TypNormal, d, QStringLiteral("Weit weg"));
    TagWaehlen(d);
    Klick(Punkt(d, t));
    const int top = C().topIndex();
    QTest::mousePress(vp(), Qt::LeftButton, {}, Punkt(d, t));
    QTest::mouseMove(vp(), QPoint(40, vp()->height() - 3));
    EXPECT_TRUE(f->Timer1->isActive());
    // Called directly so the test need not wait for the timer. Each call moves the list by one
    // row, so two calls give top + 2.
    Timer1Timer();
    Timer1Timer();
    EXPECT_EQ(C().topIndex(), top + 2);
    QTest::mouseMove(vp(), QPoint(40, vp()->height() / 2));
    EXPECT_FALSE(f->Timer1->isActive());
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(40, vp()->height() / 2));
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_EQ(ZiehenAktiv, 0);
}

// A drop that changes nothing must not count as a change: the timestamp stays and no file is
// written.
TEST_F(Befehle, AblegenAufDemQuelltagOderDanebenAendertNichts)
{
    const int d = heute + 2;
    const TerminPtr t = Eintrag(TypNormal, d, QStringLiteral("Bleibt"));
    TagWaehlen(d);
    Klick(Punkt(d, t));
    // Taken before the drag, so even a change that leaves the date equal would show up.
    const double stempel = t->Timestamp;
    Ziehen(Punkt(d, t), Leerstelle(d));
    EXPECT_EQ(datum::Tag(t->DatumZeit), d);
    EXPECT_EQ(t->Timestamp, stempel);
    EXPECT_FALSE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));
    // Released below the last row (outside the items).
    Klick(Punkt(d, t));
    QTest::mousePress(vp(), Qt::LeftButton, {}, Punkt(d, t));
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, QPoint(5, vp()->height() + 50));
    EXPECT_EQ(datum::Tag(t->DatumZeit), d);
    EXPECT_FALSE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));
}

TEST_F(Befehle, SerieAnlegenUndEinVorkommenLoeschen)
{
    const int start = heute + 2, einTag = heute + 4;
    Rechtsklick(Leerstelle(start));
    ASSERT_TRUE(TagesKontextMenue->isVisible());
    BeiDialog<TTerminForm>([&](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Neuen Serientermin anlegen..."));
        EXPECT_EQ(e->Auswahl->currentIndex(), TTerminForm::SeiteSerie);
        // The series starts on the clicked day.
        EXPECT_EQ(e->st_startdate->date(), datum::ZuDatum(double(start)));
        e->st_STermin->setText(QStringLiteral("Training"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    Waehlen(TagesKontextMenue, "NeuerSerientermin1");
    ASSERT_EQ(AlleTermine.size(), 1u);
    const TerminPtr serie = AlleTermine[0];
    EXPECT_EQ(serie->Typ, TypSerie);
    ASSERT_TRUE(AufPlatte(serie->TUID));
    EXPECT_EQ(AufPlatte(serie->TUID)->Text, QStringLiteral("Training"));
    ASSERT_EQ(GetTag(einTag)->termine.size(), 1u);

    TagWaehlen(einTag);
    Rechtsklick(Punkt(einTag, serie));
    ASSERT_TRUE(TerminPopupMenu->isVisible());
    QString frage;
    FrageBeantworten(QMessageBox::Yes, [&](const QString& text) { frage = text; });
    Waehlen(TerminPopupMenu, "TPMdelete");
    EXPECT_TRUE(frage.startsWith(QStringLiteral("Wollen Sie den Serientermin \"Training\" an diesem einen Tag")));
    EXPECT_EQ(serie->STException(), QStringLiteral("-") + Punkte(einTag));
    EXPECT_EQ(serie->del, 0);
    const TerminPtr platte = AufPlatte(serie->TUID);
    EXPECT_EQ(platte->STException(), QStringLiteral("-") + Punkte(einTag));
    EXPECT_EQ(platte->del, 0);
    EXPECT_TRUE(GetTag(einTag)->termine.empty());
    EXPECT_EQ(GetTag(einTag + 1)->termine.size(), 1u);

    // "Alle" deletes the whole series.
    TagWaehlen(einTag + 1);
    Rechtsklick(Punkt(einTag + 1, serie));
    FrageBeantworten(QMessageBox::YesToAll);
    Waehlen(TerminPopupMenu, "TPMdelete");
    EXPECT_EQ(AufPlatte(serie->TUID)->del, 1);
}

TEST_F(Befehle, VerschobenesSerienvorkommenLaesstSichLoeschen)
{
    // A weekly series whose occurrence was dragged from its own day to two
    // days later: deleting the moved occurrence takes it off that day.
    const int start = heute + 1, nach = start + 2;
    auto serie = std::make_shared<TTermin>();
    serie->Typ = TypSerie;
    serie->DatumZeit = double(start) + 0.5;
    serie->Text = QStringLiteral("Chor");
    serie->STconfi = 1;
    serie->STconfiNumber = 1;
    serie->setSTException(QStringLiteral("-") + Punkte(start) + QStringLiteral("+") + Punkte(nach));
    AlleTermine.append(serie);
    CneuFuellenClick(C());
    ASSERT_EQ(GetTag(nach)->termine.size(), 1u);

    TagWaehlen(nach);
    Rechtsklick(Punkt(nach, serie));
    ASSERT_TRUE(TerminPopupMenu->isVisible());
    FrageBeantworten(QMessageBox::Yes);
    Waehlen(TerminPopupMenu, "TPMdelete");
    EXPECT_TRUE(GetTag(nach)->termine.empty());
    EXPECT_TRUE(GetTag(start)->termine.empty());
    EXPECT_EQ(GetTag(start + 7)->termine.size(), 1u);
    EXPECT_FALSE(SerienterminAmTag(*AufPlatte(serie->TUID), double(nach))) << serie->STException().toStdString();
}

TEST_F(Befehle, MehrtaegigerTerminUndTagesfarbeUeberMarkierteTage)
{
    const int von = heute + 5, bis = heute + 7;
    auto markieren = [&] {
        Klick(Leerstelle(von));
        Klick(Leerstelle(bis), Qt::ShiftModifier);
        ASSERT_EQ(C().markierteAnzahl(), 3);
    };
    markieren();
    // A right click with several marked days keeps marks and caret.
    const int caret = C().caretIndex();
    Rechtsklick(Leerstelle(von + 1));
    EXPECT_EQ(C().markierteAnzahl(), 3);
    EXPECT_EQ(C().caretIndex(), caret);
    ASSERT_TRUE(TagesKontextMenue->isVisible());
    EXPECT_FALSE(TagesKontextMenue->findChild<QAction*>(QStringLiteral("NeuerSerientermin1"))->isEnabled());
    BeiDialog<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Neuer 3-tägiger Termin"));
        // Room for the whole title (set in bold by most title bars) beside
        // the title bar's icon and buttons.
        QFont titel = d->font();
        titel.setBold(true);
        EXPECT_GE(d->width(), QFontMetrics(titel).horizontalAdvance(d->windowTitle()) + 120);
        d->setTextValue(QStringLiteral("Urlaub"));
        d->accept();
    });
    Waehlen(TagesKontextMenue, "NeuenTermin1");
    ASSERT_EQ(AlleTermine.size(), 1u);
    const TerminPtr mt = AlleTermine[0];
    TerminPtr platte = AufPlatte(mt->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->Typ, TypMehrtaegig);
    EXPECT_EQ(datum::Tag(platte->DatumZeit), von);
    EXPECT_EQ(datum::Tag(platte->DatumZeitEnde), bis);
    EXPECT_EQ(platte->Text, QStringLiteral("Urlaub"));

    markieren();
    Rechtsklick(Leerstelle(von + 1));
    BeiDialog<QColorDialog>([](QColorDialog* d) {
        d->setCurrentColor(QColor(0x10, 0x20, 0x30));
        EingabeBeantworten(QStringLiteral("Neue Farben"), QStringLiteral("Ferien"));
        d->accept();
    });
    Waehlen(TagesKontextMenue, "Farbeauswhlen1");
    ASSERT_EQ(AlleTermine.size(), 2u);
    platte = AufPlatte(AlleTermine[1]->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->Typ, TypTagesfarbe);
    EXPECT_EQ(platte->TFcolor, 0x302010);
    EXPECT_EQ(datum::Tag(platte->DatumZeit), von);
    EXPECT_EQ(datum::Tag(platte->DatumZeitEnde), bis);
    EXPECT_EQ(platte->Text, QStringLiteral("Ferien"));

    // Marks 5..7 and 9: the range ends at the gap.
    markieren();
    Klick(Leerstelle(bis + 2), Qt::ControlModifier);
    const auto bereich = MarkierterBereich();
    ASSERT_TRUE(bereich);
    EXPECT_EQ(ItemDatum(bereich->first), von);
    EXPECT_EQ(ItemDatum(bereich->second), bis);
}

// The entry runs from heute + 2 to heute + 4. Dragging its first day four days on must give heute
// + 6 to heute + 8, so the length is kept.
TEST_F(Befehle, MehrtaegigerTerminNimmtBeimZiehenSeinEndeMit)
{
    const int von = heute + 2;
    const TerminPtr mt = Eintrag(TypMehrtaegig, von, QStringLiteral("Messe"));
    // Eintrag sets just the start. After the end is set the entry is reported as changed and the
    // list filled again, so that the days in between show it too.
    mt->DatumZeitEnde = von + 2;
    mt->changed();
    CneuFuellenClick(C());
    TagWaehlen(von);
    Klick(Punkt(von, mt));
    ASSERT_EQ(AusgewaehlterTermin(), mt);
    Ziehen(Punkt(von, mt), Leerstelle(von + 4));
    const TerminPtr platte = AufPlatte(mt->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(datum::Tag(platte->DatumZeit), von + 4);
    EXPECT_EQ(datum::Tag(platte->DatumZeitEnde), von + 6);
}

// Covers two commands of the entry menu on one day that holds a timed entry and a multi-day one,
// so the right entry must be hit by the click.
TEST_F(Befehle, ErledigtUndAendernImEintragsmenue)
{
    const int d = heute + 1;
    const TerminPtr t = Eintrag(TypNormal, d + 8.0 / 24, QStringLiteral("Ohne Kasten"));
    const TerminPtr mt = Eintrag(TypMehrtaegig, d, QStringLiteral("Reise"));
    mt->DatumZeitEnde = d + 1;
    mt->changed();
    CneuFuellenClick(C());
    TagWaehlen(d);

    // "Erledigt" toggles even an entry without a check box.
    Rechtsklick(Punkt(d, t));
    Waehlen(TerminPopupMenu, "Erledigt1");
    EXPECT_TRUE(t->checked);
    EXPECT_TRUE(AufPlatte(t->TUID)->checked);

    // A multi-day entry changes only its text, through the one-line prompt.
    Rechtsklick(Punkt(d, mt));
    BeiDialog<QInputDialog>([](QInputDialog* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Termin ändern"));
        EXPECT_EQ(e->labelText(), QStringLiteral("Termin:"));
        EXPECT_EQ(e->textValue(), QStringLiteral("Reise"));
        e->setTextValue(QStringLiteral("Dienstreise"));
        e->accept();
    });
    Waehlen(TerminPopupMenu, "TPMedit");
    const TerminPtr platte = AufPlatte(mt->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->Text, QStringLiteral("Dienstreise"));
    // The prompt replaces the text and must leave the range as it was.
    EXPECT_EQ(datum::Tag(platte->DatumZeitEnde), d + 1);

    // Cancelled, nothing changes and nothing is saved again.
    const double stempel = mt->Timestamp;
    TagWaehlen(d);
    Rechtsklick(Punkt(d, mt));
    BeiDialog<QInputDialog>([](QInputDialog* e) { e->reject(); });
    Waehlen(TerminPopupMenu, "TPMedit");
    EXPECT_EQ(mt->Text, QStringLiteral("Dienstreise"));
    EXPECT_EQ(mt->Timestamp, stempel);
}

TEST_F(Befehle, NachDemLoeschenIstDerNaechsteEintragGewaehlt)
{
    const int d = heute + 1;
    std::vector<TerminPtr> t;
    // Five entries one hour apart, from 08:00 to 12:00, so their order in the day is the same as
    // in the vector.
    for (int i = 0; i < 5; ++i)
        t.push_back(Eintrag(TypNormal, d + (8.0 + i) / 24, QStringLiteral("T%1").arg(i)));
    TagWaehlen(d);
    Rechtsklick(Punkt(d, t[2]));
    FrageBeantworten(QMessageBox::Yes);
    Waehlen(TerminPopupMenu, "TPMdelete");
    // After T2 is deleted, the entry that followed it is selected.
    EXPECT_EQ(AusgewaehlterTermin(), t[3]);

    Rechtsklick(Punkt(d, t[4]));
    FrageBeantworten(QMessageBox::Yes);
    Waehlen(TerminPopupMenu, "TPMdelete");
    // T4 was the last entry of the day, so there is none after it and the selection falls back to
    // T3.
    EXPECT_EQ(AusgewaehlterTermin(), t[3]);

    // No: nothing happens.
    Rechtsklick(Punkt(d, t[0]));
    FrageBeantworten(QMessageBox::No);
    Waehlen(TerminPopupMenu, "TPMdelete");
    EXPECT_EQ(t[0]->del, 0);
    EXPECT_EQ(AufPlatte(t[0]->TUID)->del, 0);
    EXPECT_EQ(AufPlatte(t[2]->TUID)->del, 1);
}

TEST_F(Befehle, FeiertagUndJaehrlicherTerminMitDerVorgabekategorie)
{
    const int d = heute + 2;
    // The list is filled here so that index 2 exists. That index is the default category and
    // reappears in the new holiday as k.
    Form3->KatDefault->clear();
    Form3->KatDefault->addItems({QStringLiteral("keine"), QStringLiteral("Arbeit"), QStringLiteral("Familie")});
    Form3->KatDefault->setCurrentIndex(2);

    Rechtsklick(Leerstelle(d));
    EingabeBeantworten(QStringLiteral("Neuer Feiertag"), QStringLiteral("Stadtfest"));
    Waehlen(TagesKontextMenue, "NeuerFeiertag1");
    ASSERT_EQ(AlleTermine.size(), 1u);
    TerminPtr platte = AufPlatte(AlleTermine[0]->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->Typ, TypFeiertag);
    // A holiday has no time of day, so the saved value is the whole day number and can be compared
    // exactly.
    EXPECT_EQ(platte->DatumZeit, double(d));
    EXPECT_EQ(platte->Text, QStringLiteral("Stadtfest"));
    EXPECT_EQ(platte->k, 2);

    Rechtsklick(Leerstelle(d));
    BeiDialog<TTerminForm>([&](TTerminForm* e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Neuen jährlichen Termin anlegen..."));
        EXPECT_EQ(e->Auswahl->currentIndex(), TTerminForm::SeiteJaehrlich);
        // The editor opens with the day that was right-clicked already filled in.
        EXPECT_EQ(e->dateinput->date(), datum::ZuDatum(double(d)));
        e->textinput->setText(QStringLiteral("Hochzeitstag"));
        QTest::mouseClick(e->OKButton1, Qt::LeftButton);
    });
    Waehlen(TagesKontextMenue, "NeuenjhrlichenTermin1");
    ASSERT_EQ(AlleTermine.size(), 2u);
    platte = AufPlatte(AlleTermine[1]->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->Typ, TypJaehrlich);
    EXPECT_EQ(platte->DatumZeit, double(d));
    EXPECT_EQ(platte->Text, QStringLiteral("Hochzeitstag"));

    // A cancelled prompt creates nothing.
    Rechtsklick(Leerstelle(d));
    BeiDialog<QInputDialog>([](QInputDialog* e) { e->reject(); });
    Waehlen(TagesKontextMenue, "NeuerFeiertag1");
    EXPECT_EQ(AlleTermine.size(), 2u);
    // The file is counted as well as the list, so an entry saved in spite of the cancelled prompt
    // would be noticed.
    EXPECT_EQ(AufPlatte().size(), 2u);
}

// Cancel must leave neither an entry in the list nor a file, since the editor was opened for an
// entry that does not exist yet.
TEST_F(Befehle, AbbrechenImEditorLegtNichtsAn)
{
    BeiDialog<TTerminForm>([](TTerminForm* e) { QTest::mouseClick(e->CancelButton2, Qt::LeftButton); });
    Doppelklick(Leerstelle(heute + 1));
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, Leerstelle(heute + 1));
    EXPECT_TRUE(AlleTermine.empty());
    EXPECT_FALSE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));
}

TEST_F(Befehle, DuplizierenMitDoppelklicksUndEndeSetztDasLabelZurueck)
{
    const int d = heute + 1;
    const TerminPtr quelle = Eintrag(TypNormal, d + 10.5 / 24, QStringLiteral("Kurs"));
    quelle->setLinks(QStringLiteral("https://example.org/kurs"));
    quelle->k = 2;
    TagWaehlen(d);
    Rechtsklick(Punkt(d, quelle));
    Waehlen(TerminPopupMenu, "Duplizieren1");
    EXPECT_TRUE(Duplizieren1->isChecked());
    EXPECT_EQ(f->heutelabel->text(), QStringLiteral(" Zieltage doppelklicken. Danach ESC!"));

    for (int i = 0; i < 2; ++i) {
        Doppelklick(Leerstelle(d + 2));
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, Leerstelle(d + 2));
    }
    ASSERT_EQ(AlleTermine.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) {
        const TerminPtr kopie = AufPlatte(AlleTermine[i]->TUID);
        ASSERT_TRUE(kopie);
        EXPECT_NEAR(kopie->DatumZeit, double(d + 2) + 10.5 / 24, 1e-9);
        EXPECT_EQ(kopie->Text, QStringLiteral("Kurs"));
        EXPECT_EQ(kopie->Links(), quelle->Links());
        EXPECT_EQ(kopie->k, 2);
        EXPECT_NE(kopie->TUID, quelle->TUID);
    }

    // Choosing "Duplizieren" again ends the mode and puts today back.
    TagWaehlen(d);
    Rechtsklick(Punkt(d, quelle));
    Waehlen(TerminPopupMenu, "Duplizieren1");
    EXPECT_FALSE(Duplizieren1->isChecked());
    EXPECT_EQ(f->heutelabel->text(), TForm1::HeuteText(QDate::currentDate()));
    EXPECT_EQ(f->heutelabel->styleSheet(), QStringLiteral("color:white;"));
}

// In a window too narrow for the whole hint the label stays in the bar (cut
// short), and today's date is back in view when the mode ends.
TEST_F(Befehle, DasDatumsLabelBleibtImSchmalenFensterSichtbar)
{
    const int d = heute + 1;
    const TerminPtr quelle = Eintrag(TypNormal, d + 10.5 / 24, QStringLiteral("Kurs"));
    // The wait lets the layout settle at the new width before the label is checked.
    f->resize(760, f->height());
    QTest::qWait(20);
    ASSERT_TRUE(f->heutelabel->isVisible());
    // The same menu command switches the mode on in the first round and off in the second.
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde == 0 ? "mode on" : "mode off");
        TagWaehlen(d);
        Rechtsklick(Punkt(d, quelle));
        Waehlen(TerminPopupMenu, "Duplizieren1");
        EXPECT_EQ(Duplizieren1->isChecked(), runde == 0);
        QTest::qWait(20);
        EXPECT_TRUE(f->heutelabel->isVisible());
        // A label squeezed to almost nothing would still count as visible, so its width is checked
        // too.
        EXPECT_GT(f->heutelabel->width(), 100);
    }
}

// A yearly entry cannot be duplicated: the command leaves the mode off and the hint does not
// appear.
TEST_F(Befehle, DuplizierenStartetNurFuerTermine)
{
    const int d = heute + 1;
    const TerminPtr jaehrlich = Eintrag(TypJaehrlich, d, QStringLiteral("Geburtstag"));
    TagWaehlen(d);
    Rechtsklick(Punkt(d, jaehrlich));
    Waehlen(TerminPopupMenu, "Duplizieren1");
    EXPECT_FALSE(Duplizieren1->isChecked());
    EXPECT_NE(f->heutelabel->text(), QStringLiteral(" Zieltage doppelklicken. Danach ESC!"));
}

// The selection is held as a day and an index within it, and both go stale when the day is
// rebuilt. The selected entry has to be found again by what it is, not by its old position.
TEST_F(Befehle, AusgewaehlterTagFolgtDemTagCacheUndBehaeltDenEintrag)
{
    const int d = heute + 1;
    const TerminPtr spaet = Eintrag(TypNormal, d + 20.0 / 24, QStringLiteral("Abends"));
    TagWaehlen(d);
    Klick(Punkt(d, spaet));
    const TagPtr vorher = MarkierterTag;
    ASSERT_EQ(vorher->selectedTermin, 0);

    // Another entry sorts in before it; the refill builds the day anew.
    Eintrag(TypNormal, d + 8.0 / 24, QStringLiteral("Morgens"));
    EXPECT_NE(MarkierterTag, vorher);
    EXPECT_EQ(MarkierterTag, GetTag(d));
    // The 08:00 entry now comes first, so the 20:00 entry has moved from index 0 to index 1 and is
    // still the selected one.
    EXPECT_EQ(AusgewaehlterTermin(), spaet);
    EXPECT_EQ(MarkierterTag->selectedTermin, 1);

    // A bare cache clear is followed the same way.
    TagCache.Clear();
    // No refill happens here. After the lookup, MarkierterTag must again be the day that GetTag
    // returns.
    EXPECT_EQ(AusgewaehlterTermin(), spaet);
    EXPECT_EQ(MarkierterTag, GetTag(d));
}

// CClick on the day already selected must keep the entry selected. Going to another day and back
// drops it.
TEST_F(Befehle, ZweiKlicksAufDenselbenTagBehaltenDieAuswahl)
{
    const int d = heute + 1;
    const TerminPtr t = Eintrag(TypNormal, d, QStringLiteral("A"));
    TagWaehlen(d);
    Klick(Punkt(d, t));
    CClick();
    EXPECT_EQ(AusgewaehlterTermin(), t);
    TagWaehlen(d + 1);
    TagWaehlen(d);
    EXPECT_FALSE(AusgewaehlterTermin());
    EXPECT_EQ(f->DatumsPanel->text(), DatumsPanelText(d));
}

// Sorting a day without entries must end without a message and without writing a file.
TEST_F(Befehle, TermineSortierenOhneEintraegeRichtetKeinenSchadenAn)
{
    Rechtsklick(Leerstelle(heute + 1));
    Waehlen(TagesKontextMenue, "erminesortieren1");
    EXPECT_TRUE(AlleTermine.empty());
    EXPECT_FALSE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Befehle, LinkKlickOeffnetWebUndVerweigertProgramme)
{
    const int d = heute + 1;
    const TerminPtr web = Eintrag(TypNormal, d + 8.0 / 24, QStringLiteral("Web"));
    web->setLinks(QStringLiteral("https://example.org/termin"));
    const QString skript = daten.path() + QStringLiteral("/start.sh");
    QFile datei(skript);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("#!/bin/sh\n");
    datei.close();
    const TerminPtr programm = Eintrag(TypNormal, d + 9.0 / 24, QStringLiteral("Programm"));
    programm->setLinks(skript);
    CneuFuellenClick(C());
    TagWaehlen(d);

    UrlFaenger faenger;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &faenger, "oeffnen");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &faenger, "oeffnen");
    Klick(Punkt(d, web, TrefferZone::Link));
    QString fehler;
    FrageBeantworten(QMessageBox::Ok, [&](const QString& text) { fehler = text; });
    Klick(Punkt(d, programm, TrefferZone::Link));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(faenger.urls.size(), 1);
    EXPECT_EQ(faenger.urls[0], QUrl(web->Links()));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Fehler e5953"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(skript));
}

TEST_F(Befehle, HinweisAufDieNaechstenTermineEinmalAlsTextOhneMarkup)
{
    Eintrag(TypNormal, heute, QStringLiteral("<b>Zahnarzt</b>"));
    // This entry has category 1, whose filter box ShowR is switched off below, so it must not
    // appear in the notice.
    const TerminPtr aus = Eintrag(TypNormal, heute, QStringLiteral("Versteckt"));
    aus->k = 1;
    f->ShowR->setChecked(false);
    // Sound and balloon are off, which leaves the message box as the one channel to check.
    Form3->sound->setChecked(false);
    Form3->ShowBallon->setChecked(false);
    Form3->Meldung->setChecked(true);
    Form3->NurEinmalTermineZeigen->setChecked(true);
    // Zero days ahead limits the notice to today.
    Form3->AnzTageErinnern->setValue(0);
    // The tag holds the day of the last notice. Zero makes today's notice still outstanding;
    // afterwards it equals heute.
    TagSetzen(Form3->NurEinmalTermineZeigen, 0);
    TerminHinweisFaellig = true;

    QString text;
    Qt::TextFormat format = Qt::AutoText;
    BeiDialog<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    CClick();
    EXPECT_EQ(text, QStringLiteral("Die nächsten Termine:\n\nHeute:\n    <b>Zahnarzt</b>\n\n"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_FALSE(TerminHinweisFaellig);
    EXPECT_EQ(NaechsteTermineText, QStringLiteral("Heute:\n    <b>Zahnarzt</b>\n\n"));
    EXPECT_EQ(TagVon(Form3->NurEinmalTermineZeigen), heute);

    // Once a day: a second due notice on the same day shows nothing.
    TerminHinweisFaellig = true;
    // Cleared so that text from the first notice cannot be mistaken for a second one.
    NaechsteTermineText.clear();
    CClick();
    EXPECT_TRUE(NaechsteTermineText.isEmpty());
    // The skipped notice does not use up the due flag, so the test clears it itself for the tests
    // that follow.
    EXPECT_TRUE(TerminHinweisFaellig);
    TerminHinweisFaellig = false;
}

TEST_F(Befehle, AutostartOhneTermineVersteckt)
{
    Form3->sound->setChecked(false);
    Form3->ShowBallon->setChecked(false);
    Form3->Meldung->setChecked(false);
    // With "HideMode" on and nothing to report, a program started by autostart prepares to hide.
    // The test checks this by Timer3 running and does not wait for it to fire.
    Form3->HideMode->setChecked(true);
    Form3->SilentMode->setChecked(false);
    const bool altAutostart = AutostartAufruf;
    AutostartAufruf = true;
    TerminHinweisFaellig = true;
    CClick();
    EXPECT_TRUE(f->Timer3->isActive());
    EXPECT_TRUE(TerminHinweisFaellig);
    // Stopped so that it does not fire during the rest of the test, and so that the check below
    // starts from an idle timer.
    f->Timer3->stop();

    // Started by hand, nothing happens.
    AutostartAufruf = false;
    CClick();
    EXPECT_FALSE(f->Timer3->isActive());
    // These globals outlive the fixture's windows, so the earlier value is put back.
    AutostartAufruf = altAutostart;
    TerminHinweisFaellig = false;
}

}  // namespace

#include "befehle_ablauf_test.moc"
