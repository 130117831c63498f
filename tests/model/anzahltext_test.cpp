// Count texts take the singular for one and the plural for every other
// number.
#include "model/anzahltext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name becomes part of the test's name, where GoogleTest takes no minus sign; hence
// "MinusEins" for -1.
struct Fall {
    const char* name;
    qint64 anzahl;
    const char* erwartet;
};

class Anzahl : public ::testing::TestWithParam<Fall> {};

// Only exactly 1 selects the first text. 21 ends in 1 and -1 has the same magnitude, yet both take
// the plural; 0 does too. The number replaces %1 in whichever text was chosen, sign included.
TEST_P(Anzahl, WaehltDieForm)
{
    const Fall& f = GetParam();
    EXPECT_EQ(AnzahlText(f.anzahl, QStringLiteral("%1 Termin wurde importiert."),
                         QStringLiteral("%1 Termine wurden importiert.")),
              QString::fromUtf8(f.erwartet));
}

INSTANTIATE_TEST_SUITE_P(Zahlen, Anzahl,
                         ::testing::Values(Fall{"Null", 0, "0 Termine wurden importiert."},
                                           Fall{"Eins", 1, "1 Termin wurde importiert."},
                                           Fall{"Zwei", 2, "2 Termine wurden importiert."},
                                           Fall{"Einundzwanzig", 21, "21 Termine wurden importiert."},
                                           Fall{"MinusEins", -1, "-1 Termine wurden importiert."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
