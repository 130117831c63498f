#pragma once
// The status area's texts: the caption of each status light and the age of
// the last synchronisation.

#include <QString>
#include <optional>

namespace synchron {

// Caption of a status light: 0 "Nicht synchron", 1 "Wird aktualisiert...",
// 2 "Aktualisiert"; nothing for other values.
std::optional<QString> LichtText(int status);

// Minutes since the last synchronisation, from the stored minute (decimal
// text) and the current minute; nothing when none is stored or the text is
// not a whole number.
std::optional<qint64> MinutenSeit(const QString& letzteSyncMinute, qint64 jetztMinute);

struct AltersAnzeige {
    std::optional<QString> text;   // new caption; nothing = leave it
    std::optional<int> licht;      // new status light; nothing = leave it
};

// What the minute timer shows. Up to 60 minutes the light turns green, but
// only while the last attempt succeeded and nothing is waiting to be sent;
// otherwise it is red in every case. A negative age (the clock was set
// back) reads as current.
AltersAnzeige AlterAnzeigen(std::optional<qint64> minuten, bool fehlgeschlagenOderAusstehend);

}  // namespace synchron
