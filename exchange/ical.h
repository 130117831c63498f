#pragma once
// Reading iCalendar files (.ics) into plain event records, and turning the
// events into exchange lines for the import list.
//
// Lines are unfolded (a line starting with a blank or a tab continues the
// one before), each content line is read as NAME;PARAM=value...:value,
// texts are unescaped (\n \N \, \; \\). Only properties of the event itself
// count: components nested in an event (alarms and others) are skipped.
// Times in UTC ("Z") or with a TZID parameter are converted to the local
// time; times without either are taken as written.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ical {

// One event.
struct riCalItem {
    QString UID;
    QString DTSTART;      // raw value of the start
    QString DTEND;        // raw value of the end (or of DURATION, when the event has no end)
    double DTStartd = 0;  // start, local time (day serial)
    double DtEndd = 0;    // end, local time; for all-day events the day after the last (exclusive)
    bool ganztaegig = false;  // the start is a date without time
    QString SUMMARY;
    QString DESCRIPTION;
    QString LOCATION;
    QString Rule;         // RRULE, as text (recurrences are not expanded)
    QString aCLASS;
    QString STATUS;
};

// One file: its events in file order, the number of events met, and German
// messages of the events that were left out.
struct TiCalPackage {
    std::vector<riCalItem> Items;
    int iCalEventsFound = 0;
    QStringList fehler;
};

// A content line after unfolding.
struct Eigenschaft {
    QString name;                               // upper case
    std::vector<std::pair<QString, QString>> parameter;  // names upper case, values unquoted
    QString wert;

    QString parameterWert(const QString& name) const;
};

// Joins folded lines: a line that begins with a blank or a tab continues the
// previous one (that one character is dropped).
QStringList Entfalten(const QStringList& zeilen);
// Splits a content line; nothing when it has no ":" after the name.
std::optional<Eigenschaft> EigenschaftLesen(const QString& zeile);
// Unescapes a TEXT value.
QString TextDekodieren(const QString& wert);

// A DATE (yyyymmdd) or DATE-TIME (yyyymmddThhmm[ss][Z]) value as a local day
// serial. tzid: the TZID parameter (IANA or Windows zone name; unknown
// names are taken as local time). Nothing when the value is no valid date
// or time.
struct Zeitpunkt {
    double serial = 0;
    bool nurDatum = false;
};
std::optional<Zeitpunkt> ZeitLesen(const QString& wert, const QString& tzid = {});

// Reads the events of an iCalendar text.
TiCalPackage Lesen(const QStringList& zeilen);
// Reads a file (byte-order mark, UTF-8 or Windows-1252). A missing file
// gives an empty package with the message "File not Found: " + name.
TiCalPackage DateiLesen(const QString& pfad);

// The events as exchange lines: an event on one day gives one "T:" line (its
// start time before the title, all-day events without a time); longer
// events give one "M:" line per day: all-day events from the start day up
// to the day before their (exclusive) end, timed ones every day they touch,
// at most tav5::kMaxTage days. hinweise (if given) gets a note for cut
// spans and for recurrence rules that were not taken over.
QStringList Zeilen(const TiCalPackage& paket, QStringList* hinweise = nullptr);

// The text with every CR and every LF turned into a blank (same length).
QString clearLBs(const QString& s);

}  // namespace ical
