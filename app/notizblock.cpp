#include "app/notizblock.h"

#include "app/hauptfenster.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

namespace {

constexpr int kGeaendert = 17;

}  // namespace

void NotizblockEinrichten(TForm1& f)
{
    QPlainTextEdit* notizen = f.ToDo;
    QObject::connect(notizen, &QPlainTextEdit::textChanged, notizen, [notizen] { TagSetzen(notizen, kGeaendert); });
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
    return {};
}

bool NotizblockSpeichern()
{
    const QString fehler = NotizblockSchreiben();
    if (!fehler.isEmpty() && Form1->Meldung)
        Form1->Meldung(fehler);
    return fehler.isEmpty();
}
