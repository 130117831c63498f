/*
 * Checks the Easter computation and the month lengths, first on listed dates and then over whole
 * ranges, with QDate as the yardstick for weekdays and days per month.
 */
#include "model/kalender.h"

#include <gtest/gtest.h>

namespace {

TEST(Kalender, EasterOnKnownDates)
{
    const QDate bekannt[] = {
        {1583, 4, 10}, {1700, 4, 11}, {1800, 4, 13}, {1818, 3, 22}, {1886, 4, 25}, {1900, 4, 15},
        {1943, 4, 25}, {2008, 3, 23}, {2011, 4, 24}, {2014, 4, 20}, {2024, 3, 31}, {2025, 4, 20},
        {2038, 4, 25}, {2099, 4, 12}, {2100, 3, 28}, {2200, 4, 6}, {2285, 3, 22}, {3000, 4, 13},
        {4099, 4, 19},
    };
    for (const QDate& d : bekannt) {
        unsigned short tag = 0, monat = 0;
        // Day and month come back through the first two arguments. Both start at 0, which makes no
        // valid QDate, so a call that left them unset would fail below.
        Ostersonntag(tag, monat, d.year());
        EXPECT_EQ(QDate(d.year(), monat, tag), d) << d.year();
        EXPECT_EQ(Ostersonntag(d.year()).dayOfWeek(), Qt::Sunday);
    }
}

TEST(Kalender, EasterAlwaysASundayInItsWindow)
{
    for (int jahr = 1583; jahr <= 5000; ++jahr) {
        const QDate d = Ostersonntag(jahr);
        ASSERT_EQ(d.dayOfWeek(), Qt::Sunday) << jahr;
        ASSERT_GE(d, QDate(jahr, 3, 22)) << jahr;
        ASSERT_LE(d, QDate(jahr, 4, 25)) << jahr;
    }
}

TEST(Kalender, MonthLengths)
{
    EXPECT_EQ(TageImMonat(2, 2012), 29);
    // 2100 divides by 100 but not by 400, so it is no leap year.
    EXPECT_EQ(TageImMonat(2, 2100), 28);
    EXPECT_EQ(TageImMonat(2, 2000), 29);
    EXPECT_EQ(TageImMonat(2, 2014), 28);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(TageImMonat(m, 2013), QDate(2013, m, 1).daysInMonth()) << m;
}

}  // namespace
