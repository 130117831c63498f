/*
 * Plays WAV files and generated tones through one exchangeable output. playEinSound(), dopieps()
 * and DoBeep() check or limit their input and pass it to Klangausgabe(), which gives the
 * replacement held by ErsatzAusgabe() or else the system output. The system output starts a sound
 * and returns at once; its sound objects are children of the application object and delete
 * themselves through their own signals.
 */
#include "app/klang.h"

#include "dialogs/einstellungsfenster.h"
#include "store/datenordner.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtDebug>

namespace {

// Plays through the system's default audio output. Each sound lives until
// it has finished; sounds may overlap, as separate calls did before.
class SystemAusgabe : public KlangAusgabe {
public:
    void WavSpielen(const QString& pfad) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return;
        auto* effekt = new QSoundEffect(QCoreApplication::instance());
        effekt->setSource(QUrl::fromLocalFile(pfad));
        // The signal also comes when playing starts, hence the test of isPlaying(): only the
        // change to silence frees the object.
        QObject::connect(effekt, &QSoundEffect::playingChanged, effekt, [effekt] {
            if (!effekt->isPlaying())
                effekt->deleteLater();
        });
        // A file that cannot be loaded may never start playing, so the handler above would not
        // free its object; the error status does.
        QObject::connect(effekt, &QSoundEffect::statusChanged, effekt, [effekt] {
            if (effekt->status() == QSoundEffect::Error)
                effekt->deleteLater();
        });
        effekt->play();
    }

    void PcmSpielen(const QByteArray& pcm, int abtastrate) override
    {
        if (pcm.isEmpty())
            return;
        const QList<QAudioDevice> ausgaben = QMediaDevices::audioOutputs();
        if (ausgaben.isEmpty())
            return;
        QAudioFormat format;
        format.setSampleRate(abtastrate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        const QAudioDevice geraet = QMediaDevices::defaultAudioOutput();
        if (!geraet.isFormatSupported(format)) {
            qWarning("Tonausgabe: Format nicht unterstützt.");
            return;
        }
        auto* sink = new QAudioSink(geraet, format, QCoreApplication::instance());
        // The sink reads from the buffer while it plays, so the buffer is its child and goes with
        // it, not with this call.
        auto* puffer = new QBuffer(sink);
        puffer->setData(pcm);
        puffer->open(QIODevice::ReadOnly);
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State zustand) {
            // Idle means that the buffer has been played to its end. stop() can bring the handler
            // in again with the stopped state; a repeated deleteLater() still deletes once.
            if (zustand == QAudio::IdleState || zustand == QAudio::StoppedState) {
                sink->stop();
                sink->deleteLater();
            }
        });
        sink->start(puffer);
    }
};

std::unique_ptr<KlangAusgabe>& ErsatzAusgabe()
{
    // Created on first use, so a call during the start of the program does not depend on the order
    // in which globals are set up.
    static std::unique_ptr<KlangAusgabe> ersatz;
    return ersatz;
}

}  // namespace

KlangAusgabe& Klangausgabe()
{
    static SystemAusgabe system;
    if (ErsatzAusgabe())
        return *ErsatzAusgabe();
    return system;
}

std::unique_ptr<KlangAusgabe> KlangausgabeSetzen(std::unique_ptr<KlangAusgabe> ausgabe)
{
    // The former output passes to the caller; a reference taken earlier from Klangausgabe() is
    // valid only as long as the caller keeps it.
    std::unique_ptr<KlangAusgabe> alt = std::move(ErsatzAusgabe());
    ErsatzAusgabe() = std::move(ausgabe);
    return alt;
}

void playEinSound(const QString& wavfile)
{
    const QString datei = AppPfad + wavfile;
    // isFile() also turns away folders, so an empty name, which leaves just the program folder,
    // plays nothing.
    if (QFileInfo(datei).isFile())
        Klangausgabe().WavSpielen(datei);
}

void dopieps()
{
    if (Form3 == nullptr || !Form3->DoAkustikBeepPCSpeaker->isChecked())
        return;
    const MelodieErgebnis melodie = MelodieAusOrdner(DatenPfad);
    // An error is only logged; the tones that came with it are played all the same.
    if (!melodie.fehler.isEmpty())
        qWarning("%s", qUtf8Printable(melodie.fehler));
    Klangausgabe().PcmSpielen(MelodiePCM(melodie.toene), kMelodieAbtastrate);
}

void DoBeep(int Freq, int Duration)
{
    // DoBeep(5, 9000) becomes 20 Hz for 5000 ms; a negative length becomes 0.
    const Ton ton{std::clamp(Freq, kMelodieMinFrequenz, kMelodieMaxFrequenz), std::clamp(Duration, 0, kMelodieMaxMs), 0};
    Klangausgabe().PcmSpielen(MelodiePCM({ton}), kMelodieAbtastrate);
}
