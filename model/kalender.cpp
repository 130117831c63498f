/*
 * Computes month lengths and the date of Easter Sunday with integer arithmetic; the QDate overload
 * wraps the one with output parameters.
 */
#include "model/kalender.h"

int TageImMonat(int Monat, int Jahr)
{
    // Guards the array index below; a month outside 1..12 yields 0.
    if (Monat < 1 || Monat > 12)
        return 0;
    if (Monat == 2 && QDate::isLeapYear(Jahr))
        return 29;
    return MonatsTage[static_cast<std::size_t>(Monat)];
}

void Ostersonntag(unsigned short& Tag, unsigned short& Monat, int Jahr)
{
    // Anonymous Gregorian algorithm (Meeus/Jones/Butcher). Floor division
    // keeps it right for years before year 0 as well.
    auto div = [](long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); };
    // Built on the floor division, so the remainder is never negative for a positive b.
    auto mod = [&](long a, long b) { return a - b * div(a, b); };
    const long y = Jahr;
    const long a = mod(y, 19);
    const long b = div(y, 100);
    const long c = mod(y, 100);
    const long d = div(b, 4);
    const long e = mod(b, 4);
    const long f = div(b + 8, 25);
    const long g = div(b - f + 1, 3);
    const long h = mod(19 * a + b - d - g + 15, 30);
    const long i = div(c, 4);
    const long k = mod(c, 4);
    const long l = mod(32 + 2 * e + 2 * i - h - k, 7);
    const long m = div(a + 11 * h + 22 * l, 451);
    // For 2024, h = 4, l = 5 and m = 0 give 123; 123 / 31 = 3 and 123 % 31 + 1 = 31, hence 31
    // March.
    const long summe = h + l - 7 * m + 114;
    Monat = static_cast<unsigned short>(summe / 31);
    Tag = static_cast<unsigned short>(summe % 31 + 1);
}

QDate Ostersonntag(int Jahr)
{
    unsigned short tag = 0, monat = 0;
    Ostersonntag(tag, monat, Jahr);
    return QDate(Jahr, monat, tag);
}
