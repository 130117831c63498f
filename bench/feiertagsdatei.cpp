// A data folder whose additional.hol holds 1 000 and 100 000 rows (the
// larger about 3 MB, below the reader's limit): the settings window made
// over it, as at the start (holiday tables read, the choice list of
// further days filled with every row's check box and the stored ticks put
// back), then the holiday texts of a month of days. A ratio near 100
// between the two sizes means that reading and listing grow with the file.
#include "dialogs/einstellungsfenster.h"
#include "model/feiertage.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"
#include "qtlauf.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

QTemporaryDir& Ordner()
{
    static QTemporaryDir ordner;
    return ordner;
}

// The data folder of n rows, made on first use.
QString Vorbereiten(int n)
{
    const QString ordner = Ordner().filePath(QStringLiteral("daten%1/").arg(n));
    if (QFile::exists(ordner + QStringLiteral("additional.hol")))
        return ordner;
    QByteArray hol("Name\0Datum\0Wochentag\0Versatz\0Hinweis\0Alle\x01", 43);
    for (int i = 0; i < n; ++i)
        hol += QStringLiteral("Sondertag %1").arg(i).toUtf8() + '\0'
               + QStringLiteral("%1.%2").arg(i % 28 + 1).arg(i % 12 + 1).toUtf8() + QByteArray("\0" "0\0" "0\0\0" "1\x01", 8);
    QDir().mkpath(ordner);
    if (!textdatei::BytesSchreiben(ordner + QStringLiteral("additional.hol"), hol)
        || !textdatei::BytesSchreiben(ordner + QStringLiteral("settings41.ini"),
                                      "[Form3]\r\nAdditionalFT_Hint=" + QByteArray(n, '1') + "\r\n"))
        return {};
    return ordner;
}

void BM_Feiertagsdatei(benchmark::State& state)
{
    const QString ordner = Vorbereiten(static_cast<int>(state.range(0)));
    if (ordner.isEmpty()) {
        state.SkipWithError("Datenordner nicht angelegt");
        return;
    }
    DatenPfad = ordner;
    IniSpeicher speicher;
    speicher.DateiSetzen(ordner + QStringLiteral("settings41.ini"));
    const double erster = datum::AusDatum(QDate(2027, 3, 1));
    for (auto _ : state) {
        auto fenster = std::make_unique<TForm3>(&speicher);
        for (int d = 0; d < 31; ++d)
            benchmark::DoNotOptimize(FeiertagsText(erster + d));
    }
    FeiertagsTabellenErzeugen();
}
BENCHMARK(BM_Feiertagsdatei)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return QtBenchmarksAusfuehren<QApplication>(argc, argv);
}
