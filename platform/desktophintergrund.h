#pragma once
// Reading and setting the desktop wallpaper on Linux desktops. Each desktop
// keeps its wallpaper in its own settings store, reached through its own
// command-line tool; the tools are started directly with argument lists,
// never through a shell. The desktop comes from XDG_CURRENT_DESKTOP.
//
// The program uses the two hooks at the end; tests put fakes there so that
// the real desktop is never touched.

#include <QString>
#include <QStringList>
#include <functional>

namespace desktophintergrund {

enum class Arbeitsoberflaeche {
    Unbekannt,
    Gnome,     // also Unity and Budgie: org.gnome.desktop.background
    Cinnamon,  // org.cinnamon.desktop.background
    Mate,      // org.mate.background
    Xfce,      // xfconf, channel xfce4-desktop
    Kde,       // plasma-apply-wallpaperimage; read from Plasma's desktop settings file
};

// The desktop named by a value of XDG_CURRENT_DESKTOP (a colon-separated
// list such as "ubuntu:GNOME"; case is ignored).
Arbeitsoberflaeche OberflaecheAus(const QString& xdgCurrentDesktop);
// The desktop of this session.
Arbeitsoberflaeche AktuelleOberflaeche();

// One run of a tool: ok when it started and ended normally with exit code 0.
struct Lauf {
    bool ok = false;
    QString ausgabe;  // standard output
    QString fehler;   // standard error, or why it could not run
};
// Runs a program with its arguments and waits for its end (tests replace it).
extern std::function<Lauf(const QString& programm, const QStringList& argumente)> Ausfuehren;

struct SetzErgebnis {
    bool ok = false;
    QString fehler;  // German, for the user
};

// The file name of the current wallpaper; empty when the desktop is unknown
// or the tool fails.
QString Lesen(Arbeitsoberflaeche oberflaeche);
// The picture of the first desktop in the text of Plasma's
// plasma-org.kde.plasma.desktop-appletsrc; empty when it names none.
QString KdeBildAus(const QString& appletsrc);
// Makes the picture file datei (absolute path) the wallpaper.
SetzErgebnis Setzen(Arbeitsoberflaeche oberflaeche, const QString& datei);

}  // namespace desktophintergrund

// The wallpaper of this session: read it (empty = unknown) and set it.
extern std::function<QString()> HintergrundLesen;
extern std::function<desktophintergrund::SetzErgebnis(const QString& datei)> HintergrundSetzen;
