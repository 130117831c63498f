// Reading an iCalendar file of n events into entries (line reader, zones,
// events, series): the reader stays linear, so 20 000 events take about ten
// times as long as 2 000. Every event has a zone, a folded title with an
// umlaut, and every tenth a weekly rule. The file is made once; each
// iteration reads it from its bytes. bench/icalimport_python.py sets both
// against python's icalendar parser on the same file (bench/tabelle.py
// shows that "Faktor").
#include "exchange/ical.h"
#include "exchange/icalserie.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <map>

namespace {

const QByteArray& Datei(int n)
{
    static std::map<int, QByteArray> vorrat;
    QByteArray& d = vorrat[n];
    if (!d.isEmpty())
        return d;
    d = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < n; ++i) {
        const QDate tag = QDate(2020, 1, 1).addDays(i % 700);
        d += "BEGIN:VEVENT\r\nUID:bank-" + QByteArray::number(i) + "\r\nDTSTART;TZID=America/New_York:"
             + tag.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T090000\r\nDTEND;TZID=America/New_York:"
             + tag.toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T100000\r\nSUMMARY:Termin Nummer "
             + QByteArray::number(i) + " mit einem l\xC3\xA4ngeren Titel, der an der Grenze von 75 Zeichen ge\r\n"
             + " faltet wird\r\n" + (i % 10 == 0 ? "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=20\r\n" : "")
             + "END:VEVENT\r\n";
    }
    d += "END:VCALENDAR\r\n";
    return d;
}

void BM_IcalImport(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray& datei = Datei(n);
    for (auto _ : state) {
        const ical::TiCalPackage paket = ical::Lesen(datei);
        const std::vector<TerminPtr> termine = ical::Termine(paket);
        if (paket.Items.size() != static_cast<std::size_t>(n))
            state.SkipWithError("unexpected number of events");
        benchmark::DoNotOptimize(termine);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The reader alone: the file's bytes into event records, without entries.
void BM_IcalLesen(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QByteArray& datei = Datei(n);
    for (auto _ : state) {
        const ical::TiCalPackage paket = ical::Lesen(datei);
        if (paket.Items.size() != static_cast<std::size_t>(n))
            state.SkipWithError("unexpected number of events");
        benchmark::DoNotOptimize(paket);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_IcalImport)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IcalLesen)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
