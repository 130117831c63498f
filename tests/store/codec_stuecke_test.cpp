// Reading a whole entry file in pieces: for every text, valid or broken,
// the same entries, verdict and error offset as the JSON reader over the
// whole text. The large cases are split into several pieces, so the joins
// between pieces are exercised too.
#include "store/codec.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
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

// The reader cuts the text into parts of this size; a piece begins behind
// the first comma between records in each part.
constexpr qsizetype kTeil = 1 << 18;

// Enough records for several pieces.
constexpr int kViele = 6000;

// A case names its text and makes it only when its test runs. A valid text
// of several parts with records in more than one is read in pieces: a
// wrong split would still give the right entries, through the JSON reader
// over the whole text, but slowly.
struct Fall {
    std::string name;
    std::function<QByteArray()> text;
    bool inStuecken = false;
};

// How many blocks the entries lie in: the entries of one piece share their
// owner and follow each other in the list.
std::size_t Bloecke(const std::vector<TerminPtr>& termine)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < termine.size(); ++i) {
        if (i == 0 || termine[i - 1].owner_before(termine[i]) || termine[i].owner_before(termine[i - 1]))
            ++n;
    }
    return n;
}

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

// The comma in the middle, and one where the reader ends a piece: the first
// comma between records at least four parts behind the "[".
qsizetype Mitte(const QByteArray& feld)
{
    const std::vector<qsizetype> k = Kommas(feld);
    return k[k.size() / 2];
}

qsizetype ErsteStueckgrenze(const QByteArray& feld)
{
    const std::vector<qsizetype> k = Kommas(feld);
    return *std::find_if(k.begin(), k.end(), [](qsizetype p) { return p - 1 >= 4 * kTeil; });
}

QByteArray Viele()
{
    return Feld(kViele);
}

// A record longer than several parts. Its exceptions are a run of a
// seven-character unit of escapes, brackets and a comma; a part is one
// character longer than a multiple of seven, so the parts that start in it
// start at every place of the unit: behind a backslash, in a run of them,
// on an escaped quote. Its unknown key holds nested arrays and objects with
// brackets in strings, so that parts start deep in brackets too.
QByteArray LangerSatz()
{
    static_assert(kTeil % 7 == 1);
    const QByteArray einheit = R"(\\\"{,])";
    return R"({"Typ":4,"Datum":40000,"STException":")" + einheit.repeated(8 * kTeil / 7)
        + R"(","extra":[)" + QByteArray(R"([1,"]"],{"a":["[",{},[2]]},)").repeated(3 * kTeil / 25)
        + R"(0],"TUID":"lang"})";
}

// Flat records with an escape at the start of parts 2, 3 and 4: a part
// begins on an escaped quote, on an escaped backslash, and on the quote
// that ends a string behind an escaped backslash.
QByteArray MaskiertAnTeilgrenzen()
{
    struct Stelle {
        int teil;
        QByteArray zeichen;  // its last character stands where the part begins
        QByteArray rest;
    };
    const Stelle stellen[] = {
        {2, R"(\")", R"(x","TUID":"a"})"},
        {3, R"(\\)", R"(x","TUID":"b"})"},
        {4, R"(\\")", R"(,"TUID":"c"})"},
    };
    const QByteArray kopf = R"({"Typ":4,"Datum":40000,"STException":")";
    QByteArray s = "[";
    int i = 0;
    const auto anhaengen = [&s](const QByteArray& satz) { s += (s.size() > 1 ? "," : "") + satz; };
    for (const Stelle& st : stellen) {
        const qsizetype ziel = 1 + st.teil * kTeil;
        while (s.size() + 1000 < ziel)
            anhaengen(FlacherSatz(i++));
        const qsizetype fuellung = ziel - (s.size() + 1 + kopf.size()) - (st.zeichen.size() - 1);
        anhaengen(kopf + QByteArray(fuellung, 'x') + st.zeichen + st.rest);
    }
    while (s.size() < 6 * kTeil)
        anhaengen(FlacherSatz(i++));
    return s + "]";
}

// Flat records around a long one.
QByteArray MitLangemSatz()
{
    return FeldAus(3000, [](int i) { return i == 1000 ? LangerSatz() : FlacherSatz(i); });
}

std::vector<Fall> Faelle()
{
    using T = QByteArray;
    return {
        {"leeresFeld", [] { return T("[]"); }},
        {"leeresFeldMitLeerraum", [] { return T("\xEF\xBB\xBF \r\n[ \t]\r\n"); }},
        {"einSatz", [] { return Feld(1); }},
        {"mitBomUndZeilenende", [] { return "\xEF\xBB\xBF" + Feld(3) + "\r\n"; }},
        {"vieleSaetze", Viele, true},
        {"flacheSaetze", [] { return FeldAus(kViele, FlacherSatz); }, true},
        {"flacheSaetzeMitLeerraum", [] { return FeldAus(kViele, FlacherSatz, "\r\n,\t"); }, true},
        {"flachUndGemischt",
         [] { return FeldAus(kViele, [](int i) { return i % 1000 == 999 ? Datensatz(i) : FlacherSatz(i); }); }, true},
        {"vieleSaetzeMitLeerraum", [] { return Feld(kViele, " ,\r\n "); }, true},
        {"vieleMitNichtObjekten",
         [] { return Viele().replace(Datensatz(7), "[1,[2]]").replace(Datensatz(5000), "\"x,]\""); }, true},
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
        {"kaputterSatzInDerMitte", [] { return Ersetzt(Viele(), Mitte(Viele()), R"(,{"Typ":},)"); }},
        {"langerSatzUeberVieleTeile", MitLangemSatz, true},
        {"maskiertAnTeilgrenzen", MaskiertAnTeilgrenzen, true},
        {"nurLangerSatz", [] { return "[" + LangerSatz() + "]"; }},
        {"leerraumUeberVieleTeile", [] { return "[" + T(3 * kTeil, ' ') + "]"; }},
        {"einSatzImLeerraum", [] { return "[" + T(3 * kTeil, '\n') + Datensatz(1) + T(kTeil, ' ') + "]"; }},
        {"leerraumUndKommaUeberVieleTeile", [] { return "[" + T(3 * kTeil, ' ') + "," + Datensatz(1) + "]"; }},
        {"offenerTextInDerMitte", [] { return Ersetzt(Viele(), Mitte(Viele()), ",\""); }},
        {"offenerTextImLangenSatz", [] { return MitLangemSatz().replace(R"("lang")", R"("lang)"); }},
        {"schlussklammerImText", [] { return Viele().chopped(1) + ",\"]"; }},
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
                     [satz] { return FeldAus(5000, [&](int k) { return k == 4000 ? satz : FlacherSatz(k); }); },
                     QJsonDocument::fromJson("[" + satz + "]").isArray()});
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
    if (GetParam().inStuecken) {
        EXPECT_GT(Bloecke(g.termine), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Texte, TermineInStuecken, ::testing::ValuesIn(Faelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });
INSTANTIATE_TEST_SUITE_P(Sonderwerte, TermineInStuecken, ::testing::ValuesIn(SonderFaelle()),
                         [](const ::testing::TestParamInfo<Fall>& i) { return i.param.name; });

// Equal texts of the records of one piece share one string: many records
// of few texts need few strings, whatever piece they are read in.
TEST(TermineInStuecken, DieEscapesStehenAnDenTeilgrenzen)
{
    const QByteArray text = MaskiertAnTeilgrenzen();
    EXPECT_EQ(text.mid(2 * kTeil - 1, 3), R"(x\")");
    EXPECT_EQ(text.mid(3 * kTeil - 1, 3), R"(x\\)");
    EXPECT_EQ(text.mid(4 * kTeil - 2, 4), R"(x\\")");
}

TEST(TermineInStuecken, GleicheTexteEinesStueckesTeilenIhreZeichen)
{
    const QByteArray text = FeldAus(kViele, FlacherSatz);
    const GeleseneTermine g = TermineAusJSONText(text);
    ASSERT_EQ(g.termine.size(), static_cast<std::size_t>(kViele));
    std::set<const QChar*> zeichen;
    for (const TerminPtr& t : g.termine) {
        if (!t->Text.isEmpty())
            zeichen.insert(t->Text.constData());
    }
    // FlacherSatz has 50 texts; each piece has at most one string of each.
    const std::size_t stuecke = static_cast<std::size_t>(text.size() / kTeil + 1);
    EXPECT_LE(zeichen.size(), 50 * stuecke);
    EXPECT_GE(zeichen.size(), 50u);
}

// An entry kept from a read outlives the list it came from and keeps the
// entries read with it in the same piece; once none of them is held, their
// memory is gone.
TEST(TermineInStuecken, EintraegeUeberlebenIhreListe)
{
    const QByteArray text = FeldAus(kViele, FlacherSatz);
    const std::vector<TerminPtr> erwartet = TermineAusJSONArray(QJsonDocument::fromJson(text).array());
    ASSERT_EQ(erwartet.size(), static_cast<std::size_t>(kViele));
    const auto satz = [](const TerminPtr& t) { return TerminToJSONString(*t, false).toStdString(); };
    // Two records well inside the second part, far from where pieces end
    // (the records hold no "}" in their strings).
    std::size_t k = 0;
    for (qsizetype p = 1; p < 1 + kTeil + 1000; ++k)
        p = text.indexOf('}', p) + 2;
    TerminPtr gehalten;
    std::weak_ptr<TTermin> nachbar;
    std::weak_ptr<TTermin> erster;
    {
        const GeleseneTermine g = TermineAusJSONText(text);
        ASSERT_EQ(g.termine.size(), erwartet.size());
        gehalten = g.termine[k];
        nachbar = g.termine[k + 1];
        erster = g.termine.front();
    }
    EXPECT_EQ(satz(gehalten), satz(erwartet[k]));
    EXPECT_TRUE(erster.expired());
    {
        const TerminPtr n = nachbar.lock();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(satz(n), satz(erwartet[k + 1]));
    }
    gehalten.reset();
    EXPECT_TRUE(nachbar.expired());
}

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
