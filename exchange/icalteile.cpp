/*
 * Splits one content line in a single forward scan that stops at the first ":" outside quotes.
 * Zerlegen cuts the text into a name, its parameters and a value, and Gross brings the names into
 * the case that parameterWert compares with. The results point into the caller's line wherever no
 * new text had to be built.
 */
#include "exchange/icalteile.h"

#include <algorithm>

namespace ical {

Stueck Gross(QStringView text)
{
    // Only ASCII without a-z counts as upper case already; text with any other character takes the
    // copying way through toUpper.
    const bool gross = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x80 && (c.unicode() < u'a' || c.unicode() > u'z');
    });
    return gross ? Stueck(text) : Stueck(text.toString().toUpper());
}

QStringView Zeilenteile::parameterWert(QLatin1String n) const
{
    for (const auto& [name, wert] : parameter)
        if (name == n)
            return wert.sicht();
    return {};
}

std::optional<Zeilenteile> Zerlegen(QStringView zeile)
{
    Zeilenteile p;
    const qsizetype n = zeile.size();
    qsizetype i = 0;
    while (i < n && zeile[i] != u';' && zeile[i] != u':')
        ++i;
    if (i == 0 || i == n)
        return std::nullopt;
    p.name = Gross(zeile.first(i).trimmed());
    while (zeile[i] == u';') {
        ++i;
        const qsizetype nameAnfang = i;
        while (i < n && zeile[i] != u'=' && zeile[i] != u';' && zeile[i] != u':')
            ++i;
        const QStringView name = zeile.sliced(nameAnfang, i - nameAnfang);
        // The value's characters without its quotes: one run stays a view,
        // several are joined.
        QStringView lauf;
        QString verbunden;
        const auto nehmen = [&](qsizetype von, qsizetype bis) {
            const QStringView stueck = zeile.sliced(von, bis - von);
            if (stueck.isEmpty())
                return;
            if (lauf.isEmpty()) {
                lauf = stueck;
                return;
            }
            // Runs come from quotes inside a value: "a"b arrives as a and b and is joined to ab,
            // while a fully quoted value has one non-empty run and stays a view.
            if (verbunden.isNull())
                verbunden = lauf.toString();
            verbunden += stueck;
        };
        if (i < n && zeile[i] == u'=') {
            ++i;
            bool inAnfuehrung = false;
            qsizetype von = i;
            for (; i < n; ++i) {
                const QChar c = zeile[i];
                if (c == u'"') {
                    nehmen(von, i);
                    von = i + 1;
                    inAnfuehrung = !inAnfuehrung;
                } else if (!inAnfuehrung && (c == u';' || c == u':')) {
                    // Within quotes ";" and ":" belong to the value, so CN="a;b:c" is one
                    // parameter.
                    break;
                }
            }
            nehmen(von, i);
        }
        if (i >= n)
            return std::nullopt;
        p.parameter.emplace_back(Gross(name.trimmed()), verbunden.isNull() ? Stueck(lauf) : Stueck(std::move(verbunden)));
    }
    p.wert = zeile.sliced(i + 1);
    return p;
}

}  // namespace ical
