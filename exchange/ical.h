#pragma once
// Reading iCalendar files (.ics) into plain event records, and turning the
// events into exchange lines for the import list.
//
// Files are split into content lines by ical::InhaltsZeilen (folds, line
// ends and encodings as real writers produce them); each content line is
// read as NAME;PARAM=value...:value and texts are unescaped (\n \N \, \;
// \\). Only properties of the event itself count: components nested in an
// event (alarms and others) are skipped. Times in UTC ("Z") or with a TZID
// parameter are converted to the local time (the TZID as ical::ZoneAufloesen
// resolves it, with the file's VTIMEZONE components); floating times are
// taken as written, dates never shift. An event that cannot be read is left
// out and named (its SUMMARY, else its UID, else its number) with the reason.

#include "exchange/icalzone.h"
#include "model/termin.h"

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
    QString Rule;         // RRULE, as text (the first one)
    QString aCLASS;
    QString STATUS;
    // The repetition's parts in local time: the end of the first rule
    // (UNTIL), removed starts (EXDATE), added occurrences (RDATE; a PERIOD
    // value also gives the occurrence's end), and for an edited occurrence
    // the start it replaces (RECURRENCE-ID).
    struct Zusatz {
        double beginn = 0;
        std::optional<double> ende;
    };
    // A further RRULE of the same event, with its UNTIL.
    struct Regel {
        QString text;
        std::optional<double> bis;
    };
    std::optional<double> regelBis;
    std::vector<Regel> weitereRegeln;
    std::vector<double> ausnahmen;
    std::vector<Zusatz> zusaetze;
    std::optional<double> ersetzt;

    bool wiederholt() const { return !Rule.isEmpty() || !weitereRegeln.empty() || !zusaetze.empty(); }
};

// One file: its events in file order, the number of events met, German
// messages of the events that were left out (one each), and notes on what
// was read differently from the file (a zone read as local time).
struct TiCalPackage {
    std::vector<riCalItem> Items;
    int iCalEventsFound = 0;
    QStringList fehler;
    QStringList hinweise;
};

// A content line after unfolding.
struct Eigenschaft {
    QString name;                               // upper case
    std::vector<std::pair<QString, QString>> parameter;  // names upper case, values unquoted
    QString wert;

    QString parameterWert(const QString& name) const;
};

// Joins folded lines of text already split: a line that begins with a blank
// or a tab continues the last line with content (that one character is
// dropped); empty lines are dropped.
QStringList Entfalten(const QStringList& zeilen);
// Splits a content line; nothing when it has no ":" after the name.
std::optional<Eigenschaft> EigenschaftLesen(const QString& zeile);
// Unescapes a TEXT value.
QString TextDekodieren(QStringView wert);

// A DATE (yyyymmdd) or DATE-TIME (yyyymmddThhmm[ss][Z]) value as a local day
// serial. tzid: the TZID parameter, resolved with the file's VTIMEZONE
// components (zonen); a TZID nothing explains is taken as local time and
// sets unbekannt. Nothing when the value is no valid date or time.
struct Zeitpunkt {
    double serial = 0;
    bool nurDatum = false;
    bool zoneUnbekannt = false;
};
std::optional<Zeitpunkt> ZeitLesen(QStringView wert, QStringView tzid = {}, const ZonenTabelle& zonen = {});
// The same with the zones of a file resolved by zonen, which remembers them.
std::optional<Zeitpunkt> ZeitLesen(QStringView wert, QStringView tzid, ZonenAufloeser& zonen);

// Reads the events of content lines (folded lines are joined first).
TiCalPackage Lesen(const QStringList& zeilen);
// Reads the events of a file's bytes (ical::InhaltsZeilen).
TiCalPackage Lesen(const QByteArray& bytes);
// Reads a file. A missing file gives an empty package with the message
// "File not Found: " + name; a file over tav5::kMaxDateiGroesse is refused.
TiCalPackage DateiLesen(const QString& pfad);
// The bytes of an import file, or the German message why there are none
// (the two messages above).
std::optional<QByteArray> DateiBytes(const QString& pfad, QStringList& fehler);

// The events as exchange lines: an all-day event of one day, and a timed
// event that ends less than 24 hours after its start (also one that runs
// past midnight), gives one "T:" line on its start day (the start time
// before the title, 00:00 included; all-day events without a time); longer
// events give one "M:" line per day: all-day events from the start day up
// to the day before their (exclusive) end, timed ones every day they touch,
// at most tav5::kMaxTage days. hinweise (if given) gets a note for cut
// spans and for recurrence rules that were not taken over.
QStringList Zeilen(const TiCalPackage& paket, QStringList* hinweise = nullptr);
// The title of an event as entries show it: one line, no blanks at the ends.
QString Titel(const riCalItem& e);
// The lines of one event by the same rules, its recurrence aside.
QStringList EreignisZeilen(const riCalItem& e, QStringList* hinweise = nullptr);
// The entries ZeilenZuTerminen (exchange/tav5.h) makes of those lines,
// made directly.
std::vector<TerminPtr> EreignisTermine(const riCalItem& e, QStringList* hinweise = nullptr);
// Whether an event gives one entry on its start day (the rule above).
bool EinTag(const riCalItem& e);
// The note for an event whose recurrence is not taken over:
// "Termin "<title>": Wiederholung nicht übernommen (<rule>), nur der erste Termin."
QString WiederholungNichtUebernommen(const riCalItem& e);

// The text with every CR and every LF turned into a blank (same length).
QString clearLBs(const QString& s);

}  // namespace ical
