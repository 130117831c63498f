/*
 * Creates calendar entries, keeps their rare texts, announces local edits and orders the entries
 * of a day. A new entry gets a random id and a UTC stamp; an edit renews the stamp, sets the
 * revision to 0 and reports the entry to the date index. The rare texts live in one block shared
 * between copies, which a write detaches and which goes away once it holds nothing.
 * TerminSortierWert alone decides the order within a day: both the sorted insert and the re-sort
 * of TTag compare its keys, so the two agree.
 */
#include "model/termin.h"

#include "model/tagcache.h"
#include "platform/datum.h"

#include <QRandomGenerator>
#include <QTime>

#include <array>

namespace {

const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

}  // namespace

double JetztUTC()
{
    return datum::JetztUTC();
}

namespace {

// Eight characters of the alphabet drawn from gen.
std::array<char, 8> Ziehen(QRandomGenerator& gen)
{
    std::array<char, 8> z;
    // The bound 62 is the length of kAlphabet and must follow it: a larger bound would index past
    // its end, a smaller one would never draw the last characters.
    for (char& c : z)
        c = kAlphabet.at(static_cast<qsizetype>(gen.bounded(62u))).toLatin1();
    return z;
}

QLatin1StringView Zeichenfolge(const std::array<char, 8>& z)
{
    return QLatin1StringView(z.data(), static_cast<qsizetype>(z.size()));
}

}  // namespace

void ZufallsID(QString& s)
{
    s = Zeichenfolge(Ziehen(*QRandomGenerator::system()));
}

const QString& IdZeichen()
{
    return kAlphabet;
}

QString ZufallsID()
{
    QString s;
    ZufallsID(s);
    return s;
}

TTermin::TTermin()
{
    // The id of a new entry comes from a generator of the thread, seeded once
    // from the system's: asking the system for every character made creating
    // entries in bulk (imports) slow. Salts still come from ZufallsID.
    thread_local QRandomGenerator gen = QRandomGenerator::securelySeeded();
    TUID = Zeichenfolge(Ziehen(gen));
    Timestamp = JetztUTC();
}

const QString TTermin::kLeer;

void TTermin::setzen(QString TSelteneTexte::*feld, const QString& text)
{
    if (text.isEmpty()) {
        // constData reads without detaching, so clearing a text that is already empty neither
        // makes a block nor copies a shared one.
        const TSelteneTexte* s = m_selten.constData();
        if (s == nullptr || (s->*feld).isEmpty())
            return;
        // The field being cleared counts as empty although its old text is still in the block; the
        // block goes only when the other two are empty too.
        const auto leer = [&](QString TSelteneTexte::*f) { return f == feld || (s->*f).isEmpty(); };
        if (leer(&TSelteneTexte::STException) && leer(&TSelteneTexte::Links) && leer(&TSelteneTexte::Liste)) {
            m_selten.reset();
            return;
        }
    } else if (!m_selten) {
        m_selten = new TSelteneTexte;
    }
    // Writing detaches: copies of the entry keep their texts.
    (*m_selten).*feld = text;
}

void TTermin::changed()
{
    Timestamp = JetztUTC();
    Rev = 0;
    TerminGeaendert(*this);
}

QString TTermin::toString() const
{
    const QString leer = QStringLiteral(" ");
    QString s;
    // The labels are padded to 17 characters so that the dates line up. Series and tasks show no
    // date, an unknown kind no label.
    switch (Typ) {
    case TypNormal:
        s = QStringLiteral("normaler Termin: ");
        s += datum::OhneZeit(DatumZeit) ? datum::FormatDatum(DatumZeit) + leer
                                        : datum::FormatDatumZeit(DatumZeit) + leer;
        break;
    case TypJaehrlich:
        s = QStringLiteral("jährl. Termin:   ") + datum::FormatDatum(DatumZeit) + leer;
        break;
    case TypMehrtaegig:
        s = QStringLiteral("mehrtäg. Termin: ") + datum::FormatDatum(DatumZeit) + QLatin1Char('-')
            + datum::FormatDatum(DatumZeitEnde) + leer;
        break;
    case TypFeiertag:
        s = QStringLiteral("Feiertag:        ") + datum::FormatDatum(DatumZeit) + leer;
        break;
    case TypSerie:
        s = QStringLiteral("Serientermin:    ");
        break;
    case TypTagesfarbe:
        s = QStringLiteral("Tagesfarbe:      ") + datum::FormatDatum(DatumZeit) + QLatin1Char('-')
            + datum::FormatDatum(DatumZeitEnde) + leer;
        break;
    case TypAufgabe:
        s = QStringLiteral("Aufgabe:         ");
        break;
    default:
        break;
    }
    s += Text + leer;
    if (k > 0)
        s += QStringLiteral(" (Kategorie %1)").arg(k);
    return s;
}

int TerminSortierWert(const TTermin& t)
{
    switch (t.Typ) {
    case TypNormal:
    case TypSerie: {
        // A fraction of 0 means no time, so an entry at midnight counts as untimed. Its 25000
        // sorts behind every timed entry: 14:30 gives 10000 + 870 = 10870, and 23:59 gives 11439.
        if (datum::OhneZeit(t.DatumZeit))
            return 25000;
        const QTime z = datum::ZuZeit(t.DatumZeit);
        return 10000 + z.hour() * 60 + z.minute();
    }
    case TypAufgabe:
        return 70000;
    case TypMehrtaegig:
        return 300000;
    case TypJaehrlich:
        return 400000;
    case TypTagesfarbe:
        return 500000;
    case TypFeiertag:
        return 600000;
    default:
        return 9999;
    }
}

TTag::TTag() = default;

void TTag::sortiertEinfuegen(const TerminPtr& t)
{
    if (termine.empty()) {
        termine.push_back(t);
        return;
    }
    const int key = TerminSortierWert(*t);
    std::size_t p = 0;
    // The scan runs to the end instead of stopping at the first greater key. With keys 10870,
    // 25000, 70000 a new 25000 gets p = 2, behind its equal; if every key is greater, p stays 0.
    for (std::size_t i = 0; i < termine.size(); ++i)
        if (key >= TerminSortierWert(*termine[i]))
            p = i + 1;
    termine.insert(termine.begin() + static_cast<std::ptrdiff_t>(p), t);
}

void TTag::TermineSortieren()
{
    const std::size_t n = termine.size();
    if (n < 2)
        return;
    // Only a strictly greater key swaps neighbours, so entries with equal keys keep their order;
    // with >= they would change places. n passes are enough for any starting order, at quadratic
    // cost.
    for (std::size_t pass = 0; pass < n; ++pass)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (TerminSortierWert(*termine[i]) > TerminSortierWert(*termine[i + 1]))
                std::swap(termine[i], termine[i + 1]);
}
