#pragma once
// Points the program at an empty data folder of a test: no entries, an
// empty day cache, and saving allowed; and reads back what termine.dat holds.

#include "model/tagcache.h"
#include "model/terminliste.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include "store/codec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

inline void TestDatenordnerSetzen(const QString& ordner)
{
    DatenPfad = ordner + QLatin1Char('/');
    AlleTermine.clear();
    TagCache.Clear();
    SpeichernGesperrt = false;
    UngespeicherteAenderungen = false;
}

// The texts of the entries in DatenPfad's termine.dat, in file order.
inline QStringList GespeicherteTerminTexte()
{
    QFile datei(DatenPfad + QLatin1String(kTermindateiName));
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QStringList texte;
    for (const TerminPtr& t : TermineAusJSONArray(QJsonDocument::fromJson(datei.readAll()).array()))
        texte << t->Text;
    return texte;
}
