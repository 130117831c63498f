#pragma once
// The holiday choice of the settings window as plain data: the country
// files of the data folder, the regions of a country file, the optional
// days of "additional.hol", and the flag strings that keep which items of
// a check list are ticked ("1" ticked, "0" not, one character per item).

#include "model/stringtabelle.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace feiertagswahl {

// The entry of the country list that stands for no country file.
QString KeinLand();

struct Land {
    QString name;   // as listed: the file name without ".hol"
    QString datei;  // the file name in the data folder; empty for KeinLand()
};

// Every "*.hol" file of the data folder (the extension in any case) except
// "additional.hol", plus KeinLand(), sorted by name as a German list sorts
// (case and accents second). Only files are listed; an empty folder path
// lists KeinLand() alone.
std::vector<Land> Laender(const QString& datenPfad);

// The region names of a loaded country table: the header cells of columns
// 5 to the last. Nothing unless the table has at least 6 columns and 2 rows.
QStringList Regionen(const StringTabelle& land);

// The optional days of a loaded additional table: column 0 of rows 1 to
// the last. Nothing unless the table has at least 6 columns and 2 rows.
QStringList Zusatztage(const StringTabelle& zusatz);

// The flag string of a check list's states.
QString FlagText(const std::vector<bool>& angehakt);

// The states of a list of anzahl items from a flag string: character i
// ticks item i when it is "1"; extra characters are ignored and items
// beyond the string stay unticked.
std::vector<bool> FlagsAusText(const QString& flags, int anzahl);

// The item to select from a stored index: the index when it names an item,
// else the first item (-1 for an empty list).
int GespeicherterIndex(int index, int anzahl);

// The country to select: the one named name when a name was stored (the
// first item when that country is gone), else the stored index (settings
// written before the name was kept).
int LandIndex(const std::vector<Land>& laender, const QString& name, int index);

}  // namespace feiertagswahl
