// The clean-up at start removes only the write path's own leftovers, and
// only when no other instance runs.
#include "app/einzelinstanz.h"
#include "app/startaufraeumen.h"

#include "dateihilfe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every file below the folder, relative to it, sorted.
QStringList Alle(const QString& ordner)
{
    QStringList namen;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        namen << QDir(ordner).relativeFilePath(it.next());
    // QDirIterator promises no order, so the names are sorted before two listings are compared.
    namen.sort();
    return namen;
}

// The lock folder and the data folder are separate temporary folders, so whatever is created in
// the first cannot turn up in the listing of the second.
struct Startaufraeumen : ::testing::Test {
    QTemporaryDir sperren;
    QTemporaryDir daten;
    QString ordner;

    void SetUp() override
    {
        ordner = daten.path() + QLatin1Char('/');
        // Three names end in "~tav-" plus six letters or digits and count as leftovers. The near
        // misses must stay: "abc" is too short, "XXXXXX" lacks the marker, and
        // "notiz.~tav-123456.txt" does not end after the six characters.
        for (const char* name : {"termine.dat", "termine.dat.~tav-a1B2c3", "settings41.ini.~tav-Zz0099",
                                 "user/settings41.ini.~tav-q1w2e3", "user/settings41.ini", "Todo.txt.~tav-abc",
                                 "Todo.txt.XXXXXX", "notiz.~tav-123456.txt", "2015-03-01.txt"})
            TestdateiSchreiben(ordner + QLatin1String(name), "x");
    }
};

TEST_F(Startaufraeumen, AlleinEntferntNurDieResteDesSchreibwegs)
{
    Einzelinstanz instanz(sperren.path());
    ASSERT_EQ(instanz.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
    // A folder and a link with a temporary name are left alone.
    ASSERT_TRUE(QDir().mkpath(ordner + "ordner.~tav-a1b2c3"));
    ASSERT_TRUE(QFile::link(ordner + "termine.dat", ordner + "link.~tav-a1b2c3"));

    // Nine files less three leftovers leave six, and the link makes seven names. The folder is
    // checked separately because the listing takes files, not folders.
    EXPECT_EQ(StartResteEntfernen(&instanz, ordner), 3);
    EXPECT_EQ(Alle(ordner), (QStringList{"2015-03-01.txt", "Todo.txt.XXXXXX", "Todo.txt.~tav-abc", "link.~tav-a1b2c3",
                                         "notiz.~tav-123456.txt", "termine.dat", "user/settings41.ini"}));
    EXPECT_TRUE(QFileInfo(ordner + "ordner.~tav-a1b2c3").isDir());
}

TEST_F(Startaufraeumen, OhneAlleinigeSperreBleibtAlles)
{
    const QStringList vorher = Alle(ordner);
    Einzelinstanz erste(sperren.path());
    ASSERT_EQ(erste.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
    Einzelinstanz zweite(sperren.path());
    // The first instance stays in scope to the end of the test, so the second one keeps its answer
    // that another is running.
    ASSERT_EQ(zweite.Beanspruchen(), Einzelinstanz::Ergebnis::AndereLaeuft);

    struct Fall {
        const char* name;
        const Einzelinstanz* instanz;
    };
    // Both ways of not holding the lock: an instance that was refused it, and a null pointer for a
    // start without any lock.
    const Fall faelle[] = {
        {"eine andere Instanz laeuft", &zweite},
        {"mehrere Instanzen erlaubt, ohne Sperre", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(StartResteEntfernen(f.instanz, ordner), 0);
        EXPECT_EQ(Alle(ordner), vorher);
    }
}

}  // namespace
