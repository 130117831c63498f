/*
 * Checks moon phases and season starts at two levels: as moments, against published values and UTC
 * times, and as the local calendar day they fall on. The moments do not depend on a time zone, but
 * the days do, so the fixture sets one for every test. Phases are numbered 0 full, 1 last quarter,
 * 2 new and 3 first quarter, with -1 for a day without a phase. One test walks through 71 years to
 * show that no phase is skipped or doubled.
 */
#include "model/astronomie.h"
#include "platform/datum.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include "zeitzone.h"

#include <cstdlib>

namespace {

// Local days depend on the time zone; these tests use the one of Germany.
class Astronomie : public ::testing::Test {
private:
    // As a member it is constructed before the test body runs, so the zone is already set at the
    // first calculation.
    Zeitzone m_zone{"Europe/Berlin"};
};

double tag(int j, int m, int t) { return datum::AusDatum(QDate(j, m, t)); }

QDateTime utc(int j, int mo, int t, int h, int mi) { return QDateTime(QDate(j, mo, t), QTime(h, mi), QTimeZone::utc()); }

TEST_F(Astronomie, WorkedExamplesOfTheBook)
{
    // New moon of February 1977 and last quarter of January 2044.
    EXPECT_NEAR(astronomie::MondphaseJDE(-283, astronomie::Neumond), 2443192.65118, 0.00002);
    // The first argument counts lunations from the new moon of January 2000, and negative numbers
    // lie before it. The tolerance of 0.00002 days is a little under 2 seconds.
    EXPECT_NEAR(astronomie::MondphaseJDE(544, astronomie::LetztesViertel), 2467636.49186, 0.00002);
    // June solstice 1962.
    EXPECT_NEAR(astronomie::JahreszeitJDE(1962, astronomie::Sommer), 2437837.39245, 0.0001);
}

TEST_F(Astronomie, PhaseMomentsWithinMinutes)
{
    // A lunation number covers the new moon and the three phases after it. That is why the full
    // moon and last quarter of January 2011 have k = 136, and the new moon of 3 February starts
    // 137.
    struct {
        int k;
        astronomie::Phase p;
        QDateTime moment;
    } const faelle[] = {
        {136, astronomie::Vollmond, utc(2011, 1, 19, 21, 21)},
        {136, astronomie::LetztesViertel, utc(2011, 1, 26, 12, 57)},
        {137, astronomie::Neumond, utc(2011, 2, 3, 2, 31)},
        {137, astronomie::ErstesViertel, utc(2011, 2, 11, 7, 18)},
        {137, astronomie::Vollmond, utc(2011, 2, 18, 8, 36)},
        {300, astronomie::Neumond, utc(2024, 4, 8, 18, 21)},
    };
    for (const auto& f : faelle) {
        const qint64 abstand = std::llabs(astronomie::Mondphasenmoment(f.k, f.p).secsTo(f.moment));
        EXPECT_LE(abstand, 120) << f.moment.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(Astronomie, MoonPhaseOnItsLocalDay)
{
    struct {
        QDate tag;
        int phase;
    } const faelle[] = {
        {{2011, 1, 18}, -1}, {{2011, 1, 19}, 0}, {{2011, 1, 20}, -1},
        {{2011, 1, 26}, 1},  {{2011, 1, 27}, -1}, {{2011, 2, 3}, 2},
        {{2011, 2, 4}, -1},  {{2011, 2, 11}, 3}, {{2011, 2, 18}, 0},
        // the full moon of 31 December 2009 19:13 UTC, the eclipse new moon of 8 April 2024
        {{2009, 12, 31}, 0}, {{2024, 4, 8}, 2},
    };
    // The added 0.7 is a time of day. The phase belongs to the whole day, so the fraction must not
    // change the result.
    for (const auto& f : faelle)
        EXPECT_EQ(Mondphase(datum::AusDatum(f.tag) + 0.7), f.phase) << f.tag.toString(Qt::ISODate).toStdString();
}

TEST_F(Astronomie, EveryPhaseOnExactlyOneDay)
{
    // Over many years each lunation shows each phase once, 7 or 8 days apart.
    int vorher = -1, abstand = 0, anzahl = 0;
    // abstand grows with the day, also on days skipped by continue, and is reset on a phase day.
    // At the next phase it therefore holds the days between the two.
    for (int d = static_cast<int>(tag(1990, 1, 1)); d <= static_cast<int>(tag(2060, 12, 31)); ++d, ++abstand) {
        const int p = Mondphase(d);
        if (p < 0)
            continue;
        // The first phase found has no predecessor to compare with.
        if (vorher >= 0) {
            // The order wraps around: after 3 comes (3 + 1) % 4 = 0.
            ASSERT_EQ(p, (vorher + 1) % 4) << datum::FormatDatum(d).toStdString();  // 2 new, 3 first, 0 full, 1 last
            ASSERT_GE(abstand, 6);
            ASSERT_LE(abstand, 9);
        }
        vorher = p;
        abstand = 0;
        ++anzahl;
    }
    // 71 years with 12.3685 lunations each and four phases make about 3513. The margin of 4 allows
    // for phases cut off at both ends.
    EXPECT_NEAR(anzahl, 71 * 12.3685 * 4, 4);
}

TEST_F(Astronomie, SeasonStartsOnTheirLocalDay)
{
    struct {
        int jahr;
        astronomie::Jahreszeit j;
        QDate tag;
    } const faelle[] = {
        {2003, astronomie::Fruehling, {2003, 3, 21}}, {2011, astronomie::Fruehling, {2011, 3, 21}},
        {2012, astronomie::Fruehling, {2012, 3, 20}}, {2020, astronomie::Sommer, {2020, 6, 20}},
        {2021, astronomie::Sommer, {2021, 6, 21}},    {2010, astronomie::Herbst, {2010, 9, 23}},
        {2012, astronomie::Herbst, {2012, 9, 22}},    {2018, astronomie::Winter, {2018, 12, 21}},
        {2019, astronomie::Winter, {2019, 12, 22}},   {2024, astronomie::Fruehling, {2024, 3, 20}},
        {2024, astronomie::Sommer, {2024, 6, 20}},    {2024, astronomie::Herbst, {2024, 9, 22}},
        {2024, astronomie::Winter, {2024, 12, 21}},   {2025, astronomie::Sommer, {2025, 6, 21}},
        {2025, astronomie::Winter, {2025, 12, 21}},   {2096, astronomie::Fruehling, {2096, 3, 19}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(JahreszeitTag(f.jahr, f.j), static_cast<int>(datum::AusDatum(f.tag)))
            << f.jahr << " " << f.j;
    // 23:21 UTC is already 00:21 of the next day in Berlin, which is why the table above has 21
    // March for 2011.
    EXPECT_LE(std::llabs(astronomie::Jahreszeitbeginn(2011, astronomie::Fruehling).secsTo(utc(2011, 3, 20, 23, 21))), 180);
    EXPECT_LE(std::llabs(astronomie::Jahreszeitbeginn(2025, astronomie::Herbst).secsTo(utc(2025, 9, 22, 18, 19))), 180);
}

TEST_F(Astronomie, LocalDayFollowsTheTimeZone)
{
    // Spring 2011 began at 23:21 UTC on 20 March: 21 March in Berlin, 20 March in New York.
    EXPECT_EQ(JahreszeitTag(2011, astronomie::Fruehling), static_cast<int>(tag(2011, 3, 21)));
    // The zone changes in the middle of the test, so the second call has to work out the day anew.
    // The same moment is 19:21 on 20 March in New York.
    Zeitzone::setzen("America/New_York");
    EXPECT_EQ(JahreszeitTag(2011, astronomie::Fruehling), static_cast<int>(tag(2011, 3, 20)));
}

}  // namespace
