#include "store/codec.h"

#include "platform/datum.h"
#include "store/verschluesselung.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr char kHexZiffern[] = "0123456789ABCDEF";

// Value of a hex digit, or -1.
constexpr std::array<signed char, 256> HexWerte()
{
    std::array<signed char, 256> t{};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 10; ++i)
        t[static_cast<std::size_t>('0' + i)] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        t[static_cast<std::size_t>('A' + i)] = static_cast<signed char>(10 + i);
        t[static_cast<std::size_t>('a' + i)] = static_cast<signed char>(10 + i);
    }
    return t;
}
constexpr auto kHexWerte = HexWerte();

int HexWert(QChar c)
{
    const char16_t u = c.unicode();
    return u < 256 ? kHexWerte[u] : -1;
}

int HexWert(QLatin1Char c)
{
    return kHexWerte[static_cast<unsigned char>(c.toLatin1())];
}

// The record writer works on raw memory: TerminJSONAnhaengen reserves an
// upper bound for the record first, so no single write checks capacity.
// Worst cases per code unit: hex text 4 bytes, escaped text 6 (\u00XX).

// The two hex digits of every byte value.
constexpr std::array<std::array<char, 2>, 256> HexPaare()
{
    std::array<std::array<char, 2>, 256> t{};
    for (std::size_t b = 0; b < 256; ++b)
        t[b] = {kHexZiffern[b >> 4], kHexZiffern[b & 0xF]};
    return t;
}
constexpr auto kHexPaare = HexPaare();

char* HexSchreiben(char* p, QStringView s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        std::memcpy(p, kHexPaare[u & 0xFF].data(), 2);
        std::memcpy(p + 2, kHexPaare[u >> 8].data(), 2);
        p += 4;
    }
    return p;
}

char* SteuerzeichenSchreiben(char* p, char16_t u)
{
    *p++ = '\\';
    *p++ = 'u';
    *p++ = '0';
    *p++ = '0';
    *p++ = kHexZiffern[(u >> 4) & 0xF];
    *p++ = kHexZiffern[u & 0xF];
    return p;
}

// Writes s escaped as the content of a JSON string, encoded as UTF-8.
char* MaskiertSchreiben(char* p, QStringView s)
{
    const QChar* d = s.data();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = d[i].unicode();
        if (u >= 0x20 && u < 0x80 && u != '\\' && u != '"') {
            *p++ = static_cast<char>(u);
            ++i;
        } else if (u >= 0x80) {
            qsizetype j = i + 1;
            while (j < n && d[j].unicode() >= 0x80)
                ++j;
            const QByteArray utf8 = s.mid(i, j - i).toUtf8();
            p = std::copy(utf8.cbegin(), utf8.cend(), p);
            i = j;
        } else {
            if (u < 0x20) {
                p = SteuerzeichenSchreiben(p, u);
            } else {
                *p++ = '\\';
                *p++ = static_cast<char>(u);
            }
            ++i;
        }
    }
    return p;
}

constexpr qsizetype kZahlPlatz = 32;

// Writes what std::to_chars(general, precision 15) writes, faster for the
// numbers records hold (day serials). Whole numbers go through the integer
// path. For 1 <= |wert| < 1e15, m = wert * 10^k rounded (k so that m has 15
// digits) is the 15-digit form whenever m / 10^k gives wert back: that
// decimal then lies within half a unit in the last place of wert, far closer
// than half the distance to the next 15-digit decimal. Everything else takes
// the general path.
char* ZahlSchreiben(char* p, double wert)
{
    static constexpr double kZehner[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    if (!std::isfinite(wert))
        wert = 0;
    const double betrag = std::fabs(wert);
    if (wert != 0 && betrag < 1e15 && std::trunc(wert) == wert)
        return std::to_chars(p, p + kZahlPlatz, static_cast<long long>(wert)).ptr;
    if (betrag >= 1 && betrag < 1e15) {
        int ganz = 1;  // digits before the decimal point
        while (ganz < 15 && betrag >= kZehner[ganz])
            ++ganz;
        const int k = 15 - ganz;
        const long long m = std::llrint(betrag * kZehner[k]);
        if (k > 0 && static_cast<double>(m) / kZehner[k] == betrag) {
            char ziffern[16];
            char* ende = std::to_chars(ziffern, ziffern + sizeof ziffern, m).ptr;
            if (ende - ziffern == 15) {
                while (ende[-1] == '0')
                    --ende;
                if (wert < 0)
                    *p++ = '-';
                p = std::copy(ziffern, ziffern + ganz, p);
                *p++ = '.';
                return std::copy(ziffern + ganz, ende, p);
            }
        }
    }
    return std::to_chars(p, p + kZahlPlatz, wert, std::chars_format::general, 15).ptr;
}

// Most integers of a record (flags, kind, category) have one digit.
char* GanzzahlSchreiben(char* p, long long wert)
{
    if (wert >= 0 && wert < 10) {
        *p++ = static_cast<char>('0' + wert);
        return p;
    }
    return std::to_chars(p, p + kZahlPlatz, wert).ptr;
}

// ,"name":  (the first key of a record without the comma)
template <std::size_t N>
char* SchluesselSchreiben(char* p, const char (&name)[N], bool erster = false)
{
    if (!erster)
        *p++ = ',';
    *p++ = '"';
    p = std::copy(name, name + N - 1, p);
    *p++ = '"';
    *p++ = ':';
    return p;
}

template <std::size_t N>
char* GanzzahlFeld(char* p, const char (&name)[N], long long wert)
{
    return GanzzahlSchreiben(SchluesselSchreiben(p, name), wert);
}

template <std::size_t N>
char* TextFeld(char* p, const char (&name)[N], QStringView text)
{
    p = SchluesselSchreiben(p, name);
    *p++ = '"';
    p = HexSchreiben(p, text);
    *p++ = '"';
    return p;
}

template <std::size_t N>
char* MaskiertFeld(char* p, const char (&name)[N], QStringView text)
{
    p = SchluesselSchreiben(p, name);
    *p++ = '"';
    p = MaskiertSchreiben(p, text);
    *p++ = '"';
    return p;
}

// Makes room for at least `mehr` further bytes, growing geometrically.
char* Platz(QByteArray& out, qsizetype mehr)
{
    const qsizetype alt = out.size();
    if (out.capacity() < alt + mehr)
        out.reserve(std::max(alt + mehr, out.capacity() * 2));
    out.resize(alt + mehr);
    return out.data() + alt;
}

}  // namespace

QString StrToHexString(const QString& s)
{
    QByteArray hex(s.size() * 4, Qt::Uninitialized);
    HexSchreiben(hex.data(), s);
    return QString::fromLatin1(hex);
}

namespace {

// Code units of the text of hex text s, the padding of an odd length
// included; decoding may stop earlier.
template <typename Text>
qsizetype HexEinheiten(Text s)
{
    return (s.size() + s.size() % 2) / 4;
}

// Writes the text of hex text s to out (room for HexEinheiten(s) code
// units) and returns the number of code units written.
template <typename Text>
qsizetype HexDekodieren(Text s, QChar* out)
{
    const bool ungerade = (s.size() % 2) != 0;
    // Digit i of the (padded) hex text.
    auto ziffer = [&](qsizetype i) -> int {
        if (ungerade) {
            if (i == 0)
                return 0;
            --i;
        }
        return HexWert(s.at(i));
    };
    const qsizetype ziffern = s.size() + (ungerade ? 1 : 0);
    qsizetype einheiten = 0;
    for (qsizetype i = 0; i + 3 < ziffern; i += 4) {
        const int a = ziffer(i), b = ziffer(i + 1), c = ziffer(i + 2), d = ziffer(i + 3);
        if (a < 0 || b < 0 || c < 0 || d < 0)
            break;
        out[einheiten++] = QChar(static_cast<char16_t>((a << 4) | b | (c << 12) | (d << 8)));
    }
    return einheiten;
}

template <typename Text>
QString HexZuText(Text s)
{
    if (s.isEmpty())
        return {};
    QString text(HexEinheiten(s), Qt::Uninitialized);
    text.truncate(HexDekodieren(s, text.data()));
    return text;
}

}  // namespace

QString HexStringToStr(const QString& s)
{
    return HexZuText(QStringView(s));
}

QString HexStringToStr(QLatin1StringView s)
{
    return HexZuText(s);
}

void HexStringToStr(QLatin1StringView s, QString& puffer)
{
    puffer.resize(HexEinheiten(s));
    puffer.truncate(HexDekodieren(s, puffer.data()));
}

QString JSONMaskieren(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '"') {
            r += QLatin1Char('\\');
            r += c;
        } else if (u < 0x20) {
            char seq[6];
            SteuerzeichenSchreiben(seq, u);
            r += QLatin1String(seq, sizeof seq);
        } else {
            r += c;
        }
    }
    return r;
}

QByteArray JSONZahl(double wert)
{
    char puffer[kZahlPlatz];
    return QByteArray(puffer, ZahlSchreiben(puffer, wert) - puffer);
}

void TerminJSONAnhaengen(QByteArray& out, const TTermin& t, bool _encrypt, const QString& datenpasswort)
{
    // The texts as written: plain, or encrypted into these locals.
    QString geheim[3];
    if (_encrypt) {
        geheim[0] = KEncrypt(t.Text, datenpasswort);
        if (!t.Links().isEmpty())
            geheim[1] = KEncrypt(t.Links(), datenpasswort);
        if (!t.Liste().isEmpty())
            geheim[2] = KEncrypt(t.Liste(), datenpasswort);
    }
    const QStringView text = _encrypt ? QStringView(geheim[0]) : QStringView(t.Text);
    const QStringView links = _encrypt ? QStringView(geheim[1]) : QStringView(t.Links());
    const QStringView liste = _encrypt ? QStringView(geheim[2]) : QStringView(t.Liste());

    // Keys, separators and numbers take less than 400 bytes.
    const qsizetype grenze = 400 + 4 * (text.size() + links.size() + liste.size())
        + 6 * (t.STException().size() + t.TUID.size());
    char* const anfang = Platz(out, grenze);
    char* p = anfang;

    *p++ = '{';
    p = GanzzahlSchreiben(SchluesselSchreiben(p, "Typ", true), t.Typ);
    p = ZahlSchreiben(SchluesselSchreiben(p, "Datum"), t.DatumZeit);
    if (t.Typ == TypMehrtaegig || t.Typ == TypSerie || t.Typ == TypTagesfarbe)
        p = GanzzahlFeld(p, "DatumEnde", datum::Tag(t.DatumZeitEnde));
    if (t.Typ == TypTagesfarbe)
        p = GanzzahlFeld(p, "TFcolor", t.TFcolor);
    if (t.Typ == TypSerie) {
        p = GanzzahlFeld(p, "STconfi", t.STconfi);
        p = GanzzahlFeld(p, "STconfiN", t.STconfiNumber);
        p = MaskiertFeld(p, "STException", t.STException());
        p = GanzzahlFeld(p, "checkable", t.checkable ? 1 : 0);
    }
    if (t.Typ == TypNormal || t.Typ == TypAufgabe) {
        p = GanzzahlFeld(p, "checked", t.checked ? 1 : 0);
        p = GanzzahlFeld(p, "checkable", t.checkable ? 1 : 0);
    }
    p = TextFeld(p, "Termin", text);
    if (!t.Links().isEmpty())
        p = TextFeld(p, "Links", links);
    if (!t.Liste().isEmpty())
        p = TextFeld(p, "Liste", liste);
    TKennung::Puffer kennung;
    p = MaskiertFeld(p, "TUID", t.TUID.ansicht(kennung));
    p = ZahlSchreiben(SchluesselSchreiben(p, "TS"), t.Timestamp);
    p = GanzzahlFeld(p, "Rev", t.Rev);
    if (t.del == 1)
        p = GanzzahlFeld(p, "del", 1);
    if (t.k > 0)
        p = GanzzahlFeld(p, "k", t.k);
    *p++ = '}';
    out.truncate(out.size() - grenze + (p - anfang));
}

QString TerminToJSONString(const TTermin& termin, bool _encrypt, const QString& datenpasswort)
{
    QByteArray out;
    TerminJSONAnhaengen(out, termin, _encrypt, datenpasswort);
    return QString::fromUtf8(out);
}

void TermineJSONArrayAnhaengen(QByteArray& out, const std::vector<TerminPtr>& termine, bool _encrypt,
                               const QString& datenpasswort)
{
    // Everyday records are about 250 bytes; reserving that avoids most
    // regrowth of a large array.
    out.reserve(out.size() + static_cast<qsizetype>(termine.size()) * 256 + 8);
    out += '[';
    bool erster = true;
    for (const auto& t : termine) {
        if (!erster)
            out += ',';
        erster = false;
        TerminJSONAnhaengen(out, *t, _encrypt, datenpasswort);
    }
    out += ']';
}

QByteArray TermineToJSONArray(const std::vector<TerminPtr>& termine, bool _encrypt,
                              const QString& datenpasswort)
{
    QByteArray out;
    TermineJSONArrayAnhaengen(out, termine, _encrypt, datenpasswort);
    return out;
}

