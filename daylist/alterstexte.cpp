/*
 * Turns years in square brackets into ages and finds the zodiac sign for a day and month. Both age
 * functions hand a replacement function to one shared scanner, which finds each bracket, checks
 * the year and passes on position and number. The zodiac search works on its own, with a table of
 * last days.
 */
#include "daylist/alterstexte.h"

#include "platform/datum.h"

#include <QDate>

#include <array>
#include <functional>

namespace {

// The four characters after the bracket as a year: an optional sign and
// digits, nothing else.
std::optional<int> Jahr(const QString& s, qsizetype ab)
{
    const QString teil = s.mid(ab, 4);
    qsizetype i = 0;
    if (teil.startsWith(QLatin1Char('+')) || teil.startsWith(QLatin1Char('-')))
        i = 1;
    // An empty text or a lone sign has no digit to read.
    if (i == teil.size())
        return std::nullopt;
    // Without this check toInt() would return 0 for "[abcd]", and the bracket would become an age
    // of t years.
    for (qsizetype k = i; k < teil.size(); ++k)
        if (teil[k] < QLatin1Char('0') || teil[k] > QLatin1Char('9'))
            return std::nullopt;
    return teil.toInt();
}

// Runs passes over the text until one changes nothing; ersetzen turns the
// bracket at position i with year y into its replacement.
QString Klammern(const QString& s, const std::function<void(QString&, qsizetype, int)>& ersetzen)
{
    if (s.size() < 6)
        return s;
    QString r = s;
    bool geaendert = true;
    // The limit ende is fixed before a pass, but CalcAge2 lengthens the text. In
    // "[1970][1980][1990]" ende is 17 and the third bracket moves to position 18, so only the
    // second pass finds it. The loop ends because each replacement removes a "[" and adds none.
    while (geaendert) {
        geaendert = false;
        const qsizetype ende = r.size() - 1;
        for (qsizetype i = 0; i < ende && i < r.size(); ++i) {
            if (r[i] != QLatin1Char('[') || r.size() <= i + 5)
                continue;
            const std::optional<int> y = Jahr(r, i + 1);
            if (!y)
                continue;
            ersetzen(r, i, *y);
            geaendert = true;
        }
    }
    return r;
}

}  // namespace

QString CalcAge(const QString& s, int t)
{
    return Klammern(s, [t](QString& r, qsizetype i, int y) {
        r.remove(i, 6);
        r.insert(i, QLatin1Char('(') + QString::number(t - y) + QLatin1Char(')'));
    });
}

QString CalcAge2(const QString& s, int t)
{
    // Both brackets are replaced before the insertion, since i + 5 is the closing position only
    // while the text has its old length.
    return Klammern(s, [t](QString& r, qsizetype i, int y) {
        r[i] = QLatin1Char('(');
        r[i + 5] = QLatin1Char(')');
        r.insert(i + 1, QString::number(t - y) + QLatin1Char('|'));
    });
}

std::optional<QString> Sternzeichen(const QString& datum)
{
    // The leap year lets "29.02" through and puts the day in the same year as the table's dates.
    const std::optional<QDate> tag = datum::ParseDatum(datum + QStringLiteral(".2004"));
    if (!tag)
        return std::nullopt;
    struct Zeichen {
        int bisMonat, bisTag;
        const char* name;
    };
    static constexpr std::array<Zeichen, 13> kZeichen{{
        {1, 20, "Steinbock"}, {2, 19, "Wassermann"}, {3, 20, "Fische"},     {4, 20, "Widder"},
        {5, 20, "Stier"},     {6, 21, "Zwillinge"},  {7, 22, "Krebs"},      {8, 23, "Löwe"},
        {9, 23, "Jungfrau"},  {10, 23, "Waage"},     {11, 22, "Skorpion"},  {12, 21, "Schütze"},
        {12, 31, "Steinbock"},
    }};
    // The ends ascend, so the first one not before the day decides: "21.01" is past 20 January and
    // gives Wassermann. Steinbock stands at both ends because it spans the turn of the year.
    for (const Zeichen& z : kZeichen)
        if (*tag <= QDate(2004, z.bisMonat, z.bisTag))
            return QString::fromUtf8(z.name);
    return std::nullopt;
}
