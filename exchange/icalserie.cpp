#include "exchange/icalserie.h"

#include "exchange/icalvorkommen.h"
#include "exchange/terminimport.h"
#include "model/serien.h"
#include "platform/datum.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <set>

namespace ical {

namespace {

// The longest stretch searched for the COUNT-th occurrence (400 years).
constexpr int kHoechstensTage = 146097;
// The most series entries one rule may become; a rule needing more is not
// taken over (this also bounds the work a hostile file can cause).
constexpr std::size_t kHoechstensTeile = 12;
// The time all expansions of one file may take together; rules met after
// it keep their first occurrence alone.
constexpr int kHoechstensMillisekunden = 10000;

// A weekday of BYDAY: ordinal (0 = none) and Qt weekday (1 Monday .. 7 Sunday).
struct Wochentag {
    int ordinal = 0;
    int tag = 0;
};

std::optional<int> TagLesen(const QString& kuerzel)
{
    static const QStringList tage{"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
    const qsizetype i = tage.indexOf(kuerzel);
    return i < 0 ? std::nullopt : std::optional<int>(int(i) + 1);
}

// The parts of an RRULE; nothing when it holds a part the series cannot hold.
struct Regel {
    QString freq;
    int intervall = 1;
    std::optional<int> anzahl;
    std::vector<Wochentag> tage;
    std::vector<int> monatstage;
    std::vector<int> monate;
    std::optional<int> position;  // BYSETPOS with a single value
    int wochenbeginn = 1;         // WKST
};

std::optional<std::vector<int>> Zahlen(const QString& wert, int von, int bis)
{
    std::vector<int> aus;
    for (const QString& teil : wert.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = teil.toInt(&ok);
        if (!ok || n == 0 || n < von || n > bis)
            return std::nullopt;
        aus.push_back(n);
    }
    std::sort(aus.begin(), aus.end());
    aus.erase(std::unique(aus.begin(), aus.end()), aus.end());
    return aus;
}

std::optional<Regel> RegelLesen(const QString& text)
{
    Regel r;
    bool bis = false;
    for (const QString& teil : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = teil.section(QLatin1Char('='), 0, 0).trimmed().toUpper();
        const QString wert = teil.section(QLatin1Char('='), 1).trimmed().toUpper();
        bool ok = true;
        if (name == QLatin1String("FREQ")) {
            r.freq = wert;
        } else if (name == QLatin1String("INTERVAL")) {
            r.intervall = wert.toInt(&ok);
            ok = ok && r.intervall >= 1 && r.intervall <= 1000;
        } else if (name == QLatin1String("COUNT")) {
            r.anzahl = wert.toInt(&ok);
        } else if (name == QLatin1String("UNTIL")) {
            bis = true;  // read with the event's zones (riCalItem::regelBis)
        } else if (name == QLatin1String("BYDAY")) {
            for (const QString& t : wert.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const std::optional<int> tag = TagLesen(t.right(2));
                const int ordinal = t.size() > 2 ? t.left(t.size() - 2).toInt(&ok) : 0;
                if (!tag || !ok || ordinal < -5 || ordinal > 5)
                    return std::nullopt;
                r.tage.push_back({ordinal, *tag});
            }
        } else if (name == QLatin1String("BYMONTHDAY")) {
            const auto z = Zahlen(wert, -31, 31);
            ok = z.has_value();
            r.monatstage = z.value_or(std::vector<int>{});
        } else if (name == QLatin1String("BYMONTH")) {
            const auto z = Zahlen(wert, 1, 12);
            ok = z.has_value();
            r.monate = z.value_or(std::vector<int>{});
        } else if (name == QLatin1String("BYSETPOS")) {
            const auto z = Zahlen(wert, -5, 5);
            ok = z && z->size() == 1;
            if (ok)
                r.position = z->front();
        } else if (name == QLatin1String("WKST")) {
            const std::optional<int> tag = TagLesen(wert);
            ok = tag.has_value();
            r.wochenbeginn = tag.value_or(1);
        } else {
            return std::nullopt;  // BYHOUR, BYWEEKNO, BYYEARDAY, ...
        }
        if (!ok)
            return std::nullopt;
    }
    // A rule cannot have both ends; UNTIL is the one taken.
    if (bis)
        r.anzahl.reset();
    if (r.anzahl && *r.anzahl < 1)
        return std::nullopt;
    // One position over one weekday is that weekday's ordinal.
    if (r.position) {
        if (r.tage.size() != 1 || r.tage[0].ordinal != 0 || !r.monatstage.empty())
            return std::nullopt;
        r.tage[0].ordinal = *r.position;
    }
    return r;
}

// One series entry's rule: STconfi, STconfiNumber and its first day.
struct Teil {
    int confi = 0;
    int zahl = 0;
    QDate ab;
};

// Rule 1 or 2 for an ordinal weekday or a month day (0 = no weekday),
// in a month (0 = every month).
Teil ImMonat(int wert, int wochentag, int monat, const QDate& ab)
{
    const int regel = wert > 0 ? 1 : 2;
    return {regel * 1000 + wochentag * 100 + monat, std::abs(wert), ab};
}

std::vector<Teil> Woechentlich(const Regel& r, const QDate& s)
{
    std::vector<int> tage;
    for (const Wochentag& w : r.tage)
        tage.push_back(w.tag);
    if (tage.empty())
        tage.push_back(s.dayOfWeek());
    std::sort(tage.begin(), tage.end());
    tage.erase(std::unique(tage.begin(), tage.end()), tage.end());
    std::vector<Teil> teile;
    if (r.intervall == 1) {
        if (tage == std::vector<int>{1, 2, 3, 4, 5})
            return {{3007, 0, s}};
        if (tage == std::vector<int>{6, 7})
            return {{3008, 0, s}};
        for (int t : tage)
            teile.push_back({3000 + t - 1, 0, s});
        return teile;
    }
    // Every n weeks: each weekday from its first day in the start's week
    // (the week begins on WKST), or n weeks later when that is before the start.
    const QDate wochenAnfang = s.addDays(-((s.dayOfWeek() - r.wochenbeginn + 7) % 7));
    for (int t : tage) {
        QDate erster = wochenAnfang.addDays((t - r.wochenbeginn + 7) % 7);
        if (erster < s)
            erster = erster.addDays(7 * r.intervall);
        teile.push_back({1, r.intervall, erster});
    }
    return teile;
}

std::optional<std::vector<Teil>> Teile(const Regel& r, const QDate& s)
{
    const bool ordinale = std::any_of(r.tage.begin(), r.tage.end(), [](const Wochentag& w) { return w.ordinal != 0; });
    if (r.freq == QLatin1String("DAILY")) {
        if (!r.monatstage.empty() || !r.monate.empty() || ordinale)
            return std::nullopt;
        if (r.tage.empty())
            return std::vector<Teil>{{0, r.intervall, s}};
        if (r.intervall != 1)
            return std::nullopt;
        return Woechentlich(r, s);
    }
    if (r.freq == QLatin1String("WEEKLY")) {
        if (!r.monatstage.empty() || !r.monate.empty() || ordinale)
            return std::nullopt;
        return Woechentlich(r, s);
    }
    std::vector<Teil> teile;
    if (r.freq == QLatin1String("MONTHLY")) {
        if (!r.monate.empty() || (!r.tage.empty() && !r.monatstage.empty()))
            return std::nullopt;
        if (r.tage.empty() && (r.monatstage.empty() || r.monatstage == std::vector<int>{s.day()}))
            return std::vector<Teil>{{2, r.intervall, s}};
        if (r.intervall != 1)
            return std::nullopt;
        if (!ordinale && !r.tage.empty()) {
            Regel woechentlich = r;
            woechentlich.freq = QStringLiteral("WEEKLY");
            return Woechentlich(woechentlich, s);
        }
        for (const Wochentag& w : r.tage) {
            if (w.ordinal == 0)
                return std::nullopt;
            teile.push_back(ImMonat(w.ordinal, w.tag, 0, s));
        }
        for (int tag : r.monatstage)
            teile.push_back(ImMonat(tag, 0, 0, s));
        return teile;
    }
    if (r.freq == QLatin1String("YEARLY")) {
        if (!r.tage.empty() && (!ordinale || r.monate.empty() || !r.monatstage.empty()))
            return std::nullopt;
        const std::vector<int> monate = r.monate.empty() ? std::vector<int>{s.month()} : r.monate;
        const std::vector<int> tage = r.monatstage.empty() ? std::vector<int>{s.day()} : r.monatstage;
        if (r.intervall != 1) {
            if (r.tage.empty() && monate == std::vector<int>{s.month()} && tage == std::vector<int>{s.day()})
                return std::vector<Teil>{{2, 12 * r.intervall, s}};
            return std::nullopt;
        }
        for (int monat : monate) {
            for (const Wochentag& w : r.tage)
                teile.push_back(ImMonat(w.ordinal, w.tag, monat, s));
            if (r.tage.empty())
                for (int tag : tage)
                    teile.push_back(ImMonat(tag, 0, monat, s));
        }
        return teile;
    }
    return std::nullopt;
}

// The days (ascending, without doubles) the entries hold together in [von, bis].
std::vector<int> Vereinigung(const std::vector<TerminPtr>& serie, int von, int bis)
{
    std::vector<int> tage;
    for (const TerminPtr& t : serie) {
        const std::vector<int> eigene = SerienterminTage(*t, von, bis);
        tage.insert(tage.end(), eigene.begin(), eigene.end());
    }
    std::sort(tage.begin(), tage.end());
    tage.erase(std::unique(tage.begin(), tage.end()), tage.end());
    return tage;
}

// The last day of a rule with COUNT; nothing when the count is not reached
// within kHoechstensTage (the series then has no end: within that stretch
// both hold the same days).
std::optional<int> LetzterTag(const std::vector<TerminPtr>& serie, const Regel& r, int ab)
{
    // First the stretch that holds COUNT periods of the rule (and a week for
    // a later first weekday), which nearly always suffices.
    const int periode = r.freq == QLatin1String("DAILY") ? 1 : r.freq == QLatin1String("WEEKLY") ? 7
                        : r.freq == QLatin1String("MONTHLY") ? 31 : 366;
    const qint64 schaetzung = qint64(*r.anzahl) * r.intervall * periode + 7LL * r.intervall + 31;
    const int anzahl = *r.anzahl;
    for (const int spanne : {int(std::min<qint64>(kHoechstensTage, schaetzung)), kHoechstensTage}) {
        const std::vector<int> tage = Vereinigung(serie, ab, ab + spanne);
        if (tage.size() >= std::size_t(anzahl))
            return tage[std::size_t(anzahl) - 1];
    }
    return std::nullopt;
}

// The entry of the series that holds the day; nothing when none does.
TerminPtr Besitzer(const std::vector<TerminPtr>& serie, int tag)
{
    for (const TerminPtr& t : serie)
        if (SerienterminAmTag(*t, tag))
            return t;
    return nullptr;
}

bool Abgesagt(const riCalItem& e)
{
    return e.STATUS == QLatin1String("CANCELLED");
}

// A cancelled occurrence that has nothing to cancel is named, so that every
// event of the file either gives an entry or a line in the summary.
void AbgesagtNennen(const riCalItem& k, QStringList* hinweise)
{
    if (hinweise)
        *hinweise << QStringLiteral("Termin \"%1\" am %2 übersprungen: abgesagt.")
                         .arg(Titel(k), datum::FormatDatum(k.ersetzt.value_or(k.DTStartd)));
}

// An edited occurrence without an occurrence of its event to replace: an
// entry of its own, or a name in the summary when it is cancelled.
void Allein(const riCalItem& k, std::vector<TerminPtr>& aus, QStringList* hinweise)
{
    if (Abgesagt(k)) {
        AbgesagtNennen(k, hinweise);
        return;
    }
    const std::vector<TerminPtr> einzeln = EreignisTermine(k, hinweise);
    aus.insert(aus.end(), einzeln.begin(), einzeln.end());
}

bool GleicherBeginn(double a, double b, bool ganztaegig)
{
    return ganztaegig ? datum::Tag(a) == datum::Tag(b) : std::abs(a - b) < 0.5 / 86400;
}

// The added occurrences (RDATE) a series can hold: "+" days at the start's
// time (any time for an all-day event), without an end of their own.
bool ZusaetzeAlsTage(const riCalItem& e)
{
    return std::all_of(e.zusaetze.begin(), e.zusaetze.end(), [&](const riCalItem::Zusatz& z) {
        return !z.ende && (e.ganztaegig || std::abs(datum::Bruchteil(z.beginn) - datum::Bruchteil(e.DTStartd)) < 0.5 / 86400);
    });
}

// The occurrences of an expanded event as single entries, the edited ones
// in their place.
std::vector<TerminPtr> Ausgedehnt(const riCalItem& e, const Ausdehnung& a, const std::vector<const riCalItem*>& kopien,
                                  QStringList* hinweise)
{
    std::vector<TerminPtr> aus;
    std::vector<bool> benutzt(kopien.size(), false);
    bool erstes = true;
    int anzahl = 0;  // occurrences that give entries
    for (const Vorkommen& v : a.vorkommen) {
        // A RECURRENCE-ID that is a date names the occurrence of its day.
        const auto kopie = std::find_if(kopien.begin(), kopien.end(), [&](const riCalItem* k) {
            return GleicherBeginn(*k->ersetzt, v.beginn, e.ganztaegig || datum::OhneZeit(*k->ersetzt));
        });
        if (kopie != kopien.end()) {
            benutzt[std::size_t(kopie - kopien.begin())] = true;
            if (!Abgesagt(**kopie)) {
                const std::vector<TerminPtr> einzeln = EreignisTermine(**kopie, hinweise);
                aus.insert(aus.end(), einzeln.begin(), einzeln.end());
                ++anzahl;
            }
            continue;
        }
        riCalItem vorkommen = e;
        vorkommen.DTStartd = v.beginn;
        vorkommen.DtEndd = v.ende;
        // A cut span is noted once, not for every occurrence.
        const std::vector<TerminPtr> einzeln = EreignisTermine(vorkommen, erstes ? hinweise : nullptr);
        erstes = false;
        aus.insert(aus.end(), einzeln.begin(), einzeln.end());
        ++anzahl;
    }
    for (std::size_t i = 0; i < kopien.size(); ++i)
        if (!benutzt[i])
            Allein(*kopien[i], aus, hinweise);
    if (hinweise) {
        QString hinweis = QStringLiteral("Termin \"%1\": Wiederholung als %2 einzelne Termine übernommen")
                              .arg(Titel(e))
                              .arg(anzahl);
        if (a.gekappt && !a.vorkommen.empty())
            hinweis += QStringLiteral(", nur bis %1").arg(datum::FormatDatum(a.vorkommen.back().beginn));
        *hinweise << hinweis + QLatin1Char('.');
    }
    return aus;
}

}  // namespace

std::optional<std::vector<TerminPtr>> SerieAus(const riCalItem& e)
{
    if (e.Rule.isEmpty() || !e.weitereRegeln.empty() || !EinTag(e) || !ZusaetzeAlsTage(e))
        return std::nullopt;
    const std::optional<Regel> regel = RegelLesen(e.Rule);
    const QDate s = datum::ZuDatum(e.DTStartd);
    const std::optional<std::vector<Teil>> teile = regel ? Teile(*regel, s) : std::nullopt;
    if (!teile || teile->empty() || teile->size() > kHoechstensTeile)
        return std::nullopt;

    std::vector<TerminPtr> serie;
    const double zeit = e.ganztaegig ? 0 : datum::Bruchteil(e.DTStartd);
    for (const Teil& teil : *teile) {
        auto t = std::make_shared<TTermin>();
        t->Typ = TypSerie;
        t->DatumZeit = datum::AusDatum(teil.ab) + zeit;
        t->STconfi = teil.confi;
        t->STconfiNumber = teil.zahl;
        // 00:00 would read as "no time", so such a series keeps its time in the text.
        t->Text = e.ganztaegig || zeit != 0 ? Titel(e) : datum::FormatZeit(e.DTStartd) + QLatin1Char(' ') + Titel(e);
        serie.push_back(std::move(t));
    }
    const int start = datum::Tag(e.DTStartd);
    // The start always counts as the first occurrence.
    if (!Besitzer(serie, start))
        serie.front()->setSTException(serie.front()->STException() + QLatin1Char('+') + AusnahmeDatum(start));

    std::optional<int> letzter;
    if (e.regelBis) {
        letzter = datum::Tag(*e.regelBis);
        // An UNTIL earlier in its day than the start time ends the day before.
        if (!e.ganztaegig && datum::Bruchteil(*e.regelBis) + 1.0 / 86400 < zeit)
            --*letzter;
    }
    if (regel->anzahl)
        if (const std::optional<int> bisAnzahl = LetzterTag(serie, *regel, start))
            letzter = letzter ? std::min(*letzter, *bisAnzahl) : *bisAnzahl;
    if (letzter) {
        if (*letzter < start)
            return std::nullopt;
        for (const TerminPtr& t : serie) {
            t->checkable = true;
            t->DatumZeitEnde = *letzter;
        }
    }

    std::set<int> weg;
    for (double ausnahme : e.ausnahmen) {
        weg.insert(datum::Tag(ausnahme));
        if (const TerminPtr t = Besitzer(serie, datum::Tag(ausnahme)))
            t->setSTException(t->STException() + QLatin1Char('-') + AusnahmeDatum(datum::Tag(ausnahme)));
    }
    // An added day that an EXDATE names is removed as well.
    for (const riCalItem::Zusatz& zusatz : e.zusaetze) {
        const int tag = datum::Tag(zusatz.beginn);
        if (!weg.contains(tag) && !Besitzer(serie, tag))
            serie.front()->setSTException(serie.front()->STException() + QLatin1Char('+') + AusnahmeDatum(tag));
    }
    return serie;
}

std::vector<TerminPtr> Termine(const TiCalPackage& paket, QStringList* hinweise)
{
    // Edited occurrences by the id of their event.
    QHash<QString, std::vector<const riCalItem*>> bearbeitet;
    QSet<QString> wiederholte;
    for (const riCalItem& e : paket.Items) {
        if (e.ersetzt)
            bearbeitet[e.UID].push_back(&e);
        else if (e.wiederholt() && !e.UID.isEmpty())
            wiederholte.insert(e.UID);
    }

    const QDeadlineTimer frist(kHoechstensMillisekunden);
    std::vector<TerminPtr> aus;
    QHash<QString, int> gezaehlt;  // entries made so far per UID
    const auto anhaengen = [&](std::vector<TerminPtr> termine, const QString& uid) {
        if (!uid.isEmpty())
            for (const TerminPtr& t : termine)
                t->TUID = KalenderEintragsId(uid, gezaehlt[uid]++);
        aus.insert(aus.end(), termine.begin(), termine.end());
    };
    for (const riCalItem& e : paket.Items) {
        if (e.ersetzt) {
            // Without its repeating event an edited occurrence stands alone.
            if (!wiederholte.contains(e.UID)) {
                std::vector<TerminPtr> allein;
                Allein(e, allein, hinweise);
                anhaengen(std::move(allein), e.UID);
            }
            continue;
        }
        if (!e.wiederholt()) {
            anhaengen(EreignisTermine(e, hinweise), e.UID);
            continue;
        }
        const std::vector<const riCalItem*> kopien = e.UID.isEmpty() ? std::vector<const riCalItem*>{}
                                                                      : bearbeitet.value(e.UID);
        std::optional<std::vector<TerminPtr>> serie = SerieAus(e);
        if (!serie) {
            if (const std::optional<Ausdehnung> a = frist.hasExpired() ? std::nullopt : VorkommenAus(e)) {
                anhaengen(Ausgedehnt(e, *a, kopien, hinweise), e.UID);
                continue;
            }
            if (hinweise)
                *hinweise << WiederholungNichtUebernommen(e);
            const bool ersterErsetzt = std::any_of(kopien.begin(), kopien.end(), [&](const riCalItem* k) {
                return GleicherBeginn(*k->ersetzt, e.DTStartd, false);
            });
            if (!ersterErsetzt)
                anhaengen(EreignisTermine(e, hinweise), e.UID);
            for (const riCalItem* k : kopien)
                if (!Abgesagt(*k))
                    anhaengen(EreignisTermine(*k, hinweise), k->UID);
            continue;
        }
        std::vector<TerminPtr> eigene;
        for (const riCalItem* k : kopien) {
            const int von = datum::Tag(*k->ersetzt);
            const TerminPtr besitzer = Besitzer(*serie, von);
            // An edited copy of a day the series does not hold stands alone.
            if (!besitzer) {
                Allein(*k, eigene, hinweise);
                continue;
            }
            const int nach = datum::Tag(k->DTStartd);
            const bool gleicheZeit = k->ganztaegig == e.ganztaegig
                                     && std::abs(datum::Bruchteil(k->DTStartd) - datum::Bruchteil(e.DTStartd)) < 1.0 / 86400;
            QString ausnahmen = besitzer->STException();
            if (Abgesagt(*k)) {
                ausnahmen += QLatin1Char('-') + AusnahmeDatum(von);
            } else if (gleicheZeit && EinTag(*k) && Titel(*k) == Titel(e)) {
                if (nach != von)
                    ausnahmen += QLatin1Char('-') + AusnahmeDatum(von) + QLatin1Char('+') + AusnahmeDatum(nach);
            } else {
                ausnahmen += QLatin1Char('-') + AusnahmeDatum(von);
                const std::vector<TerminPtr> einzeln = EreignisTermine(*k, hinweise);
                eigene.insert(eigene.end(), einzeln.begin(), einzeln.end());
            }
            besitzer->setSTException(ausnahmen);
        }
        anhaengen(std::move(*serie), e.UID);
        anhaengen(std::move(eigene), e.UID);
    }
    return aus;
}

}  // namespace ical
