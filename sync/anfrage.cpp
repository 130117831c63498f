/*
 * Builds the request addresses and converts the texts that travel with them. Both address
 * functions hand their page and parameter name to one local helper, which joins base, key segment,
 * page and query. A commit value is masked before it is sent. A commit answer takes the way back
 * in two steps, first split by AntwortZerlegen, then unmasked, while an update answer is only
 * split.
 */
#include "sync/anfrage.h"

#include <QRandomGenerator>
#include <QUrl>

namespace synchron {

QString Basisadresse(const SyncEinstellungen& e)
{
    return e.useSSL ? QStringLiteral("https://") + e.serverHostSSL
                    : QStringLiteral("http://") + e.serverHost;
}

QString SchluesselSegment(const QString& zugriffsschluessel)
{
    // Qt leaves dots unescaped by default; the last argument forces them, so ".." becomes
    // "%2E%2E".
    return QString::fromLatin1(QUrl::toPercentEncoding(zugriffsschluessel, QByteArray(), "."));
}

namespace {

QString Adresse(const SyncEinstellungen& e, const char* seite, const char* parameter,
                int letzteRevision, quint32 zufall)
{
    return Basisadresse(e) + QStringLiteral("/TavOnline/") + SchluesselSegment(e.zugriffsschluessel)
           + QLatin1Char('/') + QLatin1String(seite) + QLatin1Char('?') + QLatin1String(parameter)
           + QLatin1Char('=') + QString::number(letzteRevision) + QStringLiteral("&z=")
           + QString::number(zufall);
}

}  // namespace

QString CommitAdresse(const SyncEinstellungen& e, int letzteRevision, quint32 zufall)
{
    return Adresse(e, "commit.php", "r", letzteRevision, zufall);
}

QString UpdateAdresse(const SyncEinstellungen& e, int letzteRevision, quint32 zufall)
{
    return Adresse(e, "update.php", "data", letzteRevision, zufall);
}

quint32 Zufallszahl()
{
    return QRandomGenerator::global()->bounded(2147483000u);
}

QByteArray CommitWertMaskieren(QByteArray json)
{
    // The underscore goes first because the later steps insert underscores of their own: "%" would
    // otherwise become "_p" and then "_ep".
    json.replace("_", "_e");
    json.replace("%", "_p");
    json.replace("+", "_q");
    json.replace("&", "_u");
    return json;
}

QByteArray CommitAntwortDemaskieren(QByteArray text)
{
    text.replace("_p", "%");
    text.replace("_q", "+");
    text.replace("_u", "&");
    // This has to follow the three steps above. A masked "_p" arrives as "_ep"; undone first, it
    // would turn into "_p" and then wrongly into "%".
    text.replace("_e", "_");
    text.replace("\\/", "/");
    return text;
}

Antwortteile AntwortZerlegen(const QByteArray& antwort)
{
    Antwortteile teile;
    if (antwort.size() > 2 && antwort.startsWith('#')) {
        const QByteArray rest = antwort.mid(1);
        const qsizetype ende = rest.indexOf('#');
        if (ende < 0) {
            teile.ohneZweitesZeichen = true;
            return teile;
        }
        QString meldung = QString::fromUtf8(rest.left(ende));
        meldung.replace(QLatin1Char('|'), QLatin1Char('\n'));
        teile.meldung = meldung;
        // "#a|b#[1]" gives the message "a", line break, "b" and the data "[1]"; "##[]" gives a
        // message that is present but empty.
        teile.daten = rest.mid(ende + 1);
        return teile;
    }
    teile.daten = antwort;
    return teile;
}

}  // namespace synchron
