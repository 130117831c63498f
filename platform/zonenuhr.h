#pragma once
// Wall times of one time zone as instants, for many times in a row: the
// instant QDateTime(tag, zeit, zone) stands for. Qt looks for the zone's
// transitions around every such time anew; a ZonenUhr keeps the stretches
// between transitions it has met, each with its offset from UTC, and
// computes a wall time well inside one itself. A wall time less than two
// days from a transition, where a gap or an overlap may be (and Qt's own
// rules for them apply), is left to Qt.

#include <QDateTime>
#include <QTimeZone>
#include <vector>

namespace datum {

class ZonenUhr {
public:
    explicit ZonenUhr(const QTimeZone& zone);
    // The instant of a wall time, as a UTC date-time (QDateTime(tag, zeit,
    // zone) itself near a transition).
    QDateTime utc(const QDate& tag, const QTime& zeit);

private:
    // UTC seconds [von, bis) in which the zone is versatz seconds ahead of UTC.
    struct Abschnitt {
        qint64 von = 0;
        qint64 bis = 0;
        int versatz = 0;
    };
    const Abschnitt* abschnitt(qint64 wand);

    QTimeZone m_zone;
    std::vector<Abschnitt> m_abschnitte;  // ascending, disjoint
};

}  // namespace datum
