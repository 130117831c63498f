// Reading a whole entry file in pieces: for every text, valid or broken,
// the same entries, verdict and error offset as the JSON reader over the
// whole text. The large cases are split into several pieces, so the joins
// between pieces are exercised too.
#include "store/codec.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <functional>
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
    t.setLinks(i % 5 ? QString() : QStringLiteral("https://example.org/%1").arg(i));
    t.setListe(QStringLiteral("Einkauf"));
    t.setSTException(i % 2 ? QStringLiteral("-2014.05.10+2014.06.01") : QString());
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
constexpr int kViele = 6000;

// A case names its text and makes it only when its test runs.
struct Fall {
    std::string name;
    std::function<QByteArray()> text;
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.name;
}

QByteArray Ersetzt(QByteArray s, qsizetype bei, const QByteArray& durch)
{
    return s.replace(bei, 1, durch);
}

// The commas between the records of an array Feld(n), in order.
std::vector<qsizetype> Kommas(const QByteArray& feld)
{
    std::vector<qsizetype> kommas;
    qsizetype p = 0;
    for (int k = 0; p + 1 < feld.size(); ++k) {
        p += Datensatz(k).size() + 1;
        if (feld[p] == ',')
            kommas.push_back(p);
    }
    return kommas;
}

// The comma in the middle, and the one where the reader ends its first
// piece: the first comma between records at least a megabyte behind the "[".
qsizetype Mitte(const QByteArray& feld)
{
    const std::vector<qsizetype> k = Kommas(feld);
    return k[k.size() / 2];
}

qsizetype ErsteStueckgrenze(const QByteArray& feld)
{
    const std::vector<qsizetype> k = Kommas(feld);
    return *std::find_if(k.begin(), k.end(), [](qsizetype p) { return p - 1 >= (1 << 20); });
}

QByteArray Viele()
{
    return Feld(kViele);
}

std::vector<Fall> Faelle()
{
    using T = QByteArray;
    return {
        {"leeresFeld", [] { return T("[]"); }},
        {"leeresFeldMitLeerraum", [] { return T("\xEF\xBB\xBF \r\n[ \t]\r\n"); }},
        {"einSatz", [] { return Feld(1); }},
        {"mitBomUndZeilenende", [] { return "\xEF\xBB\xBF" + Feld(3) + "\r\n"; }},
        {"vieleSaetze", Viele},
        {"flacheSaetze", [] { return FeldAus(kViele, FlacherSatz); }},
        {"flacheSaetzeMitLeerraum", [] { return FeldAus(kViele, FlacherSatz, "\r\n,\t"); }},
        {"flachUndGemischt",
         [] { return FeldAus(kViele, [](int i) { return i % 1000 == 999 ? Datensatz(i) : FlacherSatz(i); }); }},
        {"vieleSaetzeMitLeerraum", [] { return Feld(kViele, " ,\r\n "); }},
        {"vieleMitNichtObjekten",
         [] { return Viele().replace(Datensatz(7), "[1,[2]]").replace(Datensatz(5000), "\"x,]\""); }},
        {"keinFeld", [] { return T(R"({"Typ":0})"); }},
        {"zahl", [] { return T("42"); }},
        {"abgeschnitten", [] { return Viele().left(Viele().size() / 2); }},
        {"ohneSchluss", [] { return Viele().chopped(1); }},
        {"kommaAmEnde", [] { return Viele().chopped(1) + ",]"; }},
        {"doppeltesKommaInDerMitte", [] { return Ersetzt(Viele(), Mitte(Viele()), ",,"); }},
        {"leerraumStattSatz", [] { return Ersetzt(Viele(), Mitte(Viele()), ",   ,"); }},
        {"fehlendesKomma", [] { return Ersetzt(Viele(), Mitte(Viele()), " "); }},
        {"doppeltesKommaAnDerStueckgrenze", [] { return Ersetzt(Viele(), ErsteStueckgrenze(Viele()), ",,"); }},
        {"leerraumAnDerStueckgrenze", [] { return Ersetzt(Viele(), ErsteStueckgrenze(Viele()), ", \n ,"); }},
        {"kommaAmEndeHinterEinerStueckgrenze", [] { return Viele().left(ErsteStueckgrenze(Viele()) + 1) + "]"; }},
        {"kaputterSatzHinten", [] { return Viele().chopped(3) + "x}]"; }},
        {"mehrNachDemFeld", [] { return Viele() + " []"; }},
        {"offenerText", [] { return Feld(2).chopped(3); }},
        {"ueberzaehligeKlammer", [] { return Ersetzt(Viele(), Mitte(Viele()), "},"); }},
    };
}

// Each odd record alone, and among many flat records (the piece it lies in
// is read by the JSON reader when the record is not flat).
std::vector<Fall> SonderFaelle()
{
    std::vector<Fall> f;
    for (std::size_t i = 0; i < std::size(kSonderSaetze); ++i) {
        const QByteArray satz(kSonderSaetze[i]);
        f.push_back({"allein" + std::to_string(i), [satz] { return "[" + satz + "]"; }});
        f.push_back({"unterVielen" + std::to_string(i),
                     [satz] { return FeldAus(5000, [&](int k) { return k == 4000 ? satz : FlacherSatz(k); }); }});
    }
    return f;
}

class TermineInStuecken : public ::testing::TestWithParam<Fall> {};

TEST_P(TermineInStuecken, WieDerLeserDesGanzenTexts)
{
    const QByteArray text = GetParam().text();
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
                         [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });
INSTANTIATE_TEST_SUITE_P(Sonderwerte, TermineInStuecken, ::testing::ValuesIn(SonderFaelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });

TEST(TermineInStuecken, GleicheTexteTeilenIhreZeichen)
{
    const GeleseneTermine g = TermineAusJSONText(Feld(3));
    ASSERT_EQ(g.termine.size(), 3u);
    EXPECT_TRUE(g.termine[0]->Text.isSharedWith(g.termine[2]->Text));
    EXPECT_TRUE(g.termine[0]->STException().isSharedWith(g.termine[1]->STException()));
    // Shared texts stay separate values.
    g.termine[0]->Text += QStringLiteral("!");
    EXPECT_EQ(g.termine[1]->Text, QStringLiteral("[,}"));
}

}  // namespace
