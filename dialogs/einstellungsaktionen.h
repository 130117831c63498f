#pragma once
// The settings window's controls that act instead of only holding a value:
// the autostart box, the backup folder menu and the folder buttons, the web
// pages of the synchronisation service, the account check when
// synchronisation is switched on, and the reset of every entry's sync
// state. Backup and restore (Button3, Button2) are dialogs/sicherungsaktionen.

#include <QString>
#include <QUrl>
#include <functional>

// Once, after Form1 and Form3 exist: connects the controls above and the
// wallpaper page (DesktopHintergrundEinrichten), disables the version-5
// takeover button until its part enables it, and sets the main window's
// start-up step that sets the autostart box from the autostart entry.
void EinstellungsaktionenEinrichten();

// The name of the program's autostart entry.
inline const QString kAutostartName = QStringLiteral("Taviro6");

// Start-up step: CBAutostart := whether the entry is in run, with its Tag
// at 17 meanwhile so that the box's handler writes nothing; Tag 0 after.
void AutostartBoxSetzen();
// The box changed: entry on or off (nothing while its Tag is not 0). A
// failure is shown and the box follows the entry's real state again.
void CBAutostartClick();

// Backup folder: the folder chooser, starting at the resolved folder.
void Ordnerffnen1Click();
// Open the backup folder, the program folder (F9), the data folder (F10).
void Button5Click();
void Button6Click();
void Button7Click();
// Opens a local folder in the file manager, only when it is a folder;
// otherwise "Der Ordner [...] wurde nicht gefunden.".
void OrdnerOeffnen(const QString& pfad);

// Web pages: sign-up, online help, account management.
void Button10Click();
void BitBtn4Click();
void BitBtn5Click();
// "https://" + host + pfad, host without a scheme prefix or trailing "/";
// an invalid QUrl when the host is empty or the result is no https address
// with a host.
QUrl WebseitenAdresse(const QString& host, const QString& pfad);
// The account page: pfad "/TavOnline/" + the access key percent-encoded as
// one path segment.
QUrl KontoseitenAdresse(const QString& host, const QString& zugriffsschluessel);
// The host of the pages: the secure server setting, else the plain one;
// with both empty (or no settings window) the same two of the program
// folder's settings.def, the defaults of a new data folder.
QString WebseitenHost();
// Opens a web page in the browser through AdresseOeffnen; an invalid
// address (no usable server) or a failure is reported through
// AktionenMeldung.
void SeiteOeffnen(const QUrl& adresse);
// The message when no program opened a page: "Fehler e5953" and the page.
QString SeiteNichtGeoeffnet(const QUrl& adresse);

// Synchronisation switched on while the main window is ready: all four
// account fields must be filled, otherwise a message and the box off.
void SynchronisationAktivClick();
// After a confirmation: Rev := 0 on every entry, then the entry file is
// saved (no synchronisation is scheduled by it).
void BitBtn6Click();

// Hooks (tests replace them): a message box, a Yes/No question, the
// desktop's URL opener, the folder chooser (empty = cancelled).
extern std::function<void(const QString&)> AktionenMeldung;
extern std::function<bool(const QString&)> AktionenFrage;
extern std::function<bool(const QUrl&)> AdresseOeffnen;
extern std::function<QString(const QString& titel, const QString& start)> OrdnerWaehlen;
