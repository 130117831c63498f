// The window "Gehe zu..." (TForm4): asks for a date to jump to.
#include "dialogs/gehezufenster.h"

#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

// Edits a date as masked text and hands it over through a hidden QDateEdit. DatumSetzen fills both
// fields, stepping with the keypad changes the text alone, and Ok parses the text into the hidden
// field, from which Datum reads it. Until Ok the two fields may therefore differ.
TForm4* Form4 = nullptr;

namespace {

// Cancelling does not reset this tag; dxButton1Click is the place that sets it back to 0.
constexpr int kOffen = 17;
const QString kFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace

TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Gehe zu..."));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xCE, 0xE7, 0xFF));
    setPalette(pal);
    TagSetzen(this, 0);

    GotoDate2 = new QLineEdit(this);
    GotoDate2->setObjectName(QStringLiteral("GotoDate2"));
    // text() drops the blanks but keeps the dots, so an empty field reads as "..", not as an empty
    // string.
    GotoDate2->setInputMask(QStringLiteral("99.99.9999;_"));
    GotoDate2->setMaxLength(10);
    GotoDate2->setToolTip(
        QStringLiteral("Datum, das angezeigt werden soll. Mit [+] und [-] wird es um einen Tag erhöht / erniedrigt."));
    GotoDate2->installEventFilter(this);

    GotoDate = new QDateEdit(this);
    GotoDate->setObjectName(QStringLiteral("GotoDate"));
    GotoDate->setDisplayFormat(kFormat);
    GotoDate->setDate(QDate::currentDate());
    GotoDate->hide();

    dxButton1 = new QPushButton(QStringLiteral("Ok"), this);
    dxButton1->setObjectName(QStringLiteral("dxButton1"));
    dxButton1->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(GotoDate2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(dxButton1);
    knoepfe->addWidget(BitBtn1);
    l->addLayout(knoepfe);
    // expandedTo takes the larger value per direction: a hint of 180 x 80 becomes 220 x 80.
    setFixedSize(sizeHint().expandedTo(QSize(220, 0)));

    connect(dxButton1, &QPushButton::clicked, this, &TForm4::dxButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm4::DatumSetzen(int d)
{
    const QDate tag = datum::ZuDatum(double(d));
    GotoDate2->setText(datum::FormatDatum(tag));
    GotoDate->setDate(tag);
}

int TForm4::Datum() const
{
    return datum::Tag(datum::AusDatum(GotoDate->date()));
}

void TForm4::dxButton1Click()
{
    TagSetzen(this, 0);
    const std::optional<QDate> d = datum::ParseDatum(GotoDate2->text());
    // The result has to be in GotoDate before accept(), because Datum reads that field and not the
    // text.
    GotoDate->setDate(d ? *d : QDate::currentDate());
    accept();
}

// addDays follows the calendar, so 31.12. plus one day gives 01.01. of the next year. GotoDate
// stays untouched, so cancelling also drops the steps.
bool TForm4::TageVerschieben(int tage)
{
    const std::optional<QDate> d = datum::ParseDatum(GotoDate2->text());
    if (!d)
        return false;
    GotoDate2->setText(datum::FormatDatum(d->addDays(tage)));
    return true;
}

void TForm4::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TForm4::FormShow()
{
    TagSetzen(this, kOffen);
    // The edit takes the focus once the window is active; the day is
    // selected after that, as focusing may move the caret.
    QTimer::singleShot(0, this, [this] {
        if (GotoDate2->isEnabled() && GotoDate2->isVisible())
            GotoDate2->setFocus(Qt::OtherFocusReason);
        GotoDate2->setCursorPosition(0);
        // Selects the two day digits, so that typing replaces the day first.
        GotoDate2->setSelection(0, 2);
    });
}

bool TForm4::eventFilter(QObject* o, QEvent* e)
{
    // The keypad's plus and minus step the day and never reach the edit.
    if (o == GotoDate2 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers().testFlag(Qt::KeypadModifier) && (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus)) {
            TageVerschieben(k->key() == Qt::Key_Plus ? 1 : -1);
            // The key is consumed even when the text is no date and nothing was moved.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
