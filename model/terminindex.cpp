#include "model/terminindex.h"

#include "model/serien.h"
#include "platform/datum.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <utility>

namespace {

// Ranges up to this many days are filed under each of their days.
constexpr int KurzeSpanne = 400;

int jahrestagSchluessel(int serial)
{
    const QDate q = datum::ZuDatum(serial);
    return q.month() * 32 + q.day();
}

// Sorts (day, value) pairs by day and keeps the order of pairs of one day:
// a radix sort by the bytes of the day (sign bit flipped, so that days
// before 1899 come first), in linear time. A comparison sort of the pairs
// of a large list costs more than filing them one by one.
template <typename T>
void nachTagSortieren(std::vector<std::pair<int, T>>& paare)
{
    std::vector<std::pair<int, T>> hilf(paare.size());
    for (int stelle = 0; stelle < 32; stelle += 8) {
        auto ziffer = [stelle](const std::pair<int, T>& p) {
            return (static_cast<std::uint32_t>(p.first) ^ 0x80000000u) >> stelle & 0xFFu;
        };
        std::array<std::size_t, 257> anfang{};
        for (const auto& p : paare)
            ++anfang[ziffer(p) + 1];
        // Every day has the same byte here: this pass would change nothing.
        if (std::find(anfang.begin(), anfang.end(), paare.size()) != anfang.end())
            continue;
        std::partial_sum(anfang.begin(), anfang.end(), anfang.begin());
        for (const auto& p : paare)
            hilf[anfang[ziffer(p)]++] = p;
        paare.swap(hilf);
    }
}

template <typename T>
void wegnehmen(std::vector<T>& v, T wert)
{
    const auto it = std::find(v.begin(), v.end(), wert);
    if (it != v.end())
        v.erase(it);
}

}  // namespace

void TerminIndex::Vergessen()
{
    m_eintraege.clear();
    m_tage.clear();
    m_jaehrlich.clear();
    m_lang.clear();
    m_serien.clear();
    m_serienMonate.clear();
    m_bekannt = false;
    m_nummern.clear();
    m_nummernGefuellt = false;
    m_gemeldet.clear();
    m_allePruefen = false;
}

void TerminIndex::Geaendert(const TTermin* t)
{
    // Until the first filing there is nothing to bring up to date.
    if (!m_bekannt || m_allePruefen)
        return;
    constexpr std::size_t MeldungenHoechstens = 4096;
    if (m_gemeldet.size() < MeldungenHoechstens) {
        m_gemeldet.push_back(t);
        return;
    }
    m_gemeldet.clear();
    m_allePruefen = true;
}

void TerminIndex::Neuablegen(Eintrag& e, const TTermin& t)
{
    if (GleichAbgelegt(e, t))
        return;
    Entfernen(e);
    e = Abbild(t, e.nummer);
    Ablegen(e);
}

TerminIndex::Eintrag TerminIndex::Abbild(const TTermin& t, Nummer nummer)
{
    static_assert(sizeof(Eintrag) <= 32, "an index entry stays as small as its comment says");
    Eintrag e;
    e.t = &t;
    e.nummer = nummer;
    e.start = datum::Tag(t.DatumZeit);
    e.ende = datum::Tag(t.DatumZeitEnde);
    e.typ = t.Typ;
    e.geloescht = t.del == 1;
    if (t.Typ == TypSerie)
        e.regel = std::make_unique<const Serienregel>(
            Serienregel{t.STconfi, t.STconfiNumber, t.checkable, t.STException()});
    return e;
}

bool TerminIndex::GleichAbgelegt(const Eintrag& a, const TTermin& t)
{
    // Kind, deletion mark and dates sit together at the front of an entry;
    // only series need their rule fields further in. Filing reads only the
    // deletion mark 1 (other marks file as live), and the days of the dates.
    if (a.typ != t.Typ || a.geloescht != (t.del == 1) || a.start != datum::Tag(t.DatumZeit)
        || a.ende != datum::Tag(t.DatumZeitEnde))
        return false;
    if (t.Typ != TypSerie)
        return true;
    const Serienregel& r = *a.regel;
    return r.checkable == t.checkable && r.stconfi == t.STconfi && r.stnummer == t.STconfiNumber
        && r.stexception == t.STException();
}

TerminIndex::Ablage TerminIndex::AblageVon(const Eintrag& e)
{
    if (e.geloescht)
        return Ablage::Keine;
    switch (e.typ) {
    case TypNormal:
    case TypFeiertag:
    case TypAufgabe:
        return Ablage::Tage;
    case TypJaehrlich:
        return Ablage::Jaehrlich;
    case TypMehrtaegig:
    case TypTagesfarbe:
        if (e.ende < e.start)
            return Ablage::Keine;
        return static_cast<long long>(e.ende) - e.start < KurzeSpanne ? Ablage::Tage : Ablage::Lang;
    case TypSerie:
        return Ablage::Serie;
    default:
        return Ablage::Keine;
    }
}

int TerminIndex::Eintrag::letzterTag() const
{
    return typ == TypMehrtaegig || typ == TypTagesfarbe ? ende : start;
}

void TerminIndex::Ablegen(const Eintrag& e)
{
    switch (AblageVon(e)) {
    case Ablage::Tage:
        for (int d = e.start; d <= e.letzterTag(); ++d)
            m_tage[d].push_back(e.nummer);
        break;
    case Ablage::Jaehrlich:
        m_jaehrlich[jahrestagSchluessel(e.start)].push_back(e.nummer);
        break;
    case Ablage::Lang:
        m_lang.push_back(e.nummer);
        break;
    case Ablage::Serie:
        m_serien.push_back(e.nummer);
        m_serienMonate.clear();
        break;
    case Ablage::Keine:
        break;
    }
}

void TerminIndex::Entfernen(const Eintrag& e)
{
    switch (AblageVon(e)) {
    case Ablage::Tage:
        for (int d = e.start; d <= e.letzterTag(); ++d) {
            const auto it = m_tage.find(d);
            if (it == m_tage.end())
                continue;
            wegnehmen(it->second, e.nummer);
            if (it->second.empty())
                m_tage.erase(it);
        }
        break;
    case Ablage::Jaehrlich:
        wegnehmen(m_jaehrlich[jahrestagSchluessel(e.start)], e.nummer);
        break;
    case Ablage::Lang:
        wegnehmen(m_lang, e.nummer);
        break;
    case Ablage::Serie:
        wegnehmen(m_serien, e.nummer);
        m_serienMonate.clear();
        break;
    case Ablage::Keine:
        break;
    }
}

void TerminIndex::AllesAblegen(const TerminListe& liste)
{
    // Every entry is new: the day-filed ones are gathered as (day, number)
    // and sorted by day, so that each day's list is made in one piece
    // instead of growing entry by entry. The numbers grow with the list and
    // the sort keeps their order, so a day's numbers come out in list order,
    // as single filings give them.
    std::vector<std::pair<int, Nummer>> paare;
    paare.reserve(liste.size());
    for (const TerminPtr& t : liste) {
        m_eintraege.push_back(Abbild(*t, ++m_naechste));
        const Eintrag& e = m_eintraege.back();
        if (m_nummernGefuellt)
            m_nummern[t.get()] = e.nummer;
        if (AblageVon(e) != Ablage::Tage) {
            Ablegen(e);
            continue;
        }
        for (int d = e.start; d <= e.letzterTag(); ++d)
            paare.emplace_back(d, e.nummer);
    }
    nachTagSortieren(paare);
    for (auto von = paare.begin(); von != paare.end();) {
        const int tag = von->first;
        const auto bis = std::find_if(von, paare.end(), [tag](const auto& p) { return p.first != tag; });
        std::vector<Nummer>& nummern = m_tage[tag];
        nummern.reserve(nummern.size() + static_cast<std::size_t>(bis - von));
        for (auto p = von; p != bis; ++p)
            nummern.push_back(p->second);
        von = bis;
    }
}

void TerminIndex::Abgleichen(const TerminListe& liste)
{
    if (m_bekannt && liste.generation() == m_generation) {
        if (!m_allePruefen) {
            GemeldeteAbgleichen();
            return;
        }
        if (AlleInPlaceAbgleichen(liste))
            return;
    }

    // Entries new to the index get numbers above every other: when they
    // could run past the highest, the index starts afresh from 1.
    if (m_hoechste - m_naechste < liste.size()) {
        Vergessen();
        m_naechste = 0;
    }
    std::vector<Eintrag> alt = std::move(m_eintraege);
    m_eintraege.clear();
    m_eintraege.reserve(liste.size());
    if (m_nummernGefuellt)
        m_nummern.reserve(liste.size());
    if (alt.empty())
        AllesAblegen(liste);
    else
        Zusammenfuehren(alt, liste);
    m_generation = liste.generation();
    m_bekannt = true;
    m_gemeldet.clear();
    m_allePruefen = false;
}

void TerminIndex::Zusammenfuehren(std::vector<Eintrag>& alt, const TerminListe& liste)
{
    // Merge the list against the entries seen last time: an entry found
    // further on keeps its number (the ones skipped over are gone); an entry
    // not found at all is new and gets a number above every other, which
    // keeps the numbers in list order.
    // An entry whose address came back is found again before any entry
    // after it is taken as new, so an address leaves m_nummern before it
    // can be filed anew.
    auto weg = [&](const Eintrag& e) {
        Entfernen(e);
        if (m_nummernGefuellt)
            m_nummern.erase(e.t);
    };
    std::size_t j = 0;
    for (const TerminPtr& t : liste) {
        std::size_t k = j;
        while (k < alt.size() && alt[k].t != t.get())
            ++k;
        for (; j < k; ++j)
            weg(alt[j]);
        if (k < alt.size()) {
            Eintrag& e = alt[k];
            Neuablegen(e, *t);
            m_eintraege.push_back(std::move(e));
            j = k + 1;
        } else {
            m_eintraege.push_back(Abbild(*t, ++m_naechste));
            Ablegen(m_eintraege.back());
            if (m_nummernGefuellt)
                m_nummern[t.get()] = m_naechste;
        }
    }
    for (; j < alt.size(); ++j)
        weg(alt[j]);
}

void TerminIndex::GemeldeteAbgleichen()
{
    // The list holds the same entries as at the last filing, so every
    // address found in m_nummern is a living entry of the list.
    if (!m_gemeldet.empty())
        NummernFuellen();
    for (const TTermin* t : m_gemeldet) {
        const auto it = m_nummern.find(t);
        if (it == m_nummern.end())
            continue;
        const long i = Position(it->second);
        if (i >= 0)
            Neuablegen(m_eintraege[static_cast<std::size_t>(i)], *t);
    }
    m_gemeldet.clear();
}

void TerminIndex::NummernFuellen()
{
    // The same table the filings keep: an address listed twice holds the
    // number of its last place, as a later place's filing overwrites it.
    if (m_nummernGefuellt)
        return;
    m_nummern.reserve(m_eintraege.size());
    for (const Eintrag& e : m_eintraege)
        m_nummern[e.t] = e.nummer;
    m_nummernGefuellt = true;
}

bool TerminIndex::AlleInPlaceAbgleichen(const TerminListe& liste)
{
    // The same entries as last time: only edits in place can have happened.
    // The entries lie scattered on the heap; fetching them well ahead keeps
    // this walk from waiting on memory at every entry.
    if (liste.size() != m_eintraege.size())
        return false;
    constexpr std::size_t Vorlauf = 64;
    const std::size_t n = m_eintraege.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + Vorlauf < n) {
            const char* vorne = reinterpret_cast<const char*>(liste[i + Vorlauf].get());
            __builtin_prefetch(vorne);
            __builtin_prefetch(vorne + 63);
        }
        Eintrag& e = m_eintraege[i];
        const TTermin& t = *liste[i];
        if (e.t != &t)
            return false;
        Neuablegen(e, t);
    }
    m_allePruefen = false;
    return true;
}

long TerminIndex::Position(Nummer n) const
{
    // The numbers grow with the position and have gaps only where entries
    // were removed, so interpolating finds an entry in a step or two
    // instead of the many scattered reads of a binary search.
    if (m_eintraege.empty())
        return -1;
    std::size_t lo = 0, hi = m_eintraege.size() - 1;
    while (lo <= hi) {
        const Nummer a = m_eintraege[lo].nummer, b = m_eintraege[hi].nummer;
        if (n < a || n > b)
            return -1;
        const std::size_t mitte = a == b ? lo : lo + static_cast<std::size_t>((n - a) * (hi - lo) / (b - a));
        const Nummer m = m_eintraege[mitte].nummer;
        if (m == n)
            return static_cast<long>(mitte);
        if (m < n)
            lo = mitte + 1;
        else if (mitte == 0)
            return -1;
        else
            hi = mitte - 1;
    }
    return -1;
}

const std::vector<TerminIndex::Nummer>* TerminIndex::SerienAmTag(int d)
{
    if (m_serien.empty())
        return nullptr;
    const QDate q = datum::ZuDatum(d);
    const int erster = static_cast<int>(datum::AusDatum(QDate(q.year(), q.month(), 1)));
    auto it = m_serienMonate.find(erster);
    if (it == m_serienMonate.end()) {
        std::vector<std::vector<Nummer>> tage(static_cast<std::size_t>(q.daysInMonth()));
        const int letzter = erster + q.daysInMonth() - 1;
        for (Nummer n : m_serien) {
            const long i = Position(n);
            if (i >= 0)
                for (int tag : SerienterminTage(*m_eintraege[static_cast<std::size_t>(i)].t, erster, letzter))
                    tage[static_cast<std::size_t>(tag - erster)].push_back(n);
        }
        it = m_serienMonate.emplace(erster, std::move(tage)).first;
    }
    const std::vector<Nummer>& amTag = it->second[static_cast<std::size_t>(d - erster)];
    return amTag.empty() ? nullptr : &amTag;
}

std::vector<TerminPtr> TerminIndex::Kandidaten(const TerminListe& liste, int d)
{
    std::vector<Nummer> nummern;
    auto dazu = [&](const std::vector<Nummer>* v) {
        if (v)
            nummern.insert(nummern.end(), v->begin(), v->end());
    };
    if (const auto it = m_tage.find(d); it != m_tage.end())
        dazu(&it->second);
    if (const auto it = m_jaehrlich.find(jahrestagSchluessel(d)); it != m_jaehrlich.end())
        dazu(&it->second);
    dazu(&m_lang);
    dazu(SerienAmTag(d));

    std::sort(nummern.begin(), nummern.end());
    nummern.erase(std::unique(nummern.begin(), nummern.end()), nummern.end());
    std::vector<TerminPtr> kandidaten;
    kandidaten.reserve(nummern.size());
    for (Nummer n : nummern) {
        const long i = Position(n);
        if (i >= 0 && static_cast<std::size_t>(i) < liste.size())
            kandidaten.push_back(liste[static_cast<std::size_t>(i)]);
    }
    return kandidaten;
}
