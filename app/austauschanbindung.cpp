/*
 * Adds the export items to the two day list menus and connects them, the tool button and the
 * start-up import step to their handlers. An item is created only when its menu exists and holds
 * no action of that object name yet. The signal connections use Form5 as context and end with it.
 */
#include "app/austauschanbindung.h"

#include "app/hauptfenster.h"
#include "daylist/eintragbefehle.h"
#include "daylist/tagesmenue.h"
#include "exchange/ui/austauschfenster.h"
#include "exchange/ui/druckeinrichtung.h"
#include "exchange/ui/importangebot.h"
#include "platform/ui/fensterzustand.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

void AustauschAnbinden()
{
    if (Form1 == nullptr || Form5 == nullptr)
        return;
    QObject::connect(Form1->dxButton15, &QToolButton::clicked, Form5, [] { dxButton15Click(); });
    if (TerminPopupMenu != nullptr && TerminPopupMenu->findChild<QAction*>(QStringLiteral("Exportieren1")) == nullptr) {
        QAction* a = TerminPopupMenu->addAction(QStringLiteral("Exportieren"));
        a->setObjectName(QStringLiteral("Exportieren1"));
        QObject::connect(a, &QAction::triggered, Form5, [] { Exportieren1Click(); });
    }
    if (TagesKontextMenue != nullptr && TagesKontextMenue->findChild<QAction*>(QStringLiteral("mark1")) == nullptr) {
        // Before the copy to the clipboard when that item is there already.
        auto* a = new QAction(QStringLiteral("Markierte eingeblendete Termine exportieren..."), TagesKontextMenue);
        // When findChild finds nothing it returns null, and insertAction then appends the item.
        TagesKontextMenue->insertAction(
            TagesKontextMenue->findChild<QAction*>(QString::fromLatin1(kZwischenablagePunkt)), a);
        a->setObjectName(QStringLiteral("mark1"));
        // Shown in the menu; the key itself belongs to the day list's key handling.
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
        // Limited to the menu, so the shortcut does not fire while the day list has the focus.
        a->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(a, &QAction::triggered, Form5, [] { mark1Click(); });
    }
    // ImportDateiParameter is read when the step runs, not here.
    Form1->Ablauf.Setzen(ShowSchritt::ImportAngebot, [] { ImportAngebot(ImportDateiParameter); });
}
