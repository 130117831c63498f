#pragma once
// The category names of the data folder's file "Kategorien.dat": one name
// per line, line n names category n (the number an entry keeps in its
// field k; 0 is no category). Lines 1 to 4 are the four marker categories
// that entries select with a leading §, $, % or &; lines 5 and on are
// further categories, each an item of the main window's category menu.
//
// The file is written as UTF-8 with a byte-order mark and CR LF after every
// line, so every character of a name survives; it is read the way every
// text file is read (byte-order mark, else UTF-8, else Windows-1252).

#include <QString>
#include <QStringList>

#include <optional>

namespace kategorien {

// Number of marker categories before the further ones.
inline constexpr int kMarkenKategorien = 4;

// The first item of every category choice, standing for category 0.
QString KeineKategorie();

// Path of the file in a data folder (with its trailing "/").
QString DateiPfad(const QString& datenPfad);

// The lines without the empty ones; lines of blanks stay.
QStringList OhneLeereZeilen(QStringList zeilen);

// The items of a category choice: "Keine Kategorie", then every name, so
// that item i is category i.
QStringList Auswahlliste(const QStringList& zeilen);

// The further categories (lines 5 and on), in order.
QStringList WeitereKategorien(const QStringList& zeilen);

// Reads the file; nothing when it is missing or cannot be read.
std::optional<QStringList> Lesen(const QString& datenPfad);

// Writes the lines; false when the file could not be written (the old one
// then stays; textdatei::LetzterFehler() says why).
bool Schreiben(const QString& datenPfad, const QStringList& zeilen);

}  // namespace kategorien
