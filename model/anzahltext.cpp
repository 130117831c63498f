#include "model/anzahltext.h"

QString AnzahlText(qint64 anzahl, const QString& einzahl, const QString& mehrzahl)
{
    return (anzahl == 1 ? einzahl : mehrzahl).arg(anzahl);
}
