// Stored passwords: encrypted under the key that the settings name (the
// built-in value is only its default), never the placeholder, and a stored
// value that does not decrypt leaves the password unset.
#include "dialogs/einstellungsfenster.h"
#include "platform/inispeicher.h"
#include "store/codec.h"
#include "store/verschluesselung.h"
#include "sync/passwoerter.h"
#include "sync/ui/syncpasswoerter.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StoredPasswords : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString datei = dir.filePath(QStringLiteral("settings41.ini"));
    IniSpeicher speicher;
    QLineEdit edit;
    QPushButton knopf{QStringLiteral("setzen")};
    QString passwort;
    QLabel hinweis;
    PasswortFeld feld{&edit, &knopf, &passwort, synchron::kBenutzerpasswortSchluesselPfad,
                      synchron::kBenutzerpasswortSchluesselVorgabe, &hinweis};

    StoredPasswords()
    {
        edit.setObjectName(QStringLiteral("Benutzerpasswort"));
        hinweis.hide();
    }

    void Einstellungen(const QByteArray& form3)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Form3]\r\n" + form3);
        f.close();
        speicher.DateiSetzen(datei);
    }
};

}  // namespace

TEST_F(StoredPasswords, SchluesselKommtAusDerEinstellung)
{
    Einstellungen("Benutzerpasswort_Schluessel=1112223334\r\n");
    edit.setText(QStringLiteral("Hüttenzauber"));
    PasswortSetzen(feld, speicher);
    const QString gespeichert = HintVon(&edit);
    EXPECT_EQ(KDecrypt(HexStringToStr(gespeichert), QStringLiteral("1112223334")), QStringLiteral("Hüttenzauber"));
    EXPECT_NE(KDecrypt(HexStringToStr(gespeichert), QStringLiteral("5170056219")), QStringLiteral("Hüttenzauber"));

    passwort.clear();
    PasswortWiederherstellen(feld, speicher);
    EXPECT_EQ(passwort, QStringLiteral("Hüttenzauber"));
}

// No secret store answers (the tests' session bus is none): the fallback
// form goes into the settings file at once and the page says so.
TEST_F(StoredPasswords, OhneGeheimspeicherRueckfallformUndHinweis)
{
    Einstellungen({});
    edit.setText(QStringLiteral("Hüttenzauber"));
    PasswortSetzen(feld, speicher);
    EXPECT_EQ(passwort, QStringLiteral("Hüttenzauber"));
    EXPECT_FALSE(hinweis.isHidden());
    EXPECT_EQ(hinweis.text(), QString::fromUtf8(kOhneGeheimspeicherHinweis));
    IniSpeicher gelesen;
    gelesen.DateiSetzen(datei);
    EXPECT_EQ(gelesen.Text(QStringLiteral("Form3\\Benutzerpasswort_Hint")), HintVon(&edit));
    EXPECT_EQ(synchron::PasswortAusSpeicherform(HintVon(&edit), QStringLiteral("5170056219")),
              QStringLiteral("Hüttenzauber"));
}

// With a secret store (run as the CTest test
// Passwortspeicher.FensterMitGeheimdienst): a fallback form found in the
// settings file moves into the store at the first restore and leaves the
// file; the page shows no note.
TEST_F(StoredPasswords, WandertInDenGeheimspeicherUndAusDerDatei)
{
    if (qEnvironmentVariableIsEmpty("TAVIRO_GEHEIMDIENST"))
        GTEST_SKIP() << "braucht einen Secret Service: läuft als CTest-Test Passwortspeicher.FensterMitGeheimdienst";
    const QString alt = synchron::PasswortSpeicherform(QStringLiteral("Hüttenzauber"), QStringLiteral("5170056219"));
    Einstellungen("Benutzerpasswort_Hint=" + alt.toLatin1() + "\r\n");
    HintSetzen(&edit, alt);
    PasswortWiederherstellen(feld, speicher);
    EXPECT_EQ(passwort, QStringLiteral("Hüttenzauber"));
    EXPECT_EQ(edit.text(), QStringLiteral("**********"));
    EXPECT_TRUE(hinweis.isHidden());
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.contains("Benutzerpasswort_Hint=Geheimspeicher")) << inhalt.toStdString();
    EXPECT_FALSE(inhalt.contains(alt.left(40).toLatin1()));

    // The next start reads it from the store; clearing removes it there.
    passwort.clear();
    PasswortWiederherstellen(feld, speicher);
    EXPECT_EQ(passwort, QStringLiteral("Hüttenzauber"));
    edit.clear();
    PasswortSetzen(feld, speicher);
    EXPECT_TRUE(passwort.isEmpty());
    PasswortWiederherstellen(feld, speicher);
    EXPECT_TRUE(passwort.isEmpty());
    EXPECT_EQ(knopf.text(), QStringLiteral("setzen"));
}

TEST_F(StoredPasswords, AendernUeberDemPlatzhalterSetztNichts)
{
    Einstellungen({});
    edit.setText(QStringLiteral("**********"));
    knopf.setText(QStringLiteral("ändern"));
    PasswortSetzen(feld, speicher);
    EXPECT_TRUE(passwort.isEmpty());
    EXPECT_TRUE(HintVon(&edit).isEmpty());
}

TEST_F(StoredPasswords, NichtEntschluesselbareWerteLassenDasPasswortLeer)
{
    Einstellungen({});
    const QString zuKurz = StrToHexString(QString(23, QLatin1Char('x')));
    for (const QString& wert : {QString(), QStringLiteral("12"), zuKurz}) {
        passwort = QStringLiteral("alt");
        HintSetzen(&edit, wert);
        PasswortWiederherstellen(feld, speicher);
        EXPECT_TRUE(passwort.isEmpty()) << wert.toStdString();
        EXPECT_TRUE(edit.text().isEmpty());
        EXPECT_EQ(knopf.text(), QStringLiteral("setzen"));
    }
}

TEST_F(StoredPasswords, ProxyPasswortUnterDemSchluesselDerEinstellungenUndDatei0600)
{
    Einstellungen("ProxyPasswort_Schluessel=9998887776\r\n");
    {
        TForm3 f(&speicher);
        f.ProxyPasswort->setText(QStringLiteral("Proxy€"));
        ASSERT_TRUE(f.EinstellungenSpeichern());
    }
    const auto gespeichert = speicher.Wert(QStringLiteral("Form3\\ProxyPasswort_Text"));
    ASSERT_TRUE(gespeichert.has_value());
    EXPECT_EQ(KDecrypt(HexStringToStr(*gespeichert), QStringLiteral("9998887776")), QStringLiteral("Proxy€"));
    EXPECT_EQ(QFileInfo(datei).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                                 QFileDevice::WriteOther),
              QFileDevice::Permissions());
    TForm3 neu(&speicher);
    EXPECT_EQ(neu.ProxyPasswort->text(), QStringLiteral("Proxy€"));
}
