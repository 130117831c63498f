#pragma once
// Exchange lines: the one-line form in which version-5 exchange files (.tav)
// carry entries and in which the calendar and CSV readers hand over what they
// read. A line is a kind letter ("T" appointment, "J" yearly, "F" holiday,
// "M" one day of a multi-day appointment), ": ", the date "dd.mm.yyyy", a
// blank and the text; an appointment text may begin with a time "hh:mm" or a
// span "hh:mm-hh:mm" followed by a blank.

#include "model/termin.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace tav5 {

// The most days one line or event may expand to; longer spans are cut
// there and reported, so a damaged end date cannot flood the list.
constexpr int kMaxTage = 366;

// Import files larger than this are refused before they are read.
constexpr qint64 kMaxDateiGroesse = 32 * 1024 * 1024;
// The German message for a file that is too large to import; empty when
// its size is fine (or it does not exist).
QString GroessenFehler(const QString& pfad);

// "T: 04.03.2020 text".
QString Zeile(QChar art, const QDate& tag, const QString& text);
// One "M:" line per day from von to bis, both included, at most kMaxTage;
// gekappt (if given) tells whether the span was cut.
QStringList TagesZeilen(const QDate& von, const QDate& bis, const QString& text, bool* gekappt = nullptr);

struct LeseErgebnis {
    std::vector<TerminPtr> termine;
    QStringList fehler;  // German messages of lines or events that were left out
    bool fehlt = false;  // the file does not exist or cannot be read
};

// A version-5 exchange file's lines: "T" lines become appointments on their
// date and "J" lines yearly entries (day and month in the year 2000); the
// text is kept as written, a leading time included. Lines shorter than 15
// characters and other kinds are skipped. A date that is no date stops the
// reading with the message "'<text>' ist kein gültiges Datum"; the entries
// read before it stay.
LeseErgebnis Tav5AusZeilen(const QStringList& zeilen);
LeseErgebnis Tav5Lesen(const QString& pfad);

// The lines of the iCalendar, vCalendar and CSV readers as entries: a
// leading time of a "T" line becomes the entry's time of day (the end of a
// span stays in the text as "bis hh:mm", unless it equals the start), "J" lines become yearly entries,
// "F" lines holidays, and "M" lines of consecutive days with the same text
// one multi-day entry (a lone day an appointment). A bad line is left out
// and reported.
LeseErgebnis ZeilenZuTerminen(const QStringList& zeilen);

// What ZeilenZuTerminen makes of a "T" line of the date and text, for
// dates the line keeps (ZeilenDatum).
TerminPtr Termin(const QDate& tag, const QString& text);
// The same for the text "hh:mm " + text, hh:mm the time of day to the minute.
TerminPtr Termin(const QDate& tag, const QTime& zeit, const QString& text);
// What ZeilenZuTerminen makes of the lines TagesZeilen(von, bis, text)
// gives: one multi-day entry (a lone day an appointment without time);
// nothing when bis is before von.
TerminPtr TagesTermin(const QDate& von, const QDate& bis, const QString& text, bool* gekappt = nullptr);
// Whether a line keeps the date: "dd.mm.yyyy" holds the years 1 to 9999.
bool ZeilenDatum(const QDate& tag);

// The entries of the export list as lines for the CSV writers: appointments
// "T" (time before the text), yearly entries "J", holidays "F", multi-day
// entries one "M" line per day (capped). Series, day colours, tasks and
// deleted entries have no line form and are left out.
QStringList TermineZuZeilen(const std::vector<TerminPtr>& termine);

}  // namespace tav5
