/*
 * Remembers where the last paints put each entry and its zones, and answers which of them lies at
 * a point. A row is opened with zeileBeginnen, which drops outdated records, and then filled with
 * eintragen; the order of those calls is the order treffer searches.
 */
#include "daylist/trefferkarte.h"

#include <algorithm>

Trefferkarte TageslistenTreffer;

void Trefferkarte::leeren()
{
    m_zeilen.clear();
    m_treffer.clear();
}

void Trefferkarte::zeileBeginnen(int datum, const QRect& zeile)
{
    std::vector<int> weg;
    // If day 100 was drawn at y 0 to 19 and day 101 is now painted at y 10 to 29, the rows overlap
    // and day 100 goes, together with its records below.
    std::erase_if(m_zeilen, [&](const Zeile& z) {
        const bool fort = z.datum == datum || z.rect.intersects(zeile);
        if (fort)
            weg.push_back(z.datum);
        return fort;
    });
    // The day itself is added even if it had no row yet, so records entered without one go too.
    weg.push_back(datum);
    std::erase_if(m_treffer, [&](const Treffer& t) {
        return std::find(weg.begin(), weg.end(), t.datum) != weg.end();
    });
    m_zeilen.push_back({datum, zeile});
}

void Trefferkarte::eintragen(int datum, const TerminPtr& termin, int index, TrefferZone zone, const QRect& rect)
{
    if (rect.isEmpty())
        return;
    m_treffer.push_back({datum, termin, index, zone, rect});
}

std::optional<Treffer> Trefferkarte::treffer(int datum, const QPoint& p) const
{
    for (const Treffer& t : m_treffer) {
        if (t.datum != datum || t.zone != TrefferZone::Eintrag || !t.rect.contains(p))
            continue;
        // Entry and index stay; only zone and rectangle are replaced. A box or link therefore
        // counts only where it overlaps the entry's own rectangle.
        Treffer ergebnis = t;
        for (const Treffer& z : m_treffer) {
            if (z.datum == datum && z.termin == t.termin && z.index == t.index
                && (z.zone == TrefferZone::Link || z.zone == TrefferZone::Haken) && z.rect.contains(p)) {
                ergebnis.zone = z.zone;
                ergebnis.rect = z.rect;
                break;
            }
        }
        return ergebnis;
    }
    return std::nullopt;
}

bool Trefferkarte::notizAn(int datum, const QPoint& p) const
{
    return std::any_of(m_treffer.begin(), m_treffer.end(), [&](const Treffer& t) {
        return t.datum == datum && t.zone == TrefferZone::Notiz && t.rect.contains(p);
    });
}

std::optional<Treffer> Trefferkarte::zoneVon(int datum, const TTermin* termin, TrefferZone zone) const
{
    for (const Treffer& t : m_treffer)
        if (t.datum == datum && t.termin.get() == termin && t.zone == zone)
            return t;
    return std::nullopt;
}

QRect Trefferkarte::zeile(int datum) const
{
    for (const Zeile& z : m_zeilen)
        if (z.datum == datum)
            return z.rect;
    return {};
}
