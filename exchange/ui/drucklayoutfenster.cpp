// The print layout dialog (TForm9) for printing marked days.
#include "exchange/ui/drucklayoutfenster.h"

#include "platform/inispeicher.h"
#include "daylist/designschrift.h"
#include "platform/ui/bildschirmlage.h"
#include "platform/ui/blaetterflaeche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TForm9* Form9 = nullptr;

namespace {

using A = EigenschaftsArt;

const GespeicherteEigenschaft kGespeichert[] = {
    {"wieDrucken", "ItemIndex", A::Zahl, 0, nullptr, 0, 1},
    {"Ausrichtung", "ItemIndex", A::Zahl, 0, nullptr, 0, 1},
    {"graustufen", "Checked", A::Bool, 0, nullptr},
    {"MoFrohneColor", "Checked", A::Bool, 0, nullptr},
    {"SaSoohneColor", "Checked", A::Bool, 0, nullptr},
    {"TB", "Position", A::Zahl, 100, nullptr, 10, 100},
    {"PrintTagesNotizen", "Checked", A::Bool, 0, nullptr},
    {"printTodo", "Checked", A::Bool, 0, nullptr},
    {"PanelImg", "Left", A::Zahl, 20, nullptr, -1000, 1000},
    {"PanelImg", "Top", A::Zahl, 25, nullptr, -1000, 1000},
    {"PanelNotizen", "Left", A::Zahl, 96, nullptr, -1000, 1000},
    {"PanelNotizen", "Top", A::Zahl, 22, nullptr, -1000, 1000},
    {"PanelNotizen", "Width", A::Zahl, 75, nullptr, 1, 1000},
    {"PanelNotizen", "Height", A::Zahl, 60, nullptr, 1, 1000},
    {"PanelToDo", "Left", A::Zahl, 21, nullptr, -1000, 1000},
    {"PanelToDo", "Top", A::Zahl, 103, nullptr, -1000, 1000},
    {"PanelToDo", "Width", A::Zahl, 69, nullptr, 1, 1000},
    {"PanelToDo", "Height", A::Zahl, 69, nullptr, 1, 1000},
    {"TextOutFontSize", "Value", A::Zahl, 10, nullptr, -10000, 10000},
};

constexpr int kBreite = 589;
constexpr int kSeitenHoehe = 556;  // the controls above OK and "Abbrechen"

template <typename T>
T* Benannt(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QFrame* Seitensymbol(QWidget* eltern, const char* name, int tag, const QRect& r)
{
    auto* p = Benannt(new QFrame(eltern), name);
    p->setGeometry(r);
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    p->setStyleSheet(QStringLiteral("background-color: #C0C0C0;"));
    p->setCursor(Qt::PointingHandCursor);
    TagSetzen(p, tag);
    return p;
}

}  // namespace

RadioGruppe::RadioGruppe(const QString& titel, const QStringList& punkte, QWidget* parent)
    : QGroupBox(titel, parent)
    , m_gruppe(new QButtonGroup(this))
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 4, 8, 4);
    lay->setSpacing(2);
    for (int i = 0; i < punkte.size(); ++i) {
        auto* b = new QRadioButton(punkte[i], this);
        m_gruppe->addButton(b, i);
        lay->addWidget(b);
    }
    connect(m_gruppe, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        if (an)
            Q_EMIT currentIndexChanged(id);
    });
}

int RadioGruppe::currentIndex() const
{
    return m_gruppe->checkedId();
}

void RadioGruppe::setCurrentIndex(int index)
{
    if (QAbstractButton* b = m_gruppe->button(index))
        b->setChecked(true);
}

VorschauPanel::VorschauPanel(bool groesseAenderbar, QWidget* parent)
    : QFrame(parent)
    , m_groesseAenderbar(groesseAenderbar)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
}

void VorschauPanel::groesseAendernBeenden()
{
    TagSetzen(this, 0);
    m_groesseStart = {};
    m_druckPunkt = {};
}

void VorschauPanel::mousePressEvent(QMouseEvent* e)
{
    raise();
    if (m_groesseAenderbar && e->button() == Qt::RightButton) {
        TagSetzen(this, 1);
        m_groesseStart = size();
        m_druckPunkt = e->position().toPoint();
        m_ziehen = false;
    } else if (e->button() == Qt::LeftButton) {
        m_ziehen = true;
        m_ziehStart = mapToParent(e->position().toPoint());
        m_ortStart = pos();
    }
    e->accept();
}

void VorschauPanel::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    if (TagVon(this) > 0) {
        resize(std::max(1, m_groesseStart.width() + p.x() - m_druckPunkt.x()),
               std::max(1, m_groesseStart.height() + p.y() - m_druckPunkt.y()));
    } else if (m_ziehen) {
        move(m_ortStart + mapToParent(p) - m_ziehStart);
    }
    e->accept();
}

void VorschauPanel::mouseReleaseEvent(QMouseEvent* e)
{
    m_ziehen = false;
    Q_EMIT losgelassen();
    e->accept();
}

QSize VorschauGroesse(int bildBreite, int bildHoehe, QSize seite, int zoom)
{
    if (bildBreite <= 0 || bildHoehe <= 0)
        return {};
    const int w = seite.width() - seite.width() / 10;
    const int h = seite.height() - seite.height() / 10;
    if (bildBreite >= bildHoehe) {
        const int breite = int(double(w) * zoom / 100);
        return {breite, int(double(bildHoehe) / bildBreite * breite)};
    }
    const int hoehe = int(double(h) * zoom / 100);
    return {int(double(bildBreite) / bildHoehe * hoehe), hoehe};
}

TForm9::TForm9(IniSpeicher* speicher, QWidget* parent)
    : QDialog(parent)
    , m_speicher(speicher)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Drucken..."));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TForm9 { background-color: #CEE7FF; }"));
    resize(kBreite, HoeheStufe2);

    wieDrucken = Benannt(new RadioGruppe(QStringLiteral(" Anordnung der Tage beim Drucken: "),
                                         {QStringLiteral("Monate nebeneinander"), QStringLiteral("Alle Tage untereinander")},
                                         this),
                         "wieDrucken");
    wieDrucken->setGeometry(8, 4, 224, 74);
    wieDrucken->setToolTip(QStringLiteral(
        "Legt die Anordnung der Tage beim Drucken fest - entweder als lange Liste oder im Wandkalenderstil"));
    MoFrohneColor = Benannt(new QCheckBox(QStringLiteral("Montag - Freitag ohne Hintergrundfarben"), this), "MoFrohneColor");
    MoFrohneColor->setGeometry(240, 6, 342, 22);
    SaSoohneColor = Benannt(new QCheckBox(QStringLiteral("Samstag und Sonntag ohne Hintergrundfarben"), this), "SaSoohneColor");
    SaSoohneColor->setGeometry(240, 29, 342, 22);
    graustufen = Benannt(new QCheckBox(QStringLiteral("Graustufen"), this), "graustufen");
    graustufen->setGeometry(240, 52, 150, 22);
    dxButton3 = Benannt(new QPushButton(QStringLiteral("Weiter"), this), "dxButton3");
    dxButton3->setGeometry(400, 52, 86, 26);
    dxButton4 = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "dxButton4");
    dxButton4->setGeometry(496, 52, 86, 26);

    Label3 = Benannt(new QLabel(QStringLiteral("Titel"), this), "Label3");
    Label3->setGeometry(8, 148, 60, 22);
    Titel = Benannt(new QLineEdit(QStringLiteral("Titel"), this), "Titel");
    Titel->setGeometry(76, 146, 500, 22);
    Label4 = Benannt(new QLabel(QStringLiteral("Untertitel"), this), "Label4");
    Label4->setGeometry(8, 174, 60, 22);
    Untertitel = Benannt(new QLineEdit(QStringLiteral("Untertitel"), this), "Untertitel");
    Untertitel->setGeometry(76, 172, 500, 22);

    Panel1 = Benannt(new QFrame(this), "Panel1");
    Panel1->setGeometry(8, 204, 210, 297);
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background-color: white; }"));
    PTitel = Benannt(new QLabel(QStringLiteral("Titel"), Panel1), "PTitel");
    PTitel->setGeometry(16, 5, 180, 8);
    PTitel->setFont(QFont(SchriftFamilie(QStringLiteral("Tahoma")), 4));
    PUntertitel = Benannt(new QLabel(QStringLiteral("Titel"), Panel1), "PUntertitel");
    PUntertitel->setGeometry(18, 12, 180, 7);
    PUntertitel->setFont(QFont(SchriftFamilie(QStringLiteral("Arial")), 3));

    PanelImg = Benannt(new VorschauPanel(false, Panel1), "PanelImg");
    PanelImg->setGeometry(20, 25, 100, 100);
    PanelImg->setFrameShape(QFrame::NoFrame);
    Image1 = Benannt(new QLabel(PanelImg), "Image1");
    Image1->setScaledContents(true);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);  // a press on the picture drags its panel
    Image1->setGeometry(0, 0, 100, 100);

    PanelToDo = Benannt(new VorschauPanel(true, Panel1), "PanelToDo");
    PanelToDo->setGeometry(21, 103, 69, 69);
    PanelToDo->setStyleSheet(QStringLiteral("#PanelToDo { background-color: #A6CAF0; }"));
    PanelToDo->setToolTip(QStringLiteral("Zeigt die Platzierung der Todo-Liste auf dem Ausdruck an. Durch Ziehen mit "
                                         "gedrückter linker/rechter Maustaste ist die Position/Größe änderbar."));
    auto* todoText = new QLabel(QStringLiteral("to-do-Liste"), PanelToDo);
    todoText->setAttribute(Qt::WA_TransparentForMouseEvents);
    todoText->move(3, 3);
    PanelNotizen = Benannt(new VorschauPanel(true, Panel1), "PanelNotizen");
    PanelNotizen->setGeometry(96, 22, 75, 60);
    PanelNotizen->setStyleSheet(QStringLiteral("#PanelNotizen { background-color: #C0DCC0; }"));
    PanelNotizen->setToolTip(QStringLiteral("Zeigt die Platzierung der Tagesnotizen auf dem Ausdruck an. Durch Ziehen "
                                            "mit gedrückter linker/rechter Maustaste ist die Position/Größe änderbar."));
    auto* notizText = new QLabel(QStringLiteral("Tagesnotizen"), PanelNotizen);
    notizText->setAttribute(Qt::WA_TransparentForMouseEvents);
    notizText->move(3, 3);
    for (VorschauPanel* p : {PanelToDo, PanelNotizen})
        connect(p, &VorschauPanel::losgelassen, this, [this] {
            PanelToDo->groesseAendernBeenden();
            PanelNotizen->groesseAendernBeenden();
        });

    LabelZoom = Benannt(new QLabel(QStringLiteral("Kalenderdarstellung: Zoom:"), this), "LabelZoom");
    LabelZoom->setGeometry(320, 204, 260, 20);
    TB = Benannt(new QSlider(Qt::Horizontal, this), "TB");
    TB->setGeometry(320, 226, 260, 26);
    TB->setRange(10, 100);
    TB->setSingleStep(5);
    TB->setPageStep(5);
    TB->setTickInterval(5);
    TB->setTickPosition(QSlider::TicksBelow);
    TB->setValue(100);
    printTodo = Benannt(new QCheckBox(QStringLiteral("To-Do-Liste mitdrucken"), this), "printTodo");
    printTodo->setGeometry(320, 260, 260, 22);
    PrintTagesNotizen = Benannt(new QCheckBox(QStringLiteral("Tagesnotizen mitdrucken"), this), "PrintTagesNotizen");
    PrintTagesNotizen->setGeometry(320, 283, 260, 22);
    Label1 = Benannt(new QLabel(QStringLiteral("Schriftgröße"), this), "Label1");
    Label1->setGeometry(320, 310, 100, 22);
    TextOutFontSize = Benannt(new QSpinBox(this), "TextOutFontSize");
    TextOutFontSize->setGeometry(424, 308, 80, 24);
    TextOutFontSize->setRange(-10000, 10000);
    TextOutFontSize->setValue(10);
    TextOutFontSize->setToolTip(QStringLiteral(
        "Stellt die Schriftgröße ein, mit der die Todo-Liste und die Tagesnotizen ggf. gedruckt werden."));
    Memo1 = Benannt(new QPlainTextEdit(this), "Memo1");
    Memo1->setGeometry(320, 340, 260, 96);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setPlainText(QStringLiteral("Position der Elemente auf dem Blatt verändern:\nMit gedrückter linker Maustaste "
                                       "ziehen,\n\nGröße der Elemente auf dem Blatt verändern:\nMit gedrückter rechter "
                                       "Maustaste ziehen.\n"));
    Button1 = Benannt(new QPushButton(QStringLiteral("Zurücksetzen"), this), "Button1");
    Button1->setGeometry(320, 444, 110, 28);
    Ausrichtung = Benannt(new RadioGruppe(QStringLiteral(" Ausrichtung "),
                                          {QStringLiteral("Hochformat"), QStringLiteral("Querformat")}, this),
                          "Ausrichtung");
    Ausrichtung->setGeometry(320, 480, 170, 68);
    Panel2 = Seitensymbol(this, "Panel2", 0, QRect(500, 492, 17, 24));
    Panel3 = Seitensymbol(this, "Panel3", 1, QRect(526, 496, 26, 18));
    dxButton1 = Benannt(new QPushButton(QStringLiteral("OK"), this), "dxButton1");
    dxButton1->setFixedSize(96, 28);
    dxButton2 = Benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "dxButton2");
    dxButton2->setFixedSize(96, 28);

    // The controls above OK and "Abbrechen" lie on a page that scrolls when
    // the screen is lower than the full dialog; the two buttons stay below
    // it in view.
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("Inhalt"));
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != dxButton1 && w != dxButton2)
            w->setParent(inhalt);
    inhalt->setFixedSize(kBreite, kSeitenHoehe);
    m_flaeche = Blaetterflaeche(inhalt, this);
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    haupt->addWidget(m_flaeche, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(0, 8, 9, 8);
    knoepfe->addStretch(1);
    knoepfe->addWidget(dxButton1);
    knoepfe->addWidget(dxButton2);
    haupt->addLayout(knoepfe);

    // Enter and Esc are the window's own keys (see keyPressEvent).
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    wieDrucken->setCurrentIndex(0);
    Ausrichtung->setCurrentIndex(0);

    connect(dxButton3, &QPushButton::clicked, this, [this] { done(ErgebnisWeiter); });
    connect(dxButton4, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(Accepted); });
    connect(dxButton2, &QPushButton::clicked, this, [this] { done(Rejected); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(TB, &QSlider::valueChanged, this, [this] { TBChange(); });
    connect(Titel, &QLineEdit::textChanged, PTitel, &QLabel::setText);
    connect(Untertitel, &QLineEdit::textChanged, PUntertitel, &QLabel::setText);
    for (QCheckBox* c : {printTodo, PrintTagesNotizen})
        connect(c, &QCheckBox::toggled, this, [this] {
            PanelToDo->setVisible(printTodo->isChecked());
            PanelNotizen->setVisible(PrintTagesNotizen->isChecked());
        });
    connect(Ausrichtung, &RadioGruppe::currentIndexChanged, this, [this] { FormShow(); });
    Panel2->installEventFilter(this);
    Panel3->installEventFilter(this);
}

void TForm9::zeigegroessean(int x, int y)
{
    m_bild = QSize(x, y);
}

void TForm9::VorschauSetzen(const QImage& bild)
{
    m_vorschau = bild;
    if (bild.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(bild));
    TBChange();
}

void TForm9::FormShow()
{
    m_seite = Ausrichtung->currentIndex() == 0 ? QSize(210, 297) : QSize(297, 210);
    Panel1->resize(m_seite);
    Image1->resize(m_seite.width() - m_seite.width() / 10, m_seite.height() - m_seite.height() / 10);
    PanelToDo->setVisible(printTodo->isChecked());
    PanelNotizen->setVisible(PrintTagesNotizen->isChecked());
    TBChange();
}

void TForm9::TBChange()
{
    if (m_vorschau.isNull())
        return;
    LabelZoom->setText(QStringLiteral("Zoom: %1 %").arg(TB->value()));
    const QSize g = VorschauGroesse(m_bild.width(), m_bild.height(), m_seite, TB->value());
    Image1->setGeometry(0, 0, g.width(), g.height());
    PanelImg->resize(g);
}

void TForm9::Button1Click()
{
    TB->setValue(50);
    TBChange();
    PanelImg->move(m_seite.width() / 20, m_seite.width() / 10);
    PanelNotizen->setGeometry(100, 25, 75, 60);
    PanelToDo->setGeometry(25, 100, 75, 60);
}

void TForm9::StufeSetzen(int stufe)
{
    const bool eins = stufe == 1;
    for (QWidget* w : {static_cast<QWidget*>(wieDrucken), static_cast<QWidget*>(MoFrohneColor),
                       static_cast<QWidget*>(SaSoohneColor), static_cast<QWidget*>(graustufen),
                       static_cast<QWidget*>(dxButton3), static_cast<QWidget*>(dxButton4)})
        w->setEnabled(eins);
    m_stufe = stufe;
    // The reduced dialog shows the first row of the page only, without
    // scrolling; the full one may shrink to a small screen and scroll.
    dxButton1->setVisible(!eins);
    dxButton2->setVisible(!eins);
    m_flaeche->setVerticalScrollBarPolicy(eins ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_flaeche->verticalScrollBar()->setValue(0);
    if (eins) {
        setFixedSize(kBreite, HoeheStufe1);
        return;
    }
    setMinimumSize(layout()->minimumSize());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Room for the page's scroll bar, so that a low screen scrolls it only
    // up and down.
    resize(kBreite + m_flaeche->verticalScrollBar()->sizeHint().width(), HoeheStufe2);
}

void TForm9::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_wiederhergestellt && m_speicher != nullptr) {
        EigenschaftenWiederherstellen(*m_speicher, this, kGespeichert);
        if (const auto lage = m_speicher->FensterlageLesen(objectName()))
            move(lage->rechteck.topLeft());
    }
    m_wiederhergestellt = true;
    // Stage 2 is much taller than stage 1 and grows downward from where the
    // short dialog stood: keep it on the screen so that its buttons can be
    // reached.
    FensterEinpassen(*this, screen());
    FormShow();
}

void TForm9::done(int r)
{
    if (m_speicher != nullptr && m_wiederhergestellt) {
        EigenschaftenSpeichern(*m_speicher, this, kGespeichert);
        m_speicher->FensterlageSchreiben(objectName(), {geometry(), 0});
    }
    QDialog::done(r);
}

void TForm9::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape: done(Rejected); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: done(m_stufe == 1 ? ErgebnisWeiter : int(Accepted)); return;
    default: QDialog::keyPressEvent(e);
    }
}

bool TForm9::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Panel2 || o == Panel3) && e->type() == QEvent::MouseButtonRelease) {
        Ausrichtung->setCurrentIndex(TagVon(o));
        return true;
    }
    return QDialog::eventFilter(o, e);
}
