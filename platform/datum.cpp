#include "platform/datum.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace datum {

namespace {

QString zweistellig(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

// The fraction 0.3958333333 comes to about 34199999.997 ms and rounds to 34200000, exactly 09:30;
// truncating would show 09:29.
qint64 gerundeteMs(double serial) { return std::llround(serial * static_cast<double>(MsProTag)); }

}  // namespace

double AusDatum(const QDate& d)
{
    return static_cast<double>(d.toJulianDay() - JulianischerNullpunkt);
}

double AusDatumZeit(const QDate& d, const QTime& t)
{
    const double tag = AusDatum(d);
    const double bruch = static_cast<double>(t.msecsSinceStartOfDay()) / static_cast<double>(MsProTag);
    // Before the zero point the time of day still counts forward from the
    // day's start, but the serial is negative: -1.25 is 29.12.1899 06:00.
    return tag < 0 ? tag - bruch : tag + bruch;
}

double AusQDateTime(const QDateTime& dt)
{
    return AusDatumZeit(dt.date(), dt.time());
}

Ortszeit::Ortszeit()
{
    tzset();
}

double Ortszeit::ausUtc(const QDateTime& dt) const
{
    // The C library's conversion is the one Qt makes for local time; Qt
    // does it again itself for what that cannot express.
    const qint64 ms = dt.toMSecsSinceEpoch();
    const qint64 sekunden = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    const auto zeit = static_cast<std::time_t>(sekunden);
    std::tm ort{};
    if (dt.isValid() && zeit == sekunden && localtime_r(&zeit, &ort)) {
        const QDate tag(ort.tm_year + 1900, ort.tm_mon + 1, ort.tm_mday);
        const QTime uhr(ort.tm_hour, ort.tm_min, ort.tm_sec, int(ms - sekunden * 1000));
        if (tag.isValid() && uhr.isValid())
            return AusDatumZeit(tag, uhr);
    }
    return AusQDateTime(dt.toLocalTime());
}

int Tag(double serial)
{
    // The serial must fit an int. Just under half a millisecond before midnight this still gives
    // the old day, while ZuDatum rounds to the next.
    return static_cast<int>(std::trunc(serial));
}

double Bruchteil(double serial)
{
    return serial - std::trunc(serial);
}

bool OhneZeit(double serial)
{
    // Midnight cannot be told from no time, since 00:00 adds a fraction of exactly 0; any other
    // fraction, however small, counts as a time.
    return Bruchteil(serial) == 0.0;
}

QDate ZuDatum(double serial)
{
    const qint64 ms = gerundeteMs(serial);
    return QDate::fromJulianDay(ms / MsProTag + JulianischerNullpunkt);
}

QTime ZuZeit(double serial)
{
    // -2.5 is -216000000 ms: ZuDatum divides to -2, 28.12.1899, and the absolute remainder
    // 43200000 is 12:00. Without llabs the remainder would be negative, which is no valid time.
    const qint64 ms = std::llabs(gerundeteMs(serial)) % MsProTag;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QDateTime ZuDatumZeit(double serial)
{
    return QDateTime(ZuDatum(serial), ZuZeit(serial));
}

QString FormatDatum(const QDate& d)
{
    return zweistellig(d.day()) + QLatin1Char('.') + zweistellig(d.month()) + QLatin1Char('.')
        + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

QString FormatIso(const QDate& d)
{
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-')
        + zweistellig(d.month()) + QLatin1Char('-') + zweistellig(d.day());
}

QString FormatDatum(double serial) { return FormatDatum(ZuDatum(serial)); }
QString FormatIso(double serial) { return FormatIso(ZuDatum(serial)); }

QString FormatZeit(double serial)
{
    const QTime t = ZuZeit(serial);
    return zweistellig(t.hour()) + QLatin1Char(':') + zweistellig(t.minute());
}

QString FormatDatumZeit(double serial)
{
    return FormatDatum(serial) + QLatin1Char(' ') + FormatZeit(serial);
}

int Ziffern(QStringView s, qsizetype i, qsizetype n)
{
    int zahl = 0;
    for (qsizetype k = i; k < i + n; ++k) {
        const char16_t c = s.at(k).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        zahl = zahl * 10 + (c - u'0');
    }
    return zahl;
}

std::optional<QDate> ParseDatum(const QString& text)
{
    const QStringList teile = text.trimmed().split(QLatin1Char('.'));
    if (teile.size() != 3)
        return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int t = teile[0].toInt(&ok1);
    const int m = teile[1].toInt(&ok2);
    const int j = teile[2].toInt(&ok3);
    // The length test rejects 3.5.14, which would otherwise be read as the year 14; 3.5.2014
    // passes.
    if (!ok1 || !ok2 || !ok3 || teile[2].size() != 4)
        return std::nullopt;
    const QDate d(j, m, t);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> ParseZeit(const QString& text)
{
    const QStringList teile = text.trimmed().split(QLatin1Char(':'));
    // 9:30 passes, while 9:5 and 9:30:00 are refused here; 24:00 fails only at isValid().
    if (teile.size() != 2 || teile[1].size() != 2)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const int h = teile[0].toInt(&ok1);
    const int m = teile[1].toInt(&ok2);
    if (!ok1 || !ok2)
        return std::nullopt;
    const QTime t(h, m);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

double JetztUTC()
{
    // The fields are taken as written, so the UTC clock must be asked here; no zone conversion
    // follows.
    return AusQDateTime(QDateTime::currentDateTimeUtc());
}

double Jetzt()
{
    return AusQDateTime(QDateTime::currentDateTime());
}

int HeuteSerial()
{
    return static_cast<int>(AusDatum(QDate::currentDate()));
}

}  // namespace datum
