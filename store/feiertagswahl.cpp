/*
 * Builds the lists behind the holiday choice and converts between ticked items and the text that
 * stores them. Laender scans a folder for country files, while Regionen and Zusatztage take names
 * out of tables that are already loaded. FlagText and FlagsAusText work in opposite directions,
 * and LandIndex turns a stored selection back into a position in a list from Laender. Nothing is
 * kept between calls, so a position is valid only for the list it was computed with.
 */
#include "store/feiertagswahl.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace feiertagswahl {

namespace {

const QString kEndung = QStringLiteral(".hol");

}  // namespace

QString KeinLand()
{
    return QStringLiteral("_   - keine -");
}

std::vector<Land> Laender(const QString& datenPfad)
{
    // This entry is sorted together with the files, so its final position depends on how its name
    // collates and not on being added first.
    std::vector<Land> laender{{KeinLand(), QString()}};
    if (!datenPfad.isEmpty()) {
        const QDir ordner(datenPfad);
        const QStringList dateien =
            ordner.entryList({QLatin1Char('*') + kEndung}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& datei : dateien) {
            // A file named just ".hol" would give an empty name, which LandIndex takes to mean
            // that no name was stored.
            if (datei.size() <= kEndung.size())
                continue;
            const QString name = datei.left(datei.size() - kEndung.size());
            if (name.compare(QLatin1String("additional"), Qt::CaseInsensitive) == 0)
                continue;
            laender.push_back({name, datei});
        }
    }
    QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case compare equal here; the stable sort keeps them in the order
    // of entryList.
    std::stable_sort(laender.begin(), laender.end(),
                     [&deutsch](const Land& a, const Land& b) { return deutsch.compare(a.name, b.name) < 0; });
    return laender;
}

namespace {

// Row 0 is the header and regions start at column 5, so these minimums mean at least one region
// and one day.
bool HatDaten(const StringTabelle& t)
{
    return t.Spalten() >= 6 && t.Zeilen() >= 2;
}

}  // namespace

QStringList Regionen(const StringTabelle& land)
{
    QStringList namen;
    if (!HatDaten(land))
        return namen;
    for (int spalte = 5; spalte < land.Spalten(); ++spalte)
        namen << land.Zelle(0, spalte);
    return namen;
}

QStringList Zusatztage(const StringTabelle& zusatz)
{
    QStringList namen;
    if (!HatDaten(zusatz))
        return namen;
    for (int zeile = 1; zeile < zusatz.Zeilen(); ++zeile)
        namen << zusatz.Zelle(zeile, 0);
    return namen;
}

QString FlagText(const std::vector<bool>& angehakt)
{
    QString text;
    text.reserve(static_cast<qsizetype>(angehakt.size()));
    for (const bool a : angehakt)
        text += a ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

std::vector<bool> FlagsAusText(const QString& flags, int anzahl)
{
    std::vector<bool> angehakt(static_cast<std::size_t>(std::max(anzahl, 0)), false);
    // "101" with anzahl 4 gives ticked, not, ticked, not; with anzahl 2 the third character is
    // dropped.
    for (qsizetype i = 0; i < flags.size() && i < anzahl; ++i)
        angehakt[static_cast<std::size_t>(i)] = flags[i] == QLatin1Char('1');
    return angehakt;
}

int GespeicherterIndex(int index, int anzahl)
{
    if (anzahl <= 0)
        return -1;
    return index >= 0 && index < anzahl ? index : 0;
}

int LandIndex(const std::vector<Land>& laender, const QString& name, int index)
{
    const int anzahl = static_cast<int>(laender.size());
    if (name.isEmpty())
        return GespeicherterIndex(index, anzahl);
    const auto it = std::find_if(laender.begin(), laender.end(), [&name](const Land& l) { return l.name == name; });
    // The name must match exactly, including case. Passing -1 forces the fallback: 0, or -1 for an
    // empty list.
    return it != laender.end() ? static_cast<int>(it - laender.begin()) : GespeicherterIndex(-1, anzahl);
}

}  // namespace feiertagswahl
