/*
 * Turns a text and a password into one self-contained string and back, using OpenSSL for hashing
 * and the cipher. KEncrypt draws the random parts and hands them to Verschluesseln, which builds
 * header and ciphertext. KDecrypt cuts the same header apart, derives the same key and runs the
 * same cipher step again. Both directions meet in Schluessel and Ctr, so a change to the byte
 * order, key or counter there makes strings already stored unreadable.
 */
#include "store/verschluesselung.h"

#include "model/termin.h"

#include <QRandomGenerator>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <vector>

namespace {

constexpr qsizetype kSalzLaenge = 8;
// 8 + 16 = 24, which is also the index where the ciphertext begins.
constexpr qsizetype kKopfLaenge = kSalzLaenge + 16;

// UTF-16LE bytes of the code units of s (no terminator), whatever the
// byte order of the machine.
std::vector<unsigned char> Utf16LE(QStringView s)
{
    std::vector<unsigned char> b;
    b.reserve(static_cast<std::size_t>(s.size()) * 2);
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        b.push_back(static_cast<unsigned char>(u & 0xFF));
        // Low byte first: "ä" (U+00E4) becomes E4 00, on which both key and ciphertext depend.
        b.push_back(static_cast<unsigned char>(u >> 8));
    }
    return b;
}

// The inverse of Utf16LE: E4 00 becomes U+00E4 again. A single odd byte at the end would be
// dropped, but Ctr keeps the even length that Utf16LE produced.
QString AusUtf16LE(const std::vector<unsigned char>& b)
{
    QString s;
    s.resize(static_cast<qsizetype>(b.size() / 2));
    QChar* out = s.data();
    for (std::size_t i = 0; i + 1 < b.size(); i += 2)
        out[i / 2] = QChar(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return s;
}

// SHA-256 of the UTF-16LE bytes of salt + password.
std::array<unsigned char, SHA256_DIGEST_LENGTH> Schluessel(const QString& salz, const QString& passwort)
{
    const auto bytes = Utf16LE(QString(salz + passwort));
    std::array<unsigned char, SHA256_DIGEST_LENGTH> key{};
    unsigned int laenge = 0;
    EVP_Digest(bytes.data(), bytes.size(), key.data(), &laenge, EVP_sha256(), nullptr);
    return key;
}

// AES-256-CTR over daten in place; OpenSSL increments the whole 16-byte
// counter block as one big-endian number. Encryption and decryption are the
// same operation.
bool Ctr(std::vector<unsigned char>& daten, const std::array<unsigned char, SHA256_DIGEST_LENGTH>& key,
         const verschluesselung::Zaehlerblock& zaehler)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                         &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, key.data(), zaehler.data()) != 1)
        return false;
    // An empty text needs no cipher call and counts as success, so its encrypted string is just
    // the 24-character header.
    if (daten.empty())
        return true;
    int laenge = 0;
    if (EVP_EncryptUpdate(ctx.get(), daten.data(), &laenge, daten.data(), static_cast<int>(daten.size())) != 1)
        return false;
    int rest = 0;
    // CTR is a stream mode without padding, so the output must be exactly as long as the input.
    return EVP_EncryptFinal_ex(ctx.get(), daten.data() + laenge, &rest) == 1
        && static_cast<std::size_t>(laenge + rest) == daten.size();
}

}  // namespace

namespace verschluesselung {

// The salt must have kSalzLaenge characters; its length is not checked here, and KDecrypt cuts at
// fixed positions.
QString Verschluesseln(const QString& text, const QString& passwort, const QString& salz,
                       const Zaehlerblock& zaehler)
{
    auto daten = Utf16LE(text);
    if (!Ctr(daten, Schluessel(salz, passwort), zaehler))
        return {};
    QString ergebnis = salz;
    ergebnis.reserve(kKopfLaenge + text.size());
    for (const std::uint8_t b : zaehler)
        ergebnis += QChar(static_cast<char16_t>(b));
    ergebnis += AusUtf16LE(daten);
    return ergebnis;
}

}  // namespace verschluesselung

QString KEncrypt(const QString& AText, const QString& APassword)
{
    verschluesselung::Zaehlerblock zaehler{};
    // If OpenSSL delivers no random bytes, the system generator fills the block; a repeated salt
    // and counter under one password would repeat the key stream.
    if (RAND_bytes(zaehler.data(), static_cast<int>(zaehler.size())) != 1)
        QRandomGenerator::system()->generate(zaehler.begin(), zaehler.end());
    return verschluesselung::Verschluesseln(AText, APassword, ZufallsID(), zaehler);
}

std::optional<QString> KDecrypt(const QString& AText, const QString& APassword)
{
    // Exactly 24 characters are accepted and give an empty text, which differs from nullopt.
    if (AText.size() < kKopfLaenge)
        return std::nullopt;
    const QString salz = AText.left(kSalzLaenge);
    verschluesselung::Zaehlerblock zaehler{};
    for (std::size_t i = 0; i < zaehler.size(); ++i)
        zaehler[i] = static_cast<std::uint8_t>(AText.at(kSalzLaenge + static_cast<qsizetype>(i)).unicode() & 0xFF);
    auto daten = Utf16LE(QStringView(AText).mid(kKopfLaenge));
    if (!Ctr(daten, Schluessel(salz, APassword), zaehler))
        return std::nullopt;
    return AusUtf16LE(daten);
}
