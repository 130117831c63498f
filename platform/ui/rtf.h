#pragma once
// Rich text files (RTF) in and out of a QTextDocument: the subset that the
// help pages and the user's own help page need.
//
// Kept: paragraphs and line breaks, tabs, alignment, left and first-line
// indents, bold, italic, underline, strike-out, super-/subscript, font
// family and size, text and background colours, characters of any script
// (\uN, and \'hh bytes of the Windows-1252 code page).
// Skipped: embedded objects and pictures (the text result of an object is
// kept), field instructions (the field result is kept), every "\*"
// destination, style sheet, document information, headers and footers, and
// binary data (\binN). Damaged input (unbalanced groups, cut-off control
// words, huge numbers, deep nesting) never fails: whatever text can be read
// is kept.

#include <QByteArray>

class QTextDocument;

namespace rtf {

// True when the content is RTF: "{\rtf" after an optional UTF-8 byte-order
// mark and white space.
bool IstRtf(const QByteArray& daten);

// Replaces the content of doc with the file content: RTF as above, any
// other content as plain text (decoded like every text file of the
// program; one line break at the very end starts no further line).
void Lesen(const QByteArray& daten, QTextDocument& doc);

// The document as RTF, 7-bit ASCII only (other characters as \uN).
// Reading the result gives back the text with the formatting above.
QByteArray Schreiben(const QTextDocument& doc);

}  // namespace rtf
