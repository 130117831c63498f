// The refill of the day list after a change of entries, with the widest
// range (7 201 days) and a screen of rows measured again. The shown range
// holds the same 1 000 entries at every size ("1000ImBereich"); the rest of
// a larger list is an older stock before the range ("Altbestand"), so 1 000
// and 100 000 entries compare the same screen of rows. And one change as the
// user makes it: the edited entry saved to termine.dat, the list refilled
// and painted.

#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "store/datenordner.h"
#include "store/termindatei.h"
#include "qtlauf.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kImBereich = 1000;

void TermineAnlegen(int anzahl, int heute)
{
    QRandomGenerator zufall(4711);
    TerminListe::Container termine;
    termine.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        auto t = std::make_shared<TTermin>();
        const bool imBereich = i < kImBereich;
        t->Typ = imBereich && i % 50 == 0 ? TypJaehrlich : TypNormal;
        t->DatumZeit = (imBereich ? heute - 3500 + zufall.bounded(7000) : heute - 3700 - zufall.bounded(7300))
            + (i % 3) * 0.25;
        t->Text = QStringLiteral("Termin %1").arg(i);
        t->k = i % 5;
        termine.push_back(std::move(t));
    }
    AlleTermine.ersetzen(std::move(termine));
    TagCacheNeu();
}

// The day list of the widest range, filled and shown.
struct Liste {
    TagesListe liste;

    explicit Liste(int anzahl)
    {
        const int heute = datum::HeuteSerial();
        Heute = heute;
        TagVersatz = 0;
        HalbeSpanne = HalbeSpanneAusMonaten(240);
        AktuellesDesign.TagGenerell.I_HoehenBerechnung = 3;
        AktuellesDesign.TagGenerell.I_Standardhoehe = 20;
        AktuellesDesign.TermineInfos.TI_NormaleTermine.I_AbstandZumNaechsten = 14;
        AktuellesDesign.TermineInfos.TI_JaehrlicheTermine.I_AbstandZumNaechsten = 14;
        TermineAnlegen(anzahl, heute);
        liste.resize(500, 900);
        liste.show();
        BitBtn1Click(liste);
        liste.setTopIndex(HalbeSpanne);
        liste.setCaretIndex(HalbeSpanne);
        CneuFuellenClick(liste);
    }
    ~Liste()
    {
        AlleTermine.clear();
        TagCacheNeu();
    }
    // An entry in the shown range.
    static TerminPtr ImBereich() { return AlleTermine[kImBereich / 2]; }
};

void BM_NeuFuellen_1000ImBereichPlusAltbestand(benchmark::State& state)
{
    Liste l(static_cast<int>(state.range(0)));
    const TerminPtr geaendert = Liste::ImBereich();
    for (auto _ : state) {
        geaendert->Text += QLatin1Char('x');
        geaendert->changed();
        CneuFuellenClick(l.liste);
        benchmark::DoNotOptimize(l.liste.sichtbareAnzahl());
    }
    state.counters["Zeilen"] = l.liste.sichtbareAnzahl();
}

BENCHMARK(BM_NeuFuellen_1000ImBereichPlusAltbestand)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One change from the editor's OK to the repainted list: the entry changed,
// all entries saved, the list refilled and its rows painted.
void BM_Aenderung_SpeichernFuellenMalen_1000ImBereichPlusAltbestand(benchmark::State& state)
{
    QTemporaryDir ordner;
    DatenPfad = ordner.path() + QLatin1Char('/');
    Liste l(static_cast<int>(state.range(0)));
    const TerminPtr geaendert = Liste::ImBereich();
    for (auto _ : state) {
        geaendert->Text += QLatin1Char('x');
        geaendert->changed();
        if (!TermineSpeichern().ok)
            state.SkipWithError("saving failed");
        CneuFuellenClick(l.liste);
        l.liste.repaint();
    }
    state.counters["Zeilen"] = l.liste.sichtbareAnzahl();
}

BENCHMARK(BM_Aenderung_SpeichernFuellenMalen_1000ImBereichPlusAltbestand)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The share of the day cache in the refill: clearing it after a change and
// building one day again.
void BM_CacheLeerenUndEinTag_1000ImBereichPlusAltbestand(benchmark::State& state)
{
    const int heute = datum::HeuteSerial();
    TermineAnlegen(static_cast<int>(state.range(0)), heute);
    GetTag(heute);
    const TerminPtr geaendert = AlleTermine[kImBereich / 2];
    for (auto _ : state) {
        geaendert->changed();
        TagCache.Clear();
        benchmark::DoNotOptimize(GetTag(heute));
    }
    AlleTermine.clear();
    TagCacheNeu();
}

BENCHMARK(BM_CacheLeerenUndEinTag_1000ImBereichPlusAltbestand)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return QtBenchmarksAusfuehren<QApplication>(argc, argv);
}
