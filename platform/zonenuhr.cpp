#include "platform/zonenuhr.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace datum {

namespace {

// Further from a transition than any offset reaches, with room to spare.
constexpr qint64 kAbstand = 2 * 86400;
// Qt's Julian day of 1 January 1970.
constexpr qint64 kEpochenTag = 2440588;
// The ends of a stretch without a transition before or after it.
constexpr std::pair<qint64, qint64> kOhneEnde{std::numeric_limits<qint64>::min() / 2,
                                               std::numeric_limits<qint64>::max() / 2};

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
    const QDateTime vorher = m_zone.previousTransition(bei.addSecs(1)).atUtc;
    const QDateTime nachher = m_zone.nextTransition(bei).atUtc;
    const auto sekunden = [](const QDateTime& t, qint64 sonst) { return t.isValid() ? t.toSecsSinceEpoch() : sonst; };
    Abschnitt a;
    a.von = sekunden(vorher, kOhneEnde.first);
    a.bis = sekunden(nachher, kOhneEnde.second);
    a.versatz = m_zone.offsetFromUtc(bei);
    if (!drin(a))
        return nullptr;
    // Seen from its ends the stretch must be the same: near the end of a
    // zone's table Qt may miss a transition from some instants.
    if (vorher.isValid() && sekunden(m_zone.nextTransition(vorher).atUtc, kOhneEnde.second) != a.bis)
        return nullptr;
    if (nachher.isValid() && sekunden(m_zone.previousTransition(nachher).atUtc, kOhneEnde.first) != a.von)
        return nullptr;
    if (!vorher.isValid() && !nachher.isValid() && m_zone.hasTransitions())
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
