#pragma once
// The two synchronisation passwords. In memory they are plain. They are kept
// in the desktop's secret store (platform/geheimspeicher.h), under a name
// of their kind and data folder; the settings file notes only that one is
// kept there (the edit's Hint is kImGeheimspeicher). Where no secret store
// answers, the settings file holds their fallback form instead: the hex
// text of the password encrypted under a key string that itself is a
// setting (its default is built in, so files written before stay
// readable). Such a fallback form moves into the secret store, and out of
// the file, as soon as a store answers.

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

// The Hint of a password kept in the secret store.
inline constexpr const char* kImGeheimspeicher = "Geheimspeicher";

// The name of a password of the given kind ("Benutzerpasswort",
// "Datenpasswort") of a data folder in the secret store.
QString GeheimspeicherName(const QString& art, const QString& datenPfad);

struct GespeichertesPasswort {
    QString passwort;                 // plain; empty when none is set or it cannot be had
    QString hint;                     // what the settings file is to note from now on
    bool ohneGeheimspeicher = false;  // no secret store answered
};

// The password a Hint notes: the secret store's (also for an empty Hint,
// so a settings file without passwords, such as a restored backup, keeps
// the store's), or the fallback form, which then moves into the store.
// A marker whose store does not answer keeps its Hint for a later run.
GespeichertesPasswort PasswortLesen(const QString& hint, const QString& name, const QString& schluessel);
// Keeps a new password (an empty one removes it): in the secret store, or
// in the fallback form when no store answers.
GespeichertesPasswort PasswortSpeichern(const QString& passwort, const QString& name, const QString& schluessel);

// The fallback form of a password.
QString PasswortSpeicherform(const QString& passwort, const QString& schluessel);
// The password of a fallback form; nothing when the form cannot be one.
std::optional<QString> PasswortAusSpeicherform(const QString& speicherform, const QString& schluessel);

}  // namespace synchron
