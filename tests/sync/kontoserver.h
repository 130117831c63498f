#pragma once
// A small account server for the synchronisation tests, listening on
// 127.0.0.1 in its own thread (the client blocks the test's thread while it
// waits). Plain HTTP, or HTTPS with a certificate made at start.
//
// It keeps records per access key and assigns revisions: a commit stores
// each sent record under a new revision unless the stored record was changed
// after the client's last revision; that change is refused and answered
// with the sent record marked 17. Answers hold the refused records and
// every record newer than the client's last revision. Unknown keys get 404,
// wrong credentials 401. Switches make it misbehave. As a proxy it accepts
// absolute request targets and notes the proxy credentials.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class KontoServer {
public:
    enum class Stoerung {
        Keine,
        Status500,        // "500 Internal Server Error"
        Zeitlimit,        // reads the request and never answers
        Abbruch,          // drops the connection without an answer
        NurRaute,         // a lone "#" with status 200
        LeereAntwort,     // status 200 without any content
        LeeresFeld,       // "[]" whatever was asked or sent
        NurMeldung,       // "#Nachricht#" without any data
        OhneZweiteRaute,  // "#" + a text without the closing "#"
        Muell,            // bytes that are no JSON
        HtmlSeite,        // an HTML page with status 200
        KeinFeld,         // a JSON object instead of an array
        Umleitung,        // 302 to the target set with the switch
        OhneLaenge,       // the regular answer, but without Content-Length: it ends when the connection closes
    };

    struct Anfrage {
        QByteArray methode;
        QByteArray ziel;                  // request target as sent
        QMap<QByteArray, QByteArray> kopf;  // header names in lower case
        QByteArray inhalt;
    };

    explicit KontoServer(bool tls = false);
    ~KontoServer();
    KontoServer(const KontoServer&) = delete;
    KontoServer& operator=(const KontoServer&) = delete;

    // False when it could not listen (or make its certificate).
    bool Starten();
    quint16 Port() const;
    // "127.0.0.1:port"
    QString Host() const;
    // The server certificate as a PEM file (TLS only), for the client to trust.
    QString ZertifikatDatei() const;

    void KontoAnlegen(const QString& schluessel, const QString& benutzer, const QString& passwort);
    void StoerungSetzen(Stoerung stoerung, const QString& umleitungsZiel = {});
    // A message "#text#" in front of every answer until cleared (empty).
    void MeldungSetzen(const QString& text);
    // Stores a record as another installation's commit would; returns its revision.
    int DatensatzEinspielen(const QString& schluessel, QJsonObject datensatz);
    // Records of an account, ordered by revision.
    QList<QJsonObject> Datensaetze(const QString& schluessel) const;
    int Revision(const QString& schluessel) const;
    QList<Anfrage> Anfragen() const;
    void AnfragenLoeschen();

    struct Innen;

private:
    std::unique_ptr<Innen> d;
};
