#pragma once
// Series rules: whether a series entry occurs on a day.
//
// STconfi = rule * 1000 + sub-code, STconfiNumber = N:
//   rule 0: every N days (sub-code 0), weeks (1) or months (2);
//   rule 1: the N-th weekday of a month, or day N of a month;
//   rule 2: the N-th last weekday of a month, or the N-th last day;
//           (rules 1 and 2: sub-code = weekday * 100 + month, weekday 0 =
//           day of the month, 1 Monday .. 7 Sunday; month 0 = every month)
//   rule 3: a weekday every week (sub-code 0 Monday .. 6 Sunday, 7 Monday to
//           Friday, 8 Saturday and Sunday).
// STException holds "+yyyy.mm.dd" (adds a day, also outside start and end)
// and "-yyyy.mm.dd" (removes one) anywhere in its text.

#include "model/termin.h"

#include <vector>

// Pure: reads the entry only.
bool SerienterminAmTag(const TTermin& t, double Datum);

// The day serial tag as STException writes it ("yyyy.mm.dd", without its
// "+" or "-").
QString AusnahmeDatum(int tag);

// Every day serial in [von, bis] on which the series occurs, ascending
// (for the date index; equal to testing SerienterminAmTag on each day).
std::vector<int> SerienterminTage(const TTermin& t, int von, int bis);
