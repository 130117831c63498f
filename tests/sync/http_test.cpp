// The transport's safety rules, against the local server.
#include "platform/http.h"

#include "kontoserver.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Fills in the credentials that the tests register for account k, so a test that wants a refusal
// changes one field. The two second limits keep a hanging connection from holding up the run.
http::Anfrage Anfrage(const QString& url)
{
    http::Anfrage a;
    a.url = url;
    a.benutzer = QStringLiteral("anna");
    a.passwort = QStringLiteral("geheim");
    a.verbindungsZeitlimitSek = 2;
    a.stillstandZeitlimitSek = 2;
    return a;
}

// The path names account k, and data=0 asks for records with a revision above 0, which covers
// whatever the server has stored, since its revisions start at 1.
QString UpdateUrl(const KontoServer& s, const char* schema = "http")
{
    return QString::fromLatin1(schema) + QStringLiteral("://") + s.Host()
           + QStringLiteral("/TavOnline/k/update.php?data=0&z=1");
}

}  // namespace

TEST(Http, BasicAnmeldungUndStatusAbVierhundertScheitert)
{
    KontoServer s;
    ASSERT_TRUE(s.Starten());
    s.KontoAnlegen(QStringLiteral("k"), QStringLiteral("anna"), QStringLiteral("geheim"));

    http::Antwort a = http::Senden(Anfrage(UpdateUrl(s)));
    ASSERT_TRUE(a.ok) << a.fehlerText.toStdString();
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.inhalt, QByteArray("[]"));
    // The server logs a request before it decides on the answer, so the first entry is the request
    // just sent.
    const KontoServer::Anfrage gesendet = s.Anfragen().value(0);
    EXPECT_EQ(gesendet.kopf.value("authorization"), "Basic " + QByteArray("anna:geheim").toBase64());
    EXPECT_EQ(gesendet.kopf.value("content-encoding"), QByteArray("UTF-8"));

    http::Anfrage falsch = Anfrage(UpdateUrl(s));
    falsch.passwort = QStringLiteral("x");
    a = http::Senden(falsch);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.art, http::FehlerArt::HttpStatus);
    EXPECT_EQ(a.status, 401);
    EXPECT_EQ(a.fehlerText, QStringLiteral("HTTP/1.1 401 Unauthorized"));

    // The server looks up the account before it compares credentials, so an unknown name gives 404
    // and not 401, even with a valid login.
    a = http::Senden(Anfrage(QStringLiteral("http://") + s.Host() + QStringLiteral("/TavOnline/gibtsnicht/update.php")));
    EXPECT_EQ(a.art, http::FehlerArt::HttpStatus);
    EXPECT_EQ(a.status, 404);
}

TEST(Http, ZertifikatWirdImmerGeprueft)
{
    KontoServer s(true);
    ASSERT_TRUE(s.Starten());
    s.KontoAnlegen(QStringLiteral("k"), QStringLiteral("anna"), QStringLiteral("geheim"));

    http::Antwort a = http::Senden(Anfrage(UpdateUrl(s, "https")));
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.art, http::FehlerArt::Tls);
    // The handshake has to fail before any HTTP goes out. An empty request log shows that the
    // credentials never left the client.
    EXPECT_TRUE(s.Anfragen().isEmpty());

    http::Anfrage vertraut = Anfrage(UpdateUrl(s, "https"));
    // The generated certificate is its own issuer and is marked as a CA, so naming its file is
    // enough to complete the chain.
    vertraut.caDatei = s.ZertifikatDatei();
    a = http::Senden(vertraut);
    EXPECT_TRUE(a.ok) << a.fehlerText.toStdString();
}

TEST(Http, NieVonHttpsAufHttpUmgeleitet)
{
    KontoServer klar;
    ASSERT_TRUE(klar.Starten());
    KontoServer sicher(true);
    ASSERT_TRUE(sicher.Starten());
    sicher.StoerungSetzen(KontoServer::Stoerung::Umleitung, UpdateUrl(klar));

    http::Anfrage a = Anfrage(UpdateUrl(sicher, "https"));
    a.caDatei = sicher.ZertifikatDatei();
    const http::Antwort antwort = http::Senden(a);
    EXPECT_FALSE(antwort.ok);
    EXPECT_EQ(antwort.art, http::FehlerArt::Weiterleitung);
    // The error kind alone would not show whether the plain server had been contacted; its empty
    // log does.
    EXPECT_TRUE(klar.Anfragen().isEmpty());
}

TEST(Http, ZugangsdatenGehenNieAnEinenAnderenHost)
{
    KontoServer ziel;
    ASSERT_TRUE(ziel.Starten());
    ziel.KontoAnlegen(QStringLiteral("k"), QStringLiteral("anna"), QStringLiteral("geheim"));
    KontoServer umleiter;
    ASSERT_TRUE(umleiter.Starten());
    umleiter.StoerungSetzen(KontoServer::Stoerung::Umleitung,
                            QStringLiteral("http://localhost:%1/TavOnline/k/update.php?data=0").arg(ziel.Port()));

    const http::Antwort antwort = http::Senden(Anfrage(UpdateUrl(umleiter)));
    EXPECT_FALSE(antwort.ok);
    EXPECT_EQ(antwort.status, 401);
    ASSERT_EQ(ziel.Anfragen().size(), 1);
    EXPECT_FALSE(ziel.Anfragen()[0].kopf.contains("authorization"));
}

TEST(Http, HoechstensFuenfUmleitungen)
{
    KontoServer s;
    ASSERT_TRUE(s.Starten());
    s.StoerungSetzen(KontoServer::Stoerung::Umleitung, UpdateUrl(s));
    const http::Antwort antwort = http::Senden(Anfrage(UpdateUrl(s)));
    EXPECT_FALSE(antwort.ok);
    EXPECT_EQ(antwort.art, http::FehlerArt::Weiterleitung);
    // The server redirects to itself without end: the first request plus five followed redirects
    // make six, and the sixth redirect answer is the one that fails.
    EXPECT_EQ(s.Anfragen().size(), 6);
}

TEST(Http, VerbindungUndZeitlimit)
{
    quint16 port = 0;
    {
        // The inner block ends the server and releases its port, so the connection attempt below
        // meets an address where nothing listens.
        KontoServer weg;
        ASSERT_TRUE(weg.Starten());
        port = weg.Port();
    }
    http::Antwort a = http::Senden(Anfrage(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_EQ(a.art, http::FehlerArt::Verbindung);

    KontoServer still;
    ASSERT_TRUE(still.Starten());
    // In this mode the server reads the request, sends nothing and keeps the connection open, so
    // the stall limit has to end the wait, not the connection limit.
    still.StoerungSetzen(KontoServer::Stoerung::Zeitlimit);
    http::Anfrage anfrage = Anfrage(UpdateUrl(still));
    anfrage.stillstandZeitlimitSek = 1;
    a = http::Senden(anfrage);
    EXPECT_EQ(a.art, http::FehlerArt::Zeitlimit);
}

namespace {

// One way for the server to mark the end of an answer; the name becomes part of the test's name
// and so has to stay alphanumeric.
struct LaengenFall {
    const char* name;
    KontoServer::Stoerung stoerung;  // with or without Content-Length
};

class HttpAntwortgrenze : public ::testing::TestWithParam<LaengenFall> {};

}  // namespace

// An answer is read up to the request's limit and not one byte further,
// whether the server announces its length or only closes the connection.
TEST_P(HttpAntwortgrenze, LaengereAntwortScheitert)
{
    KontoServer s;
    ASSERT_TRUE(s.Starten());
    s.KontoAnlegen(QStringLiteral("k"), QStringLiteral("anna"), QStringLiteral("geheim"));
    // The long text puts the body above 200 bytes, so that lowering the limit by one byte cuts
    // into real content.
    s.DatensatzEinspielen(QStringLiteral("k"), QJsonObject{{"TUID", "eins"}, {"Text", QString(200, QLatin1Char('x'))}});
    s.StoerungSetzen(GetParam().stoerung);

    http::Anfrage anfrage = Anfrage(UpdateUrl(s));
    const http::Antwort ganz = http::Senden(anfrage);
    ASSERT_TRUE(ganz.ok) << ganz.fehlerText.toStdString();
    ASSERT_GT(ganz.inhalt.size(), 200);

    // The limit is inclusive: a body of exactly this size still passes, and one byte less in the
    // limit makes the same body fail.
    anfrage.maxAntwortBytes = ganz.inhalt.size();
    const http::Antwort genau = http::Senden(anfrage);
    EXPECT_TRUE(genau.ok) << genau.fehlerText.toStdString();
    EXPECT_EQ(genau.inhalt, ganz.inhalt);

    anfrage.maxAntwortBytes = ganz.inhalt.size() - 1;
    const http::Antwort zuLang = http::Senden(anfrage);
    EXPECT_FALSE(zuLang.ok);
    EXPECT_EQ(zuLang.art, http::FehlerArt::ZuGross);
    // The part read before the limit was hit is not handed out, so a caller cannot mistake it for
    // a whole answer.
    EXPECT_TRUE(zuLang.inhalt.isEmpty());
    EXPECT_FALSE(zuLang.fehlerText.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faelle, HttpAntwortgrenze,
                         ::testing::Values(LaengenFall{"MitLaengenangabe", KontoServer::Stoerung::Keine},
                                           LaengenFall{"BisZumVerbindungsende", KontoServer::Stoerung::OhneLaenge}),
                         [](const ::testing::TestParamInfo<LaengenFall>& i) { return std::string(i.param.name); });

TEST(Http, VorgabegrenzeDerAntwort)
{
    // The default is 256 MiB, or 268435456 bytes.
    EXPECT_EQ(http::Anfrage{}.maxAntwortBytes, qint64(256) * 1024 * 1024);
}
