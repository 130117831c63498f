#pragma once
// Text encryption for synchronised texts and stored passwords.
//
// An encrypted string is itself a string of UTF-16 code units:
//   characters 1..8    salt (ZufallsID), fresh for every encryption
//   characters 9..24   the 16 bytes of the initial counter block, one per character
//   characters 25..    the AES-256-CTR ciphertext of the UTF-16LE bytes of the text,
//                      read again as little-endian code units (as many as the text has)
// Key: SHA-256 of the UTF-16LE bytes of salt + password. The counter block
// is incremented as a 128-bit big-endian number. There is no integrity
// check: a wrong password gives meaningless text of the right length.
// Encrypted strings hold arbitrary code units, so callers store and send
// them as hex text (StrToHexString) and never pass them through UTF-8.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The encrypted string of AText, with a fresh salt and counter block from
// the system's cryptographic generator. Empty only if the crypto library
// fails, which then also fails every KDecrypt of it.
QString KEncrypt(const QString& AText, const QString& APassword);
// The plain text of an encrypted string; nothing when AText has fewer than
// 24 characters (it cannot be an encrypted string) or the crypto library
// fails.
std::optional<QString> KDecrypt(const QString& AText, const QString& APassword);

namespace verschluesselung {

using Zaehlerblock = std::array<std::uint8_t, 16>;

// KEncrypt with a given salt and initial counter block.
QString Verschluesseln(const QString& text, const QString& passwort, const QString& salz,
                       const Zaehlerblock& zaehler);

}  // namespace verschluesselung
