/*
 * Reads iCalendar text into events and turns these into exchange lines or appointments. LesenAus
 * walks the unfolded lines twice: ZonenSammeln gathers the time zones first, so an event may use a
 * zone defined further down, and the second walk collects the properties of each event in a Roh.
 * Times are evaluated in Abschliessen, once the event has ended, because properties may come in
 * any order. While reading, values are mostly views into the text, which must stay alive until the
 * package is filled. An unusable event is left out with a message and reading goes on.
 */
#include "exchange/ical.h"

#include "exchange/icalteile.h"
#include "exchange/icalzeilen.h"
#include "exchange/tav5.h"
#include "platform/datum.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace ical {

namespace {

// A DURATION value (RFC 5545: [+-]P nW / nD T nH nM nS) in days.
std::optional<double> DauerLesen(QStringView wert)
{
    static const QRegularExpression re(QStringLiteral(
        "^([+-])?P(?:(\\d+)W)?(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?)?$"));
    const QRegularExpressionMatch m = re.match(wert.trimmed());
    // Every part of the pattern after the P is optional, so "P" or "PT" would match too; the
    // length test refuses them.
    if (!m.hasMatch() || wert.trimmed().size() < 3)
        return std::nullopt;
    // Parts not given are empty and count as 0: "P1DT12H" is 1 + 12 / 24 = 1.5 days.
    const double tage = m.captured(2).toDouble() * 7 + m.captured(3).toDouble() + m.captured(4).toDouble() / 24
                        + m.captured(5).toDouble() / 1440 + m.captured(6).toDouble() / 86400;
    return m.captured(1) == QLatin1String("-") ? -tage : tage;
}

// The n-th of the parts between separators (QString::section of one index).
QStringView Abschnitt(QStringView text, QChar trenner, int n)
{
    // With fewer than n separators the result is empty: part 1 of "a/b" is "b", part 1 of "a" is
    // nothing.
    qsizetype anfang = 0;
    for (int k = 0; k < n; ++k) {
        const qsizetype i = text.indexOf(trenner, anfang);
        if (i < 0)
            return {};
        anfang = i + 1;
    }
    const qsizetype ende = text.indexOf(trenner, anfang);
    return text.sliced(anfang, (ende < 0 ? text.size() : ende) - anfang);
}

// The event being read, with the raw time properties (views of its lines).
struct Roh {
    riCalItem item;
    int nummer = 0;  // of the events in the file, from 1
    // The whole property is kept, not just its value, because its TZID parameter is needed when
    // the time is read.
    std::optional<Zeilenteile> beginn, ende, dauer, ersetzt;
    std::vector<Zeilenteile> ausnahmen, zusaetze;
    // Rules after the first, which is in item.Rule.
    QStringList weitereRegeln;
};

// How a left-out event is named: its title, else its id, else its number.
QString Bezeichnung(const Roh& roh)
{
    // clearLBs keeps the message on one line when the title holds line breaks.
    if (!roh.item.SUMMARY.trimmed().isEmpty())
        return QStringLiteral("Termin \"%1\"").arg(clearLBs(roh.item.SUMMARY));
    if (!roh.item.UID.isEmpty())
        return QStringLiteral("Termin \"%1\"").arg(roh.item.UID);
    return QStringLiteral("Termin Nr. %1").arg(roh.nummer);
}

// Reads the times of an event against the file's zones; every TZID taken
// as local time is noted once.
class Zeitleser {
public:
    // The package is held by reference and receives the hints while events are still being added
    // to it, so it must outlive the reader.
    Zeitleser(const ZonenTabelle& zonen, TiCalPackage& paket) : m_zonen(zonen), m_paket(paket) {}

    std::optional<Zeitpunkt> operator()(QStringView wert, QStringView tzid)
    {
        std::optional<Zeitpunkt> z = ZeitLesen(wert, tzid, m_zonen);
        // The time itself is still returned. Only the hint is limited to one per TZID, compared
        // exactly as written.
        if (z && z->zoneUnbekannt) {
            const QString id = tzid.toString();
            if (!m_unbekannt.contains(id)) {
                m_unbekannt.insert(id);
                m_paket.hinweise << QStringLiteral("Zeitzone \"%1\" unbekannt: ihre Zeiten wurden als Ortszeit gelesen.")
                                        .arg(id);
            }
        }
        return z;
    }
    std::optional<Zeitpunkt> operator()(const Zeilenteile& p)
    {
        return (*this)(p.wert, p.parameterWert(QLatin1String("TZID")));
    }

private:
    // Kept for the whole file; the ZeitLesen overload that takes a table builds a new resolver on
    // each call.
    ZonenAufloeser m_zonen;
    TiCalPackage& m_paket;
    QSet<QString> m_unbekannt;
};

// The values of a list property (EXDATE, RDATE): a start each, and for a
// PERIOD (start/end or start/duration) its end as well.
std::vector<riCalItem::Zusatz> Zeitliste(const std::vector<Zeilenteile>& liste, Zeitleser& zeit)
{
    std::vector<riCalItem::Zusatz> aus;
    for (const Zeilenteile& p : liste) {
        const QStringView tzid = p.parameterWert(QLatin1String("TZID"));
        for (const QStringView wert : p.wert.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // An unreadable value is passed over, the others of the list still count. The TZID of
            // the property applies to all its values.
            const std::optional<Zeitpunkt> beginn = zeit(Abschnitt(wert, QLatin1Char('/'), 0), tzid);
            if (!beginn)
                continue;
            riCalItem::Zusatz z{beginn->serial, std::nullopt};
            // A plain date has no "/", so bis is empty; both readers below refuse that and the end
            // stays unset. "20240301T090000/PT1H30M" ends 0.0625 days after its start.
            const QStringView bis = Abschnitt(wert, QLatin1Char('/'), 1);
            if (const std::optional<double> dauer = DauerLesen(bis))
                z.ende = beginn->serial + *dauer;
            else if (const std::optional<Zeitpunkt> ende = zeit(bis, tzid))
                z.ende = ende->serial;
            // A period that ends before it starts keeps its start and loses its end.
            if (z.ende && *z.ende < z.beginn)
                z.ende.reset();
            aus.push_back(z);
        }
    }
    return aus;
}

// The UNTIL of a rule in local time: a UTC or floating time, or a date
// (which includes its whole day); floating values are in the start's zone.
std::optional<double> RegelBis(const QString& regel, const Zeilenteile& beginn, Zeitleser& zeit)
{
    // The rule is a list of NAME=value parts in any order; the first UNTIL decides.
    for (const QString& teil : regel.split(QLatin1Char(';'))) {
        if (teil.section(QLatin1Char('='), 0, 0).trimmed().compare(QLatin1String("UNTIL"), Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<Zeitpunkt> z = zeit(teil.section(QLatin1Char('='), 1), beginn.parameterWert(QLatin1String("TZID")));
        if (!z)
            return std::nullopt;
        // A serial counts days, with the time as fraction. For a date the limit becomes 23:59:59
        // of that day, one second (1 / 86400) before the next, so that occurrences later on the
        // last day are still included.
        return z->nurDatum ? z->serial + 1 - 1.0 / 86400 : z->serial;
    }
    return std::nullopt;
}

// Completes an event; nothing (and a message naming it) when its times are
// unusable.
std::optional<riCalItem> Abschliessen(Roh& roh, Zeitleser& zeit, QStringList& fehler)
{
    // e refers into roh, and weg names the event by its title or id. The item may therefore be
    // moved out only in the last statement; afterwards roh is spent and LesenAus resets it.
    riCalItem& e = roh.item;
    const auto weg = [&](const QString& grund) {
        fehler << QStringLiteral("%1 übersprungen: %2.").arg(Bezeichnung(roh), grund);
        return std::nullopt;
    };
    if (!roh.beginn)
        return weg(QStringLiteral("kein Beginn"));
    const std::optional<Zeitpunkt> beginn = zeit(*roh.beginn);
    if (!beginn)
        return weg(QStringLiteral("'%1' ist kein gültiges Datum").arg(e.DTSTART));
    e.DTStartd = beginn->serial;
    e.ganztaegig = beginn->nurDatum;
    // The end of an event that gives none: an all-day event lasts one day, a timed one has no
    // length. It also replaces an end that lies before the start.
    const double ohneEnde = e.ganztaegig ? e.DTStartd + 1 : e.DTStartd;
    e.DtEndd = ohneEnde;
    if (roh.ende) {
        const std::optional<Zeitpunkt> ende = zeit(*roh.ende);
        if (!ende)
            return weg(QStringLiteral("'%1' ist kein gültiges Datum").arg(e.DTEND));
        e.DtEndd = ende->serial;
    } else if (roh.dauer) {
        // Used only without a DTEND. The message can quote e.DTEND because Uebernehmen has put the
        // text of the duration there.
        const std::optional<double> dauer = DauerLesen(roh.dauer->wert);
        if (!dauer)
            return weg(QStringLiteral("'%1' ist keine gültige Dauer").arg(e.DTEND));
        e.DtEndd = e.DTStartd + *dauer;
    }
    if (e.DtEndd < e.DTStartd)
        e.DtEndd = ohneEnde;
    // An unreadable RECURRENCE-ID leaves ersetzt unset and does not cost the event.
    if (roh.ersetzt)
        if (const std::optional<Zeitpunkt> z = zeit(*roh.ersetzt))
            e.ersetzt = z->serial;
    if (!e.Rule.isEmpty())
        e.regelBis = RegelBis(e.Rule, *roh.beginn, zeit);
    for (const QString& regel : roh.weitereRegeln)
        e.weitereRegeln.push_back({regel, RegelBis(regel, *roh.beginn, zeit)});
    // An exception needs only the start of each value; the end of a period is dropped.
    for (const riCalItem::Zusatz& z : Zeitliste(roh.ausnahmen, zeit))
        e.ausnahmen.push_back(z.beginn);
    e.zusaetze = Zeitliste(roh.zusaetze, zeit);
    return std::move(e);
}

// Stores one property. Single ones are overwritten by a later one of the same name, EXDATE, RDATE
// and further RRULE lines pile up, and names not listed are ignored.
void Uebernehmen(Roh& roh, const Zeilenteile& p)
{
    riCalItem& e = roh.item;
    const Stueck& n = p.name;
    if (n == QLatin1String("DTSTART")) {
        roh.beginn = p;
        e.DTSTART = p.wert.toString();
    } else if (n == QLatin1String("DTEND")) {
        roh.ende = p;
        e.DTEND = p.wert.toString();
    } else if (n == QLatin1String("DURATION")) {
        roh.dauer = p;
        // The duration stands in for the end text, but must not overwrite a DTEND that came first;
        // one that comes later replaces it.
        if (!roh.ende)
            e.DTEND = p.wert.toString();
    } else if (n == QLatin1String("SUMMARY")) {
        e.SUMMARY = TextDekodieren(p.wert);
    } else if (n == QLatin1String("DESCRIPTION")) {
        e.DESCRIPTION = TextDekodieren(p.wert);
    } else if (n == QLatin1String("LOCATION")) {
        e.LOCATION = TextDekodieren(p.wert);
    } else if (n == QLatin1String("UID")) {
        e.UID = p.wert.toString();
    } else if (n == QLatin1String("RRULE")) {
        // The first rule is the one WiederholungNichtUebernommen quotes, so later ones go to a
        // list of their own.
        if (e.Rule.isEmpty())
            e.Rule = p.wert.trimmed().toString();
        else
            roh.weitereRegeln << p.wert.trimmed().toString();
    } else if (n == QLatin1String("EXDATE")) {
        roh.ausnahmen.push_back(p);
    } else if (n == QLatin1String("RDATE")) {
        roh.zusaetze.push_back(p);
    } else if (n == QLatin1String("RECURRENCE-ID")) {
        roh.ersetzt = p;
    } else if (n == QLatin1String("CLASS")) {
        e.aCLASS = p.wert.toString();
    } else if (n == QLatin1String("STATUS")) {
        e.STATUS = p.wert.trimmed().toString().toUpper();
    }
}

std::optional<QDateTime> WandZeit(QStringView wert)
{
    const std::optional<Zeitpunkt> z = ZeitLesen(wert);
    if (!z)
        return std::nullopt;
    // UTC serves as a carrier for wall-clock digits: it has no changeover, so no hour is missing
    // or doubled in it.
    return QDateTime(datum::ZuDatum(z->serial), datum::ZuZeit(z->serial), Qt::UTC);
}

// The component a BEGIN or END line names, upper case; empty for every
// other line, whose value (often a long text) is not looked at.
Stueck Komponente(const Zeilenteile& p)
{
    if (p.name != QLatin1String("BEGIN") && p.name != QLatin1String("END"))
        return {};
    return Gross(p.wert.trimmed());
}

// The VTIMEZONE components of the lines by their TZID.
ZonenTabelle ZonenSammeln(const std::vector<QStringView>& zeilen)
{
    ZonenTabelle tabelle;
    QString tzid;
    std::vector<ZonenTeil> teile;
    // Set while inside a STANDARD or DAYLIGHT part. Together with inZone it decides which branch
    // below takes a line.
    std::optional<ZonenTeil> teil;
    bool inZone = false;
    for (const QStringView zeile : zeilen) {
        // Outside a zone only a BEGIN line counts: a line that starts with
        // another ASCII character is not taken apart.
        const QChar erstes = zeile.front();
        // front() needs a line with at least one character, which LesenAus demands of its callers.
        // Lines starting with white space or a non-ASCII character are left to Zerlegen.
        if (!inZone && erstes != u'B' && erstes != u'b' && erstes.unicode() < 0x80 && !erstes.isSpace())
            continue;
        const std::optional<Zeilenteile> z = Zerlegen(zeile);
        if (!z)
            continue;
        const Zeilenteile& p = *z;
        const Stueck wert = Komponente(p);
        if (p.name == QLatin1String("BEGIN") && wert == QLatin1String("VTIMEZONE")) {
            inZone = true;
            tzid.clear();
            teile.clear();
        } else if (!inZone) {
            continue;
        } else if (p.name == QLatin1String("BEGIN") && (wert == QLatin1String("STANDARD") || wert == QLatin1String("DAYLIGHT"))) {
            teil.emplace();
        } else if (p.name == QLatin1String("END") && teil) {
            // A part counts only with a readable DTSTART, as its offsets would otherwise have no
            // time from which they apply.
            if (teil->beginn.isValid())
                teile.push_back(std::move(*teil));
            teil.reset();
        } else if (p.name == QLatin1String("END") && wert == QLatin1String("VTIMEZONE")) {
            // A zone without a TZID cannot be referred to and is dropped. teile is cleared
            // afterwards in either case, because a moved-from vector has no defined content.
            if (!tzid.isEmpty())
                tabelle.insert(tzid, std::move(teile));
            teile.clear();
            inZone = false;
        } else if (p.name == QLatin1String("TZID") && !teil) {
            // Read only outside the parts, so a part cannot rename its zone.
            tzid = p.wert.trimmed().toString();
        } else if (teil) {
            if (p.name == QLatin1String("DTSTART"))
                teil->beginn = WandZeit(p.wert).value_or(QDateTime());
            else if (p.name == QLatin1String("TZOFFSETFROM"))
                teil->vonSekunden = VersatzLesen(p.wert.toString()).value_or(0);
            else if (p.name == QLatin1String("TZOFFSETTO"))
                teil->nachSekunden = VersatzLesen(p.wert.toString()).value_or(0);
            else if (p.name == QLatin1String("RRULE"))
                teil->regel = p.wert.trimmed().toString();
            else if (p.name == QLatin1String("RDATE"))
                for (const QStringView w : p.wert.split(QLatin1Char(','), Qt::SkipEmptyParts))
                    if (const std::optional<QDateTime> r = WandZeit(w))
                        teil->weitere.push_back(*r);
        }
    }
    return tabelle;
}

}  // namespace

// Compares the name exactly; the first parameter of that name wins, and a missing one gives an
// empty string.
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
    aus.reserve(zeilen.size());
    for (const QString& z : zeilen) {
        // Must come before at(0), which needs a character. Since empty lines are simply passed
        // over, a continuation after one still joins the line before it.
        if (z.isEmpty())
            continue;
        // Exactly one leading character is removed, so further blanks belong to the text:
        // "SUMMARY:Zahn" followed by "  arzt" gives "SUMMARY:Zahn arzt". A continuation with no
        // line before it is kept as a line of its own.
        if (!aus.isEmpty() && (z.at(0) == QLatin1Char(' ') || z.at(0) == QLatin1Char('\t')))
            aus.last() += z.mid(1);
        else if (!z.trimmed().isEmpty())
            aus << z;
    }
    return aus;
}

// Copies the parts into strings of their own, so the result stays valid after zeile is gone.
std::optional<Eigenschaft> EigenschaftLesen(const QString& zeile)
{
    const std::optional<Zeilenteile> teile = Zerlegen(zeile);
    if (!teile)
        return std::nullopt;
    Eigenschaft p;
    p.name = teile->name.sicht().toString();
    for (const auto& [name, wert] : teile->parameter)
        p.parameter.emplace_back(name.sicht().toString(), wert.sicht().isEmpty() ? QString() : wert.sicht().toString());
    p.wert = teile->wert.toString();
    return p;
}

QString TextDekodieren(QStringView wert)
{
    // Most values hold no escape and are copied whole; otherwise the text
    // between escapes is copied in runs.
    qsizetype i = wert.indexOf(QLatin1Char('\\'));
    // A single backslash at the very end escapes nothing and is plain text.
    if (i < 0 || i + 1 == wert.size())
        return wert.toString();
    QString aus;
    aus.reserve(wert.size());
    qsizetype lauf = 0;
    // lauf is where the text not yet copied begins. The search goes on behind the escaped
    // character, so an escaped backslash followed by n gives a backslash and an n, not a line
    // break. A backslash at the end stops the loop and is copied with the last run.
    for (; i >= 0 && i + 1 < wert.size(); i = wert.indexOf(QLatin1Char('\\'), lauf)) {
        aus += wert.sliced(lauf, i - lauf);
        const QChar n = wert.at(i + 1);
        if (n == QLatin1Char('n') || n == QLatin1Char('N'))
            aus += QLatin1Char('\n');
        else
            aus += n;  // \\ \; \, (and any other escaped character) stand for themselves
        lauf = i + 2;
    }
    aus += wert.sliced(lauf);
    return aus;
}

std::optional<Zeitpunkt> ZeitLesen(QStringView wert, QStringView tzid, const ZonenTabelle& zonen)
{
    // This resolver lives for one call only; a caller with many times to read should hold one and
    // use the overload below.
    ZonenAufloeser aufloeser(zonen);
    return ZeitLesen(wert, tzid, aufloeser);
}

std::optional<Zeitpunkt> ZeitLesen(QStringView wert, QStringView tzid, ZonenAufloeser& zonen)
{
    // yyyymmdd, optionally followed by Thhmm, ss and Z (T and Z in either case).
    const QStringView w = wert.trimmed();
    const qsizetype n = w.size();
    if (n < 8)
        return std::nullopt;
    // The length test before this makes sure positions 0 to 7 exist. A negative number marks a
    // part that is not made of digits.
    const int jahr = datum::Ziffern(w, 0, 4), monat = datum::Ziffern(w, 4, 2), tagImMonat = datum::Ziffern(w, 6, 2);
    if (jahr < 0 || monat < 0 || tagImMonat < 0)
        return std::nullopt;
    const bool utc = n > 8 && (w.back() == QLatin1Char('Z') || w.back() == QLatin1Char('z'));
    // The 9 are the date and the T: "20240301T091500Z" has 16 characters, so 16 - 9 - 1 = 6
    // remain, and "20240301T0915" leaves 13 - 9 = 4.
    const qsizetype uhrLaenge = n - 9 - (utc ? 1 : 0);  // hhmm or hhmmss
    if (n > 8 && ((w.at(8) != QLatin1Char('T') && w.at(8) != QLatin1Char('t')) || (uhrLaenge != 4 && uhrLaenge != 6)))
        return std::nullopt;
    const QDate tag(jahr, monat, tagImMonat);
    if (!tag.isValid())
        return std::nullopt;
    // A date alone belongs to no zone, so tzid is not looked at and the day cannot shift.
    if (n == 8)
        return Zeitpunkt{datum::AusDatum(tag), true, false};
    const int stunde = datum::Ziffern(w, 9, 2), minute = datum::Ziffern(w, 11, 2);
    const int sekunde = uhrLaenge == 6 ? datum::Ziffern(w, 13, 2) : 0;
    if (stunde < 0 || minute < 0 || sekunde < 0)
        return std::nullopt;
    const QTime zeit(stunde, minute, sekunde);
    if (!zeit.isValid())
        return std::nullopt;
    // A Z at the end outranks any TZID.
    if (utc)
        return Zeitpunkt{InOrtszeit(tag, zeit, zonen.utc(), zonen.ortszeit()), false, false};
    // Without Z and zone the time is floating and is taken as local time, with no hint.
    if (tzid.trimmed().isEmpty())
        return Zeitpunkt{datum::AusDatumZeit(tag, zeit), false, false};
    // The zone is looked up together with the day. If it is unknown, the digits are kept as local
    // time and the last member is set, from which Zeitleser makes its hint.
    const Zone zone = zonen(tzid, tag);
    if (!zone.bekannt())
        return Zeitpunkt{datum::AusDatumZeit(tag, zeit), false, true};
    return Zeitpunkt{InOrtszeit(tag, zeit, zone, zonen.ortszeit()), false, false};
}

namespace {

// Reads the events of unfolded content lines, none of them empty.
TiCalPackage LesenAus(const std::vector<QStringView>& zeilen)
{
    const ZonenTabelle zonen = ZonenSammeln(zeilen);

    TiCalPackage paket;
    Zeitleser zeit(zonen, paket);
    std::optional<Roh> roh;  // set while inside an event
    int verschachtelt = 0;    // depth of components nested in the event
    // Needs roh to be set, since the message names the event.
    const auto abbrechen = [&] {
        paket.fehler << QStringLiteral("%1 übersprungen: kein Ende des Eintrags (END:VEVENT).").arg(Bezeichnung(*roh));
        roh.reset();
    };
    for (const QStringView zeile : zeilen) {
        const std::optional<Zeilenteile> z = Zerlegen(zeile);
        if (!z)
            continue;
        const Zeilenteile& p = *z;
        const Stueck komponente = Komponente(p);
        if (p.name == QLatin1String("BEGIN")) {
            // A new event where the last one never ended: that one is left out.
            if (roh && komponente == QLatin1String("VEVENT"))
                abbrechen();
            // After abbrechen roh is empty, so the BEGIN that ended the old event opens the new
            // one here instead of counting as nested. Outside an event, other components are
            // ignored.
            if (roh) {
                ++verschachtelt;
            } else if (komponente == QLatin1String("VEVENT")) {
                roh.emplace();
                // Counted at the BEGIN, so events left out later are included and iCalEventsFound
                // can be larger than the number of Items.
                roh->nummer = ++paket.iCalEventsFound;
                verschachtelt = 0;
            }
            continue;
        }
        if (p.name == QLatin1String("END")) {
            if (roh && verschachtelt > 0) {
                --verschachtelt;
            } else if (roh && komponente == QLatin1String("VEVENT")) {
                if (std::optional<riCalItem> e = Abschliessen(*roh, zeit, paket.fehler))
                    paket.Items.push_back(std::move(*e));
                roh.reset();
            } else if (roh && komponente == QLatin1String("VCALENDAR")) {
                abbrechen();
            }
            continue;
        }
        // Components nested in an event, such as a VALARM, can have their own DESCRIPTION or
        // DURATION; these must not overwrite those of the event.
        if (roh && verschachtelt == 0)
            Uebernehmen(*roh, p);
    }
    // The text ended inside an event.
    if (roh)
        abbrechen();
    return paket;
}

}  // namespace

TiCalPackage Lesen(const QStringList& zeilen)
{
    // Must be a named variable: the views passed on point into its strings for as long as LesenAus
    // runs.
    const QStringList entfaltet = Entfalten(zeilen);
    return LesenAus(std::vector<QStringView>(entfaltet.begin(), entfaltet.end()));
}

TiCalPackage Lesen(const QByteArray& bytes)
{
    // The file's lines are unfolded already.
    const QString text = InhaltsText(bytes);
    return LesenAus(ZeilenSichten(text));
}

std::optional<QByteArray> DateiBytes(const QString& pfad, QStringList& fehler)
{
    // Asked before the file is opened, so a file that is too large is never loaded. An empty
    // message means the size is accepted.
    if (const QString zuGross = tav5::GroessenFehler(pfad); !zuGross.isEmpty()) {
        fehler << zuGross;
        return std::nullopt;
    }
    QFile datei(pfad);
    // isFile refuses directories.
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) {
        fehler << QStringLiteral("File not Found: ") + pfad;
        return std::nullopt;
    }
    return datei.readAll();
}

TiCalPackage DateiLesen(const QString& pfad)
{
    TiCalPackage leer;
    const std::optional<QByteArray> bytes = DateiBytes(pfad, leer.fehler);
    // On failure the package holds the message and no events.
    return bytes ? Lesen(*bytes) : leer;
}

QString Titel(const riCalItem& e)
{
    return clearLBs(e.SUMMARY).trimmed();
}

bool EinTag(const riCalItem& e)
{
    // The end of an all-day event is exclusive, so 1 to 2 March is a difference of 1 and still one
    // day. A timed event counts as one day below 24 hours even across midnight: 22:00 to 02:00
    // belongs to the day it starts on.
    return e.ganztaegig ? e.DtEndd - e.DTStartd <= 1 : e.DtEndd - e.DTStartd < 1;
}

namespace {

// What the lines of an event hold: one day with the title, after the start
// time unless the event is all-day, or the days from erster to letzter with
// the title.
struct Form {
    bool einTag = false;
    QDate erster, letzter;
    QTime uhr;  // invalid for all-day events
    QString titel;
};

Form FormVon(const riCalItem& e)
{
    Form f;
    f.einTag = EinTag(e);
    f.erster = datum::ZuDatum(e.DTStartd);
    f.titel = Titel(e);
    if (f.einTag) {
        if (!e.ganztaegig)
            f.uhr = datum::ZuZeit(e.DTStartd);
        // letzter stays invalid in this form, so callers must test einTag before using it.
        return f;
    }
    // All-day from 1 to 4 March gives the 3rd as last day. A timed event from midnight to midnight
    // gives its first day again, so letzter does not fall before erster.
    f.letzter = datum::ZuDatum(e.DtEndd);
    // The end is exclusive for all-day events; a timed event that ends
    // at midnight does not touch the day it ends on.
    if (e.ganztaegig || datum::OhneZeit(e.DtEndd))
        f.letzter = f.letzter.addDays(-1);
    return f;
}

void GekapptNennen(const Form& f, bool gekappt, QStringList* hinweise)
{
    // hinweise may be null when the caller wants no hints.
    if (gekappt && hinweise)
        *hinweise << QStringLiteral("Termin \"%1\": nur die ersten %2 Tage wurden übernommen.")
                         .arg(f.titel)
                         .arg(tav5::kMaxTage);
}

}  // namespace

QStringList EreignisZeilen(const riCalItem& e, QStringList* hinweise)
{
    const Form f = FormVon(e);
    if (f.einTag) {
        // A one-day all-day event also becomes a "T" line, without a time before the title.
        const QString zeit = f.uhr.isValid() ? datum::FormatZeit(e.DTStartd) + QLatin1Char(' ') : QString();
        return {tav5::Zeile(QLatin1Char('T'), f.erster, zeit + f.titel)};
    }
    bool gekappt = false;
    const QStringList aus = tav5::TagesZeilen(f.erster, f.letzter, f.titel, &gekappt);
    GekapptNennen(f, gekappt, hinweise);
    return aus;
}

// Gives appointments directly, without writing and parsing lines; EreignisZeilen is the
// counterpart for text, and both take their decisions from FormVon.
std::vector<TerminPtr> EreignisTermine(const riCalItem& e, QStringList* hinweise)
{
    const Form f = FormVon(e);
    // The last day really used, at most kMaxTage days counting the first, so that a long event is
    // not judged by days that are cut off anyway.
    const QDate letzter = f.einTag ? f.erster : std::min(f.letzter, f.erster.addDays(tav5::kMaxTage - 1));
    // Dates the lines cannot keep go through the lines themselves.
    if (!tav5::ZeilenDatum(f.erster) || !tav5::ZeilenDatum(letzter))
        return tav5::ZeilenZuTerminen(EreignisZeilen(e, hinweise)).termine;
    if (f.einTag)
        return {f.uhr.isValid() ? tav5::Termin(f.erster, f.uhr, f.titel) : tav5::Termin(f.erster, f.titel)};
    bool gekappt = false;
    const TerminPtr t = tav5::TagesTermin(f.erster, f.letzter, f.titel, &gekappt);
    GekapptNennen(f, gekappt, hinweise);
    // A null pointer becomes an empty list, so callers get no null entry.
    return t ? std::vector<TerminPtr>{t} : std::vector<TerminPtr>{};
}

QString WiederholungNichtUebernommen(const riCalItem& e)
{
    return QStringLiteral("Termin \"%1\": Wiederholung nicht übernommen (%2), nur der erste Termin.")
        .arg(Titel(e), e.Rule);
}

QStringList Zeilen(const TiCalPackage& paket, QStringList* hinweise)
{
    QStringList aus;
    for (const riCalItem& e : paket.Items) {
        aus << EreignisZeilen(e, hinweise);
        // A repeating event contributes its first occurrence only; the hint tells the user which
        // rule was dropped.
        if (!e.Rule.isEmpty() && hinweise)
            *hinweise << WiederholungNichtUebernommen(e);
    }
    return aus;
}

QString clearLBs(const QString& s)
{
    // A text without line breaks is shared, not copied.
    if (!s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')))
        return s;
    // Replacing character by character keeps the length, so "\r\n" becomes two blanks.
    QString aus = s;
    for (QChar& c : aus)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return aus;
}

}  // namespace ical
