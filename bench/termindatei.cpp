// Loading and saving termine.dat against their baselines: parsing the same
// file with QJsonDocument alone, and writing the same number of bytes
// through the same atomic file writer. Goals: load <= 2x parse, save <= 2x
// raw write, and time per entry that stays flat from 1 000 to 100 000.
#include "model/terminliste.h"
#include "platform/textdatei.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& Ordner()
{
    static QTemporaryDir ordner;
    return ordner;
}

// A calendar of n entries of every kind with everyday texts.
void Erzeugen(std::size_t n)
{
    static const QString texte[] = {
        QStringLiteral("Zahnarzt Dr. Müller"), QStringLiteral("Geburtstag Oma [1941]"),
        QStringLiteral("Besprechung Projekt Nord, Raum 2.14"), QStringLiteral("Müll rausbringen"),
        QStringLiteral("Urlaub Gardasee"), QStringLiteral("Elternabend"),
    };
    const int typen[] = {TypNormal, TypNormal, TypNormal, TypJaehrlich, TypMehrtaegig, TypSerie, TypTagesfarbe,
                         TypAufgabe};
    TerminListe::Container v;
    v.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        auto t = std::make_shared<TTermin>();
        t->Typ = typen[i % std::size(typen)];
        t->DatumZeit = 41000 + static_cast<double>(i % 5000) + (i % 3 ? 0.395833333333 : 0);
        t->DatumZeitEnde = t->DatumZeit + 3;
        t->Text = texte[i % std::size(texte)];
        if (i % 5 == 0)
            t->Links = QStringLiteral("https://example.org/termin");
        if (t->Typ == TypAufgabe)
            t->Liste = QStringLiteral("Einkauf");
        if (t->Typ == TypSerie) {
            t->STconfi = 2001;
            t->STconfiNumber = 1;
            t->STException = QStringLiteral("-2014.05.10+2014.05.12");
        }
        t->Rev = static_cast<int>(i);
        t->k = static_cast<int>(i % 4);
        v.push_back(std::move(t));
    }
    AlleTermine.ersetzen(std::move(v));
}

// Prepares the data folder with a saved calendar of n entries and loads it,
// as the program has it after its start; returns the file size.
qint64 Vorbereiten(std::size_t n)
{
    DatenPfad = Ordner().path() + QLatin1Char('/');
    SpeichernGesperrt = false;
    UngespeicherteAenderungen = false;
    Erzeugen(n);
    if (!TermineSpeichern().ok || !TermineLaden().ok)
        return -1;
    return QFile(DatenPfad + QLatin1String(kTermindateiName)).size();
}

void Abschliessen(benchmark::State& state, qint64 bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["Zeit_pro_Eintrag"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["Dateigroesse"] = static_cast<double>(bytes);
}

void BM_TermineSpeichern(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    if (bytes < 0)
        state.SkipWithError("preparing failed");
    for (auto _ : state) {
        if (!TermineSpeichern().ok)
            state.SkipWithError("saving failed");
    }
    Abschliessen(state, bytes);
}

void BM_RohesSchreiben(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    const QByteArray inhalt(bytes, 'x');
    const QString pfad = DatenPfad + QLatin1String("roh.dat");
    for (auto _ : state) {
        if (!textdatei::BytesSchreiben(pfad, inhalt))
            state.SkipWithError("writing failed");
    }
    Abschliessen(state, bytes);
}

void BM_TermineLaden(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    if (bytes < 0)
        state.SkipWithError("preparing failed");
    for (auto _ : state) {
        if (!TermineLaden().ok)
            state.SkipWithError("loading failed");
    }
    Abschliessen(state, bytes);
}

void BM_NurParsen(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    const QString pfad = DatenPfad + QLatin1String(kTermindateiName);
    for (auto _ : state) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("reading failed");
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        benchmark::DoNotOptimize(doc.isArray());
    }
    Abschliessen(state, bytes);
}

void Groessen(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_TermineSpeichern)->Apply(Groessen);
BENCHMARK(BM_RohesSchreiben)->Apply(Groessen);
BENCHMARK(BM_TermineLaden)->Apply(Groessen);
BENCHMARK(BM_NurParsen)->Apply(Groessen);

BENCHMARK_MAIN();
