#include "daylist/symbolfarben.h"

#include "model/kontrast.h"

namespace {

constexpr TColor kGrau = 0x808080;
constexpr TColor kGruen = 0x008000;

}  // namespace

SymbolFarben SymbolFarbenFuer(const GesamtDesign& d)
{
    const std::vector<TColor> gruende = TagesHintergruende(d);
    return {LesbareFarbe(kGrau, gruende, kSymbolKontrast), LesbareFarbe(kGruen, gruende, kSymbolKontrast),
            LesbareFarbe(kGrau, gruende, kTextKontrast)};
}
