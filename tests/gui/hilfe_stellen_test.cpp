// The help opens at its topic: each place other windows ask for is a
// heading of the shipped help files, the window shows it at the top of its
// page, the editor's F1 and "Hilfe" ask for the section of its page, F1 of
// the settings window for the section of its page, F1 of the search window
// and the year overview for theirs, and F1 in the main window opens the
// help at the section of its tab or of the marked days.
#include "app/hauptfenster.h"
#include "app/hilfeanbindung.h"
#include "app/tastenkuerzel.h"
#include "daylist/formshow.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/hilfefenster.h"
#include "dialogs/jahresuebersicht.h"
#include "dialogs/suchfenster.h"
#include "dialogs/terminform.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"

#include "fensterheim.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <string>

namespace {

// The name ends up in the test's name. The place is held by pointer because the table is built
// during static initialisation: an address can be taken before the constant behind it has been
// constructed.
struct Stelle {
    const char* name;
    const HilfeStelle* stelle;
};

// The shipped help files, read from the program folder.
class Hilfedateien : public Fensterheim {
protected:
    void SetUp() override
    {
        Fensterheim::SetUp();
        // Set after the base's SetUp, so that the base cannot overwrite it. TAVIRO_PROGRAMMORDNER
        // has to be a quoted string literal, as it is joined with "/" by placing the two side by
        // side.
        AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    }
};

// Takes WithParamInterface and not TestWithParam, which would bring in ::testing::Test a second
// time beside the fixture's own.
class HilfeAnStelle : public Hilfedateien, public ::testing::WithParamInterface<Stelle> {};

TEST_P(HilfeAnStelle, ZeigtDenAbschnittOben)
{
    const HilfeStelle& s = *GetParam().stelle;
    TForm6 f(nullptr);
    // Small enough that a long page has to scroll to reach its heading.
    f.resize(600, 400);
    // Asked for before show(), so the position has to survive the first layout. processEvents()
    // below lets pending events finish before anything is measured.
    f.StelleZeigen(s);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    ASSERT_EQ(f.PageControl1->currentIndex(), s.seite);
    // seite counts both the tabs and this array, so it must be 0, 1 or 2, and the memos must stand
    // in the order of the tabs.
    QTextEdit* const seiten[] = {f.Memo1, f.Memo2, f.Memo3};
    QTextEdit* feld = seiten[s.seite];
    ASSERT_NE(feld, nullptr);
    // The cursor must stand in the paragraph of the heading itself. Rewording a heading in a help
    // file therefore needs the same change in its constant.
    EXPECT_EQ(feld->textCursor().block().text().trimmed(), s.ueberschrift) << "heading not in the help file";
    // cursorRect() is in viewport coordinates, so it can be compared with the viewport's rectangle
    // without converting.
    const QRect cursor = feld->cursorRect();
    EXPECT_TRUE(feld->viewport()->rect().contains(cursor.center()));
    // At the top, unless the page ends before the heading could get there.
    const QScrollBar* leiste = feld->verticalScrollBar();
    // With a viewport 320 pixels high, the heading must begin above pixel 80. A page too short to
    // scroll has value and maximum 0 and passes by the second condition.
    EXPECT_TRUE(cursor.top() < feld->viewport()->height() / 4 || leiste->value() == leiste->maximum())
        << "the heading is not at the top";
}

// A new place is checked once it has a row here. The names must be unique and made of ASCII
// letters, digits or underscores, as GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(Stellen, HilfeAnStelle,
                         ::testing::Values(Stelle{"Anfang", &kHilfeAnfang}, Stelle{"Tagesliste", &kHilfeTagesliste},
                                           Stelle{"Alter", &kHilfeAlter}, Stelle{"Serien", &kHilfeSerien},
                                           Stelle{"Markierungen", &kHilfeMarkierungen},
                                           Stelle{"Schnelleingabe", &kHilfeSchnelleingabe},
                                           Stelle{"MehrereTage", &kHilfeMehrereTage},
                                           Stelle{"Wischen", &kHilfeWischen}, Stelle{"Suchen", &kHilfeSuchen},
                                           Stelle{"Aufgaben", &kHilfeAufgaben},
                                           Stelle{"Erinnerungen", &kHilfeErinnerungen},
                                           Stelle{"Synchronisation", &kHilfeSynchronisation},
                                           Stelle{"Datensicherung", &kHilfeDatensicherung},
                                           Stelle{"TastenTerminfenster", &kHilfeTastenTerminfenster}),
                         [](const auto& info) { return std::string(info.param.name); });

// index is the page the editor opens on, erwartet the place its F1 and its button must ask for.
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
    // The editor just calls this function, so the test needs no help window and can record the
    // headings instead.
    f.HilfeOeffnen = [&](const HilfeStelle& s) { gefragt << s.ueberschrift; };
    // The page number travels in the form's Tag and has to be there before show().
    TagSetzen(&f, GetParam().index);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The key goes to the focused control, as in real use, so a control that swallowed F1 would
    // fail the test. Without a focused control the form gets it.
    QTest::keyClick(f.focusWidget() != nullptr ? f.focusWidget() : &f, Qt::Key_F1);
    QTest::mouseClick(f.HilfeButton, Qt::LeftButton);
    // One entry from the key and one from the button. On the series page this is the heading of
    // kHilfeSerien twice; a key handled twice would give three.
    EXPECT_EQ(gefragt, (QStringList{GetParam().erwartet->ueberschrift, GetParam().erwartet->ueberschrift}));
    EXPECT_TRUE(f.isVisible()) << "asking for help keeps the editor open";
}

INSTANTIATE_TEST_SUITE_P(Seiten, EditorHilfe,
                         ::testing::Values(Seite{"Jaehrlich", TTerminForm::SeiteJaehrlich, &kHilfeAlter},
                                           Seite{"Serie", TTerminForm::SeiteSerie, &kHilfeSerien},
                                           Seite{"Aufgabe", TTerminForm::SeiteAufgabe, &kHilfeAufgaben},
                                           Seite{"Termin", TTerminForm::SeiteTermin, &kHilfeMarkierungen}),
                         [](const auto& info) { return std::string(info.param.name); });

// F1 as a user presses it, on the control that has the focus.
void F1Druecken(QWidget& fenster)
{
    QTest::keyClick(fenster.focusWidget() != nullptr ? fenster.focusWidget() : &fenster, Qt::Key_F1);
}

// seite is a pointer to member, because the table is built before any TForm3 exists. The test
// applies it to its own window.
struct Einstellungsseite {
    const char* name;
    QWidget* TForm3::*seite;
    const HilfeStelle* erwartet;
};

class EinstellungenHilfe : public ::testing::TestWithParam<Einstellungsseite> {};

TEST_P(EinstellungenHilfe, F1FragtNachDemAbschnittDerSeite)
{
    TForm3 f(nullptr);
    QStringList gefragt;
    f.HilfeOeffnen = [&](const HilfeStelle& s) { gefragt << s.ueberschrift; };
    // The dot and the call bind tighter than .*, so this reads as f.*(GetParam().seite).
    f.JvPageControl1->setCurrentWidget(f.*GetParam().seite);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    F1Druecken(f);
    EXPECT_EQ(gefragt, QStringList{GetParam().erwartet->ueberschrift});
    EXPECT_TRUE(f.isVisible());
}

// StartUndEnde, Desktophintergrund, Feiertage and Debug share kHilfeAnfang. The other five rows
// are the ones that show that the open page is looked at.
INSTANTIATE_TEST_SUITE_P(
    Seiten, EinstellungenHilfe,
    ::testing::Values(Einstellungsseite{"Darstellung", &TForm3::TabSheet7, &kHilfeTagesliste},
                      Einstellungsseite{"StartUndEnde", &TForm3::TabSheet5, &kHilfeAnfang},
                      Einstellungsseite{"Desktophintergrund", &TForm3::TabSheet1, &kHilfeAnfang},
                      Einstellungsseite{"Feiertage", &TForm3::TabSheet2, &kHilfeAnfang},
                      Einstellungsseite{"Wecker", &TForm3::TabSheet4, &kHilfeErinnerungen},
                      Einstellungsseite{"Synchronisation", &TForm3::TabSheet8, &kHilfeSynchronisation},
                      Einstellungsseite{"Wartung", &TForm3::TabSheet3, &kHilfeDatensicherung},
                      Einstellungsseite{"Kategorien", &TForm3::TabSheet9, &kHilfeMarkierungen},
                      Einstellungsseite{"Debug", &TForm3::TabSheet6, &kHilfeAnfang}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SuchfensterHilfe, F1ImSuchtextFragtNachDemSuchen)
{
    TForm12 f(nullptr);
    QStringList gefragt;
    f.HilfeOeffnen = [&](const HilfeStelle& s) { gefragt << s.ueberschrift; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Sent to the line edit itself, whichever control has the focus: the request has to come
    // through from there, and the field must stay empty.
    QTest::keyClick(f.SuchText, Qt::Key_F1);
    EXPECT_EQ(gefragt, QStringList{kHilfeSuchen.ueberschrift});
    EXPECT_TRUE(f.SuchText->text().isEmpty()) << "F1 typed into the search text";
}

TEST(JahresuebersichtHilfe, F1FragtNachDemWischen)
{
    TFormJahresUebersicht f;
    QStringList gefragt;
    f.HilfeOeffnen = [&](const HilfeStelle& s) { gefragt << s.ueberschrift; };
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    F1Druecken(f);
    EXPECT_EQ(gefragt, QStringList{kHilfeWischen.ueberschrift});
}

// The main window with its keys and the help window, connected as the
// program connects them.
struct Hauptfensterfall {
    const char* name;
    QWidget* TForm1::*reiter;
    // Days marked from the first row on; 0 for the tabs where no marking is needed.
    int markierteTage;
    const HilfeStelle* erwartet;
};

class HauptfensterHilfe : public Hilfedateien, public ::testing::WithParamInterface<Hauptfensterfall> {
protected:
    std::unique_ptr<TForm1>& f = haupt;
    TForm6* hilfe = nullptr;
    void SetUp() override
    {
        // Sets AppPfad before a window is built, so the help window finds the shipped files
        // whenever it reads them.
        Hilfedateien::SetUp();
        HauptfensterBauen();
        hilfe = Bauen(Form6, nullptr);
        TastenkuerzelEinrichten(f.get());
        // Must come before the loop below. It registers the InfoFenster step, and called
        // afterwards it would put that step back, so the About window could open during show().
        HilfeAnbinden();
        // The start-up sequence of the main window does nothing here.
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            f->Ablauf.Setzen(ShowSchritt(i), [] {});
    }
};

TEST_P(HauptfensterHilfe, F1OeffnetDieHilfeAmAbschnitt)
{
    const Hauptfensterfall& fall = GetParam();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // unique_ptr has no ->* operator, hence get().
    f->PageControl1->setCurrentWidget(f.get()->*fall.reiter);
    // The rows marked below must exist. With three days to mark and fewer rows present, the list
    // is rebuilt; with 0 days the condition is false and nothing is built.
    if (f->C->count() < fall.markierteTage)
        f->C->neuAufbauen(10);
    for (int i = 0; i < fall.markierteTage; ++i)
        f->C->setMarkiert(i, true);
    // The cast gives both branches the common type QWidget*.
    QWidget* ziel = fall.reiter == &TForm1::TabSheet1 ? static_cast<QWidget*>(f->C) : f->PageControl1;
    QTest::keyClick(ziel, Qt::Key_F1);
    ASSERT_TRUE(hilfe->isVisible());
    EXPECT_EQ(hilfe->PageControl1->currentIndex(), fall.erwartet->seite);
    // Reads Memo1, so the cases below must name places whose seite is 0. A place on another page
    // would need the memo that belongs to it.
    EXPECT_EQ(hilfe->Memo1->textCursor().block().text().trimmed(), fall.erwartet->ueberschrift);
    hilfe->reject();
}

// The first two cases use the same tab and differ in the marked days: one leads to
// kHilfeSchnelleingabe, three lead to kHilfeMehrereTage.
INSTANTIATE_TEST_SUITE_P(
    Faelle, HauptfensterHilfe,
    ::testing::Values(Hauptfensterfall{"EinTag", &TForm1::TabSheet1, 1, &kHilfeSchnelleingabe},
                      Hauptfensterfall{"MehrereTage", &TForm1::TabSheet1, 3, &kHilfeMehrereTage},
                      Hauptfensterfall{"JaehrlicheTermine", &TForm1::TabSheet3, 0, &kHilfeAlter},
                      Hauptfensterfall{"Serientermine", &TForm1::TabSheet2, 0, &kHilfeSerien}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
