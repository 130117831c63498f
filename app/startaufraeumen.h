#pragma once
// The clean-up at start: a save that a crash or power cut interrupted left
// its temporary file beside the data file. Those leftovers are removed, but
// only by the one running instance: while another instance may be saving,
// a temporary file may be its save in progress.

class Einzelinstanz;
class QString;

// Removes the write path's leftovers in the data folder `datenPfad` and its
// sub-folders when `instanz` holds the single-instance lock; nothing without
// one (several instances allowed, or no lock could be made). Returns how
// many files were removed.
int StartResteEntfernen(const Einzelinstanz* instanz, const QString& datenPfad);
