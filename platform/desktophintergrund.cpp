/*
 * Finds, reads and changes the wallpaper, mostly by running the desktop's own tool. OberflaecheAus
 * turns the session's desktop names into an enum value, and Lesen and Setzen branch on it.
 * Programs are run through Ausfuehren, a replaceable function whose default, Starten, waits for
 * the end; reading on KDE opens a settings file instead. A tool's result comes back as a Lauf,
 * which Lesen reduces to a file name or an empty string and Setzen to success or a German message.
 * The two hooks at the end tie this to the current session.
 */
#include "platform/desktophintergrund.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace desktophintergrund {

namespace {

// Applied twice per run, once to the start and once to the end, so a call can block its thread for
// about 20 seconds before it gives up.
constexpr int kWartezeitMs = 10000;

const QString kGsettings = QStringLiteral("gsettings");
const QString kXfconf = QStringLiteral("xfconf-query");
const QString kXfceKanal = QStringLiteral("xfce4-desktop");

// gsettings reads values in the GVariant text form: a string in single
// quotes with backslash and quote escaped.
QString GVariantText(const QString& s)
{
    QString e = s;
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added
    // for a quote would be doubled too. The text it's becomes 'it\'s'.
    e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    e.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + e + QLatin1Char('\'');
}

// The string of a GVariant text as gsettings prints it.
QString AusGVariantText(const QString& ausgabe)
{
    QString s = ausgabe.trimmed();
    // Double quotes count as well, because GVariant prints them around a string that holds a
    // single quote. Text without a matching pair is returned trimmed but otherwise unchanged, and
    // the size check keeps a lone quote from passing as both ends.
    if (s.size() < 2 || (s.front() != QLatin1Char('\'') && s.front() != QLatin1Char('"')) || s.back() != s.front())
        return s;
    s = s.mid(1, s.size() - 2);
    QString ergebnis;
    ergebnis.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Skips the backslash and takes the next character as it is: a\'b gives a'b. A backslash
        // at the very end has no partner and stays.
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size())
            ++i;
        ergebnis += s[i];
    }
    return ergebnis;
}

QString DateiAusUri(const QString& uri)
{
    if (uri.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return QUrl(uri).toLocalFile();
    return uri;
}

QString Schema(Arbeitsoberflaeche o)
{
    switch (o) {
    case Arbeitsoberflaeche::Cinnamon: return QStringLiteral("org.cinnamon.desktop.background");
    case Arbeitsoberflaeche::Mate: return QStringLiteral("org.mate.background");
    default: return QStringLiteral("org.gnome.desktop.background");
    }
}

// A failed call gives an empty string, which callers cannot tell from an empty setting.
QString GsettingsLesen(const QString& schema, const QString& schluessel)
{
    const Lauf l = Ausfuehren(kGsettings, {QStringLiteral("get"), schema, schluessel});
    return l.ok ? AusGVariantText(l.ausgabe) : QString();
}

Lauf GsettingsSetzen(const QString& schema, const QString& schluessel, const QString& wert)
{
    return Ausfuehren(kGsettings, {QStringLiteral("set"), schema, schluessel, GVariantText(wert)});
}

// The wallpaper properties of every monitor and workspace.
QStringList XfceBildEigenschaften()
{
    const Lauf l = Ausfuehren(kXfconf, {QStringLiteral("-c"), kXfceKanal, QStringLiteral("-l")});
    QStringList eigenschaften;
    if (!l.ok)
        return eigenschaften;
    for (const QString& zeile : l.ausgabe.split(QLatin1Char('\n'))) {
        const QString e = zeile.trimmed();
        // The list holds all properties of the channel. A name such as
        // /backdrop/screen0/monitor0/workspace0/last-image is kept, while its neighbour ending in
        // /image-style is dropped.
        if (e.endsWith(QStringLiteral("/last-image")))
            eigenschaften << e;
    }
    return eigenschaften;
}

SetzErgebnis Fehlschlag(const QString& programm, const Lauf& l)
{
    QString text = QStringLiteral("Das Hintergrundbild konnte nicht gesetzt werden (%1).").arg(programm);
    // The tool's own words go on a second line, and only if there are some; otherwise the message
    // would end in an empty line.
    if (!l.fehler.trimmed().isEmpty())
        text += QLatin1Char('\n') + l.fehler.trimmed();
    return {false, text};
}

Lauf Starten(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(programm, argumente);
    Lauf l;
    // The early returns leave l.ok at its initial false, so a program that is not installed ends
    // up as a failure with Qt's reason as text.
    if (!p.waitForStarted(kWartezeitMs)) {
        l.fehler = p.errorString();
        return l;
    }
    // The tool sees the end of its input at once, so it cannot sit waiting for input until the
    // time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(kWartezeitMs)) {
        p.kill();
        // Gives the killed process up to a second to end before p is destroyed at the return.
        p.waitForFinished(1000);
        l.fehler = QStringLiteral("Zeitüberschreitung");
        return l;
    }
    l.ausgabe = QString::fromLocal8Bit(p.readAllStandardOutput());
    l.fehler = QString::fromLocal8Bit(p.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is a failure whatever the
    // code says.
    l.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return l;
}

}  // namespace

std::function<Lauf(const QString&, const QStringList&)> Ausfuehren = Starten;

Arbeitsoberflaeche OberflaecheAus(const QString& xdgCurrentDesktop)
{
    // Whole list entries are compared, not parts of the text: "ubuntu:GNOME" becomes ubuntu and
    // gnome, and the second one matches.
    const QStringList namen = xdgCurrentDesktop.toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    auto hat = [&namen](const char* name) { return namen.contains(QLatin1String(name)); };
    // Cinnamon and Budgie also name GNOME, so the specific ones come first.
    if (hat("x-cinnamon") || hat("cinnamon"))
        return Arbeitsoberflaeche::Cinnamon;
    if (hat("mate"))
        return Arbeitsoberflaeche::Mate;
    if (hat("xfce"))
        return Arbeitsoberflaeche::Xfce;
    if (hat("kde"))
        return Arbeitsoberflaeche::Kde;
    if (hat("gnome") || hat("unity") || hat("budgie"))
        return Arbeitsoberflaeche::Gnome;
    return Arbeitsoberflaeche::Unbekannt;
}

Arbeitsoberflaeche AktuelleOberflaeche()
{
    return OberflaecheAus(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

// GNOME and Cinnamon store a URI, which is turned into a path; MATE stores the path itself. Every
// failure ends in an empty string, never in an error text.
QString Lesen(Arbeitsoberflaeche o)
{
    switch (o) {
    case Arbeitsoberflaeche::Gnome:
    case Arbeitsoberflaeche::Cinnamon:
        return DateiAusUri(GsettingsLesen(Schema(o), QStringLiteral("picture-uri")));
    case Arbeitsoberflaeche::Mate:
        return GsettingsLesen(Schema(o), QStringLiteral("picture-filename"));
    case Arbeitsoberflaeche::Xfce: {
        const QStringList eigenschaften = XfceBildEigenschaften();
        if (eigenschaften.isEmpty())
            return {};
        // Monitors and workspaces can show different pictures; the first one listed stands for all
        // of them.
        const Lauf l = Ausfuehren(kXfconf, {QStringLiteral("-c"), kXfceKanal, QStringLiteral("-p"), eigenschaften.front()});
        return l.ok ? l.ausgabe.trimmed() : QString();
    }
    case Arbeitsoberflaeche::Kde: {
        QFile datei(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc"));
        if (!datei.open(QIODevice::ReadOnly))
            return {};
        return KdeBildAus(QString::fromUtf8(datei.readAll()));
    }
    case Arbeitsoberflaeche::Unbekannt:
        break;
    }
    return {};
}

QString KdeBildAus(const QString& appletsrc)
{
    // Plasma keeps one group per desktop containment; the picture plugin's
    // settings sit in a group whose name ends in [Wallpaper][org.kde.image][General].
    bool bildGruppe = false;
    for (const QString& roh : appletsrc.split(QLatin1Char('\n'))) {
        const QString zeile = roh.trimmed();
        if (zeile.startsWith(QLatin1Char('['))) {
            // Every group header sets the flag anew, so an Image= line in some other plugin's
            // group is passed over. The first match in the right group ends the search.
            bildGruppe = zeile.endsWith(QStringLiteral("[Wallpaper][org.kde.image][General]"));
            continue;
        }
        // The 6 is the length of "Image=". The value may be a URI or a plain path, and DateiAusUri
        // accepts both.
        if (bildGruppe && zeile.startsWith(QStringLiteral("Image=")))
            return DateiAusUri(zeile.mid(6).trimmed());
    }
    return {};
}

SetzErgebnis Setzen(Arbeitsoberflaeche o, const QString& datei)
{
    switch (o) {
    case Arbeitsoberflaeche::Gnome:
    case Arbeitsoberflaeche::Cinnamon: {
        // The encoded form is the counterpart of DateiAusUri in Lesen: a blank in the path is
        // stored as %20 and turned back when read.
        const QString uri = QUrl::fromLocalFile(datei).toString(QUrl::FullyEncoded);
        const Lauf l = GsettingsSetzen(Schema(o), QStringLiteral("picture-uri"), uri);
        if (!l.ok)
            return Fehlschlag(kGsettings, l);
        // The dark-style picture exists only on newer GNOME versions.
        if (o == Arbeitsoberflaeche::Gnome)
            GsettingsSetzen(Schema(o), QStringLiteral("picture-uri-dark"), uri);
        return {true, {}};
    }
    case Arbeitsoberflaeche::Mate: {
        const Lauf l = GsettingsSetzen(Schema(o), QStringLiteral("picture-filename"), datei);
        return l.ok ? SetzErgebnis{true, {}} : Fehlschlag(kGsettings, l);
    }
    case Arbeitsoberflaeche::Xfce: {
        const QStringList eigenschaften = XfceBildEigenschaften();
        if (eigenschaften.isEmpty())
            return {false, QStringLiteral("Das Hintergrundbild konnte nicht gesetzt werden: "
                                          "keine Bildschirm-Einstellung der Arbeitsoberfläche gefunden.")};
        // Stops at the first failure. Monitors handled before it already have the new picture
        // then, and nothing is rolled back.
        for (const QString& e : eigenschaften) {
            const Lauf l = Ausfuehren(kXfconf, {QStringLiteral("-c"), kXfceKanal, QStringLiteral("-p"), e,
                                                QStringLiteral("-s"), datei});
            if (!l.ok)
                return Fehlschlag(kXfconf, l);
        }
        return {true, {}};
    }
    case Arbeitsoberflaeche::Kde: {
        const QString programm = QStringLiteral("plasma-apply-wallpaperimage");
        const Lauf l = Ausfuehren(programm, {datei});
        return l.ok ? SetzErgebnis{true, {}} : Fehlschlag(programm, l);
    }
    case Arbeitsoberflaeche::Unbekannt:
        break;
    }
    // The message quotes the environment variable itself, not the parameter o, so the user sees
    // the name that was not recognised.
    return {false, QStringLiteral("Das Hintergrundbild kann auf dieser Arbeitsoberfläche nicht gesetzt werden "
                                  "(XDG_CURRENT_DESKTOP = \"%1\").")
                       .arg(qEnvironmentVariable("XDG_CURRENT_DESKTOP"))};
}

}  // namespace desktophintergrund

// The desktop is worked out on each call, not when the hook is created, so both hooks follow the
// environment variable as it is at that time.
std::function<QString()> HintergrundLesen = [] {
    return desktophintergrund::Lesen(desktophintergrund::AktuelleOberflaeche());
};
std::function<desktophintergrund::SetzErgebnis(const QString&)> HintergrundSetzen = [](const QString& datei) {
    return desktophintergrund::Setzen(desktophintergrund::AktuelleOberflaeche(), datei);
};
