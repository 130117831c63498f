#pragma once
// Points the program at an empty data folder of a test: no entries, an
// empty day cache, and saving allowed.

#include "model/tagcache.h"
#include "model/terminliste.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QString>

inline void TestDatenordnerSetzen(const QString& ordner)
{
    DatenPfad = ordner + QLatin1Char('/');
    AlleTermine.clear();
    TagCache.Clear();
    SpeichernGesperrt = false;
    UngespeicherteAenderungen = false;
}
