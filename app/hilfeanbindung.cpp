/*
 * Connects the help window Form6 and the About window Form2 to the controls that open them.
 * HilfeAnbinden() wires the two tool bar buttons, gives the other windows one shared callback and
 * enters InfoFensterSchritt() in Form1's show sequence. Callback and button both end in
 * HilfeZeigen(), which chooses between a modeless and a modal help window by the modal window
 * active at that moment. A window that was not created just loses its part.
 */
#include "app/hilfeanbindung.h"

#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"
#include "app/hauptfenster.h"
#include "daylist/formshow.h"
#include "daylist/tagesliste.h"
#include "dialogs/infofenster.h"
#include "dialogs/jahresuebersicht.h"
#include "dialogs/suchfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/hilfefenster.h"
#include "dialogs/terminform.h"
#include "platform/inispeicher.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

std::function<int()> InfoZufall = [] { return int(QRandomGenerator::global()->bounded(52)); };

namespace {

void KalenderFokus()
{
    if (Form1->PageControl1->currentIndex() == 0)
        FokusSetzen(Form1->C);
}

}  // namespace

void HilfeZeigen()
{
    if (Form6 == nullptr)
        return;
    const QWidget* modal = QApplication::activeModalWidget();
    // After the exec() below Form6 is itself the active modal window; asking for help again then
    // only raises it instead of starting a second nested loop.
    if (modal == nullptr || modal == Form6) {
        Form6->show();
        Form6->raise();
        Form6->activateWindow();
        return;
    }
    // Blocked by the modal window: closed (which saves the user page) and
    // opened again on top of it.
    if (Form6->isVisible())
        Form6->reject();
    Form6->exec();
}

void HilfeZeigen(const HilfeStelle& stelle)
{
    if (Form6 == nullptr)
        return;
    // The place is set first, since HilfeZeigen() may run modally and then returns only after the
    // window was closed.
    Form6->StelleZeigen(stelle);
    HilfeZeigen();
}

void InfoFensterSchritt()
{
    if (Form1 == nullptr || Form2 == nullptr)
        return;
    // The draw stands last, so a number is taken only when the other two conditions already allow
    // the window.
    if (TagVon(Form1) != 0 || HauptfensterBereit || InfoZufall() != 2)
        return;
    // Started before exec(), which blocks until Form2 is closed; a start after it would come too
    // late.
    Form2->closeTimer->start();
    Form2->exec();
}

namespace hauptfenster {

void dxButton1Click()
{
    KalenderFokus();
    HilfeZeigen();
}

HilfeStelle Hilfethema()
{
    if (Form1->PageControl1->currentWidget() == Form1->TabSheet3)
        return kHilfeAlter;
    if (Form1->PageControl1->currentWidget() == Form1->TabSheet2)
        return kHilfeSerien;
    // With one marked day or none the quick entry topic is shown.
    return Form1->C->markierteAnzahl() > 1 ? kHilfeMehrereTage : kHilfeSchnelleingabe;
}

void dxButton16Click()
{
    if (Form2 == nullptr)
        return;
    Form2->exec();
    KalenderFokus();
}

}  // namespace hauptfenster

void HilfeAnbinden()
{
    if (Form1 == nullptr)
        return;
    QObject::connect(Form1->dxButton1, &QToolButton::clicked, Form1, [] { hauptfenster::dxButton1Click(); });
    QObject::connect(Form1->dxButton16, &QToolButton::clicked, Form1, [] { hauptfenster::dxButton16Click(); });
    const auto oeffnen = [](const HilfeStelle& stelle) { HilfeZeigen(stelle); };
    if (Form3 != nullptr)
        Form3->HilfeOeffnen = oeffnen;
    if (TerminForm != nullptr)
        TerminForm->HilfeOeffnen = oeffnen;
    if (Form12 != nullptr)
        Form12->HilfeOeffnen = oeffnen;
    if (FormJahresUebersicht != nullptr)
        FormJahresUebersicht->HilfeOeffnen = oeffnen;
    Form1->Ablauf.Setzen(ShowSchritt::InfoFenster, [] { InfoFensterSchritt(); });
}
