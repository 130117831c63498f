/*
 * Checks how text files are decoded and written. Byte arrays go straight into the decoder, while
 * the write tests use a temporary folder and compare raw bytes as well as the text read back. A
 * failed write must report an error and leave other files alone.
 */
#include "platform/textdatei.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Textdatei, DecodingByMarkThenUtf8ThenWindows1252)
{
    // The third case is not valid UTF-8, so it falls back to Windows-1252, where 0x80 is €. The
    // UTF-16 cases give their length because they contain zero bytes.
    struct Fall {
        QByteArray bytes;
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

TEST(Textdatei, WritesUtf8WithMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(textdatei::ZeilenSchreiben(pfad, {QStringLiteral("ä€"), QStringLiteral("𝄞")}));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every line ends in CR LF, the last one too, yet reading gives no extra empty line.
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
    EXPECT_EQ(textdatei::Lesen(dir.filePath(QStringLiteral("gibtsnicht"))), std::nullopt);
}

}  // namespace
