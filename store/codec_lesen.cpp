// Reading entry records: from parsed JSON objects, and from the text of a
// whole entry file, where records of the flat form the writer makes are
// read directly and anything else goes through the JSON reader.
#include "store/codec.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>
#include <thread>

namespace {

// The keys an entry reads.
enum class S : int { Typ, Datum, DatumEnde, TFcolor, STconfi, STconfiN, STException, checked, checkable,
                     Termin, Links, Liste, TUID, TS, Rev, del, k, Anzahl };

constexpr std::array<std::string_view, static_cast<std::size_t>(S::Anzahl)> kSchluessel = {
    "Typ",     "Datum",  "DatumEnde", "TFcolor", "STconfi", "STconfiN", "STException", "checked", "checkable",
    "Termin",  "Links",  "Liste",     "TUID",    "TS",      "Rev",      "del",         "k",
};

int SchluesselNummer(std::string_view name)
{
    const auto it = std::find(kSchluessel.begin(), kSchluessel.end(), name);
    return it == kSchluessel.end() ? -1 : static_cast<int>(it - kSchluessel.begin());
}

// One value of a record, as the entry's fields read it.
struct Feldwert {
    enum class Art { Fehlt, Zahl, Text, Wahr, Falsch, Null, Anderes };
    Art art = Art::Fehlt;
    double zahl = 0;
    QString text;              // a text given by the JSON reader
    QLatin1StringView roh;     // a text read straight from the file (printable ASCII)
    bool direkt = false;       // the text is roh

    QString alsText() const
    {
        if (art != Art::Text)
            return {};
        return direkt ? QString(roh) : text;
    }
    QString hexText() const
    {
        if (art != Art::Text)
            return {};
        return direkt ? HexStringToStr(roh) : HexStringToStr(text);
    }
};

Feldwert AusJson(const QJsonValue& v)
{
    Feldwert w;
    switch (v.type()) {
    case QJsonValue::Double:
        w.art = Feldwert::Art::Zahl;
        w.zahl = v.toDouble();
        break;
    case QJsonValue::String:
        w.art = Feldwert::Art::Text;
        w.text = v.toString();
        break;
    case QJsonValue::Bool:
        w.art = v.toBool() ? Feldwert::Art::Wahr : Feldwert::Art::Falsch;
        break;
    case QJsonValue::Null:
        w.art = Feldwert::Art::Null;
        break;
    case QJsonValue::Undefined:
        break;
    default:
        w.art = Feldwert::Art::Anderes;
        break;
    }
    return w;
}

// Integers as the records hold them; a number with a fraction is truncated,
// out-of-range values are clamped (to the range of the field's type T), a
// numeric string is accepted.
template <typename T = int>
T Ganzzahl(const Feldwert& v)
{
    constexpr int unten = std::numeric_limits<T>::min();
    constexpr int oben = std::numeric_limits<T>::max();
    switch (v.art) {
    case Feldwert::Art::Zahl:
        if (std::isnan(v.zahl))
            return 0;
        if (v.zahl >= static_cast<double>(oben))
            return oben;
        if (v.zahl <= static_cast<double>(unten))
            return unten;
        return static_cast<T>(v.zahl);
    case Feldwert::Art::Wahr:
        return 1;
    case Feldwert::Art::Text:
        return static_cast<T>(std::clamp(v.alsText().toInt(), unten, oben));
    default:
        return 0;
    }
}

double Zahl(const Feldwert& v)
{
    if (v.art == Feldwert::Art::Text)
        return v.alsText().toDouble();
    return v.art == Feldwert::Art::Zahl ? v.zahl : 0;
}

bool Wahrheitswert(const Feldwert& v)
{
    if (v.art == Feldwert::Art::Wahr || v.art == Feldwert::Art::Falsch)
        return v.art == Feldwert::Art::Wahr;
    return Ganzzahl(v) != 0;
}

// Equal texts of the entries read in one go share one string.
class TextVorrat {
public:
    QString teilen(QString s)
    {
        if (s.isEmpty())
            return {};
        const auto it = m_texte.constFind(s);
        if (it != m_texte.cend())
            return *it;
        m_texte.insert(s);
        return s;
    }

private:
    QSet<QString> m_texte;
};

// Fills t from a record; wert(key) gives the record's value of a key.
template <typename Werte>
void Fuellen(const Werte& wert, TTermin& t, TextVorrat* vorrat)
{
    auto geteilt = [vorrat](QString s) { return vorrat != nullptr ? vorrat->teilen(std::move(s)) : s; };
    t.TUID = wert(S::TUID).alsText().left(8);
    t.DatumZeit = Zahl(wert(S::Datum));
    t.Timestamp = Zahl(wert(S::TS));
    t.Text = geteilt(wert(S::Termin).hexText());
    t.setLinks(geteilt(wert(S::Links).hexText()));
    t.setSTException(geteilt(wert(S::STException).alsText()));
    t.Typ = Ganzzahl<std::int16_t>(wert(S::Typ));
    t.Rev = Ganzzahl(wert(S::Rev));
    t.del = Ganzzahl<std::int16_t>(wert(S::del));
    t.k = Ganzzahl<std::int16_t>(wert(S::k));
    t.checked = false;
    t.checkable = false;
    switch (t.Typ) {
    case TypNormal:
        t.checked = Wahrheitswert(wert(S::checked));
        t.checkable = Wahrheitswert(wert(S::checkable));
        break;
    case TypMehrtaegig:
        t.DatumZeitEnde = Ganzzahl(wert(S::DatumEnde));
        break;
    case TypSerie:
        t.DatumZeitEnde = Ganzzahl(wert(S::DatumEnde));
        t.STconfi = Ganzzahl(wert(S::STconfi));
        t.STconfiNumber = Ganzzahl(wert(S::STconfiN));
        t.checkable = Wahrheitswert(wert(S::checkable));
        break;
    case TypTagesfarbe:
        t.DatumZeitEnde = Ganzzahl(wert(S::DatumEnde));
        t.TFcolor = Ganzzahl(wert(S::TFcolor));
        break;
    case TypAufgabe:
        t.checked = Wahrheitswert(wert(S::checked));
        t.checkable = Wahrheitswert(wert(S::checkable));
        t.setListe(geteilt(wert(S::Liste).hexText()));
        break;
    default:
        break;
    }
}

void FuellenAusObjekt(const QJsonObject& aa, TTermin& t, TextVorrat* vorrat)
{
    Fuellen([&aa](S k) { return AusJson(aa.value(QLatin1StringView(kSchluessel[static_cast<std::size_t>(k)]))); },
            t, vorrat);
}

// Appends one entry per object of feld; every entry is a copy of frisch
// (loaded entries take id and time stamp from their records, so none draws
// a new id from the system's random generator). Returns how many elements
// were skipped because they are not objects.
qsizetype Anhaengen(std::vector<TerminPtr>& termine, const QJsonArray& feld, const TTermin& frisch, TextVorrat* vorrat)
{
    qsizetype uebersprungen = 0;
    for (const QJsonValue& v : feld) {
        if (!v.isObject()) {
            ++uebersprungen;
            continue;
        }
        auto t = std::make_shared<TTermin>(frisch);
        FuellenAusObjekt(v.toObject(), *t, vorrat);
        termine.push_back(std::move(t));
    }
    return uebersprungen;
}

bool Leerraum(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool NurLeerraum(QByteArrayView s)
{
    return std::all_of(s.begin(), s.end(), Leerraum);
}

// Reads records of the flat form straight from the text: objects whose
// values are numbers, texts of printable ASCII without escapes, true, false
// or null, each known key at most once. Everything it accepts is valid JSON
// and gives the values the JSON reader would give; anything else it
// refuses, and the caller hands the text to the JSON reader.
class FlachLeser {
public:
    using Werte = std::array<Feldwert, static_cast<std::size_t>(S::Anzahl)>;

    FlachLeser(QByteArrayView text) : m_p(text.begin()), m_ende(text.end()) {}

    // Every record of a piece (records joined by commas) appended to
    // termine; false, and termine as before, when the piece is not flat.
    bool Stueck(std::vector<TerminPtr>& termine, const TTermin& frisch, TextVorrat& vorrat)
    {
        const std::size_t vorher = termine.size();
        Leer();
        if (m_p == m_ende)
            return true;
        Werte werte;
        for (;;) {
            if (!Satz(werte)) {
                termine.resize(vorher);
                return false;
            }
            auto t = std::make_shared<TTermin>(frisch);
            Fuellen([&werte](S k) -> const Feldwert& { return werte[static_cast<std::size_t>(k)]; }, *t, &vorrat);
            termine.push_back(std::move(t));
            Leer();
            if (m_p == m_ende)
                return true;
            if (*m_p != ',') {
                termine.resize(vorher);
                return false;
            }
            ++m_p;
        }
    }

private:
    void Leer()
    {
        while (m_p != m_ende && Leerraum(*m_p))
            ++m_p;
    }
    bool Zeichen(char c)
    {
        Leer();
        if (m_p == m_ende || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    bool Wort(std::string_view w)
    {
        if (m_ende - m_p < static_cast<std::ptrdiff_t>(w.size()) || std::string_view(m_p, w.size()) != w)
            return false;
        m_p += w.size();
        return true;
    }
    bool Text(QLatin1StringView& text)
    {
        if (!Zeichen('"'))
            return false;
        const char* anfang = m_p;
        while (m_p != m_ende && *m_p != '"') {
            if (*m_p < 0x20 || *m_p > 0x7E || *m_p == '\\')
                return false;
            ++m_p;
        }
        if (m_p == m_ende)
            return false;
        text = QLatin1StringView(anfang, m_p - anfang);
        ++m_p;
        return true;
    }
    static bool Ziffer(char c) { return c >= '0' && c <= '9'; }
    // A number by the JSON grammar, valued as the JSON reader values it.
    bool Nummer(double& zahl)
    {
        const char* anfang = m_p;
        bool ganz = true;
        if (m_p != m_ende && *m_p == '-')
            ++m_p;
        if (m_p == m_ende || !Ziffer(*m_p))
            return false;
        if (*m_p == '0')
            ++m_p;
        else
            while (m_p != m_ende && Ziffer(*m_p))
                ++m_p;
        if (m_p != m_ende && *m_p == '.') {
            ganz = false;
            if (++m_p == m_ende || !Ziffer(*m_p))
                return false;
            while (m_p != m_ende && Ziffer(*m_p))
                ++m_p;
        }
        if (m_p != m_ende && (*m_p == 'e' || *m_p == 'E')) {
            ganz = false;
            if (++m_p != m_ende && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_ende || !Ziffer(*m_p))
                return false;
            while (m_p != m_ende && Ziffer(*m_p))
                ++m_p;
        }
        if (ganz) {
            long long i = 0;
            if (const auto r = std::from_chars(anfang, m_p, i); r.ec == std::errc() && r.ptr == m_p) {
                zahl = static_cast<double>(i);
                return true;
            }
        }
        const auto r = std::from_chars(anfang, m_p, zahl);
        if (r.ec != std::errc() || r.ptr != m_p || !std::isfinite(zahl))
            return false;
        // The JSON reader keeps a whole number as an integer ("-0.0" is 0).
        if (std::trunc(zahl) == zahl && std::fabs(zahl) < 0x1p63)
            zahl = static_cast<double>(static_cast<long long>(zahl));
        return true;
    }
    bool Wert(Feldwert& w)
    {
        Leer();
        if (m_p == m_ende)
            return false;
        w = {};
        switch (*m_p) {
        case '"':
            w.art = Feldwert::Art::Text;
            w.direkt = true;
            return Text(w.roh);
        case 't':
            w.art = Feldwert::Art::Wahr;
            return Wort("true");
        case 'f':
            w.art = Feldwert::Art::Falsch;
            return Wort("false");
        case 'n':
            w.art = Feldwert::Art::Null;
            return Wort("null");
        default:
            w.art = Feldwert::Art::Zahl;
            return Nummer(w.zahl);
        }
    }
    bool Satz(Werte& werte)
    {
        werte.fill({});
        if (!Zeichen('{'))
            return false;
        if (Zeichen('}'))
            return true;
        Feldwert w;
        for (;;) {
            QLatin1StringView name;
            if (!Text(name) || !Zeichen(':') || !Wert(w))
                return false;
            if (const int k = SchluesselNummer(std::string_view(name.data(), name.size())); k >= 0) {
                Feldwert& ziel = werte[static_cast<std::size_t>(k)];
                if (ziel.art != Feldwert::Art::Fehlt)
                    return false;
                ziel = std::move(w);
            }
            if (Zeichen('}'))
                return true;
            if (!Zeichen(','))
                return false;
        }
    }

    const char* m_p;
    const char* m_ende;
};

constexpr qsizetype kStueckGroesse = 1 << 20;

// Splits the content of a top-level array, from just behind its "[", into
// pieces of whole elements at commas outside strings and brackets. Calls
// stueck for each piece (without its separating comma) and returns the
// position of the closing "]", or -1 when the array does not close.
template <typename F>
qsizetype Zerlegen(QByteArrayView text, qsizetype anfang, F&& stueck)
{
    int tiefe = 0;
    bool inText = false;
    qsizetype von = anfang;
    const char* d = text.data();
    qsizetype textAnfang = 0;
    for (qsizetype i = anfang; i < text.size(); ++i) {
        if (inText) {
            // Straight to the next quote; it ends the text unless an odd
            // number of backslashes stands before it.
            const void* q = std::memchr(d + i, '"', static_cast<std::size_t>(text.size() - i));
            if (q == nullptr)
                return -1;
            i = static_cast<const char*>(q) - d;
            qsizetype striche = 0;
            while (i - striche > textAnfang && d[i - striche - 1] == '\\')
                ++striche;
            inText = striche % 2 != 0;
            continue;
        }
        switch (d[i]) {
        case '"':
            inText = true;
            textAnfang = i + 1;
            break;
        case '{':
        case '[':
            ++tiefe;
            break;
        case '}':
            --tiefe;
            break;
        case ']':
            if (tiefe == 0) {
                stueck(text.sliced(von, i - von));
                return i;
            }
            --tiefe;
            break;
        case ',':
            if (tiefe == 0 && i - von >= kStueckGroesse) {
                stueck(text.sliced(von, i - von));
                von = i + 1;
            }
            break;
        default:
            break;
        }
    }
    return -1;
}

// The whole text through the JSON reader at once: the verdict and error
// offset for a text the pieces do not read.
GeleseneTermine AufEinmal(QByteArrayView text)
{
    GeleseneTermine g;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &g.fehler);
    if (g.fehler.error != QJsonParseError::NoError)
        return g;
    if (!doc.isArray()) {
        g.feld = false;
        return g;
    }
    const TTermin frisch;
    TextVorrat vorrat;
    g.unlesbar = Anhaengen(g.termine, doc.array(), frisch, &vorrat);
    return g;
}

}  // namespace

void FillTermin(const QJsonObject& aa, TTermin& t)
{
    FuellenAusObjekt(aa, t, nullptr);
}

std::vector<TerminPtr> TermineAusJSONArray(const QJsonArray& feld)
{
    const TTermin frisch;
    std::vector<TerminPtr> termine;
    termine.reserve(static_cast<std::size_t>(feld.size()));
    Anhaengen(termine, feld, frisch, nullptr);
    return termine;
}

namespace {

// What one piece gave: its entries, and how many of its elements are no
// entry records.
struct StueckErgebnis {
    std::vector<TerminPtr> termine;
    qsizetype unlesbar = 0;
    bool gut = false;  // the piece is JSON
};

// The entries of one piece: straight from the text where it is flat, else
// through the JSON reader.
void StueckLesen(QByteArrayView teil, const TTermin& frisch, StueckErgebnis& e)
{
    TextVorrat vorrat;
    e.gut = FlachLeser(teil).Stueck(e.termine, frisch, vorrat);
    if (e.gut)
        return;
    QByteArray stueck;
    stueck.reserve(teil.size() + 2);
    stueck += '[';
    stueck += teil;
    stueck += ']';
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(stueck, &fehler);
    e.gut = fehler.error == QJsonParseError::NoError;
    if (e.gut)
        e.unlesbar = Anhaengen(e.termine, doc.array(), frisch, &vorrat);
}

// Reads the pieces side by side, each into its own result, on as many
// threads as there are cores and pieces; the results keep the pieces'
// order. Nothing is shared between the threads but the fresh entry they
// copy.
std::vector<StueckErgebnis> StueckeLesen(const std::vector<QByteArrayView>& teile, const TTermin& frisch)
{
    std::vector<StueckErgebnis> ergebnisse(teile.size());
    std::atomic<std::size_t> naechstes{0};
    const auto arbeiten = [&] {
        for (std::size_t i; (i = naechstes.fetch_add(1)) < teile.size();)
            StueckLesen(teile[i], frisch, ergebnisse[i]);
    };
    const std::size_t faeden =
        std::min<std::size_t>(teile.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> helfer;
    helfer.reserve(faeden);
    for (std::size_t f = 0; f < faeden; ++f)
        helfer.emplace_back(arbeiten);
    arbeiten();
    for (std::thread& t : helfer)
        t.join();
    return ergebnisse;
}

}  // namespace

GeleseneTermine TermineAusJSONText(QByteArrayView text)
{
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < text.size() && Leerraum(text[i]))
        ++i;
    if (i >= text.size() || text[i] != '[')
        return AufEinmal(text);

    std::vector<QByteArrayView> teile;
    bool leeresStueck = false;
    const qsizetype ende = Zerlegen(text, i + 1, [&](QByteArrayView teil) {
        leeresStueck = leeresStueck || NurLeerraum(teil);
        teile.push_back(teil);
    });
    // Pieces joined by commas form the array only when none is empty
    // ("[x,]" and "[,x]" are not JSON).
    if (ende < 0 || (teile.size() > 1 && leeresStueck) || !NurLeerraum(text.sliced(ende + 1)))
        return AufEinmal(text);

    const TTermin frisch;
    std::vector<StueckErgebnis> ergebnisse = StueckeLesen(teile, frisch);
    GeleseneTermine g;
    std::size_t anzahl = 0;
    for (const StueckErgebnis& e : ergebnisse) {
        if (!e.gut)
            return AufEinmal(text);
        anzahl += e.termine.size();
    }
    g.termine.reserve(anzahl);
    for (StueckErgebnis& e : ergebnisse) {
        std::move(e.termine.begin(), e.termine.end(), std::back_inserter(g.termine));
        g.unlesbar += e.unlesbar;
    }
    return g;
}
