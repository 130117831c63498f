// The About window and how the main program shows it and the help window:
// the ways of closing, the self-closing timer only from the start-up step,
// the clipboard items, the maker's pages, the tool bar buttons and F1 of
// the main and the settings window.
#include "maus_hilfe.h"
#include "fensterheim.h"

#include "app/tastenkuerzel.h"
#include "dialogs/einstellungsaktionen.h"
#include "dialogs/infofenster.h"
#include "dialogs/hilfefenster.h"
#include "dialogs/herstellerangaben.h"
#include "app/hilfeanbindung.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

using maustest::BeiDialog;

namespace {

// Gives the tests a main window, the About window, the settings window and the help window. The
// two functions that would leave the program are replaced: opened addresses land in geoeffnet and
// messages in hinweise, where a test can read them.
struct Infofenster : Fensterheim {
    // A reference to the base's pointer, not a copy, so f sees the main window that is built later
    // in SetUp.
    std::unique_ptr<TForm1>& f = haupt;
    QList<QUrl> geoeffnet;
    QStringList hinweise;

    void SetUp() override
    {
        Fensterheim::SetUp();
        // Comes before the assignments below. The lambdas capture this and would dangle if they
        // stayed in the globals after the test.
        Bewahren(HauptfensterBereit, InfoZufall, AdresseOeffnen, AktionenMeldung);
        AppPfad = daten.path() + QLatin1Char('/');
        HauptfensterBereit = false;
        HauptfensterBauen();
        Bauen(Form2);
        Bauen(Form3, nullptr);
        Bauen(Form6, nullptr);
        // Returning true reports success to the caller, so a click counts as opened although no
        // browser starts.
        AdresseOeffnen = [this](const QUrl& u) {
            geoeffnet << u;
            return true;
        };
        AktionenMeldung = [this](const QString& m) { hinweise << m; };
    }
};

}  // namespace

TEST_F(Infofenster, JederWegDesSchliessensHaeltDenTimerAn)
{
    enum class Weg { Ok, Esc, Timer };
    // One and the same Form2 goes through the three passes, so a timer left running by one way of
    // closing would reach into the next.
    for (const Weg weg : {Weg::Ok, Weg::Esc, Weg::Timer}) {
        bool offen = false;
        // Armed before exec(), which blocks until the window is closed. offen shows that the
        // handler really ran.
        BeiDialog<TForm2>([&](TForm2* d) {
            offen = true;
            switch (weg) {
            case Weg::Ok: d->dxButton1->click(); break;
            case Weg::Esc: QTest::keyClick(d, Qt::Key_Escape); break;
            case Weg::Timer:
                // The real 20 seconds, shortened.
                d->closeTimer->start(1);
                break;
            }
        });
        // Started by hand, so that Ok and Esc have a running timer to stop.
        Form2->closeTimer->start();
        Form2->exec();
        EXPECT_TRUE(offen) << int(weg);
        EXPECT_FALSE(Form2->isVisible()) << int(weg);
        EXPECT_FALSE(Form2->closeTimer->isActive()) << int(weg);
        // start(1) also overwrites the timer's interval, so the 20000 ms are put back.
        Form2->closeTimer->setInterval(20000);
    }
}

TEST_F(Infofenster, StartschrittZeigtEtwaJedesZweiundfuenfzigsteMal)
{
    struct Fall {
        int zufall;
        int tag;     // Form1's Tag (17 during the day change)
        bool bereit; // HauptfensterBereit
        bool zeigt;
    };
    // The first row is the one that shows the window. Each later row changes a single value of it,
    // so a failing row points at its condition.
    const Fall faelle[] = {
        {2, 0, false, true},
        {3, 0, false, false},
        {0, 0, false, false},
        {2, 17, false, false},
        {2, 0, true, false},
    };
    HilfeAnbinden();
    // Proves that HilfeAnbinden registered the step. The loop then calls InfoFensterSchritt
    // directly instead of running the whole sequence.
    ASSERT_TRUE(f->Ablauf.Gesetzt(ShowSchritt::InfoFenster));
    for (const Fall& fall : faelle) {
        // Holds the row by reference, so it is valid for this pass and is replaced in the next.
        InfoZufall = [&] { return fall.zufall; };
        TagSetzen(f.get(), fall.tag);
        HauptfensterBereit = fall.bereit;
        bool gezeigt = false;
        if (fall.zeigt)
            BeiDialog<TForm2>([&](TForm2* d) {
                gezeigt = true;
                EXPECT_TRUE(d->closeTimer->isActive());
                EXPECT_EQ(d->closeTimer->interval(), 20000);
                d->reject();
            });
        InfoFensterSchritt();
        EXPECT_EQ(gezeigt, fall.zeigt) << fall.zufall << " " << fall.tag << " " << fall.bereit;
        EXPECT_FALSE(Form2->isVisible());
        EXPECT_FALSE(Form2->closeTimer->isActive());
    }
    TagSetzen(f.get(), 0);
}

TEST_F(Infofenster, InfoKnopfOhneSelbstschliessen)
{
    HilfeAnbinden();
    bool offen = false;
    BeiDialog<TForm2>([&](TForm2* d) {
        offen = true;
        EXPECT_FALSE(d->closeTimer->isActive()) << "shown from the tool bar it stays until closed";
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // click() returns after the window has been closed again, so offen can be checked right away.
    f->dxButton16->click();
    EXPECT_TRUE(offen);
    EXPECT_FALSE(Form2->isVisible());
}

TEST_F(Infofenster, BankdatenInDieZwischenablage)
{
    const QList<QAction*> punkte = Form2->PopupMenu1->actions();
    // Heading, separator and the five copy items make seven; more are allowed. It is an ASSERT
    // because the list is indexed next.
    ASSERT_GE(punkte.size(), 7);
    EXPECT_EQ(punkte[0]->text(), QStringLiteral("In die Zwischenablage kopieren:"));
    EXPECT_TRUE(punkte[0]->font().bold());
    EXPECT_TRUE(punkte[1]->isSeparator());
    const std::tuple<QAction*, const char*, const char*> faelle[] = {
        {Form2->Kontoinhaber1, "Kontoinhaber", kHersteller.kontoinhaber},
        {Form2->Kontonummer1, "Kontonummer", kHersteller.kontonummer},
        {Form2->Bankleitzahl1, "Bankleitzahl", kHersteller.bankleitzahl},
        {Form2->BIC1, "BIC", kHersteller.bic},
        {Form2->IBAN1, "IBAN", kHersteller.iban},
    };
    for (const auto& [punkt, titel, wert] : faelle) {
        // Emptied for each item: an item that copied nothing would otherwise pass or fail on the
        // text of the one before.
        QApplication::clipboard()->clear();
        EXPECT_EQ(punkt->text(), QString::fromUtf8(titel));
        punkt->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(wert)) << titel;
    }
}

TEST_F(Infofenster, VerweiseOeffnenDieSeitenDesHerstellers)
{
    // Just the host name is entered. The scheme, the slash and the TavOnline/ folder in the
    // expected addresses have to come from the program.
    Form3->ServerHostSSL->setText(QStringLiteral("kalender.example.org"));
    const std::pair<QLabel*, const char*> faelle[] = {
        {Form2->Label5, "https://kalender.example.org/"},
        {Form2->Label11, "https://kalender.example.org/"},
        {Form2->Image1, "https://kalender.example.org/"},
        {Form2->Image2, "https://kalender.example.org/"},
        {Form2->Label14, "https://kalender.example.org/TavOnline/"},
        {Form2->Image5, "https://kalender.example.org/TavOnline/"},
    };
    for (const auto& [verweis, adresse] : faelle) {
        geoeffnet.clear();
        QTest::mouseClick(verweis, Qt::LeftButton);
        // Exactly one address per click. The ASSERT also protects the access to geoeffnet[0].
        ASSERT_EQ(geoeffnet.size(), 1) << verweis->objectName().toStdString();
        EXPECT_EQ(geoeffnet[0].toString(), QString::fromLatin1(adresse)) << verweis->objectName().toStdString();
    }
    EXPECT_TRUE(hinweise.isEmpty());
}

TEST_F(Infofenster, HilfeUeberKnopfUndF1)
{
    HilfeAnbinden();
    f->dxButton1->click();
    EXPECT_TRUE(Form6->isVisible());
    // Closed first, so that the visibility checked after F1 is the work of F1.
    Form6->reject();

    // Calls the key handler directly, so no window needs the focus.
    FormKeyDown(Qt::Key_F1, Qt::NoModifier);
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_FALSE(Form6->isModal()) << "beside the main window";
    Form6->reject();
}

TEST_F(Infofenster, F1ImEinstellungsfensterZeigtDieHilfeObenauf)
{
    HilfeAnbinden();
    bool hilfeModal = false;
    // Both handlers must be armed before Form3->exec() blocks. F1 opens the help from inside the
    // settings handler, and the help must be closed before that handler goes on to close the
    // settings.
    BeiDialog<TForm6>([&](TForm6* d) {
        hilfeModal = true;
        d->reject();
    });
    bool einstellungenOffen = false;
    BeiDialog<TForm3>([&](TForm3* d) {
        einstellungenOffen = true;
        QTest::keyClick(d, Qt::Key_F1);
        d->reject();
    });
    Form3->exec();
    EXPECT_TRUE(einstellungenOffen);
    EXPECT_TRUE(hilfeModal) << "a window behind the modal settings could not be used";
    EXPECT_FALSE(Form6->isVisible());
}
