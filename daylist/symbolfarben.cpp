/*
 * Fits five base colours to a design's row backgrounds through LesbareFarbe and reuses the last
 * result for as long as TagesHintergruende yields the same backgrounds.
 */
#include "daylist/symbolfarben.h"

#include "model/kontrast.h"

#include <vector>

namespace {

constexpr TColor kGrau = 0x808080;
constexpr TColor kGruen = 0x008000;

SymbolFarben Berechnet(const std::vector<TColor>& gruende)
{
    SymbolFarben f{LesbareFarbe(kGrau, gruende, kSymbolKontrast), LesbareFarbe(kGruen, gruende, kSymbolKontrast),
                   LesbareFarbe(kGrau, gruende, kTextKontrast), {}};
    // The bytes run blue, green, red from the high end, so 0x0000FF is red and 0xFF0000 blue.
    const TColor kategorien[] = {0x0000FF, kGruen, 0xFF0000, 0x008080};
    for (std::size_t i = 0; i < f.kategorien.size(); ++i)
        f.kategorien[i] = LesbareFarbe(kategorien[i], gruende, kTextKontrast);
    return f;
}

}  // namespace

SymbolFarben SymbolFarbenFuer(const GesamtDesign& d)
{
    // Every row asks; the answer changes only with the design's colours.
    static std::vector<TColor> letzteGruende;
    static SymbolFarben letzte;
    std::vector<TColor> gruende = TagesHintergruende(d);
    if (gruende != letzteGruende) {
        // Has to run before the move below, since Berechnet still reads gruende.
        letzte = Berechnet(gruende);
        letzteGruende = std::move(gruende);
    }
    return letzte;
}
