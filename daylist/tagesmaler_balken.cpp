// The bars of a row: the day-colour bars standing at the right edge and
// the multi-day bars at the left with the text along them, and the depth
// each bar keeps from row to row so that overlapping bars stand side by
// side.

#include "daylist/tagesmaler_zeile.h"

#include "model/designfarbe.h"
#include "model/kontrast.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace tagesmaler {

namespace {

constexpr TColor kRot = 0x0000FF;
constexpr TColor kSilber = 0xC0C0C0;
constexpr int kMaxMehrtagesTiefe = 11;

int Anfang(const TTermin& t)
{
    return datum::Tag(t.DatumZeit);
}

int Ende(const TTermin& t)
{
    return std::max(Anfang(t), datum::Tag(t.DatumZeitEnde));
}

bool Ueberlappen(const TTermin& a, const TTermin& b)
{
    return Anfang(a) <= Ende(b) && Anfang(b) <= Ende(a);
}

// The bars placed since the depths were last reset, one list per kind. A
// new bar takes its depth against the placed bars that overlap it, so that
// no day of its range has to be built to find them.
struct BalkenRegister {
    int TTermin::*tiefe;
    std::vector<std::weak_ptr<TTermin>> eintraege;
    std::optional<unsigned long long> generation;

    // The placed, living bars that are not deleted; forgets entries that
    // are gone or were reset.
    std::vector<TerminPtr> platzierte()
    {
        abgleichen();
        std::vector<TerminPtr> ergebnis;
        std::erase_if(eintraege, [&](const std::weak_ptr<TTermin>& w) {
            TerminPtr t = w.lock();
            if (!t || (*t).*tiefe < 0)
                return true;
            if (t->del == 0)
                ergebnis.push_back(std::move(t));
            return false;
        });
        return ergebnis;
    }
    // Gives every placed bar of the list its depth anew at its next drawing.
    void zuruecksetzen()
    {
        abgleichen();
        for (const std::weak_ptr<TTermin>& w : eintraege)
            if (const TerminPtr t = w.lock())
                (*t).*tiefe = -1;
        eintraege.clear();
    }
    void merken(const TerminPtr& t)
    {
        abgleichen();
        eintraege.push_back(t);
    }

private:
    // Entries that left the entry list (replaced by a reload or a merge)
    // keep their old depths while something still holds them: after every
    // change of the list only its own placed bars count.
    void abgleichen()
    {
        if (generation == AlleTermine.generation())
            return;
        generation = AlleTermine.generation();
        eintraege.clear();
        for (const TerminPtr& t : AlleTermine)
            if ((*t).*tiefe >= 0)
                eintraege.push_back(t);
    }
};

BalkenRegister& Mehrtagesbalken()
{
    static BalkenRegister r{&TTermin::MTTiefe, {}, {}};
    return r;
}

BalkenRegister& Tagesfarbenbalken()
{
    static BalkenRegister r{&TTermin::TFtiefe, {}, {}};
    return r;
}

// The first depth from 0 that no shown multi-day bar overlapping t holds;
// depth 11 when 0 to 10 are all taken.
int MehrtagesTiefeWaehlen(const TerminPtr& t, const Sichtschalter& sicht)
{
    std::array<bool, kMaxMehrtagesTiefe> belegt{};
    for (const TerminPtr& e : Mehrtagesbalken().platzierte()) {
        if (e == t || e->Typ != TypMehrtaegig || !showThisT(sicht, *e) || !Ueberlappen(*e, *t))
            continue;
        if (e->MTTiefe < kMaxMehrtagesTiefe)
            belegt[static_cast<std::size_t>(e->MTTiefe)] = true;
    }
    for (int i = 0; i < kMaxMehrtagesTiefe; ++i)
        if (!belegt[static_cast<std::size_t>(i)])
            return i;
    return kMaxMehrtagesTiefe;
}

// The next depth after the deepest day-colour bar of the day and of the
// placed day-colour bars that overlap t.
int TagesfarbenTiefeWaehlen(const TerminPtr& t, int tiefsteDesTages)
{
    int tiefste = tiefsteDesTages;
    for (const TerminPtr& e : Tagesfarbenbalken().platzierte())
        if (e != t && e->Typ == TypTagesfarbe && Ueberlappen(*e, *t))
            tiefste = std::max(tiefste, e->TFtiefe);
    return tiefste + 1;
}

// Gives the shown multi-day bar t its depth when it has none yet; returns
// the depth.
int MehrtagesbalkenLegen(const TerminPtr& t, const Sichtschalter& sicht)
{
    if (t->MTTiefe == -1) {
        t->MTTiefe = MehrtagesTiefeWaehlen(t, sicht);
        Mehrtagesbalken().merken(t);
    }
    return t->MTTiefe;
}

// Whether a multi-day bar of depth tiefe holds day tag (shown or not).
bool MehrtagesbalkenAm(int tag, int tiefe, const TTermin* ausser)
{
    for (const TerminPtr& e : Mehrtagesbalken().platzierte())
        if (e.get() != ausser && e->Typ == TypMehrtaegig && e->MTTiefe == tiefe && Anfang(*e) <= tag
            && tag <= Ende(*e))
            return true;
    return false;
}

// Raises the day's depth of a kind of bar to the deepest its entries
// already hold.
void TagestiefeAnheben(TTag& tag, int TTag::*tagestiefe, int TTermin::*tiefe)
{
    for (const TerminPtr& t : tag.termine)
        tag.*tagestiefe = std::max(tag.*tagestiefe, (*t).*tiefe);
}

}  // namespace

void Tagesfarben(Zeile& z)
{
    const NDMehrtaegigeTermineInfos& mti = z.d.TermineInfos.MTI_Tagesfarben;
    const int w = mti.I_BalkenBreite;
    const int g = mti.I_AbstandZumNaechsten;
    TTag& tag = z.tag;
    TagestiefeAnheben(tag, &TTag::TFtiefe, &TTermin::TFtiefe);
    for (std::size_t i = 0; i < tag.termine.size(); ++i) {
        const TerminPtr& t = tag.termine[i];
        if (t->Typ != TypTagesfarbe || !showThisT(z.o.sicht, *t))
            continue;
        if (t->TFtiefe == -1) {
            tag.TFtiefe = TagesfarbenTiefeWaehlen(t, tag.TFtiefe);
            t->TFtiefe = tag.TFtiefe;
            Tagesfarbenbalken().merken(t);
        }
        const int k = t->TFtiefe;
        const int x0 = z.R - w - k * (w + g);
        z.lw.stiftAus();
        z.lw.pinselVoll(t.get() == z.ausgewaehlt ? kRot : z.grau(t->TFcolor));
        z.lw.FillRect(x0, z.T, x0 + w, z.B);
        z.treffer(t, static_cast<int>(i), AlsQRect(x0, z.T, x0 + w, z.B));

        if (mti.I_NurAndeuten == 1) {
            // The text runs upward from the bottom of the range's last row.
            std::optional<int> unten;
            if (const std::optional<QRect> letzte = z.zeileVon(Ende(*t)))
                unten = letzte->top() + letzte->height();
            else if (Ende(*t) == z.datum)
                unten = z.B;
            if (unten) {
                z.lw.pinselLeer();
                z.lw.schrift(mti.F_Font);
                z.lw.schriftFarbe(z.grau(mti.F_Font.color));
                z.lw.drehung(900);
                z.lw.TextOut(x0, *unten - 1, t->Text);
                z.lw.drehung(0);
                z.lw.schriftStil(false, false, false, false);
            }
        }
        // The elements at the right edge move left of the bar as drawn.
        z.O = std::min(z.O, x0 - z.R);
    }
    z.lw.stift(kSchwarz);
}

int MehrtaegigeTermine(Zeile& z)
{
    TTag& tag = z.tag;
    TagestiefeAnheben(tag, &TTag::MTTiefe, &TTermin::MTTiefe);
    const NDMehrtaegigeTermineInfos& mti = z.d.TermineInfos.MTI_MehrtaegigeTermine;
    const int b = mti.I_BalkenBreite;
    const int x = mti.I_randX;
    const int a = mti.I_AbstandZumNaechsten;
    for (const TerminPtr& t : tag.termine)
        if (t->Typ == TypMehrtaegig && showThisT(z.o.sicht, *t))
            tag.MTTiefe = std::max(tag.MTTiefe, MehrtagesbalkenLegen(t, z.o.sicht));
    for (std::size_t i = 0; i < tag.termine.size(); ++i) {
        const TerminPtr& t = tag.termine[i];
        if (t->Typ != TypMehrtaegig || !showThisT(z.o.sicht, *t))
            continue;
        const int p = t->MTTiefe;
        const int xL = z.L + x + p * (b + a);
        const bool ausgewaehlt = t.get() == z.ausgewaehlt;
        const TColor fuellung = z.grau(get_D_MT_Color(p));
        if (ausgewaehlt) {
            z.lw.stift(kRot);
            z.lw.pinselKreuz(fuellung);
        } else {
            z.lw.stift(kSilber);
            z.lw.pinselVoll(fuellung);
        }
        z.lw.FillRect(xL, z.T, xL + b, z.B);
        // The row is drawn on its own, so the bar's frame starts on its first
        // line: the cap of the first day sits there too.
        z.lw.MoveTo(xL, z.T);
        z.lw.LineTo(xL, z.B);
        z.lw.MoveTo(xL + b, z.T);
        z.lw.LineTo(xL + b, z.B);
        const bool ersterTag = Anfang(*t) == z.datum;
        const bool letzterTag = Ende(*t) == z.datum;
        if (ersterTag) {
            z.lw.MoveTo(xL, z.T);
            z.lw.LineTo(xL + b, z.T);
        }
        z.lw.stift(kSilber);
        if (letzterTag) {
            // The bars that begin on the next row are placed now, as that
            // row would place them first thing, so that the line below
            // already knows whether a bar of the same depth follows.
            for (const TerminPtr& folgend : GetTag(z.datum + 1)->termine)
                if (folgend->Typ == TypMehrtaegig && Anfang(*folgend) == z.datum + 1
                    && showThisT(z.o.sicht, *folgend))
                    MehrtagesbalkenLegen(folgend, z.o.sicht);
            if (MehrtagesbalkenAm(z.datum + 1, p, t.get()))
                z.lw.stift(kSchwarz);
            z.lw.MoveTo(xL, z.B - 2);
            z.lw.LineTo(xL + b, z.B - 2);
            z.lw.stift(kSilber);
        }
        z.treffer(t, static_cast<int>(i), AlsQRect(xL, z.T, xL + b + 1, z.B));

        z.lw.pinselLeer();
        z.lw.schrift(mti.F_Font);
        const int tw = z.lw.TextWidth(t->Text);
        // The text ends 3 pixels below the top of the first shown row of the
        // bar, and every row writes it at that same anchor.
        int anker = z.T + tw + 3;
        const int ersterGezeigt = std::max(Anfang(*t), z.zc.ersterGezeigterTag);
        if (const std::optional<QRect> erste = z.zeileVon(ersterGezeigt)) {
            const int balken = MitMonatsBalken(z.zc.ziel) ? MonatsBalkenHoehe(ersterGezeigt, z.d) : 0;
            anker = erste->top() + balken + tw + 3;
        } else if (ersterTag || !z.zc.balkenAnker.contains(t.get())) {
            z.zc.balkenAnker[t.get()] = anker;
        } else {
            anker = z.zc.balkenAnker[t.get()];
        }
        if (mti.I_NurAndeuten == 0) {
            z.lw.drehung(900);
            z.lw.schriftFarbe(LesbareFarbe(z.grau(mti.F_Font.color), {fuellung}, kTextKontrast));
            z.lw.TextOut(z.L + x - 3 + p * (b + a) + BalkenVersatzX, anker, t->Text);
            z.lw.drehung(0);
        }
    }
    z.lw.stift(kSchwarz);
    return tag.MTTiefe + 1;
}

}  // namespace tagesmaler

void BalkentiefenZuruecksetzen()
{
    tagesmaler::Mehrtagesbalken().zuruecksetzen();
    tagesmaler::Tagesfarbenbalken().zuruecksetzen();
}
