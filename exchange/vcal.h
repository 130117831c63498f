#pragma once
// Reading vCalendar files (.vcs, version 1.0) through the iCalendar reader
// and its line reader (ical::InhaltsZeilen): each BEGIN:VEVENT ...
// END:VEVENT block is one event, start and end may carry parameters or be
// plain dates, and quoted-printable values (ENCODING=QUOTED-PRINTABLE, with
// soft line breaks) are decoded first, in their CHARSET when one is named.

#include "exchange/ical.h"

#include <QStringList>

namespace vcal {

// The lines in iCalendar form: quoted-printable values decoded (in their
// CHARSET; else UTF-8 when valid, else Windows-1252) and written as escaped
// iCalendar text.
QStringList NachICal(const QStringList& zeilen);

ical::TiCalPackage Lesen(const QStringList& zeilen);
// A missing file gives an empty package with a message.
ical::TiCalPackage DateiLesen(const QString& pfad);

// The events of vCalendar lines as exchange lines (the rules of
// ical::Zeilen). meldungen (if given) gets the messages of events left out
// and the notes of the conversion.
QStringList VCSICSImport(const QStringList& zeilen, QStringList* meldungen = nullptr);

}  // namespace vcal
