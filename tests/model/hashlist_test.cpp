/*
 * Exercises THashList, a map from strings to data in which each bucket holds a binary search tree.
 * Lists with one bucket expose the tree shape, so the order of visits and the effect of deletions
 * can be checked exactly. Other tests cover errors, release of held data and removal by value. The
 * last one runs random operations side by side with std::map and compares results and count along
 * the way and the whole content at the end.
 */
#include "model/hashlist.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Makes distinct pointer values that are only stored and compared, never dereferenced. The tests
// use numbers above 0, since GetData answers nullptr for an absent key.
void* zeiger(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

TEST(HashList, DefaultHashAndCompare)
{
    EXPECT_EQ(DefaultHash(QStringLiteral("abc")), 370147431);
    EXPECT_EQ(DefaultHash(QString()), 0);
    // Many large characters must not push the result below zero.
    EXPECT_GE(DefaultHash(QString(200, QChar(0xFFFF))), 0);
    EXPECT_LT(DefaultCompare(QStringLiteral("ab"), QStringLiteral("abc")), 0);
    EXPECT_LT(DefaultCompare(QStringLiteral("B"), QStringLiteral("a")), 0);  // ordinal, case-sensitive
    EXPECT_EQ(DefaultCompare(QStringLiteral("x"), QStringLiteral("x")), 0);
}

TEST(HashList, ErrorsNameTheKeyAndChangeNothing)
{
    THashList<> l(7);
    l.Add(QStringLiteral("03.05.2014"), zeiger(1));
    try {
        l.Add(QStringLiteral("03.05.2014"), zeiger(2));
        FAIL() << "duplicate accepted";
    } catch (const EHashList& e) {
        EXPECT_EQ(e.Nachricht, QStringLiteral("Duplicate hash list entry: 03.05.2014"));
    }
    EXPECT_EQ(l.Count(), 1);
    // The first pointer is still there: a rejected duplicate does not overwrite the stored data.
    EXPECT_EQ(l.GetData(QStringLiteral("03.05.2014")), zeiger(1));
    try {
        l.Remove(QStringLiteral("nie"));
        FAIL() << "missing key removed";
    } catch (const EHashList& e) {
        EXPECT_EQ(e.Nachricht, QStringLiteral("Tried to remove invalid node: nie"));
        EXPECT_STREQ(e.what(), "Tried to remove invalid node: nie");
    }
    EXPECT_EQ(l.Count(), 1);
}

TEST(HashList, FindLeavesDataAloneWhenMissing)
{
    THashList<> l(3);
    l.Add(QStringLiteral("a"), zeiger(5));
    void* p = zeiger(9);
    EXPECT_FALSE(l.Find(QStringLiteral("b"), p));
    // On a miss the output argument keeps its old value, so callers have to check the return
    // value.
    EXPECT_EQ(p, zeiger(9));
    EXPECT_TRUE(l.Find(QStringLiteral("a"), p));
    EXPECT_EQ(p, zeiger(5));
    EXPECT_EQ(l.GetData(QStringLiteral("b")), nullptr);
}

TEST(HashList, ClearReleasesTheHoldOnly)
{
    THashList<std::shared_ptr<int>> l(11);
    auto daten = std::make_shared<int>(42);
    l.Add(QStringLiteral("x"), daten);
    l.Add(QStringLiteral("y"), daten);
    // One reference here and one in each of the two entries. Clear must bring the count back to 1
    // without harming the shared object.
    EXPECT_EQ(daten.use_count(), 3);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
    EXPECT_FALSE(l.Has(QStringLiteral("x")));
    EXPECT_FALSE(l.Has(QStringLiteral("y")));
    EXPECT_EQ(daten.use_count(), 1);
    EXPECT_EQ(*daten, 42);
    l.Add(QStringLiteral("x"), daten);  // the buckets stay usable
    EXPECT_TRUE(l.Has(QStringLiteral("x")));
}

// One bucket makes the whole list a single tree whose shape the test knows.
QStringList preorder(THashList<>& l)
{
    QStringList keys;
    // Returning true continues the walk. Each node is visited before its left and then its right
    // subtree.
    l.Iterate(nullptr, [&](void*, const QString& s, void*&) {
        keys << s;
        return true;
    });
    return keys;
}

TEST(HashList, DeletionAlternatesSuccessorAndPredecessor)
{
    THashList<> l(1);
    // This insertion order gives a full tree: d at the root, b and f below it, and a, c, e, g as
    // leaves. Each node removed below therefore has two children and needs a replacement from one
    // of its subtrees.
    for (const char* k : {"d", "b", "f", "a", "c", "e", "g"})
        l.Add(QString::fromLatin1(k), zeiger(1));
    EXPECT_EQ(preorder(l).join(QString()), QStringLiteral("dbacfeg"));
    l.Remove(QStringLiteral("d"));  // successor e takes the root
    EXPECT_EQ(preorder(l).join(QString()), QStringLiteral("ebacfg"));
    l.Remove(QStringLiteral("e"));  // predecessor c takes the root
    EXPECT_EQ(preorder(l).join(QString()), QStringLiteral("cbafg"));
    EXPECT_EQ(l.Count(), 5);
}

TEST(HashList, IterationOrderStopAndReverseLookup)
{
    THashList<> l(1);
    // The tree has m at the root, c on its left with a below it, and x on its right. Pre-order is
    // m, c, a, x.
    for (const char* k : {"m", "c", "x", "a"})
        l.Add(QString::fromLatin1(k), zeiger(k[0] == 'x' || k[0] == 'a' ? 7 : 1));
    QString s = QStringLiteral("unverändert");
    EXPECT_FALSE(l.FindData(zeiger(99), s));
    EXPECT_EQ(s, QStringLiteral("unverändert"));
    EXPECT_TRUE(l.FindData(zeiger(7), s));
    EXPECT_EQ(s, QStringLiteral("a"));  // pre-order meets a (left) before x (right)

    int besucht = 0;
    // The first call returns false, as 1 < 1 does not hold, and the walk must end there.
    l.Iterate(nullptr, [&](void*, const QString&, void*&) { return ++besucht < 1; });
    EXPECT_EQ(besucht, 1);

    struct Zaehler {
        int n = 0;
        bool zaehlen(void* u, const QString&, void*& p)
        {
            EXPECT_EQ(u, this);
            p = zeiger(3);
            return ++n > 0;
        }
    } z;
    // The first argument is handed to the callback as u, the second is the object the method is
    // called on. Both are z here, which the check against this relies on.
    l.IterateMethod(&z, &z, &Zaehler::zaehlen);
    EXPECT_EQ(z.n, 4);
    EXPECT_EQ(l.GetData(QStringLiteral("x")), zeiger(3));  // the callback changed the data
}

TEST(HashList, RemoveDataDeletesEveryNodeHoldingIt)
{
    // Two buckets for 200 keys make large trees, so entries are removed from many places in them.
    THashList<> l(2);
    for (int i = 0; i < 200; ++i)
        l.Add(QString::number(i), zeiger(i % 3 == 0 ? 1 : 2));
    l.RemoveData(zeiger(1));
    // The multiples of 3 from 0 to 198 are 67 numbers, which leaves 133.
    EXPECT_EQ(l.Count(), 200 - 67);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(l.Has(QString::number(i)), i % 3 != 0) << i;
    // Data that no entry holds is no error, unlike a missing key in Remove.
    l.RemoveData(zeiger(77));
    EXPECT_EQ(l.Count(), 133);
}

TEST(HashList, MatchesStdMapUnderRandomSequence)
{
    // The fixed seed makes a failure repeatable. The generator is shared by the three rounds, so
    // each bucket count gets its own sequence.
    QRandomGenerator zufall(20140503);
    // From a single tree, through several keys per bucket, to far more buckets than the 600
    // possible keys.
    for (int buckets : {1, 13, 100000}) {
        THashList<> l(buckets);
        std::map<QString, std::uintptr_t> m;
        for (int schritt = 0; schritt < 30000; ++schritt) {
            const QString key = QString::number(zufall.bounded(600));
            const auto wert = static_cast<std::uintptr_t>(zufall.bounded(1, 5));
            switch (zufall.bounded(4)) {
            case 0:
                if (m.count(key)) {
                    EXPECT_THROW(l.Add(key, zeiger(wert)), EHashList);
                } else {
                    l.Add(key, zeiger(wert));
                    m[key] = wert;
                }
                break;
            case 1:
                if (m.count(key)) {
                    EXPECT_EQ(l.Remove(key), zeiger(m[key]));
                    m.erase(key);
                } else {
                    EXPECT_THROW(l.Remove(key), EHashList);
                }
                break;
            case 2: {
                void* p = nullptr;
                ASSERT_EQ(l.Find(key, p), m.count(key) == 1) << key.toStdString();
                if (m.count(key)) {
                    ASSERT_EQ(p, zeiger(m[key]));
                }
                break;
            }
            default:
                // Reached in about one of 2000 steps, or some 15 times per round. RemoveData drops
                // around a quarter of the entries, so running it often would keep the list small.
                if (zufall.bounded(500) == 0) {
                    l.RemoveData(zeiger(wert));
                    std::erase_if(m, [&](const auto& e) { return e.second == wert; });
                }
                ASSERT_EQ(l.Has(key), m.count(key) == 1);
            }
            ASSERT_EQ(l.Count(), static_cast<int>(m.size()));
        }
        std::map<QString, std::uintptr_t> gesehen;
        l.Iterate(nullptr, [&](void*, const QString& s, void*& p) {
            gesehen[s] = reinterpret_cast<std::uintptr_t>(p);
            return true;
        });
        // Also catches lost entries and wrong data under keys that the random steps did not look
        // up again.
        EXPECT_EQ(gesehen, m);
    }
}

}  // namespace
