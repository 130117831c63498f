// The main window (TForm1): the frame, everything its constructor builds.
#include "app/hauptfenster.h"

#include "daylist/tagesliste.h"
#include "platform/inispeicher.h"
#include "platform/ui/scharfesbild.h"
#include "platform/ui/tagesicon.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names a new object and hands back the same pointer with its own type, so creating, naming and
// storing fit into one expression. The name must be plain Latin-1, as it is not decoded as UTF-8.
template <typename T>
T* benannt(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QToolButton* knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis = {})
{
    auto* b = benannt(new QToolButton(eltern), name);
    b->setText(text);
    b->setToolTip(hinweis);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A filter toggle of the upper tool bar; down (shown) by default.
QToolButton* schalter(QWidget* eltern, const char* name, const QString& text, const QString& hinweis)
{
    QToolButton* b = knopf(eltern, name, text, hinweis);
    // Must come before setChecked(), which has no effect on a button that is not checkable.
    b->setCheckable(true);
    b->setChecked(true);
    return b;
}

// The category toggles show their category's colour.
QIcon farbFeld(const QColor& farbe)
{
    return ScharfesIcon(QSize(14, 14), [farbe](QPainter& p) {
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.setBrush(farbe);
        // With the one-pixel outline this covers pixels 1 to 12 in both directions, which leaves a
        // border of one pixel in the 14 by 14 field.
        p.drawRect(1, 1, 11, 11);
    });
}

// Small pictures for the tool buttons, drawn in the style of the colour
// fields: an alarm clock, an hourglass and a printer.
enum class Symbol { Wecker, Sanduhr, Drucker };

// Draws in a field of 16 by 16 units. Shapes drawn later cover earlier ones, so the order of the
// calls matters, and the fractional coordinates rely on the antialiasing switched on first.
QIcon symbolBild(Symbol art)
{
    return ScharfesIcon(QSize(16, 16), [art](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.2));
        switch (art) {
        case Symbol::Wecker:
            p.setBrush(QColor(0xF4, 0xF4, 0xF4));
            // The dial spans 2.5 to 13.5 across and 3.5 to 14.5 down, so its centre is (8, 9), the
            // point where both hands below start.
            p.drawEllipse(QRectF(2.5, 3.5, 11, 11));
            p.drawLine(QPointF(8, 9), QPointF(8, 5.5));
            p.drawLine(QPointF(8, 9), QPointF(10.5, 10.5));
            p.setBrush(QColor(0xC8, 0x1E, 0x1E));
            p.drawEllipse(QRectF(1, 1, 4, 4));
            p.drawEllipse(QRectF(11, 1, 4, 4));
            break;
        // The braces are required: without them the jump to the next case label would pass the
        // initialised arrays below, which C++ does not allow.
        case Symbol::Sanduhr: {
            p.drawLine(QPointF(3, 1.5), QPointF(13, 1.5));
            p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
            p.setBrush(QColor(0xE8, 0xC0, 0x60));
            // The two triangles share the corner (8, 8), the neck of the glass; drawPolygon closes
            // each from its last point to its first.
            const QPointF oben[] = {{4, 2}, {12, 2}, {8, 8}};
            const QPointF unten[] = {{8, 8}, {12, 14}, {4, 14}};
            p.drawPolygon(oben, 3);
            p.drawPolygon(unten, 3);
            break;
        }
        case Symbol::Drucker:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(0x90, 0x98, 0xA0));
            // The body spans 6.5 to 12.5 down; it is painted before the lower sheet, which starts
            // at 10.5 and so hides part of it and appears to come out of the front.
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
            break;
        }
    });
}

// The returned label is also used as a container: Panel9 and Panel10 receive a layout with a
// button beside the painted text.
QLabel* kopfLeiste(QWidget* eltern, const char* name, const QString& text)
{
    auto* l = benannt(new QLabel(text, eltern), name);
    l->setTextFormat(Qt::PlainText);
    l->setAutoFillBackground(true);
    // Has no selector, so Qt applies it to the child widgets too: a button placed in the header
    // gets the same background, white text and padding.
    l->setStyleSheet(QStringLiteral("background-color:#5a7fa8; color:white; font-family:'DejaVu Sans'; padding:2px;"));
    return l;
}

QTimer* zeitgeber(QObject* eltern, const char* name, int intervallMs)
{
    auto* t = benannt(new QTimer(eltern), name);
    t->setInterval(intervallMs);
    return t;
}

}  // namespace

// Runs at the start of the constructor, because the steps after it use what is built here: the
// design box takes CBDesign and DesignRefreshTimer, and balloons go through TrayIcon1. FormCreate
// later writes to heutelabel and the tray icon, so these have to exist as well.
void TForm1::RahmenBauen()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kHauptfensterTitel));
    setMinimumSize(200, 200);
    resize(755, 701);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(11);
    setFont(schrift);

    OberenWerkzeugleisteBauen();
    MitteBauen();
    UnterenWerkzeugleisteBauen();
    TrayBauen();
    TimerBauen();

    // The flags make the label a window of its own although the main window owns it: it can reach
    // beyond the main window's edges, and its geometry is in screen coordinates.
    NotizHinweis = benannt(new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint), "NotizHinweis");
    NotizHinweis->setTextFormat(Qt::PlainText);
    NotizHinweis->setWordWrap(true);
    NotizHinweis->setAutoFillBackground(true);
    QPalette pal = NotizHinweis->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 232));
    pal.setColor(QPalette::WindowText, Qt::black);
    NotizHinweis->setPalette(pal);
    NotizHinweis->setGeometry(NotizHinweisRect);
    NotizHinweis->hide();
}

void TForm1::OberenWerkzeugleisteBauen()
{
    ToolBar2 = benannt(new QToolBar(this), "ToolBar2");
    ToolBar2->setMovable(false);
    ToolBar2->setFixedHeight(29);
    ToolBar2->setStyleSheet(QStringLiteral(
        "QToolBar{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #fdfdfd,stop:1 #d6dde6);border:0;}"));
    addToolBar(Qt::TopToolBarArea, ToolBar2);

    struct Kategorie {
        // Points to the member pointer, not to a button: no button exists when the table is
        // filled, and the loop stores the new one through it.
        QToolButton** knopf;
        const char* name;
        QColor farbe;
        const char* hinweis;
    };
    const Kategorie kategorien[] = {
        {&ShowN, "ShowN", QColor(255, 255, 255), "Termine ohne Kategorie anzeigen"},
        {&ShowR, "ShowR", QColor(230, 60, 60), "Termine der roten Kategorie anzeigen"},
        {&ShowG, "ShowG", QColor(60, 180, 75), "Termine der grünen Kategorie anzeigen"},
        {&ShowB, "ShowB", QColor(60, 110, 220), "Termine der blauen Kategorie anzeigen"},
        {&ShowY, "ShowY", QColor(240, 210, 50), "Termine der gelben Kategorie anzeigen"},
    };
    for (const Kategorie& k : kategorien) {
        *k.knopf = schalter(ToolBar2, k.name, QString(), QString::fromUtf8(k.hinweis));
        (*k.knopf)->setIcon(farbFeld(k.farbe));
        (*k.knopf)->setToolButtonStyle(Qt::ToolButtonIconOnly);
        ToolBar2->addWidget(*k.knopf);
    }
    MehrKat = knopf(ToolBar2, "MehrKat", QStringLiteral("⇩"), QStringLiteral("Weitere Kategorien"));
    PopKat = benannt(new QMenu(this), "PopKat");
    MehrKat->setMenu(PopKat);
    // A press opens the menu at once, with no click action of the button's own; PopKat has no
    // entries yet at this point.
    MehrKat->setPopupMode(QToolButton::InstantPopup);
    ToolBar2->addWidget(MehrKat);
    ToolBar2->addSeparator();
    ShowST = schalter(ToolBar2, "ShowST", QStringLiteral("S"), QStringLiteral("Serientermine anzeigen"));
    ShowJ = schalter(ToolBar2, "ShowJ", QStringLiteral("J"), QStringLiteral("Jährliche Termine anzeigen"));
    ShowM = schalter(ToolBar2, "ShowM", QStringLiteral("M"), QStringLiteral("Mehrtägige Termine anzeigen"));
    for (QToolButton* b : {ShowST, ShowJ, ShowM})
        ToolBar2->addWidget(b);
    ToolBar2->addSeparator();

    CBDesign = benannt(new QComboBox(ToolBar2), "CBDesign");
    CBDesign->setToolTip(QStringLiteral("Design"));
    CBDesign->setMinimumContentsLength(12);
    ToolBar2->addWidget(CBDesign);
    WeckerActive = schalter(ToolBar2, "WeckerActive", QString(), QStringLiteral("Erinnerungen"));
    WeckerActive->setIcon(symbolBild(Symbol::Wecker));
    WeckerActive->setToolButtonStyle(Qt::ToolButtonIconOnly);
    WeckerActive->setMinimumWidth(28);
    ToolBar2->addWidget(WeckerActive);
    ToolBar2->addSeparator();

    BtnJUe = knopf(ToolBar2, "BtnJUe", QStringLiteral("Jahr"), QStringLiteral("Jahresübersicht"));
    dxButton15 = knopf(ToolBar2, "dxButton15", QStringLiteral("Im-/Export"));
    dxButton1 = knopf(ToolBar2, "dxButton1", QStringLiteral("Hilfe"), QStringLiteral("Hilfe"));
    BitBtn4 = knopf(ToolBar2, "BitBtn4", QStringLiteral("Update"),
                    QStringLiteral("Zeigt an, ob es eine neue Version von Taviro gibt."));
    dxButton16 = knopf(ToolBar2, "dxButton16", QStringLiteral("Info"), QStringLiteral("Über Taviro"));
    dxButton20 = knopf(ToolBar2, "dxButton20", QStringLiteral("Eieruhr"), QStringLiteral("Eieruhr"));
    const std::pair<QToolButton*, QIcon> bilder[] = {
        {dxButton1, style()->standardIcon(QStyle::SP_DialogHelpButton)},
        {BitBtn4, style()->standardIcon(QStyle::SP_BrowserReload)},
        {dxButton16, style()->standardIcon(QStyle::SP_MessageBoxInformation)},
        {dxButton20, symbolBild(Symbol::Sanduhr)},
    };
    for (const auto& [b, bild] : bilder) {
        b->setIcon(bild);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    for (QToolButton* b : {BtnJUe, dxButton15, dxButton1, BitBtn4, dxButton16, dxButton20})
        ToolBar2->addWidget(b);
}

// A widget created with the splitter as parent becomes its next pane, so creation order decides
// the places: PageControl1 is pane 0 and Panel1, made in RechtesPanelBauen, is pane 1.
void TForm1::MitteBauen()
{
    Splitter1 = benannt(new QSplitter(Qt::Horizontal, this), "Splitter1");
    Splitter1->setHandleWidth(2);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setStyleSheet(QStringLiteral("QSplitter::handle{background:white;}"));
    setCentralWidget(Splitter1);

    PageControl1 = benannt(new QTabWidget(Splitter1), "PageControl1");
    TabSheet1 = benannt(new QWidget, "TabSheet1");
    TabSheet3 = benannt(new QWidget, "TabSheet3");
    TabSheet2 = benannt(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("Kalender"));
    // The numbers in the names do not follow the tab positions: TabSheet3 is at index 1 and
    // TabSheet2 at index 2.
    PageControl1->addTab(TabSheet3, QStringLiteral("jährliche Termine"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Serientermine"));

    auto* kalender = new QHBoxLayout(TabSheet1);
    kalender->setContentsMargins(0, 0, 0, 0);
    kalender->setSpacing(0);
    ScrollBox1 = benannt(new QScrollArea(TabSheet1), "ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Hidden because a scroll bar would take up the strip, which is only 14 pixels wide. The 2000
    // pixel high content can still be scrolled, just without a visible bar.
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setFixedWidth(14);
    QuickMonate = benannt(new QWidget, "QuickMonate");
    QuickMonate->setFixedSize(14, 2000);
    TagSetzen(QuickMonate, 5);
    ScrollBox1->setWidget(QuickMonate);
    kalender->addWidget(ScrollBox1);
    C = benannt(new TagesListe(TabSheet1), "C");
    kalender->addWidget(C, 1);

    // Belongs to no layout and floats over the tab widget, so its size is set by hand and raise()
    // puts it above the tabs and pages. A position has to be set by hand as well, or it stays in
    // the top left corner.
    DatumsPanel = benannt(new QLabel(PageControl1), "DatumsPanel");
    DatumsPanel->setTextFormat(Qt::PlainText);
    DatumsPanel->setAlignment(Qt::AlignCenter);
    DatumsPanel->setToolTip(QStringLiteral(
        "Zeigt das markierte Datum an. Durch Rechts-/Linksklick können Monat bzw. Jahr um 1 vor- oder zurückgestellt werden."));
    QFont datumsSchrift(QStringLiteral("DejaVu Sans"));
    datumsSchrift.setPixelSize(17);
    DatumsPanel->setFont(datumsSchrift);
    DatumsPanel->setStyleSheet(QStringLiteral("color:#242d97;"));
    TagSetzen(DatumsPanel, 1);
    DatumsPanel->resize(130, 22);
    DatumsPanel->raise();

    RechtesPanelBauen();
    // Needs both panes, so it follows RechtesPanelBauen. When the window is resized the tabs take
    // the change and the right panel keeps its width.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    // 755 is the width set in RahmenBauen and 2 the handle width: 515 for the tabs, 2 for the
    // handle and 238 for the panel add up to it. Changing one of these numbers means changing the
    // others.
    Splitter1->setSizes({755 - 238 - 2, 238});
}

// Stacks three panels in the vertical splitter Panel4 and puts the sync status below it, outside
// the splitter. Panel4 has the stretch, so extra height goes to the three panels.
void TForm1::RechtesPanelBauen()
{
    Panel1 = benannt(new QWidget(Splitter1), "Panel1");
    Panel1->setMinimumWidth(90);
    auto* rechts = new QVBoxLayout(Panel1);
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->setSpacing(0);

    Panel4 = benannt(new QSplitter(Qt::Vertical, Panel1), "Panel4");
    Panel4->setChildrenCollapsible(false);
    rechts->addWidget(Panel4, 1);

    auto spalte = [](QWidget* w) {
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        return l;
    };

    PanelDone = benannt(new QWidget(Panel4), "PanelDone");
    QVBoxLayout* erledigt = spalte(PanelDone);
    PListe = benannt(new QWidget(PanelDone), "PListe");
    auto* liste = new QHBoxLayout(PListe);
    liste->setContentsMargins(0, 0, 0, 0);
    CBListe = benannt(new QComboBox(PListe), "CBListe");
    CBListe->setToolTip(QStringLiteral(
        "Die Aufgaben können in Listen organisiert werden. \n"
        "Nutzen Sie eine Liste z.B. als Einkaufsliste, oder als Liste der noch zu schauenden Filme usw. \n"
        "Beim Erstellen von Aufgaben kann der Aufgabe eine Liste zugeordnet werden."));
    liste->addWidget(CBListe);
    erledigt->addWidget(PListe);
    Panel8 = kopfLeiste(PanelDone, "Panel8", QStringLiteral("Erledigt"));
    erledigt->addWidget(Panel8);
    // However small the splitter makes it, the list box and the header stay
    // whole.
    PanelDone->setMinimumHeight(PListe->sizeHint().height() + Panel8->sizeHint().height() + 8);
    TasksDone = benannt(new QListWidget(PanelDone), "TasksDone");
    erledigt->addWidget(TasksDone, 1);

    PanelTodo = benannt(new QWidget(Panel4), "PanelTodo");
    PanelTodo->setMinimumHeight(30);
    QVBoxLayout* offen = spalte(PanelTodo);
    Panel9 = kopfLeiste(PanelTodo, "Panel9", QStringLiteral("Aufgaben"));
    // The label paints its text itself and the layout only holds the button; the stretch pushes it
    // to the right end, clear of the short text at the left.
    auto* kopf = new QHBoxLayout(Panel9);
    kopf->setContentsMargins(0, 0, 2, 0);
    kopf->addStretch(1);
    BtnNewTask = knopf(Panel9, "BtnNewTask", QStringLiteral("+"),
                       QStringLiteral("Legt eine neue Aufgabe an [Umschalt+Einfügen]"));
    BtnNewTask->setAutoRaise(true);
    kopf->addWidget(BtnNewTask);
    offen->addWidget(Panel9);
    TasksActive = benannt(new QListWidget(PanelTodo), "TasksActive");
    offen->addWidget(TasksActive, 1);

    PanelNotizen = benannt(new QWidget(Panel4), "PanelNotizen");
    PanelNotizen->setMinimumHeight(30);
    QVBoxLayout* notizen = spalte(PanelNotizen);
    Panel10 = kopfLeiste(PanelNotizen, "Panel10", QStringLiteral("Notizen"));
    // The print button prints the note pad: in the pad's header it stays
    // with the pad at every width, whatever the upper bar shows.
    auto* notizKopf = new QHBoxLayout(Panel10);
    notizKopf->setContentsMargins(0, 0, 2, 0);
    notizKopf->addStretch(1);
    dxButton2 = knopf(Panel10, "dxButton2", QStringLiteral("Drucken"), QStringLiteral("Druckt die to-do-Liste aus."));
    dxButton2->setIcon(symbolBild(Symbol::Drucker));
    dxButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    dxButton2->setAutoRaise(true);
    notizKopf->addWidget(dxButton2);
    notizen->addWidget(Panel10);
    ToDo = benannt(new QPlainTextEdit(PanelNotizen), "ToDo");
    ToDo->setToolTip(QStringLiteral("Kleine To-do-Liste für alle anstehenden Arbeiten. [F8]"));
    ToDo->setStyleSheet(QStringLiteral("QPlainTextEdit{background:#fffff4;}"));
    // Always visible, so the usable width stays the same and the lines do not wrap anew when the
    // text outgrows the field.
    ToDo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TagSetzen(ToDo, 0);
    notizen->addWidget(ToDo, 1);

    // Heights for done tasks, open tasks and notes in that order. The splitter scales them to the
    // height it really has, so they act as proportions: open tasks get about 300 of 575, a little
    // over half.
    Panel4->setSizes({75, 300, 200});

    PanelSyncStatus = benannt(new QWidget(Panel1), "PanelSyncStatus");
    auto* sync = new QVBoxLayout(PanelSyncStatus);
    sync->setContentsMargins(2, 2, 2, 2);
    sync->setSpacing(2);
    auto* syncZeile = new QHBoxLayout;
    BitBtn9 = benannt(new QPushButton(PanelSyncStatus), "BitBtn9");
    BitBtn9->setToolTip(QStringLiteral("Zeigt an, ob Taviro mit dem Server synchronisiert hat."));
    BitBtn9->setFixedSize(20, 20);
    BitBtn9->setFlat(true);
    syncZeile->addWidget(BitBtn9);
    PanelSyncStatusLabel = benannt(new QLabel(PanelSyncStatus), "PanelSyncStatusLabel");
    PanelSyncStatusLabel->setTextFormat(Qt::PlainText);
    syncZeile->addWidget(PanelSyncStatusLabel, 1);
    sync->addLayout(syncZeile);
    StatusSync = benannt(new QPlainTextEdit(PanelSyncStatus), "StatusSync");
    StatusSync->setReadOnly(true);
    StatusSync->setMaximumHeight(60);
    sync->addWidget(StatusSync);
    rechts->addWidget(PanelSyncStatus);
}

void TForm1::UnterenWerkzeugleisteBauen()
{
    ToolBar1 = benannt(new QToolBar(this), "ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFixedHeight(26);
    ToolBar1->setStyleSheet(QStringLiteral(
        "QToolBar{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #4f739e,stop:1 #2f5480);border:0;}"
        // White text on the bar in every state: hover and pressed darken the
        // button instead of the style's light fill.
        "QToolButton{color:white;background:transparent;border:1px solid transparent;border-radius:3px;padding:1px 4px;}"
        "QToolButton:hover{background:#2a4669;border-color:#a9c1de;}"
        "QToolButton:pressed,QToolButton:checked{background:#1b314d;border-color:#a9c1de;}"
        "QToolButton:focus{border-color:white;}"));
    addToolBar(Qt::BottomToolBarArea, ToolBar1);

    BitBtn2 = knopf(ToolBar1, "BitBtn2", QStringLiteral(" Heute"));
    dxButton6 = knopf(ToolBar1, "dxButton6", QStringLiteral("Gehe zu..."));
    dxButton12 = knopf(ToolBar1, "dxButton12", QStringLiteral(" Suchen"));
    BitBtn6 = knopf(ToolBar1, "BitBtn6", QStringLiteral("Synchronisieren ²"));
    dxButton5 = knopf(ToolBar1, "dxButton5", QStringLiteral(" Einstellungen"));
    for (QToolButton* b : {BitBtn2, dxButton6, dxButton12, BitBtn6, dxButton5})
        ToolBar1->addWidget(b);

    heutelabel = benannt(new QLabel(ToolBar1), "heutelabel");
    heutelabel->setTextFormat(Qt::PlainText);
    QFont heuteSchrift(QStringLiteral("DejaVu Sans"));
    heuteSchrift.setPixelSize(19);
    heutelabel->setFont(heuteSchrift);
    // The bar's style sheet colours only tool buttons, so the label needs its white set here to be
    // readable on the dark blue.
    heutelabel->setStyleSheet(QStringLiteral("color:white;"));
    heutelabel->setCursor(Qt::PointingHandCursor);
    // The label takes the rest of the bar and cuts a long text short: a text
    // wider than the rest would move it into the bar's overflow, where the
    // shorter date no longer brings it back.
    heutelabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // 1 and not 0: Qt treats a minimum of 0 as not set and would then use the label's own minimum,
    // the width of the whole text.
    heutelabel->setMinimumWidth(1);
    ToolBar1->addWidget(heutelabel);
}

// The icon is created but not shown here. Menu and icon belong to the window and go with it;
// setContextMenu does not take over the menu.
void TForm1::TrayBauen()
{
    TrayPopup = benannt(new QMenu(this), "TrayPopup");
    Taviro1 = benannt(TrayPopup->addAction(QStringLiteral("Taviro")), "Taviro1");
    TrayPopup->setDefaultAction(Taviro1);
    N2 = benannt(TrayPopup->addSeparator(), "N2");
    N2->setEnabled(false);
    ermine1 = benannt(TrayPopup->addAction(QStringLiteral("Termine?")), "ermine1");
    Anzeigen1 = benannt(TrayPopup->addAction(QStringLiteral("Anzeigen")), "Anzeigen1");
    Beenden1 = benannt(TrayPopup->addAction(QStringLiteral("Beenden")), "Beenden1");
    // Beenden1Click sets this to 17 just before close(), so 0 means that no quit from this menu
    // has been requested.
    TagSetzen(Beenden1, 0);

    TrayIcon1 = benannt(new QSystemTrayIcon(this), "TrayIcon1");
    TrayIcon1->setToolTip(QStringLiteral("Taviro 6"));
    TrayIcon1->setContextMenu(TrayPopup);
    TrayIconSetzen(QDate::currentDate());

    connect(Taviro1, &QAction::triggered, this, &TForm1::Anzeigen1Click);
    connect(Anzeigen1, &QAction::triggered, this, &TForm1::Anzeigen1Click);
    connect(Beenden1, &QAction::triggered, this, &TForm1::Beenden1Click);
    // Other reasons, such as the request for the context menu, are left alone. When a double click
    // reports both reasons, the second call finds the window shown and just brings it forward
    // again.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
        if (grund == QSystemTrayIcon::Trigger || grund == QSystemTrayIcon::DoubleClick)
            Anzeigen1Click();
    });
}

void TForm1::TrayIconSetzen(const QDate& heute)
{
    TrayIcon1->setIcon(TagesIcon(heute.day()));
    // Counts from zero: the 1st gives 0 and the 31st gives 30, while the picture itself takes the
    // day unchanged.
    TrayIcon1->setProperty("IconIndex", heute.day() - 1);
}

// The timers belong to the window and end with it. Connecting one does not start it: Mitternacht
// and Timer3 have their handlers from here on but stay silent until start() is called.
void TForm1::TimerBauen()
{
    // Bounds the delay of a day change: midnight is noticed at most about 55 seconds late, or at a
    // later tick while a modal window is open.
    Mitternacht = zeitgeber(this, "Mitternacht", 55000);
    WeckerTimer = zeitgeber(this, "WeckerTimer", 59000);
    MinuetlichKlingeln = zeitgeber(this, "MinuetlichKlingeln", 60000);
    EierUhr = zeitgeber(this, "EierUhr", 1000);
    syncro = zeitgeber(this, "syncro", 60000);
    TimerSync = zeitgeber(this, "TimerSync", 60000);
    MouseRestore = zeitgeber(this, "MouseRestore", 2000);
    DesignRefreshTimer = zeitgeber(this, "DesignRefreshTimer", 3000);
    HintTimer = zeitgeber(this, "HintTimer", 3000);
    Timer1 = zeitgeber(this, "Timer1", 70);
    Timer3 = zeitgeber(this, "Timer3", 100);
    dhgtimer = zeitgeber(this, "dhgtimer", 1000);
    TimerSync->start();
    connect(Mitternacht, &QTimer::timeout, this, &TForm1::MitternachtTimer);
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
}
