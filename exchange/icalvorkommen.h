#pragma once
// The occurrences of a repeating iCalendar event, expanded by libical's
// recurrence iterator, for events whose repetition the calendar's series
// cannot hold (exchange/icalserie.h says which).
//
// The occurrences are the start, those of every RRULE (COUNT is ignored
// next to UNTIL, as the rule cannot have both) and every RDATE, less those
// an EXDATE names (also RDATE ones): at the same start time, or on the same
// day for an all-day event. Rules repeat in local wall time from the
// event's local start. Each occurrence lasts as long as the event, an RDATE
// PERIOD as long as its period. The expansion ends two years after the
// start or at 500 occurrences, whichever comes first; it tells when it cut.
// A rule libical cannot read, and one repeating more often than daily that
// also restricts days or months (libical would search centuries for a
// match that may never come), is not expanded.

#include "exchange/ical.h"

#include <optional>
#include <vector>

namespace ical {

constexpr int kHoechstensVorkommen = 500;
constexpr int kVorkommenTage = 731;  // two years from the start

struct Vorkommen {
    double beginn = 0;  // local day serials, as in riCalItem
    double ende = 0;
};

struct Ausdehnung {
    std::vector<Vorkommen> vorkommen;  // ascending by start, without doubles
    bool gekappt = false;              // the repetition goes on past the bound
};

// The occurrences of an event; nothing when one of its rules is not
// expanded (see above).
std::optional<Ausdehnung> VorkommenAus(const riCalItem& e);

}  // namespace ical
