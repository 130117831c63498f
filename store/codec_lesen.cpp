// Reading entry records: from parsed JSON objects, and from the text of a
// whole entry file, where records of the flat form the writer makes are
// read directly and anything else goes through the JSON reader.
#include "store/codec.h"

#include "platform/stufen.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The keys an entry reads.
enum class S : int { Typ, Datum, DatumEnde, TFcolor, STconfi, STconfiN, STException, checked, checkable,
                     Termin, Links, Liste, TUID, TS, Rev, del, k, Anzahl };

constexpr std::array<std::string_view, static_cast<std::size_t>(S::Anzahl)> kSchluessel = {
    "Typ",     "Datum",  "DatumEnde", "TFcolor", "STconfi", "STconfiN", "STException", "checked", "checkable",
    "Termin",  "Links",  "Liste",     "TUID",    "TS",      "Rev",      "del",         "k",
};

// Keys are found by length, first and last character, which tell them
// apart; the table holds the key number + 1 of each such triple.
constexpr std::size_t SchluesselStreuung(std::string_view name)
{
    return (name.size() + static_cast<unsigned char>(name.front()) * 8 + static_cast<unsigned char>(name.back())) % 64;
}

constexpr std::array<signed char, 64> kSchluesselTafel = [] {
    std::array<signed char, 64> t{};
    for (std::size_t k = 0; k < kSchluessel.size(); ++k) {
        if (t[SchluesselStreuung(kSchluessel[k])] != 0)
            throw "two keys share a place";
        t[SchluesselStreuung(kSchluessel[k])] = static_cast<signed char>(k + 1);
    }
    return t;
}();

int SchluesselNummer(std::string_view name)
{
    if (name.empty())
        return -1;
    const int k = kSchluesselTafel[SchluesselStreuung(name)] - 1;
    return k >= 0 && kSchluessel[static_cast<std::size_t>(k)] == name ? k : -1;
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
    // A hex text as the record holds it, decoded where it is used: a text
    // pool decodes one read straight from the file into a buffer and
    // allocates only for a text it does not hold yet.
    struct Hex {
        QLatin1StringView roh;
        QString text;
        bool direkt = false;

        operator QString() const { return direkt ? HexStringToStr(roh) : HexStringToStr(text); }
    };
    Hex hexText() const
    {
        if (art != Art::Text)
            return {};
        return {roh, text, direkt};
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
    // A hex text read straight from the file is decoded into a buffer that
    // is used again; only a text not held yet gets a string of its own.
    QString teilen(const Feldwert::Hex& h)
    {
        if (!h.direkt)
            return teilen(QString(h));
        HexStringToStr(h.roh, m_puffer);
        if (m_puffer.isEmpty())
            return {};
        const auto it = m_texte.constFind(m_puffer);
        if (it != m_texte.cend())
            return *it;
        const QString s(m_puffer.constData(), m_puffer.size());
        m_texte.insert(s);
        return s;
    }

private:
    QSet<QString> m_texte;
    QString m_puffer;
};

// Fills t from a record; wert(key) gives the record's value of a key.
template <typename Werte>
void Fuellen(const Werte& wert, TTermin& t, TextVorrat* vorrat)
{
    auto geteilt = [vorrat](const auto& s) { return vorrat != nullptr ? vorrat->teilen(s) : QString(s); };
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

// Fills one entry per object of feld, each got from neu() as a copy of a
// fresh entry (loaded entries take id and time stamp from their records, so
// none draws a new id from the system's random generator). Returns how many
// elements were skipped because they are not objects.
template <typename Neu>
qsizetype Anhaengen(const QJsonArray& feld, Neu&& neu, TextVorrat* vorrat)
{
    qsizetype uebersprungen = 0;
    for (const QJsonValue& v : feld) {
        if (!v.isObject()) {
            ++uebersprungen;
            continue;
        }
        FuellenAusObjekt(v.toObject(), neu(), vorrat);
    }
    return uebersprungen;
}

// The entry every read entry starts from. Its id is cleared, so that the
// copies do not all share (and count references to) one string.
TTermin FrischerTermin()
{
    TTermin t;
    t.TUID.clear();
    return t;
}

// The entries of one read are kept in blocks: one array of entries, each
// entry shared through the block's reference count.
using Block = std::vector<TTermin>;

bool Leerraum(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool NurLeerraum(QByteArrayView s)
{
    return std::all_of(s.begin(), s.end(), Leerraum);
}

// The characters of a text the flat reader reads: printable ASCII but the
// quote and the backslash.
constexpr std::array<bool, 256> kTextZeichen = [] {
    std::array<bool, 256> t{};
    for (std::size_t c = 0x20; c <= 0x7E; ++c)
        t[c] = c != '"' && c != '\\';
    return t;
}();

// Reads records of the flat form straight from the text: objects whose
// values are numbers, texts of printable ASCII without escapes, true, false
// or null, each known key at most once. Everything it accepts is valid JSON
// and gives the values the JSON reader would give; anything else it
// refuses, and the caller hands the text to the JSON reader.
class FlachLeser {
public:
    using Werte = std::array<Feldwert, static_cast<std::size_t>(S::Anzahl)>;

    FlachLeser(QByteArrayView text) : m_p(text.begin()), m_ende(text.end()) {}

    // Every record of a piece (records joined by commas) appended to block
    // as a copy of frisch filled from its record; false when the piece is
    // not flat (block then holds what was read before that).
    bool Stueck(Block& block, const TTermin& frisch, TextVorrat& vorrat)
    {
        Leer();
        if (m_p == m_ende)
            return true;
        Werte werte;
        for (;;) {
            if (!Satz(werte))
                return false;
            Fuellen([&werte](S k) -> const Feldwert& { return werte[static_cast<std::size_t>(k)]; },
                    block.emplace_back(frisch), &vorrat);
            Leer();
            if (m_p == m_ende)
                return true;
            if (*m_p != ',')
                return false;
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
        while (m_p != m_ende && kTextZeichen[static_cast<unsigned char>(*m_p)])
            ++m_p;
        if (m_p == m_ende || *m_p != '"')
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
    // A value into w. Only what the value's kind reads is set; the text a
    // JSON reader gives stays empty.
    bool Wert(Feldwert& w)
    {
        Leer();
        if (m_p == m_ende)
            return false;
        w.direkt = false;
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
        for (Feldwert& w : werte)
            w.art = Feldwert::Art::Fehlt;
        if (!Zeichen('{'))
            return false;
        if (Zeichen('}'))
            return true;
        Feldwert uebrig;  // the value of a key no entry reads
        for (;;) {
            QLatin1StringView name;
            if (!Text(name) || !Zeichen(':'))
                return false;
            const int k = SchluesselNummer(std::string_view(name.data(), name.size()));
            Feldwert& ziel = k >= 0 ? werte[static_cast<std::size_t>(k)] : uebrig;
            if ((k >= 0 && ziel.art != Feldwert::Art::Fehlt) || !Wert(ziel))
                return false;
            if (Zeichen('}'))
                return true;
            if (!Zeichen(','))
                return false;
        }
    }

    const char* m_p;
    const char* m_ende;
};

// Array texts are split into parts of this size, read side by side; each
// part is looked at twice: once to learn where a scan stands at its end,
// then to read the piece of whole elements that begins behind the first
// comma between elements in the part (the first piece at the "[").
constexpr qsizetype kTeilGroesse = 1 << 18;

// Where a scan of the array stands: inside a string or not, and how deep in
// brackets (0: directly in the array).
struct Stand {
    bool inText = false;
    qsizetype tiefe = 0;
    bool operator==(const Stand&) const = default;
};

// What a scan of a part finds out without knowing where it stands at the
// part's start: whether the part holds an odd number of the quotes that
// open and close strings, and how the depth changes outside strings when
// the part starts outside a string (index 0) or inside one (index 1).
struct Ueberblick {
    bool ungerade = false;
    std::array<qsizetype, 2> tiefe{};

    Stand Nach(Stand s) const { return {s.inText != ungerade, s.tiefe + tiefe[s.inText ? 1 : 0]}; }
};

// A backslash takes the character behind it into the string: whether the
// character at i stands behind an odd number of backslashes (the array's
// content starts at anfang). Scans may so start at any position.
bool Maskiert(const char* d, qsizetype anfang, qsizetype i)
{
    qsizetype striche = 0;
    while (i - striche > anfang && d[i - striche - 1] == '\\')
        ++striche;
    return striche % 2 != 0;
}

// One character of a part the plain way: i moves on behind it (and behind
// the character a backslash takes into its string).
void EinzelnUeberblicken(const char* d, qsizetype& i, std::size_t& ungerade, std::array<qsizetype, 2>& tiefe)
{
    switch (d[i++]) {
    case '\\':
        ++i;
        break;
    case '"':
        ungerade ^= 1;
        break;
    case '{':
    case '[':
        ++tiefe[ungerade];
        break;
    case '}':
    case ']':
        --tiefe[ungerade];
        break;
    default:
        break;
    }
}

Ueberblick Ueberblicken(QByteArrayView text, qsizetype anfang, qsizetype von, qsizetype bis)
{
    const char* d = text.data();
    // Counted by the number of quotes so far: even for the characters that
    // are outside strings when the part starts outside one.
    std::size_t ungerade = 0;
    std::array<qsizetype, 2> tiefe{};
    qsizetype i = von + (Maskiert(d, anfang, von) ? 1 : 0);
    while (i < bis) {
#if defined(__SSE2__)
        // Sixteen characters at a time while no backslash is among them:
        // bit j of gerade tells whether character j follows an even number
        // of quotes.
        for (; i + 16 <= bis; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const auto bits = [&v](char c) {
                return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
            };
            if (bits('\\') != 0)
                break;
            unsigned paritaet = bits('"');
            paritaet ^= paritaet << 1;
            paritaet ^= paritaet << 2;
            paritaet ^= paritaet << 4;
            paritaet ^= paritaet << 8;
            const unsigned gerade = (ungerade != 0 ? paritaet : ~paritaet) & 0xFFFF;
            ungerade ^= (paritaet >> 15) & 1;
            // Brackets are few: one by one.
            for (unsigned auf = bits('{') | bits('['); auf != 0; auf &= auf - 1)
                ++tiefe[((gerade >> std::countr_zero(auf)) & 1) ^ 1];
            for (unsigned zu = bits('}') | bits(']'); zu != 0; zu &= zu - 1)
                --tiefe[((gerade >> std::countr_zero(zu)) & 1) ^ 1];
        }
#endif
        for (const qsizetype stop = std::min(bis, i + 16); i < stop;)
            EinzelnUeberblicken(d, i, ungerade, tiefe);
    }
    return {ungerade != 0, tiefe};
}

// The first comma between elements of the array in [von, bis) for a scan
// that stands at s at von; -1 when there is none. Reads the characters as
// Ueberblicken does.
qsizetype Grenze(QByteArrayView text, qsizetype anfang, qsizetype von, qsizetype bis, Stand s)
{
    const char* d = text.data();
    for (qsizetype i = von + (Maskiert(d, anfang, von) ? 1 : 0); i < bis; ++i) {
        switch (d[i]) {
        case '\\':
            ++i;
            break;
        case '"':
            s.inText = !s.inText;
            break;
        case '{':
        case '[':
            s.tiefe += s.inText ? 0 : 1;
            break;
        case '}':
        case ']':
            s.tiefe -= s.inText ? 0 : 1;
            break;
        case ',':
            if (!s.inText && s.tiefe == 0)
                return i;
            break;
        default:
            break;
        }
    }
    return -1;
}

// The entries of a block as shared references, written from ziel on: each
// keeps the whole block alive.
void Verweisen(const std::shared_ptr<Block>& block, TerminPtr* ziel)
{
    for (TTermin& t : *block)
        *ziel++ = TerminPtr(block, &t);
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
    const QJsonArray feld = doc.array();
    const TTermin frisch = FrischerTermin();
    TextVorrat vorrat;
    auto block = std::make_shared<Block>();
    block->reserve(static_cast<std::size_t>(feld.size()));
    g.unlesbar = Anhaengen(feld, [&]() -> TTermin& { return block->emplace_back(frisch); }, &vorrat);
    block->shrink_to_fit();
    g.termine.resize(block->size());
    Verweisen(block, g.termine.data());
    return g;
}

// What one part gave: the piece that begins in it, if one does, and its
// entries.
struct StueckErgebnis {
    bool da = false;    // a piece begins in the part
    bool gut = false;   // the piece is JSON
    bool leer = false;  // the piece is blanks only
    qsizetype unlesbar = 0;  // elements that are no entry records
    std::shared_ptr<Block> block;
    std::size_t versatz = 0;  // where its entries go in the whole list
};

// Every record begins with a brace: at most this many records are in teil.
std::size_t Klammern(QByteArrayView teil)
{
    std::size_t n = 0;
    const char* ende = teil.data() + teil.size();
    for (const char* p = teil.data(); (p = static_cast<const char*>(std::memchr(p, '{', ende - p))) != nullptr; ++p)
        ++n;
    return n;
}

// The entries of one piece: straight from the text where it is flat, else
// through the JSON reader; all in one block.
void StueckLesen(QByteArrayView teil, const TTermin& frisch, StueckErgebnis& e)
{
    e.da = true;
    e.leer = NurLeerraum(teil);
    auto block = std::make_shared<Block>();
    block->reserve(Klammern(teil));
    TextVorrat vorrat;
    e.gut = FlachLeser(teil).Stueck(*block, frisch, vorrat);
    if (!e.gut) {
        block->clear();
        QByteArray stueck;
        stueck.reserve(teil.size() + 2);
        stueck += '[';
        stueck += teil;
        stueck += ']';
        QJsonParseError fehler{};
        const QJsonDocument doc = QJsonDocument::fromJson(stueck, &fehler);
        e.gut = fehler.error == QJsonParseError::NoError;
        if (e.gut)
            e.unlesbar = Anhaengen(doc.array(), [&]() -> TTermin& { return block->emplace_back(frisch); }, &vorrat);
    }
    block->shrink_to_fit();
    e.block = std::move(block);
}

}  // namespace

void FillTermin(const QJsonObject& aa, TTermin& t)
{
    FuellenAusObjekt(aa, t, nullptr);
}

std::vector<TerminPtr> TermineAusJSONArray(const QJsonArray& feld)
{
    const TTermin frisch = FrischerTermin();
    std::vector<TerminPtr> termine;
    termine.reserve(static_cast<std::size_t>(feld.size()));
    Anhaengen(feld, [&]() -> TTermin& { return *termine.emplace_back(std::make_shared<TTermin>(frisch)); }, nullptr);
    return termine;
}

GeleseneTermine TermineAusJSONText(QByteArrayView text)
{
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < text.size() && Leerraum(text[i]))
        ++i;
    // The content of the array: from behind its "[" to the "]" that is the
    // last character but blanks.
    const qsizetype anfang = i + 1;
    qsizetype ende = text.size();
    while (ende > anfang && Leerraum(text[ende - 1]))
        --ende;
    if (i >= text.size() || text[i] != '[' || ende <= anfang || text[ende - 1] != ']')
        return AufEinmal(text);
    --ende;

    const std::size_t teile = static_cast<std::size_t>((ende - anfang + kTeilGroesse - 1) / kTeilGroesse);
    const auto teilAnfang = [&](std::size_t k) {
        return std::min(anfang + static_cast<qsizetype>(k) * kTeilGroesse, ende);
    };
    std::vector<Ueberblick> ueberblicke(teile);
    std::vector<Stand> staende(teile + 1);  // where a scan stands at each part's start
    std::vector<StueckErgebnis> stuecke(teile);
    const TTermin frisch = FrischerTermin();
    GeleseneTermine g;
    bool gelesen = teile == 0;

    enum Stufe : std::size_t { StufeUeberblick, StufeLesen, StufeVerweise, kStufen };
    const auto arbeit = [&](std::size_t stufe, std::size_t k) {
        switch (stufe) {
        case StufeUeberblick:
            ueberblicke[k] = Ueberblicken(text, anfang, teilAnfang(k), teilAnfang(k + 1));
            break;
        case StufeLesen: {
            qsizetype von = anfang;
            if (k > 0) {
                von = Grenze(text, anfang, teilAnfang(k), teilAnfang(k + 1), staende[k]) + 1;
                if (von == 0)
                    break;  // the piece of an earlier part goes on through this one
            }
            const qsizetype bis = k + 1 < teile ? Grenze(text, anfang, teilAnfang(k + 1), ende, staende[k + 1]) : -1;
            StueckLesen(text.sliced(von, (bis < 0 ? ende : bis) - von), frisch, stuecke[k]);
            break;
        }
        case StufeVerweise:
            if (stuecke[k].da)
                Verweisen(stuecke[k].block, g.termine.data() + stuecke[k].versatz);
            break;
        default:
            break;
        }
    };
    const auto danach = [&](std::size_t stufe) {
        switch (stufe) {
        case StufeUeberblick:
            for (std::size_t k = 0; k < teile; ++k)
                staende[k + 1] = ueberblicke[k].Nach(staende[k]);
            // The closing "]" stands outside strings, directly in the array.
            return staende[teile] == Stand{};
        case StufeLesen: {
            std::size_t anzahl = 0;
            std::size_t da = 0;
            bool leer = false;
            for (StueckErgebnis& e : stuecke) {
                if (!e.da)
                    continue;
                if (!e.gut)
                    return false;
                ++da;
                leer = leer || e.leer;
                e.versatz = anzahl;
                anzahl += e.block->size();
                g.unlesbar += e.unlesbar;
            }
            // Pieces joined by commas form the array only when none is
            // empty ("[x,]" and "[,x]" are not JSON).
            if (da > 1 && leer)
                return false;
            g.termine.resize(anzahl);
            gelesen = true;
            return true;
        }
        default:
            return true;
        }
    };
    InStufen(kStufen, teile, arbeit, danach);
    if (!gelesen)
        return AufEinmal(text);
    return g;
}
