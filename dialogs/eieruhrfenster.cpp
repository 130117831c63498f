// The egg timer window "Eieruhr" (TForm10): minutes or clock time for the
// countdown; a double click on its picture sets the day list's columns.
#include "dialogs/eieruhrfenster.h"

#include "dialogs/hauptfensterseite.h"
#include "platform/inispeicher.h"
#include "daylist/designschrift.h"
#include "platform/ui/scharfesbild.h"
#include "platform/ui/steuerelemente.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

TForm10* Form10 = nullptr;

namespace {

// The window's picture: an egg with a small clock face on 64 x 72 pixels.
void EieruhrMalen(QPainter& p)
{
    // The four curves run clockwise from the top (32, 4) through (60, 48), (32, 70) and (4, 48)
    // back to the start. The control points mirror each other about x = 32, such as 52 and 12, so
    // a change on one side needs its twin on the other.
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ei;
    ei.moveTo(32, 4);
    ei.cubicTo(52, 4, 60, 40, 60, 48);
    ei.cubicTo(60, 62, 48, 70, 32, 70);
    ei.cubicTo(16, 70, 4, 62, 4, 48);
    ei.cubicTo(4, 40, 12, 4, 32, 4);
    p.setPen(QPen(QColor(0x9A, 0x7B, 0x3C), 2));
    p.setBrush(QColor(0xFF, 0xF1, 0xC8));
    p.drawPath(ei);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.drawEllipse(QPointF(32, 44), 15, 15);
    p.drawLine(QPointF(32, 44), QPointF(32, 33));
    p.drawLine(QPointF(32, 44), QPointF(40, 48));
}

}  // namespace

TForm10::TForm10(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Eieruhr"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xCE, 0xE6, 0xFF));
    setPalette(pal);

    QFont gross(SchriftFamilie(QStringLiteral("Tahoma")));
    gross.setPixelSize(21);

    Label5 = Beschriftung(this, QStringLiteral("in"), "Label5");
    Secs = new QSpinBox(this);
    Secs->setObjectName(QStringLiteral("Secs"));
    // The lower bound keeps a countdown by minutes from starting at zero seconds; the upper one
    // gives at most 10000 * 60 = 600000 seconds, well within an int.
    Secs->setRange(1, 10000);
    Secs->setValue(5);
    Secs->setFont(gross);
    Label2 = Beschriftung(this, QStringLiteral("Minuten"), "Label2");
    Label3 = Beschriftung(this, QStringLiteral("oder"), "Label3");
    Label4 = Beschriftung(this, QStringLiteral("um"), "Label4");
    TimeEdit = new QTimeEdit(QTime(20, 15), this);
    TimeEdit->setObjectName(QStringLiteral("TimeEdit"));
    TimeEdit->setDisplayFormat(QStringLiteral("HH:mm"));
    TimeEdit->setFont(gross);
    // Until one of the inputs has lost the focus, a start uses the minutes.
    TagSetzen(TimeEdit, 0);
    Label1 = Beschriftung(this, QStringLiteral("Uhr"), "Label1");

    StartStopp = new QPushButton(this);
    StartStopp->setObjectName(QStringLiteral("StartStopp"));
    StartStopp->setDefault(true);
    StartStopp->setToolTip(QStringLiteral(
        "Startet den Timer gemäß der Minutenanzahl oder Uhrzeit - je nachdem, was zuletzt den Eingabefokus hatte."));
    dxButton2 = new QPushButton(QStringLiteral("Ok"), this);
    dxButton2->setObjectName(QStringLiteral("dxButton2"));
    dxButton2->setAutoDefault(false);
    countdown = Beschriftung(this, QStringLiteral("0:00"), "countdown");
    countdown->setFont(gross);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(ScharfesBild(QSize(64, 72), devicePixelRatioF(), EieruhrMalen)));
    Image1->setToolTip(QStringLiteral("Ich bin die Eieruhr. Tick tack!"));
    // Needed before the first click: StartStoppClick reads the state from the button's text, and
    // an empty text would count as running.
    KnopfZeigen(false);

    auto* eingaben = new QGridLayout;
    eingaben->addWidget(Label5, 0, 0);
    eingaben->addWidget(Secs, 0, 1);
    eingaben->addWidget(Label2, 0, 2);
    eingaben->addWidget(Label3, 1, 1, Qt::AlignCenter);
    eingaben->addWidget(Label4, 2, 0);
    eingaben->addWidget(TimeEdit, 2, 1);
    eingaben->addWidget(Label1, 2, 2);
    auto* oben = new QHBoxLayout;
    oben->addWidget(Image1, 0, Qt::AlignTop);
    oben->addLayout(eingaben);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(countdown, 1);
    knoepfe->addWidget(StartStopp);
    knoepfe->addWidget(dxButton2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben);
    l->addLayout(knoepfe);

    // QLabel has no signal for a double click, and the Tag depends on focus changes, so both are
    // caught in eventFilter. The filters go on last, when the pointers it compares with are all
    // set.
    Secs->installEventFilter(this);
    TimeEdit->installEventFilter(this);
    Image1->installEventFilter(this);
    connect(StartStopp, &QPushButton::clicked, this, &TForm10::StartStoppClick);
    connect(dxButton2, &QPushButton::clicked, this, &TForm10::dxButton2Click);
}

// The button's text is this window's only record of whether the countdown runs, so every start and
// stop must pass through here. A new wording for "Start" has to be changed in StartStoppClick as
// well, or a click would never start anything.
void TForm10::KnopfZeigen(bool laeuft)
{
    StartStopp->setText(laeuft ? QStringLiteral("Stopp") : QStringLiteral("Start"));
    StartStopp->setStyleSheet(laeuft ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: #008000;"));
}

void TForm10::StartStoppClick()
{
    if (StartStopp->text() != QLatin1String("Start")) {
        countdown->setText(QStringLiteral("0:00"));
        EieruhrAnhalten();
        KnopfZeigen(false);
    } else {
        // The Tag picks the source: at 0, with 5 in Secs, s is 5 * 60 = 300; at 1 it is the time
        // left until the clock time.
        const int s = TagVon(TimeEdit) == 1 ? EieruhrSekundenBis(TimeEdit->time())
                                            : Secs->value() * 60;
        EieruhrStarten(s);
        countdown->setText(EieruhrAnzeige(s));
        // The button must read "Stopp" before the tick below: if that tick finds the time up and
        // calls this method again, it has to land in the stop branch instead of starting a new
        // countdown.
        KnopfZeigen(true);
        EieruhrTicken();
    }
    // The countdown can end while the window is closed, so the focus moves only when the window is
    // on screen.
    if (isVisible())
        dxButton2->setFocus();
}

void TForm10::dxButton2Click()
{
    close();
}

void TForm10::Image1DblClick()
{
    Q_EMIT SpaltenGewuenscht(Secs->value());
}

bool TForm10::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == Image1 && ereignis->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        return true;
    }
    if (ereignis->type() == QEvent::FocusOut) {
        if (objekt == Secs)
            TagSetzen(TimeEdit, 0);
        else if (objekt == TimeEdit)
            TagSetzen(TimeEdit, 1);
    }
    // Focus changes are only noted, not consumed, because the inputs need them to finish their own
    // editing.
    return QDialog::eventFilter(objekt, ereignis);
}

void TForm10::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        dxButton2Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
