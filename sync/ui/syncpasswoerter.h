#pragma once
// The password edits of the settings window's synchronisation page: the
// restore of both passwords (sync/passwoerter.h: from the secret store, or
// their fallback form), and the buttons that set them. A set password
// shows as ten asterisks; those asterisks are never taken as a new
// password. What the settings file is to note of a password is written to
// it at once, so a fallback form that moved into the secret store leaves
// the file at the first start. Where no secret store answers, the page
// says so in its note.

class IniSpeicher;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

struct PasswortFeld {
    QLineEdit* edit;        // its Hint holds the stored form
    QPushButton* knopf;     // "setzen" / "ändern"
    QString* passwort;      // the plain password in memory
    const char* schluesselPfad;
    const char* schluesselVorgabe;
    QLabel* hinweis;        // the page's note for "no secret store"
};

// The note shown while no secret store keeps the passwords.
inline constexpr const char* kOhneGeheimspeicherHinweis =
    "Hinweis: Es ist kein Passwortspeicher des Desktops erreichbar (Secret Service oder KWallet). "
    "Die Passwörter werden deshalb nur verschleiert in der Einstellungsdatei gespeichert.";

// Reads the plain password the edit's Hint notes. A fallback form that
// does not decrypt leaves the password empty and the button at "setzen".
void PasswortWiederherstellen(const PasswortFeld& feld, IniSpeicher& speicher);
// The button: takes the edit's text as the new password (an empty text
// clears it; the asterisks change nothing).
void PasswortSetzen(const PasswortFeld& feld, IniSpeicher& speicher);
