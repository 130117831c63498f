// The clock of a zone gives the instant Qt gives for every wall time: in
// the middle of a stretch, in gaps and overlaps, right beside transitions,
// in zones that change their standard offset, skip a day or have no
// transitions at all, and far back and far ahead in time.
#include "platform/zonenuhr.h"

#include <gtest/gtest.h>

namespace {

struct ZonenFall {
    const char* name;
    QTimeZone zone;
};

std::vector<ZonenFall> Zonen()
{
    std::vector<ZonenFall> faelle;
    for (const char* id : {"Europe/Berlin", "America/New_York", "America/Sao_Paulo", "Australia/Lord_Howe",
                           "Pacific/Chatham", "Asia/Kathmandu", "Pacific/Apia", "Africa/Casablanca", "Europe/Moscow",
                           "America/St_Johns", "Antarctica/Troll", "Europe/Dublin", "Etc/GMT+5"})
        faelle.push_back({id, QTimeZone(id)});
    faelle.push_back({"UTC", QTimeZone::utc()});
    faelle.push_back({"fixed +05:30", QTimeZone(19800)});
    return faelle;
}

void Vergleichen(const ZonenFall& f, datum::ZonenUhr& uhr, const QDateTime& wand)
{
    const QDateTime soll(wand.date(), wand.time(), f.zone);
    const QDateTime ist = uhr.utc(wand.date(), wand.time());
    ASSERT_EQ(ist.isValid(), soll.isValid()) << f.name << " " << wand.toString(Qt::ISODate).toStdString();
    if (soll.isValid()) {
        ASSERT_EQ(ist.toMSecsSinceEpoch(), soll.toMSecsSinceEpoch())
            << f.name << " " << wand.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST(ZonenUhr, GibtQtsZeitpunkte)
{
    for (const ZonenFall& f : Zonen()) {
        ASSERT_TRUE(f.zone.isValid()) << f.name;
        datum::ZonenUhr uhr(f.zone);
        // Every 20 minutes from three days before to three days after each
        // transition (as wall times of the offset after it).
        const QDateTime von(QDate(1960, 1, 1), QTime(0, 0), Qt::UTC), bis(QDate(2045, 1, 1), QTime(0, 0), Qt::UTC);
        for (const QTimeZone::OffsetData& t : f.zone.transitions(von, bis)) {
            const QDateTime mitte = t.atUtc.addSecs(t.offsetFromUtc).toUTC();
            for (qint64 s = -3 * 86400; s <= 3 * 86400; s += 1200)
                Vergleichen(f, uhr, mitte.addSecs(s));
        }
        // Times all over the years, with seconds and milliseconds, met in
        // an order that jumps between stretches.
        for (int jahr : {1, 1000, 1850, 1900, 1950, 1969, 1970, 1999, 2011, 2020, 2037, 2038, 2100, 2500, 9999}) {
            QDateTime wand(QDate(jahr, 1, 1), QTime(0, 0, 0, 250), Qt::UTC);
            for (int i = 0; i < 120 && wand.date().year() == jahr; ++i) {
                Vergleichen(f, uhr, wand);
                wand = wand.addSecs(3 * 86400 + 7 * 3600 + 13 * 60 + 7);
            }
        }
    }
}

}  // namespace
