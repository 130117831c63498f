// Visibility toggles and row heights of days.

#include "daylist/tageshoehe.h"

#include "app/hauptfenster.h"
#include "daylist/tagbereich.h"
#include "model/tagcache.h"
#include "model/terminliste.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <memory>
#include <gtest/gtest.h>

namespace {

constexpr int kErsterJanuar2014 = 41640;
constexpr int kZweiterJanuar2014 = kErsterJanuar2014 + 1;
constexpr int kDritterJanuar2014 = kErsterJanuar2014 + 2;

// Sets just the fields that the visibility and height tests vary. The other fields keep the
// defaults of TTermin.
TerminPtr Eintrag(int typ, int kategorie = 0, bool checkable = false)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->k = kategorie;
    t->checkable = checkable;
    return t;
}

TEST(Sichtbarkeit, KategorienUndArten)
{
    struct Fall {
        const char* name;
        Sichtschalter schalter;
        int typ;
        int kategorie;
        bool gezeigt;
    };
    // The switches start out on, so a case turns off just what it is about.
    Sichtschalter gruenAus;
    gruenAus.ShowG = false;
    Sichtschalter jaehrlichAus;
    jaehrlichAus.ShowJ = false;
    Sichtschalter alleArtenAus;
    alleArtenAus.ShowJ = alleArtenAus.ShowM = alleArtenAus.ShowST = false;
    Sichtschalter ohneKategorieAus;
    ohneKategorieAus.ShowN = false;
    // An entry has to pass two switches: the one of its category and, for yearly, multi-day and
    // series entries, the one of its kind. A yearly entry of category 2 therefore disappears when
    // either ShowG or ShowJ is off.
    const Fall faelle[] = {
        {"yearly of category 2 with its category off", gruenAus, TypJaehrlich, 2, false},
        {"yearly of category 2 with yearly off", jaehrlichAus, TypJaehrlich, 2, false},
        {"yearly of category 2, all on", Sichtschalter{}, TypJaehrlich, 2, true},
        {"multi-day with its kind off", alleArtenAus, TypMehrtaegig, 0, false},
        {"series with its kind off", alleArtenAus, TypSerie, 0, false},
        {"holiday has no kind toggle", alleArtenAus, TypFeiertag, 0, true},
        {"task has no kind toggle", alleArtenAus, TypAufgabe, 0, true},
        {"holiday follows its category", ohneKategorieAus, TypFeiertag, 0, false},
        {"normal entry follows its category", ohneKategorieAus, TypNormal, 0, false},
        {"other category unaffected", ohneKategorieAus, TypNormal, 4, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(showThisT(f.schalter, *Eintrag(f.typ, f.kategorie)), f.gezeigt);
    }
}

TEST(Sichtbarkeit, WeitereKategorienFolgenIhremMenuepunkt)
{
    Sichtschalter s;
    // The list begins with category 5, so category 7 is looked up at position 7 - 5 = 2.
    s.PopKat = {true, true, false};
    EXPECT_FALSE(KatAktiviert(s, 7));  // the third item
    EXPECT_TRUE(KatAktiviert(s, 5));
    s.PopKat[2] = true;
    EXPECT_TRUE(KatAktiviert(s, 7));
    // Categories without a menu item are shown.
    EXPECT_TRUE(KatAktiviert(s, 8));
    EXPECT_TRUE(KatAktiviert(s, 40));
    EXPECT_TRUE(KatAktiviert(s, -1));
}

TEST(Sichtbarkeit, OhneHauptfensterIstAllesSichtbar)
{
    // These overloads take no switches and ask the main window instead. The test relies on Form1
    // being null; a test that sets Form1 has to reset it.
    EXPECT_TRUE(KatAktiviert(3));
    EXPECT_TRUE(showThisT(*Eintrag(TypSerie, 9)));
    EXPECT_FALSE(StrgGedrueckt());
}

// Calls TagHoehe with a day, a design and switches built by hand, so no global state takes part in
// these heights.
class Hoehe : public ::testing::Test {
protected:
    GesamtDesign d;
    TTag tag;
    Sichtschalter alle;

    void SetUp() override
    {
        // The sizes differ from one another so that a result shows its parts: 20 for the day, 18
        // for the month header, 15 per further normal line and 12 per further yearly line.
        d.TagGenerell.I_Standardhoehe = 20;
        d.TagGenerell.I_MonatsUeberschriftsBalkenHoehe = 18;
        d.EinzelTagInfos.ETI_MonatsUeberschrift.B_Sichtbar = true;
        d.TermineInfos.TI_NormaleTermine.I_AbstandZumNaechsten = 15;
        d.TermineInfos.TI_NormaleTermine.I_AnzahlZeilenBzwSpalten = 1;
        d.TermineInfos.TI_JaehrlicheTermine.I_AbstandZumNaechsten = 12;
        // The second of the month keeps the header out of the sums until a test moves the day to
        // the first.
        tag.date = kZweiterJanuar2014;
    }

    void eintragen(int typ, int anzahl, bool checkable = false)
    {
        for (int i = 0; i < anzahl; ++i)
            tag.termine.push_back(Eintrag(typ, 0, checkable));
    }

    int hoehe(int modus, bool mitMonatsHeader = true)
    {
        // The mode is set on every call, so a test can compare several modes for the same day.
        d.TagGenerell.I_HoehenBerechnung = modus;
        return TagHoehe(tag, mitMonatsHeader, d, alle);
    }
};

TEST_F(Hoehe, ModusDreiStapeltBeideSeiten)
{
    // One side alone: its lines at the normal pitch.
    eintragen(TypJaehrlich, 1);
    tag.feiertagstext = QStringLiteral("Neujahr");
    EXPECT_EQ(hoehe(3), 35);
    // Normal entries beside them: every line counts, the right-hand ones at
    // the yearly pitch, so that no text runs into another.
    eintragen(TypNormal, 2);
    EXPECT_EQ(hoehe(3), 20 + 15 + 2 * 12);
    tag.date = kErsterJanuar2014;
    EXPECT_EQ(hoehe(3), 20 + 15 + 2 * 12 + 18);
    EXPECT_EQ(hoehe(3, false), 20 + 15 + 2 * 12);
    d.EinzelTagInfos.ETI_MonatsUeberschrift.B_Sichtbar = false;
    EXPECT_EQ(hoehe(3), 20 + 15 + 2 * 12);
}

TEST_F(Hoehe, WasEineZeileZaehlt)
{
    // Multi-day and day-colour entries run beside the lines; tasks count
    // only with a due date; several holidays count once.
    eintragen(TypMehrtaegig, 3);
    eintragen(TypTagesfarbe, 3);
    eintragen(TypAufgabe, 2, false);
    EXPECT_EQ(hoehe(1), 20);
    eintragen(TypAufgabe, 1, true);
    eintragen(TypSerie, 1);
    EXPECT_EQ(hoehe(1), 35);
    // Holidays beside the normal entries stack as one line, a yearly entry
    // adds its own.
    eintragen(TypFeiertag, 2);
    EXPECT_EQ(hoehe(2), 20 + 15 + 12);
    eintragen(TypJaehrlich, 1);
    EXPECT_EQ(hoehe(2), 20 + 15 + 2 * 12);
}

TEST_F(Hoehe, SpaltenUndZeilenDerNormalenTermine)
{
    struct Fall {
        int eintraege;
        int hintereinander;
        int zeilen;
    };
    // In mode 0 the setting 3 limits the lines, so 5 entries fill 3 lines and 2 entries fill 2. In
    // mode 1 it is the number of entries in a line, rounded up: 5 entries need 2 lines and 7 need
    // 3. The cases with 5 entries tell the two modes apart.
    const Fall faelle[] = {{7, 0, 3}, {7, 1, 3}, {5, 0, 3}, {5, 1, 2}, {2, 0, 2}, {7, 2, 3}};
    d.TermineInfos.TI_NormaleTermine.I_AnzahlZeilenBzwSpalten = 3;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.eintraege << " entries, mode " << f.hintereinander);
        // The day is shared by all cases, so the entries of the previous case have to go first.
        tag.termine.clear();
        eintragen(TypNormal, f.eintraege);
        d.TermineInfos.TI_NormaleTermine.I_HintereinanderOderUntereinander = f.hintereinander;
        EXPECT_EQ(hoehe(1), 20 + 15 * (f.zeilen - 1));
    }
}

TEST_F(Hoehe, VerborgeneTermineZaehlenNicht)
{
    eintragen(TypNormal, 4);
    // Entries are created with category 0, the one ShowN switches, so all four disappear from the
    // count.
    alle.ShowN = false;
    EXPECT_EQ(hoehe(1), 20);
}

TEST_F(Hoehe, ObergrenzeInJedemModus)
{
    eintragen(TypNormal, 20);
    eintragen(TypJaehrlich, 30);
    // The uncapped heights would be 20 + 19 * 15 = 305 for the normal side and 20 + 29 * 12 = 368
    // for the yearly side.
    EXPECT_EQ(hoehe(3), 255);
    EXPECT_EQ(hoehe(1), 255);
    EXPECT_EQ(hoehe(2), 255);
    d.TagGenerell.I_Standardhoehe = 250;
    tag.date = kErsterJanuar2014;
    // The limit also covers the header and applies without any counting: 250 + 18 = 268 is cut to
    // 255.
    EXPECT_EQ(hoehe(0), 255);
}

TEST_F(Hoehe, OhneSichtbareTermineDieStandardhoehe)
{
    // 7 stands for a value outside the modes 0 to 3; on a day without entries it has to give the
    // same heights as the others.
    for (int modus : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(modus);
        tag.date = kZweiterJanuar2014;
        EXPECT_EQ(hoehe(modus), 20);
        tag.date = kErsterJanuar2014;
        EXPECT_EQ(hoehe(modus), 38);
        EXPECT_EQ(hoehe(modus, false), 20);
    }
}

TEST_F(Hoehe, ModusNullIgnoriertDieTermine)
{
    eintragen(TypNormal, 5);
    tag.feiertagstext = QStringLiteral("Neujahr");
    // Counting the five entries would give 20 + 4 * 15 = 80.
    EXPECT_EQ(hoehe(0), 20);
}

// The day list's own measure, with days built from the global entry list
// and the toggles of the main window.
class Messen : public ::testing::Test {
protected:
    // These members are initialised when the fixture is constructed, before SetUp changes the
    // globals, so they hold the values that TearDown puts back.
    GesamtDesign altDesign = AktuellesDesign;
    double altHeute = Heute;
    int altVersatz = TagVersatz;
    int altSpanne = HalbeSpanne;

    void SetUp() override
    {
        Heute = kErsterJanuar2014;
        TagVersatz = 0;
        HalbeSpanne = 15;
        AktuellesDesign = GesamtDesign{};
        AktuellesDesign.TagGenerell.I_Standardhoehe = 20;
        AktuellesDesign.TagGenerell.I_MonatsUeberschriftsBalkenHoehe = 18;
        AktuellesDesign.EinzelTagInfos.ETI_MonatsUeberschrift.B_Sichtbar = true;
        AktuellesDesign.TermineInfos.TI_NormaleTermine.I_AbstandZumNaechsten = 15;
        AktuellesDesign.TermineInfos.TI_JaehrlicheTermine.I_AbstandZumNaechsten = 12;
        for (int i = 0; i < 3; ++i)
            anlegen(TypNormal, kZweiterJanuar2014, i % 2 == 0 ? 0 : 2);
        // The yearly entries on the 3rd, a day without normal entries, so
        // that each side is measured on its own.
        anlegen(TypJaehrlich, kDritterJanuar2014 - 365, 0);
        anlegen(TypJaehrlich, kDritterJanuar2014 - 365 - 366, 0);  // 3 January 2012
        TagCacheNeu();
    }

    void TearDown() override
    {
        AlleTermine.clear();
        TagCacheNeu();
        AktuellesDesign = altDesign;
        Heute = altHeute;
        TagVersatz = altVersatz;
        HalbeSpanne = altSpanne;
    }

    void anlegen(int typ, int datum, int kategorie)
    {
        TerminPtr t = Eintrag(typ, kategorie);
        t->DatumZeit = datum;
        AlleTermine.append(t);
    }

    int messen(int modus, int tag)
    {
        AktuellesDesign.TagGenerell.I_HoehenBerechnung = modus;
        // Days built under an earlier mode or other switches must not answer this measurement.
        TagCache.Clear();
        // CMeasureItem takes an item, not a day, so the day is converted with the current range.
        return CMeasureItem(DatumItem(tag));
    }
};

TEST_F(Messen, JederModusMisstNachDenTerminen)
{
    EXPECT_EQ(messen(0, kZweiterJanuar2014), 20);
    EXPECT_EQ(messen(1, kZweiterJanuar2014), 50);
    EXPECT_EQ(messen(2, kZweiterJanuar2014), 20);
    EXPECT_EQ(messen(2, kDritterJanuar2014), 32);
    EXPECT_EQ(messen(3, kZweiterJanuar2014), 50);
    EXPECT_EQ(messen(3, kDritterJanuar2014), 35);
    EXPECT_EQ(messen(1, kErsterJanuar2014), 38);
    EXPECT_EQ(GetTagHoehe(kZweiterJanuar2014, true, AktuellesDesign), 50);
}

TEST_F(Messen, SchalterDesHauptfenstersZaehlen)
{
    TForm1 fenster;
    Form1 = &fenster;
    fenster.ShowG->setChecked(false);
    EXPECT_FALSE(KatAktiviert(2));
    EXPECT_EQ(messen(1, kZweiterJanuar2014), 35);
    fenster.ShowJ->setChecked(false);
    EXPECT_EQ(messen(2, kDritterJanuar2014), 20);
    QAction* weitere = fenster.PopKat->addAction(QStringLiteral("Kategorie 5"));
    weitere->setCheckable(true);
    weitere->setChecked(false);
    EXPECT_FALSE(KatAktiviert(5));
    EXPECT_TRUE(KatAktiviert(6));
    Form1 = nullptr;
}

}  // namespace
