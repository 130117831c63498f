// The one write path: a full data carrier leaves the old file byte for
// byte and names the reason, rights are kept, staged writes of several
// files replace nothing when one cannot be staged.
#include "platform/sicheresschreiben.h"
#include "platform/textdatei.h"

#include "dateihilfe.h"
#include "vollerdatentraeger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList Dateien(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The mask removes the file type from st_mode and keeps the rights with the set-id and sticky
// bits. stat follows links, so a link gives the rights of its target. If stat fails, the test is
// marked as failed and the result is 0.
mode_t Rechte(const QString& pfad)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
    return st.st_mode & 07777;
}

// What a symbolic link says, unresolved.
QByteArray Verweisziel(const QString& pfad)
{
    char puffer[4096];
    // readlink writes no terminating zero, so the length has to be passed on.
    const ssize_t n = ::readlink(QFile::encodeName(pfad).constData(), puffer, sizeof puffer);
    return n < 0 ? QByteArray() : QByteArray(puffer, n);
}

struct VollFall {
    const char* name;
    QByteArray alt;
    QByteArray neu;
    rlim_t grenze;  // files can grow to this many bytes
};

// GoogleTest finds this through the argument's namespace and prints the short name instead of the
// bytes of the whole struct.
void PrintTo(const VollFall& f, std::ostream* os)
{
    *os << f.name;
}

class VollerDatentraegerSchreiben : public ::testing::TestWithParam<VollFall> {};

// Runs the same write twice, first under the limit and then without it, so the failed attempt must
// also leave nothing behind that hinders the second.
TEST_P(VollerDatentraegerSchreiben, LaesstDieAlteDateiUndNenntDenGrund)
{
    const VollFall& fall = GetParam();
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("termine.dat"));
    TestdateiSchreiben(pfad, fall.alt);
    QString grund;
    {
        // The limit ends with this block, before the checks and the second write.
        VollerDatentraeger voll(fall.grenze);
        grund = sicheresschreiben::Schreiben(pfad, fall.neu);
    }
    EXPECT_EQ(TestdateiLesen(pfad), fall.alt);
    EXPECT_TRUE(grund.contains(pfad)) << grund.toStdString();
    // The full carrier is imitated by a limit on the file size, so the reason speaks of a file
    // that is too large.
    EXPECT_TRUE(grund.contains(QStringLiteral("zu groß"))) << grund.toStdString();
    // Just the old file is left: the partly written temporary file has been removed.
    EXPECT_EQ(Dateien(dir), QStringList{QStringLiteral("termine.dat")});

    // Once there is room again the same write goes through.
    EXPECT_EQ(sicheresschreiben::Schreiben(pfad, fall.neu), QString());
    EXPECT_EQ(TestdateiLesen(pfad), fall.neu);
    EXPECT_EQ(Dateien(dir), QStringList{QStringLiteral("termine.dat")});
}

// The limits cover no byte at all, a write that breaks off after 1000 of 5000 bytes, and 4095 for
// 4096, one short. The third case replaces 16000 bytes by 2 and still fails, because the new
// content needs room of its own before the old file goes.
INSTANTIATE_TEST_SUITE_P(
    Schreibweg, VollerDatentraegerSchreiben,
    ::testing::Values(VollFall{"KeinByteFrei", "[alt]", "[neu und laenger]", 0},
                      VollFall{"NurEinTeilPasst", QByteArray(100, 'a'), QByteArray(5000, 'b'), 1000},
                      VollFall{"KleinereDateiOhnePlatz", QByteArray(16000, 'x'), "[]", 0},
                      VollFall{"EinByteZuWenig", "alt", QByteArray(4096, 'n'), 4095}),
    [](const ::testing::TestParamInfo<VollFall>& info) { return std::string(info.param.name); });

TEST(Schreibweg, TextdateiMeldetDenGrundDesFehlers)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("Todo.txt"));
    TestdateiSchreiben(pfad, "alt\r\n");
    // Starts as true, so that the false expected below can only come from the call.
    bool ok = true;
    {
        VollerDatentraeger voll;
        ok = textdatei::ZeilenSchreiben(pfad, {QStringLiteral("neu")});
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(TestdateiLesen(pfad), QByteArray("alt\r\n"));
    // ZeilenSchreiben returns just success or failure; the reason has to be fetched here, and the
    // next successful write clears it.
    EXPECT_TRUE(textdatei::LetzterFehler().contains(QStringLiteral("Todo.txt")));
    EXPECT_TRUE(textdatei::ZeilenSchreiben(pfad, {QStringLiteral("neu")}));
    EXPECT_TRUE(textdatei::LetzterFehler().isEmpty());
}

TEST(Schreibweg, FehlenderOrdnerWirdGemeldet)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("fehlt/a.txt"));
    const QString grund = sicheresschreiben::Schreiben(pfad, "x");
    EXPECT_TRUE(grund.contains(QStringLiteral("Der Ordner existiert nicht"))) << grund.toStdString();
    // The missing folder is not created on the way.
    EXPECT_FALSE(QFile::exists(pfad));
}

// Three rules in turn: a replaced file keeps its rights, the third argument true forces 0600 for
// old and new files, and other new files follow the umask.
TEST(Schreibweg, RechteBleibenOderFolgenDerArt)
{
    QTemporaryDir dir;
    const QString vorhanden = dir.filePath(QStringLiteral("vorhanden.ini"));
    TestdateiSchreiben(vorhanden, "a");
    ASSERT_EQ(::chmod(QFile::encodeName(vorhanden).constData(), 0640), 0);
    ASSERT_EQ(sicheresschreiben::Schreiben(vorhanden, "b"), QString());
    EXPECT_EQ(Rechte(vorhanden), mode_t(0640));
    // A private file never stays more open than its owner.
    ASSERT_EQ(::chmod(QFile::encodeName(vorhanden).constData(), 0644), 0);
    ASSERT_EQ(sicheresschreiben::Schreiben(vorhanden, "c", true), QString());
    EXPECT_EQ(Rechte(vorhanden), mode_t(0600));

    const QString privat = dir.filePath(QStringLiteral("privat.ini"));
    ASSERT_EQ(sicheresschreiben::Schreiben(privat, "p", true), QString());
    EXPECT_EQ(Rechte(privat), mode_t(0600));

    // With 027 a new file gets 0666 without these bits, that is 0640, which differs from both the
    // private 0600 and the usual 0644.
    const mode_t maske = ::umask(027);
    const QString offen = dir.filePath(QStringLiteral("offen.csv"));
    const QString grund = sicheresschreiben::Schreiben(offen, "o");
    ::umask(maske);
    ASSERT_EQ(grund, QString());
    EXPECT_EQ(Rechte(offen), mode_t(0640));
}

// Every file written into the data folder (the private folder) or below it
// is the owner's only, new or replaced; files elsewhere keep their rules.
TEST(Schreibweg, ImPrivatenOrdnerIstJedeDateiPrivat)
{
    QTemporaryDir dir;
    const QString daten = dir.filePath(QStringLiteral("Taviro6"));
    ASSERT_TRUE(QDir().mkpath(daten + QStringLiteral("/user")));
    const QString vorhanden = daten + QStringLiteral("/Kategorien.dat");
    TestdateiSchreiben(vorhanden, "alt");
    // Starts open to others, so the 0600 expected later shows that replacing a file in the private
    // folder narrows it instead of keeping its rights.
    ASSERT_EQ(::chmod(QFile::encodeName(vorhanden).constData(), 0644), 0);

    const mode_t maske = ::umask(022);
    // Passed with a trailing slash, while the paths below are built without one; both spellings
    // have to mean the same folder.
    sicheresschreiben::PrivatenOrdnerSetzen(daten + QLatin1Char('/'));
    const QStringList privat = {daten + QStringLiteral("/termine.dat"), daten + QStringLiteral("/Todo.txt"),
                                daten + QStringLiteral("/2015-03-01.txt"), vorhanden,
                                daten + QStringLiteral("/user/settings41.ini")};
    // The reasons are collected and checked after the private folder and the umask are reset, as
    // both are shared state that an early exit would leave behind.
    QStringList gruende;
    for (const QString& p : privat)
        gruende << sicheresschreiben::Schreiben(p, "neu");
    const QString aussen = dir.filePath(QStringLiteral("Export.csv"));
    // Lies beside the folder but begins with the same characters, so comparing paths by plain
    // prefix would wrongly make it private.
    const QString nachbar = dir.filePath(QStringLiteral("Taviro6-alt.txt"));
    gruende << sicheresschreiben::Schreiben(aussen, "e") << sicheresschreiben::Schreiben(nachbar, "n");
    sicheresschreiben::PrivatenOrdnerSetzen(QString());
    // Written into the same folder after the rule is lifted, so it gets 0644 from the umask 022
    // again.
    const QString danach = daten + QStringLiteral("/danach.txt");
    gruende << sicheresschreiben::Schreiben(danach, "d");
    ::umask(maske);

    EXPECT_EQ(gruende.join(QString()), QString());
    for (const QString& p : privat)
        EXPECT_EQ(Rechte(p), mode_t(0600)) << p.toStdString();
    EXPECT_EQ(Rechte(aussen), mode_t(0644));
    EXPECT_EQ(Rechte(nachbar), mode_t(0644));
    EXPECT_EQ(Rechte(danach), mode_t(0644));
}

// A data file kept as a link into another folder stays a link: the file it
// points to receives the bytes, the temporary file lies beside that file.
// A link that cannot be followed is reported and left as it is.
TEST(Schreibweg, VerweiseBleibenUndIhrZielWirdGeschrieben)
{
    QTemporaryDir dir;
    const QDir d(dir.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("daten")) && d.mkpath(QStringLiteral("sync/tief")));
    const QString ziel = dir.filePath(QStringLiteral("sync/tief/termine.dat"));
    const QString zwischen = dir.filePath(QStringLiteral("sync/zwischen.dat"));
    TestdateiSchreiben(ziel, "[alt]");
    ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), 0640), 0);
    struct Fall {
        const char* name;
        QString verweis;
        QString zeigtAuf;
    };
    // One link straight to the target, one over a second link, and one with a relative path, which
    // counts from the folder of the link and not from the working directory.
    const Fall faelle[] = {
        {"Verweis", dir.filePath(QStringLiteral("daten/termine.dat")), ziel},
        {"Kette", dir.filePath(QStringLiteral("daten/Todo.txt")), zwischen},
        {"Relativ", dir.filePath(QStringLiteral("daten/relativ.dat")), QStringLiteral("../sync/tief/termine.dat")},
    };
    // The second argument is the new link: zwischen points to ziel and is the middle of the chain.
    ASSERT_TRUE(QFile::link(ziel, zwischen));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(::symlink(QFile::encodeName(f.zeigtAuf).constData(), QFile::encodeName(f.verweis).constData()), 0);
        // The content differs in each round, so the bytes of the round before cannot pass for a
        // successful write.
        const QByteArray neu = QByteArray("[neu ") + f.name + "]";
        ASSERT_EQ(sicheresschreiben::Schreiben(f.verweis, neu), QString());
        EXPECT_TRUE(QFileInfo(f.verweis).isSymLink());
        EXPECT_EQ(Verweisziel(f.verweis), QFile::encodeName(f.zeigtAuf));
        EXPECT_EQ(TestdateiLesen(ziel), neu);
        EXPECT_EQ(Rechte(ziel), mode_t(0640));
        EXPECT_TRUE(QFileInfo(zwischen).isSymLink());
        // The target's folder is the place of the temporary file, so this is where a leftover
        // would lie.
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sync/tief"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("termine.dat")});
    }
    // Staged writes follow links the same way.
    {
        sicheresschreiben::Sammlung s;
        ASSERT_TRUE(s.Hinzufuegen(faelle[0].verweis, "[gesammelt]"));
        ASSERT_TRUE(s.Abschliessen()) << s.Fehler().toStdString();
        // The list names the path as it was passed in, the link, not the file it leads to.
        EXPECT_EQ(s.Ersetzt(), std::vector<QString>{faelle[0].verweis});
    }
    EXPECT_EQ(TestdateiLesen(ziel), QByteArray("[gesammelt]"));
    EXPECT_TRUE(QFileInfo(faelle[0].verweis).isSymLink());

    struct Kaputt {
        const char* name;
        const char* zeigtAuf;
        const char* grund;
    };
    // The first link leads into a folder that does not exist; the other two point at each other.
    const Kaputt kaputte[] = {
        {"ins.leere", "gibtsnicht/termine.dat", "existiert nicht"},
        {"schleife.a", "schleife.b", "Schleife"},
        {"schleife.b", "schleife.a", "Schleife"},
    };
    // All links are made before the first write, because schleife.a is a loop only once schleife.b
    // exists.
    for (const Kaputt& k : kaputte)
        ASSERT_EQ(::symlink(k.zeigtAuf, QFile::encodeName(dir.filePath(QStringLiteral("daten/") + QLatin1String(k.name))).constData()), 0);
    for (const Kaputt& k : kaputte) {
        SCOPED_TRACE(k.name);
        const QString verweis = dir.filePath(QStringLiteral("daten/") + QLatin1String(k.name));
        const QString grund = sicheresschreiben::Schreiben(verweis, "[neu]");
        EXPECT_TRUE(grund.contains(verweis)) << grund.toStdString();
        EXPECT_TRUE(grund.contains(QStringLiteral("Verknüpfung"))) << grund.toStdString();
        EXPECT_TRUE(grund.contains(QLatin1String(k.grund))) << grund.toStdString();
        EXPECT_TRUE(QFileInfo(verweis).isSymLink());
        EXPECT_EQ(Verweisziel(verweis), QByteArray(k.zeigtAuf));
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("daten/gibtsnicht"))));
    // Three good and three broken links. QDir::System is needed, as Qt leaves out links without a
    // reachable target otherwise.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("daten"))).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
              6);
}

// A name counts as temporary if a non-empty file name is followed by .~tav- and exactly six
// letters or digits. So five or seven characters, a dot among them or nothing in front are
// refused, while the unfilled XXXXXX is accepted.
TEST(Schreibweg, TemporaereNamenDesSchreibwegs)
{
    struct Fall {
        const char* name;
        bool unserer;
    } const faelle[] = {
        {"termine.dat.~tav-a1B2c3", true},
        {"settings41.ini.~tav-XXXXXX", true},
        {"termine.dat", false},
        {".~tav-a1B2c3", false},
        {"termine.dat.~tav-a1B2c", false},
        {"termine.dat.~tav-a1B2c3d", false},
        {"termine.dat.~tav-a1.2c3", false},
        {"termine.dat.XXXXXX", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(sicheresschreiben::IstTemporaerName(QString::fromUtf8(f.name)), f.unserer) << f.name;
}

TEST(Sammlung, StufenFehlerErsetztNichts)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("termine.dat"));
    const QString b = dir.filePath(QStringLiteral("Todo.txt"));
    TestdateiSchreiben(a, "altA");
    TestdateiSchreiben(b, "altB");
    {
        sicheresschreiben::Sammlung s;
        {
            // 100 bytes leave room for the four of neuA but not for the 500 of b, so the failure
            // comes after one file has already been staged.
            VollerDatentraeger voll(100);
            EXPECT_TRUE(s.Hinzufuegen(a, "neuA"));
            EXPECT_FALSE(s.Hinzufuegen(b, QByteArray(500, 'b')));
        }
        EXPECT_TRUE(s.Fehler().contains(b)) << s.Fehler().toStdString();
        // The limit is gone and one byte would fit, but after a failure the collection takes
        // nothing more and cannot be completed.
        EXPECT_FALSE(s.Hinzufuegen(dir.filePath(QStringLiteral("c.txt")), "c"));
        EXPECT_FALSE(s.Abschliessen());
        EXPECT_TRUE(s.Ersetzt().empty());
    }
    EXPECT_EQ(TestdateiLesen(a), QByteArray("altA"));
    EXPECT_EQ(TestdateiLesen(b), QByteArray("altB"));
    // Checked after s is destroyed: the file staged for a is gone too, and c.txt was never made.
    EXPECT_EQ(Dateien(dir), (QStringList{QStringLiteral("Todo.txt"), QStringLiteral("termine.dat")}));
}

// a exists and b does not, so the same final step has to replace one file and create another.
TEST(Sammlung, AlleGestuftenWerdenGemeinsamErsetzt)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.dat"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    TestdateiSchreiben(a, "altA");
    sicheresschreiben::Sammlung s;
    ASSERT_TRUE(s.Hinzufuegen(a, "neuA"));
    ASSERT_TRUE(s.Hinzufuegen(b, "neuB"));
    // Nothing is in place before the end.
    EXPECT_EQ(TestdateiLesen(a), QByteArray("altA"));
    EXPECT_FALSE(QFile::exists(b));
    ASSERT_TRUE(s.Abschliessen()) << s.Fehler().toStdString();
    EXPECT_EQ(TestdateiLesen(a), QByteArray("neuA"));
    EXPECT_EQ(TestdateiLesen(b), QByteArray("neuB"));
    // Paths come in the order in which they were added.
    EXPECT_EQ(s.Ersetzt(), (std::vector<QString>{a, b}));
    EXPECT_EQ(Dateien(dir), (QStringList{QStringLiteral("a.dat"), QStringLiteral("b.txt")}));
}

}  // namespace
