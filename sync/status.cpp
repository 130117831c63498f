/*
 * Turns status numbers and minute counts into the captions of the status area. MinutenSeit feeds
 * AlterAnzeigen, which passes a missing value through as "leave the caption".
 */
#include "sync/status.h"

namespace synchron {

std::optional<QString> LichtText(int status)
{
    switch (status) {
    case 0: return QStringLiteral("Nicht synchron");
    case 1: return QStringLiteral("Wird aktualisiert...");
    case 2: return QStringLiteral("Aktualisiert");
    default: return std::nullopt;
    }
}

std::optional<qint64> MinutenSeit(const QString& letzteSyncMinute, qint64 jetztMinute)
{
    bool ok = false;
    const qint64 damals = letzteSyncMinute.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return jetztMinute - damals;
}

AltersAnzeige AlterAnzeigen(std::optional<qint64> minuten, bool fehlgeschlagenOderAusstehend)
{
    // Both fields start unset. With a failed or pending state the light is 0 even when no minutes
    // are known; above 60 minutes without such a state it stays unset.
    AltersAnzeige anzeige;
    if (fehlgeschlagenOderAusstehend)
        anzeige.licht = 0;
    if (!minuten)
        return anzeige;
    const qint64 m = *minuten;
    if (m <= 60) {
        if (!fehlgeschlagenOderAusstehend)
            anzeige.licht = 2;
        if (m <= 0)
            anzeige.text = QStringLiteral("Aktuell");
        else if (m == 1)
            anzeige.text = QStringLiteral("Akt. vor 1 Minute");
        else
            anzeige.text = QStringLiteral("Akt. vor %1 Minuten").arg(m);
    } else if (m <= 1440) {
        // Integer division rounds down: 61 to 119 minutes all read as 1 hour.
        const qint64 h = m / 60;
        anzeige.text = h == 1 ? QStringLiteral("Akt. vor 1 Stunde") : QStringLiteral("Akt. vor %1 Stunden").arg(h);
    } else {
        // Rounded down as well: 1441 to 2879 minutes give 1 and read as "gestern".
        const qint64 d = m / 1440;
        anzeige.text = d == 1 ? QStringLiteral("Akt.: gestern") : QStringLiteral("Akt. vor %1 Tagen").arg(d);
    }
    return anzeige;
}

}  // namespace synchron
