#pragma once
// CSV files of other calendars: reading them into exchange lines, and
// writing exchange lines in two layouts, a German one (all fields quoted,
// six columns) and an English one for web calendars (three columns).
// Reading and writing follow RFC 4180: a field in delimiters may hold the
// separator, line breaks and doubled delimiters.

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace csv {

struct Optionen {
    bool begrenzung = true;         // fields may be enclosed in the delimiter
    QChar begrenzer = QLatin1Char('"');
    QChar trenner = QLatin1Char(',');
    bool kopfzeile = true;          // the first record holds field names
};

// What a column of the file holds.
enum class Feld { Termin, DatumBeginn, ZeitBeginn, DatumEnde, ZeitEnde, Ort, Unwichtig };
QString FeldName(Feld f);  // "Termin", "Datum Beginn", ... "unwichtig"

// Column n of the file is described by entry n; optional fields count only
// when switched on ("Termin" and "Datum Beginn" always count).
struct FeldWahl {
    Feld feld;
    bool an = false;
};
// The default columns: Termin, Datum Beginn, Zeit Beginn, Datum Ende,
// Zeit Ende, Ort and three unused ones, all switched off.
std::vector<FeldWahl> StandardFelder();

// The columns a header record names, when it names the start date and
// maybe other fields the program knows: its own names ("Termin", "Datum Beginn", ...), those of
// the German layout ("Betreff", "Beginnt am", "Beginnt um", "Endet am",
// "Endet um") and of English calendars ("Subject", "Start Date", "Start
// Time", "End Date", "End Time", "Location"), in any case. Each column is
// described in its order, the known ones switched on, the others unused;
// the fields the header does not name follow, switched off. Nothing when
// the text has no header (opt.kopfzeile off) or it names no start date.
std::optional<std::vector<FeldWahl>> FelderAusKopfzeile(const QString& text, const Optionen& opt);

// The records of a CSV text. Empty lines give no record.
std::vector<QStringList> Zerlegen(const QString& text, const Optionen& opt);
// One record: a field is enclosed (delimiters doubled inside) when it holds
// the separator, the delimiter, a line break or blanks at an end, or always
// when immerBegrenzen. Without delimiters the fields are joined as they are.
QString Zeile(const QStringList& felder, const Optionen& opt, bool immerBegrenzen = false);

struct LeseErgebnis {
    QStringList zeilen;  // exchange lines
    QStringList fehler;  // German messages of records left out
};
// A CSV text as exchange lines: a record with a different end date (when
// "Datum Ende" is on) gives one "M:" line per day (at most
// tav5::kMaxTage), every other record one "T:" line with the date, the
// start time, "-" end time, the title and " (place)" as switched on.
// A record whose date is no date is left out and reported.
LeseErgebnis CsvZuZeilen(const QString& text, const Optionen& opt, const std::vector<FeldWahl>& felder);

struct SchreibErgebnis {
    QString text;        // the file's text, lines ended by "\n"
    QStringList fehler;  // not empty: nothing must be written
};
// German layout: "Betreff","Beginnt am","Beginnt um","Endet am","Endet um",
// "Ganztägiges Ereignis"; "T", "J" and "F" lines one timed row each ("Aus"),
// "M" lines of consecutive days with the same text one all-day row ("Ein").
// The lines given are not changed.
SchreibErgebnis Deutsch(const QStringList& zeilen);
// English layout: Subject,Start Date,Start Time; "T", "J" and "F" lines with
// the date as mm/dd/yy and the time as hh:mm:ss AM/PM.
SchreibErgebnis Englisch(const QStringList& zeilen);

}  // namespace csv
