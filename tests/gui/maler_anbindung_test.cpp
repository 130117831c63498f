// The painter as the main window uses it: options read from the settings
// window, and one row of the day list painted into its hit map.
#include "app/hauptfenster.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesmaler_anbindung.h"
#include "daylist/trefferkarte.h"
#include "dialogs/einstellungsfenster.h"
#include "maler_hilfe.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/inispeicher.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace malertest;

TEST(MalerAnbindung, OptionenOhneFensterSindDieVorgaben)
{
    // The defaults apply only while no settings window exists, so a Form3 left set by an earlier
    // test stops this one here.
    ASSERT_EQ(Form3, nullptr);
    const MalOptionen o = MalOptionenAusEinstellungen();
    EXPECT_FALSE(o.kategorieFarben);
    EXPECT_TRUE(o.kwNummern);
    EXPECT_EQ(o.heute, datum::HeuteSerial());
    EXPECT_TRUE(o.sicht.ShowJ);
}

TEST(MalerAnbindung, OptionenAusDemEinstellungsfenster)
{
    TForm3 fenster(nullptr);
    // The options are read through the global Form3 while the window itself lives on the stack;
    // the pointer therefore goes back to null right after the reading, before the window is
    // destroyed.
    Form3 = &fenster;
    fenster.ModifyFontColor->setChecked(true);
    fenster.ShowKWNummern->setChecked(false);
    // Any text will do here: "abc" is no complete address, yet syncEingerichtet is expected to be
    // true.
    fenster.ServerURL->setText(QStringLiteral("abc"));
    TagSetzen(fenster.TermineSortieren, 1);
    // Only item 5 is unchecked. The moon phases start at item 4, so it lands in mond[5 - 4] =
    // mond[1]; an offset wrong by one would move the false to a neighbour.
    for (int i = 0; i < fenster.SpecialFT->count(); ++i)
        fenster.SpecialFT->item(i)->setCheckState(i == 5 ? Qt::Unchecked : Qt::Checked);
    const MalOptionen o = MalOptionenAusEinstellungen();
    Form3 = nullptr;
    EXPECT_TRUE(o.kategorieFarben);
    EXPECT_FALSE(o.kwNummern);
    EXPECT_TRUE(o.syncEingerichtet);
    EXPECT_TRUE(o.flacheHintergruende);
    // Items 4 to 7: full moon, last quarter, new moon, first quarter.
    EXPECT_TRUE(o.mond[0]);
    EXPECT_FALSE(o.mond[1]);
    EXPECT_TRUE(o.mond[2]);
    EXPECT_TRUE(o.mond[3]);
}

TEST(MalerAnbindung, TageslistenZeileFuelltDieTrefferkarte)
{
    const DesignSicherung sicherung;
    // These globals decide which day a row stands for; the last lines of the test write the old
    // values back for the tests that follow.
    const double altHeute = Heute;
    const int altVersatz = TagVersatz;
    const int altSpanne = HalbeSpanne;
    AktuellesDesign = Grunddesign();
    TagesFarbenUebernehmen();
    const int heute = datum::HeuteSerial();
    Heute = heute;
    TagVersatz = 0;
    HalbeSpanne = 15;
    TerminListe::Container liste;
    liste.push_back(Termin(TypNormal, QStringLiteral("Heute"), heute));
    AlleTermine.ersetzen(std::move(liste));
    TagCacheNeu();
    // With no selected day and an empty hit map, whatever is found in them below comes from
    // painting this one row.
    MarkierterTag.reset();
    TageslistenTreffer.leeren();

    TagesListe C;
    C.resize(400, 300);
    // 2 * 15 + 1 = 31 rows, so index 15 is the middle one, and with TagVersatz 0 it stands for
    // today.
    C.neuAufbauen(2 * HalbeSpanne + 1);
    C.setTopIndex(HalbeSpanne);
    QImage img = Bild(400, 40);
    {
        QPainter p(&img);
        TageslistenZeileMalen(C, p, HalbeSpanne, QRect(0, 0, 400, 40), {}, false, -1);
    }
    const auto t = TageslistenTreffer.treffer(heute, QPoint(5, 6));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->termin, AlleTermine[0]);
    // Unlike the year overview, painting today's row in the day list selects that day when none is
    // selected.
    EXPECT_EQ(MarkierterTag->date, heute);
    EXPECT_EQ(Px(img, 0, 10), AktuellesDesign.TagGenerell.C_HeutemarkierungHG);

    MarkierterTag.reset();
    TageslistenTreffer.leeren();
    AlleTermine.clear();
    TagCacheNeu();
    Heute = altHeute;
    TagVersatz = altVersatz;
    HalbeSpanne = altSpanne;
}

TEST(MalerAnbindung, HauptfensterSchalterUndTageswechsel)
{
    const DesignSicherung sicherung;
    AktuellesDesign = Grunddesign();
    TagesFarbenUebernehmen();
    TForm1 fenster;
    Form1 = &fenster;
    // ShowM is left alone, so its staying true shows that the switches are read one by one.
    fenster.ShowJ->setChecked(false);
    EXPECT_FALSE(MalOptionenAusEinstellungen().sicht.ShowJ);
    EXPECT_TRUE(MalOptionenAusEinstellungen().sicht.ShowM);

    // While the day change re-initialises the window the rows stay empty.
    TagSetzen(&fenster, 17);
    TagesListe C;
    C.neuAufbauen(2 * HalbeSpanne + 1);
    QImage img = Bild(300, 40);
    {
        QPainter p(&img);
        TageslistenZeileMalen(C, p, 0, QRect(0, 0, 300, 40), {}, false, -1);
    }
    Form1 = nullptr;
    // The white pixels must fill the whole area, 300 * 40 = 12000; a single pixel of another
    // colour fails the test.
    EXPECT_EQ(Anzahl(img, img.rect(), 0xFFFFFF), 300 * 40);
    MarkierterTag.reset();
    TageslistenTreffer.leeren();
}
