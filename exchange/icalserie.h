#pragma once
// Events of an iCalendar file as entries for the import list, repeating
// events as the calendar's series entries (model/serien.h) where the series
// can hold the rule, else as single entries, one per occurrence.
//
// A rule the series can hold becomes series entries with the same
// occurrences: FREQ daily, weekly, monthly or yearly with INTERVAL, BYDAY
// (with an ordinal for monthly and yearly rules), BYMONTHDAY, BYMONTH, and
// COUNT or UNTIL as the series' end date (COUNT next to an UNTIL is
// ignored), on an event that gives one entry a day (ical::EinTag; an
// evening past midnight does). Weekly rules on several weekdays become the
// working-day or the weekend kind where they match, else one series entry
// per weekday with the same text (likewise for several month days, months
// or ordinal weekdays, at most 12 entries); INTERVAL months (or years) on
// the start's day is the months kind. The start always counts as the first
// occurrence (a "+" exception when the rule misses it). EXDATE starts
// become "-" exceptions, RDATE starts at the start's time "+" exceptions
// (not those an EXDATE names). A timed series at 00:00 keeps "00:00" at
// the front of its text, since a series time of 00:00 means no time.
// An edited occurrence (RECURRENCE-ID) that only moves to another day
// becomes the moved occurrence ("-day+day"); one with another text or time
// becomes an exception of the series and an entry of its own, a cancelled
// one an exception.
//
// Every other repetition (another FREQ, BYSETPOS beyond one ordinal,
// BYWEEKNO, BYYEARDAY, times of day, events longer than a day, several
// RRULEs, RDATEs at another time or as PERIODs, RDATEs without a rule)
// becomes single entries, one per occurrence as ical::VorkommenAus
// (exchange/icalvorkommen.h) expands them, each with the event's text,
// time and span; an edited occurrence takes the place of the one it
// replaces, a cancelled one removes it. The summary names each such event
// with the number of entries and, where the bound cut it, the last day.
// Expansions of one file stop after 10 seconds together; a rule met after
// that, and one the expansion refuses, gives the first occurrence alone
// and the note of ical::WiederholungNichtUebernommen (the first
// occurrence left out when an edited copy replaces it).
//
// An edited occurrence whose repeating event is not in the file, or that
// matches no occurrence of it, is an entry of its own; a cancelled one is
// named in the summary ("übersprungen: abgesagt"), so every event of the
// file gives an entry or a line of the summary.

#include "exchange/ical.h"
#include "model/termin.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace ical {

// The series entries of one event with a rule; nothing when the series
// cannot express the rule. Exceptions (EXDATE, RDATE) are included;
// edited occurrences are not.
std::optional<std::vector<TerminPtr>> SerieAus(const riCalItem& e);

// Every event of the package as entries, in file order; hinweise (if given)
// gets the notes of cut spans, of repetitions taken over as single entries,
// of rules not taken over and of cancelled occurrences left out. The entries
// of an event with a UID get the ids KalenderEintragsId gives (exchange/
// terminimport.h), numbered in the order made, so that the same file read
// again gives the same ids.
std::vector<TerminPtr> Termine(const TiCalPackage& paket, QStringList* hinweise = nullptr);

}  // namespace ical
