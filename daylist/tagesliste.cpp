/*
 * Keeps the day list as plain indices (top, caret, anchor) with a mark and a cached height per
 * item, and turns mouse, wheel and keys into changes of them. Painting, hit tests and row counts
 * share one layout walk, sichtbareZeilen, so a click meets the row that was drawn there. Changes
 * update the state first, then ask for a repaint and report through meldungenAusgeben; an update
 * bracket holds both back until it closes. When scrolling reaches an end of the list,
 * bereichsendePruefen lets BereichVerschieben move the range, which makes the scrolling endless.
 */
#include "daylist/tagesliste.h"

#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesmaler_anbindung.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>

TagesListe::TagesListe(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("C"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt then does not erase the viewport before painting, so paintEvent has to fill all of it
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, mausBewegt would be emitted only while a button is held.
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    scrollLeisteAbgleichen();
}

void TagesListe::setMaler(ZeilenMaler maler)
{
    m_maler = std::move(maler);
    neuZeichnen();
}

void TagesListe::setMesser(ZeilenMesser messer)
{
    m_messer = std::move(messer);
    hoehenVerwerfen();
}

void TagesListe::neuAufbauen(int anzahl)
{
    m_anzahl = std::max(0, anzahl);
    m_top = 0;
    m_caret = -1;
    m_anker = -1;
    m_markiert.assign(static_cast<std::size_t>(m_anzahl), 0);
    // -1 means not measured yet; zeilenHoehe fills a value in when a row is first asked for.
    m_hoehen.assign(static_cast<std::size_t>(m_anzahl), -1);
    scrollLeisteAbgleichen();
    neuZeichnen();
    meldungenAusgeben();
}

QString TagesListe::itemText(int index) const
{
    return ItemText(index);
}

void TagesListe::setTopIndex(int index)
{
    // The limit is the last item, not the last full page, so even the last day can stand at the
    // top.
    const int top = m_anzahl > 0 ? std::clamp(index, 0, m_anzahl - 1) : 0;
    if (top == m_top)
        return;
    m_top = top;
    scrollLeisteAbgleichen();
    neuZeichnen();
    meldungenAusgeben();
}

void TagesListe::setCaretIndex(int index)
{
    caretSetzen(index);
    neuZeichnen();
    meldungenAusgeben();
}

// Changes the caret without repaint or signal; callers do both afterwards. A negative index means
// no caret, one past the end becomes the last item.
void TagesListe::caretSetzen(int index)
{
    if (m_anzahl == 0 || index < 0)
        m_caret = -1;
    else
        m_caret = std::min(index, m_anzahl - 1);
}

bool TagesListe::istMarkiert(int index) const
{
    return index >= 0 && index < m_anzahl && m_markiert[static_cast<std::size_t>(index)] != 0;
}

void TagesListe::setMarkiert(int index, bool markiert)
{
    if (index < 0 || index >= m_anzahl)
        return;
    m_markiert[static_cast<std::size_t>(index)] = markiert ? 1 : 0;
    // Marking also moves caret and anchor to the item; unmarking leaves both where they are.
    if (markiert) {
        m_caret = index;
        m_anker = index;
    }
    neuZeichnen();
    meldungenAusgeben();
}

void TagesListe::markierungenLoeschen()
{
    std::fill(m_markiert.begin(), m_markiert.end(), 0);
    neuZeichnen();
}

int TagesListe::markierteAnzahl() const
{
    return static_cast<int>(std::count(m_markiert.begin(), m_markiert.end(), 1));
}

std::vector<int> TagesListe::markierteItems() const
{
    std::vector<int> items;
    for (int i = 0; i < m_anzahl; ++i)
        if (m_markiert[static_cast<std::size_t>(i)])
            items.push_back(i);
    return items;
}

int TagesListe::zeilenHoehe(int index) const
{
    if (index < 0 || index >= m_anzahl)
        return 0;
    int& h = m_hoehen[static_cast<std::size_t>(index)];
    // At least one pixel, so that every row moves the layout forward and a stored height is never
    // mistaken for the unmeasured -1.
    if (h < 0)
        h = std::max(1, m_messer ? m_messer(index) : CMeasureItem(index));
    return h;
}

void TagesListe::hoehenVerwerfen()
{
    std::fill(m_hoehen.begin(), m_hoehen.end(), -1);
    scrollLeisteAbgleichen();
    neuZeichnen();
}

template <typename F>
void TagesListe::sichtbareZeilen(F&& jeZeile) const
{
    // Columns are filled from the top item on, one after the other; a row
    // that does not fit below the last one of a column starts the next
    // column, except in the last column, where rows run to the bottom.
    const int breite = viewport()->width();
    const int hoehe = viewport()->height();
    // No more columns than pixels of width, which keeps the column width from becoming 0.
    const int spalten = std::clamp(m_spalten, 1, std::max(1, breite));
    const int spaltenBreite = breite / spalten;
    int spalte = 0;
    int y = 0;
    for (int i = m_top; i < m_anzahl; ++i) {
        const int h = zeilenHoehe(i);
        // The test y > 0 lets a row higher than the view stay at the top of its column instead of
        // skipping on to the next.
        if (y > 0 && y + h > hoehe && spalte + 1 < spalten) {
            ++spalte;
            y = 0;
        }
        if (y >= hoehe)
            return;
        const int links = spalte * spaltenBreite;
        // The last column takes the rest of the division: a width of 100 in 3 columns gives 33, 33
        // and 34.
        const int rechts = spalte + 1 < spalten ? links + spaltenBreite : breite;
        if (!jeZeile(i, QRect(links, y, rechts - links, h)))
            return;
        y += h;
    }
}

int TagesListe::indexAn(const QPoint& pos) const
{
    if (!viewport()->rect().contains(pos))
        return -1;
    int gefunden = -1;
    sichtbareZeilen([&](int i, const QRect& zeile) {
        if (zeile.contains(pos))
            gefunden = i;
        return gefunden < 0;
    });
    return gefunden;
}

QRect TagesListe::zeilenRechteck(int index) const
{
    QRect gefunden;
    // Rows above the top index have no place in the view; they yield the empty rectangle, as do
    // rows the walk does not reach.
    if (index < m_top || index >= m_anzahl)
        return gefunden;
    sichtbareZeilen([&](int i, const QRect& zeile) {
        if (i == index)
            gefunden = zeile;
        return i < index;
    });
    return gefunden;
}

int TagesListe::sichtbareAnzahl() const
{
    int n = 0;
    sichtbareZeilen([&n](int, const QRect&) {
        ++n;
        return true;
    });
    return n;
}

void TagesListe::setSpalten(int spalten)
{
    const int n = std::clamp(spalten, 1, kHoechstensSpalten);
    if (n == m_spalten)
        return;
    m_spalten = n;
    scrollLeisteAbgleichen();
    neuZeichnen();
}

bool TagesListe::letztesSichtbar() const
{
    // Rows cut off at the bottom count as visible here, so this is true as soon as part of the
    // last row shows.
    return m_anzahl > 0 && m_top + sichtbareAnzahl() >= m_anzahl;
}

int TagesListe::letzterTopFuer(int index) const
{
    // The smallest top index that still shows row index completely; the row
    // itself at the top when it is higher than the view.
    const int hoehe = viewport()->height();
    int summe = zeilenHoehe(index);
    int top = index;
    // With a view of 100 and rows of 30, index 10 gives top 8: three rows make 90, a fourth would
    // make 120.
    while (top > 0 && summe + zeilenHoehe(top - 1) <= hoehe) {
        --top;
        summe += zeilenHoehe(top);
    }
    return top;
}

void TagesListe::sichtbarMachen(int index)
{
    if (index < m_top) {
        setTopIndex(index);
        return;
    }
    const QRect r = zeilenRechteck(index);
    // bottom() is the row's last pixel, so a row at y 70 with height 30 ends at 99 and still fits
    // a view of 100. The max keeps this branch from scrolling back.
    if (r.isEmpty() || r.bottom() >= viewport()->height())
        setTopIndex(std::max(m_top, letzterTopFuer(index)));
}

void TagesListe::beginUpdate()
{
    // Only the outermost bracket notes the state, so its end reports the net change: a caret that
    // was reset and then restored to the same index emits nothing.
    if (m_updateTiefe++ == 0) {
        m_gemeldeterCaret = m_caret;
        m_gemeldeterTop = m_top;
    }
}

void TagesListe::endUpdate()
{
    // A call without an open bracket does nothing; an inner one merely counts down.
    if (m_updateTiefe == 0 || --m_updateTiefe > 0)
        return;
    scrollLeisteAbgleichen();
    neuZeichnen();
    meldungenAusgeben();
}

void TagesListe::meldungenAusgeben()
{
    if (m_updateTiefe > 0)
        return;
    if (m_caret != m_gemeldeterCaret) {
        // Noted before the signal goes out, so a slot that calls back into the list does not
        // trigger the same report again.
        m_gemeldeterCaret = m_caret;
        Q_EMIT caretGeaendert(m_caret);
    }
    if (m_top != m_gemeldeterTop) {
        m_gemeldeterTop = m_top;
        Q_EMIT topIndexGeaendert(m_top);
    }
}

void TagesListe::neuZeichnen()
{
    if (m_updateTiefe == 0)
        viewport()->update();
}

void TagesListe::setZiehZustand(bool aktiv, int ziel)
{
    if (aktiv == m_ziehenAktiv && ziel == m_ziehZiel)
        return;
    m_ziehenAktiv = aktiv;
    m_ziehZiel = ziel;
    neuZeichnen();
}

void TagesListe::tagKlickAusloesen()
{
    Q_EMIT tagGeklickt();
}

void TagesListe::neuGefuelltMelden()
{
    Q_EMIT neuGefuellt();
}

void TagesListe::scrollLeisteAbgleichen()
{
    QScrollBar* leiste = verticalScrollBar();
    // Tells scrollContentsBy that the bar is being moved by the list, so that no range check
    // follows from it.
    m_programmScroll = true;
    // The bar counts items, not pixels: its value is the top index.
    leiste->setRange(0, std::max(0, m_anzahl - 1));
    leiste->setValue(m_top);
    // The page step needs the visible rows measured; inside an update
    // bracket the top index may still move, so it waits for the bracket's end.
    if (m_updateTiefe == 0)
        leiste->setPageStep(std::max(1, sichtbareAnzahl() - 1));
    m_programmScroll = false;
}

void TagesListe::scrollContentsBy(int, int)
{
    const int wert = verticalScrollBar()->value();
    // Setters store m_top before they move the bar, so their own change ends here; what goes on is
    // a value the list does not know yet.
    if (wert == m_top)
        return;
    m_top = wert;
    neuZeichnen();
    meldungenAusgeben();
    if (!m_programmScroll)
        bereichsendePruefen();
}

void TagesListe::bereichsendePruefen()
{
    // The flag stops the refill, which moves the top index itself, from starting another shift.
    if (m_bereichWirdVerschoben || m_updateTiefe > 0 || m_anzahl < 2)
        return;
    int tage = 0;
    if (m_top == 0)
        tage = -std::min(kSchrittZurueck, m_anzahl - sichtbareAnzahl());
    else if (letztesSichtbar())
        tage = std::min(kSchrittVorwaerts, m_top);
    if (tage == 0)
        return;
    m_bereichWirdVerschoben = true;
    BereichVerschieben(*this, tage);
    m_bereichWirdVerschoben = false;
}

void TagesListe::lueckeFuellen()
{
    // Only what the user sees: a list not on the screen keeps its range.
    if (m_bereichWirdVerschoben || m_updateTiefe > 0 || m_top == 0 || m_anzahl < 2 || !isVisible())
        return;
    const int hoehe = viewport()->height();
    const auto reichtBisUnten = [this, hoehe] {
        int y = 0;
        for (int i = m_top; i < m_anzahl && y < hoehe; ++i)
            y += zeilenHoehe(i);
        return y >= hoehe;
    };
    // Each step moves the top index closer to 0, so this ends.
    m_bereichWirdVerschoben = true;
    while (m_top > 0 && !reichtBisUnten())
        BereichVerschieben(*this, std::min(kSchrittVorwaerts, m_top));
    m_bereichWirdVerschoben = false;
}

void TagesListe::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The number of visible rows changes with the size, and with it the page step.
    scrollLeisteAbgleichen();
}

void TagesListe::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const bool fokus = hasFocus();
    sichtbareZeilen([&](int i, const QRect& zeile) {
        const ZeilenZustand zustand{istMarkiert(i), i == m_caret, fokus};
        // Save and restore keep the clip and whatever the row painter sets from reaching the next
        // row or the focus frame.
        p.save();
        p.setClipRect(zeile);
        if (m_maler)
            m_maler(p, i, zeile, zustand);
        else
            TageslistenZeileMalen(*this, p, i, zeile, zustand, m_ziehenAktiv, m_ziehZiel);
        p.restore();
        if (zustand.caret && fokus) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = zeile;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
        }
        return true;
    });
}

void TagesListe::bereichMarkieren(int von, int bis, bool andereLoeschen)
{
    if (m_anzahl == 0)
        return;
    if (andereLoeschen)
        std::fill(m_markiert.begin(), m_markiert.end(), 0);
    const int a = std::clamp(std::min(von, bis), 0, m_anzahl - 1);
    const int b = std::clamp(std::max(von, bis), 0, m_anzahl - 1);
    std::fill(m_markiert.begin() + a, m_markiert.begin() + b + 1, 1);
}

// Needs a valid index; mousePressEvent filters out clicks beside the rows. Shift keeps the anchor,
// so with anchor 5 a Shift click on 9 marks 5 to 9 and a further one on 3 leaves 3 to 5. With Ctrl
// as well, the older marks stay.
void TagesListe::linksKlick(int index, Qt::KeyboardModifiers modifiers)
{
    const bool strg = modifiers & Qt::ControlModifier;
    const bool umschalt = modifiers & Qt::ShiftModifier;
    if (umschalt) {
        if (m_anker < 0)
            m_anker = index;
        bereichMarkieren(m_anker, index, !strg);
    } else if (strg) {
        char& m = m_markiert[static_cast<std::size_t>(index)];
        m = m ? 0 : 1;
        m_anker = index;
    } else {
        bereichMarkieren(index, index, true);
        m_anker = index;
    }
    caretSetzen(index);
    neuZeichnen();
    meldungenAusgeben();
    Q_EMIT tagGeklickt();
}

void TagesListe::caretBewegen(int index, Qt::KeyboardModifiers modifiers)
{
    if (m_anzahl == 0)
        return;
    index = std::clamp(index, 0, m_anzahl - 1);
    // At the end of the list the clamped target equals the caret, so a held key does not repeat
    // the day click.
    if (index == m_caret)
        return;
    if (modifiers & Qt::ShiftModifier) {
        if (m_anker < 0)
            m_anker = m_caret >= 0 ? m_caret : index;
        bereichMarkieren(m_anker, index, true);
    } else if (!(modifiers & Qt::ControlModifier)) {
        // Ctrl skips this branch: the caret then moves alone and the marks stay.
        bereichMarkieren(index, index, true);
        m_anker = index;
    }
    caretSetzen(index);
    sichtbarMachen(index);
    neuZeichnen();
    meldungenAusgeben();
    Q_EMIT tagGeklickt();
}

void TagesListe::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int index = indexAn(pos);
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        if (index >= 0)
            linksKlick(index, event->modifiers());
    }
    Q_EMIT mausGedrueckt(index, pos, event->button(), event->modifiers());
}

void TagesListe::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    Q_EMIT mausBewegt(indexAn(pos), pos, event->buttons(), event->modifiers());
}

void TagesListe::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The menu request goes out before mausLosgelassen, so its receivers run while the release has
    // not been reported yet.
    if (event->button() == Qt::RightButton && viewport()->rect().contains(pos))
        Q_EMIT kontextMenue(pos, viewport()->mapToGlobal(pos));
    Q_EMIT mausLosgelassen(indexAn(pos), pos, event->button(), event->modifiers());
}

void TagesListe::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so it is handled as a full press first;
    // doppelKlick follows the day click.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        Q_EMIT doppelKlick(indexAn(pos), pos);
    }
}

void TagesListe::contextMenuEvent(QContextMenuEvent* event)
{
    // The platform's request of a mouse menu (on the press, on Linux) is
    // left to the release, which knows whether the right button swiped.
    if (event->reason() != QContextMenuEvent::Mouse)
        Q_EMIT kontextMenue(event->pos(), event->globalPos());
    event->accept();
}

void TagesListe::keyPressEvent(QKeyEvent* event)
{
    // One row less than visible, so a page step keeps one row in view: with 10 visible rows, Page
    // Down from 20 goes to 29.
    const int seite = std::max(1, sichtbareAnzahl() - 1);
    // Without a caret the keys start from the top visible row.
    const int von = m_caret >= 0 ? m_caret : m_top;
    int ziel;
    switch (event->key()) {
    case Qt::Key_Up: ziel = von - 1; break;
    case Qt::Key_Down: ziel = von + 1; break;
    case Qt::Key_PageUp: ziel = von - seite; break;
    case Qt::Key_PageDown: ziel = von + seite; break;
    case Qt::Key_Home: ziel = 0; break;
    case Qt::Key_End: ziel = m_anzahl - 1; break;
    default:
        event->ignore();
        return;
    }
    event->accept();
    caretBewegen(ziel, event->modifiers());
    // Needed here because a move by key sets m_top before the bar, so scrollContentsBy returns
    // without checking the range.
    bereichsendePruefen();
}

void TagesListe::wheelEvent(QWheelEvent* event)
{
    QAbstractScrollArea::wheelEvent(event);
    // With the bar already at its limit the wheel changes no value and scrollContentsBy is not
    // reached; this check still extends the range.
    bereichsendePruefen();
}
