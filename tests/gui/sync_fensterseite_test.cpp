// The window side of the synchronisation on test widgets: the timer's
// waiting and restart, the light and age text after a failure, the sync
// half of a change, and the password edits.
#include "sync/ui/syncfensterseite.h"

#include "model/terminliste.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "store/datenordner.h"
#include "sync/passwoerter.h"
#include "sync/ui/syncpasswoerter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Renders the icon at 16 by 16 and samples the centre pixel. A button without an icon gives an
// invalid colour, whose red and green parts are 0, so a test that expects 0xD0 or 0xB0 fails on
// the comparison instead of reading an empty image.
QColor LichtFarbe(const QAbstractButton& knopf)
{
    if (knopf.icon().isNull())
        return {};
    return knopf.icon().pixmap(16, 16).toImage().pixelColor(8, 8);
}

class SyncFensterseiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        DatenPfad = ordner.path() + QLatin1Char('/');
        // The entry list and the two flags are globals that outlive a single test, so each test
        // resets them before it builds the page.
        AlleTermine.clear();
        AenderungSeitSync = false;
        SyncBeimBeenden = false;
        // A port nobody listens on: every request fails with "no connection".
        {
            // Port 0 lets the system pick a free port. The server is destroyed at the end of this
            // block, which closes the port again while its number stays in the settings.
            QTcpServer s;
            ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
            einstellungen.serverHostSSL = QStringLiteral("127.0.0.1:%1").arg(s.serverPort());
        }
        einstellungen.zugriffsschluessel = QStringLiteral("konto1");
        einstellungen.benutzername = QStringLiteral("anna");
        einstellungen.benutzerpasswort = QStringLiteral("geheim");
        einstellungen.datenpasswort = QStringLiteral("daten");
        einstellungen.zeitlimitSek = 2;
        // No test expects 60000, so an interval of 5000 or 3600000 seen later was set by the page
        // or by the test itself.
        syncro.setInterval(60000);

        SyncBedienung b;
        b.tagesliste = &tagesliste;
        b.statusLabel = &label;
        b.lichtKnopf = &knopf;
        b.statusSync = &statusSync;
        b.protokoll = &protokoll;
        b.syncro = &syncro;
        // The callbacks read the fixture's fields when they are called, so a test can change
        // settings, activity or quiet time after SetUp and the page sees the new value.
        b.einstellungen = [this] { return einstellungen; };
        b.aktiv = [this] { return aktiv; };
        b.fensterOffen = [this] { return fensterOffen; };
        b.ruhigSeitMs = [this] { return ruhigMs; };
        b.meldung = [this](const QString& t) { meldungen << t; };
        b.einstellungenZeigen = [this] { ++einstellungenGezeigt; };
        seite = std::make_unique<SyncFensterseite>(std::move(b));
    }

    void TearDown() override { AlleTermine.clear(); }

    QTemporaryDir ordner;
    SyncEinstellungen einstellungen;
    QWidget tagesliste;
    QLabel label;
    QPushButton knopf;
    QPlainTextEdit statusSync;
    QPlainTextEdit protokoll;
    QTimer syncro;
    bool aktiv = true;
    bool fensterOffen = false;
    qint64 ruhigMs = 60000;
    QStringList meldungen;
    int einstellungenGezeigt = 0;
    // Declared last and therefore destroyed first: the page holds pointers to the widgets and the
    // timer above, which must outlive it.
    std::unique_ptr<SyncFensterseite> seite;
};

}  // namespace

TEST_F(SyncFensterseiteTest, TimerWartetAufRuheUndGeschlosseneFenster)
{
    // The first two cases fail on the quiet time, 4999 ms being just below five seconds. The third
    // is quiet long enough and waits only because a window is open.
    const struct {
        qint64 ruhig;
        bool offen;
    } faelle[] = {{0, false}, {4999, false}, {60000, true}};
    for (const auto& f : faelle) {
        ruhigMs = f.ruhig;
        fensterOffen = f.offen;
        // Set to an hour before each call, so that 5000 afterwards proves the timer was shortened
        // for another try. The empty status text shows that no attempt was begun.
        syncro.setInterval(3600000);
        seite->syncroTimer();
        EXPECT_EQ(syncro.interval(), 5000);
        EXPECT_TRUE(statusSync.toPlainText().isEmpty());
    }
    // With synchronisation inactive the interval stays as it was, although a quiet time of 0 would
    // otherwise set it to 5000.
    aktiv = false;
    ruhigMs = 0;
    syncro.setInterval(3600000);
    seite->syncroTimer();
    EXPECT_EQ(syncro.interval(), 3600000);
}

TEST_F(SyncFensterseiteTest, FehlschlagStartetDenTimerWiederUndLaesstDenStatusRot)
{
    AlleTermine.append(std::make_shared<TTermin>());
    // The tag 7 and the hint, a minute count five minutes in the past, mark the state before the
    // attempt. A failure must leave both, so that the age still counts from the last success.
    TagSetzen(&tagesliste, 7);
    const QString minute = QString::number(AktuelleMinute() - 5);
    HintSetzen(&label, minute);

    // The fixture's defaults, 60000 ms of quiet and no open window, let this call go straight to
    // an attempt. It has finished when the call returns, as the checks follow without an event
    // loop.
    seite->syncroTimer();

    EXPECT_TRUE(syncro.isActive());
    EXPECT_EQ(syncro.interval(), 3600000);
    EXPECT_TRUE(seite->LetzterVersuchFehlgeschlagen());
    EXPECT_EQ(label.text(), QStringLiteral("Nicht synchron"));
    EXPECT_EQ(LichtFarbe(knopf).red(), 0xD0);
    EXPECT_EQ(TagVon(&tagesliste), 7);
    EXPECT_EQ(HintVon(&label), minute);
    EXPECT_TRUE(statusSync.toPlainText().contains(QStringLiteral("Fehler: Keine Verbindung.")));
    // A failure of a timer run goes to the status text and the light only; the user gets no
    // message.
    EXPECT_TRUE(meldungen.isEmpty());

    // Five minutes old, but the last attempt failed: the age shows, the light stays red.
    seite->TimerSyncTimer();
    EXPECT_EQ(label.text(), QStringLiteral("Akt. vor 5 Minuten"));
    EXPECT_EQ(LichtFarbe(knopf).red(), 0xD0);
}

TEST_F(SyncFensterseiteTest, AlterTextUndGruenesLichtNachErfolg)
{
    // The last synchronisation lies three minutes in the future here, an age of -3, which must
    // read as current and not as a negative number.
    HintSetzen(&label, QString::number(AktuelleMinute() + 3));  // clock set back
    seite->TimerSyncTimer();
    EXPECT_EQ(label.text(), QStringLiteral("Aktuell"));
    EXPECT_EQ(LichtFarbe(knopf).green(), 0xB0);

    // An unsynchronised change turns the light red even though the age itself is still fine.
    AenderungSeitSync = true;
    seite->TimerSyncTimer();
    EXPECT_EQ(LichtFarbe(knopf).red(), 0xD0);

    AenderungSeitSync = false;
    // 2880 minutes are 2 times 1440, so the label switches to days while the getter keeps
    // returning minutes.
    HintSetzen(&label, QString::number(AktuelleMinute() - 2880));
    seite->TimerSyncTimer();
    EXPECT_EQ(label.text(), QStringLiteral("Akt. vor 2 Tagen"));
    EXPECT_EQ(seite->getWannLastUpdateInMinutes(), 2880);
}

TEST_F(SyncFensterseiteTest, OhneZugriffsschluesselBleibtDasLichtUnveraendert)
{
    einstellungen.zugriffsschluessel.clear();
    label.setText(QStringLiteral("vorher"));
    // Without an access key, each of these status values must leave both the label and the still
    // empty icon alone.
    for (int status : {0, 1, 2}) {
        seite->setSyncLED(status);
        EXPECT_EQ(label.text(), QStringLiteral("vorher"));
        EXPECT_TRUE(knopf.icon().isNull());
    }
}

TEST_F(SyncFensterseiteTest, AenderungStartetDieSynchronisationInFuenfSekunden)
{
    seite->DatenGeaendert();
    EXPECT_TRUE(AenderungSeitSync);
    EXPECT_TRUE(syncro.isActive());
    EXPECT_EQ(syncro.interval(), 5000);

    // Timer and flag are put back by hand, so the second call shows that an inactive
    // synchronisation neither records the change nor starts the timer.
    syncro.stop();
    AenderungSeitSync = false;
    aktiv = false;
    seite->DatenGeaendert();
    EXPECT_FALSE(AenderungSeitSync);
    EXPECT_FALSE(syncro.isActive());
}

TEST_F(SyncFensterseiteTest, TimerBeimStartNachAlterDerLetztenSynchronisation)
{
    // An unknown or old last synchronisation starts one in five seconds, a recent one waits an
    // hour. The cases place the limit somewhere between 10 and 31 minutes.
    const struct {
        QString hint;
        int intervall;
    } faelle[] = {
        {QString(), 5000},
        {QString::number(AktuelleMinute() - 31), 5000},
        {QString::number(AktuelleMinute() - 10), 3600000},
    };
    for (const auto& f : faelle) {
        // Stopped before every case, so an active timer afterwards was started by this call.
        syncro.stop();
        HintSetzen(&label, f.hint);
        seite->SyncTimerEinrichten();
        EXPECT_TRUE(syncro.isActive());
        EXPECT_EQ(syncro.interval(), f.intervall) << f.hint.toStdString();
    }
    syncro.stop();
    aktiv = false;
    seite->SyncTimerEinrichten();
    EXPECT_FALSE(syncro.isActive());
}

TEST_F(SyncFensterseiteTest, FehlendeEinstellungAendertDenZustandNicht)
{
    // With one required setting missing, the click shows one message and the settings, and ends
    // before the tag is touched. It does not count as a failed attempt, so the light is not held
    // red by it.
    einstellungen.datenpasswort.clear();
    TagSetzen(&tagesliste, 3);
    seite->BitBtn6Click();
    EXPECT_EQ(einstellungenGezeigt, 1);
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ(TagVon(&tagesliste), 3);
    EXPECT_FALSE(seite->LetzterVersuchFehlgeschlagen());
}

TEST(SyncPasswoerter, SetzenWiederherstellenUndNieDieSternchen)
{
    IniSpeicher speicher;
    QLineEdit edit;
    QPushButton knopf(QStringLiteral("setzen"));
    QString passwort;
    const PasswortFeld feld{&edit, &knopf, &passwort, synchron::kDatenpasswortSchluesselPfad,
                            synchron::kDatenpasswortSchluesselVorgabe};

    edit.setText(QStringLiteral("Mein Geheimnis"));
    PasswortSetzen(feld, speicher);
    EXPECT_EQ(passwort, QStringLiteral("Mein Geheimnis"));
    // Ten asterisks stand for a password of 14 characters, so the field does not give away the
    // length.
    EXPECT_EQ(edit.text(), QStringLiteral("**********"));
    EXPECT_EQ(knopf.text(), QStringLiteral("ändern"));
    // The hint of the edit carries the stored form, from which the password can be recovered but
    // in which it is not readable.
    const QString hint = HintVon(&edit);
    EXPECT_FALSE(hint.contains(QStringLiteral("Geheimnis")));
    EXPECT_EQ(synchron::PasswortAusSpeicherform(hint, QStringLiteral("6071128540")), QStringLiteral("Mein Geheimnis"));

    // "ändern" over the asterisks keeps the password.
    PasswortSetzen(feld, speicher);
    EXPECT_EQ(passwort, QStringLiteral("Mein Geheimnis"));
    EXPECT_EQ(HintVon(&edit), hint);

    // Password, text and caption are reset as after a program start, while the hint and the store
    // stay, so restoring has to rebuild all three from what was kept.
    passwort.clear();
    edit.clear();
    knopf.setText(QStringLiteral("setzen"));
    PasswortWiederherstellen(feld, speicher);
    EXPECT_EQ(passwort, QStringLiteral("Mein Geheimnis"));
    EXPECT_EQ(edit.text(), QStringLiteral("**********"));
    EXPECT_EQ(knopf.text(), QStringLiteral("ändern"));

    // Setting an empty field is how a password is removed: the stored form in the hint goes too,
    // and the caption returns to its first state.
    edit.clear();
    PasswortSetzen(feld, speicher);
    EXPECT_TRUE(passwort.isEmpty());
    EXPECT_TRUE(HintVon(&edit).isEmpty());
    EXPECT_EQ(knopf.text(), QStringLiteral("setzen"));

    HintSetzen(&edit, QStringLiteral("12"));  // too short to be a stored form
    PasswortWiederherstellen(feld, speicher);
    EXPECT_TRUE(passwort.isEmpty());
    EXPECT_EQ(knopf.text(), QStringLiteral("setzen"));
}
