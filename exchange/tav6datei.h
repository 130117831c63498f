#pragma once
// Exchange files (".tav6"): single entries passed between installations.
//
// The file is UTF-8 with a byte-order mark and holds one line, a JSON array
// of entry records (the codec's records, texts hex-coded but NOT encrypted:
// anyone who gets the file can read the texts), followed by CR LF.
//
// Writing leaves deleted entries out. Reading accepts the file with or
// without the byte-order mark; anything that is not such a file (too big,
// not UTF-8, damaged JSON, not an array, an element that is not an entry
// record) is refused as a whole with a German message, so a bad file never
// imports part of itself.

#include "model/termin.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace tav6 {

// Larger files are refused unread.
inline constexpr qint64 kGroessteDatei = 32 * 1024 * 1024;

// The file content for the entries, in their order, deleted ones left out.
QByteArray Tav6Inhalt(const std::vector<TerminPtr>& termine);

// Writes the file atomically (an existing file stays as it was when the
// write fails). fehler receives the German reason on failure.
bool Tav6Schreiben(const QString& pfad, const std::vector<TerminPtr>& termine, QString* fehler = nullptr);

struct Tav6LeseErgebnis {
    bool ok = false;       // the file was read as an exchange file (it may hold no entry)
    bool fehlt = false;    // the file does not exist (not reported to the user)
    QString fehler;        // German message when !ok and !fehlt
    std::vector<TerminPtr> termine;  // the live entries of the file, in file order
    int geloeschte = 0;    // records with a deletion mark, left out
};

// Reads the entries of file content. A content shorter than 3 characters
// is an empty list. Records without an id get a new one.
Tav6LeseErgebnis Tav6AusInhalt(const QByteArray& inhalt);
// Reads an exchange file (size checked before reading).
Tav6LeseErgebnis Tav6Lesen(const QString& pfad);

// Whether a file name has the extension ".tav6" (any case).
bool IstTav6Name(const QString& pfad);

// The extension of exchange files without the dot, as the dialogs offer it.
inline constexpr const char* kDateiEndung = "TAV6";

}  // namespace tav6
