/*
 * Ties list items to day serials by arithmetic on three globals and refills the day list on that
 * basis. The range is read from the globals on each call, so a new TagVersatz or HalbeSpanne
 * changes dates and texts at once, while the list's item count follows only with the next
 * BitBtn1Click. BereichVerschieben therefore ends in CneuFuellenClick, which rebuilds through
 * BitBtn1Click.
 */
#include "daylist/tagbereich.h"

#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "model/tagcache.h"
#include "platform/datum.h"

#include <QDate>

#include <algorithm>

double Heute = datum::Jetzt();
int TagVersatz = 0;
int HalbeSpanne = 150;

namespace {

constexpr int kTageProMonat = 15;
constexpr int kWenigsteMonate = 1;
constexpr int kMeisteMonate = 240;
constexpr int kErsterDesMonats = 99;

}  // namespace

TagBereich AktuellerBereich()
{
    return TagBereich{datum::Tag(Heute), TagVersatz, HalbeSpanne};
}

int ItemDatum(int index)
{
    return AktuellerBereich().datumVon(index);
}

int DatumItem(int datum)
{
    return AktuellerBereich().indexVon(datum);
}

bool DatumGezeigt(int datum)
{
    return AktuellerBereich().zeigt(datum);
}

QString ItemText(int index)
{
    return QString::number(ItemDatum(index));
}

int HalbeSpanneAusMonaten(int monate)
{
    return std::clamp(monate, kWenigsteMonate, kMeisteMonate) * kTageProMonat;
}

int FixerMonatHack(int einstellung, int tagImMonat)
{
    return einstellung == kErsterDesMonats ? kErsterDesMonats - tagImMonat : 0;
}

int FixerMonatHack(int einstellung)
{
    return FixerMonatHack(einstellung, QDate::currentDate().day());
}

int TopIndexFuerHeute(const TagBereich& bereich, int heuteYOffset, int tagImMonat)
{
    const int heuteItem = bereich.indexVon(bereich.heute);
    // With setting 99 on the 10th this is heuteItem - 98 + 89 = heuteItem - 9, the item of the
    // 1st.
    const int top = heuteItem - (heuteYOffset - 1) + FixerMonatHack(heuteYOffset, tagImMonat);
    return std::clamp(top, 0, bereich.anzahl() - 1);
}

int TopIndexFuerHeute(int heuteYOffset)
{
    return TopIndexFuerHeute(AktuellerBereich(), heuteYOffset, QDate::currentDate().day());
}

void BitBtn1Click(TagesListe& C)
{
    // The items are virtual: their number is enough, their texts follow
    // from the range (ItemText).
    C.neuAufbauen(AktuellerBereich().anzahl());
}

void CneuFuellenClick(TagesListe& C)
{
    BalkentiefenZuruecksetzen();
    TagCache.Clear();

    // Both are read before the rebuild, because neuAufbauen sets the top index to 0 and the caret
    // to -1.
    const int top = C.topIndex();
    const int caret = C.caretIndex();
    C.beginUpdate();
    BitBtn1Click(C);
    if (caret >= 0)
        C.setMarkiert(std::min(caret, C.count() - 1), true);
    C.setTopIndex(top);
    C.setCaretIndex(caret);
    C.tagKlickAusloesen();
    C.endUpdate();
    C.neuGefuelltMelden();
}

void BereichVerschieben(TagesListe& C, int tage)
{
    C.beginUpdate();
    // Caret, top and TagVersatz must move together: with HalbeSpanne 150 and tage 30, item 150 at
    // offset 0 and item 120 at offset 30 are the same day.
    if (C.caretIndex() >= 0)
        C.setCaretIndex(std::clamp(C.caretIndex() - tage, 0, std::max(0, C.count() - 1)));
    C.setTopIndex(C.topIndex() - tage);
    TagVersatz += tage;
    CneuFuellenClick(C);
    C.endUpdate();
}
