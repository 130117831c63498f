// The alarm on the main window: the button's list, hint and caption, the
// timer check ringing with sound, melody and message, ringing again every
// minute while the message is open, and the sounds the program folder ships.
#include "wecker_hilfe.h"

#include "daylist/tagesliste.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "platform/ui/fensterzustand.h"

#include <QFile>
#include <QtEndian>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

using weckertest::Fenster;

namespace {

// Fixture for the window tests. It adds to the shared Fenster fixture a single step for pressing
// the alarm button in, so a test can set clock and entries first and then switch on at a known
// moment.
struct Wecker : Fenster {
    void Einschalten()
    {
        // setChecked() changes the button's state without emitting clicked(), so the click handler
        // has to be called by hand on the next line. Later in the tests click() is used, which
        // toggles the button and emits the signal itself.
        f->WeckerActive->setChecked(true);
        WeckerActiveClick();
    }
};

}  // namespace

TEST_F(Wecker, KnopfZeigtListeUndSchaltetDenTimer)
{
    Termin(10, 0, QStringLiteral("Uni"));
    Termin(11, 30, QStringLiteral("Sport"));
    // The fixture's clock stands at 09:00, so 08:00 is already past. That is why three entries
    // give a caption of 2.
    Termin(8, 0, QStringLiteral("Vorbei"));
    Einschalten();
    EXPECT_TRUE(f->WeckerTimer->isActive());
    EXPECT_EQ(WeckerListboxZeilen(), (QStringList{"10:00 Uni", "11:30 Sport"}));
    EXPECT_EQ(f->WeckerActive->text(), QStringLiteral("2"));
    EXPECT_EQ(f->WeckerActive->minimumWidth(), 34);
    EXPECT_EQ(HintVon(f->WeckerActive),
              QStringLiteral("Aktiviert / deaktiviert den Wecker. Derzeit 2 aktive Termine:\n    10:00 Uni\n"
                             "    11:30 Sport\nVorweckzeit: 15 Minuten."));

    // The button is checked at this point, so click() releases it. Caption, width and hint must
    // all fall back together with the timer.
    f->WeckerActive->click();  // up
    EXPECT_FALSE(f->WeckerTimer->isActive());
    EXPECT_TRUE(f->WeckerActive->text().isEmpty());
    EXPECT_EQ(f->WeckerActive->minimumWidth(), 28);
    EXPECT_EQ(HintVon(f->WeckerActive), QStringLiteral("Aktiviert / deaktiviert den Wecker. Derzeit deaktiviert."));

    f->WeckerActive->click();  // down again: rebuilt at once
    EXPECT_TRUE(f->WeckerTimer->isActive());
    EXPECT_EQ(f->WeckerActive->text(), QStringLiteral("2"));
}

TEST_F(Wecker, ListeFolgtNachFuellenUndEinstellungen)
{
    Einschalten();
    EXPECT_TRUE(WeckerListboxZeilen().isEmpty());
    // Termin() puts the entry straight into AlleTermine, which the window does not notice. The
    // list is rebuilt when neuGefuelltMelden() reports the new data.
    Termin(10, 0, QStringLiteral("Neu"));
    f->C->neuGefuelltMelden();
    EXPECT_EQ(WeckerListboxZeilen(), QStringList{"10:00 Neu"});

    Form3->ShowN->setChecked(false);
    // The signal is emitted by hand, so the test covers the alarm's reaction to it and not the way
    // the settings window comes to send it.
    Q_EMIT Form3->WeckerNeuStellen();
    EXPECT_TRUE(WeckerListboxZeilen().isEmpty());
    EXPECT_TRUE(f->WeckerActive->text().isEmpty());

    ASSERT_TRUE(f->Ablauf.Gesetzt(ShowSchritt::Wecker));
}

TEST_F(Wecker, HinweisZeigtEintragstextAlsText)
{
    // Qt shows a tool tip that looks like HTML as rich text. Entry text therefore has to be
    // escaped, or "<b>" would vanish from the hint and turn the text bold.
    Termin(10, 0, QStringLiteral("<b>fett</b>"));
    Einschalten();
    EXPECT_TRUE(f->WeckerActive->toolTip().contains(QStringLiteral("&lt;b&gt;fett&lt;/b&gt;")));
}

TEST_F(Wecker, VorweckerUndGenauerTerminKlingelnMitTonUndMeldung)
{
    Termin(10, 0, QStringLiteral("Uni"));
    Form3->WeckerMinuten->setValue(15);
    Form3->WeckerZumGenauenTermin->setChecked(true);
    // The clock is set before switching on because ringing counts from that moment. The pre-alarm,
    // 10:00 less 15 minutes, is 09:45:00 and so falls between 09:44:30 and the check at 09:45:29.
    jetzt = Um(9, 44, 30);
    Einschalten();

    jetzt = Um(9, 45, 29);
    WeckerTimerTimer();
    EXPECT_EQ(meldungen, QStringList{"10:00 Uni"});
    EXPECT_EQ(gespielt.wav, QStringList{"wecker.wav"});
    EXPECT_TRUE(gespielt.pcm.empty()) << "melody only when the settings ask for it";
    // The entry stays listed after its pre-alarm, since 10:00 itself is still to come.
    EXPECT_EQ(WeckerListboxZeilen(), QStringList{"10:00 Uni"});

    // No ringing time lies between 09:45:29 and 09:46:28, so the message from the pre-alarm must
    // not come a second time.
    jetzt = Um(9, 46, 28);
    WeckerTimerTimer();
    EXPECT_EQ(meldungen.size(), 1);

    // This check passes 10:00:00 and rings the exact alarm. Its message has the same text as the
    // pre-alarm's, so the two differ only in when they come. Afterwards nothing is left to ring
    // and the caption is empty.
    jetzt = Um(10, 0, 20);
    WeckerTimerTimer();
    EXPECT_EQ(meldungen, (QStringList{"10:00 Uni", "10:00 Uni"}));
    EXPECT_TRUE(WeckerListboxZeilen().isEmpty());
    EXPECT_TRUE(f->WeckerActive->text().isEmpty());
}

TEST_F(Wecker, KlingelnHoltDasVersteckteHauptfensterNachVornUndObenDrauf)
{
    Termin(10, 0, QStringLiteral("Uni"));
    FensterVersteckt = true;
    bool sichtbar = false;
    bool obenDrauf = false;
    // The hook runs inside the fake message box, so it sees the window as it is while the message
    // is open. The stay-on-top flag must be set then and gone again once the box has returned.
    beiMeldung = [&] {
        sichtbar = f->isVisible();
        // windowHandle() is null until the native window has been created, so it is tested before
        // the flags are read.
        obenDrauf = f->windowHandle() && f->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    jetzt = Um(9, 44, 30);
    Einschalten();
    jetzt = Um(9, 45, 29);
    WeckerTimerTimer();
    EXPECT_EQ(meldungen, QStringList{"10:00 Uni"});
    EXPECT_TRUE(sichtbar);
    EXPECT_TRUE(obenDrauf);
    EXPECT_FALSE(FensterVersteckt);
    ASSERT_TRUE(f->windowHandle());
    EXPECT_FALSE(f->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The alarm has shown the window, which the fixture otherwise keeps hidden, so it is hidden
    // again before TearDown.
    f->hide();
}

TEST_F(Wecker, ZweiTermineDerselbenMinuteKlingelnBeide)
{
    Termin(10, 0, QStringLiteral("Arzt"));
    Termin(10, 0, QStringLiteral("Bank"));
    Form3->WeckerZumGenauenTermin->setChecked(true);
    // Switching on at 09:59:30 is after the pre-alarm time, so just the exact alarm is left for
    // both entries.
    jetzt = Um(9, 59, 30);
    Einschalten();
    jetzt = Um(10, 0, 29);
    WeckerTimerTimer();
    EXPECT_EQ(meldungen, (QStringList{"10:00 Arzt", "10:00 Bank"}));
}

TEST_F(Wecker, MinuetlichKlingelnNurWaehrendDieMeldungOffenIst)
{
    Termin(10, 0, QStringLiteral("Uni"));
    Form3->KlingelbisKlick->setChecked(true);
    bool aktivWaehrendMeldung = false;
    // Runs while the message is open. Calling the timer's handler by hand stands for one minute
    // passing without a click.
    beiMeldung = [&] {
        aktivWaehrendMeldung = f->MinuetlichKlingeln->isActive();
        MinuetlichKlingelnTimer();
    };
    jetzt = Um(9, 44, 30);
    Einschalten();
    jetzt = Um(9, 45, 29);
    WeckerTimerTimer();
    EXPECT_TRUE(aktivWaehrendMeldung);
    EXPECT_FALSE(f->MinuetlichKlingeln->isActive());
    // One sound comes from the ring itself, the other from the handler called in the hook.
    EXPECT_EQ(gespielt.wav, (QStringList{"wecker.wav", "wecker.wav"}));

    // aktivWaehrendMeldung is still true from the first ring. It can become false only if the
    // second message really opens and the hook finds the timer stopped.
    Form3->KlingelbisKlick->setChecked(false);
    jetzt = Um(10, 0, 29);
    WeckerTimerTimer();
    EXPECT_FALSE(aktivWaehrendMeldung);
}

TEST_F(Wecker, MelodieWirdGespieltAuchSchlechteDateiVerhindertDieMeldungNicht)
{
    Termin(10, 0, QStringLiteral("Uni"));
    Form3->DoAkustikBeepPCSpeaker->setChecked(true);
    jetzt = Um(9, 44, 30);
    Einschalten();
    jetzt = Um(9, 45, 29);
    WeckerTimerTimer();
    ASSERT_EQ(gespielt.pcm.size(), 1u);
    // The temporary data folder has no melodie.ini yet, so the standard melody is played.
    EXPECT_EQ(gespielt.pcm[0], MelodiePCM(StandardMelodie()));

    // Three lines make one tone. 440, 100, 0 is complete; the fourth line is not a number and ends
    // the melody there, so one tone remains to be played.
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("melodie.ini"),
                                           {"440", "100", "0", "kaputt", "1", "1"}));
    jetzt = Um(10, 0, 29);
    WeckerTimerTimer();
    // meldungen also collects what the main window reports through its own Meldung, so this
    // comparison would show an extra error box as well.
    EXPECT_EQ(meldungen, (QStringList{"10:00 Uni", "10:00 Uni"}));
    ASSERT_EQ(gespielt.pcm.size(), 2u);
    EXPECT_EQ(gespielt.pcm[1], MelodiePCM({{440, 100, 0}}));
}

// An entry moved to a later time after it rang rings again at its new time;
// one left at its time rings once.
TEST_F(Wecker, GeaenderteZeitKlingeltAnDerNeuenWieder)
{
    const TerminPtr uni = Termin(10, 0, QStringLiteral("Uni"));
    Termin(10, 0, QStringLiteral("Bank"));
    Form3->WeckerMinuten->setValue(15);
    Form3->WeckerZumGenauenTermin->setChecked(true);
    jetzt = Um(9, 59, 30);
    Einschalten();
    jetzt = Um(10, 0, 29);
    WeckerTimerTimer();
    EXPECT_EQ(meldungen, (QStringList{"10:00 Bank", "10:00 Uni"}));

    uni->DatumZeit = Um(10, 30);
    TagCache.Clear();
    f->C->neuGefuelltMelden();
    EXPECT_EQ(WeckerListboxZeilen(), QStringList{"10:30 Uni"});
    for (const double t : {Um(10, 15, 20), Um(10, 16, 19), Um(10, 30, 10), Um(10, 31, 9)}) {
        jetzt = t;
        WeckerTimerTimer();
    }
    EXPECT_EQ(meldungen, (QStringList{"10:00 Bank", "10:00 Uni", "10:30 Uni", "10:30 Uni"}));
}

TEST_F(Wecker, AusgeschaltetKlingeltNichts)
{
    Termin(10, 0, QStringLiteral("Uni"));
    jetzt = Um(9, 44, 30);
    Einschalten();
    // Switched off before 09:45:00, so the check that would have rung the pre-alarm must stay
    // silent.
    f->WeckerActive->click();
    jetzt = Um(9, 45, 29);
    WeckerTimerTimer();
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(gespielt.wav.isEmpty());
}

TEST_F(Wecker, FehlendeKlangdateiWirdUebersprungen)
{
    // AppPfad points to the shipped program folder, which has no file of this name. The output
    // must not even be asked to play it.
    playEinSound(QStringLiteral("gibtsnicht.wav"));
    EXPECT_TRUE(gespielt.wav.isEmpty());
    playEinSound(QStringLiteral("kuckuck.wav"));
    EXPECT_EQ(gespielt.wav, QStringList{"kuckuck.wav"});
}

TEST_F(Wecker, DoBeepBegrenztFrequenzUndLaenge)
{
    DoBeep(10, 100);
    // Values are pulled to the nearest limit and not rejected: 10 Hz becomes 20, 30000 Hz becomes
    // 20000 and 9000 ms becomes 5000.
    DoBeep(30000, 9000);
    ASSERT_EQ(gespielt.pcm.size(), 2u);
    EXPECT_EQ(gespielt.pcm[0], MelodiePCM({{20, 100, 0}}));
    EXPECT_EQ(gespielt.pcm[1], MelodiePCM({{20000, 5000, 0}}));
}

// Without a replaced output the system's is used; without an audio device
// (as here) nothing plays and nothing fails.
TEST(Klangausgabe, OhneGeraetStill)
{
    // This test has no fixture, so it has to save and restore the program path itself.
    const QString altApp = AppPfad;
    AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    KlangausgabeSetzen(nullptr);
    playEinSound(QStringLiteral("wecker.wav"));
    DoBeep(440, 50);
    AppPfad = altApp;
    // There is no result to compare. Getting here without a crash is the check.
    SUCCEED();
}

// The program folder ships its three sounds as 16-bit mono PCM WAV files.
TEST(Klangdateien, WerdenMitgeliefert)
{
    for (const char* name : {"kuckuck.wav", "wecker.wav", "ticktack.wav"}) {
        QFile datei(QStringLiteral(TAVIRO_PROGRAMMORDNER "/") + QLatin1String(name));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << name;
        const QByteArray w = datei.readAll();
        // The fixed offsets below assume the plain 44-byte header, with a 16-byte format block and
        // the data block right after it. The ASSERT keeps the reads inside the buffer and demands
        // at least one byte of sound.
        ASSERT_GT(w.size(), 44) << name;
        EXPECT_EQ(w.left(4), QByteArray("RIFF")) << name;
        EXPECT_EQ(w.mid(8, 8), QByteArray("WAVEfmt ")) << name;
        EXPECT_EQ(qFromLittleEndian<quint16>(w.constData() + 20), 1) << name;   // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(w.constData() + 22), 1) << name;   // mono
        EXPECT_EQ(qFromLittleEndian<quint16>(w.constData() + 34), 16) << name;  // bits
        EXPECT_EQ(w.mid(36, 4), QByteArray("data")) << name;
        // The data block must reach exactly to the end of the file, so no further block may follow
        // it.
        EXPECT_EQ(qFromLittleEndian<quint32>(w.constData() + 40), quint32(w.size() - 44)) << name;
        // The RIFF size leaves out its own first 8 bytes, the identifier and the size field.
        EXPECT_EQ(qFromLittleEndian<quint32>(w.constData() + 4), quint32(w.size() - 8)) << name;
    }
}
