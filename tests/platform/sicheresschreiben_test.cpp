// The one write path: a full data carrier leaves the old file byte for
// byte and names the reason, rights are kept, staged writes of several
// files replace nothing when one cannot be staged.
#include "platform/sicheresschreiben.h"
#include "platform/textdatei.h"

#include "dateihilfe.h"
#include "vollerdatentraeger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList Dateien(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

mode_t Rechte(const QString& pfad)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(pfad).constData(), &st), 0);
    return st.st_mode & 07777;
}

struct VollFall {
    const char* name;
    QByteArray alt;
    QByteArray neu;
    rlim_t grenze;  // files can grow to this many bytes
};

void PrintTo(const VollFall& f, std::ostream* os)
{
    *os << f.name;
}

class VollerDatentraegerSchreiben : public ::testing::TestWithParam<VollFall> {};

TEST_P(VollerDatentraegerSchreiben, LaesstDieAlteDateiUndNenntDenGrund)
{
    const VollFall& fall = GetParam();
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("termine.dat"));
    TestdateiSchreiben(pfad, fall.alt);
    QString grund;
    {
        VollerDatentraeger voll(fall.grenze);
        grund = sicheresschreiben::Schreiben(pfad, fall.neu);
    }
    EXPECT_EQ(TestdateiLesen(pfad), fall.alt);
    EXPECT_TRUE(grund.contains(pfad)) << grund.toStdString();
    EXPECT_TRUE(grund.contains(QStringLiteral("zu groß"))) << grund.toStdString();
    EXPECT_EQ(Dateien(dir), QStringList{QStringLiteral("termine.dat")});

    // Once there is room again the same write goes through.
    EXPECT_EQ(sicheresschreiben::Schreiben(pfad, fall.neu), QString());
    EXPECT_EQ(TestdateiLesen(pfad), fall.neu);
    EXPECT_EQ(Dateien(dir), QStringList{QStringLiteral("termine.dat")});
}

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
    bool ok = true;
    {
        VollerDatentraeger voll;
        ok = textdatei::ZeilenSchreiben(pfad, {QStringLiteral("neu")});
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(TestdateiLesen(pfad), QByteArray("alt\r\n"));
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
    EXPECT_FALSE(QFile::exists(pfad));
}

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

    const mode_t maske = ::umask(027);
    const QString offen = dir.filePath(QStringLiteral("offen.csv"));
    const QString grund = sicheresschreiben::Schreiben(offen, "o");
    ::umask(maske);
    ASSERT_EQ(grund, QString());
    EXPECT_EQ(Rechte(offen), mode_t(0640));
}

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
            VollerDatentraeger voll(100);
            EXPECT_TRUE(s.Hinzufuegen(a, "neuA"));
            EXPECT_FALSE(s.Hinzufuegen(b, QByteArray(500, 'b')));
        }
        EXPECT_TRUE(s.Fehler().contains(b)) << s.Fehler().toStdString();
        EXPECT_FALSE(s.Hinzufuegen(dir.filePath(QStringLiteral("c.txt")), "c"));
        EXPECT_FALSE(s.Abschliessen());
        EXPECT_TRUE(s.Ersetzt().empty());
    }
    EXPECT_EQ(TestdateiLesen(a), QByteArray("altA"));
    EXPECT_EQ(TestdateiLesen(b), QByteArray("altB"));
    EXPECT_EQ(Dateien(dir), (QStringList{QStringLiteral("Todo.txt"), QStringLiteral("termine.dat")}));
}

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
    EXPECT_EQ(s.Ersetzt(), (std::vector<QString>{a, b}));
    EXPECT_EQ(Dateien(dir), (QStringList{QStringLiteral("a.dat"), QStringLiteral("b.txt")}));
}

}  // namespace
