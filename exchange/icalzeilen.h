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
#include <QStringView>
#include <vector>

namespace ical {

QStringList InhaltsZeilen(const QByteArray& bytes);

// The same lines in one text, each ended by "\n", the dropped ones still
// among them; ZeilenSichten gives the lines InhaltsZeilen keeps as views
// into it, for readers that need no copy of each line.
QString InhaltsText(const QByteArray& bytes);
std::vector<QStringView> ZeilenSichten(const QString& text);

}  // namespace ical
