/*
 * Builds the data of a day on demand and keeps it under its formatted date. GetTag looks in
 * TagCache first and on a miss has TagFuellen set the general day data and then insert the
 * matching entries. TagFuellen takes candidates from the entry index, TagFuellenDurchlauf goes
 * through all of AlleTermine, and TerminAmTag decides in both. Cached days are not recomputed, so
 * a change to what they were built from shows only after TagCacheNeu.
 */
#include "model/tagcache.h"

#include "model/astronomie.h"
#include "model/feiertage.h"
#include "model/serien.h"
#include "model/terminindex.h"
#include "model/terminliste.h"
#include "platform/datum.h"

#include <QDir>

namespace {

// Many more buckets than the days the cache ever holds: a lookup is one
// hash and nearly always a single key comparison.
constexpr int TagCacheBuckets = 100000;

// Created on first use, so it does not depend on the initialisation order of globals.
TerminIndex& index()
{
    static TerminIndex i;
    return i;
}

// Everything of a day except its entries.
void tagKopfFuellen(TTag& tag, int d)
{
    const QDate q = datum::ZuDatum(d);
    tag.date = d;
    tag.feiertagstext = FeiertagsText(d);
    tag.feiertag = false;
    tag.jahrestag = q.dayOfYear();
    tag.kalenderwoche = q.weekNumber();
    tag.termine.clear();
    tag.mondphase = Mondphase(d);
    // Looks only in the names already read into NotizDateien, not on disk; a note for 5 March 2024
    // is matched by its ISO date plus ".txt", in either case.
    tag.notizfileavailable = NotizDateien.contains(datum::FormatIso(q) + QStringLiteral(".txt"), Qt::CaseInsensitive);
}

}  // namespace

TTagCache::TTagCache() : THashList<TagPtr>(TagCacheBuckets) {}

void TTagCache::Clear()
{
    THashList<TagPtr>::Clear();
}

void TerminGeaendert(const TTermin& t)
{
    index().Geaendert(&t);
}

TTagCache TagCache;
QStringList NotizDateien;

void TagCacheNeu()
{
    // Days already handed out stay alive through their shared pointers but are no longer the ones
    // GetTag returns.
    TagCache.Clear();
    index().Vergessen();
}

bool TerminAmTag(const TTermin& t, int d)
{
    if (t.del == 1)
        return false;
    switch (t.Typ) {
    case TypNormal:
    case TypFeiertag:
        return datum::Tag(t.DatumZeit) == d;
    case TypAufgabe:
        // A task without checkable appears on no day.
        return t.checkable && datum::Tag(t.DatumZeit) == d;
    case TypJaehrlich:
        return datum::FormatDatum(datum::Tag(t.DatumZeit)).left(5) == datum::FormatDatum(d).left(5);
    case TypMehrtaegig:
    case TypTagesfarbe:
        // Both the first and the last day count.
        return datum::Tag(t.DatumZeit) <= d && d <= datum::Tag(t.DatumZeitEnde);
    case TypSerie:
        return SerienterminAmTag(t, d);
    default:
        return false;
    }
}

void TagFuellenDurchlauf(TTag& Tag, double Datum)
{
    const int d = datum::Tag(Datum);
    tagKopfFuellen(Tag, d);
    for (const TerminPtr& t : AlleTermine)
        if (TerminAmTag(*t, d))
            Tag.sortiertEinfuegen(t);
}

void TagFuellen(TTag& Tag, double Datum)
{
    const int d = datum::Tag(Datum);
    const int jahr = datum::ZuDatum(d).year();
    // The index files series by year in the four-digit years the exception
    // tokens are written in; other years take the plain pass.
    if (jahr < 1000 || jahr > 9999) {
        TagFuellenDurchlauf(Tag, d);
        return;
    }
    tagKopfFuellen(Tag, d);
    // Brings the index in line with the entry list before candidates are taken from it.
    index().Abgleichen(AlleTermine);
    for (const TerminPtr& t : index().Kandidaten(AlleTermine, d))
        if (TerminAmTag(*t, d))
            Tag.sortiertEinfuegen(t);
}

TagPtr GetTag(double Datum)
{
    const int d = datum::Tag(Datum);
    // Made from the whole day, so all times of one day share an entry.
    const QString schluessel = datum::FormatDatum(d);
    TagPtr tag;
    if (TagCache.Find(schluessel, tag))
        return tag;
    tag = std::make_shared<TTag>();
    TagFuellen(*tag, d);
    tag->date = d;
    // Added only once filled, so an exception while filling leaves no half-built day in the cache.
    // Add throws on an existing key, which the failed Find has ruled out.
    TagCache.Add(schluessel, tag);
    return tag;
}

void NotizDateienEinlesen(const QString& ordner)
{
    const QDir dir(ordner);
    // Appends bare file names to those already there; the list is not emptied first.
    NotizDateien += dir.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
}
