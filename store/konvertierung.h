#pragma once
// Reading the plain-text files of the previous major version: T3.txt (16
// lines per day), S.txt (7 lines per series) and B.txt (12 x 31 slots of
// yearly entries). The readers only build new entries; the caller decides
// whether they join the entry list.

#include "model/termin.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace konvertierung {

struct Ergebnis {
    std::vector<TerminPtr> termine;  // new entries, in the order made
    QString fehler;                  // German; non-empty = nothing of this file is usable
    bool ok() const { return fehler.isEmpty(); }
};

// The day groups of T3.txt: multi-day runs, day-colour runs, appointments,
// holidays (in this order).
Ergebnis T3Lesen(const QStringList& zeilen);
// The series groups of S.txt.
Ergebnis SLesen(const QStringList& zeilen);
// The yearly slots of B.txt (dates in the year 2000).
Ergebnis BLesen(const QStringList& zeilen);

// The file of that name in the folder, found in any case; empty when none.
QString DateiImOrdner(const QString& ordner, const QString& name);
// The day notes of the old folder ("yyyy-mm-dd.txt": 14 characters, the
// first four a number), as file names.
QStringList TagesnotizNamen(const QString& ordner);
// Where the previous version kept its data, with a trailing "/".
QString StandardOrdner();

}  // namespace konvertierung
