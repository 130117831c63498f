// The day painter's entry point: builds the row of one day and draws its
// parts in their order — the head's background and marks, the day-colour
// bars, the day's own texts, the entry lines with the multi-day bars, the
// holiday lines and the note symbol (see tagesmaler_zeile.h for the files
// of the parts).

#include "daylist/tagesmaler.h"

#include "daylist/tagesmaler_zeile.h"
#include "model/tagcache.h"
#include "platform/datum.h"

#include <QElapsedTimer>
#include <QPainter>

TagPtr MarkierterTag;
// Tickzaehler() value of the latest CDrawItem call, in milliseconds; it is not a clock time.
qint64 LetzteAktivitaet = 0;

qint64 Tickzaehler()
{
    // The timer starts at the first call, so values count from there. It starts once and is not
    // restarted.
    static const QElapsedTimer uhr = [] {
        QElapsedTimer u;
        u.start();
        return u;
    }();
    return uhr.elapsed();
}

// CDrawItem uses this to push the row's content below the month bar, and MehrtaegigeTermine uses
// it to find the text anchor. Both must get the same answer, or the bar texts shift between rows.
bool MitMonatsBalken(Zeichenziel ziel)
{
    return ziel == Zeichenziel::Tagesliste || ziel == Zeichenziel::Druck || ziel == Zeichenziel::Bild;
}

namespace {

// The entry that is selected on this day: the selected entry of the
// selected day when this is that day.
const TTermin* AusgewaehlterEintrag(const TTag& tag)
{
    // Compares day numbers, not pointers, so another object for the same day matches as well.
    if (!MarkierterTag || datum::Tag(MarkierterTag->date) != datum::Tag(tag.date))
        return nullptr;
    const int i = MarkierterTag->selectedTermin;
    // The stored index can be -1 or beyond the present number of entries; both count as no
    // selection.
    if (i < 0 || i >= static_cast<int>(MarkierterTag->termine.size()))
        return nullptr;
    return MarkierterTag->termine[static_cast<std::size_t>(i)].get();
}

}  // namespace

void CDrawItem(ZeichenCanvas& zc, const TagPtr& tagPtr, const QRect& zeile, const ZeilenStatus& status)
{
    using namespace tagesmaler;
    LetzteAktivitaet = Tickzaehler();
    if (!tagPtr || zeile.isEmpty())
        return;
    if (zc.ziel == Zeichenziel::Tagesliste && !MarkierterTag)
        MarkierterTag = tagPtr;
    TTag& tag = *tagPtr;

    QPainter& p = zc.painter;
    p.save();
    Leinwand lw(p);
    // The year overview's grid draws its days in the colours of its own
    // design, which its texts are made for; every other canvas takes
    // TagesFarben (the day list's design, as printing may adjust it).
    const Tagesart art = TagesartVon(
        tag, zc.ziel == Zeichenziel::Jahresuebersicht ? TagesFarbenVon(zc.design.TagGenerell) : TagesFarben);
    Zeile z{zc, lw, tag, zc.design, zc.optionen, datum::Tag(tag.date), zeile.left(), zeile.top(),
            zeile.left() + zeile.width(), zeile.top() + zeile.height(), 0, AusgewaehlterEintrag(tag),
            SymbolFarbenFuer(zc.design)};
    if (zc.treffer != nullptr)
        zc.treffer->zeileBeginnen(z.datum, zeile);

    MonatsBalken(z, art.qd);
    Hintergrund(z, art, status);
    Tagesfarben(z);
    TagesTexte(z, art);

    if (z.o.sicht.ShowJ)
        JaehrlicheTermine(z, art.qd.year());
    const int spalten = z.o.sicht.ShowM ? MehrtaegigeTermine(z) : 0;
    lw.schriftStil(false, false, false, false);
    NormaleTermine(z, spalten);

    Feiertage(z, art.feiertagstext);
    Notizsymbol(z);
    p.restore();
}

// Same drawing for callers that have only the day number; the day object comes from GetTag.
void CDrawItem(ZeichenCanvas& canvas, int datum, const QRect& zeile, const ZeilenStatus& status)
{
    CDrawItem(canvas, GetTag(datum), zeile, status);
}
