/*
 * Sets the focus after checking the widget itself and then its parent chain, where a missing
 * parent ends the walk successfully.
 */
#include "platform/ui/fokussetzen.h"

#include <QWidget>

bool AlleElternSichtbar(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (!w->isVisible())
            return false;
    return true;
}

void FokusSetzen(QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return;
    if (!AlleElternSichtbar(w->parentWidget()))
        return;
    w->setFocus();
}
