/*
 * Sorts the text of a link into a kind and then opens it, asks first or refuses, depending on that
 * kind. LinkEinordnen tries paths, bare web addresses and full URLs in turn; local ones go through
 * Lokal, which looks at the disk, and mail links through MailOhneAnhaenge. LinkOeffnen acts on the
 * LinkZiel that comes back. A text that fits nothing keeps the default kind Ungueltig and ends in
 * an error box.
 */
#include "daylist/linkoeffner.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// Suffixes of files that start programs or scripts when opened.
bool IstStarterEndung(const QString& endung)
{
    static const QStringList endungen{
        QStringLiteral("desktop"), QStringLiteral("exe"),   QStringLiteral("com"),      QStringLiteral("bat"),
        QStringLiteral("cmd"),     QStringLiteral("msi"),   QStringLiteral("scr"),      QStringLiteral("pif"),
        QStringLiteral("lnk"),     QStringLiteral("vbs"),   QStringLiteral("js"),       QStringLiteral("jar"),
        QStringLiteral("ps1"),     QStringLiteral("sh"),    QStringLiteral("bash"),     QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("appimage"), QStringLiteral("py"),   QStringLiteral("pl"),
    };
    // The list is lower case, so the suffix is lowered first: "EXE" is found as "exe".
    return endungen.contains(endung.toLower());
}

LinkZiel Lokal(const QString& pfad)
{
    LinkZiel z;
    z.pfad = QDir::cleanPath(pfad);
    const QFileInfo info(z.pfad);
    // exists() follows symbolic links, so a link whose target is gone stays Ungueltig just like a
    // missing path.
    if (!info.exists())
        return z;
    // The kind is judged by a symbolic link's target, while the URL and the path shown keep the
    // link's own name. The suffixes of both count: a link notiz.txt that points to start.sh is a
    // Programm.
    const QFileInfo ziel(info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath());
    z.url = QUrl::fromLocalFile(info.absoluteFilePath());
    // Folders are tested first because they would fail isFile(); devices, pipes and sockets do
    // fail it and become Ungueltig.
    if (ziel.isDir())
        z.art = LinkArt::Ordner;
    else if (!ziel.isFile())
        z.art = LinkArt::Ungueltig;
    else if (ziel.isExecutable() || IstStarterEndung(ziel.suffix()) || IstStarterEndung(info.suffix()))
        z.art = LinkArt::Programm;
    else
        z.art = LinkArt::Datei;
    return z;
}

void Fehler(QWidget* eltern, const QString& grund)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Taviro"),
                    QStringLiteral("Fehler e5953") + (grund.isEmpty() ? QString() : QStringLiteral("\n\n") + grund),
                    QMessageBox::Ok, eltern);
    // The message contains text from the entry, and by default Qt would show anything in it that
    // looks like HTML as formatted text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Bestaetigt(QWidget* eltern, const QString& frage)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"), frage, QMessageBox::Yes | QMessageBox::No,
                    eltern);
    box.setTextFormat(Qt::PlainText);
    // Pressing Enter without reading declines.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// A web address written without its scheme: "www." and more, or a host
// name with a dot (an optional port, path, query or fragment after it);
// no spaces either way.
bool IstAdresseOhneSchema(const QString& text)
{
    // The whole text has to fit: "example.de:8080/termine" does, "localhost" does not for want of
    // a dot. A bare "notiz.txt" also fits and so counts as a host name.
    static const QRegularExpression adresse(
        QStringLiteral("^(?:www\\.\\S+|(?:[a-z0-9-]+\\.)+[a-z0-9-]+(?::[0-9]{1,5})?(?:[/?#]\\S*)?)$"),
        QRegularExpression::CaseInsensitiveOption);
    return adresse.match(text).hasMatch();
}

// A mail link with only its addresses and the fields that fill in the
// message: whatever else a link carries (attachments above all) never
// reaches the mail program.
QUrl MailOhneAnhaenge(const QUrl& url)
{
    static const QStringList erlaubt{QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("cc"),
                                     QStringLiteral("bcc")};
    QUrl sauber;
    sauber.setScheme(QStringLiteral("mailto"));
    sauber.setPath(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
    QStringList felder;
    // Names and values stay percent-encoded, so a "%26" inside a body does not turn into a field
    // separator when the kept fields are joined with "&".
    for (const auto& [name, wert] : QUrlQuery(url).queryItems(QUrl::FullyEncoded))
        if (erlaubt.contains(name.toLower()))
            felder << name + QLatin1Char('=') + wert;
    if (!felder.isEmpty())
        sauber.setQuery(felder.join(QLatin1Char('&')), QUrl::StrictMode);
    return sauber;
}

}  // namespace

LinkZiel LinkEinordnen(const QString& link)
{
    const QString text = link.trimmed();
    LinkZiel z;
    if (text.isEmpty())
        return z;
    if (text.startsWith(QLatin1Char('/')))
        return Lokal(text);
    if (text.startsWith(QStringLiteral("~/")))
        return Lokal(QDir::homePath() + text.mid(1));
    if (IstAdresseOhneSchema(text))
        return LinkEinordnen(QStringLiteral("https://") + text);
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return z;
    const QString schema = url.scheme().toLower();
    if ((schema == QLatin1String("http") || schema == QLatin1String("https")) && !url.host().isEmpty()) {
        z.art = LinkArt::Web;
        z.url = url;
    } else if (schema == QLatin1String("mailto") && !url.path().isEmpty()) {
        z.art = LinkArt::Mail;
        z.url = MailOhneAnhaenge(url);
    } else if (schema == QLatin1String("file") && url.isLocalFile()) {
        return Lokal(url.toLocalFile());
    }
    // Other schemes arrive here with z unchanged, and so does a relative path such as
    // "docs/a.txt", which has no scheme at all.
    return z;
}

bool LinkOeffnen(const QString& link, QWidget* eltern)
{
    const LinkZiel z = LinkEinordnen(link);
    switch (z.art) {
    case LinkArt::Web:
    case LinkArt::Mail:
        break;
    case LinkArt::Datei:
        // A No returns false without an error box, unlike the refusals below.
        if (!Bestaetigt(eltern, QStringLiteral("Soll diese Datei geöffnet werden?\n\n") + z.pfad))
            return false;
        break;
    case LinkArt::Ordner:
        if (!Bestaetigt(eltern, QStringLiteral("Soll dieser Ordner geöffnet werden?\n\n") + z.pfad))
            return false;
        break;
    case LinkArt::Programm:
        Fehler(eltern, QStringLiteral("Programme und Starter werden aus Terminen nicht geöffnet:\n") + z.pfad);
        return false;
    case LinkArt::Ungueltig:
        Fehler(eltern, QStringLiteral("Der Link kann nicht geöffnet werden:\n") + link.trimmed());
        return false;
    }
    if (QDesktopServices::openUrl(z.url))
        return true;
    Fehler(eltern, QStringLiteral("Der Link kann nicht geöffnet werden:\n") + link.trimmed());
    return false;
}
