// Work in stages: every task of a stage runs once, after every task of the
// stage before it; the step between two stages runs once in between and
// can skip the stages after it.
#include "platform/stufen.h"

#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Lauf {
    std::size_t stufen;
    std::size_t aufgaben;
    std::size_t abbruchNach;  // the stage after which danach says stop; stufen: never
};

TEST(InStufen, JedeAufgabeEinmalUndJedeStufeNachDerVorigen)
{
    const Lauf laeufe[] = {
        {1, 1, 1}, {3, 1, 3}, {3, 2, 3}, {4, 100, 4}, {2, 5000, 2}, {3, 64, 0}, {4, 64, 2}, {2, 1, 0},
    };
    for (const Lauf& l : laeufe) {
        SCOPED_TRACE(testing::Message() << l.stufen << " stages of " << l.aufgaben << ", stop after " << l.abbruchNach);
        std::vector<std::atomic<int>> laeufeJeAufgabe(l.stufen * l.aufgaben);
        std::vector<std::atomic<std::size_t>> beendet(l.stufen);
        std::atomic<bool> zuFrueh{false};
        std::vector<std::size_t> danach;  // per call: the stage, checked to be done
        InStufen(
            l.stufen, l.aufgaben,
            [&](std::size_t stufe, std::size_t i) {
                if (stufe > 0 && beendet[stufe - 1].load() != l.aufgaben)
                    zuFrueh = true;
                if (danach.size() != stufe)
                    zuFrueh = true;
                ++laeufeJeAufgabe[stufe * l.aufgaben + i];
                ++beendet[stufe];
            },
            [&](std::size_t stufe) {
                EXPECT_EQ(beendet[stufe].load(), l.aufgaben);
                if (stufe + 1 < l.stufen) {
                    EXPECT_EQ(beendet[stufe + 1].load(), 0u);
                }
                danach.push_back(stufe);
                return stufe != l.abbruchNach;
            });
        EXPECT_FALSE(zuFrueh);
        const std::size_t gelaufen = std::min(l.stufen, l.abbruchNach + 1);
        for (std::size_t a = 0; a < laeufeJeAufgabe.size(); ++a)
            EXPECT_EQ(laeufeJeAufgabe[a].load(), a / l.aufgaben < gelaufen ? 1 : 0) << a;
        ASSERT_EQ(danach.size(), gelaufen);
        for (std::size_t s = 0; s < gelaufen; ++s)
            EXPECT_EQ(danach[s], s);
    }
}

TEST(InStufen, OhneSchrittDazwischenUndOhneAufgaben)
{
    std::atomic<int> gelaufen{0};
    InStufen(2, 300, [&](std::size_t, std::size_t) { ++gelaufen; });
    EXPECT_EQ(gelaufen.load(), 600);
    InStufen(3, 0, [&](std::size_t, std::size_t) { ++gelaufen; }, [&](std::size_t) {
        ++gelaufen;
        return true;
    });
    InStufen(0, 5, [&](std::size_t, std::size_t) { ++gelaufen; });
    EXPECT_EQ(gelaufen.load(), 600);
}

}  // namespace
