#include "app/verstecken.h"

#include "app/hauptfenster.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/ui/desktopbild.h"
#include "platform/ui/fensterzustand.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <exception>

std::function<QPoint()> MausPosition = [] { return QCursor::pos(); };
std::function<bool()> InfobereichVorhanden = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

namespace {

// The egg timer counts down while its window is closed: the screen edge
// keeps watching so that it can bring that window back.
bool EierUhrOhneFenster()
{
    // A missing Form10 counts as closed too, so MouseRestoreTimer tests Form10 again before
    // showing it. Form1 must exist here; the callers check that.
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
            // Without a notification area the window stays minimised in the
            // task bar and comes back without a new show: it is restored
            // here as a show from hiding would restore it.
            else if ((static_cast<QWindowStateChangeEvent*>(ereignis)->oldState() & Qt::WindowMinimized) &&
                     m_f.isVisible() && FormShowErledigt)
                QTimer::singleShot(0, &m_f, [] {
                    if (!Form1 || Form1->isMinimized() || !Form1->isVisible())
                        return;
                    AppRestore();
                    Form1->FormShow(ShowAnlass::Wiederherstellen);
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
    // The notification area can appear and go while the program runs (a
    // panel restarted, another desktop session).
    auto* infobereich = new QTimer(&f);
    infobereich->setObjectName(QStringLiteral("InfobereichTimer"));
    infobereich->setInterval(kInfobereichPruefenMs);
    QObject::connect(infobereich, &QTimer::timeout, &f, [] { InfobereichPruefen(); });
    infobereich->start();
}

void InfobereichPruefen()
{
    if (!Form1 || !Form1->TrayIcon1)
        return;
    const bool vorhanden = InfobereichVorhanden();
    Form1->TrayIcon1->setVisible(vorhanden);
    // A window hidden there would be out of reach: it goes to the task bar.
    if (!vorhanden && FensterVersteckt && !Form1->isVisible())
        Form1->showMinimized();
}

void ApplicationMinimize()
{
    if (!Form1)
        return;
    if (!InfobereichVorhanden()) {
        // A minimised window comes back here through its state change and
        // renders the wallpaper then; the screen edge brings it back from
        // the task bar as it would from the notification area.
        if (!Form1->isMinimized()) {
            Form1->showMinimized();
            return;
        }
        HintergrundBeimMinimieren();
        if (Form3 && Form3->DoMouseRestore->isChecked())
            Form1->MouseRestore->start();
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
    // Each edge is two pixels deep: on a screen with left 0 and width 1920, x 0 and 1 count as
    // left, 1918 and 1919 as right.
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
        if (FensterVersteckt || Form1->isMinimized()) {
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
