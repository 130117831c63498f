#pragma once
// Building one day for display, and the day cache.
//
// Every window asks for a day by date with GetTag. Built days stay in the
// day cache until the next change clears it (TagCache.Clear()); a day that
// someone still holds stays valid after that, it is never rebuilt in place.
// Days are found through a date index of the global entry list, which
// follows every change: list changes through AlleTermine's generation,
// entries edited in place through TerminGeaendert (TTermin::changed).

#include "model/hashlist.h"
#include "model/termin.h"

#include <QString>
#include <QStringList>

class TTagCache : public THashList<TagPtr> {
public:
    TTagCache();
    // Releases the cache's hold on its days.
    void Clear();
};

// Tells the date index that an entry may have been edited in place; the
// next day built first files it anew. Every edit of an entry's dates, kind,
// deletion mark or series rule announces itself this way (TTermin::changed
// does it), before the day cache is cleared.
void TerminGeaendert(const TTermin& t);

// The day cache, keyed by the date "dd.mm.yyyy".
extern TTagCache TagCache;

// Starts a new, empty cache (after the entry file is loaded).
void TagCacheNeu();

// The day of the whole-day part of Datum, from the cache or newly built.
TagPtr GetTag(double Datum);

// Fills a day through the date index.
void TagFuellen(TTag& Tag, double Datum);
// Fills a day by one plain pass over the whole global list; gives the same
// days in the same order as TagFuellen.
void TagFuellenDurchlauf(TTag& Tag, double Datum);
// Whether an entry is listed on day d (day serial) by its kind's rule.
bool TerminAmTag(const TTermin& t, int d);

// Names (without path) of the "*.txt" files of the data folder.
extern QStringList NotizDateien;
// Appends the names of every "*.txt" file of the folder (with trailing
// "/"); callers clear NotizDateien first. Callers pass DatenPfad.
void NotizDateienEinlesen(const QString& ordner);
