/*
 * Turns an event's start, rules and extra dates into one sorted list of occurrences. VorkommenAus
 * gathers the starts, RegelStarts adding those of each rule by way of libical's iterator, and then
 * gives them ends, merges doubles, takes out the exceptions and applies the limit. Day serials are
 * converted to libical's time type for the iterator and back for each start it yields. One rule
 * that cannot be expanded makes the whole result empty, not just that rule's share.
 */
#include "exchange/icalvorkommen.h"

#include "platform/datum.h"

#include <libical/ical.h>

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ical {

namespace {

// Serials count days, so a second is a small fraction; half of it is the tolerance when two times
// are compared, since the fractions are rarely exact.
constexpr double kSekunde = 1.0 / 86400;

// The result carries no zone, so libical steps through plain wall time and a 09:00 start stays at
// 09:00 across a clock change.
icaltimetype AlsIcalZeit(double serial, bool nurDatum)
{
    const QDateTime dt = datum::ZuDatumZeit(serial);
    icaltimetype t = icaltime_null_time();
    t.year = dt.date().year();
    t.month = dt.date().month();
    t.day = dt.date().day();
    t.is_date = nurDatum ? 1 : 0;
    if (!nurDatum) {
        t.hour = dt.time().hour();
        t.minute = dt.time().minute();
        t.second = dt.time().second();
    }
    return t;
}

double AusIcalZeit(const icaltimetype& t)
{
    const QDate tag(t.year, t.month, t.day);
    if (t.is_date)
        return datum::AusDatum(tag);
    return datum::AusDatumZeit(tag, QTime(t.hour, t.minute, t.second));
}

// The rule's text without UNTIL (its end is riCalItem's, in local time) and
// without COUNT next to an UNTIL or below one; nothing when the rule repeats
// more often than daily and also restricts days or months.
std::optional<QByteArray> FuerIterator(const QString& regel)
{
    // "FREQ=DAILY;COUNT=5;UNTIL=20240110" comes out as "FREQ=DAILY": UNTIL is dropped in the loop,
    // COUNT after it, because UNTIL may stand behind COUNT in the text.
    QStringList teile;
    bool bis = false;
    bool unterTaeglich = false;
    bool tageOderMonate = false;
    for (const QString& teil : regel.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = teil.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        const QString wert = teil.section(QLatin1Char('='), 1).trimmed().toUpper();
        if (name == QLatin1String("UNTIL")) {
            bis = true;
            continue;
        }
        if (name == QLatin1String("FREQ"))
            unterTaeglich = wert == QLatin1String("HOURLY") || wert == QLatin1String("MINUTELY")
                            || wert == QLatin1String("SECONDLY");
        else if (name.startsWith(QLatin1String("BY")) && name != QLatin1String("BYHOUR")
                 && name != QLatin1String("BYMINUTE") && name != QLatin1String("BYSECOND"))
            tageOderMonate = true;
        teile << name + QLatin1Char('=') + wert;
    }
    if (unterTaeglich && tageOderMonate)
        return std::nullopt;
    if (bis)
        teile.removeIf([](const QString& t) { return t.startsWith(QLatin1String("COUNT=")); });
    // A COUNT that is not a number reads as 0 and goes too; the rule then runs on to the other
    // bounds.
    teile.removeIf([](const QString& t) { return t.startsWith(QLatin1String("COUNT=")) && t.mid(6).toInt() < 1; });
    return teile.join(QLatin1Char(';')).toLatin1();
}

struct IteratorLoeschen {
    void operator()(icalrecur_iterator* it) const { icalrecur_iterator_free(it); }
};

// The starts of one rule up to grenze (inclusive) and at most
// kHoechstensVorkommen of them; gekappt when the rule goes on past them.
bool RegelStarts(const QString& regel, const std::optional<double>& regelBis, const riCalItem& e, double grenze,
                 std::vector<double>& starts, bool& gekappt)
{
    const std::optional<QByteArray> text = FuerIterator(regel);
    if (!text)
        return false;
    const icalrecurrencetype r = icalrecurrencetype_from_string(text->constData());
    if (r.freq == ICAL_NO_RECURRENCE)
        return false;
    const std::unique_ptr<icalrecur_iterator, IteratorLoeschen> it(
        icalrecur_iterator_new(r, AlsIcalZeit(e.DTStartd, e.ganztaegig)));
    if (!it)
        return false;
    const double ende = regelBis ? std::min(grenze, *regelBis) : grenze;
    for (int n = 0;; ++n) {
        const icaltimetype t = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(t))
            break;
        const double beginn = AusIcalZeit(t);
        // n counts this rule's starts alone. The start after the last permitted one is still
        // fetched, as only its existence shows that the rule goes on.
        if (beginn > ende + kSekunde / 2 || n == kHoechstensVorkommen) {
            // A start beyond the rule's own end is a normal finish, not a cut; without such an end
            // the comparison is true by itself. A cut noted by an earlier rule is kept.
            gekappt = gekappt || beginn <= (regelBis ? *regelBis : beginn);
            break;
        }
        starts.push_back(beginn);
    }
    return true;
}

bool Gleich(double a, double b, bool ganztaegig)
{
    return ganztaegig ? datum::Tag(a) == datum::Tag(b) : std::abs(a - b) < kSekunde / 2;
}

}  // namespace

std::optional<Ausdehnung> VorkommenAus(const riCalItem& e)
{
    const double grenze = e.DTStartd + kVorkommenTage;
    const double dauer = e.DtEndd - e.DTStartd;
    Ausdehnung a;
    // The start is put in before any rule runs, so it is there even if the rules miss it; a rule
    // that yields it again makes a double, which is merged below.
    std::vector<double> starts{e.DTStartd};
    if (!e.Rule.isEmpty() && !RegelStarts(e.Rule, e.regelBis, e, grenze, starts, a.gekappt))
        return std::nullopt;
    for (const riCalItem::Regel& regel : e.weitereRegeln)
        if (!RegelStarts(regel.text, regel.bis, e, grenze, starts, a.gekappt))
            return std::nullopt;
    for (double beginn : starts)
        a.vorkommen.push_back({beginn, beginn + dauer});
    for (const riCalItem::Zusatz& z : e.zusaetze) {
        if (z.beginn > grenze) {
            a.gekappt = true;
            continue;
        }
        a.vorkommen.push_back({z.beginn, z.ende.value_or(z.beginn + dauer)});
    }
    // Stable, so that of equal starts the one from the start or a rule stays ahead of an extra
    // date. The merge keeps the first, and with it the event's own length.
    std::stable_sort(a.vorkommen.begin(), a.vorkommen.end(),
                     [](const Vorkommen& x, const Vorkommen& y) { return x.beginn < y.beginn; });
    a.vorkommen.erase(std::unique(a.vorkommen.begin(), a.vorkommen.end(),
                                  [&](const Vorkommen& x, const Vorkommen& y) {
                                      return Gleich(x.beginn, y.beginn, e.ganztaegig);
                                  }),
                      a.vorkommen.end());
    // Exceptions go before the limit is applied, so they use up no places: 400 starts and 200
    // extra dates less 150 exceptions leave 450, and nothing is cut here. The event's own start
    // can be removed as well.
    std::erase_if(a.vorkommen, [&](const Vorkommen& v) {
        return std::any_of(e.ausnahmen.begin(), e.ausnahmen.end(),
                           [&](double weg) { return Gleich(v.beginn, weg, e.ganztaegig); });
    });
    if (a.vorkommen.size() > std::size_t(kHoechstensVorkommen)) {
        a.vorkommen.resize(kHoechstensVorkommen);
        a.gekappt = true;
    }
    return a;
}

}  // namespace ical
