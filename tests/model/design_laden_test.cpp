// Loading design files: the mapping rules, encodings, the shipped designs and
// what a failed load leaves behind.
#include "model/design.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <optional>

namespace {

// The complete design from the test data, which the tests vary one member at a time. It uses
// EXPECT because ASSERT needs a function returning void; if the file cannot be opened, an empty
// object comes back.
QJsonObject VollesDesign()
{
    QFile f(QStringLiteral(TAVIRO_TESTDATEN "/model/design_voll.des"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Sets (or with no value removes) the member at a dotted path.
QJsonObject Geaendert(QJsonObject obj, const QStringList& pfad, const std::optional<QJsonValue>& wert)
{
    // Handles the first name and passes the rest of the path on, so the path must not be empty.
    // For "TagGenerell.I_Standardhoehe" the outer call takes out TagGenerell and the inner one
    // changes I_Standardhoehe.
    const QString name = pfad.first();
    if (pfad.size() == 1) {
        // No value removes the member, whereas a JSON null is stored as a null. The two are
        // separate cases in the table of rules.
        if (wert)
            obj.insert(name, *wert);
        else
            obj.remove(name);
        return obj;
    }
    // toObject() returns a copy, so the changed child has to be put back into its parent. If the
    // member is missing or is not an object, the copy is empty and a new object takes its place.
    obj.insert(name, Geaendert(obj.value(name).toObject(), pfad.mid(1), wert));
    return obj;
}

QByteArray Bytes(const QJsonObject& obj)
{
    return QJsonDocument(obj).toJson();
}

// A record that differs from everything a design file gives, to see that a
// failed load leaves the target alone.
GesamtDesign Markiert()
{
    GesamtDesign gd;
    gd.TagGenerell.I_Standardhoehe = -4242;
    gd.EinzelTagInfos.ETI_Mond.F_Font.name = QStringLiteral("vorher");
    return gd;
}

// One change to the complete design and its expected outcome. pruefe may be empty; for a case that
// must not load, the test itself checks that the target is unchanged.
struct Fall {
    const char* beschreibung;
    const char* pfad;                     // dotted member path
    std::optional<QJsonValue> wert;       // nothing = member removed
    bool laedt;
    std::function<void(const GesamtDesign&)> pruefe;
};

// One integer, one Boolean and one text member stand for all members of their kind in the table
// below.
const char* kHoehe = "TagGenerell.I_Standardhoehe";
const char* kLang = "EinzelTagInfos.B_WochentagLangOderKurz";
const char* kFontName = "EinzelTagInfos.ETI_Mond.F_Font.name";

void Hoehe(const GesamtDesign& gd, int erwartet)
{
    EXPECT_EQ(gd.TagGenerell.I_Standardhoehe, erwartet);
}

TEST(DesignLaden, MappingRules)
{
    // Records and numbers are required, and a missing or null one fails the whole load. Integers
    // also accept Booleans, "true" and whole numbers as text, but no blanks, fractions or values
    // beyond 32 bits. Booleans accept only true, false, 0 and 1, also as text. Font names are
    // lenient: missing or null gives an empty name, and numbers and Booleans become text. Unknown
    // members are ignored. The system colour 0x8000000F passes the range check because it is
    // written as the negative number -2147483633.
    const std::vector<Fall> faelle = {
        {"record missing", "TagGenerell", std::nullopt, false, {}},
        {"record is an array", "TermineInfos", QJsonArray{}, false, {}},
        {"record is a number", "EinzelTagInfos.ETI_Mond", 1, false, {}},
        {"font record missing", "TermineInfos.TI_NormaleTermine.F_FontMarkiert", std::nullopt, false, {}},
        {"integer missing", kHoehe, std::nullopt, false, {}},
        {"integer null", kHoehe, QJsonValue::Null, false, {}},
        {"integer true", kHoehe, true, true, [](const GesamtDesign& g) { Hoehe(g, 1); }},
        {"integer false", kHoehe, false, true, [](const GesamtDesign& g) { Hoehe(g, 0); }},
        {"integer as string", kHoehe, QStringLiteral("12"), true, [](const GesamtDesign& g) { Hoehe(g, 12); }},
        {"negative as string", kHoehe, QStringLiteral("-7"), true, [](const GesamtDesign& g) { Hoehe(g, -7); }},
        {"true as string", kHoehe, QStringLiteral("true"), true, [](const GesamtDesign& g) { Hoehe(g, 1); }},
        {"largest 32-bit", kHoehe, 2147483647.0, true, [](const GesamtDesign& g) { Hoehe(g, 2147483647); }},
        {"smallest 32-bit", kHoehe, -2147483648.0, true,
         [](const GesamtDesign& g) { Hoehe(g, std::numeric_limits<std::int32_t>::min()); }},
        {"above 32-bit", kHoehe, 2147483648.0, false, {}},
        {"below 32-bit", kHoehe, -2147483649.0, false, {}},
        {"above 32-bit as string", kHoehe, QStringLiteral("2147483648"), false, {}},
        {"beyond 64-bit as string", kHoehe, QStringLiteral("99999999999999999999"), false, {}},
        {"fraction", kHoehe, 12.5, false, {}},
        {"fraction as string", kHoehe, QStringLiteral("12.5"), false, {}},
        {"blank in string", kHoehe, QStringLiteral(" 12"), false, {}},
        {"empty string", kHoehe, QStringLiteral(""), false, {}},
        {"word", kHoehe, QStringLiteral("zwoelf"), false, {}},
        {"integer is an object", kHoehe, QJsonObject{}, false, {}},
        {"system colour", "TagGenerell.C_Wochentag", static_cast<double>(static_cast<std::int32_t>(0x8000000F)), true,
         [](const GesamtDesign& g) { EXPECT_EQ(g.TagGenerell.C_Wochentag, static_cast<TColor>(0x8000000F)); }},
        {"Boolean missing", kLang, std::nullopt, false, {}},
        {"Boolean 1", kLang, 1, true, [](const GesamtDesign& g) { EXPECT_TRUE(g.EinzelTagInfos.B_WochentagLangOderKurz); }},
        {"Boolean \"1\"", kLang, QStringLiteral("1"), true,
         [](const GesamtDesign& g) { EXPECT_TRUE(g.EinzelTagInfos.B_WochentagLangOderKurz); }},
        {"Boolean \"false\"", kLang, QStringLiteral("false"), true,
         [](const GesamtDesign& g) { EXPECT_FALSE(g.EinzelTagInfos.B_WochentagLangOderKurz); }},
        {"Boolean 2", kLang, 2, false, {}},
        {"Boolean -1", kLang, -1, false, {}},
        {"font name missing", kFontName, std::nullopt, true,
         [](const GesamtDesign& g) { EXPECT_TRUE(g.EinzelTagInfos.ETI_Mond.F_Font.name.isEmpty()); }},
        {"font name null", kFontName, QJsonValue::Null, true,
         [](const GesamtDesign& g) { EXPECT_TRUE(g.EinzelTagInfos.ETI_Mond.F_Font.name.isEmpty()); }},
        {"font name number", kFontName, 12, true,
         [](const GesamtDesign& g) { EXPECT_EQ(g.EinzelTagInfos.ETI_Mond.F_Font.name, QStringLiteral("12")); }},
        {"font name Boolean", kFontName, true, true,
         [](const GesamtDesign& g) { EXPECT_EQ(g.EinzelTagInfos.ETI_Mond.F_Font.name, QStringLiteral("true")); }},
        {"font name object", kFontName, QJsonObject{}, false, {}},
        {"font name array", kFontName, QJsonArray{QStringLiteral("DejaVu Sans")}, false, {}},
        {"unknown top-level member", "Kommentar", QStringLiteral("frei"), true, {}},
        {"unknown nested member", "TermineInfos.MTI_Tagesfarben.Extra", QJsonArray{1, 2}, true, {}},
        {"unknown member in a font", "EinzelTagInfos.ETI_Mond.F_Font.strikeout", true, true, {}},
    };
    const QJsonObject basis = VollesDesign();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.beschreibung);
        // Each case starts from the unchanged base, so no change carries over to the next.
        const QJsonObject obj = Geaendert(basis, QString::fromLatin1(fall.pfad).split(QLatin1Char('.')), fall.wert);
        GesamtDesign gd = Markiert();
        EXPECT_EQ(DesignAusJson(Bytes(obj), gd), fall.laedt);
        if (!fall.laedt) {
            // These are the marks from Markiert. One number and one text from different records
            // show that a failed load did not fill the target halfway.
            EXPECT_EQ(gd.TagGenerell.I_Standardhoehe, -4242);
            EXPECT_EQ(gd.EinzelTagInfos.ETI_Mond.F_Font.name, QStringLiteral("vorher"));
        } else if (fall.pruefe) {
            // Reached only when a check is given, since calling an empty std::function throws.
            fall.pruefe(gd);
        }
    }
}

TEST(DesignLaden, NotAnObject)
{
    // Three texts are valid JSON but not an object, and the others are empty, cut off or
    // malformed. All of them must fail in the same way and leave the target alone.
    for (const char* text : {"", "[]", "42", "{", "{\"TagGenerell\": }", "null"}) {
        SCOPED_TRACE(text);
        GesamtDesign gd = Markiert();
        EXPECT_FALSE(DesignAusJson(QByteArray(text), gd));
        EXPECT_EQ(gd.TagGenerell.I_Standardhoehe, -4242);
    }
}

TEST(DesignLaden, ByteOrderMarks)
{
    // The "ü" makes the encodings distinguishable: it is C3 BC in UTF-8, FC 00 in UTF-16LE and 00
    // FC in UTF-16BE. With plain ASCII a mix-up with another 8-bit encoding would go unnoticed.
    const QJsonObject obj = Geaendert(VollesDesign(), {"TermineInfos", "TI_NormaleTermine", "F_Font", "name"},
                                      QJsonValue(QStringLiteral("Süd Schrift")));
    const QString text = QString::fromUtf8(Bytes(obj));
    // Encodes the same text each time, so the four inputs differ only in encoding and mark.
    const auto kodiert = [&](QStringEncoder::Encoding enc, bool bom) {
        QStringEncoder e(enc, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        return QByteArray(e.encode(text));
    };
    // UTF-16 appears only with a mark; without one, only UTF-8 is tested.
    const std::vector<std::pair<const char*, QByteArray>> faelle = {
        {"UTF-8 without mark", kodiert(QStringEncoder::Utf8, false)},
        {"UTF-8 with mark", kodiert(QStringEncoder::Utf8, true)},
        {"UTF-16LE with mark", kodiert(QStringEncoder::Utf16LE, true)},
        {"UTF-16BE with mark", kodiert(QStringEncoder::Utf16BE, true)},
    };
    for (const auto& [name, bytes] : faelle) {
        SCOPED_TRACE(name);
        GesamtDesign gd;
        ASSERT_TRUE(DesignAusJson(bytes, gd));
        EXPECT_EQ(gd.TermineInfos.TI_NormaleTermine.F_Font.name, QStringLiteral("Süd Schrift"));
    }
}

TEST(DesignLaden, FieldsLandWhereNamed)
{
    // Distinct values in members of different records catch a table entry
    // that points at the wrong member.
    QJsonObject obj = VollesDesign();
    obj = Geaendert(obj, {"TagGenerell", "C_Samstag3"}, 111);
    obj = Geaendert(obj, {"EinzelTagInfos", "ETI_WochentagFt", "I_randX"}, 222);
    obj = Geaendert(obj, {"TermineInfos", "TI_Serientermine", "F_FontMarkiert", "size"}, 333);
    // This member exists under the same name in two records. Opposite values in them show up a
    // mix-up between the two.
    obj = Geaendert(obj, {"TermineInfos", "MTI_Tagesfarben", "I_NurAndeuten"}, 1);
    obj = Geaendert(obj, {"TermineInfos", "MTI_MehrtaegigeTermine", "I_NurAndeuten"}, 0);
    obj = Geaendert(obj, {"EinzelTagInfos", "ETI_MonatsUeberschriftJahreszahl", "F_Font", "underlined"}, true);
    GesamtDesign gd;
    ASSERT_TRUE(DesignAusJson(Bytes(obj), gd));
    EXPECT_EQ(gd.TagGenerell.C_Samstag3, 111);
    // The neighbouring member must not have received the value as well. The same counter-check
    // follows for the margin and the font size.
    EXPECT_NE(gd.TagGenerell.C_Sonntag3, 111);
    EXPECT_EQ(gd.EinzelTagInfos.ETI_WochentagFt.I_randX, 222);
    EXPECT_NE(gd.EinzelTagInfos.ETI_WochentagSo.I_randX, 222);
    EXPECT_EQ(gd.TermineInfos.TI_Serientermine.F_FontMarkiert.size, 333);
    EXPECT_NE(gd.TermineInfos.TI_Serientermine.F_Font.size, 333);
    EXPECT_EQ(gd.TermineInfos.MTI_Tagesfarben.I_NurAndeuten, 1);
    EXPECT_EQ(gd.TermineInfos.MTI_MehrtaegigeTermine.I_NurAndeuten, 0);
    EXPECT_TRUE(gd.EinzelTagInfos.ETI_MonatsUeberschriftJahreszahl.F_Font.underlined);
}

TEST(DesignLaden, ShippedDesignsLoad)
{
    // The macro is a string literal set by the build, joined here with the slash that the folder
    // argument needs.
    const QString ordner = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    const QStringList namen = DesignNamen(ordner);
    EXPECT_TRUE(namen.contains(QStringLiteral("Jahresuebersicht")));
    EXPECT_GE(namen.size(), 3);
    for (const QString& name : namen) {
        SCOPED_TRACE(name.toStdString());
        GesamtDesign gd;
        // ASSERT, because the checks below would mean nothing on a record that was not filled.
        ASSERT_EQ(DesignLaden(ordner, name, gd), DesignLadeErgebnis::Geladen);
        // Sensible for the painter: a row has a height, the day number is
        // drawn and the fonts are ones Debian ships.
        EXPECT_GT(gd.TagGenerell.I_Standardhoehe, 0);
        EXPECT_TRUE(gd.EinzelTagInfos.ETI_TageszahlMoFr.B_Sichtbar);
        for (const TFont2* f : {&gd.EinzelTagInfos.ETI_TageszahlMoFr.F_Font, &gd.TermineInfos.TI_NormaleTermine.F_Font,
                                &gd.TermineInfos.MTI_MehrtaegigeTermine.F_Font}) {
            EXPECT_TRUE(f->name == QLatin1String("DejaVu Sans") || f->name == QLatin1String("Liberation Sans"));
            EXPECT_GT(f->size, 0);
        }
        // Day backgrounds darken by 16 towards the bottom: no channel below
        // 16, or the gradient would have to clip.
        const NDTagGenerell& t = gd.TagGenerell;
        for (TColor c : {t.C_Wochentag, t.C_Wochentag2, t.C_Wochentag3, t.C_Samstag, t.C_Samstag2, t.C_Samstag3,
                         t.C_Sonntag, t.C_Sonntag2, t.C_Sonntag3, t.C_Feiertag, t.C_Feiertag2, t.C_Feiertag3}) {
            // Red is the lowest byte, then green, then blue. A channel of exactly 16 is still
            // allowed, since darkening by 16 takes it to 0.
            EXPECT_GE(c & 0xFF, 16);
            EXPECT_GE((c >> 8) & 0xFF, 16);
            EXPECT_GE((c >> 16) & 0xFF, 16);
        }
    }
}

// Gives each test an empty folder for design files, which is removed together with the fixture.
class DesignOrdner : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // File names are appended directly to this path, so it must end in a slash.
        ordner = dir.path() + QLatin1Char('/');
    }
    void Schreibe(const QString& datei, const QByteArray& bytes)
    {
        // The file is closed when f goes out of scope, so its content is on disk before the test
        // loads it.
        QFile f(ordner + datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QString ordner;
};

TEST_F(DesignOrdner, FailedLoadKeepsRecordAndRecopiesDayColours)
{
    QJsonObject obj = Geaendert(VollesDesign(), {"TagGenerell", "C_Wochentag2"}, 0x123456);
    obj = Geaendert(obj, {"TagGenerell", "C_Feiertag3"}, 0x654321);
    Schreibe(QStringLiteral("Gut.des"), Bytes(obj));
    Schreibe(QStringLiteral("Kaputt.des"), "{ \"TagGenerell\": ");

    // The test loads into the global record that the rest of the program draws with, so a copy is
    // kept for the end.
    const GesamtDesign vorher = AktuellesDesign;
    ASSERT_EQ(DesignLaden(ordner, QStringLiteral("Gut"), AktuellesDesign), DesignLadeErgebnis::Geladen);
    // TagesFarben holds three consecutive colours for each kind of day. The constant is the
    // position of the first, so + 1 is C_Wochentag2 and + 2 would be C_Wochentag3.
    EXPECT_EQ(TagesFarben[kTagesFarbenWochentag + 1], 0x123456);
    EXPECT_EQ(TagesFarben[kTagesFarbenFeiertag + 2], 0x654321);
    EXPECT_EQ(TagesFarben[kTagesFarbenSonntag], AktuellesDesign.TagGenerell.C_Sonntag);
    EXPECT_EQ(TagesFarben[kTagesFarbenSamstag + 2], AktuellesDesign.TagGenerell.C_Samstag3);

    // A day colour changed by a caller (a print option) is restored from the
    // design in use by the next load, even a failed one.
    TagesFarben[kTagesFarbenWochentag + 1] = 0xFFFFFF;
    // A broken file and a missing one are reported differently, but both leave the record as it
    // was and copy its day colours again.
    EXPECT_EQ(DesignLaden(ordner, QStringLiteral("Kaputt"), AktuellesDesign), DesignLadeErgebnis::Fehlerhaft);
    EXPECT_EQ(AktuellesDesign.TagGenerell.C_Wochentag2, 0x123456);
    EXPECT_EQ(TagesFarben[kTagesFarbenWochentag + 1], 0x123456);

    // Overwritten again because the load before has just repaired the entry; otherwise the next
    // check would pass without any copying.
    TagesFarben[kTagesFarbenWochentag + 1] = 0xFFFFFF;
    EXPECT_EQ(DesignLaden(ordner, QStringLiteral("Fehlt"), AktuellesDesign), DesignLadeErgebnis::DateiFehlt);
    EXPECT_EQ(AktuellesDesign.TagGenerell.C_Wochentag2, 0x123456);
    EXPECT_EQ(TagesFarben[kTagesFarbenWochentag + 1], 0x123456);

    // Loading the other record copies the colours of AktuellesDesign too.
    GesamtDesign anderes;
    TagesFarben[kTagesFarbenWochentag + 1] = 0xFFFFFF;
    EXPECT_EQ(DesignLaden(ordner, QStringLiteral("Gut"), anderes), DesignLadeErgebnis::Geladen);
    EXPECT_EQ(TagesFarben[kTagesFarbenWochentag + 1], 0x123456);

    // The record comes first, because TagesFarbenUebernehmen fills the colour table from it. In
    // the reverse order the colours of this test would remain for later tests.
    AktuellesDesign = vorher;
    TagesFarbenUebernehmen();
}

TEST_F(DesignOrdner, NamesAreDesFilesOnly)
{
    // Written in a different order than expected back, so the result has to be sorted. The ending
    // is matched exactly in lower case, which leaves out c.DES, and x.des.bak does not end in it.
    Schreibe(QStringLiteral("b Zwei.des"), "{}");
    Schreibe(QStringLiteral("A eins.des"), "{}");
    Schreibe(QStringLiteral("c.DES"), "{}");
    Schreibe(QStringLiteral("notiz.txt"), "{}");
    Schreibe(QStringLiteral("x.des.bak"), "{}");
    // A folder with a matching name must not be taken for a design.
    ASSERT_TRUE(QDir(ordner).mkdir(QStringLiteral("Ordner.des")));
    EXPECT_EQ(DesignNamen(ordner), (QStringList{QStringLiteral("A eins"), QStringLiteral("b Zwei")}));
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(DesignNamen(ordner + QStringLiteral("gibtsnicht/")).isEmpty());
}

}  // namespace
