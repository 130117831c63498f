#include "platform/autostart.h"

#include "platform/textdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Characters after which the launcher would split, expand or redirect an
// unquoted argument.
bool BrauchtAnfuehrung(const QString& teil)
{
    static const QString reserviert = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (teil.isEmpty())
        return true;
    for (QChar c : teil)
        if (reserviert.contains(c))
            return true;
    return false;
}

bool HatSteuerzeichen(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

QString Argument(const QString& teil, bool immerAnfuehren)
{
    QString a;
    if (immerAnfuehren || BrauchtAnfuehrung(teil)) {
        a += QLatin1Char('"');
        for (QChar c : teil) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                a += QLatin1Char('\\');
            a += c;
        }
        a += QLatin1Char('"');
    } else {
        a = teil;
    }
    a.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return a;
}

// The string escaping of a desktop file value (applied before the Exec
// quoting is read back, so it comes last here).
QString Zeichenkette(QString s)
{
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return s;
}

}  // namespace

namespace autostart {

QString Ordner()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

QString DateiPfad(const QString& RunName)
{
    return Ordner() + QLatin1Char('/') + RunName.toLower() + QStringLiteral(".desktop");
}

std::optional<QString> ExecWert(const QStringList& befehl)
{
    if (befehl.isEmpty() || befehl.first().isEmpty())
        return std::nullopt;
    QStringList teile;
    for (qsizetype i = 0; i < befehl.size(); ++i) {
        if (HatSteuerzeichen(befehl[i]))
            return std::nullopt;
        teile << Argument(befehl[i], i == 0);
    }
    return Zeichenkette(teile.join(QLatin1Char(' ')));
}

std::optional<QByteArray> DesktopEintrag(const QString& anzeigeName, const QStringList& befehl)
{
    const auto exec = ExecWert(befehl);
    if (!exec || anzeigeName.isEmpty() || HatSteuerzeichen(anzeigeName))
        return std::nullopt;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Version=1.0\n"
                                        "Name=")
                         + Zeichenkette(anzeigeName)
                         + QStringLiteral("\n"
                                          "Exec=")
                         + *exec
                         + QStringLiteral("\n"
                                          "Icon=taviro\n"
                                          "Terminal=false\n"
                                          "X-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

bool IstVersteckt(const QByteArray& inhalt)
{
    bool inEintrag = false;
    for (QByteArray zeile : inhalt.split('\n')) {
        zeile = zeile.trimmed();
        if (zeile.startsWith('[')) {
            inEintrag = zeile == "[Desktop Entry]";
            continue;
        }
        if (!inEintrag)
            continue;
        const qsizetype gleich = zeile.indexOf('=');
        if (gleich < 0)
            continue;
        if (zeile.left(gleich).trimmed() == "Hidden" && zeile.mid(gleich + 1).trimmed() == "true")
            return true;
    }
    return false;
}

}  // namespace autostart

bool IsAppInRun(const QString& RunName)
{
    QFile datei(autostart::DateiPfad(RunName));
    if (!QFileInfo(datei).isFile() || !datei.open(QIODevice::ReadOnly))
        return false;
    return !autostart::IstVersteckt(datei.readAll());
}

AutostartErgebnis DoAppToRun(const QString& RunName, const QStringList& befehl)
{
    const auto inhalt = autostart::DesktopEintrag(RunName, befehl);
    if (!inhalt)
        return {false, QStringLiteral("Der Autostart-Eintrag kann für den Programmpfad [%1] nicht angelegt werden, "
                                      "weil er Steuerzeichen enthält.")
                           .arg(befehl.value(0))};
    const QString ordner = autostart::Ordner();
    if (!QDir().mkpath(ordner))
        return {false, QStringLiteral("Der Autostart-Ordner [%1] konnte nicht angelegt werden.").arg(ordner)};
    const QString pfad = autostart::DateiPfad(RunName);
    if (!textdatei::BytesSchreiben(pfad, *inhalt))
        return {false, QStringLiteral("Der Autostart-Eintrag [%1] konnte nicht geschrieben werden: %2")
                           .arg(pfad, textdatei::LetzterFehler())};
    return {};
}

AutostartErgebnis DelAppFromRun(const QString& RunName)
{
    QFile datei(autostart::DateiPfad(RunName));
    if (!datei.exists() && !QFileInfo(datei).isSymLink())
        return {};
    if (!datei.remove())
        return {false, QStringLiteral("Der Autostart-Eintrag [%1] konnte nicht gelöscht werden: %2")
                           .arg(datei.fileName(), datei.errorString())};
    return {};
}
