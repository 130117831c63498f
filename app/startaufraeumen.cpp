#include "app/startaufraeumen.h"

#include "app/einzelinstanz.h"
#include "platform/sicheresschreiben.h"

#include <QString>

int StartResteEntfernen(const Einzelinstanz* instanz, const QString& datenPfad)
{
    if (instanz == nullptr || !instanz->Alleinig() || datenPfad.isEmpty())
        return 0;
    return sicheresschreiben::ResteEntfernen(datenPfad);
}
