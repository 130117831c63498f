#pragma once
// The entry record: the JSON object form of a TTermin, used by termine.dat,
// the exchange files and the synchronisation. Records are written as text by
// concatenation (one pass, no object tree) and read from a parsed object, or,
// for a whole entry file, straight from the text where the records have
// the flat form the writer gives them.
//
// Texts are stored as hex text: the uppercase hexadecimal digits of their
// UTF-16LE bytes, four digits per UTF-16 code unit. Hex text is built from
// the code units themselves, never through UTF-8, so encrypted texts with
// arbitrary code units (lone surrogates too) survive unchanged.

#include "model/termin.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>
#include <vector>

// Hex text of s ("A" -> "4100", "€" -> "AC20").
QString StrToHexString(const QString& s);
// Text of a hex text. Upper and lower case digits are accepted; an odd
// length gets a leading "0"; reading stops at the first pair that is not two
// hex digits; digits that do not fill a whole code unit are ignored.
QString HexStringToStr(const QString& s);
QString HexStringToStr(QLatin1StringView s);
// The same text written into puffer, whose memory is used again when it is
// large enough and not shared: for reading many texts without allocating
// for each.
void HexStringToStr(QLatin1StringView s, QString& puffer);

// JSON string escaping: backslash and double quote get a backslash, control
// characters (below U+0020) are written as \u00XX; everything else is kept.
QString JSONMaskieren(const QString& s);

// A number as written in records: shortest general form with up to 15
// significant digits, "." as decimal separator whatever the locale
// (41762, 41762.5). A value that is not finite is written as 0 so that the
// record stays valid JSON.
QByteArray JSONZahl(double wert);

// One entry record, keys in their fixed order and without blanks. With
// _encrypt the texts (Termin, Links, Liste) are encrypted with datenpasswort
// before they are hex-coded; all other values stay readable.
QString TerminToJSONString(const TTermin& termin, bool _encrypt, const QString& datenpasswort = {});
// The same record appended as UTF-8 to out (the fast path of the savers).
void TerminJSONAnhaengen(QByteArray& out, const TTermin& termin, bool _encrypt,
                         const QString& datenpasswort = {});
// "[" + the records of all entries joined by "," + "]", as UTF-8.
void TermineJSONArrayAnhaengen(QByteArray& out, const std::vector<TerminPtr>& termine, bool _encrypt,
                               const QString& datenpasswort = {});
QByteArray TermineToJSONArray(const std::vector<TerminPtr>& termine, bool _encrypt,
                              const QString& datenpasswort = {});

// Fills t from one parsed record. A missing key reads as empty text, 0 or
// false; unknown keys are ignored. Encrypted texts are not decrypted here.
void FillTermin(const QJsonObject& aa, TTermin& t);
// One new entry per object of a parsed array, in order (elements that are
// not objects are skipped). The entries carry only what their records hold.
std::vector<TerminPtr> TermineAusJSONArray(const QJsonArray& feld);

// What TermineAusJSONText read.
struct GeleseneTermine {
    std::vector<TerminPtr> termine;
    QJsonParseError fehler{};  // the JSON reader's error and offset; NoError when the text is JSON
    bool feld = true;          // the text is JSON but not an array: no entries
    qsizetype unlesbar = 0;    // elements of the array that are not objects (skipped)
};
// The entries of the JSON text of a whole entry file (a leading byte order
// mark is skipped): the same entries, verdict and error offset as
// TermineAusJSONArray(QJsonDocument::fromJson(text).array()). The text is
// cut into parts of a quarter megabyte, and on the machine's cores each part
// is scanned, then the piece of whole records that begins in it is parsed,
// so only a few pieces' parsed forms are held at a time, and equal texts of
// the entries of one piece share one string: loading a large file needs
// little more memory than the entries it holds.
//
// The entries of one piece lie in one block of memory, each entry a shared
// reference into it (no allocation and reference count of its own). The
// block is released only when no entry of it is referenced any more: an
// entry kept elsewhere, or dropped from the list, keeps its neighbours'
// memory until they are let go too (deleted entries stay in the list with
// their mark until a reload anyway). A weak reference to an entry so expires
// with its block.
GeleseneTermine TermineAusJSONText(QByteArrayView text);
