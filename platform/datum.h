#pragma once
// Day serials: a point in time is a double that counts days since
// 30 December 1899, the time of day is the fraction (one day = 1.0).
// All conversions and formats live here and never depend on the locale.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace datum {

// Day serial of 30 December 1899 in Qt's Julian day numbers.
constexpr qint64 JulianischerNullpunkt = 2415019;
constexpr qint64 MsProTag = 86400000;

// Serial of a date at 00:00.
double AusDatum(const QDate& d);
// Serial of a date and a time of day (milliseconds count).
double AusDatumZeit(const QDate& d, const QTime& t);
// Serial of a date-time in the time zone it carries (taken as written).
double AusQDateTime(const QDateTime& dt);

// Local day serials of UTC instants, as QDateTime::toLocalTime gives them,
// for many instants in a row: the process's time zone is read once, when
// the object is made, where Qt reads it again at every conversion (a file
// system look-up each time).
class Ortszeit {
public:
    Ortszeit();
    double ausUtc(const QDateTime& dt) const;
};

// The whole-day part, truncated toward zero (Trunc of the old run-time).
int Tag(double serial);
// The fraction, with the sign of the serial (Frac of the old run-time).
double Bruchteil(double serial);
// True when the serial has no time of day (fraction exactly 0).
bool OhneZeit(double serial);

// Decoding as the old run-time does: the serial is first rounded to whole
// milliseconds, the date is the quotient truncated toward zero, the time of
// day is the absolute remainder. So 41762.3958333333 decodes to 09:30:00.000
// and -1.25 to 29.12.1899 06:00.
QDate ZuDatum(double serial);
QTime ZuZeit(double serial);
QDateTime ZuDatumZeit(double serial);  // local time, as written

// Fixed formats, independent of the system locale.
QString FormatDatum(double serial);       // "dd.mm.yyyy"
QString FormatDatumZeit(double serial);   // "dd.mm.yyyy hh:nn"
QString FormatIso(double serial);         // "yyyy-mm-dd"
QString FormatZeit(double serial);        // "HH:nn"
QString FormatDatum(const QDate& d);
QString FormatIso(const QDate& d);

// The number the n characters of s from i spell when all are ASCII digits;
// -1 when one is not.
int Ziffern(QStringView s, qsizetype i, qsizetype n);

// Reading "dd.mm.yyyy" (also d.m.yyyy); nothing for anything else.
std::optional<QDate> ParseDatum(const QString& text);
// Reading "HH:nn" (also H:nn); nothing for anything else.
std::optional<QTime> ParseZeit(const QString& text);

// Current UTC time as a serial (JetztUTC of the entries).
double JetztUTC();
// Current local time as a serial.
double Jetzt();
// Today (local) as a whole-day serial.
int HeuteSerial();

}  // namespace datum
