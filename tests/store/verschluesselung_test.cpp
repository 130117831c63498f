/*
 * Checks the password encryption of texts against fixed OpenSSL results and through round trips.
 * An encrypted text is itself a string: 8 characters of salt, 16 code units holding one counter
 * byte each, then one code unit for each code unit of the plain text. Verschluesseln takes salt
 * and counter from the caller, which makes fixed answers possible, while KEncrypt picks new ones
 * on each call. KDecrypt needs only the string and the password, since it reads salt and counter
 * from the first 24 code units.
 */
#include "store/verschluesselung.h"
#include "store/codec.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

using verschluesselung::Zaehlerblock;

// Turns 32 hex digits into the 16 counter bytes. The size check is an EXPECT because ASSERT cannot
// be used in a function that returns a value; with shorter input the loop stops early and the
// remaining bytes stay zero.
Zaehlerblock Block(const char* hex)
{
    const QByteArray b = QByteArray::fromHex(hex);
    Zaehlerblock z{};
    EXPECT_EQ(b.size(), 16);
    for (int i = 0; i < 16 && i < b.size(); ++i)
        z[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(b[i]);
    return z;
}

// Hex text of the expected encrypted string: the salt's code units, each
// counter byte as one code unit, then the ciphertext bytes as they are.
QString ErwartetesHex(const QString& salz, const char* zaehlerHex, const char* chiffratHex)
{
    QString hex = StrToHexString(salz);
    const QByteArray z = QByteArray::fromHex(zaehlerHex);
    // Each counter byte becomes a code unit with a zero high byte, written low byte first: 0x0A
    // gives "0A00". Padding to two digits keeps small values aligned.
    for (const char b : z)
        hex += QStringLiteral("%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')).toUpper()
            + QStringLiteral("00");
    // Two ciphertext bytes share one code unit, low byte first, so their hex text already has the
    // order that StrToHexString produces.
    return hex + QLatin1String(chiffratHex);
}

// Known answers made with the OpenSSL command line tools: the key is
// `openssl dgst -sha256` over the UTF-16LE bytes of salt + password, the
// ciphertext `openssl enc -aes-256-ctr -K <key> -iv <counter>` over the
// UTF-16LE bytes of the text.
TEST(TextEncryption, KnownAnswers)
{
    struct Fall {
        const char* name;
        QString text;
        QString passwort;
        QString salz;
        const char* zaehler;
        const char* chiffrat;
    };
    // The counter is one 16-byte big-endian number that grows by one per 16-byte block. In the
    // first case the text has 37 code units, or 74 bytes, and needs five blocks; the counter ends
    // in 0DFFFF for the first block and in 0E0000 for the second. In the third case the carry
    // comes with the third block, from 44FFFFFF to 45000000.
    const Fall faelle[] = {
        {"umlauts, emoji, five blocks, counter carries across two bytes",
         QStringLiteral("Grüße aus Köln \U0001F600 – Termin am Montag!"), QStringLiteral("Geheim€ä"),
         QStringLiteral("AbCdEf12"), "000102030405060708090A0B0C0DFFFF",
         "1BAC1B1E0C80D915198A25D0220D401032C4314C797F4C58FBDBFADBF60662AA6B56B69BE530D0E88DDCB066011A983CA4"
         "FCBDFB99B9216E862E0324391BE38FA9A87322528CE458464B"},
        {"empty password, the counter wraps around all sixteen bytes",
         QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz"), QString(), QStringLiteral("z9Y8x7W6"),
         "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
         "9BBEC254E4778A490ABCC6F9A13BB9F1395BDC9DE96705A33FF02A4DF529CEC64A5D56D7D227849A55269E60E9A6B032"
         "E6A20158A4572C9C0ED7F3A72C5A9A50BBE9BB7CB9753262"},
        {"lone surrogates, counter carries across three bytes",
         QStringLiteral("Lone ") + QChar(0xD800) + QStringLiteral(" and ") + QChar(0xDFFF) + QStringLiteral(" here!"),
         QStringLiteral("pw"), QStringLiteral("Q1w2E3r4"), "0123456789ABCDEF0011223344FFFFFE",
         "F042B0C7E801ADD394FDF27C9C1BB9FF61F0A267995A7F07C15FC0400D70A30EE91B49D0"},
        {"empty text", QString(), QStringLiteral("pw"), QStringLiteral("Q1w2E3r4"),
         "00000000000000000000000000000000", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString geheim = verschluesselung::Verschluesseln(f.text, f.passwort, f.salz, Block(f.zaehler));
        // Counter mode needs no padding, so the length grows by exactly the 24 leading units. The
        // first text goes from 37 to 61, with its emoji counting as two.
        EXPECT_EQ(geheim.size(), 24 + f.text.size());
        EXPECT_EQ(StrToHexString(geheim), ErwartetesHex(f.salz, f.zaehler, f.chiffrat));
        // Decryption reads salt and counter from the string itself.
        const auto klar = KDecrypt(HexStringToStr(ErwartetesHex(f.salz, f.zaehler, f.chiffrat)), f.passwort);
        ASSERT_TRUE(klar.has_value());
        EXPECT_EQ(*klar, f.text);
    }
}

TEST(TextEncryption, RoundTrips)
{
    // Lone surrogates and U+FFFF are not valid text, yet they must come back unchanged. That works
    // only if the code units are encrypted as they are, without a detour through UTF-8.
    const QString texte[] = {
        QString(),
        QStringLiteral("A"),
        QStringLiteral("Grüße, Ärger, Öl, Übung, ß"),
        QStringLiteral("\U0001F600\U0001D11E Noten und Gesichter \U00020BB7"),
        QString(QChar(0xDBFF)) + QStringLiteral("x") + QChar(0xDC00),
        QString(1000, QChar(0xFFFF)),
    };
    const QString passwort = QStringLiteral("Pässwort \U0001F511");
    for (const QString& text : texte) {
        const QString geheim = KEncrypt(text, passwort);
        ASSERT_EQ(geheim.size(), 24 + text.size());
        const QString salz = geheim.left(8);
        for (const QChar c : salz)
            EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 0x80) << salz.toStdString();
        // A counter unit holds a single byte, so its value stays below 256.
        for (int i = 8; i < 24; ++i)
            EXPECT_LT(geheim.at(i).unicode(), 256);
        // KDecrypt returns an optional, and an empty one would compare unequal even to the empty
        // text.
        EXPECT_EQ(KDecrypt(geheim, passwort), text);
        // Through its hex text, as callers store and send it.
        EXPECT_EQ(KDecrypt(HexStringToStr(StrToHexString(geheim)), passwort), text);
    }
}

TEST(TextEncryption, FreshSaltAndCounterEveryTime)
{
    const QString text = QStringLiteral("derselbe Text");
    const QString a = KEncrypt(text, QStringLiteral("pw"));
    const QString b = KEncrypt(text, QStringLiteral("pw"));
    EXPECT_NE(a, b);
    // Salt and counter are compared separately, since a difference in just one of them would
    // already make the whole strings differ. Repeating both under one password would repeat the
    // key stream.
    EXPECT_NE(a.left(8), b.left(8));
    EXPECT_NE(a.mid(8, 16), b.mid(8, 16));
    EXPECT_EQ(KDecrypt(a, QStringLiteral("pw")), text);
    EXPECT_EQ(KDecrypt(b, QStringLiteral("pw")), text);
}

TEST(TextEncryption, ShortTextFailsAndWrongPasswordGivesOtherText)
{
    const QString geheim = KEncrypt(QStringLiteral("Hallo Welt"), QStringLiteral("richtig"));
    // 23 code units are one short of salt plus counter, so there is nothing to decrypt with and no
    // value is returned.
    EXPECT_FALSE(KDecrypt(geheim.left(23), QStringLiteral("richtig")).has_value());
    EXPECT_FALSE(KDecrypt(QString(), QStringLiteral("richtig")).has_value());
    // Exactly 24 units are complete and stand for an empty text, which is a value and not a
    // failure.
    const auto leer = KDecrypt(geheim.left(24), QStringLiteral("richtig"));
    ASSERT_TRUE(leer.has_value());
    EXPECT_TRUE(leer->isEmpty());

    // A wrong password is not reported: the result has a value of the right length, 10, but
    // different content. Callers have to judge the text itself.
    const auto falsch = KDecrypt(geheim, QStringLiteral("falsch"));
    ASSERT_TRUE(falsch.has_value());
    EXPECT_EQ(falsch->size(), 10);
    EXPECT_NE(*falsch, QStringLiteral("Hallo Welt"));
}

}  // namespace
