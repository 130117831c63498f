// The entry lines of a row: the yearly entries (birthdays with their age)
// and the normal entries, series and tasks, each with its check box,
// symbols and bullet, in the rows or columns the design lays them out in.

#include "daylist/tagesmaler_zeile.h"

#include "daylist/alterstexte.h"

#include <algorithm>
#include <vector>

namespace tagesmaler {

namespace {

constexpr int kBulletPlatz = 8;
// Room kept free at the right edge of normal entries for the week number.
constexpr int kRandRechts = 20;

}  // namespace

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

}  // namespace tagesmaler
