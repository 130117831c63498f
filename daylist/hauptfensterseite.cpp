/*
 * Builds the caption for a date from its weekday name and its formatted date.
 */
#include "daylist/hauptfensterseite.h"

#include "model/namen.h"
#include "platform/datum.h"

#include <QDate>

QString Tageslistenseite::HeuteText(const QDate& heute)
{
    // Qt counts Monday 1 to Sunday 7; the index turns Sunday into 1 and Monday into 2.
    return QStringLiteral("   ") + WochentagNamen[heute.dayOfWeek() % 7 + 1] + QStringLiteral(", ") +
           datum::FormatDatum(heute);
}
