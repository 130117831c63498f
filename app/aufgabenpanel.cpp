/*
 * Draws and measures the task rows and turns mouse, menu and button events into the task commands.
 * AufgabenEinrichten hooks everything up: each list gets an AufgabenZeile as delegate and one
 * AufgabenMaus filter that sees the events before the list does, where returning true keeps them
 * from the list. paint and sizeHint share the font and the text rectangle and read the text from
 * the row's data roles, so the delegate keeps no state per row.
 */
#include "app/aufgabenpanel.h"

#include "app/aufgaben.h"
#include "app/hauptfenster.h"
#include "app/notizblock.h"
#include "daylist/eintragbefehle.h"
#include "daylist/tagesliste.h"
#include "daylist/zeichenhilfe.h"
#include "daylist/designschrift.h"
#include "app/syncanbindung.h"
#include "sync/ui/syncfensterseite.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr TColor kGrund = 0xFFFFFF;
constexpr TColor kGrundGewaehlt = 0x8EC8F2;
constexpr TColor kTrennlinie = 0xD8D8D8;
constexpr TColor kKastenRand = 0x808080;
constexpr TColor kHaken = 0x008000;

// Mouse and context menu of one task list (installed on its viewport and
// on the list itself, which gets the keyboard's menu request).
class AufgabenMaus : public QObject {
public:
    explicit AufgabenMaus(QListWidget* liste)
        : QObject(liste)
        , m_liste(liste)
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // The filter also sits on the list itself, whose mouse positions would not be viewport
            // coordinates.
            return o == m_liste->viewport() && Gedrueckt(*static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonDblClick:
            return o == m_liste->viewport() && Doppelklick(*static_cast<QMouseEvent*>(e));
        case QEvent::ContextMenu:
            Menue(*static_cast<QContextMenuEvent*>(e));
            return true;
        default:
            return QObject::eventFilter(o, e);
        }
    }

private:
    bool Gedrueckt(const QMouseEvent& e)
    {
        const QPoint pos = e.position().toPoint();
        QListWidgetItem* zeile = m_liste->itemAt(pos);
        if (zeile == nullptr) {
            // Clearing the current row too leaves the keyboard's menu request without a row to act
            // on.
            m_liste->setCurrentRow(-1);
            m_liste->clearSelection();
            return true;
        }
        if (e.button() == Qt::LeftButton && pos.x() < kAbhakBreite) {
            // AufgabeVon returns a shared reference of its own, which keeps the entry alive while
            // the refresh inside AufgabeAbhaken clears the rows; zeile may be deleted afterwards
            // and must not be used again.
            AufgabeAbhaken(AufgabeVon(zeile));
            // The press is consumed, so checking off does not select the row.
            return true;
        }
        if (e.button() == Qt::RightButton) {
            // The menu that follows acts on the row under the pointer.
            m_liste->setCurrentItem(zeile);
            return true;
        }
        return false;
    }

    // A double click on the box counts as a second click on it; elsewhere
    // it changes the row's entry, or makes a new task on empty space.
    bool Doppelklick(const QMouseEvent& e)
    {
        if (e.button() != Qt::LeftButton)
            return false;
        const QPoint pos = e.position().toPoint();
        // Qt delivers the second press of a quick pair as a double click, so Gedrueckt does not
        // see it. The row is looked up afresh, because the first press may have moved another one
        // under the pointer.
        QListWidgetItem* zeile = m_liste->itemAt(pos);
        if (zeile != nullptr && pos.x() < kAbhakBreite)
            AufgabeAbhaken(AufgabeVon(zeile));
        else
            AufgabeAendern(AufgabeVon(zeile));
        return true;
    }

    void Menue(const QContextMenuEvent& e)
    {
        QListWidgetItem* zeile = nullptr;
        QPoint wo = e.globalPos();
        if (e.reason() == QContextMenuEvent::Mouse) {
            // The event may come from the viewport or the list, so the global position is mapped
            // instead of using the event's own.
            zeile = m_liste->itemAt(m_liste->viewport()->mapFromGlobal(e.globalPos()));
        } else {
            zeile = m_liste->currentItem();
            // A current row can be unselected; the keyboard's menu then has no target and does not
            // open.
            if (zeile != nullptr && !zeile->isSelected())
                zeile = nullptr;
            if (zeile != nullptr)
                wo = m_liste->viewport()->mapToGlobal(m_liste->visualItemRect(zeile).bottomLeft());
        }
        const TerminPtr t = AufgabeVon(zeile);
        if (t)
            TerminMenueZeigen(wo, t);
    }

    QListWidget* m_liste;
};

// A double click on the caption bar "Aufgaben" makes a new task.
class NeueAufgabeBeiDoppelklick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            BtnNewTaskClick();
            return true;
        }
        return QObject::eventFilter(o, e);
    }
};

void ListeEinrichten(QListWidget* liste)
{
    liste->setItemDelegate(new AufgabenZeile(liste));
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // A scroll bar that is always there keeps the viewport width steady, so wrapped texts do not
    // change height when rows come or go.
    liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lays the rows out again on a resize, so sizeHint is asked with the new width.
    liste->setResizeMode(QListView::Adjust);
    liste->setUniformItemSizes(false);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setContextMenuPolicy(Qt::DefaultContextMenu);
    auto* maus = new AufgabenMaus(liste);
    liste->viewport()->installEventFilter(maus);
    liste->installEventFilter(maus);
}

}  // namespace

QFont AufgabenSchrift()
{
    QFont f(SchriftFamilie(QStringLiteral("Tahoma")));
    f.setPointSize(10);
    return f;
}

// Measuring and drawing use this one rectangle, so a drawn text never
// runs below the height measured for its row.
QRect AufgabenTextRechteck(const QRect& zeile)
{
    // For a row 200 wide and 20 high at 0,0 the text gets x 20, y 1, width 177 and height 19:
    // right of the box and 3 pixels short of the right edge.
    return QRect(zeile.left() + 20, zeile.top() + 1, zeile.width() - 23, zeile.height() - 1);
}

int AufgabenZeilenHoehe(const QString& text, int breite, const QFontMetrics& fm)
{
    const QRect platz = AufgabenTextRechteck(QRect(0, 0, breite, 999));
    // A text measured 16 high gives 20, one measured 32 gives 36; with less the minimum applies,
    // which leaves room for the box that ends at T + 15.
    const int hoehe = fm.boundingRect(platz, Qt::TextWordWrap, text).height() + 4;
    return std::max(hoehe, kMindestZeilenhoehe);
}

AufgabenZeile::AufgabenZeile(QListWidget* liste)
    : QStyledItemDelegate(liste)
    , m_liste(liste)
{
}

void AufgabenZeile::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TerminPtr t = index.data(Qt::UserRole).value<TerminPtr>();
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect& r = option.rect;
    const int L = r.left();
    const int T = r.top();
    // R and B lie one past the last pixel, unlike QRect::right() and bottom(), hence the line at B
    // - 1.
    const int R = r.left() + r.width();
    const int B = r.top() + r.height();
    const TColor grund = option.state.testFlag(QStyle::State_Selected) ? kGrundGewaehlt : kGrund;

    p->save();
    Leinwand lw(*p);
    lw.stiftAus();
    lw.pinselVoll(grund);
    lw.FillRect(L, T, R, B);
    lw.stift(kTrennlinie);
    lw.MoveTo(L, B - 1);
    lw.LineTo(R, B - 1);

    p->setFont(AufgabenSchrift());
    p->setPen(Qt::black);
    p->drawText(AufgabenTextRechteck(r), Qt::TextWordWrap, text);

    // Drawing the text changed the painter's pen, so it is set again.
    lw.stift(kKastenRand);
    lw.pinselVoll(grund);
    lw.Rechteck(L + 3, T + 3, L + 15, T + 15);
    if (t && t->checked) {
        lw.stift(kHaken, 2);
        lw.MoveTo(L + 4, T + 9);
        lw.LineTo(L + 8, T + 12);
        lw.LineTo(L + 13, T + 4);
    }
    p->restore();
}

QSize AufgabenZeile::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int breite = m_liste->viewport()->width();
    const QFontMetrics fm(AufgabenSchrift(), m_liste->viewport());
    return QSize(breite, AufgabenZeilenHoehe(index.data(Qt::DisplayRole).toString(), breite, fm));
}

void AufgabenEinrichten(TForm1& f)
{
    ListeEinrichten(f.TasksActive);
    ListeEinrichten(f.TasksDone);

    QObject::connect(f.CBListe, &QComboBox::currentIndexChanged, &f, [] { CBListeChange(); });
    QObject::connect(f.BtnNewTask, &QToolButton::clicked, &f, [] { BtnNewTaskClick(); });
    // The panel owns the filter, which goes with it.
    f.Panel9->installEventFilter(new NeueAufgabeBeiDoppelklick(f.Panel9));
    for (QToolButton* b : {f.ShowN, f.ShowR, f.ShowG, f.ShowB, f.ShowY, f.ShowST, f.ShowJ, f.ShowM})
        QObject::connect(b, &QToolButton::clicked, &f, [] { ShowRClick(); });

    // Every refill of the day list follows a change of entries (or of
    // what is shown): the chooser and the lists follow it too.
    QObject::connect(f.C, &TagesListe::neuGefuellt, &f, [] {
        fillCBListe();
        AufgabenRefresh();
    });

    f.Ablauf.Setzen(ShowSchritt::Aufgaben, [] {
        fillCBListe();
        AufgabenRefresh();
        if (SyncFensterseite* seite = SyncSeite())
            seite->StatusBeimAnzeigen();
    });

    NotizblockEinrichten(f);
}
