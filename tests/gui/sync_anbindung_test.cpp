// The synchronisation hooked into the real main and settings windows.
#include "app/syncanbindung.h"

#include "app/hauptfenster.h"
#include "daylist/tagesmaler.h"
#include "dialogs/einstellungsfenster.h"
#include "model/terminliste.h"
#include "platform/inispeicher.h"
#include "platform/ui/sprechblase.h"
#include "platform/ui/fensterzustand.h"
#include "store/datenordner.h"
#include "sync/passwoerter.h"
#include "sync/synchronisation.h"
#include "sync/ui/syncfensterseite.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QToolButton>
#include "modalhilfe.h"

#include "fensterheim.h"

#include <gtest/gtest.h>

namespace {

// Fixture that builds the real main and settings windows through its base and then hooks the
// synchronisation into them. The change flag and both passwords are globals that outlive a test,
// so they are cleared before and after each case; a case that needs an account sets one up itself.
struct SyncAnbindung : Fensterheim {
    // A reference to the base's own pointer, bound before SetUp runs, so it shows the main window
    // once HauptfensterBauen has built it.
    std::unique_ptr<TForm1>& f = haupt;

    void SetUp() override
    {
        Fensterheim::SetUp();
        HauptfensterBauen();
        Bauen(Form3, nullptr);
        AenderungSeitSync = false;
        SyncBenutzerpasswort.clear();
        SyncDatenpasswort.clear();
        // Runs last, when both windows stand and the globals are empty.
        SyncAnbinden();
    }
    // A complete account whose server (HTTPS or plain) does not listen.
    void KontoOhneServer(bool https)
    {
        // Listening on port 0 lets the system pick a free port. The server is closed at the end of
        // the inner block, so the number is known but nobody answers there and a connection
        // attempt fails at once instead of waiting for a remote host.
        quint16 port = 0;
        {
            QTcpServer s;
            ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
            port = s.serverPort();
        }
        const QString name = https ? QStringLiteral("ServerHostSSL") : QStringLiteral("ServerHost");
        const QString host = QStringLiteral("127.0.0.1:%1").arg(port) + (https ? QStringLiteral("/taviro") : QString());
        // The host goes into the stored settings and, where the window has such a field, into the
        // field as well, so the account is complete either way. For HTTPS and port 40123 the key
        // is Form3\ServerHostSSL_Text and the value ends in ":40123/taviro"; plain HTTP uses
        // ServerHost and no path.
        f->JvAppIniFileStorage1.TextSetzen(QStringLiteral("Form3\\") + name + QStringLiteral("_Text"), host);
        if (auto* feld = Form3->findChild<QLineEdit*>(name))
            feld->setText(host);
        Form3->useSSL->setChecked(https);
        Form3->ServerURL->setText(QStringLiteral("konto1"));
        Form3->Benutzername->setText(QStringLiteral("anna"));
        SyncBenutzerpasswort = QStringLiteral("geheim");
        SyncDatenpasswort = QStringLiteral("daten");
    }

    void TearDown() override
    {
        Fensterheim::TearDown();
        // Checked after the base has torn down: no page may stay registered for the next case.
        EXPECT_EQ(SyncSeite(), nullptr);
        AenderungSeitSync = false;
        SyncBenutzerpasswort.clear();
        SyncDatenpasswort.clear();
    }
};

}  // namespace

TEST_F(SyncAnbindung, AenderungPlantDieSynchronisationNurWennSieAnIst)
{
    ASSERT_NE(SyncSeite(), nullptr);
    Form3->SynchronisationAktiv->setChecked(false);
    f->DataHasChanged();
    // With synchronisation off a change leaves no trace: neither the flag nor the timer is set.
    EXPECT_FALSE(AenderungSeitSync);
    EXPECT_FALSE(f->syncro->isActive());

    Form3->SynchronisationAktiv->setChecked(true);
    f->DataHasChanged();
    EXPECT_TRUE(AenderungSeitSync);
    EXPECT_TRUE(f->syncro->isActive());
    EXPECT_EQ(f->syncro->interval(), 5000);
    // A replaceable callable, not the timer itself, which is syncro; here it only has to be set.
    EXPECT_TRUE(f->syncroTimer != nullptr);
    EXPECT_TRUE(f->Ablauf.Gesetzt(ShowSchritt::SyncTimer));
}

TEST_F(SyncAnbindung, PasswortKnoepfeSetzenDieSpeicherform)
{
    Form3->Datenpasswort->setText(QStringLiteral("Datengeheimnis"));
    Form3->Button12->click();
    EXPECT_EQ(SyncDatenpasswort, QStringLiteral("Datengeheimnis"));
    EXPECT_EQ(Form3->Datenpasswort->text(), QStringLiteral("**********"));
    EXPECT_EQ(Form3->Button12->text(), QStringLiteral("ändern"));
    // The field shows ten asterisks, while its hint carries the storage form, which must decode
    // back to the text typed in.
    EXPECT_EQ(synchron::PasswortAusSpeicherform(HintVon(Form3->Datenpasswort), QStringLiteral("6071128540")),
              QStringLiteral("Datengeheimnis"));

    Form3->Benutzerpasswort->setText(QStringLiteral("Konto"));
    Form3->Button11->click();
    EXPECT_EQ(SyncBenutzerpasswort, QStringLiteral("Konto"));
    EXPECT_TRUE(SyncDatenpasswort == QStringLiteral("Datengeheimnis"));
}

TEST_F(SyncAnbindung, FehlendeEinstellungZeigtDieSynchronisationsseite)
{
    // Registered before the click, because the click does not return while the modal window is
    // open. Inside the lambda f is the settings window and hides the fixture's main window.
    modaltest::BeiModal<TForm3>(QStringLiteral("Einstellungen"), [](TForm3* f) {
        EXPECT_EQ(f->JvPageControl1->currentWidget(), f->TabSheet8);
        f->reject();
    });
    // SetUp left the data password empty, which is what makes this run stop with the message
    // below.
    f->BitBtn6->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral(
                                "Synchronisation abgebrochen. Es muss ein Datenverschlüsselungspasswort gesetzt sein."));
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(SyncAnbindung, ServerAusDenEinstellungenWennDasFensterKeinFeldHat)
{
    ASSERT_TRUE(f->JvAppIniFileStorage1.DateiSetzen(daten.filePath(QStringLiteral("settings41.ini"))));
    quint16 port = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        port = s.serverPort();
    }
    if (!Form3->findChild<QLineEdit*>(QStringLiteral("ServerHostSSL")))
        f->JvAppIniFileStorage1.TextSetzen(QStringLiteral("Form3\\ServerHostSSL_Text"),
                                           QStringLiteral("127.0.0.1:%1/taviro").arg(port));
    else
        Form3->findChild<QLineEdit*>(QStringLiteral("ServerHostSSL"))->setText(QStringLiteral("127.0.0.1:%1/taviro").arg(port));
    Form3->useSSL->setChecked(true);
    Form3->ServerURL->setText(QStringLiteral("konto1"));
    Form3->Benutzername->setText(QStringLiteral("anna"));
    SyncBenutzerpasswort = QStringLiteral("geheim");
    SyncDatenpasswort = QStringLiteral("daten");

    f->BitBtn6->click();

    // A failed connection is reported in the progress lines and the status label, not in a message
    // box.
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->StatusSync->toPlainText().contains(QStringLiteral("Fehler: Keine Verbindung.")));
    EXPECT_EQ(f->PanelSyncStatusLabel->text(), QStringLiteral("Nicht synchron"));
}

// The failure balloon of a synchronisation at closing: the program's
// balloon title, its text never read as markup.
TEST_F(SyncAnbindung, FehlerSprechblaseBeimBeendenAlsKlartext)
{
    std::vector<std::pair<QString, QString>> blasen;
    f->Sprechblasenausgabe = [&](const QString& titel, const QString& text) { blasen.emplace_back(titel, text); };
    KontoOhneServer(true);
    // An entry not sent yet: the synchronisation sends it first.
    AlleTermine.clear();
    // With the list cleared first, this is the sole entry, and its revision 0 marks it as not yet
    // sent.
    auto neu = std::make_shared<TTermin>();
    neu->Rev = 0;
    AlleTermine.append(neu);
    // Set only around the click, since the flag is global and would otherwise change the runs of
    // later cases.
    SyncBeimBeenden = true;
    f->BitBtn6->click();
    SyncBeimBeenden = false;
    AlleTermine.clear();

    ASSERT_EQ(blasen.size(), 1u);
    EXPECT_EQ(blasen[0].first, QStringLiteral("Taviro 6"));
    EXPECT_EQ(blasen[0].second, QStringLiteral("Synchronisationsfehler: \nKeine Verbindung..."));

    blasen.clear();
    const auto altMarkup = SprechblaseLiestMarkup;
    // Pretends that the desktop reads balloon text as markup, so the text must arrive escaped:
    // "<b>" becomes "&lt;b&gt;" and "&" becomes "&amp;". The previous function is put back right
    // after the call.
    SprechblaseLiestMarkup = [] { return true; };
    f->Sprechblase(QStringLiteral("<b>Wartung</b> & <a href=\"x\">mehr</a>"));
    SprechblaseLiestMarkup = altMarkup;
    ASSERT_EQ(blasen.size(), 1u);
    EXPECT_EQ(blasen[0].second, QStringLiteral("&lt;b&gt;Wartung&lt;/b&gt; &amp; &lt;a href=&quot;x&quot;&gt;mehr&lt;/a&gt;"));
}

// Plain HTTP: the settings page warns while HTTPS is off; a timer run says
// it only in the progress lines, and the first run the user starts says it
// in one box before the status turns to "Wird aktualisiert...".
TEST_F(SyncAnbindung, KlartextWarnungNurWoDerBenutzerEntscheidet)
{
    // Switched on first so that switching off is a real change. isHidden is asked because
    // isVisible would be false for any child of a window that is not shown.
    Form3->useSSL->setChecked(true);
    EXPECT_TRUE(Form3->KlartextWarnung->isHidden());
    Form3->useSSL->setChecked(false);
    EXPECT_FALSE(Form3->KlartextWarnung->isHidden());
    EXPECT_EQ(Form3->KlartextWarnung->text(), QString::fromUtf8(kKlartextWarnung));

    KontoOhneServer(false);
    Form3->SynchronisationAktiv->setChecked(true);
    // Puts the last activity 60000 ticks back, so the timer run below meets a user who has been
    // idle.
    LetzteAktivitaet = Tickzaehler() - 60000;

    f->syncroTimer();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f->StatusSync->toPlainText().contains(QString::fromUtf8(kKlartextWarnung)));
    EXPECT_TRUE(f->StatusSync->toPlainText().contains(QStringLiteral("Fehler: Keine Verbindung.")));

    QStringList statusBeiMeldung;
    // Notes the status label at the moment of the message, which shows whether the warning came
    // before the status changed.
    f->Meldung = [&](const QString& m) {
        meldungen << m;
        statusBeiMeldung << f->PanelSyncStatusLabel->text();
    };
    // Two runs by the user and one by the timer must give one box in total. The earlier timer run
    // did not use the warning up, and the second click does not repeat it.
    f->BitBtn6->click();
    f->BitBtn6->click();
    f->syncroTimer();
    ASSERT_EQ(meldungen, QStringList{QString::fromUtf8(kKlartextWarnung)});
    EXPECT_NE(statusBeiMeldung.value(0), QStringLiteral("Wird aktualisiert..."));
}
