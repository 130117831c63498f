// Merging a server answer of n records into n local entries (the goal:
// 100 000 into 100 000 in under 0.5 s):
// half of the records bring newer revisions of local entries, half are new.
// The answer is made once; each iteration parses, decrypts and merges it.
#include "model/termin.h"
#include "store/codec.h"
#include "sync/abgleich.h"

#include <benchmark/benchmark.h>
#include <map>

namespace {

const QString kPasswort = QStringLiteral("Daten-Passwort");

struct Daten {
    TerminListe::Container lokal;
    QByteArray antwort;
};

const Daten& Vorbereitet(int n)
{
    static std::map<int, Daten> vorrat;
    Daten& d = vorrat[n];
    if (!d.lokal.empty())
        return d;
    d.lokal.reserve(static_cast<std::size_t>(n));
    std::vector<TerminPtr> empfangen;
    empfangen.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto t = std::make_shared<TTermin>();
        t->DatumZeit = 46000 + i % 700;
        t->Text = QStringLiteral("Lokaler Termin Nummer %1").arg(i);
        t->Rev = i + 1;
        d.lokal.push_back(t);

        auto r = std::make_shared<TTermin>(*t);
        if (i % 2 == 0) {
            r->Text = QStringLiteral("Geändert auf einem anderen Rechner %1").arg(i);
        } else {
            r->TUID = ZufallsID();
            r->Text = QStringLiteral("Neu von einem anderen Rechner %1").arg(i);
        }
        r->Rev = n + i + 1;
        empfangen.push_back(r);
    }
    d.antwort = TermineToJSONArray(empfangen, true, kPasswort);
    return d;
}

void BM_SyncMerge(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Daten& d = Vorbereitet(n);
    for (auto _ : state) {
        synchron::AbgleichErgebnis e = synchron::Abgleichen(d.antwort, d.lokal, kPasswort);
        if (e.termine.size() != static_cast<std::size_t>(n + n / 2))
            state.SkipWithError("unexpected merge result");
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// The smaller sizes show that the time grows linearly with the records.
BENCHMARK(BM_SyncMerge)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
