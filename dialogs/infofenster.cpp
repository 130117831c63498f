// The About window "Info" (TForm2).
#include "dialogs/infofenster.h"

#include "platform/ui/tagesicon.h"
#include "dialogs/einstellungsaktionen.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/hauptfensterseite.h"
#include "dialogs/herstellerangaben.h"
#include "daylist/designqfarbe.h"
#include "platform/ui/blaetterflaeche.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

// Builds a frameless page with a painted border, whose labels and pictures act as links. One event
// filter receives their mouse presses and either opens a web page through HerstellerSeiteOeffnen
// or shows the menu that copies single bank details. The OK button and closeTimer both end in
// accept and so in done, which stops the timer. The window centres itself at each showing.
TForm2* Form2 = nullptr;

namespace {

// Colours of the page (0x00BBGGRR).
constexpr TColor kRahmenFarbe = 16744448;
constexpr TColor kVerlaufOben = 16644082;
constexpr TColor kVerlaufUnten = 16113353;
// Used by paintEvent alone; the margins of the outer layout must stay larger, or the content would
// cover the border.
constexpr int kRahmenBreite = 3;

// The fields of Herstellerangaben are UTF-8 bytes, so they go through here before they are shown
// or copied.
QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

// The program name and version as the main window's caption gives them.
QString ProgrammUndVersion()
{
    // Takes the part before the first " - ", which cuts off the maker. The product part of the
    // caption must therefore not contain this separator itself.
    return QString::fromUtf8(kHauptfensterTitel).section(QStringLiteral(" - "), 0, 0);
}

QLabel* Text(QWidget* eltern, const char* name, const QString& text, int pixel = 12, bool fett = false)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    // Without this, QLabel guesses the format and could read a text with angle brackets as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    QFont f = l->font();
    // A size in pixels, so the font does not follow the point scaling of the screen's dpi.
    f.setPixelSize(pixel);
    f.setBold(fett);
    l->setFont(f);
    return l;
}

// The label only looks like a link. A click does something once the label is in the constructor's
// installEventFilter list and eventFilter has a branch for it.
QLabel* Verweis(QWidget* eltern, const char* name, const QString& text, const QString& hinweis)
{
    QLabel* l = Text(eltern, name, text);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0xCC));
    l->setPalette(p);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(hinweis);
    return l;
}

QLabel* Bild(QWidget* eltern, const char* name, const QPixmap& bild, const QString& hinweis)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(bild);
    l->setCursor(Qt::PointingHandCursor);
    l->setToolTip(hinweis);
    return l;
}

QAction* KopierPunkt(QMenu* menue, const char* name, const QString& text, const char* wert)
{
    QAction* a = menue->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    // The lambda holds its own QString, so it does not depend on how long wert stays valid. With
    // the menu as context, the connection ends when the menu is deleted.
    const QString inhalt = U8(wert);
    QObject::connect(a, &QAction::triggered, menue, [inhalt] { QApplication::clipboard()->setText(inhalt); });
    return a;
}

}  // namespace

// Also used by the help window. The callers pass a path that begins with a slash, such as "/" for
// the start page.
void HerstellerSeiteOeffnen(const QString& pfad)
{
    SeiteOeffnen(WebseitenAdresse(WebseitenHost(), pfad));
}

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);
    resize(540, 470);

    const Herstellerangaben& h = kHersteller;
    // The picture is made once, for the day on which the window is created; a window kept past
    // midnight still shows the old day. The device pixel ratio is passed along for screens with
    // scaling.
    Image1 = Bild(this, "Image1", QPixmap::fromImage(TagesBild(QDate::currentDate().day(), 64, devicePixelRatioF())),
                  QStringLiteral("Ein Kalenderblatt, das nie abgerissen werden muss."));
    Label1 = Text(this, "Label1", QStringLiteral("Taviro"), 28, true);
    Label2 = Text(this, "Label2", ProgrammUndVersion());
    // Labels kept in local variables are never needed again after the layout; their parent widget
    // deletes them.
    auto* label3 = Text(this, "Label3",
                        QStringLiteral("Ihr persönlicher Kalender: Termine, jährliche und wiederkehrende Termine, "
                                       "Aufgaben, Notizblock, Erinnerungen und der Abgleich mit anderen Rechnern."));
    Label5 = Verweis(this, "Label5", QStringLiteral("Zur Taviro-Webseite"),
                     QStringLiteral("Öffnet die Webseite von Taviro im Browser."));

    auto* label6 = Text(this, "Label6", QStringLiteral("Kostenlos nutzen – freiwillig bezahlen"), 15, true);
    auto* label7 = Text(this, "Label7",
                        QStringLiteral("Taviro dürfen Sie ohne Einschränkung und ohne Zeitgrenze kostenlos benutzen. "
                                       "Wenn es Ihnen gefällt und Sie die Weiterentwicklung unterstützen möchten, "
                                       "zahlen Sie so viel, wie es Ihnen wert ist – ganz freiwillig. Es gibt dafür "
                                       "keine Freischaltung und keine zusätzlichen Funktionen: alles ist schon da."));
    Label21 = Verweis(this, "Label21",
                      QStringLiteral("Per Überweisung: ") + U8(h.kontoinhaber) + QStringLiteral(", IBAN ") +
                          U8(h.iban) + QStringLiteral(", BIC ") + U8(h.bic) + QStringLiteral(" (") + U8(h.bank) +
                          QStringLiteral(")"),
                      QStringLiteral("Ein Klick hier kopiert die Bankdaten einzeln in die Zwischenablage."));
    auto* label8 = Text(this, "Label8", U8(h.name) + QStringLiteral("\n") + U8(h.strasse) +
                                            QStringLiteral("\n") + U8(h.ort));
    Label11 = Verweis(this, "Label11", QStringLiteral("Webseite des Herstellers"),
                      QStringLiteral("Öffnet die Webseite von Taviro im Browser."));
    Image2 = Bild(this, "Image2", style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32),
                  QStringLiteral("Hier wohnt Taviro, wenn es nicht gerade auf Ihrem Rechner ist."));

    Image5 = Bild(this, "Image5", style()->standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32),
                  QStringLiteral("Dreht sich im Kreis, aber kommt trotzdem an."));
    Label14 = Verweis(this, "Label14",
                      QStringLiteral("Taviro online: Termine auf mehreren Rechnern abgleichen"),
                      QStringLiteral("Öffnet die Seite über die Synchronisation im Browser."));

    dxButton1 = new QPushButton(QStringLiteral("OK"), this);
    dxButton1->setObjectName(QStringLiteral("dxButton1"));
    dxButton1->setDefault(true);
    dxButton1->setMinimumWidth(100);

    // The page scrolls above the OK button when a small screen shrinks the
    // window below it.
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(24, 20, 24, 16);
    // The labels were created as children of the window, but the layout of inhalt takes them over
    // as its children, so they scroll with it. dxButton1 goes into the outer layout and stays in
    // view.
    auto* inhalt = new QWidget;
    auto* haupt = new QVBoxLayout(inhalt);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(Image1, 0, Qt::AlignTop);
    auto* titel = new QVBoxLayout;
    titel->addWidget(Label1);
    titel->addWidget(Label2);
    kopf->addLayout(titel, 1);
    haupt->addLayout(kopf);
    haupt->addWidget(label3);
    haupt->addWidget(Label5);
    haupt->addSpacing(10);
    haupt->addWidget(label6);
    haupt->addWidget(label7);
    haupt->addWidget(Label21);
    auto* anschrift = new QHBoxLayout;
    anschrift->addWidget(label8, 1);
    anschrift->addWidget(Image2, 0, Qt::AlignBottom);
    anschrift->addWidget(Label11, 0, Qt::AlignBottom);
    haupt->addLayout(anschrift);
    haupt->addSpacing(6);
    auto* online = new QHBoxLayout;
    online->addWidget(Image5);
    online->addWidget(Label14, 1);
    haupt->addLayout(online);
    haupt->addStretch(1);
    // The stretch of 1 gives spare height to the scrolling page, while the button keeps its own
    // height.
    aussen->addWidget(Blaetterflaeche(inhalt, this), 1);
    aussen->addWidget(dxButton1, 0, Qt::AlignHCenter);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* titelPunkt = PopupMenu1->addAction(QStringLiteral("In die Zwischenablage kopieren:"));
    QFont fett = titelPunkt->font();
    fett.setBold(true);
    titelPunkt->setFont(fett);
    // Disabled, the entry serves as a heading: it can be read but not triggered.
    titelPunkt->setEnabled(false);
    PopupMenu1->addSeparator();
    Kontoinhaber1 = KopierPunkt(PopupMenu1, "Kontoinhaber1", QStringLiteral("Kontoinhaber"), h.kontoinhaber);
    Kontonummer1 = KopierPunkt(PopupMenu1, "Kontonummer1", QStringLiteral("Kontonummer"), h.kontonummer);
    Bankleitzahl1 = KopierPunkt(PopupMenu1, "Bankleitzahl1", QStringLiteral("Bankleitzahl"), h.bankleitzahl);
    BIC1 = KopierPunkt(PopupMenu1, "BIC1", QStringLiteral("BIC"), h.bic);
    IBAN1 = KopierPunkt(PopupMenu1, "IBAN1", QStringLiteral("IBAN"), h.iban);

    closeTimer = new QTimer(this);
    closeTimer->setObjectName(QStringLiteral("closeTimer"));
    // Setting the interval does not start the timer. Once started, it accepts the window after 20
    // seconds.
    closeTimer->setInterval(20000);

    connect(dxButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(closeTimer, &QTimer::timeout, this, &QDialog::accept);
    // The filter treats each object it does not tell apart as a link to the start page, so a label
    // added here without a branch of its own in eventFilter opens that page.
    for (QLabel* l : {Image1, Image2, Label5, Label11, Label14, Image5, Label21})
        l->installEventFilter(this);
}

TForm2::~TForm2()
{
    // Clears the global pointer only when it refers to this object, so deleting another instance
    // leaves it intact.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::Label5Click()
{
    HerstellerSeiteOeffnen(QStringLiteral("/"));
}

void TForm2::Label14Click()
{
    HerstellerSeiteOeffnen(QStringLiteral("/TavOnline/"));
}

void TForm2::Label21MouseDown()
{
    // mapTo follows the label through the scrolling page, so a scrolled position is already
    // included.
    const QPoint links = Label21->mapTo(this, QPoint(0, 0));
    // popup needs screen coordinates; without a frame, x() and y() are the origin of the window's
    // content. With the window at (500, 300) and the label at (24, 250), the menu opens at (824,
    // 500).
    PopupMenu1->popup(QPoint(x() + links.x() + 300, y() + links.y() - 50));
}

void TForm2::done(int r)
{
    // The timer repeats, so left running it would call accept again on a window already closed.
    closeTimer->stop();
    QDialog::done(r);
}

bool TForm2::eventFilter(QObject* o, QEvent* e)
{
    // Other events, such as painting and tool tips, go on to the base class; swallowing them would
    // leave the labels blank.
    if (e->type() != QEvent::MouseButtonPress)
        return QDialog::eventFilter(o, e);
    // The button is not checked, so a right click works like a left one. What is left for the last
    // branch is Image1, Image2, Label5 and Label11.
    if (o == Label21)
        Label21MouseDown();
    else if (o == Label14 || o == Image5)
        Label14Click();
    else
        Label5Click();
    // The press ends here and does not reach the label. The second press of a double click arrives
    // as another event type, so the page opens once.
    return true;
}

void TForm2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The available area leaves out the taskbar. For 1920 x 1040 from the origin the centre is
    // (959, 519), and a window of 540 x 470 goes to (689, 284).
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TForm2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Fills the whole window first; the gradient then covers all but the rim. At 540 x 470 the
    // inner area is 534 x 464, starting at (3, 3).
    p.fillRect(rect(), ZuQColor(kRahmenFarbe));
    const QRect innen = rect().adjusted(kRahmenBreite, kRahmenBreite, -kRahmenBreite, -kRahmenBreite);
    // Both points have the same x, so the colour changes only from top to bottom.
    QLinearGradient verlauf(innen.topLeft(), innen.bottomLeft());
    verlauf.setColorAt(0, ZuQColor(kVerlaufOben));
    verlauf.setColorAt(1, ZuQColor(kVerlaufUnten));
    p.fillRect(innen, verlauf);
}
