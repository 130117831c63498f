// The day note reached from the day list as a user reaches it: the day
// menu's item writes a note, the day then shows the note symbol, and a
// click on the symbol opens the note again.
#include "maus_hilfe.h"

#include "daylist/tagesmenue.h"
#include "daylist/tagesnotiz.h"
#include "dialogs/tagesnotizfenster.h"

#include <QAction>

using maustest::BeiDialog;

namespace {

struct NotizAmTag : maustest::Tagesliste {
    void SetUp() override
    {
        maustest::Tagesliste::SetUp();
        Form7 = new TForm7(f.get());
        Form7->Meldung = [this](const QString& m) { meldungen << m; };
    }
    void TearDown() override
    {
        delete Form7;
        Form7 = nullptr;
        maustest::Tagesliste::TearDown();
    }
    QString Datei(int tag) const { return TagesNotizDatei(double(tag)); }
    // The note symbol of the day as drawn; nothing when it is not drawn.
    std::optional<QPoint> Symbol(int tag)
    {
        Malen();
        for (const Treffer& t : TageslistenTreffer.alle())
            if (t.datum == tag && t.zone == TrefferZone::Notiz)
                return t.rect.center();
        return std::nullopt;
    }
};

TEST_F(NotizAmTag, MenueSchreibtNotizUndSymbolOeffnetSie)
{
    const int d = heute + 2;
    Klick(Leerstelle(d));
    EXPECT_FALSE(Symbol(d));

    Rechtsklick(Leerstelle(d));
    ASSERT_TRUE(TagesKontextMenue->isVisible());
    BeiDialog<TForm7>([&](TForm7* w) {
        EXPECT_EQ(w->windowTitle(), TagesNotizTitel(double(d)));
        QTest::keyClicks(w->Memo1, QStringLiteral("Geburtstag Oma"));
        QTest::mouseClick(w->dxButton1, Qt::LeftButton);
    });
    Waehlen(TagesKontextMenue, "NeueNotiz1");
    EXPECT_TRUE(QFile::exists(Datei(d)));
    EXPECT_TRUE(GetTag(d)->notizfileavailable);
    const std::optional<QPoint> symbol = Symbol(d);
    ASSERT_TRUE(symbol);

    // A click on the symbol opens the note; emptying it removes the symbol.
    bool geoeffnet = false;
    BeiDialog<TForm7>([&](TForm7* w) {
        geoeffnet = true;
        EXPECT_EQ(w->Memo1->toPlainText(), QStringLiteral("Geburtstag Oma\n"));
        QTest::mouseClick(w->dxButton4, Qt::LeftButton);
    });
    Klick(*symbol);
    EXPECT_TRUE(geoeffnet);
    EXPECT_FALSE(QFile::exists(Datei(d)));
    EXPECT_FALSE(GetTag(d)->notizfileavailable);
    EXPECT_FALSE(Symbol(d));
}

TEST_F(NotizAmTag, MenuepunktNurFuerEinenTag)
{
    Klick(Leerstelle(heute + 1));
    Klick(Leerstelle(heute + 3), Qt::ShiftModifier);
    Rechtsklick(Leerstelle(heute + 2));
    ASSERT_TRUE(TagesKontextMenue->isVisible());
    EXPECT_FALSE(TagesKontextMenue->findChild<QAction*>(QStringLiteral("NeueNotiz1"))->isEnabled());
    TagesKontextMenue->hide();

    Klick(Leerstelle(heute + 2));
    Rechtsklick(Leerstelle(heute + 2));
    ASSERT_TRUE(TagesKontextMenue->isVisible());
    EXPECT_TRUE(TagesKontextMenue->findChild<QAction*>(QStringLiteral("NeueNotiz1"))->isEnabled());
    TagesKontextMenue->hide();
}

}  // namespace
