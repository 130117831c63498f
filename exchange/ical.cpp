/*
 * Turns iCalendar text into event records and, as a separate second step, those records into
 * exchange lines. While reading, the properties of the open event are only collected as raw text;
 * its times are worked out when END:VEVENT arrives, because start, end and duration may come in
 * any order. An event with unusable times leaves a message in the package, and reading goes on
 * with the next one. The second step relies on the numeric times, not on the raw values.
 */
#include "exchange/ical.h"

#include "exchange/tav5.h"
#include "platform/datum.h"
#include "platform/textdatei.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

namespace ical {

namespace {

// An empty or unknown name gives an invalid zone, which ZeitLesen takes as the sign to keep the
// time as written.
QTimeZone ZoneVon(const QString& tzid)
{
    if (tzid.isEmpty())
        return {};
    const QByteArray id = tzid.toUtf8();
    if (const QTimeZone zone(id); zone.isValid())
        return zone;
    // Programs on Windows write Windows zone names ("W. Europe Standard Time").
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
    return iana.isEmpty() ? QTimeZone() : QTimeZone(iana);
}

// A DURATION value (RFC 5545: [+-]P nW / nD T nH nM nS) in days.
std::optional<double> DauerLesen(const QString& wert)
{
    static const QRegularExpression re(QStringLiteral(
        "^([+-])?P(?:(\\d+)W)?(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?)?$"));
    const QRegularExpressionMatch m = re.match(wert.trimmed());
    // Since every unit is optional, a bare P or PT would match as well; the length check turns
    // them away.
    if (!m.hasMatch() || wert.trimmed().size() < 3)
        return std::nullopt;
    const double tage = m.captured(2).toDouble() * 7 + m.captured(3).toDouble() + m.captured(4).toDouble() / 24
                        + m.captured(5).toDouble() / 1440 + m.captured(6).toDouble() / 86400;
    return m.captured(1) == QLatin1String("-") ? -tage : tage;
}

// The event being read, with the raw start and end properties.
struct Roh {
    riCalItem item;
    // Kept whole and not just as text, because the TZID needed for the conversion is one of the
    // parameters. A repeated property replaces the earlier one.
    std::optional<Eigenschaft> beginn, ende, dauer;
};

// Falls back from the title to the UID and then to a fixed text, so that each message can name its
// event, even one that broke off early.
QString Bezeichnung(const riCalItem& e)
{
    if (!e.SUMMARY.isEmpty())
        return clearLBs(e.SUMMARY);
    return e.UID.isEmpty() ? QStringLiteral("(ohne Titel)") : e.UID;
}

std::optional<Zeitpunkt> Zeit(const Eigenschaft& p)
{
    return ZeitLesen(p.wert, p.parameterWert(QStringLiteral("TZID")));
}

// Completes an event; nothing (and a message) when its times are unusable.
std::optional<riCalItem> Abschliessen(Roh& roh, QStringList& fehler)
{
    riCalItem& e = roh.item;
    const QString name = Bezeichnung(e);
    if (!roh.beginn) {
        fehler << QStringLiteral("Termin \"%1\" ohne Beginn übersprungen.").arg(name);
        return std::nullopt;
    }
    const std::optional<Zeitpunkt> beginn = Zeit(*roh.beginn);
    if (!beginn) {
        fehler << QStringLiteral("Termin \"%1\" übersprungen: '%2' ist kein gültiges Datum.").arg(name, e.DTSTART);
        return std::nullopt;
    }
    e.DTStartd = beginn->serial;
    e.ganztaegig = beginn->nurDatum;
    // With neither end nor duration, an all-day event covers its one day, so its exclusive end is
    // the next day; a timed event ends where it starts.
    const double ohneEnde = e.ganztaegig ? e.DTStartd + 1 : e.DTStartd;
    e.DtEndd = ohneEnde;
    if (roh.ende) {
        const std::optional<Zeitpunkt> ende = Zeit(*roh.ende);
        if (!ende) {
            fehler << QStringLiteral("Termin \"%1\" übersprungen: '%2' ist kein gültiges Datum.").arg(name, e.DTEND);
            return std::nullopt;
        }
        // An end takes precedence over a duration, which is then not even parsed, so an unreadable
        // one does not cost the event.
        e.DtEndd = ende->serial;
    } else if (roh.dauer) {
        const std::optional<double> dauer = DauerLesen(roh.dauer->wert);
        if (!dauer) {
            fehler << QStringLiteral("Termin \"%1\" übersprungen: '%2' ist keine gültige Dauer.").arg(name, e.DTEND);
            return std::nullopt;
        }
        e.DtEndd = e.DTStartd + *dauer;
    }
    // Also catches negative durations. After this, DtEndd is not below DTStartd: an all-day event
    // from 10 May with the end 9 May gets 11 May as its exclusive end.
    if (e.DtEndd < e.DTStartd)
        e.DtEndd = ohneEnde;
    return e;
}

// Sorts one property into the open event. The plain comparisons rely on EigenschaftLesen having
// put the name in upper case; names not handled here are dropped without a message.
void Uebernehmen(Roh& roh, const Eigenschaft& p)
{
    riCalItem& e = roh.item;
    const QString& n = p.name;
    if (n == QLatin1String("DTSTART")) {
        roh.beginn = p;
        e.DTSTART = p.wert;
    } else if (n == QLatin1String("DTEND")) {
        roh.ende = p;
        e.DTEND = p.wert;
    } else if (n == QLatin1String("DURATION")) {
        roh.dauer = p;
        // Whichever of the two comes first, a real end keeps its place in DTEND. The duration
        // stands there only without one, and is then the text quoted if it cannot be read.
        if (!roh.ende)
            e.DTEND = p.wert;
    } else if (n == QLatin1String("SUMMARY")) {
        e.SUMMARY = TextDekodieren(p.wert);
    } else if (n == QLatin1String("DESCRIPTION")) {
        e.DESCRIPTION = TextDekodieren(p.wert);
    } else if (n == QLatin1String("LOCATION")) {
        e.LOCATION = TextDekodieren(p.wert);
    } else if (n == QLatin1String("UID")) {
        e.UID = p.wert;
    } else if (n == QLatin1String("RRULE")) {
        e.Rule = p.wert;
    } else if (n == QLatin1String("CLASS")) {
        e.aCLASS = p.wert;
    } else if (n == QLatin1String("STATUS")) {
        e.STATUS = p.wert;
    }
}

}  // namespace

// The first match counts, and n must be in upper case like the stored names. A missing parameter
// and an empty one look the same to the caller.
QString Eigenschaft::parameterWert(const QString& n) const
{
    for (const auto& [name, wert] : parameter)
        if (name == n)
            return wert;
    return {};
}

QStringList Entfalten(const QStringList& zeilen)
{
    QStringList aus;
    for (const QString& z : zeilen) {
        // An empty line has no first character to test, and a folded line at the very start has
        // nothing to join; both stay lines of their own.
        if (!aus.isEmpty() && !z.isEmpty() && (z.at(0) == QLatin1Char(' ') || z.at(0) == QLatin1Char('\t')))
            aus.last() += z.mid(1);
        else
            aus << z;
    }
    return aus;
}

// DTSTART;TZID=Europe/Berlin:20240510T090000 gives the name DTSTART, the parameter TZID with the
// value Europe/Berlin, and as the value everything after the colon.
std::optional<Eigenschaft> EigenschaftLesen(const QString& zeile)
{
    Eigenschaft p;
    qsizetype i = 0;
    while (i < zeile.size() && zeile.at(i) != QLatin1Char(';') && zeile.at(i) != QLatin1Char(':'))
        ++i;
    if (i == 0 || i == zeile.size())
        return std::nullopt;
    p.name = zeile.left(i).trimmed().toUpper();
    // Each round begins on a semicolon and ends on the next one or on the colon. Running off the
    // line returns from inside the loop, which keeps at(i) in this condition within range.
    while (zeile.at(i) == QLatin1Char(';')) {
        ++i;
        QString name, wert;
        while (i < zeile.size() && zeile.at(i) != QLatin1Char('=') && zeile.at(i) != QLatin1Char(';')
               && zeile.at(i) != QLatin1Char(':'))
            name += zeile.at(i++);
        if (i < zeile.size() && zeile.at(i) == QLatin1Char('=')) {
            ++i;
            bool inAnfuehrung = false;
            while (i < zeile.size()) {
                const QChar c = zeile.at(i);
                // Within quotes a colon or semicolon belongs to the value, as in
                // ALTREP="cid:plan"; the quotes themselves are dropped.
                if (c == QLatin1Char('"'))
                    inAnfuehrung = !inAnfuehrung;
                else if (!inAnfuehrung && (c == QLatin1Char(';') || c == QLatin1Char(':')))
                    break;
                else
                    wert += c;
                ++i;
            }
        }
        if (i >= zeile.size())
            return std::nullopt;
        p.parameter.emplace_back(name.trimmed().toUpper(), wert);
    }
    p.wert = zeile.mid(i + 1);
    return p;
}

QString TextDekodieren(const QString& wert)
{
    QString aus;
    aus.reserve(wert.size());
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != QLatin1Char('\\') || i + 1 == wert.size()) {
            aus += c;
            continue;
        }
        // Moving on here uses up the escaped character. Two backslashes and an n therefore give
        // one backslash and the letter n, not a line break.
        const QChar n = wert.at(++i);
        if (n == QLatin1Char('n') || n == QLatin1Char('N'))
            aus += QLatin1Char('\n');
        else
            aus += n;  // \\ \; \, (and any other escaped character) stand for themselves
    }
    return aus;
}

std::optional<Zeitpunkt> ZeitLesen(const QString& wert, const QString& tzid)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:T(\\d{2})(\\d{2})(\\d{2})?(Z)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(wert.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate tag(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern lets 20240231 through; this check turns away days that do not exist.
    if (!tag.isValid())
        return std::nullopt;
    if (m.captured(4).isEmpty())
        return Zeitpunkt{datum::AusDatum(tag), true};
    // Missing seconds capture nothing, and toInt makes that 0.
    const QTime zeit(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!zeit.isValid())
        return std::nullopt;
    // A trailing Z decides for UTC, whatever TZID says.
    QTimeZone zone = m.captured(7).isEmpty() ? ZoneVon(tzid) : QTimeZone::utc();
    if (!zone.isValid())
        return Zeitpunkt{datum::AusDatumZeit(tag, zeit), false};
    // The conversion can move the event to another day: 20240510T233000Z is 01:30 on 11 May on a
    // computer set to Berlin time.
    return Zeitpunkt{datum::AusQDateTime(QDateTime(tag, zeit, zone).toLocalTime()), false};
}

TiCalPackage Lesen(const QStringList& zeilen)
{
    TiCalPackage paket;
    std::optional<Roh> roh;  // set while inside an event
    int verschachtelt = 0;    // depth of components nested in the event
    for (const QString& zeile : Entfalten(zeilen)) {
        const std::optional<Eigenschaft> p = EigenschaftLesen(zeile);
        if (!p)
            continue;
        const QString komponente = p->wert.trimmed().toUpper();
        if (p->name == QLatin1String("BEGIN")) {
            // Inside an event any BEGIN only deepens the nesting. That keeps an alarm's own
            // DESCRIPTION or DURATION from overwriting the event's.
            if (roh)
                ++verschachtelt;
            else if (komponente == QLatin1String("VEVENT")) {
                // Counted on opening, so the number also includes events that are later left out.
                ++paket.iCalEventsFound;
                roh.emplace();
                verschachtelt = 0;
            }
            continue;
        }
        if (p->name == QLatin1String("END")) {
            // While something is nested, an END only counts back; the event itself can close at
            // depth 0 alone.
            if (roh && verschachtelt > 0)
                --verschachtelt;
            else if (roh && komponente == QLatin1String("VEVENT")) {
                if (std::optional<riCalItem> e = Abschliessen(*roh, paket.fehler))
                    paket.Items.push_back(std::move(*e));
                roh.reset();
            }
            continue;
        }
        if (roh && verschachtelt == 0)
            Uebernehmen(*roh, *p);
    }
    // The text broke off inside an event. It is reported, not completed, since properties may be
    // lacking.
    if (roh)
        paket.fehler << QStringLiteral("Termin \"%1\" ohne Ende des Eintrags (END:VEVENT) übersprungen.")
                            .arg(Bezeichnung(roh->item));
    return paket;
}

TiCalPackage DateiLesen(const QString& pfad)
{
    // Checked before reading, so that an oversized file is not loaded at all.
    if (const QString zuGross = tav5::GroessenFehler(pfad); !zuGross.isEmpty()) {
        TiCalPackage leer;
        leer.fehler << zuGross;
        return leer;
    }
    const std::optional<QStringList> zeilen =
        QFileInfo(pfad).isFile() ? textdatei::ZeilenLesen(pfad) : std::nullopt;
    if (!zeilen) {
        TiCalPackage leer;
        leer.fehler << QStringLiteral("File not Found: ") + pfad;
        return leer;
    }
    return Lesen(*zeilen);
}

QStringList Zeilen(const TiCalPackage& paket, QStringList* hinweise)
{
    QStringList aus;
    for (const riCalItem& e : paket.Items) {
        // An exchange entry is a single line, so a break in the title would split it in two.
        const QString titel = clearLBs(e.SUMMARY);
        const QDate erster = datum::ZuDatum(e.DTStartd);
        QDate letzter = datum::ZuDatum(e.DtEndd);
        // The end is exclusive for all-day events; a timed event that ends
        // at midnight does not touch the day it ends on.
        if (e.ganztaegig || (e.DtEndd > e.DTStartd && datum::OhneZeit(e.DtEndd)))
            letzter = letzter.addDays(-1);
        // An all-day event whose end equals its start has letzter one day before erster and still
        // gets its line. One from 10 May with the end 12 May gives two "M:" lines, for 10 and 11
        // May.
        if (letzter <= erster) {
            const QString zeit = e.ganztaegig ? QString() : datum::FormatZeit(e.DTStartd) + QLatin1Char(' ');
            aus << tav5::Zeile(QLatin1Char('T'), erster, zeit + titel);
        } else {
            bool gekappt = false;
            aus << tav5::TagesZeilen(erster, letzter, titel, &gekappt);
            if (gekappt && hinweise)
                *hinweise << QStringLiteral("Termin \"%1\": nur die ersten %2 Tage wurden übernommen.")
                                 .arg(titel)
                                 .arg(tav5::kMaxTage);
        }
        if (!e.Rule.isEmpty() && hinweise)
            *hinweise << QStringLiteral("Termin \"%1\": die Wiederholung (%2) wurde nicht übernommen, nur der erste Termin.")
                             .arg(titel, e.Rule);
    }
    return aus;
}

QString clearLBs(const QString& s)
{
    QString aus = s;
    for (QChar& c : aus)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return aus;
}

}  // namespace ical
