/*
 * Checks that replacing the whole content of a TerminListe hands back the former entries in order,
 * leaves only the new ones and raises the generation counter.
 */
#include "model/terminliste.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminListe, ErsetzenGibtDenAltenInhaltZurueck)
{
    TerminListe liste;
    const auto a = std::make_shared<TTermin>();
    const auto b = std::make_shared<TTermin>();
    const auto c = std::make_shared<TTermin>();
    liste.append(a);
    liste.append(b);
    const unsigned long long vorher = liste.generation();
    const TerminListe::Container alt = liste.ersetzen({c});
    // ASSERT, since the index accesses below need both entries.
    ASSERT_EQ(alt.size(), 2u);
    EXPECT_EQ(alt[0], a);
    EXPECT_EQ(alt[1], b);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], c);
    EXPECT_GT(liste.generation(), vorher);
}

}  // namespace
