// The autostart entry file: its Exec value read back by the Desktop Entry
// rules gives the same command, "in run" follows Hidden=true, and write and
// delete failures are reported.
#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The reading side of an Exec value as a launcher does it: first the
// string escapes of the file, then the quoting of the arguments, then %%.
std::optional<QStringList> ExecLesen(const QString& wert)
{
    // The passes undo the writer's steps in reverse, so the file escapes go first. For the path
    // /a$b the value holds two backslashes before the dollar sign; this pass leaves one, and the
    // quoting pass removes that.
    QString s;
    for (qsizetype i = 0; i < wert.size(); ++i) {
        if (wert[i] != QLatin1Char('\\')) {
            s += wert[i];
            continue;
        }
        // A backslash at the very end escapes nothing, so the value is malformed.
        if (++i >= wert.size())
            return std::nullopt;
        const QChar c = wert[i];
        if (c == QLatin1Char('\\'))
            s += QLatin1Char('\\');
        else if (c == QLatin1Char('s'))
            s += QLatin1Char(' ');
        else
            return std::nullopt;  // \n \t \r are not expected in our values
    }
    // The second pass splits at spaces outside quotes. inTeil records that an argument has begun
    // even if it has no characters, so "" yields an empty argument while repeated spaces yield
    // none.
    QStringList teile;
    QString teil;
    bool inTeil = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char(' ')) {
            if (inTeil)
                teile << teil;
            teil.clear();
            inTeil = false;
        } else if (c == QLatin1Char('"')) {
            inTeil = true;
            // Runs from behind the opening quote to the closing one, where spaces are ordinary
            // characters. The outer loop then steps over the closing quote.
            for (++i; i < s.size() && s[i] != QLatin1Char('"'); ++i) {
                if (s[i] == QLatin1Char('\\')) {
                    if (++i >= s.size())
                        return std::nullopt;
                    // Inside quotes a backslash may only precede a double quote, a backtick, a
                    // dollar sign or another backslash.
                    if (QStringLiteral("\"`$\\").indexOf(s[i]) < 0)
                        return std::nullopt;
                }
                teil += s[i];
            }
            if (i >= s.size())
                return std::nullopt;  // unterminated quote
        } else {
            if (QStringLiteral("\"'\\><~|&;$*?#()`\t").indexOf(c) >= 0)
                return std::nullopt;  // reserved outside quotes
            inTeil = true;
            teil += c;
        }
    }
    // The last argument has no space behind it and is added here.
    if (inTeil)
        teile << teil;
    // Percent signs are undone last, argument by argument: 100%%f becomes 100%f, while a single %f
    // makes the whole value invalid.
    for (QString& t : teile) {
        QString ohne;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t[i] == QLatin1Char('%')) {
                if (i + 1 >= t.size() || t[i + 1] != QLatin1Char('%'))
                    return std::nullopt;  // a field code would be expanded
                ++i;
            }
            ohne += t[i];
        }
        t = ohne;
    }
    return teile;
}

// Takes the first line that begins with the key and cuts its five characters. Without such a line
// the result is empty, which ExecLesen turns into an empty list, so a comparison with the expected
// command fails.
QString ExecZeile(const QByteArray& inhalt)
{
    for (const QByteArray& z : inhalt.split('\n'))
        if (z.startsWith("Exec="))
            return QString::fromUtf8(z.mid(5));
    return {};
}

// Points the configuration folder at a temporary one, so the tests never touch the user's real
// autostart entry.
struct AutostartDatei : ::testing::Test {
    QTemporaryDir konfig;
    QByteArray altKonfig = qgetenv("XDG_CONFIG_HOME");
    // qgetenv returns an empty value both for an unset and for an empty variable. This flag keeps
    // the two apart, so TearDown restores exactly the earlier state.
    bool hatteKonfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");

    void SetUp() override { qputenv("XDG_CONFIG_HOME", konfig.path().toLocal8Bit()); }
    void TearDown() override
    {
        if (hatteKonfig)
            qputenv("XDG_CONFIG_HOME", altKonfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // Spelled out independently of the program's own path function, which is compared with it
    // below.
    QString Datei() const { return konfig.path() + QStringLiteral("/autostart/taviro6.desktop"); }
    // Puts a prepared entry in place without going through the code under test. The file is
    // closed, and so written out, when the method returns. A failed open ends only this method,
    // not the calling test.
    void Schreiben(const QByteArray& inhalt) const
    {
        QDir().mkpath(konfig.path() + QStringLiteral("/autostart"));
        QFile f(Datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
};

}  // namespace

// Writes each path and reads it back with the independent reader above. Every path must return
// unchanged, whichever characters needed escaping.
TEST(AutostartExec, PfadeMitSonderzeichenKommenUnveraendertZurueck)
{
    const QStringList pfade = {
        QStringLiteral("/usr/bin/taviro"),
        QStringLiteral("/opt/Meine Programme/taviro"),
        QStringLiteral("/home/a\"b/taviro"),
        QStringLiteral("/home/a\\b/taviro"),
        QStringLiteral("/home/$HOME/taviro"),
        QStringLiteral("/home/100%f/%u taviro"),
        QStringLiteral("/home/`id`/it's; (x) & y|z*?#~<>/taviro"),
        QStringLiteral("/home/Jörg Müller/Kalender=neu/taviro"),
    };
    for (const QString& pfad : pfade) {
        const auto exec = autostart::ExecWert({pfad, QStringLiteral("/autorun")});
        ASSERT_TRUE(exec.has_value()) << pfad.toStdString();
        // The program path is quoted even when it has no special character, while the plain
        // argument /autorun stays unquoted.
        EXPECT_TRUE(exec->startsWith(QLatin1Char('"'))) << exec->toStdString();
        EXPECT_TRUE(exec->endsWith(QStringLiteral("\" /autorun"))) << exec->toStdString();
        const auto gelesen = ExecLesen(*exec);
        ASSERT_TRUE(gelesen.has_value()) << exec->toStdString();
        EXPECT_EQ(*gelesen, (QStringList{pfad, QStringLiteral("/autorun")})) << exec->toStdString();
    }
}

// Pins the exact characters, which the round trip does not. For /a\b, quoting doubles the
// backslash and the file escape doubles it again, giving four; a percent sign is only doubled.
TEST(AutostartExec, GenaueFormDerEscapes)
{
    struct Fall {
        QString pfad;
        QString exec;
    };
    const Fall faelle[] = {
        {QStringLiteral("/opt/a b/t"), QStringLiteral("\"/opt/a b/t\" /autorun")},
        {QStringLiteral("/a\"b"), QStringLiteral("\"/a\\\\\"b\" /autorun")},      // \" then \\ for the file
        {QStringLiteral("/a\\b"), QStringLiteral("\"/a\\\\\\\\b\" /autorun")},     // four backslashes
        {QStringLiteral("/a$b"), QStringLiteral("\"/a\\\\$b\" /autorun")},
        {QStringLiteral("/a%b"), QStringLiteral("\"/a%%b\" /autorun")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(autostart::ExecWert({f.pfad, QStringLiteral("/autorun")}), f.exec) << f.pfad.toStdString();
}

// An empty command or program name gives no value at all. Control characters are refused rather
// than escaped: a line break would end the Exec line and begin another key.
TEST(AutostartExec, SteuerzeichenUndLeererBefehlWerdenAbgelehnt)
{
    EXPECT_FALSE(autostart::ExecWert({}).has_value());
    EXPECT_FALSE(autostart::ExecWert({QString()}).has_value());
    EXPECT_FALSE(autostart::ExecWert({QStringLiteral("/a\nExec=/bin/evil"), QStringLiteral("/autorun")}).has_value());
    EXPECT_FALSE(autostart::ExecWert({QStringLiteral("/a\tb")}).has_value());
    // The whole entry is refused as well, so a bad command does not produce a file with its Exec
    // line missing.
    EXPECT_FALSE(autostart::DesktopEintrag(QStringLiteral("Taviro6"), {QStringLiteral("/a\rb")}).has_value());
}

// The autostart entry must be a valid desktop entry, also for a program
// path that needs quoting, and show the program's icon.
TEST(AutostartExec, EintragBestehtDiePruefungDerDesktopEintraege)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const auto inhalt = autostart::DesktopEintrag(
        QStringLiteral("Taviro6"), {QStringLiteral("/opt/Mein Kalender/bin/taviro"), QStringLiteral("/autorun")});
    ASSERT_TRUE(inhalt.has_value());
    EXPECT_TRUE(inhalt->contains("\nIcon=taviro\n"));
    const QString pfad = ordner.filePath(QStringLiteral("taviro6.desktop"));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(*inhalt);
    // The validator is a separate process and sees only what has been written out.
    datei.close();
    QProcess pruefung;
    pruefung.start(QStringLiteral("desktop-file-validate"), {pfad});
    // Needs desktop-file-validate to be installed. A program that does not start fails here too,
    // as does one still running after 30 seconds.
    ASSERT_TRUE(pruefung.waitForFinished(30000)) << "desktop-file-validate fehlt oder hängt";
    EXPECT_EQ(pruefung.exitCode(), 0) << pruefung.readAllStandardOutput().toStdString();
    // The output in the line above is read only if that check fails, so on success it is still
    // complete here. Warnings that leave the exit code at 0 thus fail the test too.
    EXPECT_TRUE(pruefung.readAllStandardOutput().trimmed().isEmpty());
}

// Only the exact lower-case value true in the main group counts. Spaces around the equals sign and
// a carriage return are tolerated, while a comment line or the same key in another group has no
// effect.
TEST(AutostartVersteckt, NurHiddenTrueImEintragSchaltetAus)
{
    struct Fall {
        const char* inhalt;
        bool versteckt;
    };
    const Fall faelle[] = {
        {"[Desktop Entry]\nExec=x\n", false},
        {"[Desktop Entry]\nHidden=true\n", true},
        {"[Desktop Entry]\nHidden = true\r\n", true},
        {"[Desktop Entry]\nHidden=false\n", false},
        {"[Desktop Entry]\nHidden=True\n", false},
        {"[Desktop Entry]\n# Hidden=true\n", false},
        {"[Desktop Action x]\nHidden=true\n[Desktop Entry]\nExec=x\n", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(autostart::IstVersteckt(f.inhalt), f.versteckt) << f.inhalt;
}

TEST_F(AutostartDatei, SchreibenErkennenLoeschen)
{
    EXPECT_FALSE(IsAppInRun(QStringLiteral("Taviro6")));
    const QString programm = QStringLiteral("/opt/Mein Kalender/taviro");
    const AutostartErgebnis e = DoAppToRun(QStringLiteral("Taviro6"), {programm, QStringLiteral("/autorun")});
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(autostart::DateiPfad(QStringLiteral("Taviro6")), Datei());
    QFile f(Datei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    f.close();
    EXPECT_TRUE(inhalt.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(inhalt.contains("\nType=Application\n"));
    // Compares the decoded command rather than the raw text, so the space in the program path must
    // survive the quoting.
    EXPECT_EQ(ExecLesen(ExecZeile(inhalt)), (QStringList{programm, QStringLiteral("/autorun")}));
    EXPECT_TRUE(IsAppInRun(QStringLiteral("Taviro6")));

    ASSERT_TRUE(DelAppFromRun(QStringLiteral("Taviro6")).ok);
    EXPECT_FALSE(QFile::exists(Datei()));
    EXPECT_FALSE(IsAppInRun(QStringLiteral("Taviro6")));
    // Deleting an entry that is not there is no error.
    EXPECT_TRUE(DelAppFromRun(QStringLiteral("Taviro6")).ok);
}

TEST_F(AutostartDatei, AusgeschalteterEintragGiltNichtUndWirdBeimEinschaltenErsetzt)
{
    // The file exists but is switched off, so its mere presence must not count as being in
    // autostart.
    Schreiben("[Desktop Entry]\nType=Application\nExec=/alt/taviro /autorun\nHidden=true\n");
    EXPECT_FALSE(IsAppInRun(QStringLiteral("Taviro6")));
    // Switching on has to get rid of the old Hidden line, otherwise the entry would still be
    // reported as off.
    ASSERT_TRUE(DoAppToRun(QStringLiteral("Taviro6"), {QStringLiteral("/neu/taviro"), QStringLiteral("/autorun")}).ok);
    EXPECT_TRUE(IsAppInRun(QStringLiteral("Taviro6")));
}

TEST_F(AutostartDatei, SchreibfehlerWirdGemeldet)
{
    // A file where the autostart folder should be.
    QFile sperre(konfig.path() + QStringLiteral("/autostart"));
    // Opening for writing creates the empty file, which keeps a folder of that name from being
    // made.
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    const AutostartErgebnis e = DoAppToRun(QStringLiteral("Taviro6"), {QStringLiteral("/usr/bin/taviro")});
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    // After the failed write the state must still read as off.
    EXPECT_FALSE(IsAppInRun(QStringLiteral("Taviro6")));
}

TEST_F(AutostartDatei, LoeschfehlerWirdGemeldet)
{
    // A folder (with content) in place of the entry cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(Datei() + QStringLiteral("/inhalt")));
    const AutostartErgebnis e = DelAppFromRun(QStringLiteral("Taviro6"));
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.fehler.isEmpty());
    // Something does exist at the entry's path, but a folder is not an entry and must not count as
    // one.
    EXPECT_FALSE(IsAppInRun(QStringLiteral("Taviro6")));
}
