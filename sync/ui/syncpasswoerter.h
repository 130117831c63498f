#pragma once
// The password edits of the settings window's synchronisation page: the
// restore of both passwords from their stored form, and the buttons that
// set them. A set password shows as ten asterisks; those asterisks are
// never taken as a new password.

class IniSpeicher;
class QLineEdit;
class QPushButton;
class QString;

struct PasswortFeld {
    QLineEdit* edit;        // its Hint holds the stored form
    QPushButton* knopf;     // "setzen" / "ändern"
    QString* passwort;      // the plain password in memory
    const char* schluesselPfad;
    const char* schluesselVorgabe;
};

// Reads the plain password from the edit's Hint. A stored form that does
// not decrypt leaves the password empty and the button at "setzen".
void PasswortWiederherstellen(const PasswortFeld& feld, const IniSpeicher& speicher);
// The button: takes the edit's text as the new password (an empty text
// clears it; the asterisks change nothing).
void PasswortSetzen(const PasswortFeld& feld, const IniSpeicher& speicher);
