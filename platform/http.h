#pragma once
// One blocking HTTP or HTTPS request through libcurl.
//
// The transport is strict on purpose: certificates and host names are always
// verified (there is no switch to turn that off; a test may only name an
// additional trusted certificate file), at most five redirects are followed
// and never from HTTPS to plain HTTP, credentials are never sent to a host
// other than the one asked first, a status of 400 or above is a failure, and
// an answer longer than the request's limit is abandoned as it arrives (or
// at once when its announced length is beyond it).
// The request blocks the calling thread until it completes or a time-out
// ends it.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace http {

struct Proxy {
    QString host;       // empty: no proxy (also ignores proxy environment variables)
    int port = 0;
    QString benutzer;
    QString passwort;
};

struct Anfrage {
    QString url;
    QString benutzer;   // Basic authentication when not empty
    QString passwort;
    // Sent as the raw body of a form post (application/x-www-form-urlencoded);
    // without it the request is a GET.
    std::optional<QByteArray> formDaten;
    Proxy proxy;
    // A PEM file of trusted certificates used instead of the default bundle
    // (tests trust their own server's certificate this way).
    QString caDatei;
    // Time to establish the connection, and the time a transfer may stall
    // (less than one byte per second) before it is abandoned.
    int verbindungsZeitlimitSek = 20;
    int stillstandZeitlimitSek = 20;
    // The most bytes a response body may have.
    qint64 maxAntwortBytes = qint64(256) * 1024 * 1024;
    // Receives the client's progress texts (connecting, connected, status);
    // they never contain passwords or request headers.
    std::function<void(const QString&)> status;
};

// Kind of a failed request.
enum class FehlerArt {
    Keiner,
    Verbindung,     // no connection could be made (refused, host unknown)
    Zeitlimit,      // connect or transfer time-out
    Tls,            // certificate or TLS handshake failure
    Weiterleitung,  // too many redirects or a forbidden one (HTTPS to HTTP)
    HttpStatus,     // the server answered with a status of 400 or above
    Uebertragung,   // any other transfer failure (connection dropped, garbage)
    ZuGross,        // the response body is longer than the request allows
};

// Short name of a failure kind, as shown in messages ("HTTP", "Verbindung"...).
QString FehlerArtName(FehlerArt art);

struct Antwort {
    bool ok = false;
    long status = 0;        // last HTTP status received, 0 when none
    QByteArray inhalt;      // body of the last response
    FehlerArt art = FehlerArt::Keiner;
    QString fehlerText;     // for a status failure the status line ("HTTP/1.1 404 Not Found")
};

Antwort Senden(const Anfrage& anfrage);

}  // namespace http
