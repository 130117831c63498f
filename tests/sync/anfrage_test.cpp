/*
 * Covers the text handling around a server request: masking the commit value, building the
 * addresses, and splitting an answer into an optional message and its data.
 */
#include "sync/anfrage.h"

#include <gtest/gtest.h>

using namespace synchron;

// The underscore introduces each two-character code, so it has to be masked itself. Plain "_p"
// becomes "_ep"; left alone, it would come back as "%". Every pair is checked in both directions.
TEST(CommitWert, MaskiertUndWirdVomServerZurueckgewonnen)
{
    const struct {
        const char* klar;
        const char* maskiert;
    } faelle[] = {
        {"_", "_e"},
        {"%", "_p"},
        {"+", "_q"},
        {"&", "_u"},
        {"_p", "_ep"},
        {"a_b%c+d&e", "a_eb_pc_qd_ue"},
        {"__%%", "_e_e_p_p"},
        {"[{\"TUID\":\"Ab3\"}]", "[{\"TUID\":\"Ab3\"}]"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(CommitWertMaskieren(f.klar), QByteArray(f.maskiert)) << f.klar;
        EXPECT_EQ(CommitAntwortDemaskieren(f.maskiert), QByteArray(f.klar)) << f.maskiert;
    }
    // Unmasking also turns the JSON escape for a slash into a plain slash. Masking has no
    // counterpart to this.
    EXPECT_EQ(CommitAntwortDemaskieren("{\"a\":\"x\\/y\"}"), QByteArray("{\"a\":\"x/y\"}"));
}

TEST(Adressen, KlarUndVerschluesseltMitRevisionUndZufall)
{
    SyncEinstellungen e;
    e.zugriffsschluessel = QStringLiteral("K3y-9");
    e.serverHost = QStringLiteral("127.0.0.1:8080");
    e.serverHostSSL = QStringLiteral("sicher.example/web");
    e.useSSL = false;
    EXPECT_EQ(CommitAdresse(e, 17, 42), QStringLiteral("http://127.0.0.1:8080/TavOnline/K3y-9/commit.php?r=17&z=42"));
    EXPECT_EQ(UpdateAdresse(e, 0, 7), QStringLiteral("http://127.0.0.1:8080/TavOnline/K3y-9/update.php?data=0&z=7"));
    // The switch changes both the scheme and the host setting. A host may bring its own path, as
    // in "sicher.example/web".
    e.useSSL = true;
    EXPECT_EQ(UpdateAdresse(e, 3, 1), QStringLiteral("https://sicher.example/web/TavOnline/K3y-9/update.php?data=3&z=1"));
}

TEST(Adressen, ZugriffsschluesselBleibtEinPfadsegment)
{
    // Slash, question mark, hash and ampersand would otherwise end the segment or start a query.
    // Dots are encoded as well, since a bare ".." would mean the parent folder. Other characters
    // are encoded as UTF-8 bytes, so "ä" gives two codes.
    const struct {
        const char* schluessel;
        const char* segment;
    } faelle[] = {
        {"abc_DEF~1", "abc_DEF~1"},
        {"..", "%2E%2E"},
        {"../admin", "%2E%2E%2Fadmin"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"x y&z=1", "x%20y%26z%3D1"},
        {"ä", "%C3%A4"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SchluesselSegment(QString::fromUtf8(f.schluessel)), QString::fromLatin1(f.segment)) << f.schluessel;
}

TEST(Adressen, ZufallszahlImBereich)
{
    // The upper limit is exclusive and lies below 2147483647, so each number also fits a signed
    // 32-bit integer.
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(Zufallszahl(), 2147483000u);
}

TEST(Antwort, FuehrendeMeldungUndDaten)
{
    // A message stands between two hash signs in front of the data, and each "|" in it becomes a
    // line break.
    Antwortteile t = AntwortZerlegen("#Hallo|Welt#[]");
    ASSERT_TRUE(t.meldung.has_value());
    EXPECT_EQ(*t.meldung, QStringLiteral("Hallo\nWelt"));
    EXPECT_EQ(t.daten, QByteArray("[]"));
    EXPECT_FALSE(t.ohneZweitesZeichen);

    // Without the second hash sign the end of the message is unknown, so neither message nor data
    // is returned and only the flag tells what happened.
    t = AntwortZerlegen("#Wartung ohne Ende");
    EXPECT_TRUE(t.ohneZweitesZeichen);
    EXPECT_TRUE(t.daten.isEmpty());
    EXPECT_FALSE(t.meldung.has_value());

    // Too short for a message: all of it is data (and no array).
    t = AntwortZerlegen("#");
    EXPECT_FALSE(t.meldung.has_value());
    EXPECT_FALSE(t.ohneZweitesZeichen);
    EXPECT_EQ(t.daten, QByteArray("#"));

    // Without a leading hash sign the whole answer is data.
    t = AntwortZerlegen("[{\"Rev\":1}]");
    EXPECT_FALSE(t.meldung.has_value());
    EXPECT_EQ(t.daten, QByteArray("[{\"Rev\":1}]"));

    // The message is decoded as UTF-8, while the data stay raw bytes.
    t = AntwortZerlegen("#Gruß#[1]");
    EXPECT_EQ(*t.meldung, QStringLiteral("Gruß"));
    EXPECT_EQ(t.daten, QByteArray("[1]"));
}
