#include "daylist/tagesmaler.h"

#include "model/namen.h"
#include "daylist/alterstexte.h"
#include "daylist/eintragtexte.h"
#include "daylist/farbe.h"
#include "daylist/symbolfarben.h"
#include "daylist/trefferkarte.h"
#include "daylist/zeichenhilfe.h"
#include "model/designfarbe.h"
#include "model/kontrast.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "daylist/designqfarbe.h"

#include <QDate>
#include <QElapsedTimer>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <vector>

TagPtr MarkierterTag;
qint64 LetzteAktivitaet = 0;

qint64 Tickzaehler()
{
    static const QElapsedTimer uhr = [] {
        QElapsedTimer u;
        u.start();
        return u;
    }();
    return uhr.elapsed();
}

bool MitMonatsBalken(Zeichenziel ziel)
{
    return ziel == Zeichenziel::Tagesliste || ziel == Zeichenziel::Druck || ziel == Zeichenziel::Bild;
}

namespace {

constexpr TColor kSchwarz = 0x000000;
constexpr TColor kRot = 0x0000FF;
constexpr TColor kGelb = 0x00FFFF;
constexpr TColor kSilber = 0xC0C0C0;
constexpr TColor kTrennlinie = 0xBEBEBE;
constexpr TColor kTrennlinieSonntag = 0x878787;
constexpr TColor kTrennlinieMarkiert = 0x89C7FE;
constexpr TColor kZiehZiel = 0x95D3F4;
constexpr TColor kRahmenEintragMarkiert = 0x4468FB;
constexpr TColor kFeiertagstext = 0x800000;

constexpr int kMondBreite = 15;
constexpr int kTagImJahrBreite = 17;
constexpr int kBulletPlatz = 8;
// Room kept free at the right edge of normal entries for the week number.
constexpr int kRandRechts = 20;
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

// The entry that is selected on this day: the selected entry of the
// selected day when this is that day.
const TTermin* AusgewaehlterEintrag(const TTag& tag)
{
    if (!MarkierterTag || datum::Tag(MarkierterTag->date) != datum::Tag(tag.date))
        return nullptr;
    const int i = MarkierterTag->selectedTermin;
    if (i < 0 || i >= static_cast<int>(MarkierterTag->termine.size()))
        return nullptr;
    return MarkierterTag->termine[static_cast<std::size_t>(i)].get();
}

// Everything one row needs while it is drawn.
struct Zeile {
    ZeichenCanvas& zc;
    Leinwand& lw;
    TTag& tag;
    const GesamtDesign& d;
    const MalOptionen& o;
    int datum;
    int L, T, R, B;
    int O = 0;  // right-hand offset: never positive, moves right-edge elements left
    const TTermin* ausgewaehlt;
    SymbolFarben symbole;

    TColor grau(TColor c) const { return Farbe(c, o.grau); }
    TrefferZiel ziel(int index) const { return {zc.treffer, datum, index}; }
    void treffer(const TerminPtr& t, int index, const QRect& rect) const
    {
        if (zc.treffer == nullptr)
            return;
        zc.treffer->eintragen(datum, t, index, TrefferZone::Eintrag, rect);
        t->DisplayRect = {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    }
    std::optional<QRect> zeileVon(int tagNr) const
    {
        if (!zc.zeilenRechteck)
            return std::nullopt;
        return zc.zeilenRechteck(tagNr);
    }
};

void Tagesfarben(Zeile& z)
{
    TTag& tag = z.tag;
    for (const TerminPtr& t : tag.termine)
        tag.TFtiefe = std::max(tag.TFtiefe, t->TFtiefe);
    const NDMehrtaegigeTermineInfos& mti = z.d.TermineInfos.MTI_Tagesfarben;
    const int w = mti.I_BalkenBreite;
    const int g = mti.I_AbstandZumNaechsten;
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

void JaehrlicheTermine(Zeile& z, int jahr)
{
    const NDTermineInfos& wie = z.d.TermineInfos.TI_JaehrlicheTermine;
    if (wie.I_NurAndeuten != 0 && wie.I_NurAndeuten != 1)
        return;
    std::vector<std::size_t> liste;
    for (std::size_t i = 0; i < z.tag.termine.size(); ++i)
        if (z.tag.termine[i]->Typ == TypJaehrlich && showThisT(z.o.sicht, *z.tag.termine[i]))
            liste.push_back(i);
    const int n = static_cast<int>(liste.size());
    // Right of the day's own texts on the left, left of the symbols on the
    // right.
    const TRechteck frei{z.L + z.d.TermineInfos.TI_NormaleTermine.I_randX, z.T, z.R + z.O, z.B};
    for (int j = 0; j < n; ++j) {
        const TerminPtr& t = z.tag.termine[liste[static_cast<std::size_t>(j)]];
        const int index = wie.I_NurAndeuten == 0 ? n - 1 - j : j;
        const int position = static_cast<int>(liste[static_cast<std::size_t>(j)]);
        ListeEinzelelementTexten(z.lw, wie, {z.L, z.T, z.R, z.B}, frei, CalcAge(t->Text, jahr), index, 0, t,
                                 t.get() == z.ausgewaehlt, z.o, z.symbole, false, z.ziel(position));
    }
}

// The multi-day bars; returns the number of bar columns of the day.
int MehrtaegigeTermine(Zeile& z)
{
    TTag& tag = z.tag;
    for (const TerminPtr& t : tag.termine)
        tag.MTTiefe = std::max(tag.MTTiefe, t->MTTiefe);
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

void NormaleTermine(Zeile& z, int spalten)
{
    const NDMehrtaegigeTermineInfos& mti = z.d.TermineInfos.MTI_MehrtaegigeTermine;
    const bool mitBullet = z.o.bulletNormal || z.o.bulletSpeziell;
    int off = spalten * (mti.I_BalkenBreite + mti.I_AbstandZumNaechsten + 1) + (mitBullet ? kBulletPlatz : 0);

    std::vector<std::size_t> liste;
    for (std::size_t i = 0; i < z.tag.termine.size(); ++i) {
        const TTermin& t = *z.tag.termine[i];
        if ((t.Typ == TypNormal || t.Typ == TypSerie || t.Typ == TypAufgabe) && showThisT(z.o.sicht, t))
            liste.push_back(i);
    }
    const NDTermineInfos& normal = z.d.TermineInfos.TI_NormaleTermine;
    // In a stacked row the entries begin below the holiday lines (the
    // yearly entries stand at the bottom); they end left of the symbols and
    // of the week number at the right edge.
    const ZeilenBelegung belegung = Belegung(z.tag, z.d, z.o.sicht);
    const int feiertagsZeilen = belegung.gestapelt() ? belegung.feiertage : 0;
    const int oben = z.T + feiertagsZeilen * z.d.TermineInfos.TI_JaehrlicheTermine.I_AbstandZumNaechsten;
    const int rechts = z.R + z.O - kRandRechts;
    const int c = normal.I_AnzahlZeilenBzwSpalten;
    const int m = normal.I_HintereinanderOderUntereinander;
    int n = static_cast<int>(liste.size());
    if (c > 1) {
        if (m == 0)
            n = std::min(c, n);
        else if (m == 1)
            n = (n + c - 1) / c;
    }
    int index = 0;
    int spalte = 0;
    for (const std::size_t i : liste) {
        const TerminPtr& t = z.tag.termine[i];
        const NDTermineInfos& wie = t->Typ == TypSerie ? z.d.TermineInfos.TI_Serientermine : normal;
        ListeEinzelelementTexten(z.lw, wie, {z.L + off, oben, z.R, z.B}, {z.L + off, oben, rechts, z.B}, t->Text, index,
                                 spalte, t, t.get() == z.ausgewaehlt, z.o, z.symbole, mitBullet,
                                 z.ziel(static_cast<int>(i)));
        ++index;
        if (c > 1 && index >= n) {
            index = 0;
            off = 0;
            ++spalte;
        }
    }
}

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

void Mond(Zeile& z)
{
    const int p = z.tag.mondphase;
    if (!z.d.EinzelTagInfos.ETI_Mond.B_Sichtbar || p < 0 || p > 3 || !z.o.mond[static_cast<std::size_t>(p)])
        return;
    z.O -= kMondBreite;
    const int x0 = z.R + z.O;
    const int y0 = z.T + 1;
    // The outline keeps the dark new moon and the dark halves visible on
    // dark backgrounds too.
    z.lw.stift(z.grau(z.symbole.rand));
    z.lw.pinselVoll(p == 2 ? kSchwarz : kGelb);
    z.lw.Ellipse(x0, y0, x0 + 13, y0 + 13);
    if (p == 1 || p == 3) {
        // Last quarter: the right half dark; first quarter: the left half.
        z.lw.pinselVoll(kSchwarz);
        z.lw.HalbeEllipse(x0, y0, x0 + 13, y0 + 13, p == 1);
        z.lw.stift(kSchwarz);
        z.lw.MoveTo(x0 + 6, y0);
        z.lw.LineTo(x0 + 6, y0 + 13);
    }
    z.lw.stift(kSchwarz);
    z.lw.pinselLeer();
}

// The left band of today and of the selected day: a horizontal gradient
// over 4 * VerlaufEinheit pixels; a marked row is filled with the selection
// colour right of it.
void Band(Zeile& z, TColor tagesfarbe, bool selektiert, bool heute, bool markiert)
{
    const NDTagGenerell& g = z.d.TagGenerell;
    const int breite = 4 * VerlaufEinheit;
    const TColor start = FarbeAufgeloest(heute ? z.grau(g.C_HeutemarkierungHG) : z.grau(tagesfarbe));
    // Today's band ends in the day colour lowered by 8 per channel, each
    // channel stopping at 0.
    const TColor ende = heute && !selektiert ? Abdunkeln(z.grau(tagesfarbe), 8) : FarbeAufgeloest(g.C_MarkierterTagHG);
    const double r0 = FarbeRot(start), g0 = FarbeGruen(start), b0 = FarbeBlau(start);
    const double dr = FarbeRot(ende) - r0, dg = FarbeGruen(ende) - g0, db = FarbeBlau(ende) - b0;
    for (int i = 0; i <= breite; ++i) {
        const double f = breite > 0 ? static_cast<double>(i) / breite : 0.0;
        z.lw.stift(FarbeAusRGB(static_cast<int>(r0 + f * dr), static_cast<int>(g0 + f * dg),
                               static_cast<int>(b0 + f * db)));
        z.lw.MoveTo(z.L + i, z.T);
        z.lw.LineTo(z.L + i, z.B);
    }
    if (markiert) {
        z.lw.pinselVoll(z.grau(g.C_MarkierterTagHG));
        z.lw.FillRect(z.L + breite, z.T, z.R, z.B);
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

void BalkentiefenZuruecksetzen()
{
    Mehrtagesbalken().zuruecksetzen();
    Tagesfarbenbalken().zuruecksetzen();
}

void CDrawItem(ZeichenCanvas& zc, const TagPtr& tagPtr, const QRect& zeile, const ZeilenStatus& status)
{
    LetzteAktivitaet = Tickzaehler();
    if (!tagPtr || zeile.isEmpty())
        return;
    if (zc.ziel == Zeichenziel::Tagesliste && !MarkierterTag)
        MarkierterTag = tagPtr;
    TTag& tag = *tagPtr;
    const GesamtDesign& d = zc.design;
    const MalOptionen& o = zc.optionen;
    const NDTagGenerell& g = d.TagGenerell;
    const NDEinzelTagInfoListe& e = d.EinzelTagInfos;

    QPainter& p = zc.painter;
    p.save();
    Leinwand lw(p);
    const int datum = datum::Tag(tag.date);
    const QDate qd = datum::ZuDatum(datum);
    const int wochentag = qd.dayOfWeek();  // 1 Monday .. 7 Sunday
    Zeile z{zc, lw, tag, d, o, datum, zeile.left(), zeile.top(), zeile.left() + zeile.width(),
            zeile.top() + zeile.height(), 0, AusgewaehlterEintrag(tag), SymbolFarbenFuer(d)};
    if (zc.treffer != nullptr)
        zc.treffer->zeileBeginnen(datum, zeile);
    const bool selektiert = status.markiert && !o.ziehenAktiv;
    const bool heute = datum == o.heute;

    if (MitMonatsBalken(zc.ziel)) {
        const int hoehe = MonatsBalkenHoehe(datum, d);
        if (hoehe > 0) {
            const TRechteck balken{z.L, z.T, z.R, z.T + hoehe};
            FarbVerlaufPinseln(p, FarbeAufgeloest(z.grau(g.C_MonatsUeberschriftsBalken)), 16,
                               AlsQRect(balken.Left, balken.Top, balken.Right, balken.Bottom));
            lw.pinselLeer();
            EinzelelementTexten(lw, e.ETI_MonatsUeberschrift, balken, 0, MonatsNamen[qd.month()], 0);
            EinzelelementTexten(lw, e.ETI_MonatsUeberschriftJahreszahl, balken, 0, QString::number(qd.year()), 0);
            z.T += hoehe;
        }
    }

    int reihe = wochentag == 7 ? kTagesFarbenSonntag : wochentag == 6 ? kTagesFarbenSamstag : kTagesFarbenWochentag;
    QString h = tag.feiertagstext;
    bool feiertag = false;
    if (h.startsWith(QLatin1Char('*'))) {
        h.remove(0, 1);
        reihe = kTagesFarbenSamstag;
    }
    if (h.startsWith(QLatin1Char('#'))) {
        h.remove(0, 1);
        reihe = kTagesFarbenFeiertag;
        feiertag = true;
    }
    const TColor tagesfarbe = TagesFarben[static_cast<std::size_t>(reihe + (qd.month() + 2) % 3)];

    if (o.flacheHintergruende) {
        lw.stiftAus();
        lw.pinselVoll(z.grau(tagesfarbe));
        lw.FillRect(z.L, z.T, z.R, z.B);
    } else if (!selektiert) {
        FarbVerlaufPinseln(p, FarbeAufgeloest(z.grau(tagesfarbe)), 16, AlsQRect(z.L, z.T, z.R, z.B));
    }
    if (selektiert || heute)
        Band(z, tagesfarbe, selektiert, heute, status.markiert);
    const int bandBreite = 4 * VerlaufEinheit;
    if (o.ziehenAktiv && status.ziehZiel) {
        lw.pinselVoll(z.grau(kZiehZiel));
        lw.FillRect(z.L + bandBreite, z.T, z.R, z.B);
    }
    lw.stift(z.grau(selektiert ? kTrennlinieMarkiert : wochentag == 7 ? kTrennlinieSonntag : kTrennlinie));
    lw.MoveTo(z.L, z.B - 1);
    lw.LineTo(z.R, z.B - 1);

    lw.schriftFamilie(QStringLiteral("Verdana"));
    lw.pinselLeer();
    if (status.markiert && z.ausgewaehlt != nullptr) {
        lw.stift(z.grau(kRahmenEintragMarkiert), 2);
        lw.Rechteck(z.L + 1, z.T, z.R, z.B);
        lw.stift(kSchwarz);
    }

    Tagesfarben(z);

    lw.pinselLeer();
    if (wochentag == 1) {
        if (o.jahreszahlen && e.ETI_WochenNummerJahr.B_Sichtbar)
            EinzelelementTexten(lw, e.ETI_WochenNummerJahr, {z.L, z.T, z.R, z.B}, z.O,
                                QStringLiteral("%1").arg(qd.year() % 100, 2, 10, QLatin1Char('0')), -900);
        if (o.kwNummern && e.ETI_WochenNummer.B_Sichtbar)
            EinzelelementTexten(lw, e.ETI_WochenNummer, {z.L, z.T, z.R, z.B}, z.O,
                                QString::number(qd.weekNumber()), 0);
    }

    Mond(z);

    const QString wochentagName = WochentagNamen[static_cast<std::size_t>(wochentag % 7 + 1)];
    const QString wochentagText = e.B_WochentagLangOderKurz ? wochentagName : wochentagName.left(2);
    const NDEinzelTagInfos& zahlElement = feiertag        ? e.ETI_TageszahlFt
                                          : wochentag == 7 ? e.ETI_TageszahlSo
                                          : wochentag == 6 ? e.ETI_TageszahlSa
                                                           : e.ETI_TageszahlMoFr;
    const NDEinzelTagInfos& nameElement = feiertag        ? e.ETI_WochentagFt
                                          : wochentag == 7 ? e.ETI_WochentagSo
                                          : wochentag == 6 ? e.ETI_WochentagSa
                                                           : e.ETI_WochentagMoFr;
    EinzelelementTexten(lw, zahlElement, {z.L, z.T, z.R, z.B}, 0, QString::number(qd.day()), 0);
    EinzelelementTexten(lw, nameElement, {z.L, z.T, z.R, z.B}, 0, wochentagText, 0);

    if (o.monatsnamen && e.ETI_Monatsname.B_Sichtbar)
        EinzelelementTexten(lw, e.ETI_Monatsname, {z.L, z.T, z.R, z.B}, 0,
                            e.ETI_Monatsname.I_NurAndeuten == 1 ? MonatsNamenKurz[qd.month()] : MonatsNamen[qd.month()],
                            0);

    lw.schriftFarbe(kSchwarz);
    lw.schriftGroesse(8);
    if (o.tagesnummern && e.ETI_TagImJahrNummer.B_Sichtbar && e.ETI_TagImJahrNummer.I_NurAndeuten == 1 && z.O >= -1) {
        EinzelelementTexten(lw, e.ETI_TagImJahrNummer, {z.L, z.T, z.R, z.B}, 0, QString::number(qd.dayOfYear()), 0);
        z.O -= kTagImJahrBreite;
    }

    if (o.sicht.ShowJ)
        JaehrlicheTermine(z, qd.year());
    const int spalten = o.sicht.ShowM ? MehrtaegigeTermine(z) : 0;
    lw.schriftStil(false, false, false, false);
    NormaleTermine(z, spalten);

    lw.schriftFarbe(z.grau(kFeiertagstext));
    lw.schriftStil(false, false, false, false);
    Feiertagstext(z, h);
    Feiertagseintraege(z);

    if (tag.notizfileavailable) {
        const int x = z.L + g.I_NotizsymbolX;
        const int y = z.T + g.I_NotizsymbolY;
        NotizSymbol(lw, x, y, o.grau);
        if (zc.treffer != nullptr)
            zc.treffer->eintragen(datum, nullptr, -1, TrefferZone::Notiz, QRect(x, y, 12, 15));
    }
    p.restore();
}

void CDrawItem(ZeichenCanvas& canvas, int datum, const QRect& zeile, const ZeilenStatus& status)
{
    CDrawItem(canvas, GetTag(datum), zeile, status);
}
