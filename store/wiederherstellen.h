#pragma once
// Restoring data from another data folder or an extracted backup archive:
// reading its entry file, to-do file and settings file for a preview, and
// copying every data file it holds over the current ones.
//
// The data files are those a backup holds (store/sicherung.h): the entries,
// the note pad, the categories, the day notes, the user's help page, the
// alarm melody and the settings files, at the top and in sub-folders. Each
// keeps its path below the folder. The program's own files are found
// ignoring letter case and are copied under their own names ("termine.dat",
// "Todo.txt", "Kategorien.dat", "MeineHilfe.txt", "melodie.ini",
// "settings41.ini"); the user's settings file goes to
// <data folder><prefix>"settings41.ini". Settings files are copied only
// when the user asks for them.

#include "model/termin.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The preview pages, in order; each caption names its kind. They list what
// a take-over writes: the entries as the calendar shows them (deleted ones
// are left out, tasks have a page of their own), the lines of the to-do
// file, the day notes (by their date) and, by name, the other data files;
// settings files are asked about separately and not listed.
inline constexpr int kVorschauSeiten = 10;
inline constexpr int kSeiteTagesnotizen = 4;
inline constexpr int kSeiteTodo = 6;
inline constexpr int kSeiteAufgaben = 8;
inline constexpr int kSeiteDateien = 9;
const std::array<QString, kVorschauSeiten>& VorschauSeitenNamen();

// The file name a folder holds for name, ignoring letter case (the exact
// name wins); empty when there is none.
QString DateiOhneGrossKlein(const QString& ordner, const QString& name);

// Both paths name the same existing folder (canonical paths compared).
bool GleicherOrdner(const QString& a, const QString& b);

// An archive counts as a backup of this program when one of its top-level
// items is "T3.txt", "B.txt", "S.txt" or "todo.txt" (any case).
bool ArchivIstRelevant(const QStringList& dateinamen);

enum class QuellArt {
    Termine,
    Todo,
    Einstellungen,         // the settings file the user's settings come from
    WeitereEinstellungen,  // any other settings file (other users, the first-run copy)
    Daten,                 // any other data file
};

struct QuellDatei {
    QuellArt art;
    QString pfad;     // full path in the source folder
    QString relativ;  // WeitereEinstellungen and Daten: the target below the data folder
};

struct Vorschau {
    bool ok = true;
    QString fehler;  // "Fehler beim Lesen der Termine (7415)" when termine.dat cannot be read
    std::array<QStringList, kVorschauSeiten> seiten;
    std::vector<QuellDatei> dateien;  // the files a take-over copies, the three shown ones first
    int Gesamt() const;
};

// Reads ordner (with or without trailing "/"): its settings file (below the
// prefix, else at the top), to-do file and entry file, then lists every
// other data file. The entry file may begin with up to four characters (a
// byte-order mark) before its "[". Two files for one target: the one
// spelled as the target wins.
Vorschau OrdnerLesen(const QString& ordner, const QString& praefix);

// The preview line of one entry on its page; page -1 for deleted entries
// and kinds not listed. Normal entries show their time, tasks their due
// date when they have one.
struct VorschauZeile {
    int seite = -1;
    QString text;
};

VorschauZeile VorschauZeileFuer(const TTermin& t);

struct Kopie {
    QString quelle;
    QString ziel;
    QuellArt art;
};
// Where each file goes in datenPfad; without mitEinstellungen the settings
// files are left out.
std::vector<Kopie> KopienPlanen(const std::vector<QuellDatei>& dateien, const QString& datenPfad,
                                const QString& praefix, bool mitEinstellungen);

struct UebernahmeErgebnis {
    bool ok = true;
    QString fehler;          // German message; empty when ok
    QStringList ersetzt;     // target files that were replaced
};
// Copies every file through the one write path's staged writes
// (platform/sicheresschreiben.h): all are first written to temporary files
// beside their targets, and only when every copy is complete do they replace
// the targets, so a failed read or write (or sources of more than maxGesamt
// bytes together) changes nothing, and the message names the file. Missing
// sub-folders of data files are created (mode 0700) and removed again on a
// failure. Restored files are readable by the owner only.
UebernahmeErgebnis DatenUebernehmen(const std::vector<Kopie>& kopien,
                                    qint64 maxGesamt = qint64(512) * 1024 * 1024);
