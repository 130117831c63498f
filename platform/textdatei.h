#pragma once
// Reading and writing text files the way every part of the program does.
//
// Reading: a UTF-8 or UTF-16 byte-order mark decides; without one, valid
// UTF-8 is read as UTF-8. A file that is UTF-8 apart from a few bad bytes
// (at least one well-formed character beyond ASCII, and no more bad bytes
// than such characters) is read as UTF-8 too, each bad byte replaced by
// U+FFFD and counted, so that the caller can tell the user. Anything else
// is read as Windows-1252 (files written by Windows installations).
// Writing: UTF-8 with a byte-order mark and CR LF line ends, so that no
// character is lost and older readers still accept the file. Every write
// goes through the one write path (platform/sicheresschreiben.h): a
// temporary file in the same folder, checked and synced, that replaces the
// old file only once it is complete.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace textdatei {

// Decodes file content by the rules above; `ersetzt`, when given, receives
// how many bad bytes were replaced (0 for a file read without loss).
QString Dekodieren(const QByteArray& bytes, qsizetype* ersetzt = nullptr);
// The German notice that `ersetzt` bad bytes of `pfad` were replaced.
QString ErsetztHinweis(const QString& pfad, qsizetype ersetzt);
// Windows-1252 to text (undefined bytes map to the same code point).
QString AusWindows1252(const QByteArray& bytes);

// Reads a whole file; nothing when it cannot be read. `ersetzt` as for
// Dekodieren.
std::optional<QString> Lesen(const QString& pfad, qsizetype* ersetzt = nullptr);
// Reads a file as lines (CR LF, LF or CR end a line; a last empty line
// after the final line break is not counted).
std::optional<QStringList> ZeilenLesen(const QString& pfad);

// Writes bytes through the one write path (platform/sicheresschreiben.h);
// a new file is the owner's only when `privat`. False on any failure; the
// previous file then stays byte for byte.
bool BytesSchreiben(const QString& pfad, const QByteArray& bytes, bool privat = false);
// Writes text as UTF-8 with byte-order mark; line breaks become CR LF.
bool Schreiben(const QString& pfad, const QString& text, bool privat = false);
// Writes lines, each followed by CR LF.
bool ZeilenSchreiben(const QString& pfad, const QStringList& zeilen);

// The last error of a failed write, as a German text for messages.
QString LetzterFehler();

}  // namespace textdatei
