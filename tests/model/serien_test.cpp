/*
 * Checks on which days a repeating entry takes place, asking SerienterminAmTag about single days
 * and SerienterminTage for all days of a range. The entries are built by serie from a rule code, a
 * count, a start, an optional end and an exception text. A table of fixed dates and a plain scan
 * of each month settle what SerienterminAmTag must answer; that function then serves as the
 * reference for SerienterminTage, first with random series and then with malformed exception
 * texts. A fault in the day check should therefore be sought in the first tests, before the list
 * comparisons are read.
 */
#include "model/kalender.h"
#include "model/serien.h"
#include "platform/datum.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Gives the day number as a double, as entries store it; callers that loop over days cast it to
// int.
double tag(int j, int m, int t) { return datum::AusDatum(QDate(j, m, t)); }

struct Fall {
    const char* was;
    // In rules 1 and 2 the code reads as rule * 1000 + weekday * 100 + month, with Qt's weekdays
    // from 1 for Monday to 7 for Sunday: 2710 is rule 2, Sunday, October. Weekday 0 means a plain
    // day of the month, month 0 every month. In rules 0 and 3 the rest is a sub-code: 1 is weeks,
    // 3007 working days.
    int stconfi;
    // The step in rule 0, the position within the month in rule 1, and the position counted from
    // its end in rule 2. The rows for rule 3 pass 0 and still match.
    int n;
    QDate start;
    QDate ende;  // invalid: no end date (checkable false)
    const char* ausnahmen;
    QDate datum;
    bool erwartet;
};

TTermin serie(int stconfi, int n, const QDate& start, const QDate& ende = {}, const QString& ausnahmen = {})
{
    TTermin t;
    t.Typ = TypSerie;
    t.STconfi = stconfi;
    t.STconfiNumber = n;
    t.DatumZeit = datum::AusDatum(start) + 0.375;  // the time of day does not count
    // Without a valid end date, checkable and DatumZeitEnde keep the values TTermin starts with,
    // so the series runs on without limit.
    if (ende.isValid()) {
        t.checkable = true;
        t.DatumZeitEnde = datum::AusDatum(ende);
    }
    t.setSTException(ausnahmen);
    return t;
}

// Some rows fix choices that are easy to break. A monthly series from the 31st skips shorter
// months and does not move to their last day. A step of 0 never matches, not even on the start
// day. A plus exception wins over the start, the end and a minus for the same day. Of the Fridays
// in May 2014 (2, 9, 16, 23, 30) only the 30th is the fifth.
const Fall faelle[] = {
    // rule 0: every N days, weeks, months
    {"every 3 days, start", 0, 3, {2014, 5, 1}, {}, "", {2014, 5, 1}, true},
    {"every 3 days, +3", 0, 3, {2014, 5, 1}, {}, "", {2014, 5, 4}, true},
    {"every 3 days, +2", 0, 3, {2014, 5, 1}, {}, "", {2014, 5, 3}, false},
    {"every 3 days, before start", 0, 3, {2014, 5, 1}, {}, "", {2014, 4, 28}, false},
    {"every 2 weeks", 1, 2, {2014, 5, 5}, {}, "", {2014, 5, 19}, true},
    {"every 2 weeks, off week", 1, 2, {2014, 5, 5}, {}, "", {2014, 5, 12}, false},
    {"every 2 weeks, June", 1, 2, {2014, 5, 5}, {}, "", {2014, 6, 2}, true},
    {"monthly from 31 Jan, March", 2, 1, {2014, 1, 31}, {}, "", {2014, 3, 31}, true},
    {"monthly from 31 Jan, not Feb", 2, 1, {2014, 1, 31}, {}, "", {2014, 2, 28}, false},
    {"monthly from 31 Jan, not April", 2, 1, {2014, 1, 31}, {}, "", {2014, 4, 30}, false},
    {"every 3 months", 2, 3, {2014, 1, 15}, {}, "", {2014, 4, 15}, true},
    {"every 3 months, off month", 2, 3, {2014, 1, 15}, {}, "", {2014, 3, 15}, false},
    {"N = 0 days never", 0, 0, {2014, 1, 1}, {}, "", {2014, 1, 1}, false},
    {"N = 0 weeks never", 1, 0, {2014, 1, 1}, {}, "", {2014, 1, 1}, false},
    {"N = 0 months never", 2, 0, {2014, 1, 1}, {}, "", {2014, 1, 1}, false},
    {"rule 0 unknown sub-code", 3, 1, {2014, 1, 1}, {}, "", {2014, 1, 2}, false},
    // rule 1: N-th weekday, day N
    {"5th Friday, May 2014", 1500, 5, {2014, 1, 1}, {}, "", {2014, 5, 30}, true},
    {"5th Friday, not 4th", 1500, 5, {2014, 1, 1}, {}, "", {2014, 5, 23}, false},
    {"2nd Sunday of May", 1705, 2, {2000, 1, 1}, {}, "", {2014, 5, 11}, true},
    {"2nd Sunday of May, other month", 1705, 2, {2000, 1, 1}, {}, "", {2014, 6, 8}, false},
    {"1st Monday, a Tuesday", 1100, 1, {2014, 1, 1}, {}, "", {2014, 5, 6}, false},
    {"day 31 of every month, January", 1000, 31, {2014, 1, 1}, {}, "", {2014, 1, 31}, true},
    {"day 31 of every month, none in April", 1000, 31, {2014, 1, 1}, {}, "", {2014, 4, 30}, false},
    {"day 15 of March only", 1003, 15, {2014, 1, 1}, {}, "", {2014, 3, 15}, true},
    {"day 15 of March only, April", 1003, 15, {2014, 1, 1}, {}, "", {2014, 4, 15}, false},
    // rule 2: N-th last weekday, N-th last day
    {"last Sunday of October", 2710, 1, {2000, 1, 1}, {}, "", {2014, 10, 26}, true},
    {"last Sunday of October, earlier Sunday", 2710, 1, {2000, 1, 1}, {}, "", {2014, 10, 19}, false},
    {"last Friday of March", 2503, 1, {2000, 1, 1}, {}, "", {2014, 3, 28}, true},
    {"2nd last Friday of March", 2503, 2, {2000, 1, 1}, {}, "", {2014, 3, 21}, true},
    {"last day of February, leap", 2000, 1, {2000, 1, 1}, {}, "", {2012, 2, 29}, true},
    {"last day of February, common", 2000, 1, {2000, 1, 1}, {}, "", {2013, 2, 28}, true},
    {"3rd last day", 2000, 3, {2000, 1, 1}, {}, "", {2014, 4, 28}, true},
    // rule 3: every week
    {"every Monday", 3000, 0, {2014, 1, 1}, {}, "", {2014, 5, 5}, true},
    {"every Monday, a Sunday", 3000, 0, {2014, 1, 1}, {}, "", {2014, 5, 4}, false},
    {"every Sunday", 3006, 0, {2014, 1, 1}, {}, "", {2014, 5, 4}, true},
    {"working days, Friday", 3007, 0, {2014, 1, 1}, {}, "", {2014, 5, 2}, true},
    {"working days, Saturday", 3007, 0, {2014, 1, 1}, {}, "", {2014, 5, 3}, false},
    {"weekend, Saturday", 3008, 0, {2014, 1, 1}, {}, "", {2014, 5, 3}, true},
    {"weekend, Monday", 3008, 0, {2014, 1, 1}, {}, "", {2014, 5, 5}, false},
    {"rule 3 unknown sub-code", 3009, 0, {2014, 1, 1}, {}, "", {2014, 5, 5}, false},
    {"unknown rule", 4000, 1, {2014, 1, 1}, {}, "", {2014, 5, 5}, false},
    // end date
    {"after end, checkable", 3000, 0, {2014, 1, 1}, {2014, 5, 1}, "", {2014, 5, 5}, false},
    {"on end day", 3000, 0, {2014, 1, 1}, {2014, 5, 5}, "", {2014, 5, 5}, true},
    {"past end ignored without checkable", 3000, 0, {2014, 1, 1}, {}, "", {2030, 5, 6}, true},
    // exceptions
    {"minus removes", 3000, 0, {2014, 1, 1}, {}, "-2014.05.05", {2014, 5, 5}, false},
    {"minus of another day", 3000, 0, {2014, 1, 1}, {}, "-2014.05.12", {2014, 5, 5}, true},
    {"plus adds before start", 3000, 0, {2014, 6, 1}, {}, "+2014.05.03", {2014, 5, 3}, true},
    {"plus adds after end", 3000, 0, {2014, 1, 1}, {2014, 2, 1}, "x+2014.05.03;", {2014, 5, 3}, true},
    {"plus wins over minus", 3000, 0, {2014, 1, 1}, {}, "-2014.05.05 +2014.05.05", {2014, 5, 5}, true},
};

TEST(Serien, EveryRule)
{
    for (const Fall& f : faelle) {
        const TTermin t = serie(f.stconfi, f.n, f.start, f.ende, QString::fromLatin1(f.ausnahmen));
        // The entry starts at 0.375 of its day and the question is put at 0.9, so the answer must
        // rest on whole days alone.
        EXPECT_EQ(SerienterminAmTag(t, datum::AusDatum(f.datum) + 0.9), f.erwartet) << f.was;
    }
}

// Plain month scans: the N-th given weekday of a month, the N-th last one.
bool nterWochentag(const QDate& d, int wochentag, int n, bool vonHinten)
{
    int zaehler = 0;
    for (int t = 1; t <= d.daysInMonth(); ++t) {
        // From the back, t = 1 is the last day of the month. For the last Sunday of October 2014
        // the scan starts on Friday the 31st and reaches Sunday at t = 6, which is 31 + 1 - 6 =
        // 26.
        const int i = vonHinten ? d.daysInMonth() + 1 - t : t;
        // The counter moves only on matching weekdays, because && skips the increment otherwise.
        // Once the N-th is found, the answer is whether it is d itself.
        if (QDate(d.year(), d.month(), i).dayOfWeek() == wochentag && ++zaehler == n)
            return i == d.day();
    }
    // The month has fewer than n such weekdays, as with n = 6 in any month.
    return false;
}

TEST(Serien, MonthRulesAgreeWithAPlainScan)
{
    // The range holds the leap years 2012 and 2016. All series below start in 2010, so the start
    // date never hides a wrong answer.
    const QDate von(2011, 1, 1), bis(2016, 12, 31);
    for (int regel = 1; regel <= 2; ++regel)
        for (int v = 0; v <= 7; ++v)
            for (int m : {0, 2, 12})
                for (int n = 1; n <= 6; ++n) {
                    const TTermin t = serie(regel * 1000 + v * 100 + m, n, {2010, 1, 1});
                    for (QDate d = von; d <= bis; d = d.addDays(1)) {
                        bool erwartet = m == 0 || d.month() == m;
                        // Rule 2 counts days from the end: in a month of 30 days, n = 3 gives 30 +
                        // 1 - 3 = 28.
                        if (erwartet && v == 0)
                            erwartet = regel == 1 ? d.day() == n : d.day() == d.daysInMonth() + 1 - n;
                        else if (erwartet)
                            erwartet = nterWochentag(d, v, n, regel == 2);
                        // ASSERT stops at the first difference, since one wrong rule could
                        // otherwise report hundreds of days.
                        ASSERT_EQ(SerienterminAmTag(t, datum::AusDatum(d)), erwartet)
                            << "rule " << t.STconfi << " N " << n << " " << d.toString(Qt::ISODate).toStdString();
                    }
                }
    // Monthly steps need a whole multiple of n and the same day number. From 31 January 2010 to 31
    // March 2011 it is 14 months, so n = 2 matches and n = 3 does not. The starts on the 31st and
    // the 29th also cover months without that day.
    for (int n = 1; n <= 5; ++n)
        for (const QDate start : {QDate(2010, 1, 31), QDate(2010, 3, 29), QDate(2010, 2, 15)}) {
            const TTermin t = serie(2, n, start);
            for (QDate d = von; d <= bis; d = d.addDays(1)) {
                const int monate = (d.year() - start.year()) * 12 + d.month() - start.month();
                ASSERT_EQ(SerienterminAmTag(t, datum::AusDatum(d)), monate % n == 0 && d.day() == start.day())
                    << n << " " << d.toString(Qt::ISODate).toStdString();
            }
        }
}

// The date index lists a series through SerienterminTage; it must give the
// same days as asking SerienterminAmTag day by day.
TEST(Serien, OccurrenceListMatchesDayByDay)
{
    // A fixed seed, so that a failure comes back on the next run.
    QRandomGenerator zufall(4101);
    // Codes that never match, such as 3, are included: both functions must also agree when the
    // rule itself yields no day and only exceptions can add some.
    const int regeln[] = {0, 1, 2, 3, 1000, 1100, 1503, 1712, 2000, 2710, 2103, 3000, 3006, 3007, 3008, 3011, 5000, -7};
    const int von = static_cast<int>(tag(2013, 11, 20)), bis = static_cast<int>(tag(2015, 2, 10));
    for (int i = 0; i < 400; ++i) {
        // Up to 1199 days after 1 January 2012, so a series may begin before, inside or after the
        // range asked for.
        const QDate start = QDate(2012, 1, 1).addDays(zufall.bounded(1200));
        QDate ende;
        // About half the series have an end, which may lie up to 30 days before the start.
        if (zufall.bounded(2))
            ende = start.addDays(zufall.bounded(-30, 500));
        QString ausnahmen;
        // Zero to three exceptions, dated from 2 November 2013 to 4 February 2015; the earliest
        // fall before the range and must not appear in the list.
        for (int k = zufall.bounded(4); k > 0; --k)
            ausnahmen += (zufall.bounded(2) ? QStringLiteral("+") : QStringLiteral("-"))
                + QDate(2014, 1, 1).addDays(zufall.bounded(-60, 400)).toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char(' ');
        const TTermin t = serie(regeln[zufall.bounded(static_cast<int>(std::size(regeln)))], zufall.bounded(-1, 7),
                                start, ende, ausnahmen);
        std::vector<int> erwartet;
        // Both ends of the range belong to it, and the days are collected in ascending order
        // without repeats; SerienterminTage has to return exactly that.
        for (int d = von; d <= bis; ++d)
            if (SerienterminAmTag(t, d))
                erwartet.push_back(d);
        ASSERT_EQ(SerienterminTage(t, von, bis), erwartet) << t.STconfi << " " << t.STconfiNumber << " "
                                                           << ausnahmen.toStdString();
    }
}

}  // namespace

namespace {

// Exception texts that are not all well-formed tokens give the same days
// in the list as day by day: malformed, impossible and five-digit dates,
// tokens running into each other, signs doubled.
TEST(Serien, OccurrenceListWithOddExceptions)
{
    // No date is declared valid or invalid here; the two functions only have to read each text
    // alike. The literal is split after \x90 because the following 3 is a hex digit and would be
    // drawn into the escape.
    const char* texte[] = {
        "+2014.1.0101", "+2014.02.30", "+0000.01.01", "+2014.03.05x", "+2014/03/05", "+ 2014.03.05",
        "+2014.03.0", "+12014.03.05", "-2014.03.06+2014.03.07", "++2014.03.08", "+2014.03.09-2014.03.09",
        "-2014.03.10", "+2014.\xEF\xBC\x90" "3.11", "+2014.03.12+2014.03.13+2014.03.14", "+20140315", "+2014.13.01",
    };
    // The series lives only in March, and the range adds a month on each side, so a misread date
    // that lands outside March is noticed too.
    const int von = static_cast<int>(tag(2014, 2, 1)), bis = static_cast<int>(tag(2014, 4, 30));
    for (const char* text : texte)
        for (const int regel : {0, 3002, 1100}) {
            const TTermin t = serie(regel, 2, QDate(2014, 3, 1), QDate(2014, 3, 31), QString::fromUtf8(text));
            std::vector<int> erwartet;
            for (int d = von; d <= bis; ++d)
                if (SerienterminAmTag(t, d))
                    erwartet.push_back(d);
            EXPECT_EQ(SerienterminTage(t, von, bis), erwartet) << text << " " << regel;
        }
}

}  // namespace
