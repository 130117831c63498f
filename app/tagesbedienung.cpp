/*
 * Connects the signals of the day list, the today button, three timers' and menus' worth of main
 * window parts to free handler functions, after the entry menu and the day menu are built. Form1
 * is the context object of the connections, so they end with the main window. Nothing is kept
 * here: the handlers reach the window through the global Form1.
 */
#include "app/tagesbedienung.h"

#include "app/hauptfenster.h"
#include "daylist/eintragbefehle.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler_anbindung.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace {

// A click on the date label below the list acts as the today button.
class HeuteLabelKlick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Acts on the release of the left button and swallows it; other events take the default
        // path to the label.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            BitBtn2Click();
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

void TageslisteBedienungEinrichten()
{
    // Without the main window or its list nothing is wired. A second call would connect again, and
    // one click would then run its handler twice.
    if (Form1 == nullptr || Form1->C == nullptr)
        return;
    TagesListe* C = Form1->C;
    TerminMenueBauen(Form1);
    TagesMenueBauen(Form1);

    // The painter marks the drop target while an entry is dragged.
    C->setMaler([C](QPainter& p, int index, const QRect& rect, const TagesListe::ZeilenZustand& z) {
        // The drag state is read at each paint, not when the painter is set, so a repaint is
        // enough to move or clear the mark.
        TageslistenZeileMalen(*C, p, index, rect, z, C->ziehenAktiv(), C->ziehZiel());
    });

    QObject::connect(C, &TagesListe::tagGeklickt, Form1, [] { CClick(); });
    QObject::connect(C, &TagesListe::mausGedrueckt, Form1,
                     [](int i, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers m) { CMouseDown(i, p, b, m); });
    QObject::connect(C, &TagesListe::mausBewegt, Form1,
                     [](int i, QPoint p, Qt::MouseButtons b, Qt::KeyboardModifiers) { CMouseMove(i, p, b); });
    QObject::connect(C, &TagesListe::mausLosgelassen, Form1,
                     [](int i, QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers) { CMouseUp(i, p, b); });
    QObject::connect(C, &TagesListe::doppelKlick, Form1, [](int i, QPoint p) { CDblClick(i, p); });
    QObject::connect(C, &TagesListe::kontextMenue, Form1, [](QPoint p, QPoint g) { CContextPopup(p, g); });

    QObject::connect(Form1->BitBtn2, &QToolButton::clicked, Form1, [] { BitBtn2Click(); });
    // The filter is a child of the label and is deleted with it.
    Form1->heutelabel->installEventFilter(new HeuteLabelKlick(Form1->heutelabel));
    QObject::connect(Form1->HintTimer, &QTimer::timeout, Form1, [] {
        // Stopped at its first tick, so the hint is hidden once per start.
        Form1->HintTimer->stop();
        Form1->NotizHinweis->hide();
    });
    QObject::connect(Form1->Timer1, &QTimer::timeout, Form1, [] { Timer1Timer(); });
    QObject::connect(Form1->PopKat, &QMenu::triggered, Form1, [] { SampleKatMenuItem1Click(); });
    QObject::connect(Form1->ermine1, &QAction::triggered, Form1, [] {
        Form1->Sprechblase(QLatin1Char('\n') + NaechsteTermineText);
    });
    Form1->Ablauf.Setzen(ShowSchritt::HeuteWaehlen, [] { BitBtn2Click(); });
}
