#include "platform/ui/bildschirmlage.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

void FensterEinpassen(QWidget& w, const QScreen* schirm)
{
    if (schirm == nullptr)
        schirm = QGuiApplication::primaryScreen();
    if (schirm == nullptr || w.isMaximized() || w.isFullScreen())
        return;
    const QRect rahmen = w.frameGeometry();
    const QRect frei = schirm->availableGeometry();
    const QRect ziel = InFlaecheEinpassen(rahmen, frei);
    if (ziel == rahmen)
        return;
    // The frame is the client area plus the decoration; the decoration's
    // size stays as it is.
    const QSize rand = rahmen.size() - w.size();
    if (ziel.size() != rahmen.size())
        w.resize((ziel.size() - rand).expandedTo(w.minimumSize()));
    w.move(ziel.topLeft());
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
// centring) and before anything is drawn on the screen.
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
        if (ereignis->type() != QEvent::Show || !objekt->isWindowType())
            return false;
        const QWindow* fenster = static_cast<QWindow*>(objekt);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != fenster)
                continue;
            if (PlatzierterFenstertyp(*w)) {
                const QWidget* bezug = m_bezug ? m_bezug() : nullptr;
                FensterEinpassen(*w, SchirmVon(bezug != nullptr && bezug != w ? bezug : w));
            }
            break;
        }
        return false;
    }

private:
    std::function<const QWidget*()> m_bezug;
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
