#include "app/notizblock.h"

#include "app/hauptfenster.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

constexpr int kGeaendert = 17;

// The reason of the last failed write has been shown; the next failures
// stay quiet until a write works again.
bool g_fehlerGezeigt = false;

// The automatic save: a failure is shown once and tried again later.
void AutomatischSpeichern(QTimer& zeitgeber)
{
    const QString fehler = NotizblockSchreiben();
    if (fehler.isEmpty())
        return;
    zeitgeber.start(kNotizblockWiederholenMs);
    if (g_fehlerGezeigt)
        return;
    g_fehlerGezeigt = true;
    if (Form1 && Form1->Meldung)
        Form1->Meldung(fehler + QStringLiteral("\nDie Notizen bleiben erhalten; das Speichern wird erneut versucht."));
}

// Leaving the note pad saves it at once, from the event loop.
class FokusBeobachter : public QObject {
public:
    FokusBeobachter(QPlainTextEdit& notizen, QTimer& zeitgeber)
        : QObject(&notizen)
        , m_zeitgeber(zeitgeber)
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::FocusOut && TagVon(static_cast<QWidget*>(objekt)) == kGeaendert)
            m_zeitgeber.start(0);
        return false;
    }

private:
    QTimer& m_zeitgeber;
};

}  // namespace

void NotizblockEinrichten(TForm1& f)
{
    QPlainTextEdit* notizen = f.ToDo;
    auto* zeitgeber = new QTimer(notizen);
    zeitgeber->setObjectName(QStringLiteral("NotizblockTimer"));
    zeitgeber->setSingleShot(true);
    QObject::connect(zeitgeber, &QTimer::timeout, notizen, [zeitgeber] { AutomatischSpeichern(*zeitgeber); });
    QObject::connect(notizen, &QPlainTextEdit::textChanged, notizen, [notizen, zeitgeber] {
        TagSetzen(notizen, kGeaendert);
        zeitgeber->start(kNotizblockPauseMs);
    });
    notizen->installEventFilter(new FokusBeobachter(*notizen, *zeitgeber));
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &f, [] { NotizblockSpeichern(); });
}

QString NotizblockSchreiben()
{
    if (Form1 == nullptr || Form1->ToDo == nullptr || TagVon(Form1->ToDo) != kGeaendert)
        return {};
    QStringList zeilen = Form1->ToDo->toPlainText().split(QLatin1Char('\n'));
    // A text that ends with a line break has no further line after it.
    if (zeilen.size() > 1 && zeilen.constLast().isEmpty())
        zeilen.removeLast();
    if (!textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Todo.txt"), zeilen))
        return QStringLiteral("Der Notizblock wurde nicht gespeichert. %1").arg(textdatei::LetzterFehler());
    TagSetzen(Form1->ToDo, 0);
    g_fehlerGezeigt = false;
    return {};
}

bool NotizblockSpeichern()
{
    const QString fehler = NotizblockSchreiben();
    if (!fehler.isEmpty() && Form1->Meldung)
        Form1->Meldung(fehler);
    return fehler.isEmpty();
}
