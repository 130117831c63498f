// The backup archive of a data folder whose termine.dat holds 1 000 and
// 100 000 entries of an everyday mix (written by the kalendererzeuger tool
// beside this program), as the automatic backup makes it while the window
// waits. "Faktor": the archive against its baseline, measured alternately
// in the same run: the same files read and their bytes written once
// through the same write path, uncompressed.
#include "platform/textdatei.h"
#include "store/sicherung.h"
#include "qtlauf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QTemporaryDir& Ordner()
{
    static QTemporaryDir ordner;
    return ordner;
}

QString DatenOrdner(int n)
{
    return Ordner().filePath(QStringLiteral("daten%1").arg(n));
}

// The data folder of n entries, made on first use.
bool Vorbereiten(int n)
{
    const QString ordner = DatenOrdner(n);
    if (QFile::exists(ordner + QStringLiteral("/termine.dat")))
        return true;
    if (!QDir().mkpath(ordner) || !textdatei::BytesSchreiben(ordner + QStringLiteral("/settings41.ini"), "[Form3]\r\n"))
        return false;
    const QString erzeuger = QCoreApplication::applicationDirPath() + QStringLiteral("/kalendererzeuger");
    return QProcess::execute(erzeuger, {QString::number(n), ordner + QStringLiteral("/termine.dat")}) == 0;
}

bool Kopieren(const QString& ordner)
{
    QByteArray alles;
    for (const QString& name : SicherungsDateien(ordner)) {
        QFile f(QDir(ordner).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return false;
        alles += f.readAll();
    }
    return textdatei::BytesSchreiben(Ordner().filePath(QStringLiteral("kopie.dat")), alles);
}

using Uhr = std::chrono::steady_clock;

// Each iteration times gemessen(ordner, archiv) and, with the clock of the
// benchmark paused, basis(ordner, archiv), on the data folder of
// state.range(0) entries; "Faktor" is the ratio of the two times.
template <typename Gemessen, typename Basis>
void Abwechselnd(benchmark::State& state, Gemessen gemessen, Basis basis)
{
    const int n = static_cast<int>(state.range(0));
    if (!Vorbereiten(n)) {
        state.SkipWithError("kalendererzeuger failed");
        return;
    }
    const QString ordner = DatenOrdner(n);
    const QString archiv = Ordner().filePath(QStringLiteral("sicherung.zip"));
    Uhr::duration zeitGemessen{}, zeitBasis{};
    for (auto _ : state) {
        const auto g0 = Uhr::now();
        if (!gemessen(ordner, archiv))
            state.SkipWithError("measured step failed");
        zeitGemessen += Uhr::now() - g0;
        state.PauseTiming();
        const auto b0 = Uhr::now();
        if (!basis(ordner, archiv))
            state.SkipWithError("baseline failed");
        zeitBasis += Uhr::now() - b0;
        state.ResumeTiming();
    }
    state.counters["Faktor"] = std::chrono::duration<double>(zeitGemessen).count()
        / std::chrono::duration<double>(zeitBasis).count();
    state.counters["Archiv_MB"] = static_cast<double>(QFile(archiv).size()) / (1024.0 * 1024.0);
}

bool Sichern(const QString& ordner, const QString& archiv)
{
    return CreateBackup(archiv, ordner).ok;
}

void BM_Sicherung(benchmark::State& state)
{
    Abwechselnd(state, Sichern, [](const QString& ordner, const QString&) { return Kopieren(ordner); });
}

BENCHMARK(BM_Sicherung)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What of an automatic backup runs on the window's thread: reading the
// files into memory; compressing and writing the archive run beside it.
// "Faktor": that share against the whole backup, measured alternately in
// the same run.
void BM_SicherungImFenster(benchmark::State& state)
{
    Abwechselnd(
        state, [](const QString& ordner, const QString&) { return SicherungsInhaltLesen(ordner).fehler.isEmpty(); },
        Sichern);
}

BENCHMARK(BM_SicherungImFenster)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return QtBenchmarksAusfuehren<QCoreApplication>(argc, argv);
}
