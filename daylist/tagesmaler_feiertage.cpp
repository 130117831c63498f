// The holiday lines of a row: the holiday text at the top right, cut to
// the room it has, and the holiday entries right-aligned beside one another.

#include "daylist/tagesmaler_zeile.h"

namespace tagesmaler {

namespace {

constexpr TColor kFeiertagstext = 0x800000;

void Feiertagseintraege(Zeile& z)
{
    const NDEinzelTagInfos& element = z.d.EinzelTagInfos.ETI_BerechneteFeiertage;
    if (element.I_NurAndeuten != 0)
        return;
    int s = 0;
    for (std::size_t i = 0; i < z.tag.termine.size(); ++i) {
        const TerminPtr& t = z.tag.termine[i];
        if (t->Typ != TypFeiertag || !showThisT(z.o.sicht, *t))
            continue;
        z.lw.schrift(element.F_Font);
        z.lw.schriftStil(false, false, t.get() == z.ausgewaehlt, false);
        const int y = z.tag.feiertagstext.isEmpty() ? z.T - 1 : z.T + 14;
        const int xr = z.R + z.O + 1 - s;
        const int tw = z.lw.TextWidth(t->Text);
        const int th = z.lw.TextHeight(t->Text);
        TextRechtsbuendig(z.lw, xr, y, t->Text);
        z.treffer(t, static_cast<int>(i), AlsQRect(xr - tw, y, xr, y + th));
        s += tw + 10;
    }
}

// The holiday text at the top right; a text longer than the room right of
// the day number is cut and ends in "…" (the year overview shows it whole
// in its tool tip).
void Feiertagstext(Zeile& z, const QString& h)
{
    if (h.isEmpty())
        return;
    const NDEinzelTagInfos& element = z.d.EinzelTagInfos.ETI_BerechneteFeiertage;
    const int links = z.L + z.d.EinzelTagInfos.ETI_TageszahlMoFr.I_randX + 4;
    if (element.I_NurAndeuten == 0) {
        z.lw.schrift(element.F_Font);
        const QString text = z.lw.Gekuerzt(h, z.R + z.O - element.I_randX - links);
        EinzelelementTexten(z.lw, element, {z.L, z.T, z.R, z.T}, z.O, text, 0);
    } else if (element.I_NurAndeuten == 1) {
        // The hinted form: the first 8 characters in the element's font.
        z.lw.schrift(element.F_Font);
        z.lw.schriftStil(false, false, false, false);
        z.lw.schriftFarbe(z.grau(kFeiertagstext));
        const int rechts = z.R + z.O - 4;
        const QString kurz = h.length() > 8 ? h.left(8) + QStringLiteral("…") : h;
        TextRechtsbuendig(z.lw, rechts, z.T - 1,
                          z.lw.TextWidth(kurz) <= rechts - links ? kurz : z.lw.Gekuerzt(h, rechts - links));
    }
}

}  // namespace

void Feiertage(Zeile& z, const QString& h)
{
    z.lw.schriftFarbe(z.grau(kFeiertagstext));
    z.lw.schriftStil(false, false, false, false);
    Feiertagstext(z, h);
    Feiertagseintraege(z);
}

}  // namespace tagesmaler
