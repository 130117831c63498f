#pragma once
// The day painter's own colours for one design: the outline of the moon
// phases, the frame and tick of check boxes, the grey of done entries and
// the text colours of categories 1 to 4 (red, green, blue, olive).
// Each keeps its usual colour where that stands out from every background of
// the design's rows (symbols 3:1, text 4.5:1) and is made darker or lighter
// where it would not, so that a dark design shows the new moon, the boxes
// and done entries as well as a light one.

#include "model/design.h"

#include <array>

struct SymbolFarben {
    TColor rand = 0;   // moon outline and its half line, check box frame
    TColor haken = 0;  // the tick of a done entry
    TColor erledigt = 0;  // the text of a done entry drawn in grey
    std::array<TColor, 4> kategorien{};  // the texts of categories 1 to 4 while category colours are on
};

SymbolFarben SymbolFarbenFuer(const GesamtDesign& d);
