#include "model/design.h"

#include "platform/textdatei.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <limits>
#include <optional>
#include <vector>

GesamtDesign AktuellesDesign;
GesamtDesign JahresuebersichtDesign;
std::array<TColor, 40> TagesFarben{};

std::array<TColor, 40> TagesFarbenVon(const NDTagGenerell& g)
{
    std::array<TColor, 40> farben{};
    const auto zeile = [&farben](int start, TColor a, TColor b, TColor c) {
        farben[start] = a;
        farben[start + 1] = b;
        farben[start + 2] = c;
    };
    zeile(kTagesFarbenWochentag, g.C_Wochentag, g.C_Wochentag2, g.C_Wochentag3);
    zeile(kTagesFarbenSonntag, g.C_Sonntag, g.C_Sonntag2, g.C_Sonntag3);
    zeile(kTagesFarbenSamstag, g.C_Samstag, g.C_Samstag2, g.C_Samstag3);
    zeile(kTagesFarbenFeiertag, g.C_Feiertag, g.C_Feiertag2, g.C_Feiertag3);
    return farben;
}

void TagesFarbenUebernehmen()
{
    TagesFarben = TagesFarbenVon(AktuellesDesign.TagGenerell);
}

namespace {

// ---- coercions of member values --------------------------------------------

// A whole number from a member: a JSON integer, true (1), false (0), or a
// string whose text is one of these. Nothing for anything else.
std::optional<qint64> GanzzahlWert(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    if (v.isDouble()) {
        // toInteger gives its default for a number that is not whole or
        // beyond 64 bits; two different defaults tell that case apart.
        const qint64 a = v.toInteger(0);
        // For 2.5 the two calls give 0 and 1, so it is refused; 7 gives 7 both times, and 3.0
        // counts as the whole number 3.
        if (a != v.toInteger(1))
            return std::nullopt;
        return a;
    }
    if (v.isString()) {
        const QString s = v.toString();
        if (s == QLatin1String("true"))
            return 1;
        if (s == QLatin1String("false"))
            return 0;
        // Matching the text first keeps out forms that toLongLong alone would accept, such as a
        // leading plus sign.
        static const QRegularExpression ganz(QStringLiteral("^-?[0-9]+$"));
        if (!ganz.match(s).hasMatch())
            return std::nullopt;
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        // Digits alone do not ensure that the value fits: "9223372036854775808" is one beyond the
        // 64-bit range and ends here.
        if (!ok)
            return std::nullopt;
        return n;
    }
    // A missing member arrives as Undefined and ends here like null, an array or an object, which
    // makes a numeric member mandatory.
    return std::nullopt;
}

// A text member: missing or null is empty, a scalar its text; nothing for an
// object or array.
std::optional<QString> TextWert(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return QString();
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const qint64 a = v.toInteger(0);
        // Whole numbers are printed as integers, because 15 significant digits would turn
        // 1234567890123456 into exponent form and lose its last digit.
        if (a == v.toInteger(1))
            return QString::number(a);
        return QString::number(v.toDouble(), 'g', 15);
    }
    default:
        return std::nullopt;
    }
}

// ---- field tables ------------------------------------------------------------

enum class FeldTyp { Integer, Farbe, Boolean, Text, Record };

// The limits are held in 64 bits so that a parsed value can be compared with them before it is
// narrowed.
inline constexpr qint64 kMin32 = std::numeric_limits<std::int32_t>::min();
inline constexpr qint64 kMax32 = std::numeric_limits<std::int32_t>::max();

// One member of a record: its name in the file, its type, where it goes and
// the range its value must lie in. Exactly one target is set, by type.
template <class R>
struct Feld {
    // The FELD macros fill these members by position. Moving or inserting one means adjusting the
    // nullptr placeholders in the macros.
    const char* name;
    FeldTyp typ;
    // Both bounds are inclusive and are checked only for Integer, Farbe and Boolean.
    qint64 min = 0;
    qint64 max = 0;
    std::int32_t R::*zahl = nullptr;                   // Integer, Farbe
    bool R::*schalter = nullptr;                       // Boolean
    QString R::*text = nullptr;                        // Text
    // The nested type differs from entry to entry. A function pointer that mentions only R lets
    // them all share one vector.
    bool (*record)(const QJsonValue&, R&) = nullptr;   // Record
};

// There is no general definition, so a record type used with RecordLesen needs its own
// specialisation below or the build fails.
template <class R>
const std::vector<Feld<R>>& Felder();

// Writes each member as soon as it is accepted and stops at the first bad one, so after false ziel
// may be partly filled. Callers that must keep their old data pass a scratch record.
template <class R>
bool RecordLesen(const QJsonValue& wert, R& ziel)
{
    if (!wert.isObject())
        return false;
    const QJsonObject obj = wert.toObject();
    // The table drives the loop, not the JSON object, so the order of members in the file does not
    // matter.
    for (const Feld<R>& f : Felder<R>()) {
        const QJsonValue v = obj.value(QLatin1String(f.name));
        switch (f.typ) {
        case FeldTyp::Integer:
        case FeldTyp::Farbe:
        case FeldTyp::Boolean: {
            const std::optional<qint64> n = GanzzahlWert(v);
            // The range is tested before the cast, so an oversized value fails instead of
            // wrapping. A system colour must therefore be written as a signed number: 0x8000000F
            // is accepted as -2147483633 but refused as 2147483663.
            if (!n || *n < f.min || *n > f.max)
                return false;
            if (f.typ == FeldTyp::Boolean)
                ziel.*f.schalter = *n != 0;
            else
                ziel.*f.zahl = static_cast<std::int32_t>(*n);
            break;
        }
        case FeldTyp::Text: {
            const std::optional<QString> s = TextWert(v);
            if (!s)
                return false;
            ziel.*f.text = *s;
            break;
        }
        case FeldTyp::Record:
            if (!f.record(v, ziel))
                return false;
            break;
        }
    }
    return true;
}

// A nested record member of R: reads it with the table of its own type.
template <class R, class U, U R::*M>
bool Unterrecord(const QJsonValue& v, R& r)
{
    // The member pointer M is a template argument, so each nested member gets its own plain
    // function whose address fits Feld::record.
    return RecordLesen(v, r.*M);
}

// Table entries; the member name is the field name, so they cannot differ.
#define FELD_I(R, f) Feld<R>{#f, FeldTyp::Integer, kMin32, kMax32, &R::f}
#define FELD_C(R, f) Feld<R>{#f, FeldTyp::Farbe, kMin32, kMax32, &R::f}
// The bounds 0 and 1 make a value such as 2 fail the load instead of counting as true.
#define FELD_B(R, f) Feld<R>{#f, FeldTyp::Boolean, 0, 1, nullptr, &R::f}
#define FELD_S(R, f) Feld<R>{#f, FeldTyp::Text, 0, 0, nullptr, nullptr, &R::f}
// The three nullptr skip zahl, schalter and text, so that the function lands in record.
#define FELD_R(R, U, f) Feld<R>{#f, FeldTyp::Record, 0, 0, nullptr, nullptr, nullptr, &Unterrecord<R, U, &R::f>}

// R is deduced from the return type, as Felder takes no arguments. A specialisation must be
// declared before anything instantiates it, which is why the tables run from the innermost record
// outwards.
template <>
const std::vector<Feld<TFont2>>& Felder()
{
    using R = TFont2;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<Feld<R>> t{
        FELD_I(R, size), FELD_S(R, name), FELD_B(R, bold), FELD_B(R, italic),
        FELD_B(R, underlined), FELD_C(R, color),
    };
    return t;
}

template <>
const std::vector<Feld<NDTagGenerell>>& Felder()
{
    using R = NDTagGenerell;
    // A number, colour or switch listed here is mandatory in the file, so a new entry makes older
    // design files fail to load. A record member without an entry keeps its default and its JSON
    // value is ignored.
    static const std::vector<Feld<R>> t{
        FELD_I(R, I_BreiteFarbverlaufHeuteMarkierung),
        FELD_I(R, I_Standardhoehe),
        FELD_I(R, I_HoehenBerechnung),
        FELD_I(R, I_MonatsUeberschriftsBalkenHoehe),
        FELD_I(R, I_NotizsymbolX),
        FELD_I(R, I_NotizsymbolY),
        FELD_C(R, C_Wochentag),
        FELD_C(R, C_Samstag),
        FELD_C(R, C_Sonntag),
        FELD_C(R, C_Feiertag),
        FELD_C(R, C_Wochentag2),
        FELD_C(R, C_Samstag2),
        FELD_C(R, C_Sonntag2),
        FELD_C(R, C_Feiertag2),
        FELD_C(R, C_Wochentag3),
        FELD_C(R, C_Samstag3),
        FELD_C(R, C_Sonntag3),
        FELD_C(R, C_Feiertag3),
        FELD_C(R, C_MonatsUeberschriftsBalken),
        FELD_C(R, C_HeutemarkierungHG),
        FELD_C(R, C_MarkierterTagHG),
        FELD_C(R, C_MarkierterTagRahmenTerminMarkiert),
    };
    return t;
}

template <>
const std::vector<Feld<NDEinzelTagInfos>>& Felder()
{
    using R = NDEinzelTagInfos;
    static const std::vector<Feld<R>> t{
        FELD_B(R, B_Sichtbar),
        FELD_I(R, I_NurAndeuten),
        FELD_I(R, I_Yrandausrichtung),
        FELD_I(R, I_Xrandausrichtung),
        FELD_I(R, I_randY),
        FELD_I(R, I_randX),
        FELD_I(R, I_TextAusrichtungX),
        FELD_I(R, I_TextAusrichtungY),
        FELD_R(R, TFont2, F_Font),
        FELD_C(R, C_SchattenFarbe),
        FELD_I(R, I_SchattenBreite),
    };
    return t;
}

template <>
const std::vector<Feld<NDEinzelTagInfoListe>>& Felder()
{
    using R = NDEinzelTagInfoListe;
    using E = NDEinzelTagInfos;
    // The order of the entries decides only which bad member stops the load first.
    static const std::vector<Feld<R>> t{
        FELD_R(R, E, ETI_TageszahlMoFr),
        FELD_R(R, E, ETI_TageszahlSa),
        FELD_R(R, E, ETI_TageszahlSo),
        FELD_R(R, E, ETI_TageszahlFt),
        FELD_R(R, E, ETI_WochentagMoFr),
        FELD_R(R, E, ETI_WochentagSa),
        FELD_R(R, E, ETI_WochentagSo),
        FELD_R(R, E, ETI_WochentagFt),
        FELD_R(R, E, ETI_Monatsname),
        FELD_B(R, B_WochentagLangOderKurz),
        FELD_R(R, E, ETI_WochenNummer),
        FELD_R(R, E, ETI_WochenNummerJahr),
        FELD_R(R, E, ETI_TagImJahrNummer),
        FELD_R(R, E, ETI_Mond),
        FELD_R(R, E, ETI_BerechneteFeiertage),
        FELD_R(R, E, ETI_MonatsUeberschrift),
        FELD_R(R, E, ETI_MonatsUeberschriftJahreszahl),
    };
    return t;
}

template <>
const std::vector<Feld<NDTermineInfos>>& Felder()
{
    using R = NDTermineInfos;
    static const std::vector<Feld<R>> t{
        FELD_B(R, B_Sichtbar),
        FELD_I(R, I_Yrandausrichtung),
        FELD_I(R, I_Xrandausrichtung),
        FELD_I(R, I_randY),
        FELD_I(R, I_randX),
        FELD_I(R, I_TextAusrichtungX),
        FELD_I(R, I_TextAusrichtungY),
        FELD_I(R, I_HintereinanderOderUntereinander),
        FELD_I(R, I_AnzahlZeilenBzwSpalten),
        FELD_I(R, I_AbstandZumNaechsten),
        FELD_I(R, I_AbstandZumNaechstenSpalteZeile),
        FELD_I(R, I_NurAndeuten),
        FELD_R(R, TFont2, F_Font),
        FELD_R(R, TFont2, F_FontMarkiert),
        FELD_C(R, C_SchattenFarbe),
        FELD_I(R, I_SchattenBreite),
        FELD_C(R, C_MarkierungBoxHintergrundFarbe),
    };
    return t;
}

template <>
const std::vector<Feld<NDMehrtaegigeTermineInfos>>& Felder()
{
    using R = NDMehrtaegigeTermineInfos;
    static const std::vector<Feld<R>> t{
        FELD_I(R, I_BalkenBreite),
        FELD_C(R, C_BalkenFarbe),
        FELD_R(R, TFont2, F_Font),
        FELD_I(R, I_Xausrichtung),
        FELD_I(R, I_randX),
        FELD_I(R, I_RichtungTiefe),
        FELD_I(R, I_AbstandZumNaechsten),
        FELD_I(R, I_NurAndeuten),
    };
    return t;
}

template <>
const std::vector<Feld<NDTermineInfoListe>>& Felder()
{
    using R = NDTermineInfoListe;
    // The type given to FELD_R must be the declared type of the member, otherwise the member
    // pointer does not fit Unterrecord and the line does not compile.
    static const std::vector<Feld<R>> t{
        FELD_R(R, NDTermineInfos, TI_NormaleTermine),
        FELD_R(R, NDTermineInfos, TI_JaehrlicheTermine),
        FELD_R(R, NDTermineInfos, TI_Serientermine),
        FELD_R(R, NDMehrtaegigeTermineInfos, MTI_MehrtaegigeTermine),
        FELD_R(R, NDMehrtaegigeTermineInfos, MTI_Tagesfarben),
    };
    return t;
}

template <>
const std::vector<Feld<GesamtDesign>>& Felder()
{
    using R = GesamtDesign;
    // The root of the tree. The moon font size, for example, is read along EinzelTagInfos,
    // ETI_Mond, F_Font, size, one RecordLesen call for each record on the way.
    static const std::vector<Feld<R>> t{
        FELD_R(R, NDTagGenerell, TagGenerell),
        FELD_R(R, NDEinzelTagInfoListe, EinzelTagInfos),
        FELD_R(R, NDTermineInfoListe, TermineInfos),
    };
    return t;
}

#undef FELD_I
#undef FELD_C
#undef FELD_B
#undef FELD_S
#undef FELD_R

}  // namespace

bool DesignAusJson(const QByteArray& bytes, GesamtDesign& gd)
{
    // The text decides its encoding by its byte-order mark, so that files
    // saved as UTF-16 by an editor load as well as UTF-8 ones.
    const QByteArray utf8 = textdatei::Dekodieren(bytes).toUtf8();
    QJsonParseError fehler{};
    // fromJson takes UTF-8 only, hence the conversion above. Empty input is a parse error, and a
    // top-level array is turned away by the isObject test.
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &fehler);
    if (fehler.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    // Reading into a new record keeps gd intact when a late member fails, and no value of the
    // previous design can survive in a successful load.
    GesamtDesign neu;
    if (!RecordLesen(QJsonValue(doc.object()), neu))
        return false;
    gd = std::move(neu);
    return true;
}

QString DesignDateiPfad(const QString& ordner, const QString& name)
{
    return ordner + name + QStringLiteral(".des");
}

DesignLadeErgebnis DesignLaden(const QString& ordner, const QString& name, GesamtDesign& gd)
{
    // This result stands both when the file cannot be opened and when reading it breaks off.
    DesignLadeErgebnis ergebnis = DesignLadeErgebnis::DateiFehlt;
    QFile datei(DesignDateiPfad(ordner, name));
    if (datei.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = datei.readAll();
        // readAll returns whatever it got even after a read error. Checking the error state keeps
        // a partial read from being reported as a faulty design.
        const bool gelesen = datei.error() == QFileDevice::NoError;
        if (gelesen)
            ergebnis = DesignAusJson(bytes, gd) ? DesignLadeErgebnis::Geladen : DesignLadeErgebnis::Fehlerhaft;
    }
    // Must come after the load because gd may be AktuellesDesign itself. After a failure it copies
    // the colours of the unchanged record again.
    TagesFarbenUebernehmen();
    return ergebnis;
}

QStringList DesignNamen(const QString& ordner)
{
    const QDir dir(ordner);
    QStringList namen;
    // A folder that does not exist gives an empty list. "Blau.des" yields "Blau", the form
    // DesignDateiPfad expects; a file called just ".des" is left out because its name would be
    // empty.
    for (const QString& datei : dir.entryList({QStringLiteral("*.des")}, QDir::Files | QDir::Readable,
                                              QDir::Name | QDir::IgnoreCase)) {
        // Only files that end in ".des" exactly: the name filter matches
        // ".DES" as well, and the file of a design is always name + ".des".
        if (datei.endsWith(QLatin1String(".des")) && datei.size() > 4)
            namen << datei.chopped(4);
    }
    return namen;
}
