#include "exchange/ui/tododruck.h"

#include "dialogs/hauptfensterseite.h"
#include "dialogs/zeilendruck.h"
#include "exchange/ui/druckeinrichtung.h"

#include <QPlainTextEdit>
#include <QPrinter>

bool TodoDrucken(QPagedPaintDevice& geraet, const QStringList& zeilen)
{
    return ZeilenDrucken(geraet, QStringLiteral("Taviros Todo-Liste"), zeilen);
}

void dxButton2Click()
{
    if (Dialogfensterseite() == nullptr || Dialogfensterseite()->ToDo == nullptr)
        return;
    QPrinter& drucker = Drucker();
    if (!DruckerAuswahl(drucker))
        return;
    drucker.setDocName(QStringLiteral("Taviro To-do-Liste"));
    const QString text = Dialogfensterseite()->ToDo->toPlainText();
    const QStringList zeilen = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (!TodoDrucken(drucker, zeilen))
        DruckMeldung(QStringLiteral("Der Ausdruck ist fehlgeschlagen: der Drucker konnte nicht beschrieben werden."));
}
