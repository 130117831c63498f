/*
 * Computes the moments of season starts and moon phases and maps them to days of the local
 * calendar. The series give Julian days in dynamical time, which ausJDE turns into UTC with the
 * help of DeltaT. Mondphase and JahreszeitTag at the end answer by day number from a cache that is
 * filled on demand and emptied when the TZ variable changes. Fractions of a day matter up to the
 * last step, since a few minutes can move an event across local midnight.
 */
#include "model/astronomie.h"

#include "platform/datum.h"

#include <QTimeZone>

#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace astronomie {

namespace {

double rad(double grad) { return grad * std::numbers::pi / 180.0; }

// Julian day of 1970-01-01 00:00 UTC.
constexpr double JDUnixNull = 2440587.5;

// Dynamical time runs ahead of universal time by DeltaT seconds, so these are taken off first; an
// approximate year is enough to find them. Example: 2451545.0 gives year 2000 and DeltaT 63.86 s,
// so the result is 2000-01-01 11:58:56.14 UTC.
QDateTime ausJDE(double jde)
{
    const double jahr = 2000.0 + (jde - 2451545.0) / 365.25;
    const double jd = jde - DeltaT(jahr) / 86400.0;
    const auto ms = static_cast<qint64>(std::llround((jd - JDUnixNull) * 86400000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

// One cosine term: a is its weight, b the angle in degrees at the start of 2000, c the change of
// the angle in degrees per Julian century.
struct Periode {
    double a, b, c;
};

// Periodic terms of the season starts.
constexpr std::array<Periode, 24> JahreszeitTerme{{
    {485, 324.96, 1934.136}, {203, 337.23, 32964.467}, {199, 342.08, 20.186},
    {182, 27.85, 445267.112}, {156, 73.14, 45036.886}, {136, 171.52, 22518.443},
    {77, 222.54, 65928.934}, {74, 296.72, 3034.906}, {70, 243.58, 9037.513},
    {58, 119.81, 33718.147}, {52, 297.17, 150.678}, {50, 21.02, 2281.226},
    {45, 247.54, 29929.562}, {44, 325.15, 31555.956}, {29, 60.93, 4443.417},
    {18, 155.12, 67555.328}, {17, 288.79, 4562.452}, {16, 198.04, 62894.029},
    {14, 199.76, 31436.921}, {12, 95.39, 14577.848}, {12, 287.11, 31931.756},
    {12, 320.81, 34777.259}, {9, 227.73, 1222.114}, {8, 15.45, 16859.074},
}};

// Evaluates c[0] + c[1]*y + ... + c[4]*y^4 in nested form, lowest power first in the array.
double polynom(const std::array<double, 5>& c, double y)
{
    return c[0] + y * (c[1] + y * (c[2] + y * (c[3] + y * c[4])));
}

}  // namespace

// Returns seconds. The ranges include their lower bound and exclude their upper one, so a
// fractional year such as 1985.9 falls into exactly one of them.
double DeltaT(double jahr)
{
    // Polynomials of Espenak and Meeus for the years the calendar shows
    // most, the long-term parabola elsewhere.
    const double y = jahr;
    if (y >= 1900 && y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y >= 1920 && y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y >= 1941 && y < 1961) {
        // Each piece counts t from its own reference year, which must stay paired with its
        // coefficients. Here it lies inside the range, so t is negative before 1950.
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y >= 1961 && y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y >= 1986 && y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t
            + 0.00002373599 * t * t * t * t * t;
    }
    if (y >= 2005 && y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    // u is in centuries from 1820. The linear term below joins the pieces: in 2050 it gives 149.28
    // - 56.28 = 93.0, close to the 93.0 of the polynomial before it, and in 2150 it vanishes,
    // leaving the plain parabola.
    const double u = (y - 1820) / 100;
    if (y >= 2050 && y < 2150)
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

double JahreszeitJDE(int jahr, Jahreszeit j)
{
    static constexpr std::array<std::array<double, 5>, 4> vor1000{{
        {1721139.29189, 365242.13740, 0.06134, 0.00111, -0.00071},
        {1721233.25401, 365241.72562, -0.05323, 0.00907, 0.00025},
        {1721325.70455, 365242.49558, -0.11677, -0.00297, 0.00074},
        {1721414.39987, 365242.88257, -0.00769, -0.00933, -0.00006},
    }};
    static constexpr std::array<std::array<double, 5>, 4> ab1000{{
        {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
        {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
        {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
        {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
    }};
    // The enum value picks the table row. The rows stand for the March, June, September and
    // December events, so the enum must keep this order and start at 0.
    const auto i = static_cast<std::size_t>(j);
    // The two tables count millennia from different years, 0 and 2000. For March 2024 y is 0.024
    // and jde0 about 2460389.627, the early hours of 20 March.
    const double jde0 = jahr < 1000 ? polynom(vor1000[i], jahr / 1000.0)
                                    : polynom(ab1000[i], (jahr - 2000) / 1000.0);
    const double t = (jde0 - 2451545.0) / 36525.0;
    const double w = rad(35999.373 * t - 2.47);
    // Corrects for the uneven speed of the Earth on its orbit.
    const double dl = 1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w);
    double s = 0;
    for (const Periode& p : JahreszeitTerme)
        s += p.a * std::cos(rad(p.b + p.c * t));
    // The weights are in units of 0.00001 day. They add up to 1978, so the periodic part shifts
    // the mean moment by at most about half an hour.
    return jde0 + 0.00001 * s / dl;
}

// k0 numbers the lunations from the new moon of 6 January 2000, which is 0; earlier ones are
// negative. The mean moment for k is computed first, then periodic corrections in days are added.
double MondphaseJDE(int k0, Phase p)
{
    // The book counts new moon, first quarter, full moon, last quarter as
    // k, k + 0.25, k + 0.5, k + 0.75.
    double viertel = 0;
    switch (p) {
    case Neumond: viertel = 0; break;
    case ErstesViertel: viertel = 0.25; break;
    case Vollmond: viertel = 0.5; break;
    case LetztesViertel: viertel = 0.75; break;
    }
    const double k = k0 + viertel;
    // Julian centuries since 2000, at 1236.85 lunations per century.
    const double T = k / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
    // E scales many of the terms with M, as the eccentricity of the Earth's orbit slowly changes.
    // M and Ms are the mean anomalies of sun and moon, F is the moon's argument of latitude and O
    // the longitude of its node, all in radians.
    const double E = 1 - 0.002516 * T - 0.0000074 * T2;
    const double M = rad(2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3);
    const double Ms = rad(201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4);
    const double F = rad(160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4);
    const double O = rad(124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3);
    using std::sin;
    using std::cos;

    double korr = 0;
    if (p == Neumond || p == Vollmond) {
        const bool neu = p == Neumond;
        // New and full moon share the same angles and differ only in the first seven weights.
        korr = (neu ? -0.40720 : -0.40614) * sin(Ms) + (neu ? 0.17241 : 0.17302) * E * sin(M)
            + (neu ? 0.01608 : 0.01614) * sin(2 * Ms) + (neu ? 0.01039 : 0.01043) * sin(2 * F)
            + (neu ? 0.00739 : 0.00734) * E * sin(Ms - M) - (neu ? 0.00514 : 0.00515) * E * sin(Ms + M)
            + (neu ? 0.00208 : 0.00209) * E * E * sin(2 * M) - 0.00111 * sin(Ms - 2 * F)
            - 0.00057 * sin(Ms + 2 * F) + 0.00056 * E * sin(2 * Ms + M) - 0.00042 * sin(3 * Ms)
            + 0.00042 * E * sin(M + 2 * F) + 0.00038 * E * sin(M - 2 * F) - 0.00024 * E * sin(2 * Ms - M)
            - 0.00017 * sin(O) - 0.00007 * sin(Ms + 2 * M) + 0.00004 * sin(2 * Ms - 2 * F)
            + 0.00004 * sin(3 * M) + 0.00003 * sin(Ms + M - 2 * F) + 0.00003 * sin(2 * Ms + 2 * F)
            - 0.00003 * sin(Ms + M + 2 * F) + 0.00003 * sin(Ms - M + 2 * F) - 0.00002 * sin(Ms - M - 2 * F)
            - 0.00002 * sin(3 * Ms + M) + 0.00002 * sin(4 * Ms);
    } else {
        korr = -0.62801 * sin(Ms) + 0.17172 * E * sin(M) - 0.01183 * E * sin(Ms + M) + 0.00862 * sin(2 * Ms)
            + 0.00804 * sin(2 * F) + 0.00454 * E * sin(Ms - M) + 0.00204 * E * E * sin(2 * M)
            - 0.00180 * sin(Ms - 2 * F) - 0.00070 * sin(Ms + 2 * F) - 0.00040 * sin(3 * Ms)
            - 0.00034 * E * sin(2 * Ms - M) + 0.00032 * E * sin(M + 2 * F) + 0.00032 * E * sin(M - 2 * F)
            - 0.00028 * E * E * sin(Ms + 2 * M) + 0.00027 * E * sin(2 * Ms + M) - 0.00017 * sin(O)
            - 0.00005 * sin(Ms - M - 2 * F) + 0.00004 * sin(2 * Ms + 2 * F) - 0.00004 * sin(Ms + M + 2 * F)
            + 0.00004 * sin(Ms - 2 * M) + 0.00003 * sin(Ms + M - 2 * F) + 0.00003 * sin(3 * M)
            + 0.00002 * sin(2 * Ms - 2 * F) + 0.00002 * sin(Ms - M + 2 * F) - 0.00002 * sin(3 * Ms + M);
        // Extra shift of the quarters, around 0.003 day or four minutes, added at the first
        // quarter and subtracted at the last.
        const double W = 0.00306 - 0.00038 * E * cos(M) + 0.00026 * cos(Ms) - 0.00002 * cos(Ms - M)
            + 0.00002 * cos(Ms + M) + 0.00002 * cos(2 * F);
        korr += p == ErstesViertel ? W : -W;
    }
    jde += korr;

    // Small further terms for all four phases: weight in days, angle in degrees at k = 0, degrees
    // per lunation. The largest is 0.000325 day, about 28 seconds.
    static constexpr std::array<std::array<double, 3>, 14> zusatz{{
        {0.000325, 299.77, 0.107408}, {0.000165, 251.88, 0.016321}, {0.000164, 251.83, 26.651886},
        {0.000126, 349.42, 36.412478}, {0.000110, 84.66, 18.206239}, {0.000062, 141.74, 53.303771},
        {0.000060, 207.14, 2.453732}, {0.000056, 154.84, 7.306860}, {0.000047, 34.52, 27.261239},
        {0.000042, 207.19, 0.121824}, {0.000040, 291.34, 1.844379}, {0.000037, 161.72, 24.198154},
        {0.000035, 239.56, 25.513099}, {0.000023, 331.55, 3.592518},
    }};
    for (std::size_t i = 0; i < zusatz.size(); ++i) {
        double winkel = zusatz[i][1] + zusatz[i][2] * k;
        // Only the first angle has a quadratic part.
        if (i == 0)
            winkel -= 0.009173 * T2;
        jde += zusatz[i][0] * sin(rad(winkel));
    }
    return jde;
}

QDateTime Jahreszeitbeginn(int jahr, Jahreszeit j) { return ausJDE(JahreszeitJDE(jahr, j)); }

QDateTime Mondphasenmoment(int k, Phase p) { return ausJDE(MondphaseJDE(k, p)); }

}  // namespace astronomie

namespace {

// The date is taken after the change to local time: 23:30 UTC already belongs to the next day in a
// zone one hour ahead.
int lokalerTag(const QDateTime& utc)
{
    return static_cast<int>(datum::AusDatum(utc.toLocalTime().date()));
}

// Local days of phases and season starts, kept per year. They depend on the
// system time zone, so they are forgotten when the zone setting changes.
struct LokaleTage {
    // The TZ value for which both maps below were computed.
    QByteArray zone;
    // Year, then day number, to the phase on that day.
    std::map<int, std::map<int, int>> phasen;
    // Year and season number to the day number of the season start.
    std::map<std::pair<int, int>, int> jahreszeiten;
};

// Compares TZ on each access, so all use of the cache must go through here. A changed zone empties
// the maps, which ends the life of references handed out by phasenDesJahres.
LokaleTage& lokaleTage()
{
    static LokaleTage cache;
    QByteArray zone = qgetenv("TZ");
    if (zone != cache.zone) {
        cache.phasen.clear();
        cache.jahreszeiten.clear();
        cache.zone = std::move(zone);
    }
    return cache;
}

// Phases of the lunations that touch one year, by local day.
const std::map<int, int>& phasenDesJahres(int jahr)
{
    auto& jahre = lokaleTage().phasen;
    auto it = jahre.find(jahr);
    if (it != jahre.end())
        return it->second;
    std::map<int, int> tage;
    // A year has about 12.3685 lunations, and two more on each side cover rounding and the
    // quarters. For 2024 this gives k from 294 to 312.
    const int von = static_cast<int>(std::floor((jahr - 2000) * 12.3685)) - 2;
    const int bis = static_cast<int>(std::ceil((jahr + 1 - 2000) * 12.3685)) + 2;
    for (int k = von; k <= bis; ++k)
        for (auto p : {astronomie::Neumond, astronomie::ErstesViertel, astronomie::Vollmond,
                       astronomie::LetztesViertel}) {
            const QDateTime moment = astronomie::Mondphasenmoment(k, p);
            const int tag = lokalerTag(moment);
            // Drops the surplus moments by their local year, so a phase near New Year is filed
            // under the year in which it falls locally. Phases lie about a week apart, so no day
            // gets two.
            if (datum::ZuDatum(tag).year() == jahr)
                tage[tag] = p;
        }
    // Map nodes stay in place when other years are added, so the returned reference survives later
    // insertions.
    return jahre.emplace(jahr, std::move(tage)).first->second;
}

}  // namespace

int Mondphase(double Datum)
{
    // The lookup uses the whole day, and the first query for a year computes all its phases. A day
    // without one of the four phases gives -1.
    const int d = datum::Tag(Datum);
    const auto& tage = phasenDesJahres(datum::ZuDatum(d).year());
    const auto it = tage.find(d);
    return it == tage.end() ? -1 : it->second;
}

int JahreszeitTag(int jahr, astronomie::Jahreszeit j)
{
    auto& tage = lokaleTage().jahreszeiten;
    const auto schluessel = std::make_pair(jahr, static_cast<int>(j));
    auto it = tage.find(schluessel);
    // Each season start is computed at its first query and then kept under year and season.
    if (it == tage.end())
        it = tage.emplace(schluessel, lokalerTag(astronomie::Jahreszeitbeginn(jahr, j))).first;
    return it->second;
}
