// The day list view: refill, top index, extended selection, measuring,
// endless scrolling.

#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesliste.h"
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

constexpr int kHeute = 41640;    // 1 January 2014
constexpr int kZeile = 20;       // row height of the fixture
constexpr int kSichtbar = 10;    // rows the fixture's view shows
constexpr int kBasis = 100;      // top index of the selection tests

// Runs a real list widget with a fixed row height, so row positions can be calculated: 200 pixels
// show 10 rows, and today is item 150 of 301. The range globals are saved and restored around each
// test because scrolling can change TagVersatz.
class Liste : public ::testing::Test {
protected:
    std::unique_ptr<TagesListe> liste;
    int messungen = 0;

    void SetUp() override
    {
        m_heute = Heute;
        m_versatz = TagVersatz;
        m_spanne = HalbeSpanne;
        // Half a day is added to show that the time of day has no influence on the items.
        Heute = kHeute + 0.5;
        TagVersatz = 0;
        HalbeSpanne = 150;
        liste = std::make_unique<TagesListe>();
        // Replaces the real measuring with a constant and counts the calls. It captures the
        // fixture, which outlives the list because TearDown destroys the list first.
        liste->setMesser([this](int) {
            ++messungen;
            return kZeile;
        });
        liste->resize(300, kSichtbar * kZeile);
        // Qt delivers the resize of a hidden widget when it is shown, so the viewport has its size
        // before the list is filled.
        liste->show();
        BitBtn1Click(*liste);
    }

    void TearDown() override
    {
        // The list goes first, while the entries and the range it works with are still in place.
        liste.reset();
        AlleTermine.clear();
        TagCache.Clear();
        Heute = m_heute;
        TagVersatz = m_versatz;
        HalbeSpanne = m_spanne;
    }

    // Gives the middle of a row. This holds just for rows of kZeile pixels and for an index from
    // the top row on: with top 100, item 103 lies at y = 3 * 20 + 10 = 70.
    QPoint zeilenPunkt(int index) const
    {
        return QPoint(10, (index - liste->topIndex()) * kZeile + kZeile / 2);
    }

    void klick(int index, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton knopf = Qt::LeftButton)
    {
        // Mouse events of a scroll area arrive at its viewport, so the click has to be sent there
        // and not to the list.
        QTest::mouseClick(liste->viewport(), knopf, mods, zeilenPunkt(index));
    }

    // The marks as offsets from kBasis.
    std::set<int> marken() const
    {
        std::set<int> m;
        for (int i : liste->markierteItems())
            m.insert(i - kBasis);
        return m;
    }

    // Moves the scroll bar as a user would, which can shift the day range at either end.
    // setTopIndex moves the view without that effect.
    void scrollenWieBenutzer(int wert) { liste->verticalScrollBar()->setValue(wert); }

private:
    double m_heute = 0;
    int m_versatz = 0;
    int m_spanne = 0;
};

TEST_F(Liste, AufbauLegtDieItemsFest)
{
    EXPECT_EQ(liste->count(), 301);
    EXPECT_EQ(liste->itemText(150), QStringLiteral("41640"));
    EXPECT_EQ(liste->itemText(0), QString::number(kHeute - 150));
    // Top row, caret and mark are set first so that the second filling has something to reset.
    liste->setTopIndex(40);
    liste->setMarkiert(45, true);
    BitBtn1Click(*liste);
    EXPECT_EQ(liste->topIndex(), 0);
    EXPECT_EQ(liste->caretIndex(), -1);
    EXPECT_EQ(liste->markierteAnzahl(), 0);
}

TEST_F(Liste, NeuFuellenBehaeltTopUndCaret)
{
    auto termin = std::make_shared<TTermin>();
    termin->MTTiefe = 3;
    termin->TFtiefe = 2;
    AlleTermine.append(termin);
    // Builds one day so that the cache is not empty; otherwise the count of 0 after the refill
    // would prove nothing.
    GetTag(kHeute);
    ASSERT_GT(TagCache.Count(), 0);

    liste->setTopIndex(kBasis);
    // Two marks are set away from the caret. The refill drops both and marks the caret's item
    // instead, so {2, 7} becomes {4}.
    liste->setMarkiert(kBasis + 2, true);
    liste->setMarkiert(kBasis + 7, true);
    liste->setCaretIndex(kBasis + 4);
    // The spies are attached after the preparation, so they count signals of the refill alone.
    QSignalSpy klicks(liste.get(), &TagesListe::tagGeklickt);
    QSignalSpy gefuellt(liste.get(), &TagesListe::neuGefuellt);
    QSignalSpy caret(liste.get(), &TagesListe::caretGeaendert);
    QSignalSpy top(liste.get(), &TagesListe::topIndexGeaendert);

    CneuFuellenClick(*liste);

    EXPECT_EQ(liste->topIndex(), kBasis);
    EXPECT_EQ(liste->caretIndex(), kBasis + 4);
    EXPECT_EQ(marken(), (std::set<int>{4}));
    EXPECT_EQ(liste->verticalScrollBar()->value(), kBasis);
    EXPECT_EQ(termin->MTTiefe, -1);
    EXPECT_EQ(termin->TFtiefe, -1);
    EXPECT_EQ(TagCache.Count(), 0);
    // A refill reports itself and one click, so listeners reload the day. Caret and top row end
    // where they were and send no change signals.
    EXPECT_EQ(klicks.count(), 1);
    EXPECT_EQ(gefuellt.count(), 1);
    EXPECT_EQ(caret.count(), 0);
    EXPECT_EQ(top.count(), 0);
}

TEST_F(Liste, NeuFuellenOhneCaretMarkiertNichts)
{
    liste->setTopIndex(kBasis);
    CneuFuellenClick(*liste);
    EXPECT_EQ(liste->caretIndex(), -1);
    EXPECT_EQ(liste->markierteAnzahl(), 0);
    EXPECT_EQ(liste->topIndex(), kBasis);
}

TEST_F(Liste, NeuFuellenHaeltIndicesInDerKleinerenListe)
{
    liste->setTopIndex(290);
    // setMarkiert also places the caret, so top row 290 and caret 295 both lie beyond the new list
    // of 31 items and are held at its last index, 30.
    liste->setMarkiert(295, true);
    HalbeSpanne = 15;
    CneuFuellenClick(*liste);
    EXPECT_EQ(liste->count(), 31);
    EXPECT_EQ(liste->topIndex(), 30);
    EXPECT_EQ(liste->caretIndex(), 30);
    EXPECT_TRUE(liste->istMarkiert(30));
}

TEST_F(Liste, TopIndexBleibtInDerListe)
{
    // The last item may become the top row, leaving empty space below it, so the limit is 300 and
    // not 291. The scroll bar has to show the corrected value.
    const struct {
        int gewuenscht;
        int top;
    } faelle[] = {{-5, 0}, {0, 0}, {120, 120}, {300, 300}, {10000, 300}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.gewuenscht);
        liste->setTopIndex(f.gewuenscht);
        EXPECT_EQ(liste->topIndex(), f.top);
        EXPECT_EQ(liste->verticalScrollBar()->value(), f.top);
    }
    // On the 31st the first of the month lies 30 rows above today: 150 - 30 = 120.
    liste->setTopIndex(TopIndexFuerHeute(AktuellerBereich(), 99, 31));
    EXPECT_EQ(liste->topIndex(), 120);
}

TEST_F(Liste, ErweiterteAuswahlMitDerMaus)
{
    struct Klick {
        int zeile;
        Qt::KeyboardModifiers mods;
    };
    struct Fall {
        const char* name;
        std::vector<Klick> klicks;
        std::set<int> marken;
        int caret;
        int anker;
    };
    const Qt::KeyboardModifiers kein = Qt::NoModifier;
    const Qt::KeyboardModifiers strg = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // A plain or ctrl click moves the anchor to its item, even when ctrl removes the mark; shift
    // keeps the anchor and spans from it to the click. With ctrl+shift the marks outside the span
    // survive: after 1 and 8, a click on 6 adds 6 to 8 and keeps 1.
    const Fall faelle[] = {
        {"plain click marks only its item", {{5, kein}, {3, kein}}, {3}, 3, 3},
        {"ctrl adds items", {{2, kein}, {5, strg}, {7, strg}}, {2, 5, 7}, 7, 7},
        {"ctrl toggles an item off", {{2, kein}, {2, strg}}, {}, 2, 2},
        {"shift marks from the anchor", {{2, kein}, {6, shift}}, {2, 3, 4, 5, 6}, 6, 2},
        {"shift upwards", {{6, kein}, {2, shift}}, {2, 3, 4, 5, 6}, 2, 6},
        {"second shift replaces the range", {{2, kein}, {6, shift}, {4, shift}}, {2, 3, 4}, 4, 2},
        {"ctrl moves the anchor", {{2, kein}, {8, strg}, {6, shift}}, {6, 7, 8}, 6, 8},
        {"ctrl+shift adds the range", {{1, kein}, {8, strg}, {6, strg | shift}}, {1, 6, 7, 8}, 6, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts from a filled list without caret or marks, so no case inherits the selection of
        // the one before.
        BitBtn1Click(*liste);
        liste->setTopIndex(kBasis);
        for (const Klick& k : f.klicks)
            klick(kBasis + k.zeile, k.mods);
        EXPECT_EQ(marken(), f.marken);
        EXPECT_EQ(liste->caretIndex(), kBasis + f.caret);
        EXPECT_EQ(liste->ankerIndex(), kBasis + f.anker);
    }
}

TEST_F(Liste, LinksklickWaehltVorDerMausmeldung)
{
    liste->setTopIndex(kBasis);
    // Both handlers write to the same vector, which records the order of the two signals as well
    // as their contents.
    std::vector<std::string> folge;
    QObject::connect(liste.get(), &TagesListe::tagGeklickt, [&] {
        folge.push_back("klick " + std::to_string(liste->caretIndex()));
    });
    QObject::connect(liste.get(), &TagesListe::mausGedrueckt,
                     [&](int index, QPoint, Qt::MouseButton knopf, Qt::KeyboardModifiers) {
                         folge.push_back((knopf == Qt::LeftButton ? "links " : "rechts ") + std::to_string(index));
                     });
    klick(kBasis + 3);
    klick(kBasis + 5, Qt::NoModifier, Qt::RightButton);
    // The caret is already at 103 when tagGeklickt arrives, and that signal comes before
    // mausGedrueckt. The right button sends just the mouse signal.
    EXPECT_EQ(folge, (std::vector<std::string>{"klick 103", "links 103", "rechts 105"}));
    // The right button changes neither caret nor marks.
    EXPECT_EQ(liste->caretIndex(), kBasis + 3);
    EXPECT_EQ(marken(), (std::set<int>{3}));
}

TEST_F(Liste, DoppelklickMeldetSeineZeile)
{
    liste->setTopIndex(kBasis);
    QSignalSpy doppelt(liste.get(), &TagesListe::doppelKlick);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, zeilenPunkt(kBasis + 4));
    ASSERT_EQ(doppelt.count(), 1);
    EXPECT_EQ(doppelt.at(0).at(0).toInt(), kBasis + 4);
    EXPECT_EQ(liste->caretIndex(), kBasis + 4);
}

TEST_F(Liste, ErweiterteAuswahlMitDerTastatur)
{
    liste->setTopIndex(kBasis);
    klick(kBasis + 3);
    QSignalSpy klicks(liste.get(), &TagesListe::tagGeklickt);
    // Key events go to the list itself, unlike the clicks, which go to its viewport.
    QTest::keyClick(liste.get(), Qt::Key_Down);
    EXPECT_EQ(marken(), (std::set<int>{4}));
    // The plain step before moved the anchor to 104, so two shift steps mark 104 to 106 from
    // there.
    QTest::keyClick(liste.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(liste.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(marken(), (std::set<int>{4, 5, 6}));
    EXPECT_EQ(liste->ankerIndex(), kBasis + 4);
    // Ctrl moves the caret alone and leaves marks and anchor in place. The shift step back to 106
    // then spans 104 to 106 again, which is why the marks look unchanged.
    QTest::keyClick(liste.get(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(liste->caretIndex(), kBasis + 7);
    EXPECT_EQ(marken(), (std::set<int>{4, 5, 6}));
    QTest::keyClick(liste.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(marken(), (std::set<int>{4, 5, 6}));
    EXPECT_EQ(liste->caretIndex(), kBasis + 6);
    // Each of the five key presses reports a click, including the ctrl step that changed no mark.
    EXPECT_EQ(klicks.count(), 5);

    // A page down moves the caret by a page and scrolls it into view.
    QTest::keyClick(liste.get(), Qt::Key_PageDown);
    // A page is one row less than the view shows: 106 + 9 = 115.
    EXPECT_EQ(liste->caretIndex(), kBasis + 6 + kSichtbar - 1);
    EXPECT_EQ(marken(), (std::set<int>{6 + kSichtbar - 1}));
    const QRect r = liste->zeilenRechteck(liste->caretIndex());
    ASSERT_FALSE(r.isEmpty());
    // bottom() of a QRect is the last pixel inside it, so the row is fully visible up to height -
    // 1.
    EXPECT_LE(r.bottom(), liste->viewport()->height() - 1);
    QTest::keyClick(liste.get(), Qt::Key_Up);
    QTest::keyClick(liste.get(), Qt::Key_Up);
    EXPECT_EQ(liste->caretIndex(), kBasis + 6 + kSichtbar - 3);
}

TEST_F(Liste, MisstNurDieSichtbarenZeilen)
{
    const GesamtDesign altDesign = AktuellesDesign;
    AktuellesDesign.TagGenerell.I_HoehenBerechnung = 3;
    AktuellesDesign.TagGenerell.I_Standardhoehe = kZeile;
    // Puts the real measuring behind the counter, so the test covers the path the day list uses
    // and not the fixture's constant.
    liste->setMesser([this](int index) {
        ++messungen;
        return CMeasureItem(index);
    });
    const auto messenBeiSpanne = [this](int halbeSpanne) {
        HalbeSpanne = halbeSpanne;
        BitBtn1Click(*liste);
        liste->setTopIndex(halbeSpanne);
        liste->setCaretIndex(halbeSpanne);
        // Counting starts after the list has been filled and placed on today, so just the refill
        // and the painting are measured.
        messungen = 0;
        CneuFuellenClick(*liste);
        liste->grab();
        return messungen;
    };
    const int schmal = messenBeiSpanne(15);
    const int breit = messenBeiSpanne(3600);
    AktuellesDesign = altDesign;
    EXPECT_EQ(liste->count(), 7201);
    // The view shows 10 rows and one extra measurement is allowed. Equal counts for 31 and 7201
    // items show that the cost does not grow with the range.
    EXPECT_LE(breit, kSichtbar + 1);
    EXPECT_EQ(breit, schmal);
}

TEST_F(Liste, FragtDenMalerNurNachSichtbarenZeilen)
{
    std::vector<int> gemalt;
    std::vector<int> markiert;
    // Rows of 30 and 10 pixels alternate, so a row cannot be found by dividing by one height.
    liste->setMesser([](int index) { return index % 2 == 0 ? 30 : 10; });
    liste->setMaler([&](QPainter&, int index, const QRect& rect, const TagesListe::ZeilenZustand& z) {
        gemalt.push_back(index);
        // The rectangle given to the painter and the one used for hit tests must agree, or clicks
        // would land on another row than the one drawn.
        EXPECT_EQ(rect, liste->zeilenRechteck(index));
        if (z.markiert)
            markiert.push_back(index);
    });
    liste->setTopIndex(kBasis);
    liste->setMarkiert(kBasis + 3, true);
    liste->grab();
    // 30 + 10 + ... : ten rows fill 200 pixels exactly.
    EXPECT_EQ(gemalt, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    EXPECT_EQ(markiert, (std::vector<int>{103}));
    // Item 100 covers y 0 to 29 and item 101 covers 30 to 39, so 40 is already the first pixel of
    // item 102.
    EXPECT_EQ(liste->indexAn(QPoint(5, 35)), 101);
    EXPECT_EQ(liste->indexAn(QPoint(5, 40)), 102);
    EXPECT_EQ(liste->indexAn(QPoint(5, -1)), -1);
    // Item 110 would begin at y = 200, just below the view, and 99 lies above the top row; both
    // give an empty rectangle.
    EXPECT_TRUE(liste->zeilenRechteck(110).isEmpty());
    EXPECT_TRUE(liste->zeilenRechteck(99).isEmpty());
}

TEST_F(Liste, AmLetztenItemRueckt37TageWeiter)
{
    liste->setTopIndex(kBasis);
    liste->setMarkiert(kBasis + 20, true);
    // Days are noted before scrolling, because ItemDatum depends on TagVersatz and would give
    // other days afterwards.
    const int caretTag = ItemDatum(liste->caretIndex());
    const int top = liste->count() - kSichtbar;
    const int topTag = ItemDatum(top);
    // Row 291 on top makes the last item visible, which shifts the range by 37 days. The same day
    // is then item 291 - 37 = 254, so the view does not jump, and the caret moves from 120 to 83
    // with its day.
    scrollenWieBenutzer(top);
    EXPECT_EQ(TagVersatz, 37);
    EXPECT_EQ(liste->topIndex(), top - 37);
    EXPECT_EQ(ItemDatum(liste->topIndex()), topTag);
    EXPECT_EQ(ItemDatum(liste->caretIndex()), caretTag);
    EXPECT_TRUE(liste->istMarkiert(liste->caretIndex()));
}

TEST_F(Liste, CaretAusserhalbDesNeuenBereichsBleibtInDerListe)
{
    liste->setTopIndex(kBasis);
    liste->setMarkiert(10, true);
    scrollenWieBenutzer(liste->count() - kSichtbar);
    EXPECT_EQ(TagVersatz, 37);
    // The caret's day would be item 10 - 37 = -27 in the new range, so the caret is held at the
    // first item and the mark goes with it.
    EXPECT_EQ(liste->caretIndex(), 0);
    EXPECT_TRUE(liste->istMarkiert(0));
}

TEST_F(Liste, EndeTasteRuecktWeiterUndBehaeltDenTag)
{
    liste->setTopIndex(kBasis);
    klick(kBasis);
    const int letzterTag = ItemDatum(liste->count() - 1);
    QTest::keyClick(liste.get(), Qt::Key_End);
    EXPECT_EQ(TagVersatz, 37);
    EXPECT_EQ(ItemDatum(liste->caretIndex()), letzterTag);
    // The last day was item 300 before the shift and is item 263 after it; the End key selects the
    // day, not the new last item.
    EXPECT_EQ(liste->caretIndex(), liste->count() - 1 - 37);
}

TEST_F(Liste, AmErstenItemRueckt50TageZurueck)
{
    liste->setTopIndex(kBasis);
    const int topTag = ItemDatum(0);
    scrollenWieBenutzer(0);
    EXPECT_EQ(TagVersatz, -50);
    // The range moves 50 days back, so the day that was item 0 is now item 50 and stays on top.
    EXPECT_EQ(liste->topIndex(), 50);
    EXPECT_EQ(ItemDatum(50), topTag);
}

TEST_F(Liste, RadAmAnfangRuecktZurueck)
{
    liste->setTopIndex(0);
    EXPECT_EQ(TagVersatz, 0);
    // One notch upwards while the scroll bar is already at its minimum. Its value cannot change,
    // so the wheel itself has to trigger the shift.
    QWheelEvent rad(QPointF(10, 10), liste->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(liste->viewport(), &rad);
    EXPECT_EQ(TagVersatz, -50);
    EXPECT_GT(liste->topIndex(), 0);
}

TEST_F(Liste, MalenVerschiebtNie)
{
    // Both ends of the list are made visible by program and painted. If painting moved the range,
    // a repaint could change the days shown without any action by the user.
    liste->setTopIndex(0);
    liste->grab();
    liste->setTopIndex(liste->count() - 1);
    liste->grab();
    EXPECT_EQ(TagVersatz, 0);
}

TEST_F(Liste, ZeigtDieTageMitDemTagesmaler)
{
    const GesamtDesign altDesign = AktuellesDesign;
    AktuellesDesign = GesamtDesign{};
    NDTagGenerell& g = AktuellesDesign.TagGenerell;
    // All day colours get the same value, so the result does not depend on which weekdays the
    // visible rows fall on.
    for (TColor* c : {&g.C_Wochentag, &g.C_Wochentag2, &g.C_Wochentag3, &g.C_Samstag, &g.C_Samstag2, &g.C_Samstag3,
                      &g.C_Sonntag, &g.C_Sonntag2, &g.C_Sonntag3, &g.C_Feiertag, &g.C_Feiertag2, &g.C_Feiertag3})
        *c = 0xC0E0F0;
    // The day colours are taken over from the design by this call, so it follows the change here
    // and also the restoring below.
    TagesFarbenUebernehmen();
    liste->setTopIndex(kBasis);
    const QImage bild = liste->viewport()->grab().toImage();
    AktuellesDesign = altDesign;
    TagesFarbenUebernehmen();
    // The top line of every row is the day colour.
    for (int zeile = 0; zeile < kSichtbar; ++zeile)
        EXPECT_EQ(bild.pixelColor(bild.width() - 3, zeile * kZeile), QColor(0xF0, 0xE0, 0xC0)) << zeile;
    EXPECT_EQ(TagVersatz, 0);
}

TEST_F(Liste, KleineListeRuecktNurSoWeitWieMoeglich)
{
    HalbeSpanne = 15;
    BitBtn1Click(*liste);
    const int top = liste->count() - kSichtbar;  // 21
    const int topTag = ItemDatum(top);
    scrollenWieBenutzer(top);
    // A shift of 37 would put the top day at item 21 - 37 = -16, outside the list. The shift
    // therefore stops at 21, which leaves the same day on top as item 0.
    EXPECT_EQ(TagVersatz, top);
    EXPECT_EQ(liste->topIndex(), 0);
    EXPECT_EQ(ItemDatum(0), topTag);
}

}  // namespace
