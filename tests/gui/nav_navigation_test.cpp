// Navigation on the real main window (offscreen): jumps inside and outside
// the shown range, the go-to dialog, the month menu, the month strip and
// the date panel, clicked as a user clicks them.
#include "maus_hilfe.h"

#include "daylist/monatsleiste.h"
#include "daylist/navigation.h"
#include "daylist/tagklick.h"
#include "dialogs/gehezufenster.h"
#include "model/namen.h"
#include "platform/inispeicher.h"

#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using maustest::BeiDialog;

namespace {

int Serial(int j, int m, int t)
{
    return datum::Tag(datum::AusDatum(QDate(j, m, t)));
}

struct Navigation : maustest::Tagesliste {
    QStringList informationen;
    bool altBereit = HauptfensterBereit;

    void SetUp() override
    {
        maustest::Tagesliste::SetUp();
        Form4 = new TForm4(f.get());
        f->Information = [this](const QString& m) { informationen << m; };
        Form3->AnzeigeMonate->setValue(2);  // the fixture's HalbeSpanne 30
        HauptfensterBereit = true;
        NavigationEinrichten();
    }
    void TearDown() override
    {
        HauptfensterBereit = altBereit;
        delete Form4;
        Form4 = nullptr;
        maustest::Tagesliste::TearDown();
    }

    // The selected day: caret, the only mark, the day click's selected day
    // and the date panel all name it.
    void IstGewaehlt(int tag)
    {
        ASSERT_GE(C().caretIndex(), 0);
        EXPECT_EQ(ItemDatum(C().caretIndex()), tag);
        ASSERT_EQ(C().markierteAnzahl(), 1);
        EXPECT_EQ(C().markierteItems()[0], C().caretIndex());
        ASSERT_TRUE(MarkierterTag);
        EXPECT_EQ(datum::Tag(MarkierterTag->date), tag);
        EXPECT_EQ(f->DatumsPanel->text(), DatumsPanelText(tag));
        EXPECT_FALSE(C().zeilenRechteck(C().caretIndex()).isEmpty()) << "selected day not visible";
    }

    // The rows reach the bottom of the view: no blank space below the last.
    void IstVoll()
    {
        int y = 0;
        for (int i = C().topIndex(); i < C().count(); ++i)
            y += C().zeilenHoehe(i);
        EXPECT_GE(y, vp()->height()) << "blank space below the last day";
    }

    void PanelKlick(int x, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QTest::mouseClick(f->DatumsPanel, knopf, {}, QPoint(x, 5));
    }
    void LeistenKlick(int monat, Qt::MouseButton knopf = Qt::LeftButton)
    {
        const int b = f->ScrollBox1->height() / 12;
        QTest::mouseClick(f->QuickMonate, knopf, {}, QPoint(7, b * (monat - 1) + b / 2));
    }
};

TEST_F(Navigation, JumpToDateInnerhalbUndAusserhalb)
{
    struct Fall {
        int versatz;        // target = today + versatz
        int tagVersatz;     // TagVersatz afterwards
    };
    // A view of about a dozen rows. The range's last day at the top would
    // leave the view mostly empty: the range moves on at once (37 days).
    f->resize(1100, 500);
    ASSERT_LT(C().sichtbareAnzahl(), 20);
    const Fall faelle[] = {{10, 0}, {30, 37}, {-30, 0}, {31, 31}, {-31, -31}, {400, 400}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.versatz);
        TagVersatz = 0;
        CneuFuellenClick(C());
        const int ziel = heute + fall.versatz;
        JumpToDate(ziel);
        EXPECT_EQ(TagVersatz, fall.tagVersatz);
        IstGewaehlt(ziel);
        EXPECT_EQ(C().topIndex(), std::max(0, C().caretIndex() - (Form3->HeuteYOffset->value() - 1)));
        EXPECT_TRUE(C().hasFocus());
        IstVoll();
    }
    // After a re-centring jump the centre item is the day jumped to.
    EXPECT_EQ(ItemDatum(HalbeSpanne), heute + 400);

    // Row setting 99: the month's first day at the top, the day in view.
    Form3->HeuteYOffset->setValue(99);
    const int ziel = Serial(2033, 8, 14);
    JumpToDate(ziel);
    IstGewaehlt(ziel);
    EXPECT_EQ(ItemDatum(C().topIndex()), Serial(2033, 8, 1));
}

TEST_F(Navigation, GeheZuDialogSpringtUndAbbruchBehaeltTag)
{
    const int ziel = Serial(2031, 5, 17);
    BeiDialog<TForm4>([&](TForm4* d) {
        EXPECT_EQ(d->GotoDate2->text(), datum::FormatDatum(double(heute)));
        EXPECT_EQ(TagVon(d), 17);
        EXPECT_EQ(d->GotoDate2->selectedText(), datum::FormatDatum(double(heute)).left(2));
        d->GotoDate2->setText(QStringLiteral("17.05.2031"));
        QTest::mouseClick(d->dxButton1, Qt::LeftButton);
    });
    f->PageControl1->setCurrentWidget(f->TabSheet2);
    f->dxButton6->click();
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
    IstGewaehlt(ziel);

    // Cancelled: the selected day is selected again; the date panel still
    // steps afterwards.
    BeiDialog<TForm4>([](TForm4* d) {
        d->GotoDate2->setText(QStringLiteral("01.01.2000"));
        QTest::keyClick(d->GotoDate2, Qt::Key_Escape);
    });
    f->dxButton6->click();
    IstGewaehlt(ziel);
    EXPECT_EQ(TagVon(Form4), 17);
    PanelKlick(20);
    IstGewaehlt(Serial(2031, 6, 17));
}

TEST_F(Navigation, DatumsPanelStuft)
{
    struct Fall {
        const char* name;
        QDate von;
        int x;
        Qt::MouseButton knopf;
        QDate nach;
    };
    const Fall faelle[] = {
        {"month forward, end of month", {2015, 1, 31}, 20, Qt::LeftButton, {2015, 2, 28}},
        {"month forward, leap year too", {2016, 1, 31}, 20, Qt::LeftButton, {2016, 2, 28}},
        {"month back over the year", {2015, 1, 15}, 20, Qt::RightButton, {2014, 12, 15}},
        {"month forward over the year", {2015, 12, 15}, 20, Qt::LeftButton, {2016, 1, 15}},
        {"year forward", {2015, 3, 10}, 100, Qt::LeftButton, {2016, 3, 10}},
        {"year back", {2015, 3, 10}, 100, Qt::RightButton, {2014, 3, 10}},
        {"the middle does nothing", {2015, 3, 10}, 65, Qt::LeftButton, {2015, 3, 10}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        JumpToDate(datum::Tag(datum::AusDatum(fall.von)));
        PanelKlick(fall.x, fall.knopf);
        IstGewaehlt(datum::Tag(datum::AusDatum(fall.nach)));
        EXPECT_EQ(TagVon(f.get()), 0);
    }
    // On another page a click only brings the day list back.
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    PanelKlick(20);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);
    IstGewaehlt(Serial(2015, 3, 10));
}

TEST_F(Navigation, DatumsPanelVergroessertBereich)
{
    // One month ahead from the range's last days lies outside: the range
    // grows (and really applies) before the day is selected.
    C().setTopIndex(DatumItem(heute + 25) - 2);
    Klick(Leerstelle(heute + 25));
    ASSERT_EQ(TagVersatz, 0);
    ASSERT_EQ(ItemDatum(C().caretIndex()), heute + 25);
    const QDate alt = datum::ZuDatum(double(heute + 25));
    PanelKlick(20);
    ASSERT_EQ(informationen.size(), 1);
    EXPECT_TRUE(informationen[0].startsWith(QStringLiteral("Der Anzeigebereich wird vergrößert, da der ")));
    EXPECT_TRUE(informationen[0].contains(QStringLiteral("\n\raußerhalb des angezeigten Bereichs liegt.\n\r")));
    EXPECT_GT(Form3->AnzeigeMonate->value(), 2);
    EXPECT_EQ(HalbeSpanne, Form3->AnzeigeMonate->value() * 15);
    const QDate neu = alt.addMonths(1);
    IstGewaehlt(datum::Tag(datum::AusDatum(QDate(neu.year(), neu.month(), std::min(alt.day(), MonatsTage[neu.month()])))));
    EXPECT_EQ(MonatePopup->actions().size(), 1 + 2 * (HalbeSpanne / 30) + 1);
}

TEST_F(Navigation, MonatsleisteKlickWaehltMonatsersten)
{
    const int jahr = datum::ZuDatum(double(heute)).year();
    const int monat = datum::ZuDatum(double(heute)).month();
    // This month's first day lies inside: selected, three rows from the top.
    const int erster = Serial(jahr, monat, 1);
    if (DatumItem(erster) > 3 && DatumItem(erster) + 3 <= C().count()) {
        LeistenKlick(monat);
        IstGewaehlt(erster);
        EXPECT_EQ(C().topIndex(), C().caretIndex() - 3);
        EXPECT_TRUE(informationen.isEmpty());
    }
    // A month far away: the range grows first.
    const int fern = monat <= 6 ? 12 : 1;
    const int ziel = Serial(jahr, fern, 1);
    LeistenKlick(fern);
    EXPECT_EQ(TagVon(f->QuickMonate), fern);
    ASSERT_EQ(informationen.size(), 1);
    EXPECT_TRUE(informationen[0].contains(QStringLiteral("01.") + QString::number(fern) + QLatin1Char('.')
                                          + QString::number(jahr)));
    EXPECT_EQ(Form3->AnzeigeMonate->value(), (std::abs(ziel - heute) + 3) / 15 + 1);
    IstGewaehlt(ziel);

    // After a jump to another year the strip uses the selected day's year.
    JumpToDate(Serial(2040, 7, 20));
    LeistenKlick(7);
    IstGewaehlt(Serial(2040, 7, 1));

    // Right button: the month menu.
    LeistenKlick(3, Qt::RightButton);
    EXPECT_TRUE(MonatePopup->isVisible());
    MonatePopup->hide();
}

TEST_F(Navigation, MonatsleisteAnDerVierterPosition)
{
    // The range is placed so that 1 June 2030 is its fourth day (item 3);
    // a day of that June is selected, then June is clicked on the strip.
    const int erster = Serial(2030, 6, 1);
    auto vorbereiten = [&] {
        TagVersatz = erster - 3 + HalbeSpanne - datum::Tag(Heute);
        CneuFuellenClick(C());
        ASSERT_EQ(DatumItem(erster), 3);
        JumpToDate(erster + 7);
        ASSERT_EQ(C().caretIndex(), 10);
        informationen.clear();
        meldungen.clear();
    };

    // Below the maximum the range grows first, then the day is selected.
    vorbereiten();
    LeistenKlick(6);
    EXPECT_EQ(informationen.size(), 1);
    EXPECT_TRUE(meldungen.isEmpty());
    IstGewaehlt(erster);

    // At the maximum: the message, the selection stays.
    Form3->AnzeigeMonate->setValue(Form3->AnzeigeMonate->maximum());
    AnzeigeMonateAnwenden();
    ASSERT_EQ(HalbeSpanne, 3600);
    vorbereiten();
    LeistenKlick(6);
    EXPECT_TRUE(informationen.isEmpty());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Der 01.06.2030 kann nicht dargestellt werden."));
    EXPECT_EQ(HalbeSpanne, 3600);
    IstGewaehlt(erster + 7);
}

TEST_F(Navigation, MonatsMenue)
{
    setPopupMonths();
    const QList<QAction*> punkte = MonatePopup->actions();
    ASSERT_EQ(punkte.size(), 4);  // "Probe" + three months for HalbeSpanne 30
    EXPECT_EQ(punkte[0]->text(), QStringLiteral("Probe"));
    EXPECT_FALSE(punkte[0]->isVisible());
    const QDate jetzt = datum::ZuDatum(double(heute));
    for (int i = 1; i < 4; ++i) {
        const QDate d = datum::ZuDatum(double(heute + 30 * (i - 2)));
        QString text = MonatsNamen[d.month()];
        if (d.month() == 1)
            text += QStringLiteral("  ") + QString::number(d.year());
        EXPECT_EQ(punkte[i]->text(), text);
        EXPECT_EQ(punkte[i]->data().toInt(), Serial(d.year(), d.month(), 1));
        const bool heuteMonat = d.month() == jetzt.month() && d.year() == jetzt.year();
        EXPECT_EQ(punkte[i]->isChecked(), heuteMonat);
    }
    EXPECT_EQ(MonatePopup->defaultAction(), punkte[2]);
    // Rebuilding keeps only the template and the new months.
    setPopupMonths();
    ASSERT_EQ(MonatePopup->actions().size(), 4);
    EXPECT_EQ(MonatePopup->actions()[0], punkte[0]);

    // A month item selects its first day; one outside the range jumps there.
    QAction* erstesMonat = MonatePopup->actions()[1];
    erstesMonat->trigger();
    IstGewaehlt(erstesMonat->data().toInt());
    const int erster = MonatePopup->actions()[3]->data().toInt();
    TagVersatz = -400;
    CneuFuellenClick(C());
    ASSERT_FALSE(DatumGezeigt(erster));
    MonatePopup->actions()[3]->trigger();
    IstGewaehlt(erster);

    // Right press on "Gehe zu..." opens it.
    QTest::mousePress(f->dxButton6, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(MonatePopup->isVisible());
    MonatePopup->hide();
    QTest::mouseRelease(f->dxButton6, Qt::RightButton, {}, QPoint(3, 3));
}

// The settings window opens beside the main window, not modally: the day
// list still takes clicks while it is open; closing it gives the list the
// focus again when its page shows.
TEST_F(Navigation, EinstellungenKnopfUndRechtsklickAufSuchen)
{
    bool modal = false;
    // Answers the window only if it came modally (and the click would not
    // return otherwise); without a modal window the watch is ended below.
    QPointer<QTimer> wache = modaltest::BeiModal<TForm3>(
        QStringLiteral("Einstellungen"),
        [&](TForm3* d) {
            modal = true;
            d->reject();
        },
        Form3);
    f->dxButton5->click();
    delete wache.data();
    EXPECT_FALSE(modal) << "the settings window ran modally";
    ASSERT_TRUE(Form3->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const int tag = heute + 2;
    Klick(Leerstelle(tag));
    ASSERT_TRUE(MarkierterTag);
    EXPECT_EQ(datum::Tag(MarkierterTag->date), tag) << "the day list took the click";
    f->PageControl1->setFocus();
    Form3->reject();
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(f->focusWidget(), &C());

    // On another page the list does not take the focus afterwards.
    f->PageControl1->setCurrentWidget(f->TabSheet3);
    f->dxButton5->click();
    ASSERT_TRUE(Form3->isVisible());
    Form3->reject();
    EXPECT_NE(f->focusWidget(), &C());
    f->PageControl1->setCurrentWidget(f->TabSheet1);

    QTest::mousePress(f->dxButton12, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_EQ(f->focusWidget(), f->dxButton5);
    QTest::mouseRelease(f->dxButton12, Qt::RightButton, {}, QPoint(3, 3));
}

TEST(Monatsleiste, MonatUndPosition)
{
    struct Fall {
        int y, hoehe, monat;
    };
    for (const Fall& f : {Fall{0, 600, 1}, Fall{599, 600, 12}, Fall{50, 600, 2}, Fall{49, 600, 1},
                          Fall{1500, 600, 12}, Fall{10, 0, 1}}) {
        EXPECT_EQ(MonatAn(f.y, f.hoehe), f.monat) << f.y << " " << f.hoehe;
    }
    EXPECT_EQ(LeistenPosition(Serial(2015, 1, 1), 365), 1);
    EXPECT_EQ(LeistenPosition(Serial(2015, 12, 31), 730), 730);
    EXPECT_EQ(LeistenPosition(Serial(2015, 7, 2), 365), 183);
}

TEST(Monatsleiste, BaenderTrennerUndSichtbereich)
{
    auto pixel = [](const QImage& img, int x, int y) { return img.pixelColor(x, y).rgb() & 0xFFFFFF; };
    const QRgb grund = 0xE7E7ED, band = 0x749FE0, trenner = 0xC0C0C0, sicht = 0x000080;

    QImage img(14, 2000, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        MonatsleisteMalen(p, {600, 14, 3, Serial(2015, 2, 1), Serial(2015, 3, 15)});
    }
    const int b = 50;
    EXPECT_EQ(pixel(img, 12, b * 2 + 5), band);       // March highlighted
    EXPECT_EQ(pixel(img, 12, b * 3 + 5), grund);      // April not
    EXPECT_EQ(pixel(img, 12, 1500), grund);           // below the bands
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(pixel(img, 5, b * i), trenner) << i;
    const int von = LeistenPosition(Serial(2015, 2, 1), 600);
    const int bis = LeistenPosition(Serial(2015, 3, 15), 600);
    EXPECT_EQ(pixel(img, 0, (von + bis) / 2 + 1), sicht);
    EXPECT_EQ(pixel(img, 13, (von + bis) / 2 + 1), sicht);
    EXPECT_NE(pixel(img, 0, bis + 5), sicht);

    // Across a year end: from the top to one position, the other to the end.
    img.fill(Qt::black);
    {
        QPainter p(&img);
        MonatsleisteMalen(p, {600, 14, 12, Serial(2015, 12, 20), Serial(2016, 1, 20)});
    }
    const int p1 = LeistenPosition(Serial(2016, 1, 20), 600);
    const int p2 = LeistenPosition(Serial(2015, 12, 20), 600);
    EXPECT_EQ(pixel(img, 0, p1 / 2 + 1), sicht);
    EXPECT_EQ(pixel(img, 0, (p1 + p2) / 2 + 1), grund);
    EXPECT_EQ(pixel(img, 13, 598), sicht);
}

// A jump to a day near the end of the range with the day's row at the top:
// the view is full at once, not only after a scroll, in a tall view too.
TEST_F(Navigation, SprungAnsBereichsendeFuelltDieAnsichtSofort)
{
    for (int hoehe : {700, 1500}) {
        SCOPED_TRACE(hoehe);
        f->resize(1100, hoehe);
        TagVersatz = 0;
        CneuFuellenClick(C());
        const int ziel = heute + HalbeSpanne - 2;
        JumpToDate(ziel);
        IstGewaehlt(ziel);
        EXPECT_EQ(ItemDatum(C().topIndex()), ziel - (Form3->HeuteYOffset->value() - 1));
        IstVoll();
    }
}

}  // namespace
