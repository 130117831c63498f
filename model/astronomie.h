#pragma once
// Season starts and moon phases from their true astronomical moments,
// each shown on the calendar day of the system time zone that contains it.
// Equinoxes and solstices follow Meeus, Astronomical Algorithms ch. 27,
// the phases of the moon ch. 49 (both accurate to about a minute).

#include <QDateTime>

namespace astronomie {

enum Jahreszeit { Fruehling = 0, Sommer = 1, Herbst = 2, Winter = 3 };

// Moment (UTC) of the March equinox, June solstice, September equinox or
// December solstice of a year.
QDateTime Jahreszeitbeginn(int jahr, Jahreszeit j);

// Phase codes as TTag::mondphase uses them.
enum Phase { Vollmond = 0, LetztesViertel = 1, Neumond = 2, ErstesViertel = 3 };

// Moment (UTC) of a moon phase of lunation k (k = 0: the new moon of
// 6 January 2000; negative k lie before it).
QDateTime Mondphasenmoment(int k, Phase p);

// Julian Ephemeris Day of a phase and of a season start, in dynamical time
// (exposed for checks against the book's worked examples).
double MondphaseJDE(int k, Phase p);
double JahreszeitJDE(int jahr, Jahreszeit j);

// Difference TT - UT in seconds for a (fractional) year.
double DeltaT(double jahr);

}  // namespace astronomie

// Moon phase of a day: -1 none, else the Phase code whose moment lies on
// that local calendar day (day serial; the time of day is ignored).
int Mondphase(double Datum);

// Day serial of the local calendar day of a season start.
int JahreszeitTag(int jahr, astronomie::Jahreszeit j);
