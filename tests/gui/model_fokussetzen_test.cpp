/*
 * Checks on a small two-tab window that FokusSetzen moves the focus only to a control that is
 * enabled and shown with all its parents, and otherwise leaves it where it was.
 */
#include "platform/ui/fokussetzen.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Fenster {
    // Held by value: the layouts and tabs below hand the other widgets to it as descendants, so
    // its destructor deletes them.
    QWidget fenster;
    QTabWidget* tabs = new QTabWidget;
    QLineEdit* sichtbar = new QLineEdit;
    QLineEdit* verdeckt = new QLineEdit;  // on the tab page not shown
    QLineEdit* gesperrt = new QLineEdit;

    Fenster()
    {
        auto* seite1 = new QWidget;
        auto* layout = new QVBoxLayout(seite1);
        layout->addWidget(sichtbar);
        layout->addWidget(gesperrt);
        gesperrt->setEnabled(false);
        auto* seite2 = new QWidget;
        (new QVBoxLayout(seite2))->addWidget(verdeckt);
        tabs->addTab(seite1, QStringLiteral("eins"));
        tabs->addTab(seite2, QStringLiteral("zwei"));
        (new QVBoxLayout(&fenster))->addWidget(tabs);
    }
};

TEST(FokusSetzen, OnlyControlsThatShowAndCanTakeIt)
{
    Fenster f;
    f.fenster.show();
    EXPECT_TRUE(AlleElternSichtbar(f.sichtbar));
    EXPECT_FALSE(AlleElternSichtbar(f.verdeckt));
    // Null counts as visible, so a walk up the parents can end there.
    EXPECT_TRUE(AlleElternSichtbar(nullptr));

    FokusSetzen(f.sichtbar);
    EXPECT_EQ(f.fenster.focusWidget(), f.sichtbar);
    FokusSetzen(f.verdeckt);
    EXPECT_EQ(f.fenster.focusWidget(), f.sichtbar);
    FokusSetzen(f.gesperrt);
    EXPECT_EQ(f.fenster.focusWidget(), f.sichtbar);
    FokusSetzen(nullptr);

    // The field refused above is accepted once its page is current.
    f.tabs->setCurrentIndex(1);
    FokusSetzen(f.verdeckt);
    EXPECT_EQ(f.fenster.focusWidget(), f.verdeckt);
}

TEST(FokusSetzen, NothingInAHiddenWindow)
{
    Fenster f;
    FokusSetzen(f.sichtbar);
    // focusWidget() also reports focus requested before a window is shown, so null proves that no
    // setFocus() reached the field.
    EXPECT_EQ(f.fenster.focusWidget(), nullptr);
    EXPECT_FALSE(AlleElternSichtbar(f.sichtbar));
}

}  // namespace
