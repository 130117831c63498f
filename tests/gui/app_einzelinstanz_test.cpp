// One running instance per data folder: the lock, the socket and the two words.
#include "app/einzelinstanz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Sends raw bytes the way a foreign program could, without the client side
// of Einzelinstanz.
void RohSenden(const QString& pfad, const QByteArray& bytes)
{
    QLocalSocket s;
    s.connectToServer(pfad);
    // On failure this leaves only the helper, and the test that called it goes on.
    ASSERT_TRUE(s.waitForConnected(2000));
    s.write(bytes);
    // No event loop runs here, so the wait is what pushes the bytes out before the socket is
    // closed and destroyed. No line end is added; the caller decides whether there is one.
    s.waitForBytesWritten(2000);
    s.disconnectFromServer();
}

// The order of the members matters. The folder is made before the instance and the instance before
// the spies on it; destruction runs backwards, so the lock is given up before its folder is
// deleted.
struct ZweiInstanzen : ::testing::Test {
    QTemporaryDir dir;
    Einzelinstanz erste{dir.path()};
    QSignalSpy schliessen{&erste, &Einzelinstanz::SchliessenAngefordert};
    QSignalSpy wiederherstellen{&erste, &Einzelinstanz::WiederherstellenAngefordert};

    void SetUp() override
    {
        // The claim comes first and opens the socket; without the WorteAnnehmen that follows,
        // words would only be kept and no signal sent.
        ASSERT_EQ(erste.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
        erste.WorteAnnehmen();
    }
};

}  // namespace

TEST_F(ZweiInstanzen, ZweiterStartFindetDieSperreUndUebergibtSeinWort)
{
    // A second object in the same process stands in for a second start, as the lock is refused to
    // it as well.
    Einzelinstanz zweite(dir.path());
    EXPECT_EQ(zweite.Beanspruchen(), Einzelinstanz::Ergebnis::AndereLaeuft);

    ASSERT_TRUE(zweite.Senden("close"));
    // wait turns the event loop in which erste reads its socket, and it counts only signals that
    // arrive meanwhile. Senden succeeding therefore does not mean that the word has been acted on
    // yet.
    ASSERT_TRUE(schliessen.wait(2000));
    EXPECT_EQ(wiederherstellen.count(), 0);

    ASSERT_TRUE(zweite.Senden("restore"));
    ASSERT_TRUE(wiederherstellen.wait(2000));
    EXPECT_EQ(schliessen.count(), 1);
}

TEST_F(ZweiInstanzen, AndereWorteWerdenAbgewiesenUndDerDienstBleibtBereit)
{
    // Wrong case, extra text, two words in one line, an empty line, a missing line end, too much
    // data and padding. The last one needs its length of 7, because the literal would otherwise
    // end at the zero byte after "clo".
    const QByteArray fremde[] = {
        "Close\n", "RESTORE\n", "close now\n", "restore;close\n", "\n", "close",  // no line end
        QByteArray(4096, 'x'), QByteArray("close") + QByteArray(20, ' ') + "\n", QByteArray("clo\0se\n", 7),
    };
    for (const QByteArray& f : fremde)
        RohSenden(erste.SocketPfad(), f);
    // That nothing happens can only be checked after giving the service time to read all the
    // messages, so the event loop runs for a while first.
    QTest::qWait(300);
    EXPECT_EQ(schliessen.count(), 0);
    EXPECT_EQ(wiederherstellen.count(), 0);

    // A valid word from the same raw sender gets through, so the silence above was refusal and not
    // a service that had stopped.
    RohSenden(erste.SocketPfad(), "restore\n");
    ASSERT_TRUE(wiederherstellen.wait(2000));
    EXPECT_EQ(schliessen.count(), 0);
}

TEST_F(ZweiInstanzen, NurDerBenutzerSelbstErreichtSocketUndSperre)
{
    for (const QString& datei : {erste.SocketPfad(), erste.SperrPfad()}) {
        // On Linux, connecting to a socket file needs write permission on it, so without these
        // bits other ordinary users cannot send words.
        const QFile::Permissions p = QFile(datei).permissions();
        EXPECT_FALSE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther))
            << datei.toStdString();
    }
}

TEST(Einzelinstanz, NachDemEndeDerErstenIstDieSperreFrei)
{
    QTemporaryDir dir;
    {
        // The inner block ends the first instance; its destructor has to release the lock for the
        // next claim to succeed.
        Einzelinstanz erste(dir.path());
        ASSERT_EQ(erste.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
    }
    Einzelinstanz naechste(dir.path());
    EXPECT_EQ(naechste.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
    // Shows that naechste really holds the lock and was not merely told so.
    Einzelinstanz dritte(dir.path());
    EXPECT_EQ(dritte.Beanspruchen(), Einzelinstanz::Ergebnis::AndereLaeuft);
}

TEST(Einzelinstanz, OhneLaufendeInstanzKommtNichtsAn)
{
    QTemporaryDir dir;
    // Beanspruchen is not called, so nobody listens in this folder. The 300 ms keep the failing
    // attempt short.
    Einzelinstanz zweite(dir.path());
    EXPECT_FALSE(zweite.Senden("restore", 300));
}

TEST(Einzelinstanz, EinOrdnerAlsVerweisWirdNichtBenutzt)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("echt"));
    const QString verweis = dir.path() + QStringLiteral("/verweis");
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/echt"), verweis));
    Einzelinstanz instanz(verweis);
    // The target is an ordinary folder in which a claim would succeed, so the refusal comes from
    // the link itself.
    EXPECT_EQ(instanz.Beanspruchen(), Einzelinstanz::Ergebnis::OhneSchutz);
}

TEST(Einzelinstanz, EinNeuerOrdnerGehoertNurDemBenutzer)
{
    QTemporaryDir dir;
    // The folder does not exist yet; Beanspruchen creates it, and the check is on the rights it
    // gets.
    const QString ordner = dir.path() + QStringLiteral("/taviro-test");
    Einzelinstanz instanz(ordner);
    ASSERT_EQ(instanz.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
    const QFile::Permissions p = QFile(ordner).permissions();
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
}

// A start: the first goes on, a second hands over its word, and a lock
// that cannot be had, or whose holder does not answer, refuses the start
// with a message instead of running unprotected.
TEST(Einzelinstanz, StartOhneSperreWirdGemeldetUndVerweigert)
{
    using S = Einzelinstanz::Start;
    QStringList meldungen;
    const auto melden = [&](const QString& m) { meldungen << m; };
    QTemporaryDir dir;
    Einzelinstanz erste(dir.path());
    ASSERT_EQ(erste.Starten("restore", melden), S::Weiter);
    erste.WorteAnnehmen();
    QSignalSpy wiederherstellen(&erste, &Einzelinstanz::WiederherstellenAngefordert);
    Einzelinstanz zweite(dir.path());
    EXPECT_EQ(zweite.Starten("restore", melden), S::Uebergeben);
    // The second start had its answer before erste handled the word; the signal comes only now
    // that the event loop turns.
    EXPECT_TRUE(wiederherstellen.wait(2000));
    EXPECT_TRUE(meldungen.isEmpty());

    // A lock held by a process that does not answer on the socket.
    QTemporaryDir stumm;
    // The name has to match the lock file Einzelinstanz uses in its folder. The lock is then taken
    // but no socket listens, so handing over the word fails after the 300 ms given below.
    QLockFile fremdeSperre(stumm.path() + QStringLiteral("/taviro6.lock"));
    ASSERT_TRUE(fremdeSperre.tryLock(0));
    Einzelinstanz hinterStummer(stumm.path());
    EXPECT_EQ(hinterStummer.Starten("restore", melden, 300), S::Verweigert);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("antwortet aber nicht"))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(stumm.path())) << meldungen[0].toStdString();

    // A lock that cannot be made at all.
    QTemporaryDir gesperrt;
    // A folder under the lock file's name keeps the file from being created, even for root.
    ASSERT_TRUE(QDir(gesperrt.path()).mkdir(QStringLiteral("taviro6.lock")));
    Einzelinstanz ohneSperre(gesperrt.path());
    EXPECT_EQ(ohneSperre.Starten("restore", melden), S::Verweigert);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[1].contains(gesperrt.path() + QStringLiteral("/taviro6.lock"))) << meldungen[1].toStdString();
    EXPECT_TRUE(meldungen[1].contains(QStringLiteral("kann nicht gestartet werden"))) << meldungen[1].toStdString();
}

// A data folder of another user is never used for the lock.
TEST(Einzelinstanz, OrdnerEinesAnderenBenutzersWirdNichtBenutzt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    QTemporaryDir dir;
    // Only root may give a folder away, hence the skip above for other users.
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534), 0);
    QStringList meldungen;
    Einzelinstanz instanz(dir.path());
    EXPECT_EQ(instanz.Starten("restore", [&](const QString& m) { meldungen << m; }), Einzelinstanz::Start::Verweigert);
    EXPECT_EQ(meldungen.size(), 1);
    // Root could have written here in spite of the other owner, so the missing file shows that the
    // owner is checked and not just whether writing works.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/taviro6.lock")));
}

TEST(Einzelinstanz, WortDesZweitenStarts)
{
    struct Fall {
        QStringList parameter;
        const char* wort;
    };
    // The word is "close" as soon as a parameter contains it in lower case, even inside other text
    // as in "xcloseX", and it need not be the first parameter. Anything else, no parameters
    // included, gives "restore".
    const Fall faelle[] = {
        {{}, "restore"},
        {{QStringLiteral("/close")}, "close"},
        {{QStringLiteral("/Close")}, "restore"},  // the test is case-sensitive
        {{QStringLiteral("/AUTORUN")}, "restore"},
        {{QStringLiteral("/a.tav6"), QStringLiteral("xcloseX")}, "close"},
        {{QStringLiteral("/home/u/termine.tav6")}, "restore"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Einzelinstanz::WortFuer(f.parameter), QByteArray(f.wort)) << f.parameter.join(u' ').toStdString();
}

TEST(Einzelinstanz, NachrichtenLesen)
{
    using B = Einzelinstanz::Befehl;
    // One line end may follow the word or be left out here, while the socket refuses "close"
    // without one, as tested above. A second line end, a leading blank or a longer word such as
    // "restored" gives no value.
    EXPECT_EQ(Einzelinstanz::NachrichtLesen("close\n"), B::Schliessen);
    EXPECT_EQ(Einzelinstanz::NachrichtLesen("close"), B::Schliessen);
    EXPECT_EQ(Einzelinstanz::NachrichtLesen("restore\n"), B::Wiederherstellen);
    for (const QByteArray& f : {QByteArray("close\n\n"), QByteArray(" close\n"), QByteArray("restored\n"),
                                QByteArray(), QByteArray(100, 'c')})
        EXPECT_FALSE(Einzelinstanz::NachrichtLesen(f).has_value()) << f.toStdString();
}

// The socket listens while the program still builds its windows; a second
// start at that moment is kept and acted on once the program takes words,
// a close request before a restore one.
TEST(Einzelinstanz, WortWaehrendDesAufbausGehtNichtVerloren)
{
    QTemporaryDir dir;
    Einzelinstanz erste(dir.path());
    ASSERT_EQ(erste.Beanspruchen(), Einzelinstanz::Ergebnis::Erste);
    QSignalSpy schliessen(&erste, &Einzelinstanz::SchliessenAngefordert);
    QSignalSpy wiederherstellen(&erste, &Einzelinstanz::WiederherstellenAngefordert);

    Einzelinstanz zweite(dir.path());
    ASSERT_TRUE(zweite.Senden("restore"));
    ASSERT_TRUE(zweite.Senden("close"));
    ASSERT_TRUE(zweite.Senden("restore"));
    // Lets erste receive all three words, so the zero count below means they were held back and
    // not that they had yet to arrive.
    QTest::qWait(200);
    EXPECT_EQ(schliessen.count() + wiederherstellen.count(), 0) << "no word before the windows are built";

    erste.WorteAnnehmen();
    // Checked without waiting, so WorteAnnehmen sends the signal before it returns. Of restore,
    // close, restore only the close is acted on, and the two restores are dropped.
    EXPECT_EQ(schliessen.count(), 1);
    EXPECT_EQ(wiederherstellen.count(), 0);
    // From here on words are no longer kept but acted on as they arrive.
    ASSERT_TRUE(zweite.Senden("restore"));
    EXPECT_TRUE(wiederherstellen.wait(2000));
    EXPECT_EQ(schliessen.count(), 1);
}
