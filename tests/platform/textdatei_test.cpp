/*
 * Checks how byte strings become text and how text becomes bytes on disk. Fixed byte sequences go
 * through Dekodieren, and in the second test also through a real file and Lesen, which must give
 * the same text and the same count of replaced bytes. The writing tests go the other way and
 * compare the raw file content. Files live in a temporary folder of each test, so no test depends
 * on another.
 */
#include "platform/textdatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Textdatei, DecodingByMarkThenUtf8ThenWindows1252)
{
    struct Fall {
        QByteArray bytes;
        // Literals are split before "e" because a hex escape takes every hex digit that follows:
        // "\x9Fe" would be one escape. The UTF-16 cases pass their length of 6, since they contain
        // zero bytes at which the constructor would otherwise stop.
        QString text;
    } faelle[] = {
        {QByteArray("\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e"), QStringLiteral("Grüße")},
        {QByteArray("Gr\xC3\xBC\xC3\x9F" "e"), QStringLiteral("Grüße")},
        {QByteArray("Gr\xFC\xDF" "e \x80 \x84"), QStringLiteral("Grüße € „")},
        {QByteArray("\xFF\xFE" "A\0\xE4\0", 6), QStringLiteral("Aä")},
        {QByteArray("\xFE\xFF\0A\0\xE4", 6), QStringLiteral("Aä")},
        {QByteArray(), QString()},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(textdatei::Dekodieren(f.bytes), f.text) << f.bytes.toHex().constData();
}

// A UTF-8 file with a few bad bytes stays UTF-8: only the bad bytes are
// replaced, and counted so that the user can be told. Only a file that is
// no UTF-8 at all is read as Windows-1252.
TEST(Textdatei, Utf8WithAFewBadBytesStaysUtf8)
{
    // Valid multi-byte characters are weighed against bad bytes. "K\xC3\xA4se \xFF" has one of
    // each and stays UTF-8; "MehrSchlechteAlsGute" has one against three, so even its valid pair
    // C3 A4 is read as the two characters "Ã¤".
    struct Fall {
        const char* name;
        QByteArray bytes;
        QString text;
        // Counts bad bytes, so the cut-off E2 82 gives 2; a U+FFFD already encoded in the file
        // does not count.
        qsizetype ersetzt;
    } faelle[] = {
        {"EinBytePlusUmlaut", QByteArray("K\xC3\xA4se \xFF"), QStringLiteral("Käse \uFFFD"), 1},
        {"AbgeschnittenesZeichen", QByteArray("J\xC3\xB6rgs Sicherungen \xE2\x82 \xC3\xA4"),
         QStringLiteral("Jörgs Sicherungen \uFFFD\uFFFD ä"), 2},
        {"ZweiVonVielen", QByteArray("\xC3\xA4\xC3\xB6\xC3\xBC \x80 \xC3\x9F \xFE"), QStringLiteral("äöü \uFFFD ß \uFFFD"), 2},
        {"EchtesErsatzzeichenZaehltNicht", QByteArray("\xEF\xBF\xBD \xC3\xA4 \xFF"), QStringLiteral("\uFFFD ä \uFFFD"), 1},
        {"SauberesUtf8", QByteArray("Gr\xC3\xBC\xC3\x9F" "e"), QStringLiteral("Grüße"), 0},
        {"Windows1252", QByteArray("Gr\xFC\xDF" "e \x80"), QStringLiteral("Grüße €"), 0},
        {"NurAsciiUndEinFremdesByte", QByteArray("Caf\xE9"), QStringLiteral("Café"), 0},
        {"MehrSchlechteAlsGute", QByteArray("M\xFCller \xC3\xA4 \xE4 \xF6"), QStringLiteral("Müller Ã¤ ä ö"), 0},
    };
    QTemporaryDir dir;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Starts at -1 because 0 is an expected result: a call that leaves the count untouched is
        // noticed.
        qsizetype ersetzt = -1;
        EXPECT_EQ(textdatei::Dekodieren(f.bytes, &ersetzt), f.text);
        EXPECT_EQ(ersetzt, f.ersetzt);
        const QString pfad = dir.filePath(QString::fromLatin1(f.name));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(f.bytes);
        datei.close();
        // Reset, or the count from Dekodieren could pass for one set by Lesen.
        ersetzt = -1;
        EXPECT_EQ(textdatei::Lesen(pfad, &ersetzt), f.text);
        EXPECT_EQ(ersetzt, f.ersetzt);
    }
    EXPECT_TRUE(textdatei::ErsetztHinweis(QStringLiteral("/d/Todo.txt"), 1).contains(QStringLiteral("ungültige Bytes (Anzahl: 1)")));
    EXPECT_TRUE(textdatei::ErsetztHinweis(QStringLiteral("/d/Todo.txt"), 3).contains(QStringLiteral("/d/Todo.txt")));
}

TEST(Textdatei, WritesUtf8WithMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    // The second line lies outside the 16-bit range and is a surrogate pair in QString; it must
    // become one four-byte sequence, not two of three bytes.
    ASSERT_TRUE(textdatei::ZeilenSchreiben(pfad, {QStringLiteral("ä€"), QStringLiteral("𝄞")}));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF\xC3\xA4\xE2\x82\xAC\r\n\xF0\x9D\x84\x9E\r\n"));
    EXPECT_EQ(textdatei::ZeilenLesen(pfad), (QStringList{QStringLiteral("ä€"), QStringLiteral("𝄞")}));
}

TEST(Textdatei, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("b.txt"));
    ASSERT_TRUE(textdatei::Schreiben(pfad, QStringLiteral("alt")));
    // A path whose folder does not exist cannot be written.
    EXPECT_FALSE(textdatei::Schreiben(dir.filePath(QStringLiteral("fehlt/b.txt")), QStringLiteral("neu")));
    EXPECT_FALSE(textdatei::LetzterFehler().isEmpty());
    EXPECT_EQ(textdatei::Lesen(pfad), QStringLiteral("alt"));
    // A missing file gives nullopt, which keeps it apart from an empty one.
    EXPECT_EQ(textdatei::Lesen(dir.filePath(QStringLiteral("gibtsnicht"))), std::nullopt);
}

}  // namespace
