#include "app/verstecken.h"

#include "app/fensterzustand.h"
#include "app/hauptfenster.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/ui/desktopbild.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

#include <exception>

std::function<QPoint()> MausPosition = [] { return QCursor::pos(); };
std::function<bool()> InfobereichVorhanden = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

namespace {

// The egg timer counts down while its window is closed: the screen edge
// keeps watching so that it can bring that window back.
bool EierUhrOhneFenster()
{
    return Form1->EierUhr->isActive() && !(Form10 && Form10->isVisible());
}

void MausRandStoppenAusserEierUhr()
{
    if (!EierUhrOhneFenster())
        Form1->MouseRestore->stop();
}

class FensterBeobachter : public QObject {
public:
    explicit FensterBeobachter(TForm1& f)
        : QObject(&f)
        , m_f(f)
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt != &m_f)
            return false;
        switch (ereignis->type()) {
        case QEvent::WindowStateChange:
            // Hidden after the state change has been handled.
            if (m_f.isMinimized())
                QTimer::singleShot(0, &m_f, [] {
                    if (Form1 && Form1->isMinimized())
                        ApplicationMinimize();
                });
            break;
        case QEvent::Show:
            if (Form1 == &m_f)
                AppRestore();
            break;
        case QEvent::WindowActivate:
            FensterVersteckt = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    TForm1& m_f;
};

}  // namespace

void VersteckenEinrichten(TForm1& f)
{
    f.installEventFilter(new FensterBeobachter(f));
    QObject::connect(f.MouseRestore, &QTimer::timeout, &f, [] { MouseRestoreTimer(); });
}

void ApplicationMinimize()
{
    if (!Form1)
        return;
    if (!InfobereichVorhanden()) {
        // A minimised window comes back here through its state change and
        // renders the wallpaper then.
        if (!Form1->isMinimized())
            Form1->showMinimized();
        else
            HintergrundBeimMinimieren();
        return;
    }
    Form1->hide();
    FensterVersteckt = true;
    HintergrundBeimMinimieren();
    if (Form3 && Form3->DoMouseRestore->isChecked())
        Form1->MouseRestore->start();
}

void AppRestore()
{
    if (!Form1)
        return;
    FensterVersteckt = false;
    MausRandStoppenAusserEierUhr();
}

bool RandErreicht(const QPoint& maus, int rand, const QRect& bildschirm)
{
    switch (rand) {
    case 0: return maus.x() < bildschirm.left() + 2;
    case 1: return maus.x() > bildschirm.left() + bildschirm.width() - 3;
    case 2: return maus.y() < bildschirm.top() + 2;
    case 3: return maus.y() > bildschirm.top() + bildschirm.height() - 3;
    default: return false;
    }
}

void MouseRestoreTimer()
{
    try {
        if (!Form1 || !Form3)
            return;
        const QScreen* schirm = QGuiApplication::primaryScreen();
        if (!schirm || !RandErreicht(MausPosition(), Form3->welcherRand->currentIndex(), schirm->geometry()))
            return;
        if (FensterVersteckt) {
            FensterVersteckt = false;
            AutostartAufruf = false;
            if (Form1->isMinimized())
                Form1->showNormal();
            else
                Form1->show();
            Form1->raise();
            Form1->activateWindow();
            MausRandStoppenAusserEierUhr();
        } else if (EierUhrOhneFenster() && Form10) {
            Form1->MouseRestore->stop();
            Form10->show();
            Form10->raise();
            Form10->activateWindow();
        }
    } catch (const std::exception&) {
        // A failed check waits for the next tick.
    }
}
