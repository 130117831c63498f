// The search window with an everyday mix of entries ("Alltagsmix", about
// one in eight containing the searched word "Treffen"): the matching alone,
// and a search as the user sees it, from OK until the hit list shows its
// rows (filled, the last hit selected, the shown rows measured and painted).
// 1 000 and 100 000 entries; the hits grow with the entries, the shown rows
// do not.

#include "dialogs/suchfenster.h"
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/programmordner.h"
#include "store/datenordner.h"
#include "qtlauf.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void TermineAnlegen(int anzahl)
{
    static const QString anlaesse[] = {QStringLiteral("Zahnarzt"), QStringLiteral("Besprechung"),
                                       QStringLiteral("Elternabend"), QStringLiteral("Geburtstag Oma"),
                                       QStringLiteral("Müll rausbringen"), QStringLiteral("Chorprobe"),
                                       QStringLiteral("Übergabe Büro")};
    const int heute = datum::HeuteSerial();
    QRandomGenerator zufall(12);
    TerminListe::Container termine;
    termine.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        auto t = std::make_shared<TTermin>();
        t->Typ = i % 10 == 0 ? TypJaehrlich : TypNormal;
        t->DatumZeit = heute - 3650 + zufall.bounded(7300) + (i % 3) * 0.25;
        t->Text = (zufall.bounded(8) == 0 ? QStringLiteral("Treffen ") : QString())
            + anlaesse[zufall.bounded(static_cast<int>(std::size(anlaesse)))] + QStringLiteral(" %1").arg(i % 40);
        termine.push_back(std::move(t));
    }
    AlleTermine.ersetzen(std::move(termine));
    TagCacheNeu();
}

void BM_TermineSuchen_Alltagsmix(benchmark::State& state)
{
    TermineAnlegen(static_cast<int>(state.range(0)));
    std::size_t treffer = 0;
    for (auto _ : state)
        treffer = TermineSuchen(AlleTermine.alle(), QStringLiteral("treffen"), Qt::CaseInsensitive, {}).size();
    state.counters["Treffer"] = static_cast<double>(treffer);
    AlleTermine.clear();
    TagCacheNeu();
}

BENCHMARK(BM_TermineSuchen_Alltagsmix)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SucheBisListe_Alltagsmix(benchmark::State& state)
{
    QTemporaryDir ordner;
    DatenPfad = ordner.path() + QLatin1Char('/');
    AppPfad = programmordner::Pfad();
    if (DesignLaden(AppPfad, QStringLiteral("Hell"), AktuellesDesign) != DesignLadeErgebnis::Geladen)
        state.SkipWithError("design not loaded");
    TermineAnlegen(static_cast<int>(state.range(0)));
    // The date index is built, as in the program once its window shows days.
    GetTag(datum::HeuteSerial());
    TForm12 fenster(nullptr);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    QApplication::processEvents();
    fenster.SuchText->setText(QStringLiteral("treffen"));
    for (auto _ : state) {
        // Every search starts from a cleared day cache, as after a change.
        state.PauseTiming();
        TagCache.Clear();
        state.ResumeTiming();
        fenster.SuchKnopfClick();
        fenster.SucheC->viewport()->repaint();
    }
    state.counters["Treffer"] = fenster.TrefferAnzahl();
    state.counters["GebauteTage"] = TagCache.Count();
    AlleTermine.clear();
    TagCacheNeu();
}

BENCHMARK(BM_SucheBisListe_Alltagsmix)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return QtBenchmarksAusfuehren<QApplication>(argc, argv);
}
