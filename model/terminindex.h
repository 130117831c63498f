#pragma once
// An index of the global entry list by date, so that building a day costs
// in proportion to the entries that fall on it instead of the whole list.
//
// Every entry gets an order number that grows with its position in the
// list; a day's candidates are put back into that order, so the index lists
// exactly the entries a plain pass over the list would, in the same order.
// The index follows the list by a merge against what it last saw: entries
// kept keep their number and are re-filed only when their days or kind
// changed, entries appended get new numbers, so a typical change (an edit,
// a new or deleted entry) re-files only the entries it touched. Entries
// edited in place are announced one by one (every edit marks its entry as
// changed), so that an edit costs no walk over the whole list. An entry is
// filed by the days of its dates, so an edit that keeps its days (a new
// time of day, a new text) files nothing anew.
// A list filed from empty (after a load) is filed in one pass, each day's
// list made in one piece. What only some uses need is worked out on first
// need: the series occurrences month by month, the table of addresses at
// the first announced edit. So the first filing of a large list does no
// more than file it.

#include "model/terminliste.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class TerminIndex {
public:
    // Order numbers. They are 32 bits, to keep the index small; when a
    // filing could run past the highest, the index starts afresh and files
    // the list from 1 (hoechste is lowered by tests only; the list never
    // holds more entries than that).
    using Nummer = std::uint32_t;
    explicit TerminIndex(Nummer hoechste = std::numeric_limits<Nummer>::max()) : m_hoechste(hoechste) {}

    // Notes that an entry may have been edited in place; the next
    // Abgleichen files it anew if its days, kind or rule changed. Entries
    // that are not in the list are passed over.
    void Geaendert(const TTermin* t);
    // Forgets everything; the next use files every entry anew.
    void Vergessen();

    // Brings the index in step with the list when it changed. Afterwards
    // the index's entries line up with the list's positions.
    void Abgleichen(const TerminListe& liste);

    // The entries of the list (the one last given to Abgleichen) that may
    // fall on day d, in list order (not yet tested against the kinds' rules).
    std::vector<TerminPtr> Kandidaten(const TerminListe& liste, int d);

private:
    // What a series' occurrences follow besides its days, in a block of its
    // own, since most entries are no series.
    struct Serienregel {
        int stconfi = 0;
        int stnummer = 0;
        bool checkable = false;
        QString stexception;
    };
    // What the index knows of an entry: what decides where it is filed, in
    // one flat record of 32 bytes, since every entry is compared after
    // every change. Entries are filed by day, and a series' occurrences
    // follow the days of its dates too, so the days are kept, not the dates.
    struct Eintrag {
        const TTermin* t = nullptr;
        Nummer nummer = 0;
        int start = 0;  // the days of DatumZeit and DatumZeitEnde as filed
        int ende = 0;
        std::int16_t typ = 0;
        bool geloescht = false;  // del is 1
        std::unique_ptr<const Serienregel> regel;  // series only
        // The last day of an entry filed by day: its end for ranges, else
        // its start.
        int letzterTag() const;
    };
    // Where an entry is filed.
    enum class Ablage { Keine, Tage, Jaehrlich, Lang, Serie };
    static Ablage AblageVon(const Eintrag& e);

    static Eintrag Abbild(const TTermin& t, Nummer nummer);
    static bool GleichAbgelegt(const Eintrag& a, const TTermin& t);
    void GemeldeteAbgleichen();
    bool AlleInPlaceAbgleichen(const TerminListe& liste);
    void Neuablegen(Eintrag& e, const TTermin& t);
    void Ablegen(const Eintrag& e);
    // Files every entry of the list when the index holds none.
    void AllesAblegen(const TerminListe& liste);
    // Files the list against alt, the entries filed last time.
    void Zusammenfuehren(std::vector<Eintrag>& alt, const TerminListe& liste);
    void Entfernen(const Eintrag& e);
    // Position of an entry in the list, or -1.
    long Position(Nummer n) const;

    std::vector<Eintrag> m_eintraege;  // in list order, numbers ascending
    Nummer m_hoechste;
    Nummer m_naechste = 0;
    unsigned long long m_generation = 0;
    bool m_bekannt = false;

    // The list's entries by address, to find an announced entry without
    // touching it: an address that is not here may point to an entry that
    // is gone. Made from m_eintraege when the first announced edit is
    // looked at, kept in step by every filing from then on.
    std::unordered_map<const TTermin*, Nummer> m_nummern;
    bool m_nummernGefuellt = false;
    void NummernFuellen();
    std::vector<const TTermin*> m_gemeldet;
    // Announced too many to list one by one: every entry is compared.
    bool m_allePruefen = false;

    std::unordered_map<int, std::vector<Nummer>> m_tage;   // kinds 0, 3, 10 and short ranges by day
    std::unordered_map<int, std::vector<Nummer>> m_jaehrlich;  // yearly by month * 32 + day
    std::vector<Nummer> m_lang;     // ranges too long to file day by day
    std::vector<Nummer> m_serien;   // series entries
    // Series occurrences of a month, by day of the month (index 0 = the
    // 1st), keyed by the month's first day; worked out when a day of that
    // month is first asked for and dropped when a series changes.
    std::map<int, std::vector<std::vector<Nummer>>> m_serienMonate;
    const std::vector<Nummer>* SerienAmTag(int d);
};
