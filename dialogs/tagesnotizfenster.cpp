// The day notes window (TForm7): edits the note file of one day.
#include "dialogs/tagesnotizfenster.h"

#include "dialogs/zeilendruck.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include <QFile>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QTextCursor>
#include <QVBoxLayout>

TForm7* Form7 = nullptr;

namespace {

const QString kFrage = QStringLiteral("Möchten Sie die Änderungen der Notiz speichern?");

QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text, const QString& hinweis)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setToolTip(hinweis);
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them.
    k->setAutoDefault(false);
    return k;
}

}  // namespace

TForm7::TForm7(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xCE, 0xE7, 0xFF));
    setPalette(pal);
    setMinimumSize(420, 200);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(13);
    Memo1->setFont(schrift);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keeps the text 5 pixels off the memo's edges.
    Memo1->document()->setDocumentMargin(5);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    dxButton4 = Knopf(Panel1, "dxButton4", QStringLiteral("Löschen"),
                      QStringLiteral("Löscht die Notizen. [Strg.+a und Entf]. Danach Speichern nicht vergessen."));
    dxButton3 = Knopf(Panel1, "dxButton3", QStringLiteral("Drucken"), QStringLiteral("Druckt die Notizen zu diesem Tag."));
    dxButton2 = Knopf(Panel1, "dxButton2", QStringLiteral("Abbrechen"),
                      QStringLiteral("Schließt das Notizenfenster und verwirft die Änderungen. [ESC]"));
    dxButton1 = Knopf(Panel1, "dxButton1", QStringLiteral("Ok"),
                      QStringLiteral("Schließt das Fenster und speichert die Notizen [Strg.+Enter] oder [Strg.+S]"));
    auto* leiste = new QHBoxLayout(Panel1);
    leiste->setContentsMargins(4, 4, 4, 4);
    // The stretch in front takes the spare width and so pushes the buttons to the right edge.
    leiste->addStretch(1);
    for (QPushButton* k : {dxButton4, dxButton3, dxButton2, dxButton1})
        leiste->addWidget(k);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // Only the memo has a stretch factor, so it gets the extra height when the window grows; the
    // bar is fixed.
    l->addWidget(Memo1, 1);
    l->addWidget(Panel1);
    resize(520, 360);

    // The window's keys win over the memo and the buttons.
    for (const QKeySequence& taste : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter),
                                      QKeySequence(Qt::CTRL | Qt::Key_S)}) {
        auto* s = new QShortcut(taste, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, &TForm7::dxButton1Click);
    }
    // This fires for text set by code as well as for typing; FormShow deals with the text the
    // caller fills in.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { NotizGeaendert = true; });
    connect(dxButton1, &QPushButton::clicked, this, &TForm7::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TForm7::dxButton2Click);
    connect(dxButton3, &QPushButton::clicked, this, &TForm7::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &TForm7::dxButton4Click);

    Meldung = [this](const QString& text) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Taviro"), text, QMessageBox::Ok, this);
        // The message can hold a file path; as plain text, characters such as "<" in it are not
        // taken for markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    Frage = [this](const QString& text) { return SpeichernFragen(this, text); };
    DruckerWaehlen = [this](QPrinter& drucker) {
        QPrintDialog dialog(&drucker, this);
        return dialog.exec() == QDialog::Accepted;
    };
}

// Defined here because the header only forward-declares QPrinter, and destroying the unique_ptr
// needs the complete type.
TForm7::~TForm7() = default;

QString TForm7::NotizDatei() const
{
    // The parts are joined without a separator, so DatenPfad has to end with one. Saving and
    // deleting both go through this path, so the Hint must hold the right day before either.
    return DatenPfad + HintVon(this) + QStringLiteral(".txt");
}

QStringList TForm7::Zeilen(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // split gives an empty last piece after a final line break: "a\n" becomes "a" and "", and the
    // "" is dropped. A memo holding just one line break yields one empty line, not an empty list,
    // so Speichern writes a file for it instead of deleting.
    if (text.endsWith(QLatin1Char('\n')))
        zeilen.removeLast();
    return zeilen;
}

bool TForm7::Speichern()
{
    const QString datei = NotizDatei();
    const QStringList zeilen = Zeilen(Memo1->toPlainText());
    if (zeilen.isEmpty()) {
        // An empty note without a file is already in the wanted state and counts as saved; only a
        // failed removal is an error.
        if (QFile::exists(datei) && !QFile::remove(datei)) {
            Meldung(QStringLiteral("Die Notiz-Datei %1 konnte nicht gelöscht werden.").arg(datei));
            return false;
        }
    } else if (!textdatei::ZeilenSchreiben(datei, zeilen)) {
        Meldung(textdatei::LetzterFehler());
        return false;
    }
    // Reached only on success: after a failed write or removal the flag keeps its value, so
    // closing can still ask about the changes.
    NotizGeaendert = false;
    return true;
}

void TForm7::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TForm7::FormShow()
{
    Memo1->setFocus(Qt::OtherFocusReason);
    Memo1->moveCursor(QTextCursor::End);
    // Filling the memo before the window shows raises the flag through textChanged; without this
    // reset, closing an untouched note would ask whether to save.
    NotizGeaendert = false;
}

void TForm7::dxButton1Click()
{
    // A failed save leaves the window open with the text still in the memo. accept() does not pass
    // through reject(), so no question follows.
    if (Speichern())
        accept();
}

void TForm7::dxButton2Click()
{
    // The flag has to drop before the call, because reject() would otherwise ask about the very
    // changes being discarded.
    NotizGeaendert = false;
    reject();
}

void TForm7::dxButton4Click()
{
    Memo1->clear();
    dxButton1Click();
}

void TForm7::reject()
{
    // An emptied memo closes without the question and leaves the note file as it is; removing the
    // file takes Ok or Löschen.
    if (NotizGeaendert && !Zeilen(Memo1->toPlainText()).isEmpty()) {
        switch (Frage(kFrage)) {
        case Antwort::Ja:
            // When saving fails, the window must stay open, or the text would be lost after the
            // error message.
            if (!Speichern())
                return;
            break;
        case Antwort::Nein:
            NotizGeaendert = false;
            break;
        case Antwort::Offen:
            return;
        }
    }
    QDialog::reject();
}

TForm7::Antwort TForm7::SpeichernFragen(QWidget* eltern, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"), text, QMessageBox::NoButton, eltern);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    // Not the "No" role: Esc and the close box must not pick it.
    QPushButton* nein = box.addButton(QStringLiteral("Nein"), QMessageBox::DestructiveRole);
    box.setDefaultButton(ja);
    box.exec();
    if (box.clickedButton() == ja)
        return Antwort::Ja;
    if (box.clickedButton() == nein)
        return Antwort::Nein;
    return Antwort::Offen;
}

void TForm7::dxButton3Click()
{
    // Built at the first print and then reused, so the dialog starts from the printer and settings
    // of the last time.
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!DruckerWaehlen(*m_drucker))
        return;
    const QString titel = QStringLiteral("Taviro: ") + windowTitle();
    // The same title names the print job and goes to ZeilenDrucken; it contains the caption the
    // caller gave the window.
    m_drucker->setDocName(titel);
    if (!ZeilenDrucken(*m_drucker, titel, Zeilen(Memo1->toPlainText())))
        Meldung(QStringLiteral("Die Notiz konnte nicht gedruckt werden."));
}
