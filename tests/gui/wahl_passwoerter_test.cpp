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
    PasswortFeld feld{&edit, &knopf, &passwort, synchron::kBenutzerpasswortSchluesselPfad,
                      synchron::kBenutzerpasswortSchluesselVorgabe};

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
