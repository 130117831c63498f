// Loading and saving termine.dat of an everyday mix of entries
// ("Alltagsmix") against their baselines: reading the same bytes alone, and
// writing the same number of bytes through the same atomic file writer
// (also once with the file synced to the disk, which safe saving adds).
// The counter "Faktor" of the load and save runs is the ratio to the
// baseline measured alternately in the same run; "Zeit_pro_Eintrag" should
// stay flat from 1 000 to 100 000. For comparison, parsing the file with
// QJsonDocument alone, and the look at an unchanged file that a later show
// of the main window makes instead of loading it.
#include "model/terminliste.h"
#include "platform/textdatei.h"
#include "store/codec.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <unistd.h>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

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
            t->setLinks(QStringLiteral("https://example.org/termin"));
        if (t->Typ == TypAufgabe)
            t->setListe(QStringLiteral("Einkauf"));
        if (t->Typ == TypSerie) {
            t->STconfi = 2001;
            t->STconfiNumber = 1;
            t->setSTException(QStringLiteral("-2014.05.10+2014.05.12"));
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

// The baselines, each as one step so that the paired benchmarks below can
// run them alternately with the operation they measure.
bool RohSchreiben(const QByteArray& inhalt)
{
    return textdatei::BytesSchreiben(DatenPfad + QLatin1String("roh.dat"), inhalt);
}

bool NurLesen()
{
    QFile f(DatenPfad + QLatin1String(kTermindateiName));
    return f.open(QIODevice::ReadOnly) && !f.readAll().isEmpty();
}

// What a save costs at least when the file must reach the disk: the bytes
// written to a new file, synced, put in place of the old one.
bool SchreibenMitSync(const QByteArray& inhalt)
{
    QSaveFile f(DatenPfad + QLatin1String("roh.dat"));
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size() || !f.flush())
        return false;
    if (::fsync(f.handle()) != 0)
        return false;
    return f.commit();
}

bool NurParsen()
{
    QFile f(DatenPfad + QLatin1String(kTermindateiName));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return QJsonDocument::fromJson(f.readAll()).isArray();
}

using Uhr = std::chrono::steady_clock;

// Runs the operation and its baseline alternately in every iteration (only
// the operation is timed by the framework) and reports their ratio
// "Faktor", so that a busy machine affects both alike.
template <typename Operation, typename Basis>
void Gepaart(benchmark::State& state, Operation operation, Basis basis)
{
    Uhr::duration zeitOperation{}, zeitBasis{};
    for (auto _ : state) {
        state.PauseTiming();
        const auto b0 = Uhr::now();
        if (!basis())
            state.SkipWithError("baseline failed");
        zeitBasis += Uhr::now() - b0;
        state.ResumeTiming();
        const auto o0 = Uhr::now();
        if (!operation())
            state.SkipWithError("operation failed");
        zeitOperation += Uhr::now() - o0;
    }
    state.counters["Faktor"] = std::chrono::duration<double>(zeitOperation).count()
        / std::max(std::chrono::duration<double>(zeitBasis).count(), 1e-9);
}

void BM_TermineSpeichern(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    if (bytes < 0)
        state.SkipWithError("preparing failed");
    const QByteArray roh(bytes, 'x');
    Gepaart(state, [] { return TermineSpeichern().ok; }, [&] { return RohSchreiben(roh); });
    Abschliessen(state, bytes);
}

void BM_SchreibenMitSync(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    const QByteArray roh(bytes, 'x');
    for (auto _ : state) {
        if (!SchreibenMitSync(roh))
            state.SkipWithError("writing failed");
    }
    Abschliessen(state, bytes);
}

void BM_RohesSchreiben(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    const QByteArray roh(bytes, 'x');
    for (auto _ : state) {
        if (!RohSchreiben(roh))
            state.SkipWithError("writing failed");
    }
    Abschliessen(state, bytes);
}

void BM_TermineLaden(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    if (bytes < 0)
        state.SkipWithError("preparing failed");
    Gepaart(state, [] { return TermineLaden().ok; }, NurLesen);
    Abschliessen(state, bytes);
}

// A later show of the main window with termine.dat unchanged on disk: the
// file's state is looked at, nothing is read. Its "Faktor" against reading
// the bytes alone should stay far below 1 and fall as the file grows.
void BM_TermineLadenUnveraendert(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    if (bytes < 0)
        state.SkipWithError("preparing failed");
    Gepaart(state, [] { return !TermineLadenWennGeaendert().geladen; }, NurLesen);
    Abschliessen(state, bytes);
}

void BM_NurLesen(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        if (!NurLesen())
            state.SkipWithError("reading failed");
    }
    Abschliessen(state, bytes);
}

void BM_NurParsen(benchmark::State& state)
{
    const qint64 bytes = Vorbereiten(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        if (!NurParsen())
            state.SkipWithError("parsing failed");
    }
    Abschliessen(state, bytes);
}

}  // namespace

// Each size runs all of them before the next size starts.
int main(int argc, char** argv)
{
    struct Lauf {
        const char* name;
        void (*lauf)(benchmark::State&);
        // A fixed number of iterations, 0 for the framework's choice: the
        // look at an unchanged file takes microseconds, and the framework
        // would repeat its paused baseline (reading the whole file) tens of
        // thousands of times to time it.
        benchmark::IterationCount wiederholungen = 0;
    };
    const Lauf laeufe[] = {
        {"BM_TermineSpeichern_Alltagsmix", BM_TermineSpeichern},
        {"BM_RohesSchreiben_Alltagsmix", BM_RohesSchreiben},
        {"BM_SchreibenMitSync_Alltagsmix", BM_SchreibenMitSync},
        {"BM_TermineLaden_Alltagsmix", BM_TermineLaden},
        {"BM_TermineLadenUnveraendert_Alltagsmix", BM_TermineLadenUnveraendert, 200},
        {"BM_NurLesen_Alltagsmix", BM_NurLesen},
        {"BM_NurParsen_Alltagsmix", BM_NurParsen},
    };
    for (const int n : {1000, 10000, 100000})
        for (const Lauf& l : laeufe) {
            auto* b = benchmark::RegisterBenchmark(l.name, l.lauf)->Arg(n)->Unit(benchmark::kMillisecond);
            if (l.wiederholungen > 0)
                b->Iterations(l.wiederholungen);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
