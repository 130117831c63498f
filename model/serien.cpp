/*
 * Decides whether a series entry falls on a day, and lists its days in a range. The single-day
 * test is the authority: it looks at the exceptions first, then at start and end, then at the
 * rule. The listing only gathers likely days by arithmetic and passes each one through that test,
 * so a change to a rule must keep the gathered days a superset of the matching ones.
 */
#include "model/serien.h"

#include "model/kalender.h"
#include "platform/datum.h"

#include <algorithm>

namespace {

// Weekday of a day serial, 0 = Sunday (serial 0, 30 December 1899, is a
// Saturday).
int wochentag(long long serial) { return static_cast<int>(((serial + 6) % 7 + 7) % 7); }

// Writes "yyyy.MM.dd" of a day of the years 0 to 9999 to aus[0..9]; false
// for other years. Series look for it at every day they are checked on,
// so it is written without building strings.
bool DatumZeichen(const QDate& q, QChar* aus)
{
    int jahr = 0, monat = 0, tag = 0;
    q.getDate(&jahr, &monat, &tag);
    if (jahr < 0 || jahr > 9999)
        return false;
    const auto ziffer = [](int z) { return QChar(u'0' + z); };
    const QChar zeichen[] = {ziffer(jahr / 1000), ziffer(jahr / 100 % 10), ziffer(jahr / 10 % 10), ziffer(jahr % 10),
                             QLatin1Char('.'), ziffer(monat / 10), ziffer(monat % 10), QLatin1Char('.'),
                             ziffer(tag / 10), ziffer(tag % 10)};
    std::copy(std::begin(zeichen), std::end(zeichen), aus);
    return true;
}

// The day a token of DatumZeichen's form names; an invalid date for any
// other text.
QDate TokenDatum(QStringView token)
{
    // The dots are checked here and the digits below, where a negative number counts as a failed
    // read. A day such as 2023.02.30 passes both checks, but QDate makes it invalid.
    if (token.size() != 10 || token[4] != u'.' || token[7] != u'.')
        return {};
    const int jahr = datum::Ziffern(token, 0, 4), monat = datum::Ziffern(token, 5, 2), tag = datum::Ziffern(token, 8, 2);
    return jahr < 0 || monat < 0 || tag < 0 ? QDate() : QDate(jahr, monat, tag);
}

QString tokenDatum(const QDate& q)
{
    if (QChar zeichen[10]; DatumZeichen(q, zeichen))
        return QString(zeichen, 10);
    // Reached for years DatumZeichen refuses: year 12345 keeps its five digits, as the padding
    // only fills up to four.
    return QString::number(q.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('.')
        + QString::number(q.month()).rightJustified(2, QLatin1Char('0')) + QLatin1Char('.')
        + QString::number(q.day()).rightJustified(2, QLatin1Char('0'));
}

// Whether the exceptions hold the day's token with the sign ('+' or '-') in front.
bool HatAusnahme(const QString& ausnahmen, QChar zeichen, const QDate& q)
{
    // The sign and the ten characters of the date; the search reads them through a view, without
    // allocating a string.
    QChar token[11];
    token[0] = zeichen;
    if (DatumZeichen(q, token + 1))
        return ausnahmen.contains(QStringView(token, 11));
    return ausnahmen.contains(zeichen + tokenDatum(q));
}

}  // namespace

QString AusnahmeDatum(int tag)
{
    return tokenDatum(datum::ZuDatum(tag));
}

bool SerienterminAmTag(const TTermin& t, double Datum)
{
    const int d = datum::Tag(Datum);
    const QDate q = datum::ZuDatum(d);

    // Exceptions come before the date limits, so an added day counts even before the start. '+' is
    // asked first and wins when a day is both added and removed.
    if (!t.STException().isEmpty()) {
        if (HatAusnahme(t.STException(), QLatin1Char('+'), q))
            return true;
        if (HatAusnahme(t.STException(), QLatin1Char('-'), q))
            return false;
    }

    const int s = datum::Tag(t.DatumZeit);
    if (d < s)
        return false;
    // The end date applies only when checkable is set, and the end day itself still belongs to the
    // series.
    if (t.checkable && d > datum::Tag(t.DatumZeitEnde))
        return false;

    // 1305 splits into rule 1 and code 305, which is weekday 3 (Wednesday) and month 5 (May).
    const int regel = t.STconfi / 1000;
    const int code = t.STconfi % 1000;
    const long long n = t.STconfiNumber;
    int jahr = 0, monat = 0, tagImMonat = 0;
    q.getDate(&jahr, &monat, &tagImMonat);
    const int w = wochentag(d);

    switch (regel) {
    case 0: {
        if (code != 0 && code != 1 && code != 2)
            return false;
        // For months (code 2) this is simply n, so the zero test below also protects the later
        // monate % n.
        const long long intervall = code == 1 ? 7 * n : n;
        if (intervall == 0)
            return false;
        // Only a remainder of 0 matters, so a negative interval acts like its positive
        // counterpart.
        if (code != 2)
            return (static_cast<long long>(d) - s) % intervall == 0;
        const QDate start = datum::ZuDatum(s);
        const long long monate = (static_cast<long long>(jahr) * 12 + monat)
            - (static_cast<long long>(start.year()) * 12 + start.month());
        // The day number must match exactly: a series that starts on the 31st skips the shorter
        // months.
        return monate % n == 0 && tagImMonat == start.day();
    }
    case 1: {
        const int m = code % 100, v = code / 100;
        if (m > 0 && m != monat)
            return false;
        if (v == 0)
            return tagImMonat == n;
        // The modulo turns the code's Sunday, 7, into the 0 that wochentag returns.
        if (v % 7 != w)
            return false;
        // Days 1 to 7 give 1 and days 8 to 14 give 2, so the 8th can only be the second of its
        // weekday.
        return (tagImMonat - 1) / 7 + 1 == n;
    }
    case 2: {
        const int m = code % 100, v = code / 100;
        if (m != 0 && m != monat)
            return false;
        const int tage = TageImMonat(monat, jahr);
        // Counts from the end: with 31 days, n = 1 gives the 31st and n = 2 the 30th.
        if (v == 0)
            return tage - n + 1 == tagImMonat;
        if (v % 7 != w)
            return false;
        // With 31 days, the 25th to the 31st give 1 and the 24th gives 2.
        return (tage - tagImMonat) / 7 + 1 == n;
    }
    case 3:
        // Shifts the Monday-based code to the Sunday-based weekday: 0 becomes 1, and 6 becomes 0.
        if (code >= 0 && code <= 6)
            return (code + 1) % 7 == w;
        if (code == 7)
            return w >= 1 && w <= 5;
        if (code == 8)
            return w == 0 || w == 6;
        return false;
    default:
        return false;
    }
}

std::vector<int> SerienterminTage(const TTermin& t, int von, int bis)
{
    // Candidate days: a superset of the occurrences, each then decided by
    // SerienterminAmTag itself, so both always agree.
    std::vector<int> kandidaten;
    auto kandidat = [&](long long tag) {
        if (tag >= von && tag <= bis)
            kandidaten.push_back(static_cast<int>(tag));
    };

    const QString& ausnahmen = t.STException();
    // Ten characters must follow the sign, hence i + 10 < size. The search resumes one character
    // further on, so a '+' without a valid date hides no later one. These days are gathered before
    // start and end narrow the range, because they count outside them too.
    for (qsizetype i = ausnahmen.indexOf(QLatin1Char('+')); i >= 0 && i + 10 < ausnahmen.size();
         i = ausnahmen.indexOf(QLatin1Char('+'), i + 1)) {
        const QDate q = TokenDatum(QStringView(ausnahmen).sliced(i + 1, 10));
        if (q.isValid())
            kandidat(static_cast<long long>(datum::AusDatum(q)));
    }

    const int s = datum::Tag(t.DatumZeit);
    const long long lo = std::max(von, s);
    const long long hi = t.checkable ? std::min(bis, datum::Tag(t.DatumZeitEnde)) : bis;
    const int regel = t.STconfi / 1000;
    const int code = t.STconfi % 1000;
    const long long n = t.STconfiNumber;

    // A negative STconfi matches no rule in the day test either: -1, for instance, gives rule 0
    // with code -1.
    if (lo <= hi && t.STconfi >= 0) {
        if (regel == 0 && (code == 0 || code == 1)) {
            long long intervall = code == 1 ? 7 * n : n;
            if (intervall < 0)
                intervall = -intervall;
            // Jumps to the first multiple of the interval at or after lo: with s = 100, lo = 105
            // and interval 7, (5 + 6) / 7 * 7 = 7 gives 107. An interval of 0 must not reach the
            // division.
            if (intervall > 0)
                for (long long tag = s + (lo - s + intervall - 1) / intervall * intervall; tag <= hi; tag += intervall)
                    kandidat(tag);
        } else if (regel == 3) {
            for (long long tag = lo; tag <= hi; ++tag) {
                const int w = wochentag(tag);
                if ((code <= 6 && (code + 1) % 7 == w) || (code == 7 && w >= 1 && w <= 5)
                    || (code == 8 && (w == 0 || w == 6)))
                    kandidat(tag);
            }
        } else if (regel == 0 || regel == 1 || regel == 2) {
            const QDate start = datum::ZuDatum(s);
            const int m = code % 100, v = code / 100;
            const QDate ende = datum::ZuDatum(static_cast<int>(hi));
            // Starts on the 1st of the month containing lo, so days before lo may be gathered; the
            // day test rejects them.
            for (QDate monat(datum::ZuDatum(static_cast<int>(lo)).year(), datum::ZuDatum(static_cast<int>(lo)).month(), 1);
                 monat.isValid() && monat <= ende; monat = monat.addMonths(1)) {
                const int tage = monat.daysInMonth();
                // The serial of the day before the 1st, so that adding a day of the month gives
                // that day's serial.
                const long long erster = static_cast<long long>(datum::AusDatum(monat)) - 1;
                // Clips the window to the month: day 31 yields nothing in a month of 30 days.
                auto fenster = [&](long long a, long long b) {
                    for (long long tag = std::max(a, 1LL); tag <= std::min(b, static_cast<long long>(tage)); ++tag)
                        kandidat(erster + tag);
                };
                // Offers the start's day in every month; whether the month fits the interval is
                // left to the day test.
                if (regel == 0) {
                    if (code == 2)
                        fenster(start.day(), start.day());
                } else if (regel == 1) {
                    if (m > 0 && m != monat.month())
                        continue;
                    // For a weekday the window is seven days, n = 2 giving 8 to 14, and holds that
                    // weekday at most once.
                    if (v == 0)
                        fenster(n, n);
                    else
                        fenster(7 * (n - 1) + 1, 7 * n);
                } else {
                    if (m != 0 && m != monat.month())
                        continue;
                    // Mirrors the window from the month's end: with 31 days, n = 1 gives 25 to 31.
                    if (v == 0)
                        fenster(tage - n + 1, tage - n + 1);
                    else
                        fenster(tage - 7 * n + 1, tage - 7 * (n - 1));
                }
            }
        }
    }

    // An added day can also be a regular one or be listed twice, so duplicates go before the test.
    std::sort(kandidaten.begin(), kandidaten.end());
    kandidaten.erase(std::unique(kandidaten.begin(), kandidaten.end()), kandidaten.end());
    std::vector<int> tage;
    for (int tag : kandidaten)
        if (SerienterminAmTag(t, tag))
            tage.push_back(tag);
    return tage;
}
