// The multi-day save dialog: the button copies the four boxes into the
// flags, Esc clears them, Ctrl+Enter and Ctrl+S save, plain S does not close.
#include "dialogs/mehrtagspeichern.h"

#include <QTest>
#include "modalhilfe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The flags live in a global array outside the form, so SetUp clears them before each test;
// otherwise one test would see the choice of the one before.
class Form8Test : public ::testing::Test {
protected:
    TForm8 f;

    void SetUp() override { MehrtagSpeichernAuswahl = {false, false, false, false}; }

    // Shows the dialog modally, ticks boxes 1 and 3, runs aktion; a dialog
    // left open is closed by the test.
    int Zeigen(const std::function<void()>& aktion)
    {
        // Returns the dialog's result, or -1 if the action left it open and it was closed from
        // here. Boxes 10 and 12 are not touched, so the expected choice is true, false, true,
        // false.
        return modaltest::Ausfuehren<TForm8>(QStringLiteral("Mehrtägige Termine speichern"), f, [&] {
            f.dxCheckbox9->setChecked(true);
            f.dxCheckbox11->setChecked(true);
            aktion();
        });
    }
};

TEST_F(Form8Test, Beschriftungen)
{
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mehrtägige Termine speichern"));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Welche Termine möchten Sie für die markierten Tage ändern / speichern? "));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("folgende mehrtägige Termine:"));
    for (QCheckBox* c : {f.dxCheckbox9, f.dxCheckbox10, f.dxCheckbox11, f.dxCheckbox12})
        EXPECT_EQ(c->text(), QStringLiteral("-leer-"));
    EXPECT_EQ(f.dxButton1->text(), QStringLiteral("Speichern"));
    EXPECT_TRUE(f.dxButton1->isDefault());
}

TEST_F(Form8Test, SpeichernUebernimmtDieKaestchen)
{
    struct Fall {
        const char* name;
        std::function<void(TForm8&)> taste;
    };
    // The keys go to box 10, which stays unticked: a shortcut that toggled the focused box would
    // show up in the second flag.
    const Fall faelle[] = {
        {"Knopf", [](TForm8& d) { QTest::mouseClick(d.dxButton1, Qt::LeftButton); }},
        {"Strg+Enter", [](TForm8& d) { QTest::keyClick(d.dxCheckbox10, Qt::Key_Return, Qt::ControlModifier); }},
        {"Strg+S", [](TForm8& d) { QTest::keyClick(d.dxCheckbox10, Qt::Key_S, Qt::ControlModifier); }},
        {"Enter", [](TForm8& d) { QTest::keyClick(d.dxCheckbox10, Qt::Key_Return); }},
    };
    for (const Fall& fall : faelle) {
        // The flags start as the exact opposite of the ticked boxes, so each of the four has to be
        // written for the comparison to hold.
        MehrtagSpeichernAuswahl = {false, true, false, true};
        EXPECT_EQ(Zeigen([&] { fall.taste(f); }), QDialog::Accepted) << fall.name;
        EXPECT_EQ(MehrtagSpeichernAuswahl, (std::array<bool, 4>{true, false, true, false})) << fall.name;
    }
}

TEST_F(Form8Test, EscLoeschtAlleFlags)
{
    // Boxes 1 and 3 are ticked while all flags are set. Esc neither keeps the old flags nor copies
    // the boxes: all four end false.
    MehrtagSpeichernAuswahl = {true, true, true, true};
    EXPECT_EQ(Zeigen([&] { QTest::keyClick(f.dxCheckbox9, Qt::Key_Escape); }), QDialog::Rejected);
    EXPECT_EQ(MehrtagSpeichernAuswahl, (std::array<bool, 4>{false, false, false, false}));
}

TEST_F(Form8Test, SOhneStrgSchliesstNicht)
{
    bool offen = false;
    EXPECT_EQ(Zeigen([&] {
        QTest::keyClick(f.dxCheckbox9, Qt::Key_S);
        // Visibility is noted inside the action, since the dialog is closed by the time Zeigen
        // returns.
        offen = f.isVisible();
    }), -1);
    EXPECT_TRUE(offen);
    EXPECT_EQ(MehrtagSpeichernAuswahl, (std::array<bool, 4>{false, false, false, false}));
}

}  // namespace
