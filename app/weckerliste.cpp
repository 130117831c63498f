#include "app/weckerliste.h"

#include "model/anzahltext.h"
#include "platform/datum.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr qint64 kMsProMinute = 60000;
constexpr int kMinutenProTag = 1440;

// A day serial with time as milliseconds since the serials' zero, rounded
// to whole milliseconds as every time of day is read.
qint64 AlsMs(double serial)
{
    // Fractions such as 1/3 for 08:00 are not exact in a double; cutting off instead of rounding
    // could give 07:59:59.999.
    return std::llround(serial * double(datum::MsProTag));
}

qint64 TageszeitMs(const TTermin& t)
{
    return datum::ZuZeit(t.DatumZeit).msecsSinceStartOfDay();
}

// The local day serial of a moment.
int LokalerTag(qint64 epochMs)
{
    return datum::Tag(datum::AusQDateTime(QDateTime::fromMSecsSinceEpoch(epochMs).toLocalTime()));
}

// The earliest moment at which the local clock shows the wall-clock time
// wandMs (ms since the serials' zero); none when the clock skips it. The
// offsets of the zone a day before and after the time are tried, so a
// time the clock passes twice gives its first moment whatever offset the
// process last worked with.
std::optional<qint64> ErsterMoment(qint64 wandMs)
{
    static const qint64 serienNull = QDate(1899, 12, 30).startOfDay(QTimeZone::utc()).toMSecsSinceEpoch();
    const qint64 alsUtc = serienNull + wandMs;
    const QDateTime gesucht = QDateTime::fromMSecsSinceEpoch(alsUtc, QTimeZone::utc());
    std::optional<qint64> erster;
    for (const qint64 probe : {alsUtc - datum::MsProTag, alsUtc, alsUtc + datum::MsProTag}) {
        const qint64 moment = alsUtc - qint64(QDateTime::fromMSecsSinceEpoch(probe).offsetFromUtc()) * 1000;
        const QDateTime lokal = QDateTime::fromMSecsSinceEpoch(moment);
        if (lokal.date() == gesucht.date() && lokal.time() == gesucht.time() && (!erster || moment < *erster))
            erster = moment;
    }
    return erster;
}

// The moment of a local wall-clock time: for a time the clock passes twice
// the first, for a time it skips the first whole minute after it that
// exists, which is the moment of the jump. Skips last at most a day; a
// time with none within a day after it has no moment.
std::optional<qint64> MomentMs(qint64 wandMs)
{
    for (int minute = 0; minute <= kMinutenProTag; ++minute)
        if (const std::optional<qint64> moment = ErsterMoment(wandMs + minute * kMsProMinute))
            return moment;
    return std::nullopt;
}

bool PasstZurArt(const TTermin& t, WeckerTagArt art)
{
    // Heute and Morgen both take normal entries, so a series entry of tomorrow is not considered
    // before midnight.
    return art == WeckerTagArt::Serie ? t.Typ == TypSerie : t.Typ == TypNormal;
}

QString EintragKennung(const TTermin& t)
{
    return t.TUID.isEmpty() ? QStringLiteral("@%1").arg(quintptr(&t)) : t.TUID.toString();
}

}  // namespace

QString WeckerZeile(const TTermin& t)
{
    return datum::FormatZeit(t.DatumZeit) + QLatin1Char(' ') + t.Text;
}

bool WeckerNimmt(const TTermin& t, WeckerTagArt art, const WeckerEinstellungen& e)
{
    // A time of exactly 00:00 counts as no time of day.
    if (!PasstZurArt(t, art) || t.del != 0 || TageszeitMs(t) == 0 || t.Text.isEmpty())
        return false;
    if (t.k >= 1)
        return !e.kategorieAn || e.kategorieAn(t.k);
    // Without a category, a series entry always passes and a normal one only if ohneKategorie is
    // set.
    return art == WeckerTagArt::Serie || e.ohneKategorie;
}

std::vector<WeckerEintrag> WeckerListeBauen(double jetzt, const WeckerEinstellungen& e, const WeckerTagQuelle& tage)
{
    const qint64 jetztMs = AlsMs(jetzt);
    const int heute = int(jetztMs / datum::MsProTag);
    const qint64 zeitJetzt = jetztMs % datum::MsProTag;
    std::vector<WeckerEintrag> liste;
    const auto anbieten = [&](int tag, WeckerTagArt art) {
        const TagPtr t = tage(tag);
        if (!t)
            return;
        for (const TerminPtr& termin : t->termine) {
            if (!termin || !WeckerNimmt(*termin, art, e))
                continue;
            const qint64 zeit = TageszeitMs(*termin);
            // With vorMinuten 60, tomorrow's 00:30 is listed from just after 00:30 today, long
            // before its pre-alarm at 23:30; tomorrow's 01:00 is not, as 60 < 60 fails.
            const bool nimmt = art == WeckerTagArt::Morgen
                                   ? zeitJetzt > zeit && zeit < qint64(e.vorMinuten) * kMsProMinute
                                   : zeitJetzt < zeit;
            if (nimmt)
                liste.push_back({termin, tag, art, WeckerZeile(*termin)});
        }
    };
    anbieten(heute, WeckerTagArt::Heute);
    anbieten(heute, WeckerTagArt::Serie);
    anbieten(heute + 1, WeckerTagArt::Morgen);
    // Lines start with the time, so text order is order by time of day, and tomorrow's 00:30
    // stands before today's 23:00.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const WeckerEintrag& a, const WeckerEintrag& b) { return a.zeile < b.zeile; });
    return liste;
}

QStringList WeckerZeilen(const std::vector<WeckerEintrag>& liste)
{
    QStringList zeilen;
    for (const WeckerEintrag& w : liste)
        zeilen << w.zeile;
    return zeilen;
}

QString WeckerHinweis(bool aktiv, const QStringList& zeilen, int vorMinuten)
{
    if (!aktiv)
        return QStringLiteral("Aktiviert / deaktiviert den Wecker. Derzeit deaktiviert.");
    QString s = QStringLiteral("Aktiviert / deaktiviert den Wecker. Derzeit ")
                + AnzahlText(zeilen.size(), QStringLiteral("%1 aktiver Termin:"), QStringLiteral("%1 aktive Termine:"));
    for (const QString& z : zeilen)
        s += QStringLiteral("\n    ") + z;
    if (zeilen.isEmpty())
        s += QStringLiteral("\n     -keine-");
    s += QStringLiteral("\nVorweckzeit: ")
         + AnzahlText(vorMinuten, QStringLiteral("%1 Minute."), QStringLiteral("%1 Minuten."));
    return s;
}

void WeckerPruefung::Beginnen(const QDateTime& jetzt)
{
    m_letzte = jetzt.toMSecsSinceEpoch();
    m_begonnen = true;
}

WeckerPruefung::Schluessel WeckerPruefung::SchluesselVon(const Weckruf& r)
{
    return {EintragKennung(*r.termin), int(r.art), r.tag, int(TageszeitMs(*r.termin))};
}

std::vector<Weckruf> WeckerPruefung::Pruefen(const QDateTime& jetzt, const WeckerEinstellungen& e,
                                             const WeckerTagQuelle& tage)
{
    if (!m_begonnen) {
        Beginnen(jetzt);
        return {};
    }
    const qint64 jetztMs = jetzt.toMSecsSinceEpoch();
    const qint64 letzte = m_letzte;
    m_letzte = jetztMs;
    const qint64 vonMs = std::max(letzte, jetztMs - qint64(kWeckerMaxRueckblickMin) * kMsProMinute);
    if (jetztMs <= vonMs)
        return {};

    const qint64 vorMs = qint64(e.vorMinuten) * kMsProMinute;
    const int ersterTag = LokalerTag(vonMs);
    const int heute = LokalerTag(jetztMs);
    std::vector<Weckruf> faellig;
    const auto pruefen = [&](int tag, const TerminPtr& termin, WeckerTagArt art) {
        if (!termin || !WeckerNimmt(*termin, art, e))
            return;
        const std::optional<qint64> terminMs = MomentMs(qint64(tag) * datum::MsProTag + TageszeitMs(*termin));
        if (!terminMs)
            return;
        const auto klingeln = [&](WeckArt weckArt, qint64 ms) {
            if (ms <= vonMs || ms > jetztMs)
                return;
            Weckruf r{termin, weckArt, tag, QDateTime::fromMSecsSinceEpoch(ms), WeckerZeile(*termin)};
            if (m_geklingelt.insert(SchluesselVon(r)).second)
                faellig.push_back(std::move(r));
        };
        klingeln(WeckArt::Vorwecker, *terminMs - vorMs);
        if (e.zumGenauenTermin && art != WeckerTagArt::Morgen)
            klingeln(WeckArt::Genau, *terminMs);
    };
    for (int tag = ersterTag; tag <= heute; ++tag) {
        if (const TagPtr t = tage(tag)) {
            for (const TerminPtr& termin : t->termine) {
                pruefen(tag, termin, WeckerTagArt::Heute);
                pruefen(tag, termin, WeckerTagArt::Serie);
            }
        }
    }
    if (const TagPtr t = tage(heute + 1))
        for (const TerminPtr& termin : t->termine)
            pruefen(heute + 1, termin, WeckerTagArt::Morgen);

    // Days before yesterday can no longer come into a window.
    std::erase_if(m_geklingelt, [heute](const Schluessel& s) { return std::get<2>(s) < heute - 1; });
    std::stable_sort(faellig.begin(), faellig.end(), [](const Weckruf& a, const Weckruf& b) {
        return a.zeitpunkt != b.zeitpunkt ? a.zeitpunkt < b.zeitpunkt : a.zeile < b.zeile;
    });
    return faellig;
}
