// An entry id keeps any text exactly, whether it fits inside the value (up
// to 8 units below U+0080) or needs a block of its own; ids compare and
// hash as their texts.
#include "model/kennung.h"

#include <QHash>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct KennungFall {
    const char* name;
    QString text;
};

// GoogleTest finds this overload by argument type and prints the readable name in place of the raw
// text, which may hold NUL or a lone surrogate.
void PrintTo(const KennungFall& f, std::ostream* os)
{
    *os << f.name;
}

// The list is a function-local static, so it is complete on its first use, whether test
// registration or a test body asks first. The entries sit on both sides of the limit: 8 units
// against 9, and 8 units with one of them not below U+0080. Texts with an inner or trailing NUL
// are built with an explicit length.
const std::vector<KennungFall>& Faelle()
{
    static const std::vector<KennungFall> faelle = {
        {"UeblicheKennung", QStringLiteral("AbCd1234")},
        {"Kuerzer", QStringLiteral("Ab3")},
        {"EinZeichen", QStringLiteral("z")},
        {"Laenger", QStringLiteral("123456789AB")},
        {"NeunZeichen", QStringLiteral("AbCd12345")},
        {"Umlaut", QStringLiteral("ü")},
        {"AchtMitUmlaut", QStringLiteral("Jörg1234")},
        {"ZeichenAb0080", QString(QChar(0x80))},
        {"Ersatzzeichenpaar", QStringLiteral("a\U0001F600b")},
        {"EinzelnesErsatzzeichen", QString(QChar(0xD800))},
        {"Steuerzeichen", QStringLiteral("a\"b\\\x01\x7F")},
        {"NullZeichenInnen", QStringView(u"a\0b", 3).toString()},
        {"NullZeichenAmEnde", QStringView(u"ab\0", 3).toString()},
        {"AchtNullZeichen", QString(8, QChar(0))},
        {"Leerzeichen", QStringLiteral(" ")},
    };
    return faelle;
}

class KennungText : public ::testing::TestWithParam<KennungFall> {};

TEST_P(KennungText, KommtUnveraendertZurueck)
{
    const QString& text = GetParam().text;
    const TKennung k(text);
    EXPECT_EQ(k.toString(), text);
    EXPECT_EQ(k.size(), text.size());
    // No text in the list is empty, and eight NUL characters must not be taken for an empty id
    // either.
    EXPECT_FALSE(k.isEmpty());
    TKennung::Puffer puffer;
    // The view is compared while both the id and puffer are still in scope, since it may refer to
    // either.
    EXPECT_EQ(k.ansicht(puffer), QStringView(text));
    EXPECT_EQ(TKennung(QStringView(text)), k);
}

TEST_P(KennungText, KopienSindWerte)
{
    const QString& text = GetParam().text;
    TKennung original(text);
    TKennung kopie = original;
    TKennung zugewiesen;
    zugewiesen = original;
    EXPECT_EQ(kopie, original);
    EXPECT_EQ(qHash(kopie, 7), qHash(original, 7));
    // Clearing the original after the copies were made shows that they do not depend on its
    // storage.
    original.clear();
    EXPECT_TRUE(original.isEmpty());
    EXPECT_EQ(kopie.toString(), text);
    EXPECT_EQ(zugewiesen.toString(), text);

    TKennung bewegt = std::move(kopie);
    EXPECT_EQ(bewegt.toString(), text);
    zugewiesen = std::move(bewegt);
    EXPECT_EQ(zugewiesen.toString(), text);
    // Self-assignment must not release the id's own block before reading from it; the long texts
    // exercise that path.
    zugewiesen = zugewiesen;
    EXPECT_EQ(zugewiesen.toString(), text);
}

// Each text equals only itself, and equal ids made apart hash alike, with
// any seed; a hash table keyed by ids finds every one of them.
TEST(Kennung, GleichheitUndHashFolgenDemText)
{
    QHash<TKennung, int> tabelle;
    const auto& faelle = Faelle();
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const TKennung a(faelle[i].text);
        // Every text meets every other, so the list must stay free of duplicates; a repeated text
        // would break i == j here and the table size below.
        for (std::size_t j = 0; j < faelle.size(); ++j)
            EXPECT_EQ(a == TKennung(faelle[j].text), i == j) << faelle[i].name << " / " << faelle[j].name;
        for (std::size_t seed : {std::size_t(0), std::size_t(1), std::size_t(0x9E3779B9)})
            EXPECT_EQ(qHash(a, seed), qHash(TKennung(faelle[i].text), seed)) << faelle[i].name;
        tabelle.insert(a, static_cast<int>(i));
    }
    EXPECT_EQ(tabelle.size(), static_cast<qsizetype>(faelle.size()));
    // Stored values are indexes from 0 up, so -1 can only mean a missing id.
    for (std::size_t i = 0; i < faelle.size(); ++i)
        EXPECT_EQ(tabelle.value(TKennung(faelle[i].text), -1), static_cast<int>(i)) << faelle[i].name;
    EXPECT_FALSE(tabelle.contains(TKennung()));
}

// The Latin-1 form gives the same id as the UTF-16 form of the same text,
// also for characters from U+0080 up.
TEST(Kennung, Latin1WieUtf16)
{
    // The byte F6 is one Latin-1 character and must become U+00F6. The escape ends by itself
    // because r is not a hex digit.
    for (const char* text : {"AbCd1234", "Ab3", "123456789AB", "J\xF6rg"}) {
        const QLatin1StringView latin1(text);
        EXPECT_EQ(TKennung(latin1), TKennung(QString(latin1))) << text;
        EXPECT_EQ(TKennung(latin1).toString(), QString(latin1)) << text;
    }
}

TEST(Kennung, LeereKennung)
{
    const TKennung leer;
    EXPECT_TRUE(leer.isEmpty());
    EXPECT_EQ(leer.size(), 0);
    EXPECT_TRUE(leer.toString().isEmpty());
    // A null QString and an empty one must both equal the default id, and hash like it.
    EXPECT_EQ(TKennung(QString()), leer);
    EXPECT_EQ(TKennung(QStringLiteral("")), leer);
    EXPECT_EQ(qHash(TKennung(QString())), qHash(leer));
    EXPECT_FALSE(TKennung(QStringLiteral("a")) == leer);
    TKennung gesetzt(QStringLiteral("123456789AB"));
    // The old text has 11 units and so its own block, which the assignment of an empty id has to
    // give up.
    gesetzt = leer;
    EXPECT_TRUE(gesetzt.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kennungen, KennungText, ::testing::ValuesIn(Faelle()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
