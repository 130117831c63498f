// Painting one screen of the day list (20 days) with the shipped design
// "Hell": the same screen content (normal, timed, checkable and linked
// entries, yearly entries, overlapping multi-day bars, one bar spanning two
// centuries, a day colour, holiday entries) among 1 000 or 100 000 entries
// in all. The other entries lie on other days of 1950 to 2100, so the time
// should not grow with their number.
//
// BM_BildschirmMalen repaints with the days in the day cache (scrolling,
// expose); BM_BildschirmNachNeuFuellen paints the first time after a
// refill: the screen's days are built again and no bar has its depth yet.

#include "daylist/tageshoehe.h"
#include "daylist/tagesmaler.h"
#include "daylist/trefferkarte.h"
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/programmordner.h"
#include "tests/gui/maler_hilfe.h"
#include "qtlauf.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTage = 20;
constexpr int kBreite = 700;

int ErsterTag()
{
    return malertest::Serial(QDate(2026, 1, 5));
}

void DesignWaehlen()
{
    if (DesignLaden(programmordner::Pfad(), QStringLiteral("Hell"), AktuellesDesign) != DesignLadeErgebnis::Geladen) {
        AktuellesDesign = malertest::Grunddesign();
        TagesFarbenUebernehmen();
    }
}

TerminPtr Neu(TerminListe::Container& liste, int typ, const QString& text, double von, double bis = 0)
{
    TerminPtr t = malertest::Termin(typ, text, von, bis);
    liste.push_back(t);
    return t;
}

void TermineAnlegen(int anzahl)
{
    const int s = ErsterTag();
    TerminListe::Container liste;
    liste.reserve(static_cast<std::size_t>(anzahl));
    for (int tag = 0; tag < kTage; ++tag) {
        Neu(liste, TypNormal, QStringLiteral("Besprechung %1").arg(tag), s + tag + 0.375);
        TerminPtr box = Neu(liste, TypNormal, QStringLiteral("Einkaufen"), s + tag);
        box->checkable = true;
        box->checked = tag % 2 == 0;
        box->k = tag % 5;
        TerminPtr link = Neu(liste, TypNormal, QStringLiteral("Webseite lesen"), s + tag);
        link->setLinks(QStringLiteral("https://example.org"));
        if (tag % 2 == 0)
            Neu(liste, TypJaehrlich, QStringLiteral("Geburtstag [1970]"),
                malertest::Serial(QDate(2026, 1, 5).addDays(tag).addYears(-30)));
        if (tag % 7 == 3)
            Neu(liste, TypFeiertag, QStringLiteral("Betriebsfeier"), s + tag);
    }
    Neu(liste, TypMehrtaegig, QStringLiteral("Reise"), s + 1, s + 6);
    Neu(liste, TypMehrtaegig, QStringLiteral("Messe"), s + 4, s + 12);
    Neu(liste, TypMehrtaegig, QStringLiteral("Kurs"), s + 10, s + 25);
    Neu(liste, TypMehrtaegig, QStringLiteral("Projekt"), malertest::Serial(QDate(1950, 1, 1)),
        malertest::Serial(QDate(2100, 12, 31)));
    TerminPtr farbe = Neu(liste, TypTagesfarbe, QStringLiteral("Urlaub"), s + 3, s + 9);
    farbe->TFcolor = 0x80FF80;

    QRandomGenerator zufall(4711);
    const int von = malertest::Serial(QDate(1950, 1, 1));
    const int bis = malertest::Serial(QDate(2100, 12, 31));
    while (static_cast<int>(liste.size()) < anzahl) {
        const int tag = von + static_cast<int>(zufall.bounded(bis - von));
        if (tag >= s - 20 && tag < s + kTage + 20)
            continue;
        const bool mehrtaegig = liste.size() % 100 == 0;
        Neu(liste, mehrtaegig ? TypMehrtaegig : TypNormal, QStringLiteral("Termin %1").arg(liste.size()),
            tag + (liste.size() % 3) * 0.25, mehrtaegig ? tag + 3 : 0);
    }
    AlleTermine.ersetzen(std::move(liste));
    TagCacheNeu();
}

void BildschirmMalen(QImage& bild)
{
    QPainter p(&bild);
    MalOptionen o;
    o.heute = ErsterTag() + 2;
    ZeichenCanvas zc{p, Zeichenziel::Tagesliste, AktuellesDesign, o, &TageslistenTreffer, {}, 0, {}};
    int y = 0;
    for (int i = 0; i < kTage; ++i) {
        const int datum = ErsterTag() + i;
        const int h = GetTagHoehe(datum, true, AktuellesDesign);
        CDrawItem(zc, datum, QRect(0, y, kBreite, h), {i == 2, false});
        y += h;
    }
}

void Vorbereiten(benchmark::State& state)
{
    DesignWaehlen();
    TermineAnlegen(static_cast<int>(state.range(0)));
    MarkierterTag.reset();
}

void Aufraeumen()
{
    MarkierterTag.reset();
    TageslistenTreffer.leeren();
    AlleTermine.clear();
    TagCacheNeu();
}

void BM_BildschirmMalen(benchmark::State& state)
{
    Vorbereiten(state);
    QImage bild = malertest::Bild(kBreite, kTage * 255);
    BildschirmMalen(bild);
    for (auto _ : state)
        BildschirmMalen(bild);
    state.counters["Treffer"] = static_cast<double>(TageslistenTreffer.alle().size());
    Aufraeumen();
}

void BM_BildschirmNachNeuFuellen(benchmark::State& state)
{
    Vorbereiten(state);
    QImage bild = malertest::Bild(kBreite, kTage * 255);
    for (auto _ : state) {
        // The refill's own share (resetting the bars' depths, clearing the
        // cache and bringing the date index up to date, which the first day
        // built after the clear does) is the day list's; the painting that
        // follows, with every day of the screen built anew, is timed.
        state.PauseTiming();
        BalkentiefenZuruecksetzen();
        TagCache.Clear();
        GetTag(ErsterTag() - 1000);
        MarkierterTag.reset();
        state.ResumeTiming();
        BildschirmMalen(bild);
    }
    Aufraeumen();
}

BENCHMARK(BM_BildschirmMalen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BildschirmNachNeuFuellen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return QtBenchmarksAusfuehren<QApplication>(argc, argv);
}
