#include "app/reitertabellen.h"

#include "app/hauptfenster.h"
#include "app/wecker.h"
#include "daylist/alterstexte.h"
#include "daylist/eintragbefehle.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmenue.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/serienregel.h"
#include "dialogs/terminform.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// A row that holds its entry; rows compare by the sort column's text
// without regard to case.
class TerminZeile : public QTreeWidgetItem {
public:
    // The type UserType is the mark by which ZeilenTermin recognises these rows before it casts.
    explicit TerminZeile(TerminPtr t) : QTreeWidgetItem(QTreeWidgetItem::UserType), termin(std::move(t)) {}

    bool operator<(const QTreeWidgetItem& andere) const override
    {
        // A row outside a tree has no sort column and is compared by its first one.
        const int spalte = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        return text(spalte).compare(andere.text(spalte), Qt::CaseInsensitive) < 0;
    }

    TerminPtr termin;
};

// Set by ReiterTabellenEinrichten; a QPointer becomes null when its widget is deleted, which the
// handlers test for.
QPointer<QTreeWidget> LB;
QPointer<QTreeWidget> SerienTermineList;

bool Lebendig(const TTermin& t, int typ)
{
    // An entry marked as deleted can still be in AlleTermine, so the type alone is not enough.
    return t.del != 1 && t.Typ == typ;
}

QStringList KategorieZeilen()
{
    if (Form3 == nullptr || Form3->ListKat == nullptr)
        return {};
    // The position of a line is the category's number: the first line is category 1.
    return Form3->ListKat->toPlainText().split(QLatin1Char('\n'));
}

QTreeWidgetItem* AusgewaehlteZeile(QTreeWidget* liste)
{
    if (liste == nullptr)
        return nullptr;
    const QList<QTreeWidgetItem*> gewaehlt = liste->selectedItems();
    return gewaehlt.isEmpty() ? nullptr : gewaehlt.front();
}

void ZeileWaehlen(QTreeWidget* liste, QTreeWidgetItem* zeile)
{
    liste->setCurrentItem(zeile);
    zeile->setSelected(true);
    liste->scrollToItem(zeile);
}

// After an action: the row at the remembered index, or the last row when
// the list got shorter.
void IndexWiederWaehlen(QTreeWidget* liste, int index)
{
    const int anzahl = liste->topLevelItemCount();
    // With index 4 and four rows left the last row, 3, is chosen. An empty list gives -1, and
    // nothing is selected.
    if (index >= anzahl)
        index = anzahl - 1;
    if (anzahl > 0 && index >= 0)
        ZeileWaehlen(liste, liste->topLevelItem(index));
}

// The entry a row stands for as AlleTermine holds it now. The merge of a
// synchronisation replaces an entry by its newer revision (same id), so a
// row may still hold the replaced object; then the live entry of that id
// is the one meant. Null when the entry is gone or deleted meanwhile.
TerminPtr AktuellerTermin(const TerminPtr& t)
{
    if (!t)
        return nullptr;
    // The same object is looked for first. If it is in the list but marked as deleted, the answer
    // is null and no search by id follows.
    if (AlleTermine.indexOf(t.get()) >= 0)
        return t->del == 1 ? nullptr : t;
    for (const TerminPtr& e : AlleTermine)
        if (e->TUID == t->TUID && e->del != 1)
            return e;
    return nullptr;
}

void JahresListeFuellen()
{
    // With sorting on, each added row or text could move rows during the fill. clear() deletes the
    // old rows and releases their hold on the entries.
    LB->setSortingEnabled(false);
    LB->clear();
    for (JahresZeile& z : JahresZeilen(AlleTermine.alle(), KategorieZeilen())) {
        auto* zeile = new TerminZeile(std::move(z.termin));
        zeile->setText(0, z.datum);
        zeile->setText(1, z.sternzeichen);
        zeile->setText(2, z.kategorie);
        zeile->setText(3, z.text);
        LB->addTopLevelItem(zeile);
    }
    // Sorting on again sorts by the column and order the header shows.
    LB->setSortingEnabled(true);
}

void SerienListeFuellen()
{
    // This tree does not sort by itself; the rows keep the order that SerienZeilen gives them.
    SerienTermineList->clear();
    for (SerienZeile& z : SerienZeilen(AlleTermine.alle())) {
        auto* zeile = new TerminZeile(std::move(z.termin));
        zeile->setText(0, z.regel);
        zeile->setText(1, z.text);
        SerienTermineList->addTopLevelItem(zeile);
    }
}

// The lists' common rebuild: fill, focus (when asked), select the last row.
void Neuaufbau(QTreeWidget* liste, void (*fuellen)(), bool fokus = true)
{
    // The fill functions use their list without a test of their own, so this check has to come
    // before them.
    if (liste == nullptr)
        return;
    fuellen();
    if (fokus)
        FokusSetzen(liste);
    if (liste->topLevelItemCount() > 0)
        ZeileWaehlen(liste, liste->topLevelItem(liste->topLevelItemCount() - 1));
}

// A refill of the day list from elsewhere (a synchronisation merge, an
// edit in the day list) while a tab shows: rebuild it and keep the
// selected entry selected where it still is. The focus stays where the user
// has it (the note pad, say).
void SichtbareListeAuffrischen(QTreeWidget* liste, void (*fuellen)())
{
    // A hidden list is skipped, since changing to its tab rebuilds it anyway.
    if (liste == nullptr || !AlleElternSichtbar(liste))
        return;
    // A copy of the shared pointer, taken before the rebuild deletes the row that holds it.
    const TerminPtr gewaehlt = ZeilenTermin(AusgewaehlteZeile(liste));
    Neuaufbau(liste, fuellen, false);
    if (!gewaehlt)
        return;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        const TerminPtr t = ZeilenTermin(liste->topLevelItem(i));
        // The id finds the entry again when a merge has put a new object in its place. If nothing
        // matches, the last row stays selected from Neuaufbau.
        if (t == gewaehlt || (t && t->TUID == gewaehlt->TUID)) {
            ZeileWaehlen(liste, liste->topLevelItem(i));
            return;
        }
    }
}

// Keys of both lists: Del deletes, Ins and numeric plus create, Enter
// changes the selected entry.
class ListenTasten : public QObject {
public:
    // The handlers are plain function pointers, so one filter class serves both lists; eltern owns
    // the filter.
    ListenTasten(QObject* eltern, void (*neu)(), void (*aendern)(), void (*loeschen)())
        : QObject(eltern), m_neu(neu), m_aendern(aendern), m_loeschen(loeschen)
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        // A plus from the main keyboard is not taken and goes on to the tree.
        const bool ziffernblockPlus = k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier);
        if (k->key() == Qt::Key_Delete) {
            m_loeschen();
            // Returning true keeps the tree from handling a key whose action may already have
            // rebuilt its rows.
            return true;
        }
        if (k->key() == Qt::Key_Insert || ziffernblockPlus) {
            m_neu();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (AusgewaehlteZeile(qobject_cast<QTreeWidget*>(o)) != nullptr)
                m_aendern();
            // Enter is used up even without a selection, so that it does not travel on to a parent
            // widget.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    void (*m_neu)();
    void (*m_aendern)();
    void (*m_loeschen)();
};

// The lowest byte is red and the third one blue: 0xEED2B9 gives red 185, green 210 and blue 238, a
// light blue.
QColor BGR(unsigned farbe)
{
    return QColor(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF));
}

// A list of the tab; sortierbar: a click on a column header sorts by that
// column, the first column at the start. Each column is at least as wide
// as its header needs (with the sort mark), so no caption is cut.
QTreeWidget* ListeBauen(QWidget* seite, const char* name, const QStringList& spalten, const QList<int>& breiten,
                        unsigned farbe, bool sortierbar)
{
    auto* liste = new QTreeWidget(seite);
    liste->setObjectName(QString::fromLatin1(name));
    liste->setColumnCount(int(spalten.size()));
    liste->setHeaderLabels(spalten);
    liste->setRootIsDecorated(false);
    liste->setUniformRowHeights(true);
    liste->setAllColumnsShowFocus(true);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(11);
    liste->setFont(schrift);
    // Grid lines, and a selection that stays visible without the focus.
    liste->setStyleSheet(QStringLiteral("QTreeWidget { background: %1; }"
                                        "QTreeWidget::item { border-right: 1px solid #D4D4D4;"
                                        " border-bottom: 1px solid #D4D4D4; }"
                                        "QTreeWidget::item:selected { background: palette(highlight);"
                                        " color: palette(highlighted-text); }")
                             .arg(BGR(farbe).name()));
    if (sortierbar) {
        liste->sortByColumn(0, Qt::AscendingOrder);
        liste->setSortingEnabled(true);
    } else {
        liste->header()->setSectionsClickable(false);
    }
    for (int i = 0; i < breiten.size(); ++i)
        liste->setColumnWidth(i, std::max(breiten[i], liste->header()->sectionSizeHint(i)));
    return liste;
}

QToolButton* Knopf(QWidget* leiste, const char* name, const QString& text, const QString& hinweis, int x,
                   void (*handler)())
{
    auto* knopf = new QToolButton(leiste);
    knopf->setObjectName(QString::fromLatin1(name));
    knopf->setText(text);
    knopf->setToolTip(hinweis);
    knopf->setGeometry(x, 8, 88, 25);
    // With a null handler the button is built but its click is not connected here.
    if (handler != nullptr)
        QObject::connect(knopf, &QToolButton::clicked, knopf, [handler] { handler(); });
    return knopf;
}

QWidget* LeisteBauen(QWidget* seite, const char* name)
{
    auto* leiste = new QWidget(seite);
    leiste->setObjectName(QString::fromLatin1(name));
    leiste->setFixedHeight(40);
    // Without this the widget would not paint the palette's window colour set below.
    leiste->setAutoFillBackground(true);
    QPalette p = leiste->palette();
    p.setColor(QPalette::Window, BGR(0xEED2B9));
    leiste->setPalette(p);
    return leiste;
}

void SeiteBauen(QWidget* seite, QTreeWidget* liste, QWidget* leiste, void (*neu)(), void (*aendern)(),
                void (*loeschen)())
{
    auto* layout = new QVBoxLayout(seite);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch factor gives the list all the height that the fixed bar leaves over.
    layout->addWidget(liste, 1);
    layout->addWidget(leiste);
    // The filter belongs to the list, so it lives as long as the widget it watches.
    liste->installEventFilter(new ListenTasten(liste, neu, aendern, loeschen));
    QObject::connect(liste, &QTreeWidget::itemDoubleClicked, liste, [liste, aendern] {
        if (AusgewaehlteZeile(liste) != nullptr)
            aendern();
    });
}

// Change and delete, the same on both tabs up to their titles and the
// follow-up step.
struct Auswahl {
    // The row's position before the action; the row itself does not outlive the rebuild.
    int index = -1;
    TerminPtr termin;
};

std::optional<Auswahl> AuswahlVon(QTreeWidget* liste, void (*neuaufbau)())
{
    QTreeWidgetItem* zeile = AusgewaehlteZeile(liste);
    if (zeile == nullptr)
        return std::nullopt;
    Auswahl a{liste->indexOfTopLevelItem(zeile), AktuellerTermin(ZeilenTermin(zeile))};
    // The row is stale because its entry has gone meanwhile. The list is rebuilt to show this, and
    // the caller gets nothing to act on.
    if (!a.termin) {
        neuaufbau();
        return std::nullopt;
    }
    return a;
}

// dxButton9Click has an optional parameter and therefore does not fit the plain void (*)() that
// buttons and keys expect.
void NeuJaehrlich()
{
    dxButton9Click();
}

}  // namespace

QString JahresDatumText(double datumZeit)
{
    const QString d = datum::FormatDatum(datumZeit);
    // Cuts month and day out of a date text that starts with the day: "24.12." becomes "12 / 24".
    // With the month in front, sorting by text gives calendar order, whatever the year.
    return d.mid(3, 2) + QStringLiteral(" / ") + d.left(2);
}

QString KategorieName(int k, const QStringList& kategorieZeilen)
{
    // k counts from 1, so with three lines k = 2 gives the second, while 0 and 4 give an empty
    // name.
    if (k <= 0 || k > kategorieZeilen.size())
        return {};
    return kategorieZeilen[k - 1];
}

std::vector<JahresZeile> JahresZeilen(const std::vector<TerminPtr>& termine, const QStringList& kategorieZeilen)
{
    std::vector<JahresZeile> zeilen;
    for (const TerminPtr& t : termine) {
        if (!Lebendig(*t, TypJaehrlich))
            continue;
        // The sign is looked up by day and month, the first five characters of the date; if none
        // is found the column stays empty.
        zeilen.push_back({JahresDatumText(t->DatumZeit),
                          Sternzeichen(datum::FormatDatum(t->DatumZeit).left(5)).value_or(QString()),
                          KategorieName(t->k, kategorieZeilen), t->Text, t});
    }
    return zeilen;
}

std::vector<SerienZeile> SerienZeilen(const std::vector<TerminPtr>& termine)
{
    std::vector<SerienZeile> zeilen;
    for (const TerminPtr& t : termine)
        if (Lebendig(*t, TypSerie))
            zeilen.push_back({STregeltext(*t), t->Text, t});
    // Stable, so that entries with the same text keep their order from AlleTermine.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const SerienZeile& a, const SerienZeile& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    return zeilen;
}

TerminPtr ZeilenTermin(const QTreeWidgetItem* zeile)
{
    // The type must be tested before the static_cast, which would not notice a row of another
    // class.
    if (zeile == nullptr || zeile->type() != QTreeWidgetItem::UserType)
        return nullptr;
    return static_cast<const TerminZeile*>(zeile)->termin;
}

void ReiterTabellenEinrichten(TForm1& form)
{
    LB = ListeBauen(form.TabSheet3, "LB",
                    {QStringLiteral("Datum M/T"), QStringLiteral("Sternzeichen"), QStringLiteral("Kategorie"),
                     QStringLiteral("Termine")},
                    {80, 80, 100, 500}, 0xF9FFF0, true);
    QWidget* panel2 = LeisteBauen(form.TabSheet3, "Panel2");
    Knopf(panel2, "dxButton9", QStringLiteral("Neu"), QStringLiteral("Legt einen neuen jährlichen Termin an."), 8,
          NeuJaehrlich);
    Knopf(panel2, "dxButton8", QStringLiteral("Löschen"), QStringLiteral("Löscht den markierten Termin"), 101,
          dxButton8Click);
    Knopf(panel2, "dxButton3", QStringLiteral("Ändern"), QStringLiteral("Speichert den ausgewählten / neuen Termin."),
          195, dxButton3Click);
    Knopf(panel2, "dxButton18", QStringLiteral("Drucken"),
          QStringLiteral("Druckt die jährlichen Termine aus und legt die Datei jTermine.txt an."), 304, nullptr);
    SeiteBauen(form.TabSheet3, LB, panel2, NeuJaehrlich, dxButton3Click, dxButton8Click);

    SerienTermineList = ListeBauen(form.TabSheet2, "SerienTermineList",
                                   {QStringLiteral("Zeitpunkt"), QStringLiteral("Termin")}, {180, 500}, 0xFFF5EC,
                                   false);
    QWidget* panel3 = LeisteBauen(form.TabSheet2, "Panel3");
    Knopf(panel3, "dxButton10", QStringLiteral("Neu"), QStringLiteral("Fügt einen neuen Serientermin ein."), 8,
          dxButton10Click);
    Knopf(panel3, "dxButton11", QStringLiteral("Löschen"), QStringLiteral("Löscht den markierten Serientermin."), 101,
          dxButton11Click);
    Knopf(panel3, "dxButton7", QStringLiteral("  Ändern"),
          QStringLiteral("Speichert den ausgewählten / neuen Serientermin."), 195, dxButton7Click);
    SeiteBauen(form.TabSheet2, SerienTermineList, panel3, dxButton10Click, dxButton7Click, dxButton11Click);

    QObject::connect(form.PageControl1, &QTabWidget::currentChanged, &form, [&form](int index) {
        QWidget* seite = form.PageControl1->widget(index);
        if (seite == form.TabSheet3)
            TabSheet3Show();
        else if (seite == form.TabSheet2)
            TabSheet2Show();
    });
    if (form.C != nullptr)
        QObject::connect(form.C, &TagesListe::neuGefuellt, &form, [] {
            SichtbareListeAuffrischen(LB, JahresListeFuellen);
            SichtbareListeAuffrischen(SerienTermineList, SerienListeFuellen);
        });
}

void TabSheet3Show()
{
    // Takes the focus and selects the last row; handlers that want another row must choose it
    // after this call.
    Neuaufbau(LB, JahresListeFuellen);
}

void TabSheet2Show()
{
    Neuaufbau(SerienTermineList, SerienListeFuellen);
}

void dxButton9Click(std::optional<int> tag)
{
    if (TerminForm == nullptr)
        return;
    // The entry stays outside AlleTermine until the dialog is confirmed, so a cancel simply drops
    // it.
    auto t = std::make_shared<TTermin>();
    t->Typ = TypJaehrlich;
    t->DatumZeit = tag.value_or(datum::HeuteSerial());
    t->k = StandardKategorie();
    if (!TerminForm->Bearbeiten(t, QStringLiteral("Neuen jährlichen Termin anlegen...")))
        return;
    // Done after the dialog, because Bearbeiten works on this same entry and may have changed its
    // date.
    t->DatumZeit = datum::Tag(t->DatumZeit);
    AlleTermine.append(t);
    AenderungUebernehmen(t.get());
    // If another tab is in front no rebuild is needed, since the change to the yearly tab does it.
    if (Form1 != nullptr && Form1->PageControl1->currentWidget() == Form1->TabSheet3)
        TabSheet3Show();
}

void dxButton3Click()
{
    const std::optional<Auswahl> a = AuswahlVon(LB, TabSheet3Show);
    if (!a)
        return;
    if (!TerminAendern(a->termin, QStringLiteral("Jährlichen Termin ändern...")))
        return;
    TabSheet3Show();
    // TabSheet3Show has just selected the last row; this goes back to the old position. It
    // restores the position and not the entry, which a new date may have sorted elsewhere.
    IndexWiederWaehlen(LB, a->index);
}

void dxButton8Click()
{
    const std::optional<Auswahl> a = AuswahlVon(LB, TabSheet3Show);
    if (!a)
        return;
    TerminLoeschen(a->termin, 0);
    // Emptied before the rebuild, so that days remembered with the entry are worked out anew.
    TagCache.Clear();
    TabSheet3Show();
    // With index 2 of five rows, the entry that moved up to 2 is now selected; after deleting the
    // last row it is the new last one.
    IndexWiederWaehlen(LB, a->index);
}

void dxButton10Click()
{
    // The creation itself lies in the day list's command; here the list is rebuilt whether or not
    // an entry came of it.
    NeuerSerientermin1Click();
    TabSheet2Show();
}

void dxButton7Click()
{
    const std::optional<Auswahl> a = AuswahlVon(SerienTermineList, TabSheet2Show);
    if (!a)
        return;
    // Unlike in dxButton3Click the result is not looked at: the steps below run in any case, and
    // the rebuild leaves the last row selected.
    TerminAendern(a->termin, QStringLiteral("Serientermin ändern..."));
    DHGVeraltet = true;
    WeckerActiveClick();
    TabSheet2Show();
}

void dxButton11Click()
{
    const std::optional<Auswahl> a = AuswahlVon(SerienTermineList, TabSheet2Show);
    if (!a)
        return;
    TerminLoeschen(a->termin, 0);
    TagCache.Clear();
    TabSheet2Show();
    // As on the yearly tab, the old index is used again once the rebuild has replaced the rows.
    IndexWiederWaehlen(SerienTermineList, a->index);
    FokusSetzen(SerienTermineList);
}
