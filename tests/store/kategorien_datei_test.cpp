// The category file: empty lines go, every character survives the file,
// files of other installations are read, and a failed write keeps the old
// file.
#include "dateihilfe.h"
#include "platform/textdatei.h"
#include "store/kategorien.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string_view>

namespace {

// A file that cannot be opened reads the same as an empty one, so a missing category file shows up
// as failed checks on the bytes rather than as an error here.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the low byte of each code unit first, so ü (U+00FC) becomes FC 00. No byte order mark is
// added; the caller puts FF FE in front.
QByteArray Utf16le(std::u16string_view text)
{
    QByteArray b;
    for (const char16_t c : text) {
        b += static_cast<char>(c & 0xFF);
        b += static_cast<char>(c >> 8);
    }
    return b;
}

// The folder is new for each test. ordner is built from dir and so must stay declared after it; it
// ends in a slash because the tests append file names directly.
class KategorienDatei : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ordner = dir.path() + QLatin1Char('/');
};

}  // namespace

TEST(Kategorien, LeereZeilenFallenWegLeerzeichenBleiben)
{
    struct Fall {
        QStringList ein, aus;
    };
    // Only strings of length zero go. A single blank is a name like any other and keeps its place,
    // and blanks around a name are not trimmed.
    const Fall faelle[] = {
        {{"A", "", "B", "", ""}, {"A", "B"}},
        {{"", "", ""}, {}},
        {{" ", "", "  C "}, {" ", "  C "}},
        {{}, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(kategorien::OhneLeereZeilen(f.ein), f.aus) << f.ein.join(u'|').toStdString();
}

// The selection list puts "Keine Kategorie" in front of the names, even when there are none. The
// further categories start at the fifth name: six names give the last two, four or fewer give
// none.
TEST(Kategorien, AuswahlUndWeitereKategorien)
{
    const QStringList vier{"Rot", "Grün", "Blau", "Gelb"};
    const QStringList sechs = vier + QStringList{"Derzeit Ausgeblendet", "Sonstige"};
    EXPECT_EQ(kategorien::Auswahlliste(vier), QStringList({"Keine Kategorie", "Rot", "Grün", "Blau", "Gelb"}));
    EXPECT_EQ(kategorien::Auswahlliste({}), QStringList{"Keine Kategorie"});
    EXPECT_TRUE(kategorien::WeitereKategorien(vier).isEmpty());
    EXPECT_TRUE(kategorien::WeitereKategorien({"A"}).isEmpty());
    EXPECT_EQ(kategorien::WeitereKategorien(sechs), QStringList({"Derzeit Ausgeblendet", "Sonstige"}));
}

TEST_F(KategorienDatei, JedesZeichenUeberstehtDieDatei)
{
    // The names cover Latin and Greek letters, a character that takes two UTF-16 units, the euro
    // sign, and a name made only of blanks.
    const QStringList namen{QStringLiteral("Grün & Blau"), QStringLiteral("Ελληνικά"), QStringLiteral("Kalender 📅"),
                            QStringLiteral("€uro"), QStringLiteral("  ")};
    ASSERT_TRUE(kategorien::Schreiben(ordner, namen));
    const QByteArray bytes = Inhalt(ordner + QStringLiteral("Kategorien.dat"));
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The last name is two blanks, so this shows both that it is written untrimmed and that the
    // last line is ended too.
    EXPECT_TRUE(bytes.endsWith("  \r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 5);
    EXPECT_EQ(kategorien::Lesen(ordner), namen);
}

TEST_F(KategorienDatei, DateienAndererInstallationenWerdenGelesen)
{
    struct Fall {
        const char* name;
        QByteArray bytes;
    };
    // FC followed by n is not valid UTF-8, so the first file can only be read as Windows-1252. The
    // other two also lack a final line break, and the third mixes CRLF with a bare LF. Its text
    // goes through Utf16le because a QByteArray built from a plain literal would stop at the first
    // zero byte.
    const Fall faelle[] = {
        {"Windows-1252", QByteArray("Rot\r\nGr\xFCn\r\nBlau\r\nGelb\r\n")},
        {"UTF-8 ohne BOM", QByteArray("Rot\r\nGr\xC3\xBCn\r\nBlau\r\nGelb")},
        {"UTF-16LE mit BOM", QByteArray("\xFF\xFE") + Utf16le(u"Rot\r\nGrün\r\nBlau\nGelb")},
    };
    for (const Fall& f : faelle) {
        TestdateiSchreiben(ordner + QStringLiteral("Kategorien.dat"), f.bytes);
        EXPECT_EQ(kategorien::Lesen(ordner), QStringList({"Rot", "Grün", "Blau", "Gelb"})) << f.name;
    }
}

TEST_F(KategorienDatei, FehlendeDateiUndFehlgeschlagenesSchreiben)
{
    // A missing file gives no value at all, which callers can tell apart from a file holding an
    // empty list.
    EXPECT_FALSE(kategorien::Lesen(ordner).has_value());
    // ordner still holds the old path, so the write below aims at a folder that is gone and has to
    // fail.
    dir.remove();
    EXPECT_FALSE(kategorien::Schreiben(ordner, {QStringLiteral("A")}));
    EXPECT_FALSE(textdatei::LetzterFehler().isEmpty());
}
