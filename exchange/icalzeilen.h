#pragma once
// The content lines of an iCalendar or vCalendar file, the way real writers
// produce them.
//
// A line ends with CR LF, a bare LF, a bare CR or CR CR LF. A line break
// followed by one blank or tab continues the line: only the break and that
// one white-space character go. Lines empty after this are dropped, so a
// blank line inside an event neither ends it nor joins two properties.
// Unfolding works on the bytes, before decoding, because writers fold every
// 75 octets and may split a UTF-8 character across a fold; the joined bytes
// are then decoded as a whole (byte-order mark, else UTF-8 when valid, else
// Windows-1252). Runs in time linear in the size of the file.

#include <QByteArray>
#include <QStringList>

namespace ical {

QStringList InhaltsZeilen(const QByteArray& bytes);

}  // namespace ical
