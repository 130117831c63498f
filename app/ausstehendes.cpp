/*
 * Writes the entries, the note pad and the settings in turn and gathers the reasons of those that
 * failed; a failure does not stop the later writes.
 */
#include "app/ausstehendes.h"

#include "app/hauptfenster.h"
#include "app/notizblock.h"
#include "store/termindatei.h"

#include <QStringList>

QString AusstehendesSpeichern()
{
    QStringList gruende;
    if (UngespeicherteAenderungen) {
        const TermineSpeichernErgebnis e = TermineSpeichern();
        if (!e.ok)
            gruende << e.fehler;
    }
    if (const QString notizen = NotizblockSchreiben(); !notizen.isEmpty())
        gruende << notizen;
    // Without Form1 the settings are skipped. Speichern runs only while something is pending, and
    // Fehler is read directly after it failed.
    if (Form1 != nullptr && Form1->JvAppIniFileStorage1.Ausstehend() && !Form1->JvAppIniFileStorage1.Speichern())
        gruende << Form1->JvAppIniFileStorage1.Fehler();
    return gruende.join(QStringLiteral("\n\n"));
}

QString EndeTrotzFehlerFrage(const QString& gruende)
{
    return QStringLiteral("Beim Speichern ist ein Fehler aufgetreten:\n\n%1\n\n"
                          "Wollen Sie Taviro trotzdem beenden? Die nicht gespeicherten Änderungen gehen "
                          "dann verloren.\n"
                          "Mit \"Nein\" läuft Taviro weiter, und das Speichern wird erneut versucht.")
        .arg(gruende);
}
