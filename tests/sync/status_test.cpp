/*
 * Checks how the age of the last synchronisation turns into a text and a light. The stored minute
 * and the current one give an age, and the age together with a failure flag gives both outputs.
 * Input without a meaning has to yield an empty optional, not a default.
 */
#include "sync/status.h"

#include <gtest/gtest.h>

using namespace synchron;

TEST(SyncStatus, Lichttexte)
{
    EXPECT_EQ(LichtText(0), QStringLiteral("Nicht synchron"));
    EXPECT_EQ(LichtText(1), QStringLiteral("Wird aktualisiert..."));
    EXPECT_EQ(LichtText(2), QStringLiteral("Aktualisiert"));
    EXPECT_FALSE(LichtText(3).has_value());
    EXPECT_FALSE(LichtText(-1).has_value());
}

TEST(SyncStatus, MinutenSeitDerLetztenSynchronisation)
{
    EXPECT_EQ(MinutenSeit(QStringLiteral("1000"), 1059), 59);
    // A stored minute later than the current one gives a negative age, 990 - 1000 = -10, rather
    // than no result.
    EXPECT_EQ(MinutenSeit(QStringLiteral("1000"), 990), -10);
    EXPECT_FALSE(MinutenSeit(QString(), 1000).has_value());
    EXPECT_FALSE(MinutenSeit(QStringLiteral("abc"), 1000).has_value());
}

TEST(SyncStatus, AltersTexteUndLicht)
{
    // The rows lie around the switching points: green holds up to 60 minutes, hours are rounded
    // down (119 gives 1), and 2880 = 2 * 1440 is the first age counted in days.
    const struct {
        qint64 minuten;
        const char* text;
        bool gruen;
    } faelle[] = {
        {0, "Aktuell", true},
        {-5, "Aktuell", true},  // clock set back
        {1, "Akt. vor 1 Minute", true},
        {59, "Akt. vor 59 Minuten", true},
        {60, "Akt. vor 60 Minuten", true},
        {61, "Akt. vor 1 Stunde", false},
        {119, "Akt. vor 1 Stunde", false},
        {120, "Akt. vor 2 Stunden", false},
        {1440, "Akt. vor 24 Stunden", false},
        {1441, "Akt.: gestern", false},
        {2879, "Akt.: gestern", false},
        {2880, "Akt. vor 2 Tagen", false},
    };
    for (const auto& f : faelle) {
        const AltersAnzeige a = AlterAnzeigen(f.minuten, false);
        ASSERT_TRUE(a.text.has_value()) << f.minuten;
        EXPECT_EQ(*a.text, QString::fromUtf8(f.text)) << f.minuten;
        if (f.gruen)
            EXPECT_EQ(a.licht, 2) << f.minuten;
        else
            EXPECT_FALSE(a.licht.has_value()) << f.minuten;

        // After a failed attempt or with changes waiting the light is red,
        // whatever the age says.
        const AltersAnzeige rot = AlterAnzeigen(f.minuten, true);
        // Only the light changes with the flag; the text still tells the age.
        EXPECT_EQ(rot.licht, 0) << f.minuten;
        EXPECT_EQ(rot.text, a.text) << f.minuten;
    }
    const AltersAnzeige nie = AlterAnzeigen(std::nullopt, false);
    EXPECT_FALSE(nie.text.has_value());
    EXPECT_FALSE(nie.licht.has_value());
}
