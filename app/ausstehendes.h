#pragma once
// What lives only in memory until it is written: entries whose save failed
// (UngespeicherteAenderungen), the changed note pad and settings whose write
// failed. It is written together before the program ends and before a
// backup archive is made, so neither loses what was typed in this session.

#include <QString>

// Writes everything pending through the one write path. Empty when all of
// it is on disk now, else the German reasons, one paragraph each. Nothing
// is reported here; what failed stays pending for the next try.
QString AusstehendesSpeichern();

// The question at the end when AusstehendesSpeichern failed with `gruende`:
// "Ja" ends anyway and loses the changes, "Nein" (the default) goes on.
QString EndeTrotzFehlerFrage(const QString& gruende);
