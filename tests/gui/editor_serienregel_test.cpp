// The series rule of the editor without windows: every rule and sub-code
// survives the way entry -> choice -> entry, codes outside the lists keep
// the previous choice, and the rule text.
#include "dialogs/serienregel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Code {
    int stconfi;
    int n;
};

// Every code the editor can produce: rule 0 with its three units, rules 1
// and 2 with every weekday part and month part, rule 3 with its nine days.
std::vector<Code> AlleCodes()
{
    std::vector<Code> codes;
    for (int c = 0; c < 3; ++c)
        codes.push_back({c, 3 + c});
    for (int regel = 1; regel <= 2; ++regel)
        for (int tag = 0; tag <= 7; ++tag)
            for (int monat = 0; monat <= 12; ++monat)
                codes.push_back({regel * 1000 + tag * 100 + monat, 1 + (tag + monat) % 5});
    for (int c = 0; c <= 8; ++c)
        codes.push_back({3000 + c, 0});
    return codes;
}

TEST(Serienregel, JederCodeUeberstehtDenWegUeberDieAuswahl)
{
    for (const Code& code : AlleCodes()) {
        TTermin quelle;
        quelle.STconfi = code.stconfi;
        quelle.STconfiNumber = code.n;
        const SerienRegelAuswahl a = RegelAusTermin(quelle, SerienRegelAuswahl{});
        TTermin ziel;
        ziel.STconfiNumber = 77;
        RegelInTermin(a, ziel);
        EXPECT_EQ(ziel.STconfi, code.stconfi);
        // Rule 3 uses no number: the entry keeps its own.
        EXPECT_EQ(ziel.STconfiNumber, code.stconfi / 1000 == 3 ? 77 : code.n) << code.stconfi;
        EXPECT_FALSE(STregeltext(quelle).isEmpty()) << code.stconfi;
    }
}

TEST(Serienregel, AuswahlWirdZumCode)
{
    SerienRegelAuswahl a;
    a.regel = 2;
    a.amLetztenZahl = 1;
    a.amLetztenTag = 5;
    a.amLetztenIm = 3;
    TTermin t;
    RegelInTermin(a, t);
    EXPECT_EQ(t.STconfi, 2503);  // the last Friday in March
    EXPECT_EQ(t.STconfiNumber, 1);

    a.regel = 0;
    a.alleTageZahl = 2;
    a.tageWochen = 1;
    RegelInTermin(a, t);
    EXPECT_EQ(t.STconfi, 1);
    EXPECT_EQ(t.STconfiNumber, 2);
}

TEST(Serienregel, CodesAusserhalbDerListenBehaltenDieVorigeAuswahl)
{
    SerienRegelAuswahl vorher;
    vorher.regel = 1;
    vorher.tageWochen = 2;
    vorher.jederWochentag = 4;
    vorher.imMonate = 6;
    vorher.amLetztenTag = 2;
    vorher.amLetztenIm = 7;
    vorher.everyWochentag = 5;

    struct Fall {
        int stconfi;
        std::function<void(SerienRegelAuswahl&)> erwartet;  // applied to vorher
    };
    const Fall faelle[] = {
        {7, [](SerienRegelAuswahl& a) { a.regel = 0; a.alleTageZahl = 3; }},             // unit 7 unknown
        {1913, [](SerienRegelAuswahl& a) { a.jederAnz = 3; }},                           // weekday 9, month 13 unknown
        {1399, [](SerienRegelAuswahl& a) { a.jederAnz = 3; a.jederWochentag = 3; }},     // month 99 unknown
        {2013, [](SerienRegelAuswahl& a) { a.regel = 2; a.amLetztenZahl = 3; a.amLetztenTag = 0; }},
        {3009, [](SerienRegelAuswahl& a) { a.regel = 3; }},                              // rule 3 has nine days
        {4001, [](SerienRegelAuswahl&) {}},                                              // no rule 4
        {-1500, [](SerienRegelAuswahl&) {}},                                             // no rule -1
        {-500, [](SerienRegelAuswahl& a) { a.regel = 0; a.alleTageZahl = 3; }},          // rule 0, sub-code -500
    };
    for (const Fall& f : faelle) {
        TTermin t;
        t.STconfi = f.stconfi;
        t.STconfiNumber = 3;
        SerienRegelAuswahl erwartet = vorher;
        f.erwartet(erwartet);
        EXPECT_EQ(RegelAusTermin(t, vorher), erwartet) << f.stconfi;
        EXPECT_EQ(STregeltext(t), QString()) << f.stconfi;
    }
}

TEST(Serienregel, Regeltext)
{
    struct Fall {
        int stconfi;
        int n;
        const char16_t* text;
    };
    const Fall faelle[] = {
        {1, 2, u"alle 2 Wochen"},
        {0, 10, u"alle 10 Tage"},
        {2, 3, u"alle 3 Monate"},
        {1100, 2, u"an jedem 2. Montag im Monat"},
        {1012, 31, u"an jedem 31. Tag im Dezember"},
        {1001, 5, u"an jedem 5. Tag im Januar"},
        {2503, 1, u"an jedem 1. letzten Freitag im März"},
        {2710, 1, u"an jedem 1. letzten Sonntag im Oktober"},
        {2000, 2, u"an jedem 2. letzten Tag im Monat"},
        {3000, 0, u"jeden Montag"},
        {3006, 0, u"jeden Sonntag"},
        {3007, 0, u"jeden Werktag: Mo-Fr"},
        {3008, 9, u"jeden Wochenende: Sa+So"},
        // Codes from files or the server outside the lists: no text.
        {3, 2, u""},
        {-1, 2, u""},
        {1013, 1, u""},
        {1800, 1, u""},
        {2099, 1, u""},
        {3009, 0, u""},
        {3100, 0, u""},
        {4000, 1, u""},
        {-1000, 1, u""},
        {99999, 1, u""},
    };
    for (const Fall& f : faelle) {
        TTermin t;
        t.STconfi = f.stconfi;
        t.STconfiNumber = f.n;
        EXPECT_EQ(STregeltext(t), QString::fromUtf16(f.text)) << f.stconfi;
    }
}

}  // namespace
