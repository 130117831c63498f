#include "model/feiertage.h"
#include "model/stringtabelle.h"
#include "platform/datum.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Bytes of a literal with embedded zero bytes (without the final one).
template <std::size_t N>
QByteArray roh(const char (&s)[N])
{
    // The length is passed explicitly because a QByteArray built from the pointer alone would end
    // at the first zero byte.
    return QByteArray(s, static_cast<qsizetype>(N - 1));
}

TEST(StringTabelle, StreamRoundTripAndOutsideCells)
{
    StringTabelle t;
    t.ZeileAnhaengen({QStringLiteral("Name"), QStringLiteral("Datum")});
    t.ZeileAnhaengen({QStringLiteral("Buß- und Bettag"), QStringLiteral("22.11"), QStringLiteral("We-")});
    const QByteArray stream = t.ZuStream();
    // The literals are split because a hex escape swallows all hex digits after it: \x01 followed
    // directly by B would be one escape. In the same way \0 before 22 would become an octal
    // number.
    EXPECT_EQ(stream, roh("Name\0Datum\x01" "Bu\xC3\x9F- und Bettag\0" "22.11\0We-\x01"));
    StringTabelle u;
    u.AusStream(stream);
    EXPECT_EQ(u.Zeilen(), 2);
    // The longest row sets the width, so the first row is one cell short.
    EXPECT_EQ(u.Spalten(), 3);
    EXPECT_EQ(u.Zelle(1, 0), QStringLiteral("Buß- und Bettag"));
    EXPECT_EQ(u.Zelle(0, 2), QString());  // short row
    EXPECT_EQ(u.Zelle(5, 0), QString());
    EXPECT_EQ(u.Zelle(-1, 0), QString());
    EXPECT_EQ(u.Zelle(0, -3), QString());
}

TEST(StringTabelle, DamagedStreamsReadAsFarAsSound)
{
    struct {
        const char* was;
        QByteArray stream;
        int zeilen;
        QString letzteZelle;
    } const faelle[] = {
        {"empty", QByteArray(), 0, {}},
        {"missing last terminator", roh("a\0b\x01" "c\0d"), 2, QStringLiteral("d")},
        {"cut inside a row", roh("a\0b\x01" "c\0"), 2, QStringLiteral("")},
        {"byte-order mark", roh("\xEF\xBB\xBFName\x01"), 1, QStringLiteral("Name")},
        {"only terminators", roh("\x01\x01\0\x01"), 3, QStringLiteral("")},
        {"invalid UTF-8", roh("\xFF\xFE\x01"), 1, QString(2, QChar(0xFFFD))},
    };
    // A separator opens a new cell even when the stream ends there, so the row cut after c ends in
    // an empty cell.
    for (const auto& f : faelle) {
        StringTabelle t;
        t.AusStream(f.stream);
        ASSERT_EQ(t.Zeilen(), f.zeilen) << f.was;
        if (f.zeilen > 0) {
            EXPECT_EQ(t.Zeile(f.zeilen - 1).last(), f.letzteZelle) << f.was;
        }
    }
}

TEST(StringTabelle, HugeCellsAreCut)
{
    QByteArray stream = "kopf\x01";
    // One byte per character, so the limit in bytes can be compared with the size of the QString.
    stream += QByteArray(3 * 1024 * 1024, 'x');
    stream += '\0';
    stream += "01.01\x01";
    StringTabelle t;
    t.AusStream(stream);
    ASSERT_EQ(t.Zeilen(), 2);
    EXPECT_EQ(t.Zelle(1, 0).size(), StringTabelle::MaxZellenBytes);
    // The rest of the long cell is skipped up to its separator, and the next cell keeps its
    // column.
    EXPECT_EQ(t.Zelle(1, 1), QStringLiteral("01.01"));
}

TEST(StringTabelle, StampChangesWithContent)
{
    StringTabelle a, b;
    // Even two empty tables differ, so a stamp also tells one table from another.
    EXPECT_NE(a.Stand(), b.Stand());
    const auto vorher = a.Stand();
    a.ZeileAnhaengen({QStringLiteral("x")});
    EXPECT_NE(a.Stand(), vorher);
}

// A damaged holiday file never stops a day from being built.
TEST(StringTabelle, BadHolidayFilesStillGiveAText)
{
    const QByteArray dateien[] = {
        QByteArray(),
        roh("Name\0Datum\0W\0V\0H\0Land\x01" "Neujahr\0" "01.0"),   // truncated
        roh("Name\x01Neujahr\x01" "Kurz\0" "01.01\x01"),            // short rows
        roh("\xEF\xBB\xBFName\0Datum\0W\0V\0H\0Land\x01" "Neujahr\0" "01.01\0" "0\0" "0\0\0" "1\x01"),
        roh("H\x01X\0" "31.02\0" "0\0" "0\0\0" "1\x01" "Y\0" "01.01\0Mo\0zwei\0\0" "1\x01"),  // no such date, bad offset
        roh("H\x01X\0Easter\0\0\0\0" "1\x01" "Y\0" "99.99\0\xFF\0\xFF\0\0" "1"),
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.path() + QLatin1Char('/');
    for (const QByteArray& inhalt : dateien) {
        for (const char* name : {"Land.hol", "additional.hol"}) {
            QFile f(pfad + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(inhalt);
        }
        FeiertageLaden(pfad, QStringLiteral("Land.hol"), 0, QStringLiteral("1111"), QStringLiteral("1111"));
        // Serial 45000 is 15 March 2023. The 366 days from there take in 29 February 2024, so
        // every day and month occurs once.
        for (int d = 45000; d < 45000 + 366; ++d)
            (void)FeiertagsText(d);
    }
    // The last file's Easter row (empty shift and offset cells) still shows,
    // once from the country table and once from the additional one.
    EXPECT_EQ(FeiertagsText(datum::AusDatum(QDate(2014, 4, 20))), QStringLiteral("X X "));
    // FeiertagsText takes no table, it reads shared ones, so the damaged rows must not stay for
    // later tests.
    FeiertagsTabellenErzeugen();
}

// A holiday file larger than the limit is refused whole, at the start as
// anywhere: its table stays empty and the reason names the file, instead of
// a table made of the first megabytes of something that is no holiday file.
TEST(StringTabelle, DateiUeberDerGrenzeWirdAbgelehnt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.path() + QLatin1Char('/');
    const QByteArray zeile = roh("Valentinstag\0" "14.02\0" "0\0" "0\0\0" "1\x01");
    struct Fall {
        qint64 groesse;
        bool gelesen;
    };
    for (const Fall fall : {Fall{StringTabelle::MaxDateiBytes, true}, Fall{StringTabelle::MaxDateiBytes + 1, false}}) {
        QByteArray inhalt = roh("Name\0Datum\0W\0V\0H\0Alle\x01");
        while (inhalt.size() + zeile.size() <= fall.groesse)
            inhalt += zeile;
        inhalt += QByteArray(fall.groesse - inhalt.size(), ' ');
        for (const char* name : {"Land.hol", "additional.hol"}) {
            QFile f(pfad + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(inhalt), fall.groesse);
        }

        StringTabelle t;
        QString grund;
        EXPECT_EQ(t.Laden(pfad + QStringLiteral("Land.hol"), &grund), fall.gelesen) << fall.groesse;
        EXPECT_EQ(t.Zeilen() > 1, fall.gelesen) << fall.groesse;
        EXPECT_EQ(grund.contains(QStringLiteral("größer als 4 MB")), !fall.gelesen) << grund.toStdString();

        const QStringList gruende =
            FeiertageLaden(pfad, QStringLiteral("Land.hol"), 0, QStringLiteral("0000"), QStringLiteral("1"));
        EXPECT_EQ(gruende.size(), fall.gelesen ? 0 : 2) << fall.groesse;
        EXPECT_EQ(FeiertagsTabelle.Zeilen() > 1, fall.gelesen);
        EXPECT_EQ(ZusatzFeiertagsTabelle.Zeilen() > 1, fall.gelesen);
        if (!fall.gelesen) {
            EXPECT_TRUE(gruende[0].contains(QStringLiteral("additional.hol"))) << gruende[0].toStdString();
            EXPECT_TRUE(gruende[1].contains(QStringLiteral("Land.hol"))) << gruende[1].toStdString();
        }
    }
    FeiertagsTabellenErzeugen();
}

// Many rows on one day and many days: a day's text lists its rows in table
// order, each once, also where a row's date of the year before or after
// falls on the same day.
TEST(StringTabelle, TagestextNachTabellenordnung)
{
    StringTabelle zusatz;
    zusatz.ZeileAnhaengen({QStringLiteral("Name"), QStringLiteral("Datum")});
    for (int i = 0; i < 3000; ++i)
        zusatz.ZeileAnhaengen({QStringLiteral("T%1").arg(i), QStringLiteral("%1.%2").arg(i % 28 + 1).arg(i % 12 + 1),
                               QStringLiteral("0"), QStringLiteral("0")});
    FeiertagsAuswahl auswahl;
    auswahl.zusatz = &zusatz;
    auswahl.zusatzFlags = QString(3000, QLatin1Char('1'));
    QString erwartet;
    for (int i = 0; i < 3000; ++i)
        if (i % 28 + 1 == 5 && i % 12 + 1 == 5)
            erwartet += QStringLiteral("T%1 ").arg(i);
    ASSERT_FALSE(erwartet.isEmpty());
    EXPECT_EQ(FeiertagsText(datum::AusDatum(QDate(2027, 5, 5)), auswahl), erwartet);
    EXPECT_EQ(FeiertagsText(datum::AusDatum(QDate(2027, 3, 29)), auswahl), QString());
}

}  // namespace
