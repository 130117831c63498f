#pragma once
// Merging a server answer into the entries: by id (TUID) and revision (Rev).
//
// The merge is computed on the side: it returns the new entry list and
// changes nothing itself, so a caller can apply it (and undo it if saving
// fails) as one step. An answer that does not parse as a JSON array, or
// whose texts do not decrypt to sound text with the data password, gives no
// list at all.

#include "model/terminliste.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace synchron {

enum class AbgleichFehler {
    Keiner,
    KeinFeld,            // not a JSON array (parse failure, garbage, HTML)
    KeinDatensatz,       // an element is not a record object, or a record lacks its id or revision
    Entschluesselung,    // a text did not decrypt to sound text (wrong data password)
};

struct AbgleichErgebnis {
    AbgleichFehler fehler = AbgleichFehler::Keiner;
    // One message per refused change (mark 17), with the user's own text.
    QStringList konflikte;
    // Progress lines: one per merged entry, then "Aktueller Stand: Rev. n".
    QStringList statuszeilen;
    // At least one received entry was not a conflict: the list below is the
    // new entry list and maxRev the new last revision. Otherwise nothing is
    // to be saved and the last revision stays.
    bool uebernommen = false;
    int maxRev = 0;
    TerminListe::Container termine;
};

// Merges the data text of an answer into the local entries:
// - data of two characters or less counts as "[]": nothing new, no error;
// - up to four leading characters before "[" are dropped;
// - records marked 17 are refused changes: reported and dropped;
// - every other record replaces each local entry with its id whose revision
//   is lower (a revision of 0 or below is a local change and always lower),
//   and goes to the end of the list; with no local entry of its id it is
//   appended; a record not newer than the local entries is dropped.
// Texts, links and list names are decrypted with the data password. Runs in
// time linear in the number of records and local entries.
AbgleichErgebnis Abgleichen(const QByteArray& daten, const TerminListe::Container& lokal,
                            const QString& datenpasswort);

// True when a decrypted text is sound: valid UTF-16 without control
// characters (tab and line breaks aside), noncharacters, private-use or
// unassigned characters of the basic plane. Meaningless text from a wrong
// password nearly always fails this.
bool TextSchluessig(const QString& text);

// Konflikt message for the user's refused text.
QString KonfliktMeldung(const QString& text);

}  // namespace synchron
