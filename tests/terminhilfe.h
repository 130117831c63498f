#pragma once
// Entries for tests that build days: one appended to the global entry list.

#include "model/terminliste.h"

#include <QString>

#include <memory>

// A new entry of kind typ from von to bis (day serials) with text.
inline TerminPtr NeuerTermin(int typ, double von, const QString& text, double bis = 0)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = von;
    t->DatumZeitEnde = bis;
    t->Text = text;
    return t;
}

// The same, appended to AlleTermine.
inline TerminPtr TerminAnhaengen(int typ, double von, const char* text, double bis = 0)
{
    TerminPtr t = NeuerTermin(typ, von, QString::fromUtf8(text), bis);
    AlleTermine.append(t);
    return t;
}
