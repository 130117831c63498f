/*
 * Measures how well two colours stand apart and searches for a legible variant of a wished colour.
 * Each colour is reduced to a luminance from 0 to 1, two luminances give a ratio, and the search
 * judges a colour by its worst ratio over a list of backgrounds.
 */
#include "model/kontrast.h"

#include "model/designfarbe.h"

#include <algorithm>
#include <cmath>

namespace {

double Kanal(int wert)
{
    const double v = wert / 255.0;
    // Undoes the sRGB gamma: 10 / 255 = 0.0392 still takes the linear branch, 11 / 255 = 0.0431
    // the power.
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Leuchtdichte(TColor c)
{
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * Kanal(FarbeRot(c)) + 0.7152 * Kanal(FarbeGruen(c)) + 0.0722 * Kanal(FarbeBlau(c));
}

TColor Gemischt(TColor von, TColor nach, double anteil)
{
    // Rounds to the nearest step: 100 towards 255 at 0.05 is 107.75 and gives 108.
    const auto kanal = [anteil](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * anteil)); };
    return FarbeAusRGB(kanal(FarbeRot(von), FarbeRot(nach)), kanal(FarbeGruen(von), FarbeGruen(nach)),
                       kanal(FarbeBlau(von), FarbeBlau(nach)));
}

TColor Dunkler(TColor c, int um)
{
    return FarbeAusRGB(std::max(FarbeRot(c) - um, 0), std::max(FarbeGruen(c) - um, 0),
                       std::max(FarbeBlau(c) - um, 0));
}

}  // namespace

double Kontrast(TColor a, TColor b)
{
    const double la = Leuchtdichte(a);
    const double lb = Leuchtdichte(b);
    // The lighter colour is the numerator whatever the argument order; black and white give 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double KleinsterKontrast(TColor farbe, const std::vector<TColor>& gruende)
{
    double k = 21.0;
    for (const TColor g : gruende)
        k = std::min(k, Kontrast(farbe, g));
    return k;
}

std::vector<TColor> TagesHintergruende(const GesamtDesign& d)
{
    const NDTagGenerell& g = d.TagGenerell;
    std::vector<TColor> gruende;
    // The row gradient ends 16 steps darker than it starts.
    for (const TColor c : {g.C_Wochentag, g.C_Wochentag2, g.C_Wochentag3, g.C_Samstag, g.C_Samstag2, g.C_Samstag3,
                           g.C_Sonntag, g.C_Sonntag2, g.C_Sonntag3, g.C_Feiertag, g.C_Feiertag2, g.C_Feiertag3}) {
        gruende.push_back(c);
        gruende.push_back(Dunkler(c, 16));
    }
    gruende.push_back(g.C_MarkierterTagHG);
    gruende.push_back(g.C_HeutemarkierungHG);
    return gruende;
}

TColor LesbareFarbe(TColor wunsch, const std::vector<TColor>& gruende, double ziel)
{
    if (KleinsterKontrast(wunsch, gruende) >= ziel)
        return wunsch;
    constexpr int kSchritte = 20;
    for (int i = 1; i <= kSchritte; ++i) {
        const double anteil = static_cast<double>(i) / kSchritte;
        // Black comes first, so it wins where both directions reach ziel at the same step. At i =
        // 20 the mixtures are pure black and pure white.
        for (const TColor ende : {TColor{0x000000}, TColor{0xFFFFFF}}) {
            const TColor c = Gemischt(wunsch, ende, anteil);
            if (KleinsterKontrast(c, gruende) >= ziel)
                return c;
        }
    }
    return KleinsterKontrast(0x000000, gruende) >= KleinsterKontrast(0xFFFFFF, gruende) ? 0x000000 : 0xFFFFFF;
}
