// Building every day of a year (2024, 366 days) with 1 000, 10 000 and
// 100 000 entries in the global list. The list is that of a long-used
// calendar: 1 000 entries of every kind around the shown years (among them
// yearly entries and series), and a history of older, finished entries that
// grows with the list (appointments, tasks, multi-day entries, day colours,
// holidays, deleted entries and series that ended long ago). So the days of
// 2024 hold the same entries at every size. The goal: a day costs in
// proportion to the entries that fall on it, so the year at 100 000 entries
// takes at most three times as long as at 1 000. "Duenn": the 1 000 entries
// spread over 2022 to 2025; "Dicht": the 1 000 entries all in 2024, every
// day with two or three of them (and the occurrences of their series).
// "ErsteTage": the first days after a load, from December into January.

#include "model/feiertage.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/programmordner.h"
#include "qtlauf.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDate>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int Kern = 1000;

TerminPtr zufallsTermin(QRandomGenerator& zufall, int von, int bis, bool wiederkehrend, int nummer)
{
    auto t = std::make_shared<TTermin>();
    const int art = zufall.bounded(wiederkehrend ? 100 : 94);
    const int tag = zufall.bounded(von, bis);
    t->DatumZeit = tag + (zufall.bounded(2) ? zufall.bounded(96) / 96.0 : 0.0);
    t->Text = QStringLiteral("Eintrag %1").arg(nummer);
    if (art < 80) {
        t->Typ = TypNormal;
    } else if (art < 85) {
        t->Typ = TypAufgabe;
        t->checkable = zufall.bounded(2) == 1;
    } else if (art < 88) {
        t->Typ = TypMehrtaegig;
        t->DatumZeitEnde = tag + zufall.bounded(1, 14);
    } else if (art < 90) {
        t->Typ = TypTagesfarbe;
        t->DatumZeitEnde = tag + zufall.bounded(1, 30);
    } else if (art < 91) {
        t->Typ = TypFeiertag;
    } else if (art < 93) {
        t->Typ = TypSerie;
        static const int regeln[] = {0, 1, 2, 1100, 2710, 3000, 3004, 3007};
        t->STconfi = regeln[zufall.bounded(static_cast<int>(std::size(regeln)))];
        t->STconfiNumber = zufall.bounded(1, 4);
        t->checkable = true;
        t->DatumZeitEnde = tag + zufall.bounded(30, 3 * 365);
        if (!wiederkehrend)
            t->DatumZeitEnde = std::min(t->DatumZeitEnde, static_cast<double>(bis));
    } else if (art < 94) {
        t->Typ = TypNormal;
        t->del = 1;
    } else if (art < 97) {
        t->Typ = TypJaehrlich;
    } else {
        t->Typ = TypSerie;
        t->STconfi = zufall.bounded(2) ? 3000 + zufall.bounded(9) : 1000 + 100 * zufall.bounded(8);
        t->STconfiNumber = zufall.bounded(1, 5);
    }
    return t;
}

void listeFuellen(int anzahl, bool dicht)
{
    QRandomGenerator zufall(2024);
    const int historie = static_cast<int>(datum::AusDatum(QDate(1925, 1, 1)));
    const int kern = static_cast<int>(datum::AusDatum(QDate(2022, 1, 1)));
    const int ende = static_cast<int>(datum::AusDatum(QDate(2026, 1, 1)));
    TerminListe::Container liste;
    liste.reserve(static_cast<std::size_t>(anzahl));
    const int jahr = static_cast<int>(datum::AusDatum(QDate(2024, 1, 1)));
    for (int i = 0; i < anzahl; ++i) {
        if (i >= Kern)
            liste.push_back(zufallsTermin(zufall, historie, kern - 400, false, i));
        else if (dicht)
            liste.push_back(zufallsTermin(zufall, jahr + i % 366, jahr + i % 366 + 1, true, i));
        else
            liste.push_back(zufallsTermin(zufall, kern, ende, true, i));
    }
    // The history comes first in the file, as it was entered first.
    std::rotate(liste.begin(), liste.begin() + std::min(anzahl, Kern), liste.end());
    AlleTermine.ersetzen(std::move(liste));
}

void vorbereiten(int anzahl, bool dicht = false)
{
    FeiertageLaden(programmordner::Pfad(), QStringLiteral("Deutschland.hol"), 1,
                   QStringLiteral("1111"), QString(40, QLatin1Char('1')));
    listeFuellen(anzahl, dicht);
    TagCacheNeu();
}

const int jahresAnfang = static_cast<int>(datum::AusDatum(QDate(2024, 1, 1)));

// The day list's road: a change clears the cache, then every day is asked for.
void JahrAufbauen(benchmark::State& state, bool dicht)
{
    vorbereiten(static_cast<int>(state.range(0)), dicht);
    std::size_t eintraege = 0;
    for (auto _ : state) {
        TagCache.Clear();
        for (int d = jahresAnfang; d < jahresAnfang + 366; ++d)
            eintraege += GetTag(d)->termine.size();
    }
    benchmark::DoNotOptimize(eintraege);
    state.counters["Eintraege/Tag"] = static_cast<double>(eintraege) / static_cast<double>(state.iterations()) / 366.0;
}

void BM_JahrAufbauen_Duenn(benchmark::State& state)
{
    JahrAufbauen(state, false);
}

void BM_JahrAufbauen_Dicht(benchmark::State& state)
{
    JahrAufbauen(state, true);
}

// What an edit in place costs before any day is built: the edited entry
// announces itself, the cache is cleared and the first day built files the
// entry anew; the other entries are not looked at.
void BM_AenderungPruefen_Duenn(benchmark::State& state)
{
    vorbereiten(static_cast<int>(state.range(0)));
    const TerminPtr geaendert = AlleTermine[AlleTermine.size() / 2];
    std::size_t eintraege = 0;
    double schritt = 1;
    for (auto _ : state) {
        geaendert->DatumZeit += schritt;
        schritt = -schritt;
        geaendert->changed();
        TagCache.Clear();
        eintraege += GetTag(jahresAnfang)->termine.size();
    }
    benchmark::DoNotOptimize(eintraege);
}

// What the start pays for its first days: the index is filed anew from the
// loaded list, then the four weeks the window shows are built.
void BM_ErsteTage_Duenn(benchmark::State& state)
{
    vorbereiten(static_cast<int>(state.range(0)));
    const int erster = jahresAnfang + 345;
    std::size_t eintraege = 0;
    for (auto _ : state) {
        TagCacheNeu();
        for (int d = erster; d < erster + 28; ++d)
            eintraege += GetTag(d)->termine.size();
    }
    benchmark::DoNotOptimize(eintraege);
}

// The same year by one plain pass over the whole list per day, for comparison.
void BM_JahrDurchlauf_Duenn(benchmark::State& state)
{
    vorbereiten(static_cast<int>(state.range(0)));
    std::size_t eintraege = 0;
    for (auto _ : state) {
        for (int d = jahresAnfang; d < jahresAnfang + 366; ++d) {
            TTag tag;
            TagFuellenDurchlauf(tag, d);
            eintraege += tag.termine.size();
        }
    }
    benchmark::DoNotOptimize(eintraege);
}

BENCHMARK(BM_JahrAufbauen_Duenn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JahrAufbauen_Dicht)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AenderungPruefen_Duenn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ErsteTage_Duenn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JahrDurchlauf_Duenn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return QtBenchmarksAusfuehren<QCoreApplication>(argc, argv);
}
