#pragma once
// Contrast of colour values as readers perceive it (relative luminance, ratio
// 1 to 21) and the backgrounds a design gives its day rows. The day painter
// picks the colours of its symbols with these, and the design tests hold
// every shipped design to them: text 4.5:1, symbols 3:1.

#include "model/design.h"

#include <vector>

inline constexpr double kTextKontrast = 4.5;
inline constexpr double kSymbolKontrast = 3.0;

// The contrast ratio of two colour values 0x00BBGGRR, from 1 (equal) to 21
// (black on white).
double Kontrast(TColor a, TColor b);

// The lowest contrast of farbe against any of gruende; 21 when there are
// none.
double KleinsterKontrast(TColor farbe, const std::vector<TColor>& gruende);

// Every colour the rows of design d can show behind their texts and symbols:
// the twelve day colours at the top and at the bottom of their gradient, the
// colour of the selected day and today's band colour.
std::vector<TColor> TagesHintergruende(const GesamtDesign& d);

// wunsch when it keeps ziel against every colour of gruende; else the first
// colour that does on the way from wunsch towards black or towards white in
// steps of a twentieth; black or white when none does.
TColor LesbareFarbe(TColor wunsch, const std::vector<TColor>& gruende, double ziel);
