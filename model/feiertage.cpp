#include "model/feiertage.h"

#include "model/astronomie.h"
#include "model/kalender.h"
#include "platform/datum.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

StringTabelle FeiertagsTabelle;
StringTabelle ZusatzFeiertagsTabelle;
int FeiertagsRegion = -1;
QString JahreszeitFlags;
QString ZusatzFeiertagFlags;

void FeiertagsTabellenErzeugen()
{
    FeiertagsTabelle.Leeren();
    ZusatzFeiertagsTabelle.Leeren();
    FeiertagsRegion = -1;
    JahreszeitFlags.clear();
    ZusatzFeiertagFlags.clear();
}

QStringList FeiertageLaden(const QString& Pfad, const QString& Datei, int Region,
                           const QString& JahreszeitFlagsNeu, const QString& ZusatzFlags)
{
    QStringList gruende;
    const auto laden = [&gruende](StringTabelle& tabelle, const QString& pfad) {
        QString grund;
        if (QFileInfo::exists(pfad) && !tabelle.Laden(pfad, &grund))
            gruende << grund;
    };
    FeiertagsTabelle.Leeren();
    ZusatzFeiertagsTabelle.Leeren();
    laden(ZusatzFeiertagsTabelle, Pfad + QStringLiteral("additional.hol"));
    if (!Datei.isEmpty())
        laden(FeiertagsTabelle, Pfad + Datei);
    FeiertagsRegion = Region;
    JahreszeitFlags = JahreszeitFlagsNeu;
    ZusatzFeiertagFlags = ZusatzFlags;
    return gruende;
}

// Column 1 holds the base date, column 2 a shift to a weekday and column 3 an offset in days,
// applied in that order. A row that cannot be read gives no date.
std::optional<QDate> FeiertagsDatum(const StringTabelle& tabelle, int zeile, int jahr)
{
    const QString datumZelle = tabelle.Zelle(zeile, 1).trimmed();
    QDate d;
    if (datumZelle == QLatin1String("Easter")) {
        d = Ostersonntag(jahr);
    } else {
        const QStringList teile = datumZelle.split(QLatin1Char('.'));
        // Day and month only, day first: "25.12" passes, while "25.12." splits into three parts
        // and is refused.
        if (teile.size() != 2)
            return std::nullopt;
        bool okTag = false, okMonat = false;
        const int tag = teile[0].toInt(&okTag);
        const int monat = teile[1].toInt(&okMonat);
        if (!okTag || !okMonat)
            return std::nullopt;
        d = QDate(jahr, monat, tag);
    }
    // Catches dates the year does not have, such as "29.2" in 2023.
    if (!d.isValid())
        return std::nullopt;

    // An empty shift or offset cell (a short row) counts as "0".
    const QString schieben = tabelle.Zelle(zeile, 2).trimmed();
    if (!schieben.isEmpty() && schieben != QLatin1String("0")) {
        static const char* const codes[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa"};
        // Numbered as dayOfWeek() counts, Monday 1 to Sunday 7.
        int ziel = 7;  // Sunday when no code is given
        for (int i = 0; i < 6; ++i)
            if (schieben.contains(QLatin1String(codes[i])))
                ziel = i + 1;
        const int schritt = schieben.contains(QLatin1Char('-')) ? -1 : 1;
        // Moves at most six days, and not at all if the weekday already fits. "23.11" with "We-"
        // goes from Saturday 23 back to Wednesday 20 November in 2024.
        while (d.dayOfWeek() != ziel)
            d = d.addDays(schritt);
    }

    // Counted from the shifted date: "24.12" with shift "-" lands on Sunday 22 December 2024, and
    // offset -21 then gives 1 December.
    const QString versatz = tabelle.Zelle(zeile, 3).trimmed();
    if (!versatz.isEmpty() && versatz != QLatin1String("0")) {
        bool ok = false;
        const int tage = versatz.toInt(&ok);
        if (!ok)
            return std::nullopt;
        d = d.addDays(tage);
    }
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

namespace {

// The rows of a table by the day they fall on in one year, sorted by day
// serial, kept until the table changes: a day's rows are then found by a
// binary search instead of a pass over the whole table.
using TagZeilen = std::vector<std::pair<int, int>>;  // (day serial, row)

const TagZeilen& zeilenTage(const StringTabelle& tabelle, int jahr)
{
    struct Eintrag {
        quint64 stand = 0;
        std::map<int, TagZeilen> jahre;
    };
    static std::map<const StringTabelle*, Eintrag> cache;
    Eintrag& e = cache[&tabelle];
    if (e.stand != tabelle.Stand()) {
        e.stand = tabelle.Stand();
        e.jahre.clear();
    }
    auto it = e.jahre.find(jahr);
    if (it != e.jahre.end())
        return it->second;
    TagZeilen tage;
    for (int z = 1; z < tabelle.Zeilen(); ++z) {
        if (tabelle.Zelle(z, 1).trimmed().isEmpty())
            continue;
        if (const auto d = FeiertagsDatum(tabelle, z, jahr))
            tage.emplace_back(static_cast<int>(datum::AusDatum(*d)), z);
    }
    std::sort(tage.begin(), tage.end());
    return e.jahre.emplace(jahr, std::move(tage)).first->second;
}

// The rows of a table that fall on day d, in table order: a row's date of
// d's year, or of the year before or after, is d, since shifts and offsets
// may carry a row across New Year.
std::vector<int> zeilenAmTag(const StringTabelle& tabelle, int d, int jahr)
{
    std::vector<int> zeilen;
    for (int j = jahr - 1; j <= jahr + 1; ++j) {
        const TagZeilen& tage = zeilenTage(tabelle, j);
        auto von = std::lower_bound(tage.begin(), tage.end(), std::make_pair(d, INT_MIN));
        for (; von != tage.end() && von->first == d; ++von)
            zeilen.push_back(von->second);
    }
    std::sort(zeilen.begin(), zeilen.end());
    zeilen.erase(std::unique(zeilen.begin(), zeilen.end()), zeilen.end());
    return zeilen;
}

bool flagGesetzt(const QString& flags, int i)
{
    // A flag string that is too short counts as not set for the missing positions.
    return i >= 0 && i < flags.size() && flags[i] == QLatin1Char('1');
}

}  // namespace

FeiertagsAuswahl AktuelleFeiertagsAuswahl()
{
    return {&FeiertagsTabelle, &ZusatzFeiertagsTabelle, FeiertagsRegion, JahreszeitFlags, ZusatzFeiertagFlags};
}

QString FeiertagsText(double Datum)
{
    return FeiertagsText(Datum, AktuelleFeiertagsAuswahl());
}

QString FeiertagsText(double Datum, const FeiertagsAuswahl& auswahl)
{
    const int d = datum::Tag(Datum);
    const int jahr = datum::ZuDatum(d).year();
    QString text;

    if (auswahl.land && auswahl.region >= 0) {
        const StringTabelle& t = *auswahl.land;
        const int spalte = auswahl.region + ErsteRegionsSpalte;
        for (const int z : zeilenAmTag(t, d, jahr)) {
            const QString markierung = t.Zelle(z, spalte).trimmed();
            if (markierung != QLatin1String("*") && markierung != QLatin1String("#")
                && markierung != QLatin1String("1"))
                continue;
            if (markierung != QLatin1String("1"))
                text += markierung;
            text += t.Zelle(z, 0) + QLatin1Char(' ');
        }
    }

    if (auswahl.zusatz) {
        const StringTabelle& t = *auswahl.zusatz;
        for (const int z : zeilenAmTag(t, d, jahr))
            if (flagGesetzt(auswahl.zusatzFlags, z - 1))
                text += t.Zelle(z, 0) + QLatin1Char(' ');
    }

    static const char* const namen[] = {"Frühlingsanfang", "Sommeranfang", "Herbstanfang", "Winteranfang"};
    for (int j = 0; j < 4; ++j)
        if (flagGesetzt(auswahl.jahreszeitFlags, j) && JahreszeitTag(jahr, static_cast<astronomie::Jahreszeit>(j)) == d)
            text += QString::fromUtf8(namen[j]);
    return text;
}
