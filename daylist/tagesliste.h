#pragma once
// The day list: a scrolling view with one row of variable height per day of
// the shown range. It keeps what a multi-select list box keeps: the top index
// (the scroll value), the caret item (the selected day), the marked items and
// the anchor of a Shift range, with the extended-selection rules of such a
// list box. Rows are virtual: the view measures only the rows it shows and
// has the day painter (or a painter callback) draw them.
//
// The range itself (which day an item stands for) is tagbereich.h; at the
// ends of the range the view's scroll handling moves the range, so that the
// user can scroll without end. Painting never changes the range.

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

class TagesListe : public QAbstractScrollArea {
    Q_OBJECT
public:
    // How a row is to be drawn.
    struct ZeilenZustand {
        bool markiert = false;  // the item is marked (the list box's selected state)
        bool caret = false;     // the item is the caret item
        bool fokus = false;     // the list has the keyboard focus
    };
    // Draws row index into rect (viewport coordinates) on painter.
    using ZeilenMaler = std::function<void(QPainter& painter, int index, const QRect& rect, const ZeilenZustand& zustand)>;
    // The height in pixels of row index.
    using ZeilenMesser = std::function<int(int index)>;

    // Days the range moves when the user reaches its last or its first item.
    static constexpr int kSchrittVorwaerts = 37;
    static constexpr int kSchrittZurueck = 50;

    explicit TagesListe(QWidget* parent = nullptr);

    // The row painter; without one rows are drawn by the day painter.
    void setMaler(ZeilenMaler maler);
    // The row measure; without one rows measure CMeasureItem.
    void setMesser(ZeilenMesser messer);

    // Items. A rebuild sets the number of items and loses caret, marks,
    // anchor, the scroll position and every measured height.
    int count() const { return m_anzahl; }
    void neuAufbauen(int anzahl);
    // The text of an item: its day serial in decimal.
    QString itemText(int index) const;

    // The first visible item; clamped to 0 .. count() - 1.
    int topIndex() const { return m_top; }
    void setTopIndex(int index);

    // The caret item, -1 when there is none. Setting it moves only the
    // caret (as setting the list box's item index does); a negative index
    // means none, one past the end is taken as the last item.
    int caretIndex() const { return m_caret; }
    void setCaretIndex(int index);

    // Marks. Marking an item by program makes it the caret item as well.
    bool istMarkiert(int index) const;
    void setMarkiert(int index, bool markiert);
    void markierungenLoeschen();
    int markierteAnzahl() const;
    std::vector<int> markierteItems() const;
    // The anchor of Shift ranges; -1 when there is none.
    int ankerIndex() const { return m_anker; }

    // Geometry in viewport coordinates.
    // The item whose row contains pos, -1 outside the rows.
    int indexAn(const QPoint& pos) const;
    // The rectangle of row index, empty when the row is not visible.
    QRect zeilenRechteck(int index) const;
    // Number of rows at least partly visible from the top item on.
    int sichtbareAnzahl() const;
    // The height of row index (measured once, then kept until a rebuild).
    int zeilenHoehe(int index) const;
    // Forgets the measured heights (the design changed without a refill).
    void hoehenVerwerfen();
    // Number of columns side by side (1 .. kHoechstensSpalten; 1 at the
    // start): the rows from the top item on fill the first column, then the
    // next; all columns share the view's width. Not stored.
    static constexpr int kHoechstensSpalten = 50;
    int spalten() const { return m_spalten; }
    void setSpalten(int spalten);

    // Update bracket: inside it the view neither repaints nor reports the
    // caret or top index; at its end it does both once. Brackets nest.
    void beginUpdate();
    void endUpdate();

    // An entry is being dragged to another day: the painter then draws the
    // selected day like any other day and marks the target row ziel (-1 =
    // none). Set by the mouse and keyboard handling of the list.
    void setZiehZustand(bool aktiv, int ziel);
    bool ziehenAktiv() const { return m_ziehenAktiv; }
    int ziehZiel() const { return m_ziehZiel; }

    // Runs the day click (tagGeklickt) as a click on the caret item does.
    void tagKlickAusloesen();
    // Reports that the list was refilled (neuGefuellt).
    void neuGefuelltMelden();

    // Moves the range when the first or the last item is visible; called by
    // the scroll handling after each scroll by the user.
    void bereichsendePruefen();
    // After a jump that leaves the rows ending above the bottom of the view
    // (a day near the end of the range placed at the top): the range moves
    // on at once, as a scroll to its end would move it, so the view is full.
    // Only for a visible list, outside update brackets, never while painting.
    void lueckeFuellen();

Q_SIGNALS:
    // The day click: a left press on an item, a caret move by keyboard, and
    // each refill. The main window's day click hangs here.
    void tagGeklickt();
    // The caret item changed (any cause), reported once per update bracket.
    void caretGeaendert(int index);
    // The top index changed (any cause), reported once per update bracket.
    void topIndexGeaendert(int index);
    // Mouse on the rows; index is -1 outside the rows. A left press has
    // already moved caret and marks and run the day click.
    void mausGedrueckt(int index, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mausBewegt(int index, QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mausLosgelassen(int index, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // The second press of a double click (after its mausGedrueckt).
    void doppelKlick(int index, QPoint pos);
    // A context menu is asked for at pos (viewport) / globalPos (screen):
    // by the keyboard at once, by the mouse at the right button's release
    // inside the rows' area, just before that release is reported.
    void kontextMenue(QPoint pos, QPoint globalPos);
    // The list was refilled (the alarm list is rebuilt here).
    void neuGefuellt();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void linksKlick(int index, Qt::KeyboardModifiers modifiers);
    void caretBewegen(int index, Qt::KeyboardModifiers modifiers);
    void bereichMarkieren(int von, int bis, bool andereLoeschen);
    void sichtbarMachen(int index);
    int letzterTopFuer(int index) const;
    bool letztesSichtbar() const;
    void scrollLeisteAbgleichen();
    void caretSetzen(int index);
    void neuZeichnen();
    void meldungenAusgeben();
    // Calls jeZeile(index, rect) for every row on screen, top item first,
    // until it returns false.
    template <typename F>
    void sichtbareZeilen(F&& jeZeile) const;

    ZeilenMaler m_maler;
    ZeilenMesser m_messer;
    int m_anzahl = 0;
    int m_top = 0;
    int m_caret = -1;
    int m_anker = -1;
    std::vector<char> m_markiert;
    mutable std::vector<int> m_hoehen;  // -1 = not measured yet
    int m_updateTiefe = 0;
    int m_gemeldeterCaret = -1;
    int m_gemeldeterTop = 0;
    bool m_ziehenAktiv = false;
    int m_ziehZiel = -1;
    bool m_programmScroll = false;
    bool m_bereichWirdVerschoben = false;
    int m_spalten = 1;
};
