#include "platform/ui/bildschirmlage.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

QRect InFlaecheEinpassen(const QRect& r, const QRect& frei)
{
    if (!frei.isValid())
        return r;
    QRect e(r.topLeft(), r.size().boundedTo(frei.size()));
    if (e.right() > frei.right())
        e.moveRight(frei.right());
    if (e.bottom() > frei.bottom())
        e.moveBottom(frei.bottom());
    if (e.left() < frei.left())
        e.moveLeft(frei.left());
    if (e.top() < frei.top())
        e.moveTop(frei.top());
    return e;
}

QScreen* SchirmVon(const QWidget* w)
{
    if (w == nullptr)
        return QGuiApplication::primaryScreen();
    const QRect rahmen = w->window()->frameGeometry();
    QScreen* bester = nullptr;
    qint64 besteFlaeche = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect schnitt = rahmen.intersected(s->geometry());
        const qint64 flaeche = qint64(schnitt.width()) * schnitt.height();
        if (flaeche > besteFlaeche) {
            besteFlaeche = flaeche;
            bester = s;
        }
    }
    return bester != nullptr ? bester : QGuiApplication::primaryScreen();
}

namespace {

// The decoration the window manager put around the window framed last. A
// window the manager has not framed yet (before it is mapped) is fitted as
// if it had the same; the fit is checked again when its own frame is known.
QMargins& ZuletztGesehenerRahmen()
{
    static QMargins rahmen;
    return rahmen;
}

// The frame the window manager announced for w; null while w is not framed
// (the extents are read only once the manager has reparented the window,
// and in between they can come out negative).
QMargins RahmenVon(const QWidget& w)
{
    const QWindow* fenster = w.windowHandle();
    const QMargins m = fenster != nullptr ? fenster->frameMargins() : QMargins();
    return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 ? m : QMargins();
}

}  // namespace

void FensterEinpassen(QWidget& w, const QScreen* schirm)
{
    if (schirm == nullptr)
        schirm = QGuiApplication::primaryScreen();
    if (schirm == nullptr || w.isMaximized() || w.isFullScreen())
        return;
    QMargins rand = RahmenVon(w);
    if (!rand.isNull())
        ZuletztGesehenerRahmen() = rand;
    else if (!w.windowFlags().testFlag(Qt::FramelessWindowHint))
        rand = ZuletztGesehenerRahmen();
    // At a fractional scale the frame and the window's place are rounded to
    // whole pixels of the scaled screen; one pixel more on every side keeps
    // the frame on the screen in the device's pixels too.
    const qreal faktor = w.devicePixelRatioF();
    if (faktor != std::floor(faktor))
        rand += QMargins(1, 1, 1, 1);
    const QRect rahmen = w.geometry().marginsAdded(rand);
    const QRect ziel = InFlaecheEinpassen(rahmen, schirm->availableGeometry());
    if (ziel == rahmen)
        return;
    // The client area is placed, not the frame: a widget's own idea of its
    // frame is not kept up to date while it is hidden.
    const QRect client = ziel.marginsRemoved(rand);
    w.setGeometry(QRect(client.topLeft(), client.size().expandedTo(w.minimumSize())));
}

namespace {

bool PlatzierterFenstertyp(const QWidget& w)
{
    switch (w.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return w.isWindow();
    }
}

// A top-level widget's own show handler runs before the show event of its
// native window, and that comes before the window is mapped: the place is
// fitted there, after the widget has placed itself (a stored place, a
// centring) and before anything is drawn on the screen. A window manager
// frames the window only once it is mapped and announces the frame's
// extents then (the move and expose that follow the mapping): when the frame
// differs from the one the fit assumed, the window is fitted again. Later
// moves by the user leave the frame as it is and are not undone.
class Lagewaechter : public QObject {
public:
    explicit Lagewaechter(std::function<const QWidget*()> bezug)
        : QObject(QCoreApplication::instance())
        , m_bezug(std::move(bezug))
    {
    }
    void bezugSetzen(std::function<const QWidget*()> bezug) { m_bezug = std::move(bezug); }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (!objekt->isWindowType())
            return false;
        const QWindow* fenster = static_cast<QWindow*>(objekt);
        switch (ereignis->type()) {
        case QEvent::Show:
            if (QWidget* w = PlatzierterFensterwidget(fenster)) {
                Einpassen(*w);
                m_rahmen.insert(fenster, RahmenVon(*w));
            }
            break;
        case QEvent::Hide: m_rahmen.remove(fenster); break;
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize: {
            const auto gepasst = m_rahmen.find(fenster);
            QWidget* w = gepasst != m_rahmen.end() ? PlatzierterFensterwidget(fenster) : nullptr;
            if (w == nullptr || *gepasst == RahmenVon(*w))
                break;
            *gepasst = RahmenVon(*w);
            Einpassen(*w);
            break;
        }
        default: break;
        }
        return false;
    }

private:
    static QWidget* PlatzierterFensterwidget(const QWindow* fenster)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == fenster)
                return PlatzierterFenstertyp(*w) ? w : nullptr;
        return nullptr;
    }

    void Einpassen(QWidget& w) const
    {
        const QWidget* bezug = m_bezug ? m_bezug() : nullptr;
        FensterEinpassen(w, SchirmVon(bezug != nullptr && bezug != &w ? bezug : &w));
    }

    std::function<const QWidget*()> m_bezug;
    // The frame each shown window had when it was fitted last.
    QHash<const QWindow*, QMargins> m_rahmen;
};

}  // namespace

void FensterlageUeberwachen(std::function<const QWidget*()> bezug)
{
    // One watcher per application; a later call only names the main window
    // anew.
    static QPointer<Lagewaechter> waechter;
    if (waechter) {
        waechter->bezugSetzen(std::move(bezug));
        return;
    }
    waechter = new Lagewaechter(std::move(bezug));
    QCoreApplication::instance()->installEventFilter(waechter);
}

bool FensterlageSichtbar(const QRect& lage)
{
    if (!lage.isValid())
        return false;
    // The strip where the title bar is must be reachable with the mouse.
    const QRect kopf(lage.left(), lage.top(), lage.width(), std::min(lage.height(), 30));
    const int noetig = std::min(lage.width(), 50);
    const QList<QScreen*> bildschirme = QGuiApplication::screens();
    return std::any_of(bildschirme.begin(), bildschirme.end(), [&](const QScreen* s) {
        const QRect schnitt = kopf.intersected(s->availableGeometry());
        return schnitt.width() >= noetig && schnitt.height() >= std::min(kopf.height(), 10);
    });
}
