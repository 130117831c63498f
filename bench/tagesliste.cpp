// The refill of the day list after a change of entries, with the widest
// range (7 201 days) and a screen of rows measured again: with 1 000 and
// with 100 000 entries spread over twenty years around today.

#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"

#include <QApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void TermineAnlegen(int anzahl, int heute)
{
    // The fixed seed repeats the same series of offsets in each run, so timings of different runs
    // measure the same spread of entries around today.
    QRandomGenerator zufall(4711);
    TerminListe::Container termine;
    termine.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        auto t = std::make_shared<TTermin>();
        // One entry in fifty is yearly: 20 of 1 000 and 2 000 of 100 000.
        t->Typ = i % 50 == 0 ? TypJaehrlich : TypNormal;
        // bounded(7300) gives 0 to 7299, so the days run from heute - 3650 to heute + 3649. The
        // added 0, 0.25 or 0.5 is a time of day, and every third entry stays without one.
        t->DatumZeit = heute - 3650 + zufall.bounded(7300) + (i % 3) * 0.25;
        t->Text = QStringLiteral("Termin %1").arg(i);
        t->k = i % 5;
        termine.push_back(std::move(t));
    }
    AlleTermine.ersetzen(std::move(termine));
    TagCacheNeu();
}

void BM_NeuFuellen(benchmark::State& state)
{
    const int heute = datum::HeuteSerial();
    Heute = heute;
    TagVersatz = 0;
    HalbeSpanne = HalbeSpanneAusMonaten(240);
    AktuellesDesign.TagGenerell.I_HoehenBerechnung = 3;
    AktuellesDesign.TagGenerell.I_Standardhoehe = 20;
    AktuellesDesign.TermineInfos.TI_NormaleTermine.I_AbstandZumNaechsten = 14;
    AktuellesDesign.TermineInfos.TI_JaehrlicheTermine.I_AbstandZumNaechsten = 14;
    TermineAnlegen(static_cast<int>(state.range(0)), heute);

    TagesListe liste;
    liste.resize(500, 900);
    liste.show();
    BitBtn1Click(liste);
    // With 7 201 rows counted from 0, half the range (3 600) is the row in the middle.
    liste.setTopIndex(HalbeSpanne);
    liste.setCaretIndex(HalbeSpanne);
    // One refill before the loop keeps the work of the first fill out of the timing.
    CneuFuellenClick(liste);

    const TerminPtr geaendert = AlleTermine[AlleTermine.size() / 2];
    for (auto _ : state) {
        geaendert->Text += QLatin1Char('x');
        geaendert->changed();
        CneuFuellenClick(liste);
        benchmark::DoNotOptimize(liste.sichtbareAnzahl());
    }
    state.counters["Zeilen"] = liste.sichtbareAnzahl();
    // The list and the cache are global, so they are emptied for the next benchmark in the same
    // process.
    AlleTermine.clear();
    TagCacheNeu();
}

BENCHMARK(BM_NeuFuellen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The share of the day cache in the refill: clearing it after a change and
// building one day again.
void BM_CacheLeerenUndEinTag(benchmark::State& state)
{
    const int heute = datum::HeuteSerial();
    TermineAnlegen(static_cast<int>(state.range(0)), heute);
    // Building one day ahead of the loop leaves the first use of the new list untimed.
    GetTag(heute);
    const TerminPtr geaendert = AlleTermine[AlleTermine.size() / 2];
    for (auto _ : state) {
        geaendert->changed();
        TagCache.Clear();
        benchmark::DoNotOptimize(GetTag(heute));
    }
    AlleTermine.clear();
    TagCacheNeu();
}

BENCHMARK(BM_CacheLeerenUndEinTag)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // A platform chosen by the caller is kept. The default must be set before QApplication is
    // constructed, because the platform plugin is picked there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
