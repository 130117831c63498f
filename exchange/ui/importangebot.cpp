/*
 * Takes the import window Form5 through one file: load, show, select, ask, import on yes, clear
 * and close.
 */
#include "exchange/ui/importangebot.h"

#include "exchange/ui/austauschfenster.h"

#include <QFileInfo>
#include <QListWidget>

bool ImportAngebot(const QString& datei)
{
    if (Form5 == nullptr || datei.isEmpty() || !datei.contains(QLatin1String(".tav6"), Qt::CaseInsensitive)
        || !QFileInfo(datei).isFile())
        return false;
    // Emptied first so that selectAll below marks entries of this file only.
    Form5->ImportListeLeeren();
    if (Form5->loadthisK6file(datei) == 0) {
        Form5->ImportListeLeeren();
        return false;
    }
    Form5->show();
    Form5->IEITermins->selectAll();
    if (Form5->Frage(QStringLiteral("Sollen die markierten Termine importiert werden?")))
        Form5->dxButton3Click();
    Form5->ImportListeLeeren();
    Form5->close();
    return true;
}
