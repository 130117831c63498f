// The window "Mehrtägige Termine speichern" (TForm8): which multi-day entries to save for the marked days.
#include "dialogs/mehrtagspeichern.h"

#include <QKeyEvent>
#include <QVBoxLayout>

std::array<bool, 4> MehrtagSpeichernAuswahl{};
TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Mehrtägige Termine speichern"));
    resize(267, 179);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    setPalette(pal);

    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Welche Termine möchten Sie für die markierten Tage ändern / speichern? "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label3 = new QLabel(QStringLiteral("folgende mehrtägige Termine:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    l->addWidget(Label1);
    l->addWidget(Label3);

    auto neu = [this, l](const char* name) {
        auto* c = new QCheckBox(QStringLiteral("-leer-"), this);
        c->setObjectName(QLatin1String(name));
        l->addWidget(c);
        return c;
    };
    dxCheckbox9 = neu("dxCheckbox9");
    dxCheckbox10 = neu("dxCheckbox10");
    dxCheckbox11 = neu("dxCheckbox11");
    dxCheckbox12 = neu("dxCheckbox12");

    dxButton1 = new QPushButton(QStringLiteral("Speichern"), this);
    dxButton1->setObjectName(QStringLiteral("dxButton1"));
    dxButton1->setDefault(true);
    l->addWidget(dxButton1, 0, Qt::AlignRight);
    connect(dxButton1, &QPushButton::clicked, this, &TForm8::dxButton1Click);

    // The wrapped question needs its full height at the window's width.
    l->setSpacing(4);
    resize(QSize(267, 179).expandedTo(QSize(267, l->totalHeightForWidth(267))));
}

void TForm8::dxButton1Click()
{
    MehrtagSpeichernAuswahl = {dxCheckbox9->isChecked(), dxCheckbox10->isChecked(), dxCheckbox11->isChecked(),
                               dxCheckbox12->isChecked()};
    accept();
}

void TForm8::keyPressEvent(QKeyEvent* e)
{
    const bool strg = e->modifiers().testFlag(Qt::ControlModifier);
    if (e->key() == Qt::Key_Escape) {
        MehrtagSpeichernAuswahl = {false, false, false, false};
        reject();
        return;
    }
    if (strg && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_S)) {
        dxButton1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
