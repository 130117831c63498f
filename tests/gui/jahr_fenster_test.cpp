// The year overview window over the real main window (offscreen): opening
// by the year button, the keys and the wheel, the magnified strip under the
// held pointer, and the double click that selects the day in the main
// window.
#include "maus_hilfe.h"

#include "../terminhilfe.h"
#include "daylist/designschrift.h"
#include "daylist/tagesmaler_anbindung.h"
#include "dialogs/jahresuebersicht.h"
#include "model/tagcache.h"
#include "platform/inispeicher.h"

#include <QAction>
#include <QPainter>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

namespace {

int S(int j, int m, int t)
{
    return datum::Tag(datum::AusDatum(QDate(j, m, t)));
}

struct JahrFenster : maustest::Tagesliste {
    GesamtDesign altJahr = JahresuebersichtDesign;
    int altStart = JUStartMonat;

    void SetUp() override
    {
        maustest::Tagesliste::SetUp();
        ASSERT_EQ(DesignLaden(AppPfad, QString::fromLatin1(kJahresuebersichtDesign), JahresuebersichtDesign),
                  DesignLadeErgebnis::Geladen);
        FormJahresUebersicht = new TFormJahresUebersicht;
        JahresUebersichtEinrichten();
    }
    void TearDown() override
    {
        delete FormJahresUebersicht;
        FormJahresUebersicht = nullptr;
        JahresuebersichtDesign = altJahr;
        JUStartMonat = altStart;
        maustest::Tagesliste::TearDown();
    }

    TFormJahresUebersicht& J() { return *FormJahresUebersicht; }

    // Opens the overview by the year button at 1200 x 345 (columns of 100,
    // rows of 10 pixels) showing the year jahr.
    void Oeffnen(int jahr)
    {
        TagSetzen(f->BtnJUe, jahr * 12);
        f->BtnJUe->click();
        ASSERT_TRUE(J().isVisible());
        J().resize(1200, 345);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&J()));
        ASSERT_EQ(J().Raster().cw, 100);
        ASSERT_EQ(J().Raster().rh, 10);
    }
    static QPoint Zelle(int spalte, int tag, int yImTag = 5)
    {
        return QPoint((spalte - 1) * 100 + 50, 35 + (tag - 1) * 10 + yImTag);
    }
    void Rad(int winkel)
    {
        const QPointF p(300, 200);
        QWheelEvent e(p, J().mapToGlobal(p), QPoint(), QPoint(0, winkel), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&J(), &e);
    }
};

// How much of a cell is drawn dark (text and symbols).
int Tinte(const QImage& bild, const QRect& zelle)
{
    int n = 0;
    for (int y = zelle.top(); y <= zelle.bottom(); ++y)
        for (int x = zelle.left(); x <= zelle.right(); ++x)
            n += qGray(bild.pixel(x, y)) < 110 ? 1 : 0;
    return n;
}

// The window paints at the screen's device pixel ratio what the painter
// draws at ratio 1: the same texts in every cell, none spilling into its
// neighbours, the appointments drawn. (CTest also runs this at scale 1.5.)
TEST_F(JahrFenster, BildInGeraetepixelnGleichDemBeiMassstabEins)
{
    TerminAnhaengen(TypNormal, S(2015, 3, 10) + 0.5, "Zahnarzt");
    TerminAnhaengen(TypJaehrlich, S(1990, 7, 4), "Geburtstag");
    TagCacheNeu();
    Oeffnen(2015);
    J().resize(1200, 700);
    QApplication::processEvents();
    const qreal verhaeltnis = J().devicePixelRatioF();
    const QImage& bild = J().Bild();
    ASSERT_EQ(bild.size(), (QSizeF(J().size()) * verhaeltnis).toSize());
    EXPECT_EQ(bild.devicePixelRatio(), verhaeltnis);

    QImage bezug = Malbild(J().size(), 1);
    {
        QPainter p(&bezug);
        JahresUebersichtMalen(p, J().size(), JUStartMonat, MalOptionenAusEinstellungen(), JahresuebersichtDesign);
    }
    const JahresRaster& r = J().Raster();
    // A cell's place on the picture's device pixels.
    const auto fein = [verhaeltnis](const QRect& z) {
        return QRectF(QPointF(z.topLeft()) * verhaeltnis, QSizeF(z.size()) * verhaeltnis).toRect();
    };
    const double flaeche = verhaeltnis * verhaeltnis;
    for (int spalte = 1; spalte <= 12; ++spalte)
        for (int tag = 1; tag <= 28; ++tag) {
            SCOPED_TRACE(testing::Message() << "column " << spalte << ", day " << tag);
            const QRect zelle = ZellenRechteck(r, spalte, tag);
            const double a = Tinte(bezug, zelle) * flaeche;
            const double b = Tinte(bild, fein(zelle));
            EXPECT_LE(std::abs(a - b), a * 0.4 + 8) << a << " against " << b;
        }
    // The appointment and the birthday are drawn: their cells hold more
    // than a cell without entries of the same weekday.
    EXPECT_GT(Tinte(bild, fein(ZellenRechteck(r, 3, 10))), Tinte(bild, fein(ZellenRechteck(r, 3, 17))) + 10);
    EXPECT_GT(Tinte(bild, fein(ZellenRechteck(r, 7, 4))), Tinte(bild, fein(ZellenRechteck(r, 7, 11))) + 10);
}

TEST_F(JahrFenster, JahrKnopfOeffnetNichtModalAmGemerktenMonat)
{
    Oeffnen(2015);
    EXPECT_EQ(J().windowTitle(), QStringLiteral("Taviro Jahresübersicht"));
    EXPECT_FALSE(J().isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(JUStartMonat, 2015 * 12);
    EXPECT_EQ(J().Raster().monat(1), 1);
    EXPECT_EQ(J().Raster().jahr(12), 2015);
    EXPECT_EQ(J().Bild().size(), J().size());
    EXPECT_FALSE(J().Image1->isVisible());

    // Without a kept month the current month is the third column.
    J().close();
    TagSetzen(f->BtnJUe, 0);
    J().FormCreate();
    BtnJahresUebersichtClick();
    const QDate heuteDatum = datum::ZuDatum(heute);
    const int m = heuteDatum.year() * 12 + heuteDatum.month() - 1;
    EXPECT_EQ(JUStartMonat, m - 2);
}

TEST_F(JahrFenster, TastenUndRadVerschiebenDieMonate)
{
    Oeffnen(2015);
    struct Schritt {
        const char* was;
        std::function<void()> tun;
        int start;  // JUStartMonat afterwards
    };
    const int jan2015 = 2015 * 12;
    const Schritt schritte[] = {
        {"Bild ab", [&] { QTest::keyClick(&J(), Qt::Key_PageDown); }, jan2015 + 12},
        {"rechts", [&] { QTest::keyClick(&J(), Qt::Key_Right); }, jan2015 + 13},
        {"links", [&] { QTest::keyClick(&J(), Qt::Key_Left); }, jan2015 + 12},
        {"Bild auf", [&] { QTest::keyClick(&J(), Qt::Key_PageUp); }, jan2015},
        {"Rad vom Nutzer weg", [&] { Rad(120); }, jan2015 - 1},
        {"Rad zum Nutzer", [&] { Rad(-240); }, jan2015 + 1},
        {"halbe Raste", [&] { Rad(-60); }, jan2015 + 1},
        {"zweite halbe Raste", [&] { Rad(-60); }, jan2015 + 2},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        EXPECT_EQ(JUStartMonat, s.start);
        EXPECT_EQ(J().Raster().ersterMonat, s.start);
        // The main window keeps the month through its year button.
        EXPECT_EQ(TagVon(f->BtnJUe), s.start);
    }
    // PageDown from January 2015: January to December 2016.
    J().StartMonatSetzen(jan2015);
    QTest::keyClick(&J(), Qt::Key_PageDown);
    EXPECT_EQ(J().Raster().monat(1), 1);
    EXPECT_EQ(J().Raster().jahr(1), 2016);
    EXPECT_EQ(J().Raster().jahr(12), 2016);

    // The picture follows the months: another year, another picture.
    const QImage vorher = J().Bild();
    QTest::keyClick(&J(), Qt::Key_PageDown);
    EXPECT_NE(J().Bild(), vorher);

    // F5: the current month in the third column again.
    QTest::keyClick(&J(), Qt::Key_F5);
    EXPECT_EQ(JUStartMonat, JahresStartMonat(datum::ZuDatum(heute)));

    // Esc closes.
    QTest::keyClick(&J(), Qt::Key_Escape);
    EXPECT_FALSE(J().isVisible());
}

TEST_F(JahrFenster, LupeFolgtDemGedrueckten)
{
    Oeffnen(2015);
    // Only while a button is held.
    QTest::mouseMove(&J(), Zelle(2, 10));
    EXPECT_FALSE(J().GewaehlterTag());
    EXPECT_FALSE(J().Image1->isVisible());

    QTest::mousePress(&J(), Qt::LeftButton, {}, Zelle(2, 10));
    ASSERT_EQ(J().GewaehlterTag(), S(2015, 2, 10));
    EXPECT_TRUE(J().Image1->isVisible());
    const std::array<int, 5> h = LupenHoehen(S(2015, 2, 10));
    EXPECT_EQ(J().LupenTagHoehen(), h);
    EXPECT_EQ(J().Image1->size(), QSize(kLupenBildBreite, LupenBildHoehe(h)));
    EXPECT_EQ(J().Image1->x(), 250);  // right of column 2
    EXPECT_EQ(J().Image1->y(), LupenOben(Zelle(2, 10).y(), h, 0.5, J().height()));

    // Held over February 29 of 2015: no day, the strip stays at 10 February.
    QTest::mouseMove(&J(), Zelle(2, 29));
    EXPECT_EQ(J().GewaehlterTag(), S(2015, 2, 10));
    EXPECT_TRUE(J().Image1->isVisible());

    // Over a day of column 9: the strip moves to the left of that column.
    QTest::mouseMove(&J(), Zelle(9, 20, 2));
    EXPECT_EQ(J().GewaehlterTag(), S(2015, 9, 20));
    EXPECT_EQ(J().Image1->x(), 800 - kLupenTagBreite - 50);
    EXPECT_GE(J().Image1->y(), 0);
    EXPECT_LE(J().Image1->y() + J().Image1->height(), std::max(J().height(), J().Image1->height()));

    QTest::mouseRelease(&J(), Qt::LeftButton, {}, Zelle(9, 20, 2));
    EXPECT_FALSE(J().Image1->isVisible());
    QTest::mouseMove(&J(), Zelle(3, 3));
    EXPECT_EQ(J().GewaehlterTag(), S(2015, 9, 20));
    EXPECT_FALSE(J().Image1->isVisible());
}

TEST_F(JahrFenster, DoppelklickSpringtZumTagUndSchliesst)
{
    Oeffnen(2015);
    const TagPtr vorher = MarkierterTag;
    ASSERT_TRUE(vorher);
    // Before any day was touched: closes without jumping (a press on the
    // header band touches no day).
    QTest::mouseClick(&J(), Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseDClick(&J(), Qt::LeftButton, {}, QPoint(50, 10));
    EXPECT_FALSE(J().isVisible());
    EXPECT_EQ(MarkierterTag, vorher);

    BtnJahresUebersichtClick();
    ASSERT_TRUE(J().isVisible());
    J().resize(1200, 345);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&J()));
    QTest::mouseClick(&J(), Qt::LeftButton, {}, Zelle(7, 14));
    QTest::mouseDClick(&J(), Qt::LeftButton, {}, Zelle(7, 14));
    EXPECT_FALSE(J().isVisible());
    EXPECT_FALSE(J().Image1->isVisible());
    ASSERT_TRUE(MarkierterTag);
    EXPECT_EQ(datum::Tag(MarkierterTag->date), S(2015, 7, 14));
    ASSERT_GE(C().caretIndex(), 0);
    EXPECT_EQ(ItemDatum(C().caretIndex()), S(2015, 7, 14));
    EXPECT_EQ(C().markierteAnzahl(), 1);
}

TEST_F(JahrFenster, NeuFuellenErneuertBildVerstecktOhneMalen)
{
    Oeffnen(2015);
    const QImage vorher = J().Bild();
    TerminListe::Container liste;
    auto t = std::make_shared<TTermin>();
    t->Typ = TypNormal;
    t->Text = QStringLiteral("Neu im März");
    t->DatumZeit = S(2015, 3, 4);
    liste.push_back(t);
    AlleTermine.ersetzen(std::move(liste));
    CneuFuellenClick(C());
    EXPECT_NE(J().Bild(), vorher);

    // Hidden, nothing is painted until the next show.
    J().close();
    CneuFuellenClick(C());
    EXPECT_TRUE(J().Bild().isNull());
    BtnJahresUebersichtClick();
    EXPECT_EQ(J().Bild().size(), J().size());
}

TEST_F(JahrFenster, DesignNeuLadenWaehrendSichtbar)
{
    // The 3-second reload of the design box reloads "Jahresuebersicht"
    // while the overview is visible and rebuilds its picture; the day
    // list's design stays.
    Oeffnen(2015);
    const QImage geladen = J().Bild();
    const int hoehe = JahresuebersichtDesign.TagGenerell.I_Standardhoehe;
    const int listenHoehe = AktuellesDesign.TagGenerell.I_Standardhoehe;
    JahresuebersichtDesign = GesamtDesign{};
    J().FormShow();
    ASSERT_NE(J().Bild(), geladen);
    AktuellesDesign.TagGenerell.I_Standardhoehe = listenHoehe + 7;

    f->DesignRefreshTimer->setInterval(1);
    f->Alle5SekundenDesignneuladen1->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return JahresuebersichtDesign.TagGenerell.I_Standardhoehe == hoehe; }));
    f->Alle5SekundenDesignneuladen1->setChecked(false);
    EXPECT_EQ(J().Bild(), geladen);
    EXPECT_EQ(AktuellesDesign.TagGenerell.I_Standardhoehe, listenHoehe + 7);
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
}

TEST(JahrFensterLage, PlatzBleibtGespeichert)
{
    // The window keeps its place in its own section of the settings file
    // from one run to the next.
    QTemporaryDir ordner;
    IniSpeicher speicher;
    ASSERT_TRUE(speicher.DateiSetzen(ordner.filePath(QStringLiteral("settings.ini"))));
    const int altStart = JUStartMonat;
    const QRect platz(40, 50, 900, 500);
    {
        TFormJahresUebersicht fenster(&speicher);
        fenster.show();
        fenster.setGeometry(platz);
        fenster.close();
    }
    TFormJahresUebersicht wieder(&speicher);
    wieder.show();
    EXPECT_EQ(wieder.geometry(), platz);
    wieder.close();
    JUStartMonat = altStart;
}

}  // namespace
