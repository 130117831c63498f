#pragma once
// The alarm melody: the optional file "melodie.ini" of the data folder and
// the sound samples played for it.
//
// The file holds whole numbers, one a line, in groups of three: frequency
// in Hz, tone length in ms, pause after the tone in ms. Lines after the last
// full group are ignored. Values are kept in a range the sound output can
// play: 20 .. 20000 Hz, lengths and pauses 0 .. 5000 ms.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct Ton {
    int frequenz = 0;  // Hz
    int dauerMs = 0;
    int pauseMs = 0;   // silence after the tone
    bool operator==(const Ton&) const = default;
};

inline constexpr int kMelodieMinFrequenz = 20;
inline constexpr int kMelodieMaxFrequenz = 20000;
inline constexpr int kMelodieMaxMs = 5000;
// The whole melody never runs longer than this; later tones are dropped.
inline constexpr int kMelodieMaxGesamtMs = 60000;
inline constexpr int kMelodieAbtastrate = 22050;

struct MelodieErgebnis {
    std::vector<Ton> toene;  // the tones up to the first bad line
    QString fehler;          // German text of the first bad line; empty when all were good
};

// 528, 660 and 792 Hz for 200 ms each with 50 ms pauses, then 1056 Hz for 500 ms.
std::vector<Ton> StandardMelodie();

// One value of the file: a whole number (blanks around it and a leading
// "+" allowed); nothing for anything else. Numbers beyond the int range
// are taken as the nearest int.
std::optional<long long> MelodieZahl(const QString& zeile);

// The tones of the file's lines. A line that is not a whole number ends the
// melody there: the tones before it stay, and fehler names the line.
MelodieErgebnis MelodieLesen(const QStringList& zeilen);

// The melody of the data folder: "melodie.ini" when it exists and can be
// read, else the default melody.
MelodieErgebnis MelodieAusOrdner(const QString& datenPfad);

// Mono 16-bit signed little-endian samples at `abtastrate`: each tone as a
// sine wave (softened at both ends against clicks), then its pause as
// silence. Each tone gives dauerMs * abtastrate / 1000 samples, each pause
// pauseMs * abtastrate / 1000; the whole is cut at kMelodieMaxGesamtMs.
QByteArray MelodiePCM(const std::vector<Ton>& toene, int abtastrate = kMelodieAbtastrate);
