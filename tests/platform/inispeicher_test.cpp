// The settings file: value forms, keeping what it does not know, atomic
// owner-only writes, and damaged or locked files that lose nothing.
#include "dateihilfe.h"
#include "platform/inispeicher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a missing file
// shows up as a failed content check in the caller.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Decodes as UTF-8, so that expected pieces, CRLF line ends included, can be searched for as
// QString.
QString AlsText(const QByteArray& b)
{
    return QString::fromUtf8(b);
}

// Each test gets its own temporary folder, and datei names a place in it where nothing exists yet;
// tests that need content write it before Oeffnen. All stores opened through Oeffnen report into
// the same meldungen, so its size counts the messages of the whole test.
class IniSpeicherTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir: members are initialized in the order of declaration, and this
    // initializer calls dir.
    QString datei = dir.filePath(QStringLiteral("settings41.ini"));
    QStringList meldungen;

    // The callback is set before the file, because damaged or unreadable files are reported while
    // they are being opened; several tests expect a message right after this call.
    void Oeffnen(IniSpeicher& s)
    {
        s.FehlerMeldenMit([this](const QString& m) { meldungen << m; });
        s.DateiSetzen(datei);
    }
};

// The result has three states: an unknown word gives nullopt instead of false, so a caller can
// tell it from a real "no" and use its own default.
TEST(IniBoolWoerter, AlteWoerterInJederSchreibweise)
{
    // Case and surrounding blanks do not matter, so " Y " is true, but the whole word has to
    // match, so "truex" is nothing. "1", "ja" and the empty text are not accepted either.
    const std::pair<const char*, std::optional<bool>> faelle[] = {
        {"TRUE", true}, {"true", true}, {"Yes", true}, {"y", true}, {" Y ", true},
        {"FALSE", false}, {"false", false}, {"No", false}, {"n", false},
        {"1", std::nullopt}, {"", std::nullopt}, {"ja", std::nullopt}, {"truex", std::nullopt},
    };
    for (const auto& [wort, erwartet] : faelle)
        EXPECT_EQ(IniSpeicher::BoolLesen(QString::fromUtf8(wort)), erwartet) << wort;
}

// Round trip through two stores: the second one knows the values only from the file, so writing
// and reading have to agree on how special characters are stored.
TEST_F(IniSpeicherTest, TexteUeberlebenDieDateiUnveraendert)
{
    // Each value holds something the line format could swallow or misread: outer blanks, quotes,
    // line breaks, backslashes, an equals sign, or a comment or section mark at the start.
    const QStringList werte = {
        QString(), QStringLiteral(" vorne"), QStringLiteral("hinten "), QStringLiteral("\"in Anführung\""),
        QStringLiteral("zwei\r\nZeilen\nund\tTab"), QStringLiteral("C:\\alt\\pfad\\"), QStringLiteral("$data$/Sicherungen"),
        QStringLiteral("äöü ß €"), QStringLiteral("a=b=c"), QStringLiteral(";kein Kommentar"), QStringLiteral("[kein Abschnitt]"),
        QStringLiteral("\\\"x\\n"), QStringLiteral("steuer\x01zeichen"),
    };
    {
        IniSpeicher s;
        Oeffnen(s);
        // No Beenden here: the values have to be in the file by the end of the block, where
        // sammlung is destroyed before the store it was given.
        IniSpeicher::Sammlung sammlung(s);
        for (int i = 0; i < werte.size(); ++i)
            s.TextSetzen(QStringLiteral("Form3\\Wert%1").arg(i), werte[i]);
    }
    IniSpeicher neu;
    Oeffnen(neu);
    EXPECT_FALSE(neu.Beschaedigt());
    // The default "fehlt" tells a lost key from a stored empty text: for entry 0 the result must
    // be empty, not "fehlt".
    for (int i = 0; i < werte.size(); ++i)
        EXPECT_EQ(neu.Text(QStringLiteral("Form3\\Wert%1").arg(i), QStringLiteral("fehlt")), werte[i]) << i;
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
}

// The part before the backslash becomes the section and the rest the key; a name without a
// backslash goes to [std].
TEST_F(IniSpeicherTest, AbschnitteSchluesselUndStandardabschnitt)
{
    IniSpeicher s;
    Oeffnen(s);
    s.ZahlSetzen(QStringLiteral("Form3\\AnzeigeMonate_Value"), 12);
    s.BoolSetzen(QStringLiteral("Form3\\ShowKWNummern_Checked"), false);
    s.TextSetzen(QStringLiteral("Version"), QStringLiteral("6"));
    // Outside a Sammlung each setter writes at once, so the file is complete here without a call
    // of Speichern.
    const QString text = AlsText(Inhalt(datei));
    EXPECT_TRUE(text.contains(QStringLiteral("[Form3]\r\nAnzeigeMonate_Value=12\r\nShowKWNummern_Checked=FALSE\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[std]\r\nVersion=6\r\n"))) << text.toStdString();
    // Section and key names are found in any case, as in the old files.
    EXPECT_EQ(s.Zahl(QStringLiteral("form3\\anzeigemonate_value"), 0), 12);
    // Naming the section std explicitly reaches the same entry as the bare "Version" above.
    EXPECT_EQ(s.Text(QStringLiteral("std\\Version")), QStringLiteral("6"));
}

TEST_F(IniSpeicherTest, FehlendeWerteGebenDieVorgabeUndZahlenWerdenBegrenzt)
{
    // Plain \n line ends are read as well, although the store itself writes CRLF.
    TestdateiSchreiben(datei, "[Form3]\nGross=999\nKlein=-5\nKeineZahl=abc\nRiesig=99999999999\nWahr=yes\nUnklar=vielleicht\n");
    IniSpeicher s;
    Oeffnen(s);
    struct Fall {
        const char* schluessel;
        int vorgabe, min, max, erwartet;
    };
    // Columns are default, minimum, maximum, expected. 999 is cut to 10 and -5 raised to 1, while
    // "abc" falls back to the default 5. 99999999999 does not fit into an int, yet counts as too
    // large and gives the maximum, not the default. The default is limited too: 50 becomes 10.
    const Fall faelle[] = {
        {"Fehlt", 5, 1, 10, 5},   {"Gross", 5, 1, 10, 10},   {"Klein", 5, 1, 10, 1},
        {"KeineZahl", 5, 1, 10, 5}, {"Riesig", 5, 1, 1000000, 1000000}, {"Fehlt", 50, 1, 10, 10},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(s.Zahl(QStringLiteral("Form3\\") + QLatin1String(f.schluessel), f.vorgabe, f.min, f.max), f.erwartet)
            << f.schluessel;
    EXPECT_TRUE(s.Bool(QStringLiteral("Form3\\Wahr"), false));
    // "vielleicht" is no known word, so the given default true comes back, just as for a missing
    // key.
    EXPECT_TRUE(s.Bool(QStringLiteral("Form3\\Unklar"), true));
    EXPECT_FALSE(s.Bool(QStringLiteral("Form3\\Fehlt"), false));
    EXPECT_EQ(s.Text(QStringLiteral("Form3\\Fehlt"), QStringLiteral("v")), QStringLiteral("v"));
}

// A rewrite changes just the lines that were set: comment, foreign keys, foreign sections and
// their order stay.
TEST_F(IniSpeicherTest, UnbekanntesBleibtBeimNeuschreibenErhalten)
{
    TestdateiSchreiben(datei, "; von Hand geschrieben\r\n[std]\r\nfremd=1\r\n\r\n[Form3]\r\nA=1\r\nUnbekannt=abc\r\n\r\n[Andere]\r\nk=v\r\n");
    IniSpeicher s;
    Oeffnen(s);
    s.ZahlSetzen(QStringLiteral("Form3\\A"), 2);
    s.ZahlSetzen(QStringLiteral("Form3\\Neu"), 3);
    const QString text = AlsText(Inhalt(datei));
    EXPECT_TRUE(text.contains(QStringLiteral("; von Hand geschrieben\r\n[std]\r\nfremd=1\r\n"))) << text.toStdString();
    // A is changed in place, while Neu goes to the end of its section but before the blank line,
    // so the gap in front of [Andere] is kept.
    EXPECT_TRUE(text.contains(QStringLiteral("[Form3]\r\nA=2\r\nUnbekannt=abc\r\nNeu=3\r\n\r\n[Andere]\r\nk=v\r\n")))
        << text.toStdString();
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(IniSpeicherTest, DateiNurFuerDenEigentuemer)
{
    IniSpeicher s;
    Oeffnen(s);
    s.ZahlSetzen(QStringLiteral("Form3\\A"), 1);
    const auto nurEigentuemer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto andere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // The mask is needed because Qt also reports the rights of the current user as separate flags,
    // which would spoil a direct comparison.
    EXPECT_EQ(QFileInfo(datei).permissions() & (nurEigentuemer | andere), nurEigentuemer);

    // A file copied in with wider rights is narrowed at its next write.
    QFile::setPermissions(datei, nurEigentuemer | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    IniSpeicher zwei;
    Oeffnen(zwei);
    zwei.ZahlSetzen(QStringLiteral("Form3\\A"), 2);
    EXPECT_EQ(QFileInfo(datei).permissions() & (nurEigentuemer | andere), nurEigentuemer);
}

TEST_F(IniSpeicherTest, SammlungSchreibtErstAmEnde)
{
    IniSpeicher s;
    Oeffnen(s);
    {
        // While this object lives, setters change only the values in memory; the file is not even
        // created.
        IniSpeicher::Sammlung sammlung(s);
        s.ZahlSetzen(QStringLiteral("Form3\\A"), 1);
        s.ZahlSetzen(QStringLiteral("Form3\\B"), 2);
        EXPECT_FALSE(QFileInfo::exists(datei));
        // Ending it explicitly gives the result of the write, which a destructor could not return.
        EXPECT_TRUE(sammlung.Beenden());
    }
    IniSpeicher neu;
    Oeffnen(neu);
    EXPECT_EQ(neu.Zahl(QStringLiteral("Form3\\B"), 0), 2);
}

// Two stores share one file without being told of each other, so each has to notice the other's
// writes by itself.
TEST_F(IniSpeicherTest, VonAussenGeaenderteDateiWirdNeuGelesen)
{
    IniSpeicher a;
    Oeffnen(a);
    a.ZahlSetzen(QStringLiteral("Form1\\X"), 1);
    IniSpeicher b;
    Oeffnen(b);
    b.ZahlSetzen(QStringLiteral("Form1\\X"), 2);
    // X=1 and X=2 are equally long; this extra key makes the file differ in size as well as in
    // content.
    b.TextSetzen(QStringLiteral("Form1\\Y"), QStringLiteral("längerer Wert"));
    // A plain read is enough to pick up b's value, although a itself last wrote 1.
    EXPECT_EQ(a.Zahl(QStringLiteral("Form1\\X"), 0), 2);
    // A change of a keeps b's new key.
    a.ZahlSetzen(QStringLiteral("Form1\\Z"), 3);
    // The third store sees just what is in the file. Had a written its old state plus Z, Y would
    // be gone.
    IniSpeicher c;
    Oeffnen(c);
    EXPECT_EQ(c.Text(QStringLiteral("Form1\\Y")), QStringLiteral("längerer Wert"));
    EXPECT_EQ(c.Zahl(QStringLiteral("Form1\\Z"), 0), 3);
}

TEST_F(IniSpeicherTest, FensterlageUndSchriftAlsVerschachtelteSchluessel)
{
    IniSpeicher s;
    Oeffnen(s);
    // Without stored values the result is empty instead of a rectangle of zeros.
    EXPECT_FALSE(s.FensterlageLesen(QStringLiteral("Form1")));
    // The negative top edge is valid and has to survive, as a window can lie partly above the
    // screen's origin.
    s.FensterlageSchreiben(QStringLiteral("Form1"), {QRect(10, -20, 755, 701), 2});
    IniSpeicher::Schrift schrift;
    schrift.name = QStringLiteral("Tahoma");
    schrift.groesse = 11;
    schrift.farbe = 0x00FF8000;
    schrift.fett = true;
    schrift.durchgestrichen = true;
    s.SchriftSchreiben(QStringLiteral("Form1\\ToDo_Font"), schrift);

    const QString text = AlsText(Inhalt(datei));
    // The last backslash separates section and key, so Form1\Placement is one section name that
    // itself contains a backslash. Width and height are stored, not the right and bottom edges.
    EXPECT_TRUE(text.contains(QStringLiteral("[Form1\\Placement]\r\nLeft=10\r\nTop=-20\r\nWidth=755\r\nHeight=701\r\nWindowState=2\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Form1\\ToDo_Font]\r\n"))) << text.toStdString();

    IniSpeicher neu;
    Oeffnen(neu);
    const auto lage = neu.FensterlageLesen(QStringLiteral("Form1"));
    // ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(lage);
    EXPECT_EQ(lage->rechteck, QRect(10, -20, 755, 701));
    EXPECT_EQ(lage->zustand, 2);
    const auto gelesen = neu.SchriftLesen(QStringLiteral("Form1\\ToDo_Font"));
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->name, QStringLiteral("Tahoma"));
    EXPECT_EQ(gelesen->groesse, 11);
    EXPECT_EQ(gelesen->farbe, 0x00FF8000u);
    EXPECT_TRUE(gelesen->fett);
    // Neither kursiv nor unterstrichen was set above, so this also fixes their default as false.
    EXPECT_FALSE(gelesen->kursiv);
    EXPECT_FALSE(gelesen->unterstrichen);
    EXPECT_TRUE(gelesen->durchgestrichen);
}

// One unusable number voids the whole placement: Width=abc is not replaced by a default, and the
// three good values are not used alone.
TEST_F(IniSpeicherTest, UnvollstaendigeFensterlageGiltNicht)
{
    TestdateiSchreiben(datei, "[Form1\\Placement]\nLeft=1\nTop=2\nWidth=abc\nHeight=4\n");
    IniSpeicher s;
    Oeffnen(s);
    EXPECT_FALSE(s.FensterlageLesen(QStringLiteral("Form1")));
}

// One bad byte in a UTF-8 settings file does not turn every other umlaut
// into two characters that the next save would write back.
TEST_F(IniSpeicherTest, EinSchlechtesByteLaesstDieUmlauteHeil)
{
    // C3 B6 is a valid ö in UTF-8, while the single FC is ü in Latin-1 and invalid in UTF-8.
    // Reading the whole file as Latin-1 because of it would split each ö.
    TestdateiSchreiben(datei, "[Form3]\r\nSicherungsOrdner_Text=/home/j\xC3\xB6rg/J\xC3\xB6rgs Sicherungen\r\n"
                              "Notiz_Text=M\xFCll\r\n");
    IniSpeicher s;
    Oeffnen(s);
    EXPECT_EQ(s.Text(QStringLiteral("Form3\\SicherungsOrdner_Text")), QStringLiteral("/home/jörg/Jörgs Sicherungen"));
    // Just the bad byte is replaced, by one U+FFFD; its neighbours stay.
    EXPECT_EQ(s.Text(QStringLiteral("Form3\\Notiz_Text")), QStringLiteral("M\uFFFDll"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(datei)) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("ungültige Bytes (Anzahl: 1)"))) << meldungen[0].toStdString();

    // Setting an unrelated key rewrites the file, which must bring back the same two bytes for
    // each ö.
    s.ZahlSetzen(QStringLiteral("Form3\\WeckerMinuten_Value"), 45);
    EXPECT_TRUE(Inhalt(datei).contains("SicherungsOrdner_Text=/home/j\xC3\xB6rg/J\xC3\xB6rgs Sicherungen\r\n"))
        << Inhalt(datei).toStdString();
}

TEST_F(IniSpeicherTest, BeschaedigteDateiWirdGemeldetUndNichtsGehtVerloren)
{
    const QByteArray original("[Form3]\r\nWeckerMinuten_Value=30\r\n\x01\x02\xFF M\xFCll ohne Gleichheitszeichen\r\nsound_Checked=TRUE\r\n");
    TestdateiSchreiben(datei, original);
    IniSpeicher s;
    Oeffnen(s);
    EXPECT_TRUE(s.Beschaedigt());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("beschädigt"))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zeile 3"))) << meldungen[0].toStdString();
    EXPECT_EQ(s.Zahl(QStringLiteral("Form3\\WeckerMinuten_Value"), 15), 30);
    EXPECT_TRUE(s.Bool(QStringLiteral("Form3\\sound_Checked"), false));

    // The first write after the damage is the moment the original would be lost, so it has to be
    // copied before that.
    s.ZahlSetzen(QStringLiteral("Form3\\WeckerMinuten_Value"), 45);
    // The damaged file survives byte for byte beside the rewritten one.
    EXPECT_EQ(Inhalt(datei + QStringLiteral(".beschaedigt")), original);
    IniSpeicher neu;
    Oeffnen(neu);
    EXPECT_FALSE(neu.Beschaedigt());
    EXPECT_EQ(neu.Zahl(QStringLiteral("Form3\\WeckerMinuten_Value"), 15), 45);
    EXPECT_TRUE(neu.Bool(QStringLiteral("Form3\\sound_Checked"), false));

    // Further writes make no further copies.
    s.ZahlSetzen(QStringLiteral("Form3\\WeckerMinuten_Value"), 46);
    // A second copy would get this name; the store that read the damage must not treat its own
    // rewritten file as damaged again.
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral(".beschaedigt2")));
}

TEST_F(IniSpeicherTest, SchreibgeschuetzteDateiWirdGemeldetUndBleibtUnveraendert)
{
    const QByteArray original("[Form3]\r\nWeckerMinuten_Value=30\r\n");
    TestdateiSchreiben(datei, original);
    // The folder stays writable, so a new file could still be renamed over this one; the refusal
    // below has to come from the file's own rights.
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    IniSpeicher s;
    Oeffnen(s);
    // Reading a write-protected file is no error; the message comes with the first attempt to
    // write.
    EXPECT_TRUE(meldungen.isEmpty());
    s.ZahlSetzen(QStringLiteral("Form3\\WeckerMinuten_Value"), 60);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("schreibgeschützt"))) << meldungen[0].toStdString();
    EXPECT_EQ(s.Fehler(), meldungen[0]);
    EXPECT_EQ(Inhalt(datei), original);
    // The value stays in memory and reaches the file once it is writable.
    EXPECT_EQ(s.Zahl(QStringLiteral("Form3\\WeckerMinuten_Value"), 0), 60);
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // No setter is needed: the value refused earlier is still pending and is written now.
    EXPECT_TRUE(s.Speichern());
    IniSpeicher neu;
    Oeffnen(neu);
    EXPECT_EQ(neu.Zahl(QStringLiteral("Form3\\WeckerMinuten_Value"), 0), 60);
}

TEST_F(IniSpeicherTest, UnlesbareDateiWirdNieUeberschrieben)
{
    // A folder in the file's place cannot be read as a file, even by root.
    ASSERT_TRUE(QDir().mkdir(datei));
    IniSpeicher s;
    Oeffnen(s);
    // Once reading has failed, the store refuses to write, since it cannot know what it would
    // replace. Setters still work in memory, as the last line of the test shows.
    EXPECT_TRUE(s.Gesperrt());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("kann nicht gelesen werden"))) << meldungen[0].toStdString();
    s.ZahlSetzen(QStringLiteral("Form3\\A"), 1);
    EXPECT_FALSE(s.Speichern());
    EXPECT_TRUE(QFileInfo(datei).isDir());
    EXPECT_EQ(s.Zahl(QStringLiteral("Form3\\A"), 0), 1);
}

TEST_F(IniSpeicherTest, FehlenderOrdnerMeldetDenSchreibfehler)
{
    IniSpeicher s;
    // Done by hand, as Oeffnen would set the fixture's own path, whose folder exists.
    s.FehlerMeldenMit([this](const QString& m) { meldungen << m; });
    s.DateiSetzen(dir.filePath(QStringLiteral("gibtsnicht/settings41.ini")));
    s.ZahlSetzen(QStringLiteral("Form3\\A"), 1);
    // One message in all, and it is about saving: opening a file that does not exist is not
    // reported.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Einstellungen wurden nicht gespeichert."))) << meldungen[0].toStdString();
}

}  // namespace
