#pragma once
// Holidays and season starts of a day.
//
// The two holiday tables come from files in the data folder: a country
// file "<country>.hol" with one column per region, and "additional.hol"
// with further special days switched on one by one. Columns: 0 name,
// 1 date "dd.mm" or "Easter", 2 weekday shift ("0" none; "Mo".."Sa", none
// of them = Sunday; "-" searches backwards), 3 day offset, 4 not read,
// 5.. one column per region ("*" or "#": shown with that character in
// front, "1": shown plainly). Row 0 is the header; its region cells are the
// region names.
//
// The settings side chooses what is shown: it calls FeiertageLaden, may set
// FeiertagsRegion directly, and clears the day cache afterwards.

#include "model/stringtabelle.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

extern StringTabelle FeiertagsTabelle;
extern StringTabelle ZusatzFeiertagsTabelle;
// Index of the chosen region (0 = the first region column); -1 = none.
extern int FeiertagsRegion;
// Four characters "0"/"1": spring, summer, autumn, winter start shown.
extern QString JahreszeitFlags;
// Character i ("1" = shown) for row i of the additional table, from 1.
extern QString ZusatzFeiertagFlags;

// Column of the first region in a country table.
inline constexpr int ErsteRegionsSpalte = 5;

// Empties both tables and resets region and flags.
void FeiertagsTabellenErzeugen();

// Empties both tables, loads Pfad + "additional.hol" and Pfad + Datei (each
// only when it exists; an empty Datei loads no country table), then keeps
// region and flags. Gives the German reasons for the files that exist but
// were not read (unreadable, or larger than StringTabelle::MaxDateiBytes);
// their tables stay empty.
QStringList FeiertageLaden(const QString& Pfad, const QString& Datei, int Region,
                           const QString& JahreszeitFlags, const QString& ZusatzFlags);

// Date of a table row in a year; nothing when the row's cells do not form a
// date in that year (29.02 outside leap years, a bad offset, ...).
std::optional<QDate> FeiertagsDatum(const StringTabelle& tabelle, int zeile, int jahr);

// Everything FeiertagsText reads, so that it can be computed for any
// tables, region and flags.
struct FeiertagsAuswahl {
    const StringTabelle* land = nullptr;
    const StringTabelle* zusatz = nullptr;
    int region = -1;
    QString jahreszeitFlags;
    QString zusatzFlags;
};
// The current choice: the global tables, region and flags.
FeiertagsAuswahl AktuelleFeiertagsAuswahl();

// Names of the holidays and season starts of the day: every holiday name
// followed by a blank (regional ones with their marker in front), then the
// season names without separators.
QString FeiertagsText(double Datum);
QString FeiertagsText(double Datum, const FeiertagsAuswahl& auswahl);
