// Reading a whole entry file in pieces: for every text, valid or broken,
// the same entries, verdict and error offset as the JSON reader over the
// whole text. The large cases are split into several pieces, so the joins
// between pieces are exercised too.
#include "store/codec.h"

#include <QJsonArray>
#include <array>
#include <string>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// A record with brackets, commas and escaped quotes inside its strings and
// an unknown nested key, so that only a reader that respects strings and
// nesting splits it correctly.
QByteArray Datensatz(int i)
{
    return QByteArray(R"({"Typ":4,"Datum":)") + QByteArray::number(40000 + i)
        + R"(,"DatumEnde":41000,"STconfi":2001,"STconfiN":1,"STException":"-2014.05.10],{\"x\":[1,2]}","checkable":1,)"
          R"("Termin":"5B002C007D00","TUID":"ab)"
        + QByteArray::number(100000 + i) + R"(","TS":41000.5,"Rev":)" + QByteArray::number(i)
        + R"(,"extra":{"a":[1,{"b":"]"}]},"k":2})";
}

// Records of the flat form the writer makes, of every kind, read straight
// from the text.
QByteArray FlacherSatz(int i)
{
    TTermin t;
    t.Typ = std::array{TypNormal, TypJaehrlich, TypMehrtaegig, TypFeiertag, TypSerie, TypTagesfarbe, TypAufgabe}[i % 7];
    t.DatumZeit = 40000 + i + (i % 3 ? 0.4375 : 0);
    t.DatumZeitEnde = 40000 + i + 5;
    t.Text = i % 11 ? QStringLiteral("Zahnarzt Müller %1").arg(i % 50) : QString();
    t.Links = i % 5 ? QString() : QStringLiteral("https://example.org/%1").arg(i);
    t.Liste = QStringLiteral("Einkauf");
    t.STException = i % 2 ? QStringLiteral("-2014.05.10+2014.06.01") : QString();
    t.STconfi = 2001;
    t.STconfiNumber = i % 4;
    t.TFcolor = 0xABCDEF;
    t.checked = i % 2;
    t.checkable = i % 3;
    t.Rev = i;
    t.del = i % 13 == 0;
    t.k = i % 4;
    t.Timestamp = 41000.123456789 + i;
    return TerminToJSONString(t, false).toUtf8();
}

// Flat records with values the writer never writes; each must read as the
// JSON reader reads it.
const char* const kSonderSaetze[] = {
    R"({})",
    R"({ "Typ" : 0 , "Datum" : -0 , "TS" : 1E3 , "Rev" : 1e400000 })",
    R"({"Typ":"4","Datum":"41000.5","DatumEnde":41010.9,"STconfi":true,"STconfiN":null,"checkable":"1"})",
    R"({"Typ":0,"Datum":-0.0,"checked":2.5,"checkable":false,"k":-3000000000,"Rev":99999999999999999999})",
    R"({"Typ":10,"Datum":1.5e-3,"checked":"x","checkable":true,"Liste":"4100A","Termin":"41G0","TUID":"123456789AB"})",
    R"({"Typ":5,"Datum":40000,"DatumEnde":"40003","TFcolor":16777215.9,"unbekannt":"wert","auch":[1,2]})",
    R"({"Typ":0,"Datum":40000,"Termin":"4100","Termin":"4200"})",
    R"({"Typ":0,"Datum":40000,"Termin":"4100","del":1,"del":0})",
    R"({"Typ":0,"Datum":40000,"TUID":"a"b"})",
    R"({"Typ":0,"Datum":40000,"TUID":"ü"})",
    R"({"Typ":0,"Datum":01})",
    R"({"Typ":0,"Datum":1.})",
    R"({"Typ":0,"Datum":.5})",
    R"({"Typ":0,"Datum":+5})",
    R"({"Typ":0,"Datum":1e})",
    R"({"Typ":0,"Datum":tru})",
    R"({"Typ":0,"Datum":40000,})",
    R"({"Typ":0 "Datum":40000})",
    "{\"Typ\":0,\"TUID\":\"a\tb\"}",
};

template <typename Satz>
QByteArray FeldAus(int n, Satz satz, const QByteArray& sep = ",")
{
    QByteArray s = "[";
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            s += sep;
        s += satz(i);
    }
    return s + "]";
}

// n records joined by sep, between "[" and "]".
QByteArray Feld(int n, const QByteArray& sep = ",")
{
    return FeldAus(n, Datensatz, sep);
}

// Enough records for several pieces of about a megabyte.
constexpr int kViele = 12000;

struct Fall {
    const char* name;
    QByteArray text;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

QByteArray Ersetzt(QByteArray s, qsizetype bei, const QByteArray& durch)
{
    return s.replace(bei, 1, durch);
}

// The position of the comma behind record i of Feld(n).
qsizetype KommaNach(const QByteArray& feld, int i)
{
    qsizetype p = 1;
    for (int k = 0; k <= i; ++k)
        p += Datensatz(k).size() + 1;
    EXPECT_EQ(feld[p - 1], ',');
    return p - 1;
}

// The comma where the reader ends its first piece: the first one between
// records at least a megabyte behind the "[".
qsizetype ErsteStueckgrenze(const QByteArray& feld)
{
    for (int i = 0;; ++i)
        if (const qsizetype p = KommaNach(feld, i); p - 1 >= (1 << 20))
            return p;
}

std::vector<Fall> Faelle()
{
    const QByteArray viele = Feld(kViele);
    const qsizetype mitte = KommaNach(viele, kViele / 2);
    const qsizetype grenze = ErsteStueckgrenze(viele);
    return {
        {"leeresFeld", "[]"},
        {"leeresFeldMitLeerraum", "\xEF\xBB\xBF \r\n[ \t]\r\n"},
        {"einSatz", Feld(1)},
        {"mitBomUndZeilenende", "\xEF\xBB\xBF" + Feld(3) + "\r\n"},
        {"vieleSaetze", viele},
        {"flacheSaetze", FeldAus(kViele, FlacherSatz)},
        {"flacheSaetzeMitLeerraum", FeldAus(kViele, FlacherSatz, "\r\n,\t")},
        {"flachUndGemischt", FeldAus(kViele, [](int i) { return i % 1000 == 999 ? Datensatz(i) : FlacherSatz(i); })},
        {"vieleSaetzeMitLeerraum", Feld(kViele, " ,\r\n ")},
        {"vieleMitNichtObjekten", Feld(kViele).replace(Datensatz(7), "[1,[2]]").replace(Datensatz(9000), "\"x,]\"")},
        {"keinFeld", R"({"Typ":0})"},
        {"zahl", "42"},
        {"abgeschnitten", viele.left(viele.size() / 2)},
        {"ohneSchluss", viele.chopped(1)},
        {"kommaAmEnde", viele.chopped(1) + ",]"},
        {"doppeltesKommaInDerMitte", Ersetzt(viele, mitte, ",,")},
        {"leerraumStattSatz", Ersetzt(viele, mitte, ",   ,")},
        {"fehlendesKomma", Ersetzt(viele, mitte, " ")},
        {"doppeltesKommaAnDerStueckgrenze", Ersetzt(viele, grenze, ",,")},
        {"leerraumAnDerStueckgrenze", Ersetzt(viele, grenze, ", \n ,")},
        {"kommaAmEndeHinterEinerStueckgrenze", viele.left(grenze + 1) + "]"},
        {"kaputterSatzHinten", viele.chopped(3) + "x}]"},
        {"mehrNachDemFeld", viele + " []"},
        {"offenerText", Feld(2).chopped(3)},
        {"ueberzaehligeKlammer", Ersetzt(viele, mitte, "},")},
    };
}

// Each odd record alone, and among many flat records (the piece it lies in
// is read by the JSON reader when the record is not flat).
std::vector<Fall> SonderFaelle()
{
    std::vector<Fall> f;
    static std::vector<std::string> namen;
    namen.reserve(std::size(kSonderSaetze) * 2);
    for (std::size_t i = 0; i < std::size(kSonderSaetze); ++i) {
        const QByteArray satz(kSonderSaetze[i]);
        namen.push_back("allein" + std::to_string(i));
        f.push_back({namen.back().c_str(), "[" + satz + "]"});
        namen.push_back("unterVielen" + std::to_string(i));
        f.push_back({namen.back().c_str(), FeldAus(5000, [&](int k) { return k == 4000 ? satz : FlacherSatz(k); })});
    }
    return f;
}

class TermineInStuecken : public ::testing::TestWithParam<Fall> {};

TEST_P(TermineInStuecken, WieDerLeserDesGanzenTexts)
{
    const QByteArray& text = GetParam().text;
    QJsonParseError erwarteterFehler{};
    const QJsonDocument ganz = QJsonDocument::fromJson(text, &erwarteterFehler);
    const GeleseneTermine g = TermineAusJSONText(text);

    EXPECT_EQ(g.fehler.error, erwarteterFehler.error);
    if (erwarteterFehler.error != QJsonParseError::NoError) {
        EXPECT_EQ(g.fehler.offset, erwarteterFehler.offset);
    }
    EXPECT_EQ(g.feld, erwarteterFehler.error != QJsonParseError::NoError || ganz.isArray());
    const std::vector<TerminPtr> erwartet = TermineAusJSONArray(ganz.array());
    ASSERT_EQ(g.termine.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        ASSERT_EQ(TerminToJSONString(*g.termine[i], false).toStdString(),
                  TerminToJSONString(*erwartet[i], false).toStdString())
            << i;
}

INSTANTIATE_TEST_SUITE_P(Texte, TermineInStuecken, ::testing::ValuesIn(Faelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });
INSTANTIATE_TEST_SUITE_P(Sonderwerte, TermineInStuecken, ::testing::ValuesIn(SonderFaelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(TermineInStuecken, GleicheTexteTeilenIhreZeichen)
{
    const GeleseneTermine g = TermineAusJSONText(Feld(3));
    ASSERT_EQ(g.termine.size(), 3u);
    EXPECT_TRUE(g.termine[0]->Text.isSharedWith(g.termine[2]->Text));
    EXPECT_TRUE(g.termine[0]->STException.isSharedWith(g.termine[1]->STException));
    // Shared texts stay separate values.
    g.termine[0]->Text += QStringLiteral("!");
    EXPECT_EQ(g.termine[1]->Text, QStringLiteral("[,}"));
}

}  // namespace
