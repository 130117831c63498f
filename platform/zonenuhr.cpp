#include "platform/zonenuhr.h"

#include <algorithm>
#include <limits>

namespace datum {

namespace {

// Further from a transition than any offset reaches, with room to spare.
constexpr qint64 kAbstand = 2 * 86400;
// Qt's Julian day of 1 January 1970.
constexpr qint64 kEpochenTag = 2440588;

}  // namespace

ZonenUhr::ZonenUhr(const QTimeZone& zone) : m_zone(zone) {}

const ZonenUhr::Abschnitt* ZonenUhr::abschnitt(qint64 wand)
{
    const auto drin = [&](const Abschnitt& a) { return a.von <= wand - kAbstand && wand + kAbstand < a.bis; };
    auto it = std::upper_bound(m_abschnitte.begin(), m_abschnitte.end(), wand,
                               [](qint64 w, const Abschnitt& a) { return w < a.von; });
    if (it != m_abschnitte.begin() && drin(*std::prev(it)))
        return &*std::prev(it);
    // The stretch around the wall time read as UTC, from the transitions
    // on either side.
    const QDateTime bei = QDateTime::fromSecsSinceEpoch(wand, Qt::UTC);
    const QTimeZone::OffsetData vorher = m_zone.previousTransition(bei.addSecs(1));
    const QTimeZone::OffsetData nachher = m_zone.nextTransition(bei);
    Abschnitt a;
    a.von = vorher.atUtc.isValid() ? vorher.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::min() / 2;
    a.bis = nachher.atUtc.isValid() ? nachher.atUtc.toSecsSinceEpoch() : std::numeric_limits<qint64>::max() / 2;
    a.versatz = m_zone.offsetFromUtc(bei);
    if (!drin(a))
        return nullptr;
    it = std::upper_bound(m_abschnitte.begin(), m_abschnitte.end(), a.von,
                          [](qint64 w, const Abschnitt& b) { return w < b.von; });
    return &*m_abschnitte.insert(it, a);
}

QDateTime ZonenUhr::utc(const QDate& tag, const QTime& zeit)
{
    const int ms = zeit.msecsSinceStartOfDay();
    const qint64 wand = (tag.toJulianDay() - kEpochenTag) * 86400 + ms / 1000;
    if (const Abschnitt* a = tag.isValid() && zeit.isValid() ? abschnitt(wand) : nullptr)
        return QDateTime::fromMSecsSinceEpoch((wand - a->versatz) * 1000 + ms % 1000, Qt::UTC);
    return QDateTime(tag, zeit, m_zone);
}

}  // namespace datum
