// The built program as a user starts it twice: the second start with
// "/close" ends the first, a plain second start leaves it running, and a
// foreign word on its socket changes nothing. The lock lives in the data
// folder, so a temporary folder taken by somebody else cannot let a second
// instance write the same data folder.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct Programm : ::testing::Test {
    QTemporaryDir heim;
    QString laufzeit;
    QString daten = heim.path() + QStringLiteral("/data/Taviro6");
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();

    void SetUp() override
    {
        const QDir h(heim.path());
        laufzeit = heim.path() + QStringLiteral("/run");
        ASSERT_TRUE(h.mkpath(QStringLiteral("run")));
        QFile::setPermissions(laufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // An existing data folder with its note pad: no first-run questions.
        ASSERT_TRUE(h.mkpath(QStringLiteral("data/Taviro6")));
        QFile todo(heim.path() + QStringLiteral("/data/Taviro6/Todo.txt"));
        ASSERT_TRUE(todo.open(QIODevice::WriteOnly));
        todo.write("-Notizen-\r\n");
        todo.close();
        umgebung.insert(QStringLiteral("HOME"), heim.path());
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit);
        umgebung.insert(QStringLiteral("XDG_DATA_HOME"), heim.path() + QStringLiteral("/data"));
        umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), heim.path() + QStringLiteral("/config"));
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    QString programm = QStringLiteral(TAVIRO_BIN "/taviro");

    void Starten(QProcess& p, const QStringList& parameter)
    {
        p.setProcessEnvironment(umgebung);
        p.setProgram(programm);
        p.setArguments(parameter);
        p.start();
        ASSERT_TRUE(p.waitForStarted(5000));
    }

    // The first instance is ready once its socket answers.
    bool Bereit(const QProcess& p)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 15000 && p.state() == QProcess::Running) {
            QLocalSocket s;
            s.connectToServer(daten + QStringLiteral("/taviro6.socket"));
            if (s.waitForConnected(200))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    void ZweiterStart(const QStringList& parameter)
    {
        QProcess zweiter;
        Starten(zweiter, parameter);
        ASSERT_TRUE(zweiter.waitForFinished(10000));
        EXPECT_EQ(zweiter.exitCode(), 0);
    }
};

}  // namespace

TEST_F(Programm, ZweiterStartMitCloseBeendetDenErsten)
{
    QProcess erster;
    Starten(erster, {});
    ASSERT_TRUE(Bereit(erster));

    ZweiterStart({QStringLiteral("/Close")});  // case-sensitive: only brings it to the front
    ZweiterStart({QStringLiteral("/AUTORUN")});
    ZweiterStart({});
    {
        QLocalSocket fremd;
        fremd.connectToServer(daten + QStringLiteral("/taviro6.socket"));
        ASSERT_TRUE(fremd.waitForConnected(2000));
        fremd.write("quit\n");
        fremd.waitForBytesWritten(2000);
    }
    EXPECT_FALSE(erster.waitForFinished(1000));
    EXPECT_EQ(erster.state(), QProcess::Running);

    ZweiterStart({QStringLiteral("/close")});
    ASSERT_TRUE(erster.waitForFinished(10000));
    EXPECT_EQ(erster.exitStatus(), QProcess::NormalExit);
}

TEST_F(Programm, MitAllowMPSLaeuftJederStartFuerSich)
{
    // A copy of the program with the marker file beside it; the shipped
    // files come from the build's program folder.
    QTemporaryDir ordner;
    programm = ordner.path() + QStringLiteral("/taviro");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIRO_BIN "/taviro"), programm));
    QFile marke(ordner.path() + QStringLiteral("/allowMPS.yes"));
    ASSERT_TRUE(marke.open(QIODevice::WriteOnly));
    marke.close();
    umgebung.insert(QStringLiteral("TAVIRO_PROGRAMMORDNER"), QStringLiteral(TAVIRO_PROGRAMMORDNER));

    QProcess erster, zweiter;
    Starten(erster, {});
    Starten(zweiter, {QStringLiteral("/close")});
    EXPECT_FALSE(zweiter.waitForFinished(1500));
    EXPECT_EQ(erster.state(), QProcess::Running);
    EXPECT_EQ(zweiter.state(), QProcess::Running);
    // No lock and no socket: nothing was checked or created.
    EXPECT_TRUE(QDir(laufzeit).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    EXPECT_TRUE(QDir(daten).entryList({QStringLiteral("taviro6.*")}, QDir::AllEntries | QDir::System).isEmpty());
    erster.kill();
    zweiter.kill();
    erster.waitForFinished(5000);
    zweiter.waitForFinished(5000);
}

// Without a runtime folder, and with the temporary folder's lock folder
// taken by another user, the second start still finds the first one and
// hands it its word instead of running beside it on the same data folder.
TEST_F(Programm, FremderSperrordnerLaesstKeinenZweitenStartZu)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    const QString tmp = heim.path() + QStringLiteral("/tmp");
    const QString fremd = tmp + QStringLiteral("/taviro-") + QString::number(::geteuid());
    ASSERT_TRUE(QDir().mkpath(fremd));
    ASSERT_EQ(::chown(QFile::encodeName(fremd).constData(), 65534, 65534), 0);
    umgebung.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    umgebung.insert(QStringLiteral("TMPDIR"), tmp);

    QProcess erster;
    Starten(erster, {});
    ASSERT_TRUE(Bereit(erster));
    ZweiterStart({});
    EXPECT_EQ(erster.state(), QProcess::Running);
    ZweiterStart({QStringLiteral("/close")});
    ASSERT_TRUE(erster.waitForFinished(10000));
    EXPECT_TRUE(QDir(fremd).isEmpty());
}
