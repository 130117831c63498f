#include "daylist/nachlistenbefehl.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/tagesliste.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"

void dxButton14Click()
{
    TagesListe* C = Hauptfensterseite() != nullptr ? Hauptfensterseite()->C : nullptr;
    if (C == nullptr)
        return;
    // The view is kept across the dialog: the top item and the selected
    // item are put back after it, whatever ran while it was open.
    const int top = C->topIndex();
    const int caret = C->caretIndex();
    if (C->markierteAnzahl() > 1)
        MehrtagSpeichernZeigen();
    C->beginUpdate();
    C->setTopIndex(top);
    C->setCaretIndex(caret);
    C->endUpdate();
    C->viewport()->update();
    FokusSetzen(C);
    WeckerAuffrischen();
    DHGVeraltet = true;
}
