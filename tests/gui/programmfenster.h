#pragma once
// The program's windows as the program builds them, for the placement tests
// that run in a child process of the test program under a given screen
// set-up (other screen sizes and scale factors, a window manager): the
// fixture, and the child process that runs cases under an environment.

#include "app/fensterreihe.h"
#include "app/hauptfenster.h"
#include "daylist/formshow.h"
#include "platform/ui/bildschirmlage.h"
#include "programmheim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Set in the child process that runs the cases under other screens.
inline constexpr const char* kKindVariable = "TAVIRO_LAGE_KIND";

inline std::string Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The program's windows as FensterErzeugen builds them, over a home of
// their own; the main window's start-up sequence does nothing here.
struct Programmfenster : ::testing::Test {
    ProgrammHeim heim;

    void SetUp() override
    {
        // The screens are those a child process of FensterlageUmgebung was
        // given, not the test platform's default one.
        if (!qEnvironmentVariableIsSet(kKindVariable))
            GTEST_SKIP() << "runs in the child process under a given screen set-up";
        ASSERT_NO_FATAL_FAILURE(heim.Einrichten());
        ASSERT_TRUE(FensterErzeugen({}));
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            Form1->Ablauf.Setzen(ShowSchritt(i), [] {});
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    void TearDown() override
    {
        if (!qEnvironmentVariableIsSet(kKindVariable))
            return;
        if (Form1)
            Form1->hide();
        FensterFreigeben();
    }

    static QScreen* Schirm() { return SchirmVon(Form1); }
    static QRect Frei() { return Schirm()->availableGeometry(); }

    static void PruefeAufSchirm(const QWidget& w, const QString& name)
    {
        const QRect frei = Frei();
        EXPECT_TRUE(frei.contains(w.frameGeometry()))
            << name.toStdString() << " at " << Text(w.frameGeometry()) << ", screen area " << Text(frei);
        EXPECT_EQ(w.screen(), Schirm()) << name.toStdString() << " not on the main window's screen";
    }
};

// Runs the cases filter of this test program in a child process with the
// environment umgebung (which gets kKindVariable), bounded in time; fails
// with the child's output when it does not end or fails.
inline void KindLaufen(QProcessEnvironment umgebung, const QString& filter)
{
    umgebung.insert(QString::fromLatin1(kKindVariable), QStringLiteral("1"));
    QProcess kind;
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(kind.waitForStarted(10000));
    const bool fertig = kind.waitForFinished(120000);
    if (!fertig)
        kind.kill();
    const QByteArray ausgabe = kind.readAll();
    ASSERT_TRUE(fertig) << "child did not finish\n" << ausgabe.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
}
