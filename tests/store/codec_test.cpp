/*
 * Checks the text form in which entries are stored: UTF-16 texts as hex digits, JSON escaping,
 * number formatting, whole records, and the readers that turn them back into entries. The lower
 * layers are tested first, since a record is built from their output. Most tests walk a table of
 * cases and compare with fixed bytes, so a change to key order, digits or optional keys shows up
 * as a failure. Others write entries, read them and compare, or write them a second time. The
 * helpers build one entry with known defaults, parse one object, or supply a mixed list for the
 * round trips.
 */
#include "store/codec.h"
#include "store/verschluesselung.h"
#include "platform/datum.h"
#include "deutsches_gebietsschema.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <gtest/gtest.h>

namespace {

// 3 May 2014 09:30 as a day serial (what the entries hold after an edit).
constexpr double kMai930 = 41762.395833333336;

// A parse error is recorded as a failure but does not stop the test: the caller goes on with an
// empty object, so further mismatches after this one are usually only its consequence.
QJsonObject Objekt(const QString& json)
{
    QJsonParseError fehler{};
    const auto doc = QJsonDocument::fromJson(json.toUtf8(), &fehler);
    EXPECT_EQ(fehler.error, QJsonParseError::NoError) << json.toStdString();
    return doc.object();
}

// The date is a whole day while the timestamp has a fraction, so a record made from these defaults
// shows both number forms, 41762 and 41762.3958333333. Tests overwrite just the fields they are
// about.
TTermin Eintrag(int typ, const QString& text, const QString& tuid = QStringLiteral("AbCd1234"))
{
    TTermin t;
    t.Typ = typ;
    t.Text = text;
    t.TUID = tuid;
    t.DatumZeit = 41762;
    t.Timestamp = kMai930;
    return t;
}

// ---- hex text --------------------------------------------------------------

TEST(HexText, Table)
{
    struct Fall {
        QString text;
        const char* hex;
    };
    // Each UTF-16 unit becomes four upper-case digits, low byte first: the euro sign is U+20AC, so
    // its bytes are AC 20 and the text is "AC20". The table is run in both directions, which is
    // why it holds only canonical forms; looser input is covered by the next test.
    const Fall faelle[] = {
        {QString(), ""},
        {QStringLiteral("A"), "4100"},
        {QStringLiteral("abc"), "610062006300"},
        {QStringLiteral("ä"), "E400"},
        {QStringLiteral("€"), "AC20"},
        {QStringLiteral("a\tb"), "610009006200"},
        {QString(QChar(0xD83D)), "3DD8"},                        // lone high surrogate
        {QStringLiteral("\U0001F600"), "3DD800DE"},              // a pair stays two units
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(StrToHexString(f.text), QLatin1String(f.hex)) << f.hex;
        EXPECT_EQ(HexStringToStr(QLatin1String(f.hex)), f.text) << f.hex;
    }
}

TEST(HexText, ReadingRules)
{
    struct Fall {
        const char* hex;
        QString text;
    };
    // Digits are taken in pairs and two pairs make a unit. An odd count is first padded with a
    // leading 0, which shifts every pair. "4100 200" has eight characters, so nothing is padded:
    // 41 00 gives "A", then the pair of space and 2 ends the reading. What was complete before a
    // bad pair is kept.
    const Fall faelle[] = {
        {"e400", QStringLiteral("ä")},                     // lower case digits
        {"aC20", QStringLiteral("€")},
        {"100", QString(QChar(0x0001))},                   // odd length: leading "0" -> bytes 01 00
        {"41000", QString(QChar(0x1004))},                 // 041000: one unit, the 00 left over
        {"410042", QStringLiteral("A")},                   // two digits left over are ignored
        {"4100G200", QStringLiteral("A")},                 // stops at the first non-hex pair
        {"41004G00", QStringLiteral("A")},                 // second digit of a pair bad
        {"ZZ004100", QString()},                           // bad at the start: nothing
        {"4100 200", QStringLiteral("A")},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(HexStringToStr(QLatin1String(f.hex)), f.text) << f.hex;
    // A non-Latin-1 character is not a hex digit either.
    EXPECT_EQ(HexStringToStr(QStringLiteral("41004€00")), QStringLiteral("A"));
}

TEST(HexText, EveryCodeUnitRoundTrips)
{
    // The range includes the surrogates on their own, which are not valid text but must survive
    // because a unit is stored as a plain number. The counter is an int: a 16-bit one would wrap
    // from 0xFFFF to 0 and the loop would never end.
    QString alle;
    for (int u = 0; u <= 0xFFFF; ++u)
        alle += QChar(static_cast<char16_t>(u));
    const QString hex = StrToHexString(alle);
    // 65536 units must give 262144 digits. A wrong length ends the test here, before the
    // comparisons of the long strings.
    ASSERT_EQ(hex.size(), alle.size() * 4);
    EXPECT_EQ(HexStringToStr(hex), alle);
    EXPECT_EQ(HexStringToStr(hex.toLower()), alle);
}

TEST(HexText, IntoABufferReadsTheSameAndUsesItsMemoryAgain)
{
    const char* const faelle[] = {"4100", "", "610062006300", "100", "41000", "4100G200", "ZZ004100", "3DD800DE", "e400"};
    QString puffer;
    // The longest result in the table is the three units of "abc", so no case has a reason to
    // outgrow the reserved space, and a changed address means the memory was given up.
    puffer.reserve(16);
    // constData() does not detach, so taking the address leaves the buffer as it is. The empty and
    // the unreadable cases have to keep this address too, so clearing the buffer must not release
    // its memory.
    const QChar* speicher = puffer.constData();
    for (const char* hex : faelle) {
        HexStringToStr(QLatin1String(hex), puffer);
        EXPECT_EQ(puffer, HexStringToStr(QLatin1String(hex))) << hex;
        EXPECT_EQ(puffer.constData(), speicher) << hex;
    }
    // A longer text grows the buffer; a shared one is left as it is.
    const QString lang = QStringLiteral("Besprechung Projekt Nord, Raum 2.14");
    // The 35 units go past the reserved 16, so the address is no longer compared from here on. The
    // temporary Latin-1 bytes live until the end of the statement, long enough for the view that
    // points into them.
    HexStringToStr(QLatin1String(StrToHexString(lang).toLatin1()), puffer);
    EXPECT_EQ(puffer, lang);
    // This copy shares its data with the buffer through Qt's implicit sharing. The next read must
    // detach before writing, otherwise the copy would change to "A" as well.
    const QString geteilt = puffer;
    HexStringToStr(QLatin1String("4100"), puffer);
    EXPECT_EQ(puffer, QStringLiteral("A"));
    EXPECT_EQ(geteilt, lang);
}

// ---- escaping and numbers --------------------------------------------------

TEST(JsonText, Escaping)
{
    struct Fall {
        QString roh;
        QString maskiert;
    };
    const Fall faelle[] = {
        {QStringLiteral("-2014.05.10"), QStringLiteral("-2014.05.10")},
        {QStringLiteral("a\"b"), QStringLiteral("a\\\"b")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("a\tb\nc\x01"), QStringLiteral("a\\u0009b\\u000Ac\\u0001")},
        {QStringLiteral("\x1F/ä€\U0001F600"), QStringLiteral("\\u001F/ä€\U0001F600")},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(JSONMaskieren(f.roh), f.maskiert) << f.maskiert.toStdString();
        // The escaped form is what a JSON reader turns back into the text.
        const auto doc = QJsonDocument::fromJson(QStringLiteral("[\"%1\"]").arg(f.maskiert).toUtf8());
        EXPECT_EQ(doc.array().at(0).toString(), f.roh) << f.maskiert.toStdString();
    }
}

TEST(JsonText, Numbers)
{
    struct Fall {
        double wert;
        const char* text;
    };
    // Fifteen significant digits leave ten decimals for a five-digit day number:
    // 41762.395833333336 is cut to 41762.3958333333. NaN and infinity have no JSON form and are
    // written as 0, so the record stays parseable.
    const Fall faelle[] = {
        {41762, "41762"},
        {41762.5, "41762.5"},
        {0, "0"},
        {-1.25, "-1.25"},
        {kMai930, "41762.3958333333"},
        {41762.123456789012, "41762.123456789"},   // 15 significant digits, trailing zero dropped
        {0.1, "0.1"},
        {1e20, "1e+20"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(JSONZahl(f.wert), QByteArray(f.text)) << f.text;
}

// The number writer takes shortcuts; whatever the value, its text must be
// the one of the general 15-digit form.
TEST(JsonText, NumbersMatchTheGeneralFifteenDigitForm)
{
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 zufall(20141203);
    std::uniform_real_distribution<double> tage(-700000, 3000000);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // Values at the edges of the general form: 1e14 is still written out, while 1e15 needs a
    // sixteenth digit and turns to exponent form; 0.0001 stays decimal and 1e-5 does not. Others
    // carry when rounded to 15 digits, such as 9.999999999999999, which becomes 10. Negative zero
    // keeps its sign.
    std::vector<double> werte = {1e14, 1e15, 1e15 + 2, 999999999999999, 123456789012345678.0, 1e-5, 0.0001,
                                 -0.0, 5e-324, 1.7976931348623157e308, 41762.395833333336, 0.30000000000000004,
                                 99999.99999999999, 9.999999999999999, 1.000000000000001, 0.5, -41762.5};
    std::uniform_int_distribution<long long> fuenfzehnStellig(100000000000000LL, 999999999999999LL);
    std::uniform_int_distribution<int> nachkomma(1, 14);
    for (int i = 0; i < 20000; ++i) {
        // 15-digit decimals as a file holds them, both signs.
        const double dezimal = static_cast<double>(fuenfzehnStellig(zufall)) / std::pow(10.0, nachkomma(zufall));
        werte.push_back(dezimal);
        werte.push_back(-dezimal);
        const double tag = tage(zufall);
        werte.push_back(tag);
        werte.push_back(std::trunc(tag));
        werte.push_back(std::stod(std::string(JSONZahl(tag).constData())));  // read back from a file
        // Scaling by up to 30 powers of ten either way reaches the exponent form at both ends,
        // which plain day numbers do not.
        werte.push_back(tag * std::pow(10.0, exponent(zufall)));
    }
    for (const double w : werte) {
        char puffer[64];
        // to_chars ignores the locale and writes no terminating null, so the length comes from the
        // returned pointer. The assertion ends the test at the first mismatch instead of reporting
        // thousands.
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, w, std::chars_format::general, 15);
        ASSERT_EQ(JSONZahl(w), QByteArray(puffer, r.ptr - puffer)) << w;
    }
}

// ---- golden records --------------------------------------------------------

TEST(EntryRecord, GoldenRecordsOfEveryKind)
{
    // The expected text is the exact record, with key order and spacing. A deliberate change to
    // the format has to be made here as well, and files already written still have to be readable.
    struct Fall {
        const char* name;
        TTermin termin;
        const char* json;
    };
    std::vector<Fall> faelle;

    {
        // Rev appears in a record even when it is 0, as the cases below show, while Links, del and
        // k are left out when empty or 0. For this kind checked and checkable are written as 0 or
        // 1, not as JSON booleans.
        TTermin t = Eintrag(TypNormal, QStringLiteral("abc"));
        t.DatumZeit = 41762.5;
        t.Rev = 3;
        faelle.push_back({"normal, nothing optional", t,
                          R"({"Typ":0,"Datum":41762.5,"checked":0,"checkable":0,"Termin":"610062006300",)"
                          R"("TUID":"AbCd1234","TS":41762.3958333333,"Rev":3})"});
    }
    {
        TTermin t = Eintrag(TypNormal, QStringLiteral("A"));
        t.checked = true;
        t.checkable = true;
        t.setLinks(QStringLiteral("x"));
        t.del = 1;
        t.k = 4;
        faelle.push_back({"normal, all optional", t,
                          R"({"Typ":0,"Datum":41762,"checked":1,"checkable":1,"Termin":"4100","Links":"7800",)"
                          R"("TUID":"AbCd1234","TS":41762.3958333333,"Rev":0,"del":1,"k":4})"});
    }
    {
        TTermin t = Eintrag(TypJaehrlich, QStringLiteral("ä"));
        t.k = 2;
        t.checked = true;  // not written for yearly entries
        faelle.push_back({"yearly", t,
                          R"({"Typ":1,"Datum":41762,"Termin":"E400","TUID":"AbCd1234","TS":41762.3958333333,)"
                          R"("Rev":0,"k":2})"});
    }
    {
        // The end 41765.75 comes out as 41765. An empty text still gets its Termin key, and a del
        // of 17 leaves no key at all, unlike the del of 1 above.
        TTermin t = Eintrag(TypMehrtaegig, QString());
        t.DatumZeitEnde = 41765.75;  // only the whole day is written
        t.Rev = 5;
        t.del = 17;                  // the conflict mark never reaches a file
        faelle.push_back({"multi-day", t,
                          R"({"Typ":2,"Datum":41762,"DatumEnde":41765,"Termin":"","TUID":"AbCd1234",)"
                          R"("TS":41762.3958333333,"Rev":5})"});
    }
    {
        TTermin t = Eintrag(TypFeiertag, QStringLiteral("€"));
        faelle.push_back({"holiday", t,
                          R"({"Typ":3,"Datum":41762,"Termin":"AC20","TUID":"AbCd1234","TS":41762.3958333333,"Rev":0})"});
    }
    {
        TTermin t = Eintrag(TypSerie, QStringLiteral("A"));
        t.DatumZeit = 41762.375;
        t.DatumZeitEnde = 41800;
        t.STconfi = 2001;
        t.STconfiNumber = 3;
        // The exceptions go into the record as escaped JSON text, not as hex like the entry text,
        // so the quote, backslash and tab here test the escaping inside a whole record.
        t.setSTException(QStringLiteral("-2014.05.10\"\\\t+2014.05.11"));
        t.checkable = true;
        t.checked = true;  // not written for series
        faelle.push_back({"series", t,
                          R"({"Typ":4,"Datum":41762.375,"DatumEnde":41800,"STconfi":2001,"STconfiN":3,)"
                          R"("STException":"-2014.05.10\"\\\u0009+2014.05.11","checkable":1,"Termin":"4100",)"
                          R"("TUID":"AbCd1234","TS":41762.3958333333,"Rev":0})"});
    }
    {
        TTermin t = Eintrag(TypTagesfarbe, QString());
        t.DatumZeitEnde = 41764;
        // Colours are written as decimal numbers: 0x00FF80 is 255 * 256 + 128 = 65408.
        t.TFcolor = 0x00FF80;
        t.checkable = true;  // neither checked nor checkable for day colours
        faelle.push_back({"day colour", t,
                          R"({"Typ":5,"Datum":41762,"DatumEnde":41764,"TFcolor":65408,"Termin":"",)"
                          R"("TUID":"AbCd1234","TS":41762.3958333333,"Rev":0})"});
    }
    {
        TTermin t = Eintrag(TypAufgabe, QStringLiteral("A"));
        // A date of 0 is still written as "Datum":0; the key is not dropped the way an empty
        // optional one is.
        t.DatumZeit = 0;
        t.setListe(QStringLiteral("Ab"));
        t.checkable = true;
        faelle.push_back({"task", t,
                          R"({"Typ":10,"Datum":0,"checked":0,"checkable":1,"Termin":"4100","Liste":"41006200",)"
                          R"("TUID":"AbCd1234","TS":41762.3958333333,"Rev":0})"});
    }
    {
        TTermin t = Eintrag(7, QString(), QStringLiteral("a\"b\\\x01"));
        t.setListe(QStringLiteral("A"));  // written for any kind that has one
        faelle.push_back({"unknown kind, id escaped", t,
                          R"({"Typ":7,"Datum":41762,"Termin":"","Liste":"4100","TUID":"a\"b\\\u0001",)"
                          R"("TS":41762.3958333333,"Rev":0})"});
    }

    for (const auto& f : faelle) {
        EXPECT_EQ(TerminToJSONString(f.termin, false), QString::fromUtf8(f.json)) << f.name;
        // The byte already in the array must still be there afterwards: the function appends to
        // its target and does not clear it, and its bytes must match the string form in UTF-8.
        QByteArray angehaengt("x");
        TerminJSONAnhaengen(angehaengt, f.termin, false);
        EXPECT_EQ(angehaengt, QByteArray("x") + f.json) << f.name;
    }
}

// Ids of every form are written as they are held and read back as the
// readers always read them: the first 8 UTF-16 units, whichever reader
// (the flat one of the entry file, the JSON one) takes the record.
TEST(EntryRecord, IdsOfEveryFormGoRoundTheFile)
{
    struct Fall {
        const char* name;
        QString tuid;
        const char* geschrieben;
    };
    // Writing keeps the whole id and only reading cuts it. The first non-ASCII id has 8 units but
    // 10 bytes in UTF-8 and must come back complete, so the limit has to count units, not bytes.
    // In the longer one the umlaut and the digits 1 to 7 remain.
    const Fall faelle[] = {
        {"usual", QStringLiteral("AbCd1234"), "AbCd1234"},
        {"shorter", QStringLiteral("Ab3"), "Ab3"},
        {"longer", QStringLiteral("123456789AB"), "123456789AB"},
        {"non-ASCII", QStringLiteral("J\u00f6rg-\u00fc12"), "J\u00f6rg-\u00fc12"},
        {"non-ASCII, longer", QStringLiteral("\u00fc123456789"), "\u00fc123456789"},
        {"escaped", QStringLiteral("a\"b\\\x01"), "a\\\"b\\\\\\u0001"},
        {"empty", QString(), ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TTermin t = Eintrag(TypNormal, QStringLiteral("A"), f.tuid);
        const QString json = TerminToJSONString(t, false);
        EXPECT_TRUE(json.contains(QStringLiteral("\"TUID\":\"") + QString::fromUtf8(f.geschrieben) + QLatin1Char('"')))
            << json.toStdString();
        const QByteArray feld = "[" + json.toUtf8() + "]";
        // This reader gets the raw bytes of an array, hence the brackets around the single record.
        // The size is asserted because the next check indexes the result.
        const GeleseneTermine g = TermineAusJSONText(feld);
        ASSERT_EQ(g.termine.size(), 1u);
        EXPECT_EQ(g.termine[0]->TUID.toString(), f.tuid.left(8));
        // The same record through the JSON object path. Both readers must cut alike, or an entry's
        // id would depend on which of them loaded it.
        TTermin gefuellt;
        FillTermin(Objekt(json), gefuellt);
        EXPECT_EQ(gefuellt.TUID, TKennung(f.tuid.left(8)));
    }
}

TEST(EntryRecord, ArrayJoinsRecords)
{
    // No entries must still give a valid empty array. With two entries a single comma joins the
    // records, with none after the last.
    std::vector<TerminPtr> termine;
    EXPECT_EQ(TermineToJSONArray(termine, false), QByteArray("[]"));
    termine.push_back(std::make_shared<TTermin>(Eintrag(TypFeiertag, QStringLiteral("A"), QStringLiteral("11111111"))));
    termine.push_back(std::make_shared<TTermin>(Eintrag(TypFeiertag, QStringLiteral("B"), QStringLiteral("22222222"))));
    EXPECT_EQ(TermineToJSONArray(termine, false),
              QByteArray(R"([{"Typ":3,"Datum":41762,"Termin":"4100","TUID":"11111111","TS":41762.3958333333,"Rev":0},)"
                         R"({"Typ":3,"Datum":41762,"Termin":"4200","TUID":"22222222","TS":41762.3958333333,"Rev":0}])"));
}

TEST(EntryRecord, EncryptedFormChangesOnlyTheTexts)
{
    TTermin t = Eintrag(TypAufgabe, QStringLiteral("Grüße \U0001F600"));
    t.setLinks(QStringLiteral("https://example.org/ä"));
    t.setListe(QStringLiteral("Einkauf"));
    t.k = 3;
    const QString passwort = QStringLiteral("Daten-Passwort");
    const QJsonObject klar = Objekt(TerminToJSONString(t, false));
    const QJsonObject geheim = Objekt(TerminToJSONString(t, true, passwort));

    // Encryption may neither add nor drop a key, so no marker in the record tells the two forms
    // apart. All values except the three texts must be equal.
    EXPECT_EQ(geheim.keys(), klar.keys());
    for (const QString& key : klar.keys()) {
        if (key == QLatin1String("Termin") || key == QLatin1String("Links") || key == QLatin1String("Liste"))
            continue;
        EXPECT_EQ(geheim.value(key), klar.value(key)) << key.toStdString();
    }
    const std::pair<const char*, QString> texte[] = {{"Termin", t.Text}, {"Links", t.Links()}, {"Liste", t.Liste()}};
    for (const auto& [key, text] : texte) {
        const QString hex = geheim.value(QLatin1String(key)).toString();
        // The encrypted text is longer than the plain hex by a fixed 96 digits, or 24 units,
        // whatever its length. The entry text here has 8 units, the emoji counting as two, which
        // gives 96 + 32 = 128 digits.
        EXPECT_EQ(hex.size(), 96 + 4 * text.size()) << key;
        // Reading undoes the steps in reverse: first hex to units, then decryption with the same
        // password.
        EXPECT_EQ(KDecrypt(HexStringToStr(hex), passwort), text) << key;
    }
    // Key order is the same as in the plain record.
    const QString roh = TerminToJSONString(t, true, passwort);
    // QJsonObject returns its keys sorted, so the comparison of key lists above says nothing about
    // the written order; that can be seen only in the raw text.
    EXPECT_LT(roh.indexOf(QLatin1String("\"Liste\"")), roh.indexOf(QLatin1String("\"TUID\"")));
    EXPECT_TRUE(roh.startsWith(QLatin1String(R"({"Typ":10,"Datum":41762,"checked":0,"checkable":0,"Termin":")")));
}

// ---- reading ---------------------------------------------------------------

TEST(EntryRecord, FillReadsByKind)
{
    struct Fall {
        const char* name;
        const char* json;
        TTermin erwartet;
    };
    std::vector<Fall> faelle;
    // Fields not set here keep the defaults of a new TTermin, so each case also checks that the
    // reader leaves them alone. The fractions .5 and .25 are exact in binary, which allows
    // comparing the doubles for equality.
    auto basis = [](int typ) {
        TTermin t;
        t.Typ = typ;
        t.TUID = QStringLiteral("AbCd1234");
        t.DatumZeit = 41762.5;
        t.Timestamp = 41762.25;
        return t;
    };
    {
        // checked arrives as the number 1 and checkable as the JSON value true; the reader has to
        // accept both spellings.
        TTermin t = basis(TypNormal);
        t.checked = true;
        t.checkable = true;
        t.Text = QStringLiteral("abc");
        t.setLinks(QStringLiteral("x"));
        t.Rev = 9;
        t.del = 1;
        t.k = 2;
        faelle.push_back({"normal", R"({"Typ":0,"Datum":41762.5,"checked":1,"checkable":true,"Termin":"610062006300",
            "Links":"7800","TUID":"AbCd1234","TS":41762.25,"Rev":9,"del":1,"k":2})", t});
    }
    {
        TTermin t = basis(TypNormal);
        // The tab is a real control byte inside the JSON string, not an escape, and must be read
        // as text. The eleven-character id is cut to its first 8, and the unknown key is ignored.
        t.setListe(QString());  // a non-task drops its list
        t.setSTException(QStringLiteral("a\tb\""));
        faelle.push_back({"normal with list, raw tab", "{\"Typ\":0,\"Datum\":41762.5,\"Liste\":\"4100\",\"TUID\":"
                          "\"AbCd1234xyz\",\"TS\":41762.25,\"STException\":\"a\tb\\\"\",\"unbekannt\":5}", t});
    }
    {
        TTermin t = basis(TypMehrtaegig);
        t.DatumZeitEnde = 41765;
        faelle.push_back({"multi-day, checked ignored", R"({"Typ":2,"Datum":41762.5,"DatumEnde":41765,
            "checked":1,"TUID":"AbCd1234","TS":41762.25})", t});
    }
    {
        // The record also has checked set to 1, but the expected entry leaves it at its default:
        // for a series only checkable is taken over.
        TTermin t = basis(TypSerie);
        t.DatumZeitEnde = 41800;
        t.STconfi = 2001;
        t.STconfiNumber = 3;
        t.setSTException(QStringLiteral("-2014.05.10"));
        t.checkable = true;
        faelle.push_back({"series", R"({"Typ":4,"Datum":41762.5,"DatumEnde":41800,"STconfi":2001,"STconfiN":3,
            "STException":"-2014.05.10","checkable":1,"checked":1,"TUID":"AbCd1234","TS":41762.25})", t});
    }
    {
        TTermin t = basis(TypTagesfarbe);
        t.DatumZeitEnde = 41764;
        t.TFcolor = 255;
        faelle.push_back({"day colour", R"({"Typ":5,"Datum":41762.5,"DatumEnde":41764,"TFcolor":255,
            "TUID":"AbCd1234","TS":41762.25})", t});
    }
    {
        TTermin t = basis(TypAufgabe);
        t.setListe(QStringLiteral("Ab"));
        t.checked = true;
        faelle.push_back({"task keeps its list", R"({"Typ":10,"Datum":41762.5,"checked":1,"checkable":0,
            "Liste":"41006200","TUID":"AbCd1234","TS":41762.25})", t});
    }
    {
        // Set explicitly so the expectation does not depend on what a new entry starts with:
        // without the keys, the reader must leave an empty id and a timestamp of 0.
        TTermin t;
        t.TUID.clear();
        t.Timestamp = 0;
        faelle.push_back({"empty record", "{}", t});
    }

    for (const auto& f : faelle) {
        TTermin t;
        FillTermin(Objekt(QString::fromUtf8(f.json)), t);
        const TTermin& e = f.erwartet;
        SCOPED_TRACE(f.name);
        EXPECT_EQ(t.Typ, e.Typ);
        EXPECT_EQ(t.DatumZeit, e.DatumZeit);
        EXPECT_EQ(t.DatumZeitEnde, e.DatumZeitEnde);
        EXPECT_EQ(t.TUID, e.TUID);
        EXPECT_EQ(t.Timestamp, e.Timestamp);
        EXPECT_EQ(t.Rev, e.Rev);
        EXPECT_EQ(t.del, e.del);
        EXPECT_EQ(t.k, e.k);
        EXPECT_EQ(t.STException(), e.STException());
        EXPECT_EQ(t.STconfi, e.STconfi);
        EXPECT_EQ(t.STconfiNumber, e.STconfiNumber);
        EXPECT_EQ(t.TFcolor, e.TFcolor);
        EXPECT_EQ(t.Text, e.Text);
        EXPECT_EQ(t.Links(), e.Links());
        EXPECT_EQ(t.Liste(), e.Liste());
        EXPECT_EQ(t.checked, e.checked);
        EXPECT_EQ(t.checkable, e.checkable);
    }
}

// Entries of every kind with awkward texts, for the round trips.
std::vector<TerminPtr> Mischung()
{
    std::vector<TerminPtr> v;
    // The trailing 8 stands for a kind without a constant in this list, so unknown kinds go
    // through the round trips as well.
    const int typen[] = {TypNormal, TypJaehrlich, TypMehrtaegig, TypFeiertag, TypSerie, TypTagesfarbe, TypAufgabe, 8};
    int i = 0;
    for (const int typ : typen) {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->DatumZeit = 41762 + i + (typ == TypNormal || typ == TypSerie ? 0.395833333333 : 0);
        t->DatumZeitEnde = 41770 + i;
        t->Timestamp = kMai930 + i * 0.001234567;
        // The text ends in a lone low surrogate before the number. UTF-8 could not carry it, but
        // the hex form keeps it as the digits 00DC.
        t->Text = QStringLiteral("Grüße \"zu\" \\Hause\\ \t€ \U0001F600 ") + QChar(0xDC00) + QString::number(i);
        // Odd entries get a link and even ones none, so the optional key is both present and
        // absent in the same array.
        t->setLinks(i % 2 ? QStringLiteral("/home/ä/datei.txt") : QString());
        t->setListe(typ == TypAufgabe ? QStringLiteral("Einkäufe") : QString());
        t->setSTException(typ == TypSerie ? QStringLiteral("-2014.05.10\t+2014.05.11\"\\") : QString());
        t->STconfi = typ == TypSerie ? 3002 : 0;
        t->STconfiNumber = typ == TypSerie ? 2 : 0;
        t->TFcolor = typ == TypTagesfarbe ? 0x123456 : 0;
        t->checked = typ == TypAufgabe;
        t->checkable = typ != TypJaehrlich;
        t->Rev = i * 7;
        t->del = i == 3 ? 1 : 0;
        t->k = i % 3;
        v.push_back(t);
        ++i;
    }
    return v;
}

TEST(EntryRecord, WriteReadWriteGivesTheSameBytes)
{
    const auto termine = Mischung();
    const QByteArray erst = TermineToJSONArray(termine, false);
    QJsonParseError fehler{};
    const auto doc = QJsonDocument::fromJson(erst, &fehler);
    ASSERT_EQ(fehler.error, QJsonParseError::NoError);
    const auto gelesen = TermineAusJSONArray(doc.array());
    ASSERT_EQ(gelesen.size(), termine.size());
    // Bytes are compared rather than all fields because the list sets some that are not written
    // for every kind, and these are lost on reading. Timestamps are rounded to 15 digits by the
    // first write; such a decimal survives the way through a double, so the second write gives the
    // same digits.
    EXPECT_EQ(TermineToJSONArray(gelesen, false), erst);
    for (std::size_t i = 0; i < termine.size(); ++i) {
        EXPECT_EQ(gelesen[i]->Text, termine[i]->Text);  // lone surrogate included
        EXPECT_EQ(gelesen[i]->STException(), termine[i]->STException());
    }
}

TEST(EntryRecord, TimestampKeepsItsMilliseconds)
{
    const QDateTime zeit(QDate(2014, 5, 3), QTime(23, 59, 58, 987), Qt::UTC);
    TTermin t = Eintrag(TypNormal, QString());
    t.Timestamp = datum::AusQDateTime(zeit);
    TTermin gelesen;
    FillTermin(Objekt(TerminToJSONString(t, false)), gelesen);
    // Ten decimals of a day are steps of about 8.6 microseconds, so the stored value differs
    // slightly from the original but by far less than a millisecond. Converting back must then
    // give exactly 987 milliseconds, not 986.
    EXPECT_NEAR(gelesen.Timestamp, t.Timestamp, 1e-10);
    EXPECT_EQ(datum::ZuZeit(gelesen.Timestamp), zeit.time());
}

TEST(EntryRecord, LoadedEntriesKeepTheirIdsAndDoNotShareState)
{
    const auto doc = QJsonDocument::fromJson(
        R"([{"Typ":0,"TUID":"11111111","Termin":"4100"},5,{"Typ":3,"TUID":"22222222"}])");
    const auto termine = TermineAusJSONArray(doc.array());
    ASSERT_EQ(termine.size(), 2u);  // the element that is not an object is skipped
    EXPECT_EQ(termine[0]->TUID, QLatin1String("11111111"));
    EXPECT_EQ(termine[1]->TUID, QLatin1String("22222222"));
    EXPECT_NE(termine[0].get(), termine[1].get());
    // Neither value comes from the record; -1 is what a freshly loaded entry has to start with.
    EXPECT_EQ(termine[0]->MTTiefe, -1);
    EXPECT_EQ(termine[0]->TFtiefe, -1);
}

TEST(EntryRecord, SmallCodesAreClampedToTheirRange)
{
    // Out-of-range numbers stop at the 16-bit limits instead of wrapping, which would turn 70000
    // into 4464 and so into some other kind. A number given as a string is read too, and 32767.9
    // ends as 32767. A del of 17 is kept when read, though the writer leaves it out.
    const auto doc = QJsonDocument::fromJson(
        R"([{"Typ":70000,"del":-70000,"k":"40000"},{"Typ":10,"del":17,"k":32767.9}])");
    const auto termine = TermineAusJSONArray(doc.array());
    ASSERT_EQ(termine.size(), 2u);
    EXPECT_EQ(termine[0]->Typ, 32767);
    EXPECT_EQ(termine[0]->del, -32768);
    EXPECT_EQ(termine[0]->k, 32767);
    EXPECT_EQ(termine[1]->Typ, TypAufgabe);
    EXPECT_EQ(termine[1]->del, 17);
    EXPECT_EQ(termine[1]->k, 32767);
}

TEST(EntryRecord, NumbersKeepTheDotUnderAGermanLocale)
{
    // Declared first so that everything after it runs with the German locale in effect, if one
    // could be set up.
    testhilfe::DeutschesGebietsschema deutsch;
    if (deutsch.aktiv()) {
        char probe[16];
        // Without this probe the test could pass under a locale that uses the dot anyway and prove
        // nothing.
        std::snprintf(probe, sizeof probe, "%.1f", 1.5);
        ASSERT_STREQ(probe, "1,5");  // the C locale really is German
    }

    TTermin t = Eintrag(TypNormal, QString());
    t.DatumZeit = 41762.5;
    const QString json = TerminToJSONString(t, false);
    // The comma in the searched text marks the end of the number, so extra digits after 41762.5
    // would be noticed too.
    EXPECT_TRUE(json.contains(QLatin1String("\"Datum\":41762.5,"))) << json.toStdString();
    EXPECT_TRUE(json.contains(QLatin1String("\"TS\":41762.3958333333,"))) << json.toStdString();
    TTermin gelesen;
    FillTermin(Objekt(json), gelesen);
    EXPECT_EQ(gelesen.DatumZeit, 41762.5);

    const auto termine = Mischung();
    const QByteArray erst = TermineToJSONArray(termine, false);
    EXPECT_EQ(TermineToJSONArray(TermineAusJSONArray(QJsonDocument::fromJson(erst).array()), false), erst);

    // Skipping comes last so that all checks above still run; a failure among them counts even
    // when the test is then reported with the reason for the skip.
    if (!deutsch.aktiv())
        GTEST_SKIP() << "checked under Qt's German locale only: no German C locale could be set up "
                        "(the package locales is missing)";
}

}  // namespace
