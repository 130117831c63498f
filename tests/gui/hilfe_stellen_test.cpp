// The help opens at its topic: each place other windows ask for is a
// heading of the shipped help files, the window shows it at the top of its
// page, and the editor's F1 and "Hilfe" ask for the section of its page.
#include "dialogs/hilfefenster.h"
#include "dialogs/terminform.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Stelle {
    const char* name;
    const HilfeStelle* stelle;
};

class HilfeAnStelle : public ::testing::TestWithParam<Stelle> {
protected:
    QTemporaryDir daten;
    QString altDaten = DatenPfad;
    QString altApp = AppPfad;
    void SetUp() override
    {
        DatenPfad = daten.path() + QLatin1Char('/');
        AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    }
    void TearDown() override
    {
        DatenPfad = altDaten;
        AppPfad = altApp;
    }
};

TEST_P(HilfeAnStelle, ZeigtDenAbschnittOben)
{
    const HilfeStelle& s = *GetParam().stelle;
    TForm6 f(nullptr);
    f.resize(600, 400);
    f.StelleZeigen(s);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    ASSERT_EQ(f.PageControl1->currentIndex(), s.seite);
    QTextEdit* const seiten[] = {f.Memo1, f.Memo2, f.Memo3};
    QTextEdit* feld = seiten[s.seite];
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->textCursor().block().text().trimmed(), s.ueberschrift) << "heading not in the help file";
    const QRect cursor = feld->cursorRect();
    EXPECT_TRUE(feld->viewport()->rect().contains(cursor.center()));
    // At the top, unless the page ends before the heading could get there.
    const QScrollBar* leiste = feld->verticalScrollBar();
    EXPECT_TRUE(cursor.top() < feld->viewport()->height() / 4 || leiste->value() == leiste->maximum())
        << "the heading is not at the top";
}

INSTANTIATE_TEST_SUITE_P(Stellen, HilfeAnStelle,
                         ::testing::Values(Stelle{"Alter", &kHilfeAlter}, Stelle{"Serien", &kHilfeSerien},
                                           Stelle{"Aufgaben", &kHilfeAufgaben},
                                           Stelle{"Markierungen", &kHilfeMarkierungen},
                                           Stelle{"TastenTerminfenster", &kHilfeTastenTerminfenster}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Seite {
    const char* name;
    int index;
    const HilfeStelle* erwartet;
};

class EditorHilfe : public ::testing::TestWithParam<Seite> {};

TEST_P(EditorHilfe, F1UndKnopfFragenNachDemAbschnittDerSeite)
{
    TTerminForm f;
    QStringList gefragt;
    f.HilfeOeffnen = [&](const HilfeStelle& s) { gefragt << s.ueberschrift; };
    TagSetzen(&f, GetParam().index);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::keyClick(f.focusWidget() != nullptr ? f.focusWidget() : &f, Qt::Key_F1);
    QTest::mouseClick(f.HilfeButton, Qt::LeftButton);
    EXPECT_EQ(gefragt, (QStringList{GetParam().erwartet->ueberschrift, GetParam().erwartet->ueberschrift}));
    EXPECT_TRUE(f.isVisible()) << "asking for help keeps the editor open";
}

INSTANTIATE_TEST_SUITE_P(Seiten, EditorHilfe,
                         ::testing::Values(Seite{"Jaehrlich", TTerminForm::SeiteJaehrlich, &kHilfeAlter},
                                           Seite{"Serie", TTerminForm::SeiteSerie, &kHilfeSerien},
                                           Seite{"Aufgabe", TTerminForm::SeiteAufgabe, &kHilfeAufgaben},
                                           Seite{"Termin", TTerminForm::SeiteTermin, &kHilfeMarkierungen}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
