#pragma once
// Merging a server answer into the entries: by id (TUID) and revision (Rev).
//
// The merge is computed on the side: it returns the new entry list and
// changes nothing itself, so a caller can apply it (and undo it if saving
// fails) as one step. An answer that does not parse as a JSON array, or
// whose texts decrypt to noise with the data password (a wrong password),
// gives no list at all.

#include "model/terminliste.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace synchron {

enum class AbgleichFehler {
    Keiner,
    KeinFeld,            // not a JSON array (parse failure, garbage, HTML)
    KeinDatensatz,       // an element is not a record object, or a record lacks its id or revision
    Entschluesselung,    // the texts decrypted to noise (wrong data password)
};

struct AbgleichErgebnis {
    AbgleichFehler fehler = AbgleichFehler::Keiner;
    // One message per refused change (mark 17), with the user's own text.
    QStringList konflikte;
    // Progress lines: one per merged entry and per entry that could not be
    // read, then "Aktueller Stand: Rev. n".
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
// Texts, links and list names are decrypted with the data password; any
// well-formed text is taken as it is. A record one of whose texts is not an
// encrypted string or does not decrypt to well-formed text is not merged:
// the local entry of its id stays, a progress line names it, and the last
// revision moves past it. A refused change that comes back together with
// the server's record of its id holding the same content is this
// computer's own earlier commit and no conflict. Runs in time linear in the
// number of records and local entries.
AbgleichErgebnis Abgleichen(const QByteArray& daten, const TerminListe::Container& lokal,
                            const QString& datenpasswort);

// Evidence that a decrypted text is what someone wrote rather than the
// noise a wrong data password gives (there is no integrity check to ask):
// kGewoehnlich for every ASCII letter, digit or blank, which noise holds
// about once in a thousand characters; kUngewoehnlich for every character
// written text rarely holds (controls other than tab and line breaks,
// noncharacters, private-use and unassigned characters of the basic plane,
// unpaired surrogates), about one in six characters of noise; nothing for
// all others. Summed over the texts of an answer (except this computer's
// own changes coming back, which were encrypted here with the same
// password), noise comes out below zero, and text that someone typed or
// pasted at or above it.
inline constexpr int kGewoehnlich = 6;
inline constexpr int kUngewoehnlich = -2;
qint64 Textbefund(const QString& text);

// Konflikt message for the user's refused text.
QString KonfliktMeldung(const QString& text);

}  // namespace synchron
