/*
 * Builds the program's windows one after another into global pointers, connects signals of the
 * settings window and of Form10 to the main window, then runs the set-up calls that need several
 * windows at once. Form1 comes first, because several later windows receive the address of its
 * settings storage, and a failure there stops the sequence before another window exists. Releasing
 * runs the other way and leaves the pointers null.
 */
#include "app/fensterreihe.h"

#include "app/aufgabenpanel.h"
#include "app/beenden.h"
#include "app/dateiablage.h"
#include "app/konvertierung.h"
#include "platform/ui/fensterzustand.h"
#include "app/hauptfensterzustand.h"
#include "app/hauptfenster.h"
#include "app/reitertabellen.h"
#include "app/tastenkuerzel.h"
#include "app/wecker.h"
#include "app/tagesbedienung.h"
#include "daylist/navigation.h"
#include "daylist/tagesliste.h"
#include "daylist/tagklick.h"
#include "daylist/tagesmenue.h"
#include "dialogs/infofenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/gehezufenster.h"
#include "dialogs/hilfefenster.h"
#include "dialogs/tagesnotizfenster.h"
#include "dialogs/mehrtagspeichern.h"
#include "dialogs/einstellungsaktionen.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/dateninhaltfenster.h"
#include "dialogs/suchfenster.h"
#include "app/hilfeanbindung.h"
#include "dialogs/jahresuebersicht.h"
#include "dialogs/sicherungsaktionen.h"
#include "dialogs/terminform.h"
#include "app/austauschanbindung.h"
#include "exchange/ui/druckeinrichtung.h"
#include "exchange/ui/drucklayoutfenster.h"
#include "exchange/ui/austauschfenster.h"
#include "app/syncanbindung.h"
#include "platform/ui/bildschirmlage.h"

#include <QTimer>

namespace {

// Takes the pointer by reference so the global itself becomes null; deleting a null pointer does
// nothing, so a window that was not created or is already gone can be passed.
template <typename T>
void Freigeben(T*& fenster)
{
    delete fenster;
    fenster = nullptr;
}

}  // namespace

bool FensterErzeugen(const QStringList& parameter)
{
    // Every window from the first message on opens wholly on the screen of
    // the main window.
        FensterlageUeberwachen([] { return static_cast<const QWidget*>(Form1); });
    // The callback above reads Form1 at each call instead of keeping a copy, so it can be
    // installed while the window does not exist yet and gets null until this assignment is done.
    Form1 = new TForm1;
    if (!Form1->FormCreate(parameter)) {
        Freigeben(Form1);
        return false;
    }
    // The settings window reads its settings while it is created, before
    // the main window's first show looks at them.
    Form3 = new TForm3(&Form1->JvAppIniFileStorage1);
    // HauptfensterBereit is false during start-up and while the day changes; the signal is dropped
    // then. Form1 as context object ends the connection with the window.
    QObject::connect(Form3, &TForm3::AnzeigeNeuZeichnen, Form1, [] {
        if (HauptfensterBereit)
            Form1->C->viewport()->update();
    });
    QObject::connect(Form3, &TForm3::HeuteZeileGeaendert, Form1, [] {
        if (!HauptfensterBereit)
            return;
        Form1->C->viewport()->update();
        BitBtn2Click();
    });
    // The category menu was built anew: the day list shows by its marks.
    QObject::connect(Form3, &TForm3::KategorienGeaendert, Form1, [] {
        if (HauptfensterBereit)
            SampleKatMenuItem1Click();
    });
    // Needs no readiness check: it only switches the MouseRestore timer, which exists since the
    // constructor of Form1.
    QObject::connect(Form3, &TForm3::MausRandUeberwachen, Form1, [](bool an) {
        if (an)
            Form1->MouseRestore->start();
        else
            Form1->MouseRestore->stop();
    });
    Form2 = new TForm2;
    Form4 = new TForm4;
    Form5 = new TForm5(Form1);
    Form6 = new TForm6(&Form1->JvAppIniFileStorage1);
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9(&Form1->JvAppIniFileStorage1);
    Form10 = new TForm10;
    QObject::connect(Form10, &TForm10::SpaltenGewuenscht, Form1, [](int spalten) { Form1->C->setSpalten(spalten); });
    Form11 = new TForm11(&Form1->JvAppIniFileStorage1);
    Form12 = new TForm12(&Form1->JvAppIniFileStorage1);
    TerminForm = new TTerminForm;
    FormJahresUebersicht = new TFormJahresUebersicht(&Form1->JvAppIniFileStorage1);

    // The parts that work across windows, once all of them exist.
    TageslisteBedienungEinrichten();
    NavigationEinrichten();
    ReiterTabellenEinrichten(*Form1);
    // The stored state goes onto the controls before the first show.
    HauptfensterzustandEinrichten(*Form1);
    AufgabenEinrichten(*Form1);
    WeckerEinrichten();
    SucheAnbinden();
    JahresUebersichtEinrichten();
    EinstellungsaktionenEinrichten();
    SicherungEinrichten();
    BeendenEinrichten();
    SyncAnbinden();
    AustauschAnbinden();
    DruckEinrichten();
    DateiablageEinrichten();
    KonvertierungEinrichten();
    HilfeAnbinden();
    TastenkuerzelEinrichten(Form1);
    return true;
}

// Form1 goes last, since Form5 was given the window itself and others its settings storage; their
// destructors may still reach both.
void FensterFreigeben()
{
    Freigeben(FormJahresUebersicht);
    Freigeben(TerminForm);
    Freigeben(Form12);
    Freigeben(Form11);
    Freigeben(Form10);
    Freigeben(Form9);
    Freigeben(Form8);
    Freigeben(Form7);
    Freigeben(Form6);
    Freigeben(Form5);
    Freigeben(Form4);
    Freigeben(Form2);
    Freigeben(Form3);
    Freigeben(Form1);
}
