#include "model/terminindex.h"

#include "model/serien.h"
#include "platform/datum.h"

#include <algorithm>

namespace {

// Ranges up to this many days are filed under each of their days.
constexpr int KurzeSpanne = 400;

int jahrestagSchluessel(int serial)
{
    const QDate q = datum::ZuDatum(serial);
    return q.month() * 32 + q.day();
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
    m_regeln.clear();
    m_serienJahre.clear();
    m_bekannt = false;
    m_pruefen = false;
}

TerminIndex::Eintrag TerminIndex::Abbild(const TTermin& t, Nummer nummer)
{
    Eintrag e;
    e.t = &t;
    e.nummer = nummer;
    e.typ = t.Typ;
    e.del = t.del;
    e.start = datum::Tag(t.DatumZeit);
    e.ende = datum::Tag(t.DatumZeitEnde);
    if (t.Typ == TypSerie)
        m_regeln[nummer] = Regel{t.checkable, t.STconfi, t.STconfiNumber, t.STException};
    return e;
}

bool TerminIndex::GleichAbgelegt(const Eintrag& a, const TTermin& t) const
{
    // Kind, deletion mark and dates sit together at the front of an entry,
    // so this test, run over the whole list after every change, stays cheap.
    if (a.typ != t.Typ || a.del != t.del || a.start != datum::Tag(t.DatumZeit) || a.ende != datum::Tag(t.DatumZeitEnde))
        return false;
    if (t.Typ != TypSerie)
        return true;
    const auto it = m_regeln.find(a.nummer);
    if (it == m_regeln.end())
        return false;
    const Regel& r = it->second;
    return r.checkable == t.checkable && r.stconfi == t.STconfi && r.stnummer == t.STconfiNumber
        && r.stexception == t.STException;
}

void TerminIndex::Ablegen(const Eintrag& e)
{
    if (e.del == 1)
        return;
    switch (e.typ) {
    case TypNormal:
    case TypFeiertag:
    case TypAufgabe:
        m_tage[e.start].push_back(e.nummer);
        break;
    case TypJaehrlich:
        m_jaehrlich[jahrestagSchluessel(e.start)].push_back(e.nummer);
        break;
    case TypMehrtaegig:
    case TypTagesfarbe:
        if (e.ende < e.start)
            break;
        if (static_cast<long long>(e.ende) - e.start < KurzeSpanne)
            for (int d = e.start; d <= e.ende; ++d)
                m_tage[d].push_back(e.nummer);
        else
            m_lang.push_back(e.nummer);
        break;
    case TypSerie:
        m_serien.push_back(e.nummer);
        m_serienJahre.clear();
        break;
    default:
        break;
    }
}

void TerminIndex::Entfernen(const Eintrag& e)
{
    if (e.typ == TypSerie)
        m_regeln.erase(e.nummer);
    if (e.del == 1)
        return;
    auto ausTag = [&](int d) {
        const auto it = m_tage.find(d);
        if (it == m_tage.end())
            return;
        wegnehmen(it->second, e.nummer);
        if (it->second.empty())
            m_tage.erase(it);
    };
    switch (e.typ) {
    case TypNormal:
    case TypFeiertag:
    case TypAufgabe:
        ausTag(e.start);
        break;
    case TypJaehrlich:
        wegnehmen(m_jaehrlich[jahrestagSchluessel(e.start)], e.nummer);
        break;
    case TypMehrtaegig:
    case TypTagesfarbe:
        if (e.ende < e.start)
            break;
        if (static_cast<long long>(e.ende) - e.start < KurzeSpanne)
            for (int d = e.start; d <= e.ende; ++d)
                ausTag(d);
        else
            wegnehmen(m_lang, e.nummer);
        break;
    case TypSerie:
        wegnehmen(m_serien, e.nummer);
        m_serienJahre.clear();
        break;
    default:
        break;
    }
}

void TerminIndex::Abgleichen(const TerminListe& liste)
{
    if (m_bekannt && liste.generation() == m_generation) {
        if (!m_pruefen || InPlaceAbgleichen(liste))
            return;
    }

    // Merge the list against the entries seen last time: an entry found
    // further on keeps its number (the ones skipped over are gone); an entry
    // not found at all is new and gets a number above every other, which
    // keeps the numbers in list order.
    std::vector<Eintrag> alt = std::move(m_eintraege);
    m_eintraege.clear();
    m_eintraege.reserve(liste.size());
    std::size_t j = 0;
    for (const TerminPtr& t : liste) {
        std::size_t k = j;
        while (k < alt.size() && alt[k].t != t.get())
            ++k;
        for (; j < k; ++j)
            Entfernen(alt[j]);
        if (k < alt.size()) {
            Eintrag& e = alt[k];
            if (!GleichAbgelegt(e, *t)) {
                Entfernen(e);
                e = Abbild(*t, e.nummer);
                Ablegen(e);
            }
            m_eintraege.push_back(e);
            j = k + 1;
        } else {
            m_eintraege.push_back(Abbild(*t, ++m_naechste));
            Ablegen(m_eintraege.back());
        }
    }
    for (; j < alt.size(); ++j)
        Entfernen(alt[j]);

    m_generation = liste.generation();
    m_bekannt = true;
    m_pruefen = false;
}

bool TerminIndex::InPlaceAbgleichen(const TerminListe& liste)
{
    // The same entries as last time: only edits in place can have happened.
    if (liste.size() != m_eintraege.size())
        return false;
    constexpr std::size_t Vorlauf = 8;
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (i + Vorlauf < m_eintraege.size())
            __builtin_prefetch(liste[i + Vorlauf].get());
        Eintrag& e = m_eintraege[i];
        const TTermin& t = *liste[i];
        if (e.t != &t)
            return false;
        if (!GleichAbgelegt(e, t)) {
            Entfernen(e);
            e = Abbild(t, e.nummer);
            Ablegen(e);
        }
    }
    m_pruefen = false;
    return true;
}

long TerminIndex::Position(Nummer n) const
{
    const auto it = std::lower_bound(m_eintraege.begin(), m_eintraege.end(), n,
                                     [](const Eintrag& e, Nummer x) { return e.nummer < x; });
    return it != m_eintraege.end() && it->nummer == n ? static_cast<long>(it - m_eintraege.begin()) : -1;
}

const std::vector<TerminIndex::Nummer>* TerminIndex::SerienAmTag(int d)
{
    if (m_serien.empty())
        return nullptr;
    const int jahr = datum::ZuDatum(d).year();
    auto it = m_serienJahre.find(jahr);
    if (it == m_serienJahre.end()) {
        std::unordered_map<int, std::vector<Nummer>> tage;
        const int von = static_cast<int>(datum::AusDatum(QDate(jahr, 1, 1)));
        const int bis = static_cast<int>(datum::AusDatum(QDate(jahr, 12, 31)));
        for (Nummer n : m_serien) {
            const long i = Position(n);
            if (i >= 0)
                for (int tag : SerienterminTage(*m_eintraege[static_cast<std::size_t>(i)].t, von, bis))
                    tage[tag].push_back(n);
        }
        it = m_serienJahre.emplace(jahr, std::move(tage)).first;
    }
    const auto t = it->second.find(d);
    return t == it->second.end() ? nullptr : &t->second;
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
