#pragma once
// One synchronisation with the account server: commit of the locally
// changed entries (revision 0 or below) or, with nothing to send or a
// read-only account, an update; then the merge of the answer into
// AlleTermine and the save of termine.dat.
//
// A synchronisation either succeeds as a whole or changes nothing: any
// failed request, an answer longer than the settings' limit, an answer that
// is not a JSON array (also a message without its closing "#"), texts that
// decrypt to noise (a wrong data password), and a failed save leave the
// entries, termine.dat, the last revision, the time of the last
// synchronisation and AenderungSeitSync as they were, and end with the
// status light at 0. A single record that cannot be read is left out and
// named in the progress lines (sync/abgleich.h). An answer whose data
// (after the optional "#message#") has two characters or less means the
// server has nothing new: the synchronisation succeeds without merging
// anything.

#include "sync/einstellungen.h"

#include <QString>

// Entries changed since the last synchronisation.
extern bool AenderungSeitSync;

// What the main window keeps of the synchronisation.
struct SyncZustand {
    int letzteRevision = 0;          // highest revision received (the day list's Tag)
    QString letzteSyncMinute;        // whole minutes since 30.12.1899, decimal; empty = never
    bool letzterVersuchFehlgeschlagen = false;
};

// The window side of a synchronisation: progress lines, messages, the
// status light and the log memo.
class SyncAusgabe {
public:
    virtual ~SyncAusgabe() = default;
    // A line for the progress memo (several lines are joined by "\n").
    virtual void Statuszeile(const QString& zeile) = 0;
    // A message box.
    virtual void Meldung(const QString& text) = 0;
    // Status light: 0 not in step, 1 running, 2 in step.
    virtual void Licht(int status) = 0;
    // Opens the settings window on its synchronisation page (modal).
    virtual void EinstellungenZeigen() = 0;
    // Log memo (called only with logging on): a new line, or text appended
    // to the memo's text.
    virtual void ProtokollZeile(const QString& zeile) = 0;
    virtual void ProtokollAnhaengen(const QString& text) = 0;
    // No connection during the synchronisation at closing: a tray balloon.
    virtual void KeineVerbindungBeimBeenden() {}
    // The merged entries were saved: refresh task lists, day cache and list.
    virtual void EintraegeGeaendert() {}
};

enum class SyncAusgang {
    Erfolg,
    Fehlgeschlagen,   // a request or its answer failed; nothing changed
    Abgebrochen,      // a setting is missing; nothing was sent
    Ignoriert,        // another synchronisation is running
};

class Synchronisierer {
public:
    // The command "Synchronisieren": commit, or update when nothing is to
    // be sent or the account only reads.
    SyncAusgang Synchronisieren(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus);
    // Update only: the changes since the last revision.
    SyncAusgang Aktualisieren(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus);

    bool Laeuft() const { return m_laeuft; }

private:
    SyncAusgang Update(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus);
    SyncAusgang Commit(const SyncEinstellungen& e, SyncZustand& zustand, SyncAusgabe& aus);

    bool m_laeuft = false;
    // The plain-HTTP warning was shown as a box: once per program run.
    bool m_unverschluesseltGewarnt = false;
};

// The warning that plain HTTP sends the account credentials readable.
inline constexpr const char* kKlartextWarnung =
    "Achtung: Ohne HTTPS werden Benutzername und Passwort unverschlüsselt übertragen. "
    "Bitte aktivieren Sie in den Einstellungen \"Verschlüsselte Übertragung HTTPS nutzen\".";

// The current minute: whole part of (local time as day serial) x 1440.
qint64 AktuelleMinute();

// Names of the log files in the data folder.
inline constexpr const char* kCommitAnfrageDatei = "commitServerRequest.txt";
inline constexpr const char* kCommitAntwortDatei = "commitServerresponse.txt";
inline constexpr const char* kUpdateAntwortDatei = "updServerresponse.txt";
