#pragma once
// Sounds of the alarm, the egg timer and the chimes: WAV files of the
// program folder and generated tones. Everything plays asynchronously; a
// missing file or a system without an audio output is silently skipped.
//
// The output is exchangeable, so that tests can see what would be played
// without a speaker.

#include "app/melodie.h"

#include <QByteArray>
#include <QString>
#include <memory>

class KlangAusgabe {
public:
    virtual ~KlangAusgabe() = default;
    // Starts playing the WAV file at pfad (it exists).
    virtual void WavSpielen(const QString& pfad) = 0;
    // Starts playing mono 16-bit little-endian samples at abtastrate.
    virtual void PcmSpielen(const QByteArray& pcm, int abtastrate) = 0;
};

// The output in use; the audio devices of the system unless replaced.
KlangAusgabe& Klangausgabe();
// Replaces the output (nullptr: back to the system's); returns the former
// one when it had been set this way.
std::unique_ptr<KlangAusgabe> KlangausgabeSetzen(std::unique_ptr<KlangAusgabe> ausgabe);

// Plays AppPfad + wavfile when that file exists; else nothing.
void playEinSound(const QString& wavfile);

// The alarm melody (data folder's "melodie.ini" or the default one), only
// when the settings ask for the acoustic reminder
// (Form3->DoAkustikBeepPCSpeaker). The whole melody is one buffer with its
// pauses as silence, so nothing waits for it.
void dopieps();

// One tone: frequency clamped to 20 .. 20000 Hz, length to 0 .. 5000 ms.
void DoBeep(int Freq, int Duration);
