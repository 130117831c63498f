// Every shipped design stays readable: each text colour keeps 4.5:1 and each
// symbol colour 3:1 against every background it is drawn on, and the day
// painter shows the symbols of a dark design on the real rows.
#include "daylist/eintragtexte.h"
#include "dialogs/jahresuebersicht.h"
#include "daylist/symbolfarben.h"
#include "maler_hilfe.h"
#include "model/designfarbe.h"
#include "model/kontrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>

namespace {

using namespace malertest;

// The names serve three tests: Geladen turns each into a design, the contrast suite crosses them
// with kElemente, and NenntJedesMitgelieferteDesign compares them with DesignNamen. That
// comparison is ordered, so a new name has to stand where DesignNamen lists it. The names also
// become part of test names, which allows letters, digits and underscores.
const char* const kDesigns[] = {"Hell", "Jahresuebersicht", "Nacht"};

// A failed load is reported with the design's name but does not stop the test: ASSERT_* needs a
// void function, and this one returns the design. The checks that follow then run on d as
// DesignLaden left it.
GesamtDesign Geladen(const char* name)
{
    GesamtDesign d;
    EXPECT_EQ(DesignLaden(QStringLiteral(TAVIRO_PROGRAMMORDNER "/"), QString::fromLatin1(name), d),
              DesignLadeErgebnis::Geladen)
        << name;
    return d;
}

// Gives the bar colour and a second one 16 lower in each channel, so a month heading has to be
// readable on both. The lower colour stops at 0: a channel of 200 becomes 184, one of 10 becomes 0
// instead of going negative.
std::vector<TColor> Monatsbalken(const GesamtDesign& d)
{
    const TColor c = d.TagGenerell.C_MonatsUeberschriftsBalken;
    return {c, FarbeAusRGB(std::max(FarbeRot(c) - 16, 0), std::max(FarbeGruen(c) - 16, 0),
                           std::max(FarbeBlau(c) - 16, 0))};
}

// What the year overview draws behind its days of one kind (three days,
// one of each month's colour variant) while d is the day list's design:
// the colours of a pixel row along the top of each day's cell.
std::function<std::vector<TColor>(const GesamtDesign&)> JahresHintergruende(std::vector<QDate> tage)
{
    // tage is captured by value because the returned function outlives this call: it is stored in
    // kElemente and run later by the test body.
    return [tage](const GesamtDesign& d) {
        DesignSicherung sicherung;
        // The painter below is handed the year design, not d, so d can influence the picture only
        // through what this call sets outside the lambda.
        FarbenUebernehmen(d);
        const QSize groesse(1400, 900);
        // Twelve months per year with no month added, 24312, which stands for January 2026. The
        // kJahr dates lie in January to March of that year and have to move along with it.
        const int startMonat = 2026 * 12;
        QImage img = Bild(groesse.width(), groesse.height());
        QPainter p(&img);
        JahresUebersichtMalen(p, groesse, startMonat, Optionen(), Geladen("Jahresuebersicht"));
        p.end();
        // Needs the same size and start month as the painting call; otherwise the cells computed
        // here would not lie where the days were drawn.
        const JahresRaster raster = RasterFuer(groesse, startMonat);
        std::vector<TColor> gruende;
        for (const QDate& tag : tage) {
            // QRect::right() is the last column inside the cell, hence the <= in the loop. The row
            // just below the cell's top edge has to stay free of glyphs, because a text pixel
            // found there would count as a background.
            const QRect zelle = ZellenRechteck(raster, tag.month(), tag.day());
            for (int x = zelle.left(); x <= zelle.right(); ++x)
                gruende.push_back(Px(img, x, zelle.top() + 1));
        }
        // std::unique drops only neighbouring duplicates, so equal colours have to be brought
        // together first: 5, 7, 5 becomes 5, 5, 7 and then 5, 7. Each background is then checked
        // once instead of once per pixel.
        std::sort(gruende.begin(), gruende.end());
        gruende.erase(std::unique(gruende.begin(), gruende.end()), gruende.end());
        return gruende;
    };
}

// The pointer to member picks the day element, so one function serves the six year entries of
// kElemente. The loaded design is a temporary; the colour is returned by value and does not refer
// to it.
TColor JahresSchrift(const NDEinzelTagInfos NDEinzelTagInfoListe::*element)
{
    return (Geladen("Jahresuebersicht").EinzelTagInfos.*element).F_Font.color;
}

// The dates have to fall on the weekday kind their list stands for, here a Tuesday and two
// Wednesdays, or a font would be measured against another kind's cell. The three lists stand
// before kElemente because its initialisation copies them, and variables in one source file are
// initialised in order.
const std::vector<QDate> kJahrMoFr{QDate(2026, 1, 13), QDate(2026, 2, 11), QDate(2026, 3, 11)};
const std::vector<QDate> kJahrSa{QDate(2026, 1, 17), QDate(2026, 2, 14), QDate(2026, 3, 14)};
const std::vector<QDate> kJahrSo{QDate(2026, 1, 18), QDate(2026, 2, 15), QDate(2026, 3, 15)};

// One colour the painter draws and the backgrounds it is drawn on.
struct Element {
    // Second half of the test name, so it has to be unique in kElemente and made of letters,
    // digits and underscores.
    const char* name;
    // Lowest contrast ratio accepted; reaching it exactly is enough.
    double ziel;
    std::function<TColor(const GesamtDesign&)> farbe;
    // Entries that give three values get the day list's backgrounds; a fourth value replaces them,
    // as for the month bars and the selection fill.
    std::function<std::vector<TColor>(const GesamtDesign&)> gruende = TagesHintergruende;
};

// A text of the year overview's design on the days of tage.
Element JahresElement(const char* name, const NDEinzelTagInfos NDEinzelTagInfoListe::*element,
                      std::vector<QDate> tage)
{
    // Nothing is loaded or painted here. Both functions run when the test body calls them, the
    // first ignoring the day list's design and the second using it for FarbenUebernehmen.
    return {name, kTextKontrast, [element](const GesamtDesign&) { return JahresSchrift(element); },
            JahresHintergruende(std::move(tage))};
}

// One row per colour and use; with three designs the 35 rows make 105 tests. The test parameters
// point into this array, so it has to live as long as the program. Text and category colours are
// held to kTextKontrast, outlines and the tick to kSymbolKontrast. Mondrand and Hakenkasten read
// the same field, rand, and so pass or fail together.
const Element kElemente[] = {
    {"TageszahlMoFr", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_TageszahlMoFr.F_Font.color; }},
    {"TageszahlSa", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_TageszahlSa.F_Font.color; }},
    {"TageszahlSo", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_TageszahlSo.F_Font.color; }},
    {"TageszahlFt", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_TageszahlFt.F_Font.color; }},
    {"WochentagMoFr", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_WochentagMoFr.F_Font.color; }},
    {"WochentagSa", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_WochentagSa.F_Font.color; }},
    {"WochentagSo", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_WochentagSo.F_Font.color; }},
    {"WochentagFt", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_WochentagFt.F_Font.color; }},
    {"Monatsname", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_Monatsname.F_Font.color; }},
    {"WochenNummer", kTextKontrast, [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_WochenNummer.F_Font.color; }},
    {"WochenNummerJahr", kTextKontrast,
     [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_WochenNummerJahr.F_Font.color; }},
    {"TagImJahrNummer", kTextKontrast,
     [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_TagImJahrNummer.F_Font.color; }},
    {"Feiertage", kTextKontrast,
     [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_BerechneteFeiertage.F_Font.color; }},
    {"MonatsUeberschrift", kTextKontrast,
     [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_MonatsUeberschrift.F_Font.color; }, Monatsbalken},
    {"MonatsUeberschriftJahreszahl", kTextKontrast,
     [](const GesamtDesign& d) { return d.EinzelTagInfos.ETI_MonatsUeberschriftJahreszahl.F_Font.color; },
     Monatsbalken},
    {"NormaleTermine", kTextKontrast,
     [](const GesamtDesign& d) { return d.TermineInfos.TI_NormaleTermine.F_Font.color; }},
    {"JaehrlicheTermine", kTextKontrast,
     [](const GesamtDesign& d) { return d.TermineInfos.TI_JaehrlicheTermine.F_Font.color; }},
    {"Serientermine", kTextKontrast, [](const GesamtDesign& d) { return d.TermineInfos.TI_Serientermine.F_Font.color; }},
    {"NormaleTermineMarkiert", kTextKontrast,
     [](const GesamtDesign& d) { return d.TermineInfos.TI_NormaleTermine.F_FontMarkiert.color; },
     [](const GesamtDesign&) { return std::vector<TColor>{kAuswahlFuellung}; }},
    {"JaehrlicheTermineMarkiert", kTextKontrast,
     [](const GesamtDesign& d) { return d.TermineInfos.TI_JaehrlicheTermine.F_FontMarkiert.color; },
     [](const GesamtDesign&) { return std::vector<TColor>{kAuswahlFuellung}; }},
    {"SerientermineMarkiert", kTextKontrast,
     [](const GesamtDesign& d) { return d.TermineInfos.TI_Serientermine.F_FontMarkiert.color; },
     [](const GesamtDesign&) { return std::vector<TColor>{kAuswahlFuellung}; }},
    {"ErledigteTermine", kTextKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).erledigt; }},
    {"KategorieRot", kTextKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).kategorien[0]; }},
    {"KategorieGruen", kTextKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).kategorien[1]; }},
    {"KategorieBlau", kTextKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).kategorien[2]; }},
    {"KategorieGelb", kTextKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).kategorien[3]; }},
    {"Mondrand", kSymbolKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).rand; }},
    {"Hakenkasten", kSymbolKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).rand; }},
    {"Haken", kSymbolKontrast, [](const GesamtDesign& d) { return SymbolFarbenFuer(d).haken; }},
    // The year overview draws its days with its own design, whatever the
    // day list's design d is.
    JahresElement("JahrTageszahlMoFr", &NDEinzelTagInfoListe::ETI_TageszahlMoFr, kJahrMoFr),
    JahresElement("JahrTageszahlSa", &NDEinzelTagInfoListe::ETI_TageszahlSa, kJahrSa),
    JahresElement("JahrTageszahlSo", &NDEinzelTagInfoListe::ETI_TageszahlSo, kJahrSo),
    JahresElement("JahrWochentagMoFr", &NDEinzelTagInfoListe::ETI_WochentagMoFr, kJahrMoFr),
    JahresElement("JahrWochentagSa", &NDEinzelTagInfoListe::ETI_WochentagSa, kJahrSa),
    JahresElement("JahrWochentagSo", &NDEinzelTagInfoListe::ETI_WochentagSo, kJahrSo),
};

class DesignKontrast : public ::testing::TestWithParam<std::tuple<const char*, const Element*>> {};

TEST_P(DesignKontrast, HaeltDasMindestmass)
{
    const auto [name, element] = GetParam();
    const GesamtDesign d = Geladen(name);
    const TColor farbe = element->farbe(d);
    // EXPECT lets the loop go on, so one run names each background that is too close. A gruende
    // function has to return at least one colour for anything to be compared. The hex values in
    // the message hold red in the lowest byte: 0xff is pure red.
    for (const TColor grund : element->gruende(d))
        EXPECT_GE(Kontrast(farbe, grund), element->ziel)
            << std::hex << "colour 0x" << farbe << " on 0x" << grund;
}

std::vector<const Element*> AlleElemente()
{
    // The loop below has to bind its element by reference; the address of a by-value copy would
    // point to a variable that is gone after the pass.
    std::vector<const Element*> v;
    for (const Element& e : kElemente)
        v.push_back(&e);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignKontrast,
                         ::testing::Combine(::testing::ValuesIn(kDesigns), ::testing::ValuesIn(AlleElemente())),
                         [](const auto& info) {
                             // Yields names such as Hell_TageszahlMoFr, so a failure shows the
                             // design and the element without decoding an index.
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param)->name;
                         });

TEST(DesignKontrastListe, NenntJedesMitgelieferteDesign)
{
    // Guards the list the other tests run on: a design added to the program folder without an
    // entry in kDesigns fails here instead of going unmeasured.
    QStringList erwartet;
    for (const char* name : kDesigns)
        erwartet << QString::fromLatin1(name);
    EXPECT_EQ(DesignNamen(QStringLiteral(TAVIRO_PROGRAMMORDNER "/")), erwartet);
}

TEST(DesignKontrastListe, TextAufDenMehrtagesbalkenBleibtLesbar)
{
    // The bars take their colours from the palette, whatever the design;
    // their text is made readable on each of them.
    for (const char* name : kDesigns) {
        const GesamtDesign d = Geladen(name);
        const TColor text = d.TermineInfos.MTI_MehrtaegigeTermine.F_Font.color;
        // Depths 0 to 11 are tried. Each bar is passed to LesbareFarbe on its own, so the text may
        // get a different colour on each; the adjusted colour is measured, not the one stored in
        // the design.
        for (int tiefe = 0; tiefe < 12; ++tiefe) {
            const TColor balken = get_D_MT_Color(tiefe);
            EXPECT_GE(Kontrast(LesbareFarbe(text, {balken}, kTextKontrast), balken), kTextKontrast)
                << name << " depth " << tiefe;
        }
    }
}

TEST(Kontrast, GrenzenUndAnpassung)
{
    // The two ends of the scale: black on white gives 21, and a colour on itself gives 1. The
    // inputs are greys, black and white, whose channels are equal, so the byte order plays no
    // part.
    EXPECT_NEAR(Kontrast(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(Kontrast(0x808080, 0x808080), 1.0, 1e-9);
    EXPECT_NEAR(Kontrast(0xFFFFFF, 0x767676), 4.54, 0.01);
    // A colour that already stands out is kept; one that does not moves
    // towards black or white until it does.
    EXPECT_EQ(LesbareFarbe(0x000000, {0xFFFFFF}, kTextKontrast), 0x000000);
    // Mid grey on this dark grey reaches only about 3.3:1, below the 4.5 asked for, so
    // LesbareFarbe has to change it.
    const TColor angepasst = LesbareFarbe(0x808080, {0x303030}, kTextKontrast);
    EXPECT_NE(angepasst, 0x808080);
    EXPECT_GE(Kontrast(angepasst, 0x303030), kTextKontrast);
}

// The new moon on a weekday row of the dark design: the outline around the
// black disc stands out from the row.
TEST(DesignKontrastMaler, NeumondIstAufDunklemDesignSichtbar)
{
    DesignSicherung sicherung;
    GesamtDesign d = Geladen("Nacht");
    FarbenUebernehmen(d);
    TagPtr tag = Tag(QDate(2026, 1, 13));  // a Tuesday
    tag->mondphase = 2;
    QImage img = Bild(300, 40);
    Malen(img, d, tag, QRect(0, 0, 300, 40), Optionen(), {}, Zeichenziel::Suchliste);
    // Read from the painted image, so the comparison uses the row as drawn. The point has to lie
    // clear of text and symbols.
    const TColor grund = Px(img, 200, 3);
    const TColor rand = SymbolFarbenFuer(d).rand;
    // Looks in the 20 by 16 pixels at the row's top right corner for the exact outline colour.
    // Asking for more than ten pixels keeps a few chance matches from passing as an outline.
    EXPECT_GT(Anzahl(img, QRect(280, 0, 20, 16), rand), 10);
    EXPECT_GE(Kontrast(rand, grund), kSymbolKontrast);
}

}  // namespace
