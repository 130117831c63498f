#include "daylist/symbolfarben.h"

#include "model/kontrast.h"

namespace {

constexpr TColor kGrau = 0x808080;
constexpr TColor kGruen = 0x008000;

}  // namespace

SymbolFarben SymbolFarbenFuer(const GesamtDesign& d)
{
    const std::vector<TColor> gruende = TagesHintergruende(d);
    SymbolFarben f{LesbareFarbe(kGrau, gruende, kSymbolKontrast), LesbareFarbe(kGruen, gruende, kSymbolKontrast),
                   LesbareFarbe(kGrau, gruende, kTextKontrast), {}};
    const TColor kategorien[] = {0x0000FF, kGruen, 0xFF0000, 0x008080};
    for (std::size_t i = 0; i < f.kategorien.size(); ++i)
        f.kategorien[i] = LesbareFarbe(kategorien[i], gruende, kTextKontrast);
    return f;
}
