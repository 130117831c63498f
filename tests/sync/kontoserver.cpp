/*
 * Runs a small account server on the loopback address in a thread of its own, so that sync code
 * can be tested over real sockets, with or without TLS. The listening class collects the bytes of
 * a connection until a request is complete, passes it to the shared state for an answer, writes
 * that and closes. The shared state holds accounts, the chosen disturbance, the message and a log
 * of requests; the test's thread changes and reads these through the public methods while the
 * server thread answers, so both sides take the same mutex. Starting comes first, because the port
 * is not known before.
 */
#include "kontoserver.h"

#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

struct Konto {
    QString benutzer;
    QString passwort;
    // The last revision given out in this account. Each stored change takes the next number, so no
    // two records share one.
    int revision = 0;
    QMap<QString, QJsonObject> datensaetze;  // by TUID
};

// A self-signed certificate for 127.0.0.1 and localhost (PEM certificate and key).
bool ZertifikatErzeugen(QByteArray& zertifikatPem, QByteArray& schluesselPem)
{
    // Success is collected in one flag and the outputs are written only if it still holds, so that
    // the objects are freed at a single place at the end.
    EVP_PKEY* schluessel = EVP_EC_gen("P-256");
    X509* x = X509_new();
    bool ok = schluessel && x;
    if (ok) {
        // Versions count from zero, so 2 means X.509 version 3, the one that allows the extensions
        // added below.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from one hour ago until 24 hours from now, as offsets in seconds.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_set_pubkey(x, schluessel);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        const char* erweiterungen[][2] = {
            {"subjectAltName", "IP:127.0.0.1,DNS:localhost"},
            {"basicConstraints", "critical,CA:TRUE"},
            {"keyUsage", "critical,digitalSignature,keyCertSign"},
        };
        for (const auto& e : erweiterungen) {
            X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &ctx, e[0], e[1]);
            // Adding stores a copy of the extension, so ours is freed in each round; freeing a
            // null pointer is allowed. Position -1 appends.
            ok = ok && ext && X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing has to come last, since the signature covers the fields and extensions set
        // above.
        ok = ok && X509_sign(x, schluessel, EVP_sha256()) > 0;
    }
    if (ok) {
        BIO* b = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(b, x);
        char* p = nullptr;
        // The pointer leads into the BIO's own buffer, so the bytes are copied into the QByteArray
        // before the BIO is freed.
        long n = BIO_get_mem_data(b, &p);
        zertifikatPem = QByteArray(p, n);
        BIO_free(b);
        b = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(b, schluessel, nullptr, nullptr, 0, nullptr, nullptr);
        n = BIO_get_mem_data(b, &p);
        schluesselPem = QByteArray(p, n);
        BIO_free(b);
    }
    X509_free(x);
    EVP_PKEY_free(schluessel);
    return ok;
}

// The underscore must be replaced first, because the other replacements bring in underscores of
// their own: "a_b%" becomes "a_eb%" and then "a_eb_p".
QByteArray Maskieren(QByteArray json)
{
    json.replace("_", "_e");
    json.replace("%", "_p");
    json.replace("+", "_q");
    json.replace("&", "_u");
    return json;
}

// Undoes the escaping in the opposite order, with the underscore last. A literal "_p" travels as
// "_ep"; turning "_e" back first would give "_p" and then wrongly "%".
QByteArray Demaskieren(QByteArray text)
{
    text.replace("_p", "%");
    text.replace("_q", "+");
    text.replace("_u", "&");
    text.replace("_e", "_");
    return text;
}

QByteArray Feld(const QList<QJsonObject>& objekte)
{
    QJsonArray feld;
    for (const QJsonObject& o : objekte)
        feld.append(o);
    return QJsonDocument(feld).toJson(QJsonDocument::Compact);
}

}  // namespace

struct KontoServer::Innen {
    bool tls = false;
    // Taken by the public methods that touch accounts, disturbance, message or log, and by the
    // server thread for the whole of an answer. The TLS data and the port need no lock, as they
    // are set before the start returns.
    mutable QMutex sperre;
    QMap<QString, Konto> konten;
    Stoerung stoerung = Stoerung::Keine;
    QString umleitungsZiel;
    QString meldung;
    QList<Anfrage> anfragen;
    QSslCertificate zertifikat;
    QSslKey schluessel;
    // Holds the certificate file and is deleted with this object, so the file's path is valid only
    // as long as the server object lives.
    QTemporaryDir ordner;
    QString zertifikatDatei;
    quint16 port = 0;
    std::unique_ptr<QThread> faden;

    // Takes no lock itself: the caller must already hold it, and locking again here would
    // deadlock. A record without a numeric revision counts as 0 and is left out even when
    // everything above 0 is wanted.
    QList<QJsonObject> NeuerAls(const Konto& k, int revision) const
    {
        QList<QJsonObject> liste;
        for (const QJsonObject& o : k.datensaetze)
            if (o.value(QLatin1String("Rev")).toInt() > revision)
                liste << o;
        // The map is ordered by id, so the records have to be sorted to go out in the order of
        // their changes.
        std::sort(liste.begin(), liste.end(), [](const QJsonObject& a, const QJsonObject& b) {
            return a.value(QLatin1String("Rev")).toInt() < b.value(QLatin1String("Rev")).toInt();
        });
        return liste;
    }

    // The answer to one complete request; empty when none is to be sent.
    QByteArray Beantworten(const Anfrage& a, bool& abbrechen)
    {
        QMutexLocker lock(&sperre);
        // Logged ahead of the disturbances and checks, so tests also see requests that are refused
        // or never answered.
        anfragen << a;
        abbrechen = false;
        // Without a length the client can tell the end of the body only by the closed connection;
        // the request is otherwise answered as usual.
        const bool mitLaenge = stoerung != Stoerung::OhneLaenge;
        auto antwort = [mitLaenge](int status, const char* grund, const QByteArray& inhalt, const QByteArray& extra = {}) {
            const QByteArray laenge = mitLaenge ? "Content-Length: " + QByteArray::number(inhalt.size()) + "\r\n" : QByteArray();
            return QByteArray("HTTP/1.1 ") + QByteArray::number(status) + ' ' + grund + "\r\nContent-Type: text/html; charset=utf-8\r\n"
                   + extra + laenge + "Connection: close\r\n\r\n" + inhalt;
        };
        switch (stoerung) {
        case Stoerung::Keine:
        case Stoerung::OhneLaenge: break;
        case Stoerung::Status500: return antwort(500, "Internal Server Error", "Fehler");
        // An empty result tells the caller to leave the connection open and silent.
        case Stoerung::Zeitlimit: return {};
        case Stoerung::Abbruch: abbrechen = true; return {};
        case Stoerung::NurRaute: return antwort(200, "OK", "#");
        case Stoerung::LeereAntwort: return antwort(200, "OK", "");
        case Stoerung::LeeresFeld: return antwort(200, "OK", "[]");
        case Stoerung::NurMeldung: return antwort(200, "OK", "#Nachricht#");
        case Stoerung::OhneZweiteRaute: return antwort(200, "OK", "#Wartungsarbeiten ohne Ende");
        case Stoerung::Muell: return antwort(200, "OK", "xq9!{{]]\x01garbage");
        case Stoerung::HtmlSeite: return antwort(200, "OK", "<html><body><h1>Willkommen</h1></body></html>");
        case Stoerung::KeinFeld: return antwort(200, "OK", "{\"Typ\":0}");
        case Stoerung::Umleitung:
            return antwort(302, "Found", "", "Location: " + umleitungsZiel.toUtf8() + "\r\n");
        }

        QByteArray ziel = a.ziel;
        if (ziel.startsWith("http://")) {  // as a proxy
            const qsizetype pfad = ziel.indexOf('/', 7);
            ziel = pfad < 0 ? QByteArray("/") : ziel.mid(pfad);
        }
        // The host x is a placeholder that lets QUrl split the target into path and query.
        const QUrl url(QString::fromUtf8("http://x") + QString::fromUtf8(ziel));
        const QString pfad = url.path(QUrl::FullyDecoded);
        const QUrlQuery abfrage(url);
        const qsizetype start = pfad.indexOf(QLatin1String("/TavOnline/"));
        if (start < 0)
            return antwort(404, "Not Found", "Nicht gefunden");
        // The prefix is 11 characters long, so "/TavOnline/k/update.php" leaves "k" and
        // "update.php". The account must be known before the lookup below, since the map's index
        // operator would create a missing one.
        const QStringList teile = pfad.mid(start + 11).split(QLatin1Char('/'));
        if (teile.size() != 2 || !konten.contains(teile[0]))
            return antwort(404, "Not Found", "Nicht gefunden");
        Konto& konto = konten[teile[0]];
        const QByteArray erwartet = "Basic " + (konto.benutzer + QLatin1Char(':') + konto.passwort).toUtf8().toBase64();
        // Header names were lowered when the request was read, hence the lower-case key. The value
        // must match exactly, and a missing header compares as empty.
        if (a.kopf.value("authorization") != erwartet)
            return antwort(401, "Unauthorized", "Keine Berechtigung", "WWW-Authenticate: Basic realm=\"TavOnline\"\r\n");

        QByteArray vorspann;
        if (!meldung.isEmpty())
            vorspann = '#' + meldung.toUtf8() + '#';
        if (teile[1] == QLatin1String("update.php") && a.methode == "GET") {
            // A missing or non-numeric value converts to 0 and so returns the whole account.
            const int seit = abfrage.queryItemValue(QStringLiteral("data")).toInt();
            return antwort(200, "OK", vorspann + Feld(NeuerAls(konto, seit)));
        }
        if (teile[1] != QLatin1String("commit.php") || a.methode != "POST" || !a.inhalt.startsWith("data="))
            return antwort(404, "Not Found", "Nicht gefunden");

        // Like a form reader: percent and plus decoding first, then the
        // commit escaping.
        QByteArray wert = a.inhalt.mid(5);
        // Plus signs become blanks before percent decoding; the other way round, a real plus sent
        // as %2B would end up as a blank too.
        wert.replace('+', ' ');
        wert = Demaskieren(QByteArray::fromPercentEncoding(wert));
        const QJsonDocument dok = QJsonDocument::fromJson(wert);
        if (!dok.isArray())
            return antwort(400, "Bad Request", "Ungueltige Daten");
        const int seit = abfrage.queryItemValue(QStringLiteral("r")).toInt();
        QList<QJsonObject> abgelehnt;
        const QJsonArray feld = dok.array();
        for (const QJsonValue v : feld) {
            QJsonObject o = v.toObject();
            const QString id = o.value(QLatin1String("TUID")).toString();
            const auto vorhanden = konto.datensaetze.constFind(id);
            // The stored record has changed since the revision the client knows. With r=5, a
            // stored revision 7 refuses the change, while a stored revision 5 or lower lets it
            // replace the record.
            if (vorhanden != konto.datensaetze.constEnd() && vorhanden->value(QLatin1String("Rev")).toInt() > seit) {
                o.insert(QStringLiteral("del"), 17);
                o.insert(QStringLiteral("Rev"), vorhanden->value(QLatin1String("Rev")).toInt());
                abgelehnt << o;
                // The stored record stays as it is. Its revision is above r, so it also goes out
                // below, next to the refused change.
                continue;
            }
            // The server's number replaces whatever revision the client sent. An accepted change
            // normally lies above r as well, so the client gets its own change back with the new
            // revision.
            o.insert(QStringLiteral("Rev"), ++konto.revision);
            konto.datensaetze.insert(id, o);
        }
        // Refused changes come first, followed by the records above r in order of revision.
        QByteArray json = Feld(abgelehnt + NeuerAls(konto, seit));
        // An escaped slash is still valid JSON and reads back as a plain one.
        json.replace("/", "\\/");
        return antwort(200, "OK", Maskieren(vorspann + json));
    }
};

namespace {

// Created inside the server thread and served by that thread's event loop, so connections are
// handled one event at a time and the buffers need no lock.
class Dienst : public QTcpServer {
public:
    explicit Dienst(KontoServer::Innen* innen) : m_innen(innen) {}

protected:
    void incomingConnection(qintptr deskriptor) override
    {
        QTcpSocket* sock = nullptr;
        if (m_innen->tls) {
            auto* s = new QSslSocket(this);
            if (!s->setSocketDescriptor(deskriptor)) {
                delete s;
                return;
            }
            s->setLocalCertificate(m_innen->zertifikat);
            s->setPrivateKey(m_innen->schluessel);
            // The client is not asked for a certificate; checking the server's certificate is the
            // client's part.
            s->setPeerVerifyMode(QSslSocket::VerifyNone);
            s->startServerEncryption();
            sock = s;
        } else {
            sock = new QTcpSocket(this);
            if (!sock->setSocketDescriptor(deskriptor)) {
                delete sock;
                return;
            }
        }
        // With TLS this signal brings decrypted data, so reading is the same for both kinds of
        // socket.
        connect(sock, &QTcpSocket::readyRead, this, [this, sock] { Lesen(sock); });
        connect(sock, &QTcpSocket::disconnected, sock, &QObject::deleteLater);
    }

private:
    // Runs for each arriving piece of data and returns early until the head and the announced body
    // are there; the buffer keeps the pieces between calls.
    void Lesen(QTcpSocket* sock)
    {
        QByteArray& puffer = m_puffer[sock];
        puffer += sock->readAll();
        const qsizetype kopfEnde = puffer.indexOf("\r\n\r\n");
        if (kopfEnde < 0)
            return;
        KontoServer::Anfrage a;
        const QList<QByteArray> zeilen = puffer.left(kopfEnde).split('\n');
        const QList<QByteArray> erste = zeilen.value(0).trimmed().split(' ');
        a.methode = erste.value(0);
        a.ziel = erste.value(1);
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            const qsizetype dp = zeilen[i].indexOf(':');
            if (dp > 0)
                a.kopf.insert(zeilen[i].left(dp).trimmed().toLower(), zeilen[i].mid(dp + 1).trimmed());
        }
        // A request without this header has length 0 and is complete after its head. The 4 below
        // is the blank line: with the head ending at 100 and a length of 20, 124 bytes are needed.
        const qsizetype laenge = a.kopf.value("content-length").toLongLong();
        if (puffer.size() - kopfEnde - 4 < laenge)
            return;
        a.inhalt = puffer.mid(kopfEnde + 4, laenge);
        // Ends the life of the buffer reference taken above; the request already holds its own
        // copies.
        m_puffer.remove(sock);
        bool abbrechen = false;
        const QByteArray antwort = m_innen->Beantworten(a, abbrechen);
        if (abbrechen) {
            sock->abort();
            sock->deleteLater();
            return;
        }
        if (antwort.isEmpty())
            return;  // keeps the connection open without an answer
        sock->write(antwort);
        // Closes only after the pending bytes are written, unlike the abort above, which drops the
        // connection at once.
        sock->disconnectFromHost();
    }

    // Not owned. It stays valid because the server's destructor waits for the thread before the
    // shared state is freed.
    KontoServer::Innen* m_innen;
    QHash<QTcpSocket*, QByteArray> m_puffer;
};

}  // namespace

KontoServer::KontoServer(bool tls) : d(std::make_unique<Innen>())
{
    d->tls = tls;
}

KontoServer::~KontoServer()
{
    // There is no thread if the server was never started. Otherwise the wait has to finish before
    // the members go, since the thread still uses them until its listener is destroyed.
    if (d->faden) {
        d->faden->quit();
        d->faden->wait();
    }
}

bool KontoServer::Starten()
{
    if (d->tls) {
        QByteArray zert, schl;
        if (!ZertifikatErzeugen(zert, schl) || !d->ordner.isValid())
            return false;
        d->zertifikat = QSslCertificate(zert, QSsl::Pem);
        d->schluessel = QSslKey(schl, QSsl::Ec, QSsl::Pem);
        d->zertifikatDatei = d->ordner.filePath(QStringLiteral("server.pem"));
        QFile f(d->zertifikatDatei);
        if (!f.open(QIODevice::WriteOnly) || f.write(zert) != zert.size())
            return false;
    }
    // Holds the caller until the thread has tried to listen, so that the port and the result are
    // set when this method returns.
    QSemaphore bereit;
    bool ok = false;
    Innen* innen = d.get();
    d->faden.reset(QThread::create([innen, &bereit, &ok] {
        Dienst dienst(innen);
        // Port 0 lets the system pick a free one, so several servers can run side by side in a
        // test.
        const bool lauscht = dienst.listen(QHostAddress::LocalHost, 0);
        innen->port = dienst.serverPort();
        ok = lauscht;
        bereit.release();  // the starter's locals are gone from here on
        if (lauscht) {
            QEventLoop schleife;  // ended by QThread::quit()
            schleife.exec();
        }
    }));
    d->faden->start();
    bereit.acquire();
    return ok;
}

quint16 KontoServer::Port() const { return d->port; }

QString KontoServer::Host() const { return QStringLiteral("127.0.0.1:%1").arg(d->port); }

QString KontoServer::ZertifikatDatei() const { return d->zertifikatDatei; }

// Calling it again for the same key changes the login and keeps the account's records and
// revision.
void KontoServer::KontoAnlegen(const QString& schluessel, const QString& benutzer, const QString& passwort)
{
    QMutexLocker lock(&d->sperre);
    Konto& k = d->konten[schluessel];
    k.benutzer = benutzer;
    k.passwort = passwort;
}

// Applies from the next request on and stays until it is set again; the target matters only for
// the redirect.
void KontoServer::StoerungSetzen(Stoerung stoerung, const QString& umleitungsZiel)
{
    QMutexLocker lock(&d->sperre);
    d->stoerung = stoerung;
    d->umleitungsZiel = umleitungsZiel;
}

void KontoServer::MeldungSetzen(const QString& text)
{
    QMutexLocker lock(&d->sperre);
    d->meldung = text;
}

// Stores a record as if another client had committed it. A revision in the record is overwritten
// and a record with the same id is replaced; the first record of a new account returns 1.
int KontoServer::DatensatzEinspielen(const QString& schluessel, QJsonObject datensatz)
{
    QMutexLocker lock(&d->sperre);
    Konto& k = d->konten[schluessel];
    datensatz.insert(QStringLiteral("Rev"), ++k.revision);
    k.datensaetze.insert(datensatz.value(QLatin1String("TUID")).toString(), datensatz);
    return k.revision;
}

// Looks the account up without creating it, so an unknown key gives an empty list. The records
// come sorted by revision.
QList<QJsonObject> KontoServer::Datensaetze(const QString& schluessel) const
{
    QMutexLocker lock(&d->sperre);
    return d->NeuerAls(d->konten.value(schluessel), 0);
}

int KontoServer::Revision(const QString& schluessel) const
{
    QMutexLocker lock(&d->sperre);
    return d->konten.value(schluessel).revision;
}

// Returns a copy taken under the lock, so a test can go through it while the server keeps logging.
QList<KontoServer::Anfrage> KontoServer::Anfragen() const
{
    QMutexLocker lock(&d->sperre);
    return d->anfragen;
}

void KontoServer::AnfragenLoeschen()
{
    QMutexLocker lock(&d->sperre);
    d->anfragen.clear();
}
