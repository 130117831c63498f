#pragma once
// Texts that show a count: the singular sentence for one, the plural one for
// every other number ("1 Termin wurde importiert.", "3 Termine wurden
// importiert."). Both forms hold %1 where the number goes.

#include <QString>

QString AnzahlText(qint64 anzahl, const QString& einzahl, const QString& mehrzahl);
