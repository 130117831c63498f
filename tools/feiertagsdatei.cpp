// Build tool: turns a readable holiday source table (tab-separated UTF-8,
// "#" lines are comments, the first table line is the header row) into the
// cell stream of a .hol file. It refuses a table whose rows do not all form
// a date in every year from 1900 to 2100, so no broken file is shipped.
//
//   feiertagsdatei <quelle.tsv> <ziel.hol>

#include "model/feiertage.h"
#include "model/stringtabelle.h"
#include "platform/textdatei.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

int fehler(const QString& text)
{
    std::fprintf(stderr, "feiertagsdatei: %s\n", qPrintable(text));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return fehler(QStringLiteral("Aufruf: feiertagsdatei <quelle.tsv> <ziel.hol>"));

    const auto zeilen = textdatei::ZeilenLesen(args[1]);
    if (!zeilen)
        return fehler(QStringLiteral("%1 kann nicht gelesen werden").arg(args[1]));

    StringTabelle tabelle;
    for (const QString& zeile : *zeilen) {
        if (zeile.trimmed().isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        tabelle.ZeileAnhaengen(zeile.split(QLatin1Char('\t')));
    }
    if (tabelle.Zeilen() < 2 || tabelle.Spalten() < ErsteRegionsSpalte + 1)
        return fehler(QStringLiteral("%1: Kopfzeile und mindestens eine Zeile mit %2 Spalten erwartet")
                          .arg(args[1]).arg(ErsteRegionsSpalte + 1));

    for (int z = 1; z < tabelle.Zeilen(); ++z) {
        if (tabelle.Zeile(z).size() != tabelle.Zeile(0).size())
            return fehler(QStringLiteral("%1: Zeile \"%2\" hat %3 statt %4 Spalten")
                              .arg(args[1], tabelle.Zelle(z, 0)).arg(tabelle.Zeile(z).size())
                              .arg(tabelle.Zeile(0).size()));
        for (int jahr = 1900; jahr <= 2100; ++jahr)
            if (!FeiertagsDatum(tabelle, z, jahr))
                return fehler(QStringLiteral("%1: Zeile \"%2\" ergibt im Jahr %3 kein Datum")
                                  .arg(args[1], tabelle.Zelle(z, 0)).arg(jahr));
    }

    if (!textdatei::BytesSchreiben(args[2], tabelle.ZuStream()))
        return fehler(QStringLiteral("%1: %2").arg(args[2], textdatei::LetzterFehler()));
    return 0;
}
