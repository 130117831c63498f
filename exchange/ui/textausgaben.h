#pragma once
// Plain-text outputs of the main window: the yearly entries (printed and
// written to jTermine.txt), the day notes of the marked days (gathered in
// AlleNotizen.txt) and the shown entries of the marked days (copied to the
// clipboard or printed). Files are written in the program's text encoding.

#include "daylist/tageshoehe.h"
#include "dialogs/zeilendruck.h"
#include "model/termin.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QPagedPaintDevice;

// One row of the yearly list: its date caption ("MM / DD") and its text.
struct JahresEintrag {
    QString datum;
    QString text;
};

// The printed lines of the yearly list for year jahr: each row as caption
// + " / " + year + three blanks + the text with its ages for that year; an
// empty line before each group of rows with the same first two caption
// characters (the month).
QStringList JahresDruckZeilen(const std::vector<JahresEintrag>& eintraege, int jahr);
// The heading of the yearly printout and file.
QString JahresUeberschrift(int jahr);
// The lines of jTermine.txt: an empty line, the heading, a rule, then the
// printed lines.
QStringList JahresDateiZeilen(const QStringList& druckZeilen, int jahr);

// Heading line of a day: "dd.mm.yyyy Wochentag Tag:<day of year> KW:<ISO week>".
QString TagesKopf(const QDate& tag);
// The separator between days of the marked-days text (42 hyphens).
QString TagesTrenner();

// The marked-days text: per day its heading, each shown entry (normal,
// series, multi-day, yearly; a time before normal and series texts) and
// the separator.
QStringList MarkierteTageZeilen(const std::vector<TagPtr>& tage, const Sichtschalter& schalter);

// The note lines of the days that have a note file: rules, heading, the
// file's lines; kompakt leaves out the empty lines between them.
QStringList NotizenZeilen(const std::vector<TagPtr>& tage, bool kompakt);

// Where each line of the marked-days print stands: (page, top). The first
// line of page 0 stands at H/15 + T + L, of later pages at 2 * (H/15) + L;
// a page is full once the next line would start below 90 % of its height,
// and a new page begins only when a further line follows.
using TextDruckOrt = ZeilenOrt;
std::vector<TextDruckOrt> TextDruckOrte(int anzahl, int seitenhoehe, int titelhoehe, int zeilenschritt);

// Prints the marked-days text with the heading "Taviro Termine": day
// headings bold, series lines italic, separators as rules. False when the
// device could not be painted on.
bool MarkierteTageDrucken(QPagedPaintDevice& geraet, const QStringList& zeilen);

// The yearly list's print button: printout and jTermine.txt (nothing when
// the list is empty or the printer dialog is cancelled).
void dxButton18Click();
// Writes the notes of the marked days to AlleNotizen.txt and returns its
// lines. Not kompakt (the menu item): opens the file, or says that there
// are no notes. kompakt (the printout of marked days): quiet.
QStringList NotizendermarkierenTage1Click(bool kompakt = false);

enum class TextZiel { Zwischenablage, Druck };
// The marked days as text to the clipboard (Ctrl+C) or the printer (Ctrl+T).
void MarkierteeingeblendeteTermineindieZwischenablagekopieren1Click(TextZiel ziel);
