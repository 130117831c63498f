#pragma once
// Events of an iCalendar file as entries for the import list, repeating
// events as the calendar's series entries (model/serien.h).
//
// A rule the series can hold becomes series entries with the same
// occurrences: FREQ daily, weekly, monthly or yearly with INTERVAL, BYDAY
// (with an ordinal for monthly and yearly rules), BYMONTHDAY, BYMONTH, and
// COUNT or UNTIL as the series' end date. Weekly rules on several weekdays
// become the working-day or the weekend kind where they match, else one
// series entry per weekday with the same text (likewise for several month
// days, months or ordinal weekdays, at most 12 entries); INTERVAL months
// (or years) on the start's day is the months kind. The start always
// counts as the first occurrence (a "+" exception when the rule misses
// it). EXDATE starts become "-" exceptions, RDATE starts "+" exceptions.
// An edited occurrence (RECURRENCE-ID) that only moves to another day
// becomes the moved occurrence ("-day+day"); one with another text or time
// becomes an exception of the series and an entry of its own, a cancelled
// one an exception.
//
// A rule the series cannot express (another FREQ, BYSETPOS beyond one
// ordinal, BYWEEKNO, BYYEARDAY, times of day, events longer than a day)
// gives the first occurrence alone and the note of
// ical::WiederholungNichtUebernommen; the first occurrence is left out when
// an edited copy replaces it.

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
// gets the notes of cut spans and of rules not taken over. The entries of an
// event with a UID get the ids KalenderEintragsId gives (exchange/
// terminimport.h), numbered in the order made, so that the same file read
// again gives the same ids.
std::vector<TerminPtr> Termine(const TiCalPackage& paket, QStringList* hinweise = nullptr);

}  // namespace ical
