#include "platform/http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace http {

namespace {

struct Sammler {
    QByteArray inhalt;
    qint64 maxInhalt = 0;
    bool zuGross = false;
    QByteArray statusZeile;
    const std::function<void(const QString&)>* status = nullptr;
};

size_t InhaltEmpfangen(char* daten, size_t groesse, size_t anzahl, void* ziel)
{
    auto* s = static_cast<Sammler*>(ziel);
    const size_t n = groesse * anzahl;
    if (qint64(n) > s->maxInhalt - s->inhalt.size()) {
        s->zuGross = true;
        return 0;  // anything but n ends the transfer
    }
    s->inhalt.append(daten, static_cast<qsizetype>(n));
    return n;
}

// Every response (a redirect, an authentication challenge, the final answer)
// starts with its status line; the last one is kept, and the body of an
// earlier response is dropped with it.
size_t KopfzeileEmpfangen(char* daten, size_t groesse, size_t anzahl, void* ziel)
{
    auto* s = static_cast<Sammler*>(ziel);
    // The header data has no terminating zero, so the length must be given.
    const QByteArray zeile(daten, static_cast<qsizetype>(groesse * anzahl));
    if (zeile.startsWith("HTTP/")) {
        s->statusZeile = zeile.trimmed();
        s->inhalt.clear();
    }
    return groesse * anzahl;
}

// Only the client's own information texts are passed on; request and
// response headers (which carry the Authorization header) never are.
int Protokollieren(CURL*, curl_infotype art, char* daten, size_t groesse, void* ziel)
{
    auto* s = static_cast<Sammler*>(ziel);
    // Both the pointer and the function behind it are tested, since calling an empty std::function
    // throws.
    if (art == CURLINFO_TEXT && s->status && *s->status)
        (*s->status)(QString::fromUtf8(daten, static_cast<qsizetype>(groesse)).trimmed());
    return 0;
}

FehlerArt ArtVon(CURLcode code, long weiterleitungen)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return FehlerArt::Verbindung;
    case CURLE_OPERATION_TIMEDOUT:
        return FehlerArt::Zeitlimit;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return FehlerArt::Tls;
    case CURLE_TOO_MANY_REDIRECTS:
        return FehlerArt::Weiterleitung;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Once a redirect has been followed, a refused protocol means that the redirect led to a
        // forbidden scheme. With a count of 0 the address given by the caller had the wrong scheme
        // itself.
        return weiterleitungen > 0 ? FehlerArt::Weiterleitung : FehlerArt::Uebertragung;
    default:
        return FehlerArt::Uebertragung;
    }
}

void Initialisieren()
{
    static std::once_flag einmal;
    // The global start has to come before the first handle and must not run twice at once. Threads
    // that arrive during it wait until it is done.
    std::call_once(einmal, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlLoeschen {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListeLoeschen {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

QString FehlerArtName(FehlerArt art)
{
    switch (art) {
    case FehlerArt::Keiner: return QStringLiteral("OK");
    case FehlerArt::Verbindung: return QStringLiteral("Verbindung");
    case FehlerArt::Zeitlimit: return QStringLiteral("Zeitlimit");
    case FehlerArt::Tls: return QStringLiteral("TLS");
    case FehlerArt::Weiterleitung: return QStringLiteral("Weiterleitung");
    case FehlerArt::HttpStatus: return QStringLiteral("HTTP");
    case FehlerArt::Uebertragung: return QStringLiteral("Uebertragung");
    case FehlerArt::ZuGross: return QStringLiteral("Antwort zu groß");
    }
    return {};
}

Antwort Senden(const Anfrage& anfrage)
{
    Initialisieren();
    Antwort antwort;
    std::unique_ptr<CURL, CurlLoeschen> curl(curl_easy_init());
    if (!curl) {
        antwort.art = FehlerArt::Uebertragung;
        antwort.fehlerText = QStringLiteral("Die HTTP-Bibliothek konnte nicht gestartet werden.");
        return antwort;
    }
    CURL* c = curl.get();
    Sammler sammler;
    sammler.status = &anfrage.status;
    sammler.maxInhalt = anfrage.maxAntwortBytes;
    char fehlerPuffer[CURL_ERROR_SIZE] = {};

    const QByteArray url = anfrage.url.toUtf8();
    const bool sicher = anfrage.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehlerPuffer);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, sicher ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(anfrage.verbindungsZeitlimitSek));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(anfrage.stillstandZeitlimitSek));
    const QByteArray caDatei = anfrage.caDatei.toLocal8Bit();
    if (!caDatei.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caDatei.constData());

    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(anfrage.maxAntwortBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, InhaltEmpfangen);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sammler);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, KopfzeileEmpfangen);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &sammler);
    if (anfrage.status) {
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, Protokollieren);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, &sammler);
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    }

    const QByteArray benutzer = anfrage.benutzer.toUtf8();
    const QByteArray passwort = anfrage.passwort.toUtf8();
    if (!benutzer.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, benutzer.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, passwort.constData());
    }

    // An empty proxy name also keeps the proxy environment variables out.
    const QByteArray proxyHost = anfrage.proxy.host.toUtf8();
    const QByteArray proxyBenutzer = anfrage.proxy.benutzer.toUtf8();
    const QByteArray proxyPasswort = anfrage.proxy.passwort.toUtf8();
    curl_easy_setopt(c, CURLOPT_PROXY, proxyHost.constData());
    if (!proxyHost.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(anfrage.proxy.port));
        if (!proxyBenutzer.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyBenutzer.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPasswort.constData());
        }
    }

    // "Expect:" switches off the wait for "100 Continue" on larger posts.
    std::unique_ptr<curl_slist, ListeLoeschen> kopf(curl_slist_append(nullptr, "Content-Encoding: UTF-8"));
    kopf.reset(curl_slist_append(kopf.release(), "Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, kopf.get());
    if (anfrage.formDaten) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(anfrage.formDaten->size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, anfrage.formDaten->constData());
    }

    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &antwort.status);
    if (sammler.zuGross || code == CURLE_FILESIZE_EXCEEDED) {
        antwort.art = FehlerArt::ZuGross;
        antwort.fehlerText = QStringLiteral("Die Antwort des Servers ist länger als %1 Bytes.")
                                 .arg(anfrage.maxAntwortBytes);
        return antwort;
    }
    antwort.inhalt = sammler.inhalt;
    if (code != CURLE_OK) {
        long weiterleitungen = 0;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_COUNT, &weiterleitungen);
        antwort.art = ArtVon(code, weiterleitungen);
        antwort.fehlerText = fehlerPuffer[0] ? QString::fromUtf8(fehlerPuffer)
                                             : QString::fromUtf8(curl_easy_strerror(code));
        return antwort;
    }
    if (antwort.status >= 400) {
        antwort.art = FehlerArt::HttpStatus;
        antwort.fehlerText = sammler.statusZeile.isEmpty()
                                 ? QStringLiteral("HTTP %1").arg(antwort.status)
                                 : QString::fromUtf8(sammler.statusZeile);
        return antwort;
    }
    antwort.ok = true;
    return antwort;
}

}  // namespace http
