/*
 * Checks the conversion between day serials and QDate, QTime and text. A serial counts days from
 * 30.12.1899 and holds the time of day as its fraction. Known serials are decoded first, then
 * dates and times are encoded and read back, and finally the text formats are written and parsed.
 */
#include "platform/datum.h"

#include <gtest/gtest.h>

namespace {

struct SerialFall {
    double serial;
    const char* datum;
    const char* zeit;
};

TEST(Datum, SerialsDecodeAsTheOldRuntime)
{
    // Below zero the fraction still counts forward from midnight: -1.25 is day -1, 29.12.1899, at
    // 06:00. Therefore -0.5 means the same moment as 0.5.
    const SerialFall faelle[] = {
        {0.0, "30.12.1899", "00:00"},
        {1.0, "31.12.1899", "00:00"},
        {36526.0, "01.01.2000", "00:00"},
        {41762.5, "03.05.2014", "12:00"},
        // 09:30 after the 15-digit round trip must not read 09:29.
        {41762.3958333333, "03.05.2014", "09:30"},
        {-1.25, "29.12.1899", "06:00"},
        {-0.5, "30.12.1899", "12:00"},
        // Rounding to whole milliseconds carries into the next day.
        {41762.9999999999, "04.05.2014", "00:00"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(datum::FormatDatum(f.serial), QString::fromLatin1(f.datum)) << f.serial;
        EXPECT_EQ(datum::FormatZeit(f.serial), QString::fromLatin1(f.zeit)) << f.serial;
    }
}

TEST(Datum, EncodeRoundTrip)
{
    const QDate d(2014, 5, 3);
    EXPECT_EQ(datum::AusDatum(d), 41762.0);
    EXPECT_DOUBLE_EQ(datum::AusDatumZeit(d, QTime(12, 0)), 41762.5);
    EXPECT_EQ(datum::ZuDatum(datum::AusDatumZeit(QDate(1899, 12, 29), QTime(6, 0))), QDate(1899, 12, 29));
    EXPECT_DOUBLE_EQ(datum::AusDatumZeit(QDate(1899, 12, 29), QTime(6, 0)), -1.25);
    // 34200000 is 09:30, and 86399999 is the last millisecond of the day, which must not be
    // rounded into the next one.
    for (int ms : {0, 1, 999, 34200000, 86399999}) {
        const QTime t = QTime::fromMSecsSinceStartOfDay(ms);
        EXPECT_EQ(datum::ZuZeit(datum::AusDatumZeit(d, t)), t) << ms;
    }
}

TEST(Datum, FormatsAndParsing)
{
    const double s = datum::AusDatumZeit(QDate(2026, 1, 7), QTime(8, 5));
    EXPECT_EQ(datum::FormatDatumZeit(s), QStringLiteral("07.01.2026 08:05"));
    EXPECT_EQ(datum::FormatIso(s), QStringLiteral("2026-01-07"));
    EXPECT_EQ(datum::ParseDatum(QStringLiteral("07.01.2026")), QDate(2026, 1, 7));
    EXPECT_EQ(datum::ParseDatum(QStringLiteral("29.02.2025")), std::nullopt);
    EXPECT_EQ(datum::ParseDatum(QStringLiteral("2026-01-07")), std::nullopt);
    EXPECT_EQ(datum::ParseZeit(QStringLiteral("23:59")), QTime(23, 59));
    EXPECT_EQ(datum::ParseZeit(QStringLiteral("24:00")), std::nullopt);
    // Cuts towards zero; rounding down would give -2, the wrong day.
    EXPECT_EQ(datum::Tag(-1.25), -1);
    EXPECT_TRUE(datum::OhneZeit(41762.0));
    // 0.0001 of a day is 8.64 seconds, which already counts as a time.
    EXPECT_FALSE(datum::OhneZeit(41762.0001));
}

}  // namespace
