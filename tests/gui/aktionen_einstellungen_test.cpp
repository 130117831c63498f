// The settings window's action controls, connected to a real settings
// window; messages, questions, the URL opener and the folder chooser are
// recorded instead of shown.
#include "dialogs/einstellungsaktionen.h"

#include "platform/autostart.h"
#include "platform/ui/fensterzustand.h"
#include "app/hauptfenster.h"
#include "daylist/formshow.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/infofenster.h"
#include "model/terminliste.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <memory>

namespace {

// Points each global the handlers read at temporary folders or recorders, builds a fresh TForm3
// and connects its controls. A test then sets fields and clicks like a user and reads back
// meldungen, fragen, geoeffnet and wahlStart. The alt members are filled by their initialisers
// before SetUp runs, so they hold the values from before the test for TearDown to put back.
struct Einstellungsaktionen : ::testing::Test {
    QTemporaryDir konfig;
    QTemporaryDir daten;
    // qgetenv gives an empty array both for an unset variable and for one set to nothing.
    // hatteKonfig keeps the two apart, so TearDown can unset the variable instead of leaving it
    // set but empty.
    QByteArray altKonfig = qgetenv("XDG_CONFIG_HOME");
    bool hatteKonfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    QString altDaten = DatenPfad;
    QString altApp = AppPfad;
    bool altBereit = HauptfensterBereit;
    TForm1* altForm1 = Form1;
    QStringList meldungen;
    QStringList fragen;
    // What the question hook returns, true standing for yes. The lambda reads it when the question
    // is asked, so a test sets it before the click; oeffnenGelingt and gewaehlterOrdner work the
    // same way.
    bool antwort = true;
    QList<QUrl> geoeffnet;
    bool oeffnenGelingt = true;
    QString wahlStart;
    QString gewaehlterOrdner;
    decltype(AktionenMeldung) altMeldung = AktionenMeldung;
    decltype(AktionenFrage) altFrage = AktionenFrage;
    decltype(AdresseOeffnen) altOeffnen = AdresseOeffnen;
    decltype(OrdnerWaehlen) altWahl = OrdnerWaehlen;

    void SetUp() override
    {
        qputenv("XDG_CONFIG_HOME", konfig.path().toLocal8Bit());
        // The closing slash matters: tests build file names by plain appending, such as DatenPfad
        // + "termine.dat", and would land beside the folder without it.
        DatenPfad = daten.path() + QStringLiteral("/");
        AppPfad = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QStringLiteral("/");
        // False is the state during start-up. In it the synchronisation box may be switched on
        // without an account check, so the test of that check sets the flag to true first.
        HauptfensterBereit = false;
        Form1 = nullptr;
        // This hook and the next three capture the fixture itself, so they must not outlive it;
        // TearDown puts the former ones back. They are set before the window is built, so a
        // message raised while building or connecting would be recorded too.
        AktionenMeldung = [this](const QString& m) { meldungen << m; };
        AktionenFrage = [this](const QString& f) {
            fragen << f;
            return antwort;
        };
        AdresseOeffnen = [this](const QUrl& u) {
            geoeffnet << u;
            return oeffnenGelingt;
        };
        OrdnerWaehlen = [this](const QString&, const QString& start) {
            wahlStart = start;
            return gewaehlterOrdner;
        };
        // The window has to exist before the controls are connected, because the connecting step
        // works on the global Form3. Form1 is still null here, so the main window's part of that
        // step is tested on its own further down.
        Form3 = new TForm3(nullptr);
        EinstellungsaktionenEinrichten();
    }
    void TearDown() override
    {
        // The window goes while the recorders are still in place, so whatever its destruction sets
        // off cannot bring up a real message. The pointer is cleared at once, as it is global and
        // would dangle.
        delete Form3;
        Form3 = nullptr;
        AktionenMeldung = altMeldung;
        AktionenFrage = altFrage;
        AdresseOeffnen = altOeffnen;
        OrdnerWaehlen = altWahl;
        if (hatteKonfig)
            qputenv("XDG_CONFIG_HOME", altKonfig);
        else
            qunsetenv("XDG_CONFIG_HOME");
        DatenPfad = altDaten;
        AppPfad = altApp;
        HauptfensterBereit = altBereit;
        Form1 = altForm1;
        // The list of appointments is global. Without this the three entries of the
        // synchronisation reset test would still be there in the tests that follow.
        AlleTermine.clear();
    }
    // Lies below XDG_CONFIG_HOME, which SetUp points at konfig, so the user's own autostart folder
    // is not touched.
    QString Eintrag() const { return konfig.path() + QStringLiteral("/autostart/taviro6.desktop"); }
    // A missing entry and an empty one both come back as an empty array. Tests that need the
    // difference ask QFile::exists instead.
    QByteArray EintragInhalt() const
    {
        QFile f(Eintrag());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails; the
    // calling test runs on, with the failure already recorded.
    void EintragVorgeben(const QByteArray& inhalt) const
    {
        QDir().mkpath(konfig.path() + QStringLiteral("/autostart"));
        QFile f(Eintrag());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // The tag is set to 0 first because the window starts with 17, which mutes the handler.
    // setChecked signals only a change, so Klicken(true) on a box that is already checked does
    // nothing.
    void Klicken(bool an) const
    {
        TagSetzen(Form3->CBAutostart, 0);
        Form3->CBAutostart->setChecked(an);
    }
};

}  // namespace

// ---- autostart box ----

TEST_F(Einstellungsaktionen, Tag17UnterdruecktDenHandler)
{
    ASSERT_EQ(TagVon(Form3->CBAutostart), 17);  // as the window starts
    Form3->CBAutostart->setChecked(true);
    // Looked at between the two switches: a handler that wrote the entry on the first and deleted
    // it on the second would leave no trace at the end.
    EXPECT_FALSE(QFile::exists(Eintrag()));
    Form3->CBAutostart->setChecked(false);
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Einstellungsaktionen, StartSchrittSetztDieBoxOhneDenEintragZuAendern)
{
    // The Exec path is not that of the running program, so any rewriting of the entry would change
    // these bytes and show in the comparison below.
    const QByteArray fremd = "[Desktop Entry]\nType=Application\nExec=\"/alter/ort/taviro\" /autorun\n";
    EintragVorgeben(fremd);
    // Takes the box's state from the entry and leaves the tag at 0, down from 17, so from here on
    // the user's clicks count.
    AutostartBoxSetzen();
    EXPECT_TRUE(Form3->CBAutostart->isChecked());
    EXPECT_EQ(TagVon(Form3->CBAutostart), 0);
    EXPECT_EQ(EintragInhalt(), fremd);  // the old path stays until the user switches it

    // A later show after the user removed the entry elsewhere: the box
    // follows, and nothing is written or deleted on the way.
    ASSERT_TRUE(QFile::remove(Eintrag()));
    EintragVorgeben("[Desktop Entry]\nExec=x\nHidden=true\n");
    // This time the tag is already 0 when the call starts, so the step has to mute the handler by
    // itself while it clears the box. Otherwise clearing would act like a click and delete the
    // file. The entry exists but Hidden=true makes it count as switched off, hence an empty box
    // beside an existing file.
    AutostartBoxSetzen();
    EXPECT_FALSE(Form3->CBAutostart->isChecked());
    EXPECT_TRUE(QFile::exists(Eintrag()));
    EXPECT_EQ(TagVon(Form3->CBAutostart), 0);
}

TEST_F(Einstellungsaktionen, KlickSchreibtUndLoeschtDenEintrag)
{
    Klicken(true);
    ASSERT_TRUE(IsAppInRun(kAutostartName));
    const QByteArray inhalt = EintragInhalt();
    EXPECT_TRUE(inhalt.contains("/autorun"));
    // The entry must name the running program, which here is the test program itself.
    EXPECT_TRUE(inhalt.contains(QCoreApplication::applicationFilePath().toUtf8()));
    Klicken(false);
    EXPECT_FALSE(QFile::exists(Eintrag()));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Einstellungsaktionen, SchreibfehlerWirdGemeldetUndDieBoxZurueckgesetzt)
{
    // A plain file takes the name of the autostart folder, so neither the folder nor an entry in
    // it can be created. Unlike removed write permission, this also stops a run as root.
    QFile sperre(konfig.path() + QStringLiteral("/autostart"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    Klicken(true);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Autostart")));
    // Klicken had already checked the box before the writing failed, so an empty box here means
    // the handler took the mark back.
    EXPECT_FALSE(Form3->CBAutostart->isChecked());
    EXPECT_EQ(TagVon(Form3->CBAutostart), 0);  // the next click acts again
}

TEST_F(Einstellungsaktionen, LoeschfehlerWirdGemeldetUndDieBoxZeigtDenEchtenStand)
{
    Klicken(true);
    ASSERT_TRUE(IsAppInRun(kAutostartName));
    // Something that cannot be removed as a file stands in the entry's place.
    ASSERT_TRUE(QFile::remove(Eintrag()));
    // The inner folder keeps the one at the entry's path from being empty, so removing it as an
    // empty folder would fail as well.
    ASSERT_TRUE(QDir().mkpath(Eintrag() + QStringLiteral("/inhalt")));
    // Switched directly, without Klicken, because the tag is still 0 from the first click.
    Form3->CBAutostart->setChecked(false);
    ASSERT_EQ(meldungen.size(), 1);
    // Compared with what IsAppInRun reports rather than with a fixed value: the rule is that box
    // and query agree after a failure, whatever the query makes of a folder in the entry's place.
    EXPECT_EQ(Form3->CBAutostart->isChecked(), IsAppInRun(kAutostartName));
    EXPECT_EQ(TagVon(Form3->CBAutostart), 0);
}

TEST_F(Einstellungsaktionen, StartSchrittIstImHauptfensterGesetzt)
{
    // SetUp connected the controls while Form1 was null. The call is repeated with a main window
    // present, since only then is there an Ablauf to enter the autostart step in.
    auto f = std::make_unique<TForm1>();
    Form1 = f.get();
    EinstellungsaktionenEinrichten();
    EXPECT_TRUE(Form1->Ablauf.Gesetzt(ShowSchritt::Autostart));
    // Cleared before f destroys the window at the end of the test, so the global does not point at
    // a dead object in the meantime.
    Form1 = nullptr;
}

// ---- parts this build does not have ----

TEST_F(Einstellungsaktionen, NichtGebauteTeileSindGesperrtMitHinweis)
{
    EXPECT_FALSE(Form3->BitBtn3->isEnabled());
    EXPECT_TRUE(Form3->BitBtn3->toolTip().contains(QStringLiteral("nicht verfügbar")));
    EXPECT_TRUE(Form3->BitBtn3->toolTip().contains(QStringLiteral("Taviro 5")));
    // Backup, restore and the wallpaper page belong to their own parts and
    // stay usable.
    for (QPushButton* b : {Form3->Button2, Form3->Button3, Form3->Button1, Form3->DHGPreview}) {
        // isEnabled is also false when a parent widget is disabled, so this notices a whole page
        // being locked and not just the button.
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(b->toolTip().contains(QStringLiteral("nicht verfügbar"))) << b->objectName().toStdString();
    }
}

// ---- web pages ----

TEST(Webseiten, AdressenSindHttpsUndDerSchluesselBleibtEinSegment)
{
    struct Fall {
        QString host;
        QString pfad;
        QString erwartet;  // empty: no address
    };
    const Fall faelle[] = {
        {QStringLiteral("kalender.example.org"), QStringLiteral("/TavOnline/"), QStringLiteral("https://kalender.example.org/TavOnline/")},
        {QStringLiteral(" kalender.example.org/konto/ "), QStringLiteral("/OnlineHilfe/Windows/"),
         QStringLiteral("https://kalender.example.org/konto/OnlineHilfe/Windows/")},
        {QStringLiteral("http://kalender.example.org:8443"), QStringLiteral("/TavOnline/"),
         QStringLiteral("https://kalender.example.org:8443/TavOnline/")},
        {QStringLiteral("HTTPS://kalender.example.org"), QStringLiteral("/TavOnline/"), QStringLiteral("https://kalender.example.org/TavOnline/")},
        {QString(), QStringLiteral("/TavOnline/"), QString()},
        {QStringLiteral("  "), QStringLiteral("/TavOnline/"), QString()},
        {QStringLiteral("nutzer@boese.example"), QStringLiteral("/TavOnline/"), QString()},
        {QStringLiteral("kalender.example.org?x="), QStringLiteral("/TavOnline/"), QString()},
        {QStringLiteral("kalender.example.org#"), QStringLiteral("/TavOnline/"), QString()},
    };
    for (const Fall& f : faelle) {
        const QUrl u = WebseitenAdresse(f.host, f.pfad);
        // An invalid QUrl is how WebseitenAdresse says that there is no address; callers test
        // isValid before opening.
        if (f.erwartet.isEmpty())
            EXPECT_FALSE(u.isValid()) << f.host.toStdString() << " -> " << u.toString().toStdString();
        else
            EXPECT_EQ(u.toString(QUrl::FullyEncoded), f.erwartet) << f.host.toStdString();
    }
    // The key holds each sign that could break out of its place in the path. Its slashes become
    // %2F, so the ".." between them is no segment of its own, and ?, #, the blank and % are
    // encoded as well, while the dots stay.
    const QUrl konto = KontoseitenAdresse(QStringLiteral("kalender.example.org/konto"), QStringLiteral("ab/../c?d#e f.%"));
    ASSERT_TRUE(konto.isValid());
    EXPECT_EQ(konto.toString(QUrl::FullyEncoded),
              QStringLiteral("https://kalender.example.org/konto/TavOnline/ab%2F..%2Fc%3Fd%23e%20f.%25"));
    EXPECT_EQ(konto.host(), QStringLiteral("kalender.example.org"));
    // Dots are not encoded, so a key of only "." or ".." would remain a real path step:
    // TavOnline/.. leads back to the server's root. Such keys get no address at all.
    for (const QString& punkte : {QStringLiteral("."), QStringLiteral("..")})
        EXPECT_FALSE(KontoseitenAdresse(QStringLiteral("kalender.example.org"), punkte).isValid());
}

TEST_F(Einstellungsaktionen, KontoVerwaltenBrauchtEinenSchluessel)
{
    // The server is filled in, so the empty ServerURL, which holds the key, is the only reason
    // left for the refusal.
    Form3->ServerHostSSL->setText(QStringLiteral("kalender.example.org/konto"));
    Form3->BitBtn5->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Es wurde noch kein Konto eingerichtet, daher kann die Verwaltungsseite "
                                           "nicht aufgerufen werden."));
    EXPECT_TRUE(geoeffnet.isEmpty());

    meldungen.clear();
    // The blank and the slash show that the button sends the key through the encoding: "K 1/2"
    // arrives as K%201%2F2, one segment.
    Form3->ServerURL->setText(QStringLiteral("K 1/2"));
    Form3->BitBtn5->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Es wird nun die Verwaltungsseite")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("\r\nLoggen Sie sich bitte")));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].toString(QUrl::FullyEncoded), QStringLiteral("https://kalender.example.org/konto/TavOnline/K%201%2F2"));
}

TEST_F(Einstellungsaktionen, SeitenOhneServerOeffnenNichtsUndMelden)
{
    // Both server fields are empty, and so the hosts would come from settings.def in AppPfad. The
    // message therefore also relies on no such file with hosts lying beside the test program.
    for (QPushButton* b : {Form3->Button10, Form3->BitBtn4}) {
        meldungen.clear();
        b->click();
        EXPECT_EQ(meldungen.size(), 1) << b->objectName().toStdString();
    }
    Form3->ServerURL->setText(QStringLiteral("K"));
    meldungen.clear();
    Form3->BitBtn5->click();
    ASSERT_EQ(meldungen.size(), 1);  // no "wird nun geöffnet" before a page that cannot open
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Server")));

    Form3->ServerHostSSL->setText(QStringLiteral("kalender.example.org"));
    // Now the server is good and the key is the one that yields no address, so the message has to
    // name the key and not the server.
    Form3->ServerURL->setText(QStringLiteral(".."));
    meldungen.clear();
    Form3->BitBtn5->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zugriffsschlüssel")));
    // geoeffnet is not cleared in this test, so this covers all four clicks.
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(Einstellungsaktionen, SeitenNutzenDenSicherenServerSonstDenEinfachen)
{
    Form3->ServerHost->setText(QStringLiteral("einfach.example.org"));
    // Only the plain host is filled, so it is used, but the page is still opened with https. Once
    // ServerHostSSL is filled as well, it wins, and its path /k stays in front of the page's own.
    Form3->Button10->click();
    Form3->ServerHostSSL->setText(QStringLiteral("sicher.example.org/k"));
    Form3->BitBtn4->click();
    ASSERT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(geoeffnet[0].toString(), QStringLiteral("https://einfach.example.org/TavOnline/"));
    EXPECT_EQ(geoeffnet[1].toString(), QStringLiteral("https://sicher.example.org/k/OnlineHilfe/Windows/"));
    EXPECT_TRUE(meldungen.isEmpty());

    // The opener still records the address but reports failure. The message must then carry the
    // full address, so that the user can open it by hand.
    oeffnenGelingt = false;
    Form3->Button10->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler e5953\n"))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("konnte nicht geöffnet werden")));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("https://sicher.example.org/k/TavOnline/")));
}

// With both server fields empty the pages use the hosts of settings.def in
// the program folder, the secure one first.
struct VorgabeFall {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* vorgaben;  // settings.def; nullptr: the one the program ships
    const char* erwartet;  // the help page opened; nullptr: none, a message
    // Without this GoogleTest would print the struct as raw bytes, pointers included, which differ
    // from run to run.
    friend void PrintTo(const VorgabeFall& f, std::ostream* os) { *os << f.name; }
};

struct Vorgabehosts : Einstellungsaktionen, ::testing::WithParamInterface<VorgabeFall> {
    QTemporaryDir programm;
};

TEST_P(Vorgabehosts, LeereFelderNehmenDieVorgabe)
{
    const VorgabeFall& fall = GetParam();
    if (fall.vorgaben == nullptr) {
        // The macro is a string literal that the preprocessor joins with the "/" after it, giving
        // AppPfad its closing slash. TearDown restores AppPfad.
        AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    } else {
        AppPfad = programm.path() + QStringLiteral("/");
        QFile datei(AppPfad + QStringLiteral("settings.def"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        // datei is closed, and its buffer written out, when it leaves this block, which is before
        // the click below reads the file.
        datei.write(fall.vorgaben);
    }
    // The defaults count only while both fields are empty, so text left in either would make the
    // test pass or fail for another reason.
    ASSERT_TRUE(Form3->ServerHost->text().isEmpty());
    ASSERT_TRUE(Form3->ServerHostSSL->text().isEmpty());
    Form3->BitBtn4->click();
    // The About window's links work without the settings window too.
    TForm3* einstellungen = Form3;
    Form3 = nullptr;
    HerstellerSeiteOeffnen(QStringLiteral("/OnlineHilfe/Windows/"));
    // Put back before the first check that can leave the test, since TearDown deletes the window
    // through this pointer.
    Form3 = einstellungen;
    if (fall.erwartet == nullptr) {
        EXPECT_TRUE(geoeffnet.isEmpty());
        // One message from the button and one from the direct call.
        ASSERT_EQ(meldungen.size(), 2);
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Server")));
        return;
    }
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    ASSERT_EQ(geoeffnet.size(), 2);
    for (const QUrl& u : geoeffnet)
        EXPECT_EQ(u.toString(), QLatin1String(fall.erwartet));
    // The fields themselves stay empty.
    EXPECT_TRUE(Form3->ServerHostSSL->text().isEmpty());
}

// The names come out like Webseiten/Vorgabehosts.LeereFelderNehmenDieVorgabe/NurDerEinfache. The
// last case has a readable file whose section names no host, so it checks missing keys and not a
// missing file.
INSTANTIATE_TEST_SUITE_P(
    Webseiten, Vorgabehosts,
    ::testing::Values(
        VorgabeFall{"MitgelieferteVorgabe", nullptr, "https://www.taviro.example/OnlineHilfe/Windows/"},
        VorgabeFall{"SichererVorDemEinfachen",
                    "[Form3]\r\nServerHost_Text=einfach.example.org\r\nServerHostSSL_Text=sicher.example.org\r\n",
                    "https://sicher.example.org/OnlineHilfe/Windows/"},
        VorgabeFall{"NurDerEinfache", "[Form3]\r\nServerHost_Text=einfach.example.org\r\n",
                    "https://einfach.example.org/OnlineHilfe/Windows/"},
        VorgabeFall{"OhneVorgabeEineMeldung", "[Form3]\r\nJvPageControl1_TabIndex=0\r\n", nullptr}),
    [](const ::testing::TestParamInfo<VorgabeFall>& i) { return std::string(i.param.name); });

// ---- folders ----

TEST_F(Einstellungsaktionen, OrdnerOeffnenNurWennEsEinOrdnerIst)
{
    Form3->datapathtextfeld->setText(DatenPfad);
    Form3->Button7->click();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0], QUrl::fromLocalFile(QFileInfo(DatenPfad).absoluteFilePath()));
    EXPECT_TRUE(meldungen.isEmpty());

    const QString fehlt = DatenPfad + QStringLiteral("gibtsnicht");
    QFile datei(DatenPfad + QStringLiteral("datei.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    // A missing path, a plain file and an empty field are all refused alike; the empty one gives
    // "Der Ordner [] wurde nicht gefunden."
    for (const QString& pfad : {fehlt, datei.fileName(), QString()}) {
        meldungen.clear();
        Form3->apppathtextfeld->setText(pfad);
        Form3->Button6->click();
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(meldungen[0], QStringLiteral("Der Ordner [") + pfad + QStringLiteral("] wurde nicht gefunden."));
    }
    // Still only the data folder opened at the start; none of the three refused paths reached the
    // opener.
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(Einstellungsaktionen, SicherungsordnerMitPlatzhalterInGrossbuchstaben)
{
    ASSERT_TRUE(QDir().mkpath(DatenPfad + QStringLiteral("Sicherungen")));
    Form3->autobackupPath->setText(QStringLiteral("$DATA$/Sicherungen"));
    Form3->Button5->click();
    ASSERT_EQ(geoeffnet.size(), 1);
    // DatenPfad ends in a slash and the text after the placeholder starts with one. cleanPath on
    // both sides makes the comparison ignore a doubled slash.
    EXPECT_EQ(QDir::cleanPath(geoeffnet[0].toLocalFile()), QDir::cleanPath(DatenPfad + QStringLiteral("Sicherungen")));
}

TEST_F(Einstellungsaktionen, OrdnerwahlErsetztDenPlatzhalterDurchDenPfad)
{
    // A missing start folder starts the chooser at an empty path.
    Form3->autobackupPath->setText(QStringLiteral("$data$/Sicherungen"));
    // An empty result is what the chooser hook gives for a cancelled choice, and the field must
    // then keep its text, placeholder included.
    gewaehlterOrdner.clear();
    Form3->Ordnerffnen1->trigger();
    EXPECT_TRUE(wahlStart.isEmpty());
    EXPECT_EQ(Form3->autobackupPath->text(), QStringLiteral("$data$/Sicherungen"));  // cancelled

    ASSERT_TRUE(QDir().mkpath(DatenPfad + QStringLiteral("Sicherungen")));
    ASSERT_TRUE(QDir().mkpath(DatenPfad + QStringLiteral("Anderswo")));
    // Ends in a slash on purpose: the field is compared below with the path without it, so the
    // handler has to store the cleaned form.
    gewaehlterOrdner = DatenPfad + QStringLiteral("Anderswo/");
    Form3->Ordnerffnen1->trigger();
    EXPECT_EQ(QDir::cleanPath(wahlStart), QDir::cleanPath(DatenPfad + QStringLiteral("Sicherungen")));
    // The chosen folder lies inside the data folder, yet the full path is stored and not turned
    // back into $data$.
    EXPECT_EQ(Form3->autobackupPath->text(), QDir::cleanPath(DatenPfad + QStringLiteral("Anderswo")));

    // A chosen path that is no folder changes nothing.
    gewaehlterOrdner = DatenPfad + QStringLiteral("weg");
    Form3->Ordnerffnen1->trigger();
    EXPECT_EQ(Form3->autobackupPath->text(), QDir::cleanPath(DatenPfad + QStringLiteral("Anderswo")));

    // These two menu entries write the placeholder itself. It is replaced by the folder only when
    // the path is used, as with Button5 above.
    Form3->OrdnerindemdieTaviroDatenliegen1->trigger();
    EXPECT_EQ(Form3->autobackupPath->text(), QStringLiteral("$data$/Sicherungen"));
    Form3->Ordnerindemd1->trigger();
    EXPECT_EQ(Form3->autobackupPath->text(), QStringLiteral("$app$/Sicherungen"));
}

// ---- synchronisation ----

TEST_F(Einstellungsaktionen, SynchronisationEinschaltenPrueftDasKonto)
{
    // During start-up nothing is checked.
    Form3->SynchronisationAktiv->setChecked(true);
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(Form3->SynchronisationAktiv->isChecked());
    // Cleared again while the flag is still false, so that the next click switches the box on
    // rather than off.
    Form3->SynchronisationAktiv->setChecked(false);

    HauptfensterBereit = true;
    // Everything but Benutzername is filled, so the empty name alone makes the check fail.
    Form3->ServerURL->setText(QStringLiteral("K"));
    Form3->Benutzerpasswort->setText(QStringLiteral("**********"));
    Form3->Datenpasswort->setText(QStringLiteral("**********"));
    Form3->SynchronisationAktiv->click();  // user name empty
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Bitte zuerst einen Kalender zur Synchronisation anlegen und unten "
                                           "entsprechend eintragen."));
    // The click had already set the mark, so the handler must have removed it after the message.
    EXPECT_FALSE(Form3->SynchronisationAktiv->isChecked());

    meldungen.clear();
    Form3->Benutzername->setText(QStringLiteral("A_ich"));
    Form3->SynchronisationAktiv->click();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(Form3->SynchronisationAktiv->isChecked());
}

TEST_F(Einstellungsaktionen, SyncZuruecksetzenNurNachJa)
{
    SpeichernGesperrt = false;
    UngespeicherteAenderungen = false;
    // The revisions are 10, 11 and 12, so no entry starts at the 0 the reset writes. The third is
    // marked deleted, to show that the reset does not pass over such entries.
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_shared<TTermin>();
        t->Text = QStringLiteral("T") + QString::number(i);
        t->DatumZeit = 45000 + i;
        t->Rev = 10 + i;
        t->del = i == 2 ? 1 : 0;
        AlleTermine.append(t);
    }
    antwort = false;
    Form3->BitBtn6->click();
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Achtung! Wollen Sie wirklich")));
    for (const TerminPtr& t : AlleTermine)
        EXPECT_NE(t->Rev, 0);
    // After a no, nothing may be saved either; the file's absence shows it, as the data folder
    // started out empty.
    EXPECT_FALSE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));

    antwort = true;
    Form3->BitBtn6->click();
    for (const TerminPtr& t : AlleTermine)
        EXPECT_EQ(t->Rev, 0) << t->Text.toStdString();  // deleted ones too
    // The one message belongs to the second click, since meldungen is not cleared in between: a
    // refused reset ends without a word.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("OK, Synchronisations-Information der Termine und Aufgaben angepasst."));
    EXPECT_TRUE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));
}
