/*
 * Finds the zone a TZID text means and converts wall times in it to local time. Aufloesen tries
 * the system's zones first, then display names, then the file's own definitions, and yields either
 * a Qt zone or a pointer to such a definition. ZonenAufloeser wraps this with caches for callers
 * that resolve many times, and InOrtszeit uses whichever of the two the Zone holds. Wall times of
 * definitions are kept as QDateTime in UTC, which serves only as a scale without clock changes;
 * VersatzAm works out the offset on that scale.
 */
#include "exchange/icalzone.h"

#include "platform/datum.h"

#include <QRegularExpression>

#include <algorithm>

namespace ical {

namespace {

const QHash<QString, QString>& StadtZonen()
{
    // The last part of every IANA id ("Berlin" -> "Europe/Berlin"); the
    // first id of a name wins.
    static const QHash<QString, QString> tabelle = [] {
        QHash<QString, QString> t;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
            const QString s = QString::fromUtf8(id);
            const QString stadt = s.section(QLatin1Char('/'), -1).toLower();
            // Keys are lower case with underscores, "America/New_York" under "new_york";
            // AnzeigeZone must bring its cities into the same form. Ids without a slash name no
            // city and are left out.
            if (s.contains(QLatin1Char('/')) && !t.contains(stadt))
                t.insert(stadt, s);
        }
        return t;
    }();
    return tabelle;
}

// An unknown id gives an invalid zone, which callers take as the sign to try the next way.
QTimeZone IanaZone(const QString& id)
{
    const QByteArray b = id.toUtf8();
    return !b.isEmpty() && QTimeZone::isTimeZoneIdAvailable(b) ? QTimeZone(b) : QTimeZone();
}

QTimeZone WindowsZone(const QString& id)
{
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id.toUtf8());
    return iana.isEmpty() ? QTimeZone() : QTimeZone(iana);
}

// "/mozilla.org/20050126_1/America/New_York": the longest trailing part
// that is an IANA id.
QTimeZone PfadZone(const QString& tzid)
{
    const QStringList teile = tzid.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Leading parts are dropped one at a time, so the longest match wins:
    // "20050126_1/America/New_York" fails, then "America/New_York" is found before "New_York" is
    // tried.
    for (qsizetype k = 1; k < teile.size(); ++k)
        if (QTimeZone z = IanaZone(teile.mid(k).join(QLatin1Char('/'))); z.isValid())
            return z;
    return {};
}

// A Windows display name, "(UTC-05:00) Eastern Time (US & Canada)" or
// "(GMT+01:00) Amsterdam, Berlin": its offset and its name.
struct Anzeigename {
    int versatz = 0;
    QString name;
};

std::optional<Anzeigename> AnzeigenameLesen(const QString& tzid)
{
    static const QRegularExpression re(
        QStringLiteral("^\\((?:UTC|GMT)(?:([+-])(\\d{1,2}):?(\\d{2})?)?\\)\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(tzid.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // "(UTC-03:30)" gives 3 * 3600 + 30 * 60 = 12600 and so -12600; a bare "(UTC)" leaves the
    // groups empty, which read as 0.
    const int betrag = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
    return Anzeigename{m.captured(1) == QLatin1String("-") ? -betrag : betrag, m.captured(4).trimmed()};
}

// The zone of a display name: by the Windows name the text stands for, else
// by a city it lists, each only when it has the stated standard offset on
// the day.
QTimeZone AnzeigeZone(const Anzeigename& anzeige, const QDate& tag)
{
    const int versatz = anzeige.versatz;
    const QString& name = anzeige.name;
    // The standard offset leaves out daylight-saving time, so "(GMT+01:00) Amsterdam, Berlin" fits
    // Europe/Berlin on a July day too, though clocks there are then two hours ahead.
    const auto passt = [&](const QTimeZone& z) {
        return z.isValid() && z.standardTimeOffset(QDateTime(tag, QTime(12, 0), Qt::UTC)) == versatz;
    };

    static const QRegularExpression klammern(QStringLiteral("\\s*\\([^)]*\\)"));
    QString kern = name;
    kern.remove(klammern);
    kern = kern.trimmed();
    // "Eastern Time (US & Canada)" loses its bracket and is tried as "Eastern Time", "Eastern Time
    // Standard Time" and, by the next step, "Eastern Standard Time", which is a Windows id.
    QStringList windowsNamen{kern, kern + QStringLiteral(" Standard Time")};
    if (kern.endsWith(QLatin1String(" Time")))
        windowsNamen << kern.left(kern.size() - 5) + QStringLiteral(" Standard Time");
    for (const QString& w : windowsNamen)
        if (const QTimeZone z = WindowsZone(w); passt(z))
            return z;
    for (QString stadt : name.split(QLatin1Char(','))) {
        stadt = stadt.remove(klammern).trimmed().replace(QLatin1Char(' '), QLatin1Char('_')).toLower();
        if (const QString id = StadtZonen().value(stadt); !id.isEmpty())
            if (const QTimeZone z = IanaZone(id); passt(z))
                return z;
    }
    return {};
}

// A wall time value of a VTIMEZONE part ("19701025T030000").
std::optional<QDateTime> WandZeit(const QString& wert)
{
    // The first 15 characters are the date and time; a "Z" after them is ignored.
    const QDateTime dt = QDateTime::fromString(wert.trimmed().left(15), QStringLiteral("yyyyMMdd'T'HHmmss"));
    if (!dt.isValid())
        return std::nullopt;
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// The day of a yearly onset rule in a year: BYMONTH with BYDAY ("-1SU",
// "2SU") or BYMONTHDAY, else the start's day.
std::optional<QDate> RegelTag(const QString& regel, const QDate& start, int jahr)
{
    // The start's month holds unless BYMONTH replaces it. Of a list of values only the first is
    // used.
    int monat = start.month();
    QString byday, bymonthday;
    for (const QString& teil : regel.split(QLatin1Char(';'))) {
        const QString name = teil.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        const QString wert = teil.section(QLatin1Char('='), 1).trimmed().toUpper();
        if (name == QLatin1String("BYMONTH"))
            monat = wert.section(QLatin1Char(','), 0, 0).toInt();
        else if (name == QLatin1String("BYDAY"))
            byday = wert.section(QLatin1Char(','), 0, 0);
        else if (name == QLatin1String("BYMONTHDAY"))
            bymonthday = wert.section(QLatin1Char(','), 0, 0);
    }
    const QDate erster(jahr, monat, 1);
    if (!erster.isValid())
        return std::nullopt;
    if (!bymonthday.isEmpty()) {
        const int n = bymonthday.toInt();
        // Negative days count from the month's end: -1 in a month of 31 days is the first plus 30
        // days. A 0 lands on the first of the next month and is refused by the month check.
        const QDate d = n > 0 ? QDate(jahr, monat, n) : erster.addDays(erster.daysInMonth() + n);
        return d.isValid() && d.month() == monat ? std::optional<QDate>(d) : std::nullopt;
    }
    if (byday.isEmpty())
        return QDate(jahr, monat, start.day()).isValid() ? std::optional<QDate>(QDate(jahr, monat, start.day()))
                                                          : std::nullopt;
    static const QStringList tage{"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    // Monday is 1 as in QDate::dayOfWeek; an unknown day has index -1 and so becomes 0.
    const int wochentag = int(tage.indexOf(byday.right(2))) + 1;
    if (wochentag == 0)
        return std::nullopt;
    const int n = byday.size() > 2 ? byday.left(byday.size() - 2).toInt() : 1;
    if (n > 0) {
        // "2SU" in March 2024: the 1st is a Friday (5), (7 - 5 + 7) % 7 = 2 days lead to the first
        // Sunday and 7 more to the 10th. An ordinal the month does not reach falls into a later
        // month and gives nothing.
        const QDate d = erster.addDays((wochentag - erster.dayOfWeek() + 7) % 7 + 7 * (n - 1));
        return d.month() == monat ? std::optional<QDate>(d) : std::nullopt;
    }
    const QDate letzter = erster.addDays(erster.daysInMonth() - 1);
    // "-1SU" in October 2024: the 31st is a Thursday (4), (4 - 7 + 7) % 7 = 4 days back is the
    // 27th; "-2SU" goes a further week back.
    const QDate d = letzter.addDays(-((letzter.dayOfWeek() - wochentag + 7) % 7) + 7 * (n + 1));
    return d.month() == monat ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QDateTime> RegelEnde(const QString& regel)
{
    for (const QString& teil : regel.split(QLatin1Char(';')))
        if (teil.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("UNTIL"), Qt::CaseInsensitive) == 0) {
            const QString wert = teil.section(QLatin1Char('='), 1).trimmed();
            // An UNTIL of a date alone includes that whole day.
            if (wert.size() == 8)
                return QDateTime(QDate::fromString(wert, QStringLiteral("yyyyMMdd")), QTime(23, 59, 59), Qt::UTC);
            return WandZeit(wert);
        }
    return std::nullopt;
}

}  // namespace

// The sign is required and the seconds are optional: "-0330" gives -12600, "0330" nothing.
std::optional<int> VersatzLesen(const QString& wert)
{
    static const QRegularExpression re(QStringLiteral("^([+-])(\\d{2})(\\d{2})(\\d{2})?$"));
    const QRegularExpressionMatch m = re.match(wert.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int s = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60 + m.captured(4).toInt();
    return m.captured(1) == QLatin1String("-") ? -s : s;
}

std::optional<int> VersatzAm(const std::vector<ZonenTeil>& teile, const QDateTime& wand)
{
    // The latest onset at or before the time gives the offset after it.
    std::optional<QDateTime> letzter;
    int versatz = 0;
    const auto einsatz = [&](const QDateTime& wann, const ZonenTeil& t) {
        // An onset at exactly the asked time already counts. Onsets may come in any order, since
        // only a later one replaces the one held.
        if (wann <= wand && (!letzter || wann > *letzter)) {
            letzter = wann;
            versatz = t.nachSekunden;
        }
    };
    for (const ZonenTeil& t : teile) {
        einsatz(t.beginn, t);
        for (const QDateTime& r : t.weitere)
            einsatz(r, t);
        if (t.regel.isEmpty())
            continue;
        const std::optional<QDateTime> bis = RegelEnde(t.regel);
        // A rule gives one onset a year here, so two years are enough: for a time in January the
        // last October onset lies in the year before. Years before the part's start are not tried.
        for (int jahr = std::max(t.beginn.date().year(), wand.date().year() - 1); jahr <= wand.date().year(); ++jahr) {
            const std::optional<QDate> tag = RegelTag(t.regel, t.beginn.date(), jahr);
            if (!tag)
                continue;
            const QDateTime wann(*tag, t.beginn.time(), Qt::UTC);
            // UNTIL is in UTC; the onset's wall time is in the offset before it.
            if (wann >= t.beginn && (!bis || wann.addSecs(-t.vonSekunden) <= *bis))
                einsatz(wann, t);
        }
    }
    if (letzter)
        return versatz;
    // Before every onset: the offset the earliest part changes from.
    const auto frueh = std::min_element(teile.begin(), teile.end(),
                                        [](const ZonenTeil& a, const ZonenTeil& b) { return a.beginn < b.beginn; });
    return frueh == teile.end() ? std::nullopt : std::optional<int>(frueh->vonSekunden);
}

namespace {

// A resolved TZID, and whether another day could resolve it otherwise (a
// display name, whose cities are checked against its offset on the day).
struct Aufloesung {
    Zone zone;
    bool tagesabhaengig = false;
};

Aufloesung Aufloesen(const QString& tzidRoh, const ZonenTabelle& tabelle, const QDate& tag)
{
    // Only the cleaned copy loses blanks and one pair of quotes; the raw text is kept for the
    // lookup in the table below.
    QString tzid = tzidRoh.trimmed();
    if (tzid.size() >= 2 && tzid.startsWith(QLatin1Char('"')) && tzid.endsWith(QLatin1Char('"')))
        tzid = tzid.mid(1, tzid.size() - 2).trimmed();
    Aufloesung a;
    Zone& z = a.zone;
    if (tzid.isEmpty())
        return a;
    for (const auto& weg : {IanaZone, WindowsZone, PfadZone}) {
        z.qt = weg(tzid);
        if (z.qt.isValid())
            return a;
    }
    const std::optional<Anzeigename> anzeige = AnzeigenameLesen(tzid);
    if (anzeige) {
        // Set before the outcome is known: even if no city fits on this day and a later fallback
        // is used, another day may give a different zone.
        a.tagesabhaengig = true;
        z.qt = AnzeigeZone(*anzeige, tag);
        if (z.qt.isValid())
            return a;
    }
    // The id is looked up as written first, then cleaned. The Zone gets a pointer into the table,
    // so the table must stay unchanged and alive while the Zone is in use.
    const auto it = tabelle.constFind(tzidRoh);
    const auto it2 = it != tabelle.constEnd() ? it : tabelle.constFind(tzid);
    if (it2 != tabelle.constEnd() && !it2->empty()) {
        z.definition = &*it2;
        return a;
    }
    // A display name's bare offset comes last: unlike the file's own
    // VTIMEZONE it knows no daylight-saving time.
    if (anzeige)
        z.qt = QTimeZone(anzeige->versatz);
    return a;
}

}  // namespace

Zone ZoneAufloesen(const QString& tzid, const ZonenTabelle& tabelle, const QDate& tag)
{
    return Aufloesen(tzid, tabelle, tag).zone;
}

Zone ZonenAufloeser::operator()(QStringView tzid, const QDate& tag)
{
    // Unused places have a null id, which would compare equal to an empty TZID; hence the check.
    for (const auto& [id, zone] : m_zuletzt)
        if (!id.isNull() && id == tzid)
            return zone;
    const QString id = tzid.toString();
    auto it = m_fest.constFind(id);
    if (it == m_fest.constEnd()) {
        // The day matters only for display names. Those are resolved anew on each call and enter
        // neither cache; any other result is stored once and serves all days.
        const Aufloesung a = Aufloesen(id, m_tabelle, tag);
        if (a.tagesabhaengig)
            return mitUhr(a.zone);
        it = m_fest.insert(id, mitUhr(a.zone));
    }
    // The places are filled in turn, the oldest entry being overwritten.
    m_zuletzt[m_naechster] = {id, *it};
    m_naechster = (m_naechster + 1) % m_zuletzt.size();
    return *it;
}

Zone ZonenAufloeser::utc()
{
    return mitUhr(Zone{QTimeZone::utc(), nullptr});
}

// Zones with the same id share one clock. The Zone holds a bare pointer to it while m_uhren owns
// it, so it must not be used after the resolver is gone. A zone without a valid Qt zone passes
// through without a clock.
Zone ZonenAufloeser::mitUhr(Zone zone)
{
    if (!zone.qt.isValid())
        return zone;
    std::shared_ptr<datum::ZonenUhr>& uhr = m_uhren[zone.qt.id()];
    if (!uhr)
        uhr = std::make_shared<datum::ZonenUhr>(zone.qt);
    zone.uhr = uhr.get();
    return zone;
}

double InOrtszeit(const QDate& tag, const QTime& zeit, const Zone& zone, const datum::Ortszeit& ortszeit)
{
    if (zone.qt.isValid())
        return ortszeit.ausUtc(zone.uhr ? zone.uhr->utc(tag, zeit) : QDateTime(tag, zeit, zone.qt));
    const QDateTime wand(tag, zeit, Qt::UTC);
    // With neither a Qt zone nor a usable definition the offset is 0, so the time is read as UTC.
    // With an offset of 3600, a wall time of 12:00 becomes 11:00 UTC before it is turned into
    // local time.
    const int versatz = zone.definition ? VersatzAm(*zone.definition, wand).value_or(0) : 0;
    return ortszeit.ausUtc(wand.addSecs(-versatz));
}

}  // namespace ical
