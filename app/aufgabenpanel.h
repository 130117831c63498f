#pragma once
// The widgets of the tasks panel: how a task row is drawn and measured (a
// check box in front of the word-wrapped text), and what the mouse does on
// the two task lists, the list chooser, the "+" button and the caption bar.

#include <QFont>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

class QFontMetrics;
class QListWidget;
class TForm1;

// A press left of this x (list coordinates) hits the check box of a row.
inline constexpr int kAbhakBreite = 19;
// The lowest height of a task row.
inline constexpr int kMindestZeilenhoehe = 20;

// The font of task texts.
QFont AufgabenSchrift();
// Where the text of a row is written (measured the same way).
QRect AufgabenTextRechteck(const QRect& zeile);
// The height of a row of a list breite pixels wide showing text.
int AufgabenZeilenHoehe(const QString& text, int breite, const QFontMetrics& fm);

// Draws and measures the rows of one task list; heights follow the width
// of the list's viewport.
class AufgabenZeile : public QStyledItemDelegate {
public:
    explicit AufgabenZeile(QListWidget* liste);

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QListWidget* m_liste;
};

// Wires the tasks panel and the note pad of f (once, after the entry menu
// exists): row drawing, mouse and menu of both lists, the chooser, the new
// task button and caption double click, the eight filter buttons, the
// refresh after every refill of the day list and the start-up step that
// fills the chooser and the lists.
void AufgabenEinrichten(TForm1& f);
