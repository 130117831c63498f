#pragma once
// The program's autostart entry: a desktop launcher in the user's autostart
// folder ($XDG_CONFIG_HOME/autostart, by default ~/.config/autostart) that
// the desktop session runs at login. The entry is "in run" when its file
// exists and does not say Hidden=true (the session's own way of switching
// an entry off). Each call reads or writes the file and keeps nothing open.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct AutostartErgebnis {
    bool ok = true;
    QString fehler;  // German message; empty when ok
};

// Whether the entry RunName exists and is switched on. An unreadable file
// counts as no entry.
bool IsAppInRun(const QString& RunName);
// Writes the entry RunName that starts befehl (the program file, then its
// arguments); an existing entry of that name is replaced, also one that
// was switched off. The folder is created when missing.
AutostartErgebnis DoAppToRun(const QString& RunName, const QStringList& befehl);
// Deletes the entry RunName; an entry that does not exist is no error.
AutostartErgebnis DelAppFromRun(const QString& RunName);

namespace autostart {

// The autostart folder, without a trailing "/".
QString Ordner();
// The entry's file: Ordner() + "/" + RunName in lower case + ".desktop".
QString DateiPfad(const QString& RunName);

// The Exec value that runs befehl: the program always in double quotes,
// each argument quoted when it holds a character the launcher would
// otherwise split or expand; inside quotes " ` $ \ get a backslash, every
// % is doubled, and then every backslash is doubled once more for the
// file's string escaping. Nothing when befehl is empty or holds a control
// character (a line break would end the value).
std::optional<QString> ExecWert(const QStringList& befehl);
// The whole file (UTF-8, LF line ends) for the entry named anzeigeName.
std::optional<QByteArray> DesktopEintrag(const QString& anzeigeName, const QStringList& befehl);
// Whether the file content switches the entry off (Hidden=true in its
// [Desktop Entry] group).
bool IstVersteckt(const QByteArray& inhalt);

}  // namespace autostart
