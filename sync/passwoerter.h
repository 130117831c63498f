#pragma once
// The two synchronisation passwords. In memory they are plain; the settings
// file holds only their stored form: the hex text of the password encrypted
// under a key string that itself is a setting (its default is built in, so
// files written before stay readable).

#include <QString>
#include <optional>

// The account password and the data password, plain, in memory only.
extern QString SyncBenutzerpasswort;
extern QString SyncDatenpasswort;

namespace synchron {

// What a password edit shows while a password is set; never taken as one.
inline constexpr const char* kPasswortPlatzhalter = "**********";

// Settings (section "Form3") that hold the key strings, and their defaults.
inline constexpr const char* kBenutzerpasswortSchluesselPfad = "Form3\\Benutzerpasswort_Schluessel";
inline constexpr const char* kBenutzerpasswortSchluesselVorgabe = "5170056219";
inline constexpr const char* kDatenpasswortSchluesselPfad = "Form3\\Datenpasswort_Schluessel";
inline constexpr const char* kDatenpasswortSchluesselVorgabe = "6071128540";

// The stored form of a password.
QString PasswortSpeicherform(const QString& passwort, const QString& schluessel);
// The password of a stored form; nothing when the form cannot be one.
std::optional<QString> PasswortAusSpeicherform(const QString& speicherform, const QString& schluessel);

}  // namespace synchron
