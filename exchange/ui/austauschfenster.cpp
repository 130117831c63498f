// The import/export window for single entries (TForm5): exchange files out and in.
#include "exchange/ui/austauschfenster.h"

#include "daylist/hauptfensterseite.h"
#include "exchange/ui/hauptfensterseite.h"
#include "model/anzahltext.h"
#include "platform/ui/fokussetzen.h"
#include "daylist/eintragbefehle.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagklick.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/tav6datei.h"
#include "exchange/ui/kalenderimport.h"
#include "model/tagcache.h"
#include "model/terminliste.h"

#include <QAbstractButton>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

// The commands at the end of the file do nothing while this is null.
TForm5* Form5 = nullptr;

namespace {

// Item data role under which a row holds its TerminPtr. The rows carry no text of their own; the
// delegate asks the entry for it at each painting.
constexpr int kEintragRolle = Qt::UserRole + 1;
// Set on import items read from calendar files of other programs: they are
// also recognised by what they show (exchange/terminimport.h).
constexpr int kNachInhaltRolle = Qt::UserRole + 2;

const QString kDateiFilter = QStringLiteral("Taviro-Termine (*.TAV6 *.tav6)");

// Gives null for a missing item as well as for a row without an entry, so callers need one test
// for both.
TerminPtr EintragVon(const QListWidgetItem* item)
{
    return item ? item->data(kEintragRolle).value<TerminPtr>() : TerminPtr();
}

// Draws each row as the one-line description of its entry at the row's
// top-left corner; a row without an entry stays empty.
class EintragZeile : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool markiert = option.state & QStyle::State_Selected;
        // The background is filled before the entry is looked at, so a row without one still shows
        // whether it is selected.
        p->fillRect(option.rect, option.palette.brush(markiert ? QPalette::Highlight : QPalette::Base));
        const TerminPtr t = index.data(kEintragRolle).value<TerminPtr>();
        if (!t)
            return;
        p->setFont(option.font);
        p->setPen(option.palette.color(markiert ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(option.rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    t->toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The two extra pixels make room for the one-pixel shift of the text in paint. The lists
        // use uniform item sizes, so every row must have the same height.
        return {100, option.fontMetrics.height() + 2};
    }
};

// German captions for the question buttons the box has.
void KnoepfeBeschriften(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, const char*> texte[] = {
        {QMessageBox::Yes, "Ja"}, {QMessageBox::YesToAll, "Ja, alle"},
        {QMessageBox::No, "Nein"}, {QMessageBox::NoToAll, "Nein, keine"}};
    // button() returns null for a button the box does not have, so the same table serves the boxes
    // with two and with four buttons.
    for (const auto& [knopf, text] : texte)
        if (QAbstractButton* b = box.button(knopf))
            b->setText(QString::fromUtf8(text));
}

QString ErsetzenText(const TTermin& vorhanden, const TTermin& neu)
{
    // Both texts go into one arg call, which replaces the markers in a single pass. With two
    // chained calls, a "%2" inside the first entry's text would be taken for the marker of the
    // second.
    return QStringLiteral("Ein Termin mit derselben Kennung ist schon vorhanden:\n%1\n\nImportierter Termin:\n%2\n\n"
                          "Soll der vorhandene Termin durch den importierten ersetzt werden?")
        .arg(vorhanden.toString(), neu.toString());
}

}  // namespace

// Bauen creates the lists and buttons, MenueBauen the menu that both lists share, and
// StandardsSetzen the exchangeable dialogs and the refresh after an import.
// KalenderImportEinrichten comes last because it is handed the window and should find all of that
// in place.
TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Import / Export von einzelnen Terminen"));
    // The window stays in front and is not modal, so the user can pick entries in the main window
    // while it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    setAcceptDrops(true);
    resize(590, 490);
    setMinimumSize(400, 300);
    Bauen();
    MenueBauen();
    StandardsSetzen();
    KalenderImportEinrichten(*this);
}

void TForm5::Bauen()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* hinweis = new QVBoxLayout(Panel2);
    hinweis->setContentsMargins(8, 6, 8, 6);
    hinweis->setSpacing(0);
    for (const QString& zeile :
         {QStringLiteral("Hinweis:"),
          QStringLiteral("Wenn Sie ALLE Termine von Taviro übertragen möchten, verwenden Sie am besten"),
          QStringLiteral("die entsprechenden Datensicherungs-Funktionen im Bereich")}) {
        auto* l = new QLabel(zeile, Panel2);
        l->setTextFormat(Qt::PlainText);
        hinweis->addWidget(l);
    }
    Label8 = new QLabel(QStringLiteral("Einstellungen -> Wartung."), Panel2);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setTextFormat(Qt::PlainText);
    Label8->setCursor(Qt::PointingHandCursor);
    QFont unterstrichen = Label8->font();
    unterstrichen.setUnderline(true);
    Label8->setFont(unterstrichen);
    // A QLabel has no click signal; eventFilter turns the release of the mouse button into
    // Label8Click.
    Label8->installEventFilter(this);
    hinweis->addWidget(Label8);
    layout->addWidget(Panel2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Export"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Import"));
    IEETermins = ListeBauen(TabSheet1, "IEETermins");
    IEITermins = ListeBauen(TabSheet2, "IEITermins");
    IEETermins->setToolTip(
        QStringLiteral(" Liste der Termine.\n Halten Sie [Strg.] gedrückt und klicken Sie im rechten Bereich von Taviro\n"
                       " auf die entsprechenden Termin-Felder, die exportiert werden sollen."));
    // The stretch factor gives all spare height to the tabs, while the hint above and the tool bar
    // below keep theirs.
    layout->addWidget(PageControl1, 1);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto knopf = [this](const char* name, const QString& text) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        ToolBar1->addWidget(b);
        return b;
    };
    dxButton1 = knopf("dxButton1", QStringLiteral("*.tav6 speichern"));
    dxButton1->setToolTip(QStringLiteral("Die Texte der Termine stehen lesbar in der Datei (nicht verschlüsselt)."));
    dxButton2 = knopf("dxButton2", QStringLiteral("*.tav6 laden"));
    dxButton3 = knopf("dxButton3", QStringLiteral("Importieren"));
    dxButton7 = knopf("dxButton7", QStringLiteral("Mehr..."));
    layout->addWidget(ToolBar1);

    connect(dxButton1, &QToolButton::clicked, this, [this] { dxButton1Click(); });
    connect(dxButton2, &QToolButton::clicked, this, [this] { dxButton2Click(); });
    connect(dxButton3, &QToolButton::clicked, this, [this] { dxButton3Click(); });
    connect(dxButton7, &QToolButton::clicked, this, [this] { dxButton7Click(); });
}

// Builds the export and the import list alike: same drawing, same selection mode, same menu and
// same handling of the Del key.
QListWidget* TForm5::ListeBauen(QWidget* seite, const char* name)
{
    auto* l = new QVBoxLayout(seite);
    l->setContentsMargins(0, 0, 0, 0);
    auto* liste = new QListWidget(seite);
    liste->setObjectName(QString::fromLatin1(name));
    liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste->setUniformItemSizes(true);
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    liste->setItemDelegate(new EintragZeile(liste));
    liste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(liste, &QListWidget::customContextMenuRequested, this, [this, liste](const QPoint& p) {
        // Both lists share one menu; this remembers which of them was right-clicked, so that
        // marking and deleting act on that one. PopupMenu1 is created only later, in MenueBauen,
        // but is read here no earlier than the click.
        m_menueListe = liste;
        PopupMenu1->popup(liste->viewport()->mapToGlobal(p));
    });
    liste->installEventFilter(this);
    l->addWidget(liste);
    return liste;
}

void TForm5::MenueBauen()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds a menu item with its object name. Without an aktion nothing is connected, and the
    // caller gets the action back to set it up further.
    auto punkt = [this](const QString& text, const char* name, std::function<void()> aktion) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (aktion)
            connect(a, &QAction::triggered, this, std::move(aktion));
        return a;
    };
    // Until a list has been recorded in m_menueListe, marking and deleting fall back to the export
    // list.
    Allemarkieren1 = punkt(QStringLiteral("alle Termine markieren"), "Allemarkieren1", [this] {
        (m_menueListe ? m_menueListe : IEETermins)->selectAll();
    });
    Markiertelschen1 = punkt(QStringLiteral("markierte Termine löschen"), "Markiertelschen1", [this] {
        MarkierteLoeschen(m_menueListe ? m_menueListe : IEETermins);
    });
    PopupMenu1->addSeparator();
    tavDateiladen1 = punkt(QStringLiteral(".tav Datei laden (aus Taviro 5)"), "tavDateiladen1", nullptr);
    tavDateiladen1->setEnabled(false);
    PopupMenu1->addSeparator();
    MarkierterBereich1 = punkt(QStringLiteral("alle Termine des im Kalender markierten Bereichs exportieren"),
                               "MarkierterBereich1", [this] { MarkiertenBereichExportieren(); });
    JaehrlicheExportieren1 = punkt(QStringLiteral("alle jährlichen Termine exportieren"), "JaehrlicheExportieren1",
                                   [this] { ArtExportieren(TypJaehrlich); });
    AufgabenExportieren1 = punkt(QStringLiteral("alle Aufgaben exportieren"), "AufgabenExportieren1",
                                 [this] { ArtExportieren(TypAufgabe); });
    SerienExportieren1 = punkt(QStringLiteral("alle Serientermine exportieren"), "SerienExportieren1",
                               [this] { ArtExportieren(TypSerie); });
    TagesfarbenExportieren1 = punkt(QStringLiteral("alle Tagesfarben exportieren"), "TagesfarbenExportieren1",
                                    [this] { ArtExportieren(TypTagesfarbe); });
    MehrtaegigeExportieren1 = punkt(QStringLiteral("alle mehrtägigen Termine exportieren"),
                                    "MehrtaegigeExportieren1", [this] { ArtExportieren(TypMehrtaegig); });
    KonfigurationExportieren1 = punkt(QStringLiteral("alle Terminarten der aktuellen Konfiguration exportieren"),
                                      "KonfigurationExportieren1", [this] { KonfigurationExportieren(); });
    AlleExportieren1 = punkt(QStringLiteral("alle Termine exportieren"), "AlleExportieren1",
                             [this] { AlleExportieren(); });
}

// Fills the function members through which the window talks to the user and refreshes the program.
// Since they are members, they can be replaced from outside without touching the steps that call
// them.
void TForm5::StandardsSetzen()
{
    Meldung = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    Information = [this](const QString& text) {
        QMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    Frage = [this](const QString& text) {
        QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, this);
        box.setTextFormat(Qt::PlainText);
        KnoepfeBeschriften(box);
        // Only "Ja" gives true; any other way of ending the box counts as no.
        return box.exec() == QMessageBox::Yes;
    };
    ErsetzenFragen = [this](const TTermin& vorhanden, const TTermin& neu) {
        QMessageBox box(QMessageBox::Question, windowTitle(), ErsetzenText(vorhanden, neu),
                        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll, this);
        box.setTextFormat(Qt::PlainText);
        KnoepfeBeschriften(box);
        // Enter without a choice keeps the entry that is already in the list.
        box.setDefaultButton(QMessageBox::No);
        switch (box.exec()) {
        case QMessageBox::Yes: return ErsetzenAntwort::Ja;
        case QMessageBox::YesToAll: return ErsetzenAntwort::JaAlle;
        case QMessageBox::NoToAll: return ErsetzenAntwort::NeinAlle;
        // Any other result counts as "Nein" for this one entry, so the question comes again for
        // the next.
        default: return ErsetzenAntwort::Nein;
        }
    };
    SpeichernDateiWaehlen = [this] {
        QFileDialog dlg(this, SpeichernDialogTitel());
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setNameFilter(kDateiFilter);
        // Added when the user types a name without an ending.
        dlg.setDefaultSuffix(QString::fromLatin1(tav6::kDateiEndung));
        // An empty text stands for a cancelled dialog; dxButton1Click and dxButton2Click test for
        // it.
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                                 : QString();
    };
    LadenDateiWaehlen = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Termine laden"), QString(), kDateiFilter);
    };
    NachImport = [] {
        // Comes first: the views refreshed below would otherwise be filled from days put together
        // before the import. It also happens when there is no main window.
        TagCache.Clear();
        if (Hauptfensterseite() == nullptr)
            return;
        MarkierterTagAuffrischen();
        if (Hauptfensterseite()->C != nullptr)
            CneuFuellenClick(*Hauptfensterseite()->C);
        AufgabenNeuFuellen();
        Hauptfensterseite()->DataHasChanged();
    };
}

QString TForm5::SpeichernDialogTitel()
{
    return QStringLiteral("Termine speichern (Hinweis: die Texte sind in der Datei lesbar, nicht verschlüsselt)");
}

void TForm5::Anhaengen(QListWidget* liste, const TerminPtr& t)
{
    // Creating the item with the list as its parent appends it at the end, which ImportHinzufuegen
    // relies on to find it again.
    auto* item = new QListWidgetItem(liste);
    item->setData(kEintragRolle, QVariant::fromValue(t));
}

// Returns the entries in the order of the rows. Rows without an entry are passed over, so the
// result can be shorter than the list.
std::vector<TerminPtr> TForm5::Eintraege(const QListWidget* liste)
{
    std::vector<TerminPtr> v;
    v.reserve(std::size_t(liste->count()));
    for (int i = 0; i < liste->count(); ++i)
        if (TerminPtr t = EintragVon(liste->item(i)))
            v.push_back(std::move(t));
    return v;
}

std::vector<TerminPtr> TForm5::ExportTermine() const
{
    return Eintraege(IEETermins);
}

std::vector<TerminPtr> TForm5::ImportTermine() const
{
    return Eintraege(IEITermins);
}

void TForm5::ImportListeLeeren()
{
    IEITermins->clear();
}

void TForm5::MarkierteLoeschen(QListWidget* liste)
{
    if (liste->currentItem() == nullptr)
        return;
    // Deleting a QListWidgetItem takes its row out of the list, and selectedItems() returns a list
    // of its own, so the loop is not disturbed. Only rows go: AlleTermine stays as it is.
    qDeleteAll(liste->selectedItems());
}

// The way in for entries from calendar files. Unlike loadthisK6file it also sets the mark that
// makes dxButton3Click have the entry compared by what it shows.
void TForm5::ImportHinzufuegen(const TerminPtr& t)
{
    if (!t)
        return;
    Anhaengen(IEITermins, t);
    // The row just appended is the last one.
    IEITermins->item(IEITermins->count() - 1)->setData(kNachInhaltRolle, true);
}

// The one place where deleted entries (del not 0) are kept out, so the collecting commands can
// hand over whatever they find. It does not look whether the entry already has a row;
// MarkiertenBereichExportieren does that itself.
void TForm5::ExportHinzufuegen(const TerminPtr& t)
{
    if (t && t->del == 0)
        Anhaengen(IEETermins, t);
}

// Goes through the whole entry list, not just the days shown, and adds the entries of one type in
// list order.
void TForm5::ArtExportieren(int typ)
{
    for (const TerminPtr& t : AlleTermine)
        if (t->Typ == typ)
            ExportHinzufuegen(t);
}

void TForm5::AlleExportieren()
{
    for (const TerminPtr& t : AlleTermine)
        ExportHinzufuegen(t);
}

void TForm5::KonfigurationExportieren()
{
    // The switches are read once before the loop, so all entries are judged by the same state.
    const Sichtschalter schalter = SichtschalterLesen();
    for (const TerminPtr& t : AlleTermine)
        if (showThisT(schalter, *t))
            ExportHinzufuegen(t);
}

void TForm5::MarkiertenBereichExportieren()
{
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->C == nullptr)
        return;
    // Entries are compared by address. A day may also hold objects that are not in AlleTermine,
    // and those are not exported.
    QSet<const TTermin*> inListe;
    for (const TerminPtr& t : AlleTermine)
        inListe.insert(t.get());
    // Starts with what the export list already holds and grows with each entry added. An entry
    // that runs over three marked days is thus added on the first and skipped on the other two.
    QSet<const TTermin*> schonDa;
    for (const TerminPtr& t : ExportTermine())
        schonDa.insert(t.get());
    for (int item : Hauptfensterseite()->C->markierteItems()) {
        const TagPtr tag = GetTag(ItemDatum(item));
        for (const TerminPtr& t : tag->termine) {
            if (!inListe.contains(t.get()) || schonDa.contains(t.get()))
                continue;
            schonDa.insert(t.get());
            ExportHinzufuegen(t);
        }
    }
}

void TForm5::ExportListeAuffrischen()
{
    // Loading termine.dat again and the synchronisation put new objects into
    // the entry list; the export list follows them by id.
    QSet<const TTermin*> inListe;
    // Where an id occurs more than once in the entry list, the first entry wins.
    QHash<TKennung, TerminPtr> nachId;
    for (const TerminPtr& t : AlleTermine) {
        inListe.insert(t.get());
        if (!nachId.contains(t->TUID))
            nachId.insert(t->TUID, t);
    }
    for (int i = 0; i < IEETermins->count(); ++i) {
        QListWidgetItem* item = IEETermins->item(i);
        const TerminPtr t = EintragVon(item);
        // A row whose object is still in the entry list needs no change.
        if (!t || inListe.contains(t.get()))
            continue;
        // Only the entry behind the row is exchanged, so order and selection stay. If the id is no
        // longer in the list, value() gives null and the row keeps the object it has.
        if (const TerminPtr jetzt = nachId.value(t->TUID))
            item->setData(kEintragRolle, QVariant::fromValue(jetzt));
    }
}

// Saves all rows of the export list, whether selected or not. An empty list or a cancelled file
// dialog ends the command without a message.
void TForm5::dxButton1Click()
{
    if (IEETermins->count() == 0)
        return;
    const QString datei = SpeichernDateiWaehlen ? SpeichernDateiWaehlen() : QString();
    if (datei.isEmpty())
        return;
    // Has to come before ExportTermine, which would otherwise hand over outdated objects. It runs
    // after the file dialog, so a reload of the entry list during the choice is taken into account
    // too.
    ExportListeAuffrischen();
    QString fehler;
    if (!tav6::Tav6Schreiben(datei, ExportTermine(), &fehler)) {
        Meldung(fehler);
        return;
    }
    Information(QStringLiteral("Die Termine wurden gespeichert und können nun weitergegeben werden."));
}

// Returns how many entries the file gave. 0 can mean a missing file, which is passed over
// silently, a file that could not be read, which is reported, or a file without entries.
int TForm5::loadthisK6file(const QString& f)
{
    PageControl1->setCurrentWidget(TabSheet2);
    const tav6::Tav6LeseErgebnis e = tav6::Tav6Lesen(f);
    if (e.fehlt)
        return 0;
    if (!e.ok) {
        Meldung(e.fehler);
        return 0;
    }
    // Appended to what the list already holds, and without the mark for comparison by content:
    // entries from these files are recognised by their id alone.
    for (const TerminPtr& t : e.termine)
        Anhaengen(IEITermins, t);
    return int(e.termine.size());
}

void TForm5::dxButton2Click()
{
    const QString datei = LadenDateiWaehlen ? LadenDateiWaehlen() : QString();
    if (datei.isEmpty())
        return;
    PageControl1->setCurrentWidget(TabSheet2);
    loadthisK6file(datei);
}

void TForm5::dxButton3Click()
{
    // No selection means all rows. The rows stay selected, so the user sees which ones were taken.
    if (IEITermins->selectedItems().isEmpty())
        IEITermins->selectAll();
    std::vector<TerminPtr> auswahl;
    // The rows behind the entries in auswahl. They are collected now, so that deleting them later
    // does not depend on row numbers, which shift with every row removed.
    std::vector<QListWidgetItem*> items;
    // Holds addresses, so the test passed to TermineImportieren below works only as long as it is
    // called with the objects from auswahl themselves and not with copies.
    QSet<const TTermin*> nachInhalt;
    for (int i = 0; i < IEITermins->count(); ++i) {
        QListWidgetItem* item = IEITermins->item(i);
        if (!item->isSelected())
            continue;
        if (TerminPtr t = EintragVon(item)) {
            // Has to happen before the entry is moved into auswahl, because t is null afterwards.
            if (item->data(kNachInhaltRolle).toBool())
                nachInhalt.insert(t.get());
            auswahl.push_back(std::move(t));
            items.push_back(item);
        }
    }
    ImportErgebnis e;
    try {
        // May stop to ask: ErsetzenFragen opens a box for an id that is already there with a
        // different content.
        e = TermineImportieren(AlleTermine, auswahl, ErsetzenFragen,
                               [&nachInhalt](const TTermin& t) { return nachInhalt.contains(&t); });
    } catch (const std::exception&) {
        // After an exception e still has its starting values, so erledigt is empty and no row
        // leaves the import list.
        Meldung(QStringLiteral("Fehler beim Import!"));
    }
    // Imported items leave the list, so a second "Importieren" cannot take
    // the same entries again.
    QSet<const TTermin*> erledigt;
    for (const TerminPtr& t : e.erledigt)
        erledigt.insert(t.get());
    // Declined entries are not in erledigt and keep their rows, so the user can decide on them
    // again. Deleting an item also removes its row.
    for (QListWidgetItem* item : items)
        if (erledigt.contains(EintragVon(item).get()))
            delete item;

    // Runs whatever the outcome, so the views match the entry list after a failure as well.
    if (NachImport)
        NachImport();
    // importiert() adds new and replaced entries. With 3 new, 1 replaced, 2 already there and none
    // declined, the message says that 4 were imported, has a second line for the 2, and no third
    // line.
    QString text = AnzahlText(e.importiert(), QStringLiteral("%1 Termin wurde importiert."),
                              QStringLiteral("%1 Termine wurden importiert."));
    if (e.vorhanden > 0)
        text += QLatin1Char('\n') + AnzahlText(e.vorhanden, QStringLiteral("%1 Termin war schon vorhanden."),
                                               QStringLiteral("%1 Termine waren schon vorhanden."));
    if (e.abgelehnt > 0)
        text += QLatin1Char('\n') + AnzahlText(e.abgelehnt, QStringLiteral("%1 vorhandener Termin wurde nicht ersetzt."),
                                               QStringLiteral("%1 vorhandene Termine wurden nicht ersetzt."));
    Information(text);
}

void TForm5::dxButton7Click()
{
    PageControl1->setCurrentWidget(TabSheet1);
    // The menu opened from this button works on the export list, even if the import list was the
    // last one right-clicked.
    m_menueListe = IEETermins;
    PopupMenu1->popup(dxButton7->mapToGlobal(QPoint(0, dxButton7->height())));
}

void TForm5::DragUndDropDrop(const QStringList& dateien)
{
    // Folders, missing files and files of other kinds are skipped without a message, so a mixed
    // drop still loads what fits. Each file loaded adds to the import list.
    for (const QString& f : dateien)
        if (QFileInfo(f).isFile() && tav6::IstTav6Name(f))
            loadthisK6file(f);
}

void TForm5::Label8Click()
{
    // Closed first: the window is set to stay on top and would lie in front of the settings, which
    // run as a modal dialog. It closes even when there is no settings window.
    close();
    if (Form3 == nullptr)
        return;
    Form3->JvPageControl1->setCurrentWidget(Form3->TabSheet3);
    Form3->exec();
}

void TForm5::showEvent(QShowEvent* e)
{
    // The entry list may have been loaded again while the window was hidden, so the rows are
    // brought up to date before they are seen.
    ExportListeAuffrischen();
    QDialog::showEvent(e);
}

void TForm5::dragEnterEvent(QDragEnterEvent* e)
{
    // Any dragged address is accepted here; the sorting follows on the drop. A web link can
    // therefore be dropped but adds nothing.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TForm5::dropEvent(QDropEvent* e)
{
    QStringList dateien;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            dateien << url.toLocalFile();
    e->acceptProposedAction();
    DragUndDropDrop(dateien);
}

// Installed on Label8 and on both lists. Events of other objects, and all other events of these
// three, go on to QDialog.
bool TForm5::eventFilter(QObject* o, QEvent* e)
{
    if (o == Label8 && e->type() == QEvent::MouseButtonRelease) {
        Label8Click();
        return true;
    }
    auto* liste = qobject_cast<QListWidget*>(o);
    if (liste == nullptr || (liste != IEETermins && liste != IEITermins))
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // Del acts on the list that has the focus, and on nothing else.
        MarkierteLoeschen(liste);
        // The key counts as handled, so the list itself does not see it.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Exportieren1Click()
{
    if (Form5 == nullptr)
        return;
    // Done before the selection is read, so that AusgewaehlterTermin answers for the current state
    // of the day.
    MarkierterTagAuffrischen();
    // A task recorded for the menu takes precedence over the entry selected in the day.
    const TerminPtr t = TerminMenueAufgabe ? TerminMenueAufgabe : AusgewaehlterTermin();
    // ExportHinzufuegen would drop such an entry anyway; testing here also keeps the window from
    // opening with nothing added.
    if (!t || t->del != 0)
        return;
    Form5->ExportHinzufuegen(t);
    if (!Form5->isVisible())
        Form5->show();
    Form5->PageControl1->setCurrentWidget(Form5->TabSheet1);
}

void mark1Click()
{
    if (Form5 == nullptr)
        return;
    // Showing the window runs showEvent, which renews outdated rows. The comparison by address in
    // MarkiertenBereichExportieren then meets current objects and does not add an entry a second
    // time.
    if (!Form5->isVisible())
        Form5->show();
    Form5->PageControl1->setCurrentWidget(Form5->TabSheet1);
    Form5->MarkiertenBereichExportieren();
}

void dxButton15Click()
{
    if (Form5 == nullptr)
        return;
    // The day list gets the focus only while its own page is in front.
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->PageControl1->currentWidget() == Hauptfensterseite()->TabSheet1)
        FokusSetzen(Hauptfensterseite()->C);
    Form5->show();
    // show() alone does nothing for a window that is already visible, so it is also raised and
    // activated.
    Form5->raise();
    Form5->activateWindow();
}
