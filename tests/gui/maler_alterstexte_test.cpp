// Age texts of yearly entries and the zodiac sign of a day.
#include "daylist/alterstexte.h"

#include <gtest/gtest.h>

// Tables of sample texts and dates run through CalcAge, CalcAge2 and Sternzeichen, with no window
// and no shared state. The two age functions get the same text and year, so one row fixes both
// spellings of the result.
TEST(MalerAlterstexte, AlterInKlammern)
{
    struct Fall {
        const char* text;
        int jahr;
        const char* alter;
        const char* mitJahr;
    };
    // The age is the given year minus the bracketed one, so 2014 - 1970 gives 44 and 2014 - 2017
    // gives -3. "Feier am [2000" has only five characters from the bracket on and stays as it is.
    const Fall faelle[] = {
        {"Geburtstag [1970]", 2014, "Geburtstag (44)", "Geburtstag (44|1970)"},
        {"[1970] und [2000]", 2014, "(44) und (14)", "(44|1970) und (14|2000)"},
        {"[1970", 2014, "[1970", "[1970"},                       // shorter than 6 characters
        {"[19x0] Feier", 2014, "[19x0] Feier", "[19x0] Feier"},  // no number: unchanged
        {"Treffen [2017]", 2014, "Treffen (-3)", "Treffen (-3|2017)"},
        {"Treffen [2000]x", 2014, "Treffen (14)x", "Treffen (14|2000)x"},
        {"[2000x", 2014, "(14)", "(14|2000)"},                   // the sixth character goes whatever it is
        {"Feier am [2000", 2014, "Feier am [2000", "Feier am [2000"},  // too close to the end
        {"[19x0] [1990]", 2020, "[19x0] (30)", "[19x0] (30|1990)"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(CalcAge(QString::fromUtf8(f.text), f.jahr), QString::fromUtf8(f.alter)) << f.text;
        EXPECT_EQ(CalcAge2(QString::fromUtf8(f.text), f.jahr), QString::fromUtf8(f.mitJahr)) << f.text;
    }
}

TEST(MalerAlterstexte, Sternzeichen)
{
    struct Fall {
        const char* datum;
        const char* zeichen;
    };
    // Dates on both sides of a change pin the limits: 20.01 is still Steinbock, 21.01 already
    // Wassermann. Steinbock spans the turn of the year.
    const Fall faelle[] = {
        {"01.01", "Steinbock"}, {"20.01", "Steinbock"}, {"21.01", "Wassermann"}, {"29.02", "Fische"},
        {"21.03", "Widder"},    {"21.06", "Zwillinge"}, {"23.08", "Löwe"},       {"23.11", "Schütze"},
        {"22.12", "Steinbock"}, {"31.12", "Steinbock"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Sternzeichen(QString::fromUtf8(f.datum)), QString::fromUtf8(f.zeichen)) << f.datum;
    // Without a year 29.02 counts as a day, but 30.02 yields no sign.
    EXPECT_FALSE(Sternzeichen(QStringLiteral("30.02")));
    EXPECT_FALSE(Sternzeichen(QStringLiteral("kein Tag")));
}
