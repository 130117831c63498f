#pragma once
// Time zones of iCalendar files: what a TZID names and the offset from UTC
// at a time written in that zone.
//
// A TZID is resolved in this order: an IANA id; a Windows id; the forms
// real writers produce: surrounding quotes, a path prefix such as
// "/mozilla.org/20050126_1/America/New_York" (the longest trailing part
// that is an IANA id counts), a Windows display name such as
// "(UTC-05:00) Eastern Time (US & Canada)" (by its name or a city it
// lists); then the VTIMEZONE of the same file, whose STANDARD and DAYLIGHT
// parts (DTSTART, TZOFFSETFROM, TZOFFSETTO, a yearly RRULE or RDATEs) give
// the offset at the time; last a display name's bare offset. A TZID none
// of these explains is unknown.

#include "platform/datum.h"
#include "platform/zonenuhr.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ical {

// One STANDARD or DAYLIGHT part of a VTIMEZONE.
struct ZonenTeil {
    QDateTime beginn;             // DTSTART, wall time as written (Qt::UTC used as a plain clock)
    int vonSekunden = 0;          // TZOFFSETFROM
    int nachSekunden = 0;         // TZOFFSETTO
    QString regel;                // RRULE
    std::vector<QDateTime> weitere;  // RDATE values, wall times
};

// The VTIMEZONE components of a file by their TZID.
using ZonenTabelle = QHash<QString, std::vector<ZonenTeil>>;

// "+0100", "-0530", "+013000" in seconds east of UTC.
std::optional<int> VersatzLesen(const QString& wert);

// The offset in seconds of the VTIMEZONE parts at a wall time of that zone;
// nothing when no part says anything.
std::optional<int> VersatzAm(const std::vector<ZonenTeil>& teile, const QDateTime& wand);

// A resolved TZID: a zone Qt knows, or the VTIMEZONE parts of the file.
struct Zone {
    QTimeZone qt;
    const std::vector<ZonenTeil>* definition = nullptr;
    // The clock of the zone Qt knows, kept by the ZonenAufloeser that
    // resolved it (and living as long as that).
    datum::ZonenUhr* uhr = nullptr;
    bool bekannt() const { return qt.isValid() || definition != nullptr; }
};
// tzid as written (parameter value); datum: the day the time is on, for a
// display name whose cities are checked against its offset.
Zone ZoneAufloesen(const QString& tzid, const ZonenTabelle& tabelle, const QDate& datum);

// The zones of one file: resolves its TZIDs like ZoneAufloesen, each TZID
// whose zone does not depend on the day only once (looking a zone up is
// costly, and a file names the same few zones in every event), and reads
// the local zone once.
class ZonenAufloeser {
public:
    explicit ZonenAufloeser(const ZonenTabelle& tabelle) : m_tabelle(tabelle) {}
    Zone operator()(QStringView tzid, const QDate& tag);
    // UTC, for times written with "Z".
    Zone utc();
    const datum::Ortszeit& ortszeit() const { return m_ortszeit; }

private:
    // The zone with its clock, one clock per zone for all times of the file.
    Zone mitUhr(Zone zone);

    const ZonenTabelle& m_tabelle;
    QHash<QByteArray, std::shared_ptr<datum::ZonenUhr>> m_uhren;
    QHash<QString, Zone> m_fest;
    // The last TZIDs met, found without making a key of the text.
    std::array<std::pair<QString, Zone>, 4> m_zuletzt;
    std::size_t m_naechster = 0;
    datum::Ortszeit m_ortszeit;
};

// The local day serial of a wall time in a resolved zone.
double InOrtszeit(const QDate& tag, const QTime& zeit, const Zone& zone, const datum::Ortszeit& ortszeit);

}  // namespace ical
