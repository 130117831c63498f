/*
 * Collects what a synchronisation reports so that tests can compare it afterwards, and builds
 * entries for them to send. Calls add to lists and counters until the test replaces or empties the
 * object.
 */
#pragma once
// Shared pieces of the synchronisation tests: an output that records what
// the window would show, and entries made the way the editor makes them.

#include "model/termin.h"
#include "sync/synchronisation.h"

#include <QStringList>
#include <functional>
#include <vector>

class AufzeichnendeAusgabe : public SyncAusgabe {
public:
    void Statuszeile(const QString& zeile) override { statuszeilen << zeile.split(QLatin1Char('\n')); }
    void Meldung(const QString& text) override { meldungen << text; }
    void Licht(int status) override
    {
        // Recorded before the hook runs, so a hook that looks at LetztesLicht() sees the current
        // status.
        lichter.push_back(status);
        if (beimLicht)
            beimLicht(status);
    }
    void EinstellungenZeigen() override { ++einstellungenGezeigt; }
    void ProtokollZeile(const QString& zeile) override { protokoll += QLatin1Char('\n') + zeile; }
    void ProtokollAnhaengen(const QString& text) override { protokoll += text; }
    void KeineVerbindungBeimBeenden() override { ++ballons; }
    void EintraegeGeaendert() override { ++geaendert; }

    // -1 means that no light was set, which differs from 0, the red light.
    int LetztesLicht() const { return lichter.empty() ? -1 : lichter.back(); }

    QStringList statuszeilen;
    QStringList meldungen;
    std::vector<int> lichter;
    int einstellungenGezeigt = 0;
    QString protokoll;
    int ballons = 0;
    int geaendert = 0;
    // Optional hook that lets a test act in the middle of a synchronisation.
    std::function<void(int)> beimLicht;
};

inline TerminPtr NeuerTermin(const QString& text, int typ = TypNormal)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = 46000.5;
    t->Text = text;
    t->changed();
    return t;
}
