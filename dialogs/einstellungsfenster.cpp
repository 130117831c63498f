// The settings window "Einstellungen" (TForm3): the window itself, its
// construction, the handlers of its controls and its keys. The pages and
// controls are built in einstellungsseiten.cpp; the table of stored
// properties and their restore and save are in einstellungsspeicher.cpp.
#include "dialogs/einstellungsfenster.h"

#include "exchange/ui/desktopbild.h"
#include "store/datenordner.h"

#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolTip>

TForm3* Form3 = nullptr;

Einstellungsseite* Einstellungen()
{
    return Form3;
}

void EinstellungenZeigen()
{
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void NachEinstellungen(QObject* kontext, std::function<void()> schritt)
{
    QObject::connect(Form3, &QDialog::finished, kontext, std::move(schritt));
}

void BeiAnzeigebereich(QObject* kontext, std::function<void()> schritt)
{
    QObject::connect(Form3, &TForm3::AnzeigebereichGeaendert, kontext, std::move(schritt));
}

namespace {

constexpr int kSeiteDebug = 8;

}  // namespace

TForm3::TForm3(IniSpeicher* speicher, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_speicher(speicher)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(206, 231, 255));  // 16771022 as 0x00BBGGRR
    setPalette(pal);
    setAutoFillBackground(true);

    SeitenBauen();
    for (const GespeicherteEigenschaft& e : GespeicherteEigenschaften()) {
        const QByteArray art(e.eigenschaft);
        if (art != "Value" && art != "Position")
            continue;
        if (auto* s = findChild<QSpinBox*>(QLatin1String(e.komponente)))
            s->setRange(e.min, e.max);
        else if (auto* r = findChild<QAbstractSlider*>(QLatin1String(e.komponente)))
            r->setRange(e.min, e.max);
    }
    VorgabenSetzen(this, GespeicherteEigenschaften());
    TagSetzen(CBAutostart, 17);
    HandlerVerbinden();
    EinstellungenWiederherstellen();
}

// Also written when the window was closed before: other windows keep state
// in its controls (the last backup, the day of the last start-up notice)
// that changes after any close.
TForm3::~TForm3()
{
    EinstellungenSpeichern();
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::HandlerVerbinden()
{
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::accept);

    connect(AnzeigeMonate, &QSlider::valueChanged, this, &TForm3::AnzeigeMonateChange);
    connect(AnzeigeMonate, &QSlider::sliderReleased, this, &TForm3::AnzeigeMonateChanged);
    // Keyboard and page steps change the range at once; the action comes
    // before the new value, so the range is applied afterwards.
    connect(AnzeigeMonate, &QSlider::actionTriggered, this, [this](int aktion) {
        if (aktion != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(this, &TForm3::AnzeigeMonateChanged, Qt::QueuedConnection);
    });

    for (QCheckBox* c : {BulletforNormalT, BulletforSpecialT, ShowMonatsnamen, ShowTagesnummern, ModifyFontColor,
                         ShowKWNummern, ShowJahresZahlen, TermineSortieren})
        connect(c, &QCheckBox::toggled, this, [this] { Q_EMIT AnzeigeNeuZeichnen(); });

    connect(HeuteYOffset, &QSpinBox::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            Q_EMIT HeuteZeileGeaendert();
    });

    auto tageText = [this](int n) {
        Label4->setText(QString::number(n) + (n == 1 ? QStringLiteral(" Tag im Voraus anzeigen")
                                                     : QStringLiteral(" Tage im Voraus anzeigen")));
    };
    connect(AnzTageErinnern, &QSlider::valueChanged, this, tageText);
    connect(AnzTageErinnern, &QSlider::sliderMoved, this, [this](int n) {
        QToolTip::showText(QCursor::pos(), QString::number(n), AnzTageErinnern);
    });
    tageText(AnzTageErinnern->value());

    connect(SilentMode, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            HideMode->setChecked(false);
        SilentModeAlwaysClose->setEnabled(an);
    });
    connect(HideMode, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            SilentMode->setChecked(false);
    });
    SilentModeAlwaysClose->setEnabled(SilentMode->isChecked());

    FeiertagswahlVerbinden();
    connect(BtnKatUebernehmen, &QPushButton::clicked, this, [this] { BtnKatUebernehmenClick(BtnKatUebernehmen); });

    // The window sees every key first.
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->isWindow())
            w->installEventFilter(this);
}

void TForm3::AnzeigeMonateChange()
{
    Label1->setText(QStringLiteral("Anzeigebereich: ") + QString::number(AnzeigeMonate->value()) + QStringLiteral(" Monate"));
}

void TForm3::AnzeigeMonateChanged()
{
    Q_EMIT AnzeigebereichGeaendert();
}

void TForm3::showEvent(QShowEvent* e)
{
    m_lageBekannt = true;
    FormShow();
    QDialog::showEvent(e);
}

void TForm3::FormShow()
{
    TagSetzen(Bundesland2, 0);
    datapathtextfeld->setText(DatenPfad);
    apppathtextfeld->setText(AppPfad);
    SilentModeAlwaysClose->setEnabled(SilentMode->isChecked());
    const QPixmap bild = Vorschaubild(Image1->devicePixelRatioF());
    if (!bild.isNull())
        Image1->setPixmap(bild);
}

void TForm3::done(int r)
{
    if (isVisible()) {
        EinstellungenSpeichern();
        FormClose();
    }
    QDialog::done(r);
}

void TForm3::FormClose()
{
    Q_EMIT WeckerNeuStellen();
    if (TagVon(Bundesland2) == 17) {
        FeiertagswahlNeuAnwenden();
        Q_EMIT FeiertagsauswahlGeaendert();
        AnzeigeMonateChanged();
    }
    Q_EMIT MausRandUeberwachen(DoMouseRestore->isChecked());
}

bool TForm3::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (FormKeyDown(k->key(), o))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void TForm3::keyPressEvent(QKeyEvent* e)
{
    if (FormKeyDown(e->key(), this))
        return;
    // Enter that reached the window itself (Debug page) does not press the
    // default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

HilfeStelle TForm3::Hilfethema() const
{
    const QWidget* s = JvPageControl1->currentWidget();
    if (s == TabSheet7)
        return kHilfeTagesliste;
    if (s == TabSheet4)
        return kHilfeErinnerungen;
    if (s == TabSheet8)
        return kHilfeSynchronisation;
    if (s == TabSheet3)
        return kHilfeDatensicherung;
    if (s == TabSheet9)
        return kHilfeMarkierungen;
    return kHilfeAnfang;
}

bool TForm3::FormKeyDown(int taste, QObject* ziel)
{
    switch (taste) {
    case Qt::Key_F1:
        if (HilfeOeffnen)
            HilfeOeffnen(Hilfethema());
        return true;
    case Qt::Key_Escape:
        // The category button is the window's cancel button: Esc takes the
        // list over and closes.
        BtnKatUebernehmen->click();
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter types a line break in the category list and works normally
        // on the Debug page; everywhere else it closes the window.
        if (ziel == ListKat || ziel == ListKat->viewport() || JvPageControl1->currentIndex() == kSeiteDebug)
            return false;
        accept();
        return true;
    case Qt::Key_F9:
        Button6->click();
        return true;
    case Qt::Key_F10:
        Button7->click();
        return true;
    default:
        return false;
    }
}
