// Finding and creating the data folder: datapath.dat forms, the per-user
// prefix, first-run files that are never overwritten, the welcome message
// only for a new folder, and names that would leave their folder.
#include "store/datenordner.h"

#include "model/terminliste.h"
#include "platform/sicheresschreiben.h"
#include "platform/textdatei.h"
#include "store/kategorien.h"
#include "store/termindatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Builds small folder trees under a temporary directory and runs the data folder setup on them.
// The fixture fills a program folder and an Umgebung with its paths, user and host.
// DatenordnerEinrichten takes that Umgebung, reads datapath.dat beside the program and leaves its
// result both in the returned value and in process-wide variables such as DatenPfad, AppPfad and
// ErsterStart. Those variables outlive a test, so a test has to run the setup or assign them
// itself before it reads them. The first two tests need no files, as they call the line and prefix
// rules directly with tables.
constexpr auto kNurEigentuemer = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// Used as a mask before modes are compared. QFileInfo::permissions can also report the ReadUser,
// WriteUser and ExeUser flags for the current user; without the mask these extra bits would make
// an equality with owner-only rights fail.
constexpr auto kAlleRechte = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;

// A file that cannot be opened gives the same empty array as an empty file, so a comparison proves
// something only when the expected bytes are not empty.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces a file of the same name, and the folder must already exist. ASSERT_TRUE leaves just
// this helper on failure: the test is marked as failed, but the caller goes on with its next line.
// The bytes are flushed when f is destroyed at the end, so callers can read the file at once.
void DateiAnlegen(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
    f.write(bytes);
}

class DatenordnerTest : public ::testing::Test {
protected:
    // Must stay declared before basis, whose initialiser calls dir.path(); members are initialised
    // in the order of declaration.
    QTemporaryDir dir;
    QString basis = dir.path() + QLatin1Char('/');
    datenordner::Umgebung u;

    void SetUp() override
    {
        // mkdir makes a single level. Nothing is made for xdg, so the default folder starts out
        // with its parent missing as well.
        ASSERT_TRUE(QDir().mkdir(basis + QStringLiteral("prog")));
        // The paths end with a slash because file names are appended to them by plain
        // concatenation.
        u.appPfad = basis + QStringLiteral("prog/");
        u.standardOrdner = basis + QStringLiteral("xdg/Taviro6/");
        u.benutzer = QStringLiteral("anna");
        u.rechner = QStringLiteral("pc1");
        // Source for settings41.ini. The text is not empty, so a byte comparison with the copy
        // cannot succeed by accident.
        DateiAnlegen(u.appPfad + QStringLiteral("settings.def"), "[Form3]\r\nJvPageControl1_TabIndex=2\r\n");
        // The two holiday files hold different single letters, so a copied file can be told from
        // one with other content.
        DateiAnlegen(u.appPfad + QStringLiteral("Deutschland.hol"), "D");
        DateiAnlegen(u.appPfad + QStringLiteral("additional.hol"), "A");
    }

    // The first line names the data folder, the second the mode word for the prefix. Without a
    // call the program folder has no datapath.dat, which selects the default folder.
    void Datapath(const QStringList& zeilen)
    {
        ASSERT_TRUE(textdatei::ZeilenSchreiben(u.appPfad + QStringLiteral("datapath.dat"), zeilen));
    }

    // Checks presence and not content, and stops at the first missing name. Tests that care about
    // the bytes read the files themselves.
    static bool ErstlaufDateienDa(const QString& ordner)
    {
        for (const char* name : {"Todo.txt", "MeineHilfe.txt", "Kategorien.dat", "settings41.ini", "Deutschland.hol",
                                 "additional.hol"})
            if (!QFileInfo::exists(ordner + QLatin1String(name)))
                return false;
        return true;
    }
};

TEST(DatenordnerZeile, FormenDerErstenZeile)
{
    const QString app = QStringLiteral("/opt/taviro/");
    // The expected root is asked from the system, since the folder may lie on a mount of its own.
    // The slash is added when missing, so both "/" and "/mnt/x" can be used as a prefix: "/mnt/x"
    // becomes "/mnt/x/".
    const QString wurzel = [] {
        QString r = QStorageInfo(QStringLiteral("/opt/taviro/")).rootPath();
        return r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/');
    }();
    // A leading backslash means below the program folder, while a drive letter or "?:" is replaced
    // by the mount root. With the root "/", "D:\Taviro\Daten" becomes "/Taviro/Daten/". The word
    // apppath counts in lower case alone; "APPPATH" is taken as an ordinary relative folder. A
    // blank line gives no value, which is different from an empty path.
    const std::pair<QString, std::optional<QString>> faelle[] = {
        {QStringLiteral("\\Daten"), app + QStringLiteral("Daten/")},
        {QStringLiteral("\\Daten\\Unter"), app + QStringLiteral("Daten/Unter/")},
        {QStringLiteral("?:\\Daten"), wurzel + QStringLiteral("Daten/")},
        {QStringLiteral("D:\\Taviro\\Daten"), wurzel + QStringLiteral("Taviro/Daten/")},
        {QStringLiteral("apppath"), app},
        {QStringLiteral("APPPATH"), QStringLiteral("APPPATH/")},
        {QStringLiteral("/srv/kalender"), QStringLiteral("/srv/kalender/")},
        {QStringLiteral("/srv/kalender/"), QStringLiteral("/srv/kalender/")},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
    };
    for (const auto& [zeile, erwartet] : faelle)
        EXPECT_EQ(datenordner::OrdnerAusZeile(zeile, app), erwartet) << zeile.toStdString();
}

TEST(DatenordnerPraefix, ModusWortUndNamen)
{
    // Two results look alike but differ: an empty QString means that no prefix is used, while
    // nullopt means that the name was refused.
    struct Fall {
        const char *modus, *benutzer, *rechner;
        std::optional<QString> erwartet;
    };
    // The mode word is matched with its case, so "User" falls back to no prefix, as an unknown
    // word does. A name is checked just when the mode uses it: in mode "pc" the user "../x" does
    // no harm to the result "pc1/". In "user@pc" both parts are checked on their own, so the host
    // "." is refused although "anna@." would not be a special folder name.
    const Fall faelle[] = {
        {"user@pc", "anna", "pc1", QStringLiteral("anna@pc1/")},
        {"user", "anna", "pc1", QStringLiteral("anna/")},
        {"pc", "anna", "pc1", QStringLiteral("pc1/")},
        {"User", "anna", "pc1", QString()},
        {"", "anna", "pc1", QString()},
        {"irgendwas", "anna", "pc1", QString()},
        {"user", "..", "pc1", std::nullopt},
        {"user", "a/b", "pc1", std::nullopt},
        {"user", "a\\b", "pc1", std::nullopt},
        {"user", "", "pc1", std::nullopt},
        {"pc", "../x", "pc1", QStringLiteral("pc1/")},
        {"user@pc", "anna", ".", std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(datenordner::Praefix(QLatin1String(f.modus), QString::fromUtf8(f.benutzer), QString::fromUtf8(f.rechner)),
                  f.erwartet)
            << f.modus << " " << f.benutzer << " " << f.rechner;
}

// (datapath.dat lines, user, host) -> (data folder, prefix) on a fresh tree.
TEST_F(DatenordnerTest, TabelleDatapathZuOrdnerUndPraefix)
{
    struct Fall {
        std::optional<QStringList> zeilen;  // nothing: no datapath.dat
        QString benutzer, rechner;
        QString ordner;  // relative to the temporary folder
        QString praefix;
        // True in the two rows that end in the default folder. A folder named by datapath.dat
        // gives false even when it has just been created.
        bool ersterStart;
    };
    // In the last row the empty first line selects the default folder, and the mode "user" in the
    // second line then has no effect: the prefix stays empty. The row with "PC" shows the same
    // case rule as the prefix table, and "einzeilig" shows that the mode line may be absent.
    const Fall faelle[] = {
        {std::nullopt, QStringLiteral("anna"), QStringLiteral("pc1"), QStringLiteral("xdg/Taviro6/"), QString(), true},
        {QStringList{QStringLiteral("\\Daten"), QStringLiteral("user")}, QStringLiteral("anna"), QStringLiteral("pc1"),
         QStringLiteral("prog/Daten/"), QStringLiteral("anna/"), false},
        {QStringList{QStringLiteral("apppath"), QString()}, QStringLiteral("anna"), QStringLiteral("pc1"),
         QStringLiteral("prog/"), QString(), false},
        {QStringList{QStringLiteral("@ABS@/gemeinsam"), QStringLiteral("user@pc")}, QStringLiteral("bert"),
         QStringLiteral("laptop"), QStringLiteral("gemeinsam/"), QStringLiteral("bert@laptop/"), false},
        {QStringList{QStringLiteral("@ABS@/gemeinsam"), QStringLiteral("pc")}, QStringLiteral("bert"),
         QStringLiteral("laptop"), QStringLiteral("gemeinsam/"), QStringLiteral("laptop/"), false},
        {QStringList{QStringLiteral("@ABS@/gemeinsam"), QStringLiteral("PC")}, QStringLiteral("bert"),
         QStringLiteral("laptop"), QStringLiteral("gemeinsam/"), QString(), false},
        {QStringList{QStringLiteral("@ABS@/einzeilig")}, QStringLiteral("bert"), QStringLiteral("laptop"),
         QStringLiteral("einzeilig/"), QString(), false},
        {QStringList{QString(), QStringLiteral("user")}, QStringLiteral("anna"), QStringLiteral("pc1"),
         QStringLiteral("xdg/Taviro6/"), QString(), true},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(n);
        // Each row gets a tree of its own. In a shared one, "gemeinsam" would already exist from
        // an earlier row and a datapath.dat would remain for the rows that follow.
        QTemporaryDir frisch;
        const QString b = frisch.path() + QLatin1Char('/');
        // Aggregate initialisation, so the order matters: program folder, default folder, user,
        // host. The first two are both strings and could be swapped without a compile error.
        datenordner::Umgebung e{b + QStringLiteral("prog/"), b + QStringLiteral("xdg/Taviro6/"), f.benutzer, f.rechner};
        ASSERT_TRUE(QDir().mkdir(e.appPfad));
        // The two holiday files are left out here, so the setup also has to succeed when the
        // program folder does not have them.
        DateiAnlegen(e.appPfad + QStringLiteral("settings.def"), "[Form3]\r\n");
        if (f.zeilen) {
            // Works on a copy because the table is const. The placeholder stands for a path that
            // is known only now: "@ABS@/gemeinsam" becomes the path of frisch followed by
            // "/gemeinsam", which matches b + "gemeinsam/".
            QStringList z = *f.zeilen;
            for (QString& zeile : z)
                zeile.replace(QStringLiteral("@ABS@"), frisch.path());
            ASSERT_TRUE(textdatei::ZeilenSchreiben(e.appPfad + QStringLiteral("datapath.dat"), z));
        }
        const auto erg = datenordner::DatenordnerEinrichten(e);
        ASSERT_TRUE(erg.ok) << erg.fehler.toStdString();
        EXPECT_EQ(DatenPfad, b + f.ordner);
        EXPECT_EQ(ggf_UserAtPC(), f.praefix);
        EXPECT_EQ(ErsterStart, f.ersterStart);
        EXPECT_EQ(AppPfad, e.appPfad);
        // The prefix carries its own trailing slash or is empty, so the sum is a folder path in
        // both cases: "prog/Daten/" with "anna/", or "prog/" alone.
        EXPECT_TRUE(QFileInfo(DatenPfad + ggf_UserAtPC()).isDir());
        EXPECT_TRUE(QFileInfo::exists(datenordner::EinstellungsDateiVorbereiten()));
        // A second call has to name the same file as the first, now that the file exists.
        EXPECT_EQ(datenordner::EinstellungsDateiVorbereiten(), DatenPfad + f.praefix + QStringLiteral("settings41.ini"));
        ++n;
    }
}

TEST_F(DatenordnerTest, NeuerStandardordnerWirdGefuelltUndBegruesst)
{
    // A fresh home: even the data location above the folder is missing.
    const auto erg = datenordner::DatenordnerEinrichten(u);
    ASSERT_TRUE(erg.ok) << erg.fehler.toStdString();
    EXPECT_TRUE(erg.willkommen);
    EXPECT_TRUE(ErsterStart);
    EXPECT_EQ(DatenPfad, u.standardOrdner);
    // The folder was created by the setup, so this checks the mode given at creation. The case of
    // an existing folder that is more open has its own test.
    EXPECT_EQ(QFileInfo(DatenPfad).permissions() & kAlleRechte, kNurEigentuemer);
    EXPECT_TRUE(ErstlaufDateienDa(DatenPfad));
    // Files get read and write for the owner but no execute bit, unlike the folder.
    EXPECT_EQ(QFileInfo(DatenPfad + QStringLiteral("settings41.ini")).permissions() & kAlleRechte,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Inhalt(DatenPfad + QStringLiteral("settings41.ini")), Inhalt(u.appPfad + QStringLiteral("settings.def")));
    EXPECT_EQ(datenordner::WillkommensText(), QStringLiteral("Herzlich Willkommen im Taviro!"));

    // The second start finds the folder: no welcome, nothing written again.
    DateiAnlegen(DatenPfad + QStringLiteral("Todo.txt"), "meine Notizen");
    const auto zweiter = datenordner::DatenordnerEinrichten(u);
    ASSERT_TRUE(zweiter.ok);
    EXPECT_FALSE(zweiter.willkommen);
    // ErsterStart was true after the first call, so the second call has to reset it and not merely
    // leave it alone.
    EXPECT_FALSE(ErsterStart);
    EXPECT_EQ(Inhalt(DatenPfad + QStringLiteral("Todo.txt")), QByteArray("meine Notizen"));
}

TEST_F(DatenordnerTest, ErstlaufDateienHabenIhrenInhalt)
{
    ASSERT_TRUE(datenordner::DatenordnerEinrichten(u).ok);
    // The empty string at the end of the list is a real blank line in the file and belongs to the
    // expected content.
    EXPECT_EQ(textdatei::ZeilenLesen(DatenPfad + QStringLiteral("Todo.txt")),
              QStringList({QStringLiteral("Schon probiert?"), QString(), QStringLiteral("- einen Termin eintragen:"),
                           QStringLiteral("   [Strg.+Enter], \"20Party\" eintippen, [Strg.+Enter], fertig."), QString()}));
    EXPECT_EQ(textdatei::ZeilenLesen(DatenPfad + QStringLiteral("Kategorien.dat")),
              QStringList({QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau"), QStringLiteral("Gelb"),
                           QStringLiteral("Derzeit Ausgeblendet"), QStringLiteral("Sonstige")}));
    const auto hilfe = textdatei::ZeilenLesen(DatenPfad + QStringLiteral("MeineHilfe.txt"));
    // The result is an optional, and the size is checked before the indexes 1 and 6 are used. Both
    // checks are ASSERTs because going on would dereference nothing or read past the end.
    ASSERT_TRUE(hilfe);
    ASSERT_EQ(hilfe->size(), 7);
    EXPECT_EQ((*hilfe)[1], QStringLiteral("Diese Seite ist für Ihre Notizen zum Taviro gedacht."));
    EXPECT_EQ((*hilfe)[6], QStringLiteral("..."));
    // UTF-8 with byte-order mark, so that "ü" survives every reader.
    EXPECT_TRUE(Inhalt(DatenPfad + QStringLiteral("Kategorien.dat")).startsWith("\xEF\xBB\xBFRot\r\nGr\xC3\xBCn\r\n"));
}

TEST_F(DatenordnerTest, ErstlaufDateienWerdenNieUeberschrieben)
{
    const QString ordner = basis + QStringLiteral("vorhanden/");
    ASSERT_TRUE(QDir().mkdir(ordner));
    const char* namen[] = {"Todo.txt", "Kategorien.dat", "settings41.ini", "Deutschland.hol"};
    for (const char* name : namen)
        DateiAnlegen(ordner + QLatin1String(name), QByteArray("eigen ") + name);
    // NeuenOrdnerFuellen takes no arguments and works on these two variables, so they are assigned
    // by hand here instead of through the setup.
    AppPfad = u.appPfad;
    DatenPfad = ordner;
    datenordner::NeuenOrdnerFuellen();
    for (const char* name : namen)
        EXPECT_EQ(Inhalt(ordner + QLatin1String(name)), QByteArray("eigen ") + name) << name;
    // Only the missing ones were added.
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("MeineHilfe.txt")));
    EXPECT_EQ(Inhalt(ordner + QStringLiteral("additional.hol")), QByteArray("A"));
}

TEST_F(DatenordnerTest, EinstellungsdateiBleibtWennSettingsDefNeuerIst)
{
    ASSERT_TRUE(datenordner::DatenordnerEinrichten(u).ok);
    const QString datei = DatenPfad + QStringLiteral("settings41.ini");
    // The user's value is 30 and the later default is 99. Reading 30 afterwards shows that
    // settings.def is a source for a missing file and not an update for an existing one, whichever
    // of the two was written last.
    DateiAnlegen(datei, "[Form3]\r\nWeckerMinuten_Value=30\r\n");
    DateiAnlegen(u.appPfad + QStringLiteral("settings.def"), "[Form3]\r\nWeckerMinuten_Value=99\r\n");
    EXPECT_EQ(datenordner::EinstellungsDateiVorbereiten(), datei);
    EXPECT_EQ(Inhalt(datei), QByteArray("[Form3]\r\nWeckerMinuten_Value=30\r\n"));
}

TEST_F(DatenordnerTest, NutzerordnerInNeuemDatenordner)
{
    // Mode "user" with a missing data folder: the data folder is created and
    // filled (welcome), then the user's folder receives settings.def too.
    Datapath({QStringLiteral("\\Daten"), QStringLiteral("user")});
    const auto erg = datenordner::DatenordnerEinrichten(u);
    ASSERT_TRUE(erg.ok) << erg.fehler.toStdString();
    EXPECT_TRUE(erg.willkommen);
    // Welcome and first start are separate: the folder is new, hence the welcome, but it comes
    // from datapath.dat and is not the default folder.
    EXPECT_FALSE(ErsterStart);
    EXPECT_EQ(DatenPfad, u.appPfad + QStringLiteral("Daten/"));
    EXPECT_TRUE(ErstlaufDateienDa(DatenPfad));
    EXPECT_TRUE(QFileInfo::exists(DatenPfad + QStringLiteral("anna/settings41.ini")));
    // The first-run texts belong to the shared level; the user's folder gets the settings file
    // without them.
    EXPECT_FALSE(QFileInfo::exists(DatenPfad + QStringLiteral("anna/Todo.txt")));
    EXPECT_EQ(QFileInfo(DatenPfad + QStringLiteral("anna")).permissions() & kAlleRechte, kNurEigentuemer);
    // The names come from the Umgebung that was passed in, so the result does not depend on the
    // account that runs the tests.
    EXPECT_EQ(BenutzerName, QStringLiteral("anna"));
    EXPECT_EQ(RechnerName, QStringLiteral("pc1"));
}

TEST_F(DatenordnerTest, NeuerRechnerInVorhandenemDatenordner)
{
    // Mode "pc", the shared folder exists, this computer is new: only its
    // folder is made, no first-run files, no welcome.
    const QString gemeinsam = basis + QStringLiteral("gemeinsam");
    ASSERT_TRUE(QDir().mkdir(gemeinsam));
    Datapath({gemeinsam, QStringLiteral("pc")});
    const auto erg = datenordner::DatenordnerEinrichten(u);
    ASSERT_TRUE(erg.ok) << erg.fehler.toStdString();
    EXPECT_FALSE(erg.willkommen);
    EXPECT_TRUE(QFileInfo::exists(gemeinsam + QStringLiteral("/pc1/settings41.ini")));
    EXPECT_FALSE(QFileInfo::exists(gemeinsam + QStringLiteral("/Todo.txt")));
    // The settings go below "pc1/" alone. A copy in the shared folder would show that the prefix
    // was ignored.
    EXPECT_FALSE(QFileInfo::exists(gemeinsam + QStringLiteral("/settings41.ini")));
}

TEST_F(DatenordnerTest, OrdnerOhneElternordnerBeendetMitMeldung)
{
    // Two levels are missing, "fehlt" and "Daten". For a folder named in datapath.dat just the
    // last level may be created, in contrast to the default folder, whose missing parent is made
    // too.
    Datapath({basis + QStringLiteral("fehlt/Daten"), QString()});
    const auto erg = datenordner::DatenordnerEinrichten(u);
    EXPECT_FALSE(erg.ok);
    // The message shows the folder after it was resolved, hence the slash behind "Daten" that the
    // line in datapath.dat does not have.
    EXPECT_EQ(erg.fehler, QStringLiteral("Fehler! Datenverzeichnis ") + basis + QStringLiteral("fehlt/Daten/ konnte nicht angelegt werden!"));
    EXPECT_FALSE(QFileInfo::exists(basis + QStringLiteral("fehlt")));
}

TEST_F(DatenordnerTest, NameDerDenOrdnerVerlaesstWirdAbgelehnt)
{
    Datapath({QStringLiteral("\\Daten"), QStringLiteral("user")});
    // With this name the prefix would be "../", and "prog/Daten/../settings41.ini" is a file in
    // the program folder. The last check below looks at exactly that place.
    u.benutzer = QStringLiteral("..");
    const auto erg = datenordner::DatenordnerEinrichten(u);
    EXPECT_FALSE(erg.ok);
    EXPECT_TRUE(erg.fehler.startsWith(QStringLiteral("Fehler!"))) << erg.fehler.toStdString();
    // The name has to be refused before the data folder is made, so that a failed start leaves
    // nothing behind.
    EXPECT_FALSE(QFileInfo::exists(u.appPfad + QStringLiteral("Daten")));
    EXPECT_FALSE(QFileInfo::exists(u.appPfad + QStringLiteral("settings41.ini")));
}

TEST_F(DatenordnerTest, UnlesbareDatapathDatLegtKeinenNeuenOrdnerAn)
{
    // A folder with this name exists but cannot be read as a text file. That must be told apart
    // from a missing datapath.dat, which leads to the default folder: falling back here would
    // start the user with an empty calendar in the wrong place.
    ASSERT_TRUE(QDir().mkdir(u.appPfad + QStringLiteral("datapath.dat")));
    const auto erg = datenordner::DatenordnerEinrichten(u);
    EXPECT_FALSE(erg.ok);
    EXPECT_EQ(erg.fehler, QStringLiteral("Fehler! Die Datei ") + u.appPfad + QStringLiteral("datapath.dat kann nicht gelesen werden!"));
    EXPECT_FALSE(QFileInfo::exists(u.standardOrdner));
}

// Entries and notes are private: a data folder that is more open is made
// owner-only, and every file the program writes into it is 0600, also in a
// folder that existed before and under a umask that allows more.
TEST_F(DatenordnerTest, DatenordnerUndSeineDateienGehoerenNurDemBenutzer)
{
    struct Fall {
        const char* name;
        QStringList datapath;  // empty: the default folder
        QString ordner;
    };
    const Fall faelle[] = {
        {"Standardordner", {}, u.standardOrdner},
        {"DatapathOrdner", {basis + QStringLiteral("eigen"), QString()}, basis + QStringLiteral("eigen/")},
        {"MitNutzerordner", {basis + QStringLiteral("geteilt"), QStringLiteral("user")}, basis + QStringLiteral("geteilt/")},
    };
    // Under 022 an ordinary new file would get 0644, so a mode of 0600 has to come from the
    // program. umask applies to the whole process and returns the former value, which is kept and
    // set again after the loop.
    const mode_t maske = ::umask(022);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The rows share one fixture, so the datapath.dat of the row before has to go; otherwise
        // the default folder would never be chosen after it. On the first pass there is nothing to
        // remove.
        QFile::remove(u.appPfad + QStringLiteral("datapath.dat"));
        if (!f.datapath.isEmpty())
            Datapath(f.datapath);
        ASSERT_TRUE(QDir().mkpath(f.ordner));
        // Sets 0755, which the setup then has to narrow to 0700. The folder is made beforehand so
        // that this tests an existing folder.
        ASSERT_TRUE(QFile::setPermissions(f.ordner, kNurEigentuemer | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                        | QFileDevice::ReadOther | QFileDevice::ExeOther));
        EXPECT_EQ(datenordner::DatenordnerPfad(u), f.ordner);
        const auto erg = datenordner::DatenordnerEinrichten(u);
        ASSERT_TRUE(erg.ok) << erg.fehler.toStdString();
        ASSERT_EQ(DatenPfad, f.ordner);
        EXPECT_EQ(QFileInfo(DatenPfad).permissions() & kAlleRechte, kNurEigentuemer);

        // TermineSpeichern takes no arguments and works on shared state. These three are put into
        // a known state so that nothing left by another test decides the outcome.
        AlleTermine.clear();
        SpeichernGesperrt = false;
        UngespeicherteAenderungen = false;
        ASSERT_TRUE(TermineSpeichern().ok);
        ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Todo.txt"), {QStringLiteral("Milch")}));
        ASSERT_TRUE(kategorien::Schreiben(DatenPfad, datenordner::KategorienVorgabe()));
        ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("2015-03-01.txt"), {QStringLiteral("Notiz")}));
        ASSERT_TRUE(textdatei::BytesSchreiben(datenordner::EinstellungsDateiVorbereiten(), "[Form3]\r\n"));
        // entryList does not go into subfolders. In the row with a user folder the settings file
        // lies in "geteilt/anna/", so it is checked separately after the loop.
        for (const QString& name : QDir(DatenPfad).entryList(QDir::Files)) {
            EXPECT_EQ(QFileInfo(DatenPfad + name).permissions() & kAlleRechte,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                << name.toStdString();
        }
        EXPECT_EQ(QFileInfo(datenordner::EinstellungsDateiVorbereiten()).permissions() & kAlleRechte,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ::umask(maske);
    // This setting outlives the test, while the folder of the last row is deleted with the
    // fixture.
    sicheresschreiben::PrivatenOrdnerSetzen(QString());
}

// Where a start looks, told before anything is created.
TEST_F(DatenordnerTest, DatenordnerPfadLegtNichtsAn)
{
    EXPECT_EQ(datenordner::DatenordnerPfad(u), u.standardOrdner);
    Datapath({QStringLiteral("\\Daten"), QStringLiteral("user")});
    EXPECT_EQ(datenordner::DatenordnerPfad(u), u.appPfad + QStringLiteral("Daten/"));
    EXPECT_FALSE(QFileInfo::exists(u.appPfad + QStringLiteral("Daten")));
    EXPECT_FALSE(QFileInfo::exists(u.standardOrdner));
    QFile::remove(u.appPfad + QStringLiteral("datapath.dat"));
    ASSERT_TRUE(QDir().mkdir(u.appPfad + QStringLiteral("datapath.dat")));
    // An unreadable datapath.dat gives an empty path and not the default folder, so a caller has
    // to check for empty before using the result.
    EXPECT_EQ(datenordner::DatenordnerPfad(u), QString());
}

TEST(DatenordnerSystem, StandardordnerLiegtImDatenbereichDesBenutzers)
{
    // Reads the real account and system, so the test can check the shape of the values but not
    // compare them with fixed names.
    const auto u = datenordner::SystemUmgebung();
    EXPECT_TRUE(u.standardOrdner.endsWith(QStringLiteral("/Taviro6/"))) << u.standardOrdner.toStdString();
    // An empty user name would be refused as a prefix in the mode "user", and the setup would then
    // fail.
    EXPECT_FALSE(u.benutzer.isEmpty());
    EXPECT_TRUE(u.appPfad.endsWith(QLatin1Char('/')));
}

}  // namespace
