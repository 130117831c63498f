// Clicks against drags on the real day list, with the events a user's
// mouse sends: a press on the selected entry's check box is a click until
// the pointer moves the system's drag distance, and the right button gives
// the context menu on its release unless it swiped (then the year
// overview), with the platform's menu request right after the press as
// Linux sends it.
#include "maus_hilfe.h"

#include "daylist/eintragbefehle.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"

#include <QToolButton>
#include <ostream>
#include <vector>

namespace {

struct Eintraege : maustest::Tagesliste {
    TerminPtr Eintrag(int tag, bool abhakbar)
    {
        auto t = std::make_shared<TTermin>();
        t->DatumZeit = tag + 9.0 / 24;
        t->Text = QStringLiteral("Zahnarzt");
        t->checkable = abhakbar;
        AlleTermine.append(t);
        CneuFuellenClick(C());
        return t;
    }
};

// ---- left button on the selected entry's check box ----

enum class Geste { OhneBewegung, UnterDerZiehdistanz, AufEinenAnderenTag };

struct HakenFall {
    const char* name;
    Geste geste;
    bool erwartetAbgehakt;  // after the first tick and this gesture
    int erwarteterTag;      // days from the entry's day
    friend void PrintTo(const HakenFall& f, std::ostream* os) { *os << f.name; }
};

struct HakenKlick : Eintraege, ::testing::WithParamInterface<HakenFall> {};

TEST_P(HakenKlick, ZweiteGesteAmKastenDesAusgewaehlten)
{
    const HakenFall& fall = GetParam();
    const int tag = heute + 1;
    const TerminPtr t = Eintrag(tag, true);
    Klick(Leerstelle(tag));
    // The first click selects the entry and ticks it.
    Klick(Punkt(tag, t, TrefferZone::Haken));
    ASSERT_EQ(AusgewaehlterTermin(), t);
    ASSERT_TRUE(t->checked);

    const QPoint von = Punkt(tag, t, TrefferZone::Haken);
    QTest::mousePress(vp(), Qt::LeftButton, {}, von);
    QPoint bis = von;
    if (fall.geste == Geste::UnterDerZiehdistanz) {
        bis = von + QPoint(QApplication::startDragDistance() - 1, 0);
        QTest::mouseMove(vp(), bis);
        EXPECT_EQ(ZiehenAktiv, 0);
    } else if (fall.geste == Geste::AufEinenAnderenTag) {
        bis = Leerstelle(tag + 2);
        QTest::mouseMove(vp(), (von + bis) / 2);
        QTest::mouseMove(vp(), bis);
        EXPECT_EQ(ZiehenAktiv, 1);
    }
    QTest::mouseRelease(vp(), Qt::LeftButton, {}, bis);

    EXPECT_EQ(t->checked, fall.erwartetAbgehakt);
    EXPECT_EQ(datum::Tag(t->DatumZeit), tag + fall.erwarteterTag);
    EXPECT_EQ(ZiehenAktiv, 0);
    const TerminPtr platte = AufPlatte(t->TUID);
    ASSERT_TRUE(platte);
    EXPECT_EQ(platte->checked, fall.erwartetAbgehakt);
    EXPECT_EQ(datum::Tag(platte->DatumZeit), tag + fall.erwarteterTag);
}

INSTANTIATE_TEST_SUITE_P(Tagesliste, HakenKlick,
                         ::testing::Values(HakenFall{"ZweiterKlickHaktWiederAb", Geste::OhneBewegung, false, 0},
                                           HakenFall{"ZitternIstEinKlick", Geste::UnterDerZiehdistanz, false, 0},
                                           HakenFall{"ZiehenVerschiebtOhneAbhaken", Geste::AufEinenAnderenTag,
                                                     true, 2}),
                         [](const ::testing::TestParamInfo<HakenFall>& i) { return std::string(i.param.name); });

TEST_F(Eintraege, JederKlickAufDenKastenHaktUm)
{
    const int tag = heute + 1;
    const TerminPtr t = Eintrag(tag, true);
    Klick(Leerstelle(tag));
    for (const bool erwartet : {true, false, true, false}) {
        Klick(Punkt(tag, t, TrefferZone::Haken));
        EXPECT_EQ(t->checked, erwartet);
    }
    EXPECT_FALSE(AufPlatte(t->TUID)->checked);
}

// ---- right button ----

struct RechtsFall {
    const char* name;
    bool aufEintrag;            // pressed on the selected entry, else on empty day space
    std::vector<QPoint> wege;   // pointer positions after the press, from the press point
    bool erwartetMenue;
    int erwartetJahresuebersicht;
    friend void PrintTo(const RechtsFall& f, std::ostream* os) { *os << f.name; }
};

struct Rechtsmaus : Eintraege, ::testing::WithParamInterface<RechtsFall> {};

TEST_P(Rechtsmaus, DruckBewegungLoslassen)
{
    const RechtsFall& fall = GetParam();
    const int tag = heute + 1;
    const TerminPtr t = Eintrag(tag, false);
    int jahr = 0;
    QObject::connect(f->BtnJUe, &QToolButton::clicked, [&] { ++jahr; });
    QMenu* menue = TagesKontextMenue;
    QPoint von(20, Zeile(tag).center().y());
    if (fall.aufEintrag) {
        Klick(Leerstelle(tag));
        Klick(Punkt(tag, t));
        ASSERT_EQ(AusgewaehlterTermin(), t);
        von = Punkt(tag, t);
        menue = TerminPopupMenu;
    }

    QTest::mousePress(vp(), Qt::RightButton, {}, von);
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, von, vp()->mapToGlobal(von));
    QApplication::sendEvent(vp(), &anfrage);
    EXPECT_FALSE(menue->isVisible()) << "menu opened on the press";
    QPoint bis = von;
    for (const QPoint& weg : fall.wege) {
        bis = von + weg;
        QTest::mouseMove(vp(), bis);
    }
    QTest::mouseRelease(vp(), Qt::RightButton, {}, bis);

    EXPECT_EQ(menue->isVisible(), fall.erwartetMenue);
    EXPECT_EQ(jahr, fall.erwartetJahresuebersicht);
    EXPECT_EQ(RechtsklickZeit, 0);
    EXPECT_EQ(RechtsklickWeg, 0);
    menue->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Tagesliste, Rechtsmaus,
    ::testing::Values(RechtsFall{"KlickOeffnetDasTagesmenue", false, {}, true, 0},
                      RechtsFall{"KurzerWegOeffnetDasTagesmenue", false, {QPoint(30, 2)}, true, 0},
                      RechtsFall{"WischOeffnetDieJahresuebersicht", false, {QPoint(150, 5), QPoint(300, 10)}, false, 1},
                      RechtsFall{"LangerWegOhneWischOeffnetNichts", false, {QPoint(0, 60), QPoint(0, 120)}, false, 0},
                      RechtsFall{"KlickAufDenTerminOeffnetDessenMenue", true, {}, true, 0},
                      RechtsFall{"WischVomTerminOeffnetDieJahresuebersicht", true, {QPoint(150, 5), QPoint(300, 10)},
                                 false, 1}),
    [](const ::testing::TestParamInfo<RechtsFall>& i) { return std::string(i.param.name); });

TEST_F(Eintraege, MenuetasteOeffnetDasTagesmenueSofort)
{
    const QPoint p = Leerstelle(heute);
    QContextMenuEvent taste(QContextMenuEvent::Keyboard, p, vp()->mapToGlobal(p));
    QApplication::sendEvent(vp(), &taste);
    EXPECT_TRUE(TagesKontextMenue->isVisible());
    TagesKontextMenue->hide();
}

}  // namespace
