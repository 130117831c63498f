// Build tool: writes the program folder's sounds as 16-bit mono PCM WAV
// files, all made here from tones and clicks: "kuckuck.wav" (a two-tone
// cuckoo call, the chime), "wecker.wav" (an alarm clock's beep pattern) and
// "ticktack.wav" (a tick-tock, the egg timer's start).
//
//   klaenge <zielordner>

#include "platform/textdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;

class Spur {
public:
    // A tone with a few overtones, a soft attack and an exponential decay.
    void Ton(double hz, int ms, double lautstaerke, double abklingen, std::initializer_list<double> obertoene = {})
    {
        const int n = ms * kRate / 1000;
        const int anstieg = kRate * 4 / 1000;
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / kRate;
            double welle = std::sin(2 * std::numbers::pi * hz * t);
            int k = 2;
            for (double o : obertoene)
                welle += o * std::sin(2 * std::numbers::pi * hz * k++ * t);
            const double huelle = std::min({1.0, double(i) / anstieg, double(n - 1 - i) / anstieg}) *
                                  std::exp(-abklingen * t);
            Probe(lautstaerke * huelle * welle);
        }
    }
    // A short wooden click: a high tone that dies within a few ms.
    void Klick(double hz, int ms, double lautstaerke) { Ton(hz, ms, lautstaerke, 220.0, {0.5, 0.25}); }
    void Stille(int ms) { m_proben.insert(m_proben.end(), std::size_t(ms * kRate / 1000), qint16(0)); }

    QByteArray Wav() const
    {
        const quint32 daten = quint32(m_proben.size() * 2);
        QByteArray w;
        const auto u32 = [&w](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            w.append(b, 4);
        };
        const auto u16 = [&w](quint16 v) {
            char b[2];
            qToLittleEndian(v, b);
            w.append(b, 2);
        };
        w.append("RIFF");
        u32(36 + daten);
        w.append("WAVEfmt ");
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(kRate);
        u32(kRate * 2);
        u16(2);
        u16(16);
        w.append("data");
        u32(daten);
        for (qint16 p : m_proben)
            u16(quint16(p));
        return w;
    }

private:
    void Probe(double wert) { m_proben.push_back(qint16(std::lround(std::clamp(wert, -1.0, 1.0) * 30000.0))); }
    std::vector<qint16> m_proben;
};

Spur Kuckuck()
{
    Spur s;
    for (int ruf = 0; ruf < 2; ++ruf) {
        s.Ton(784.0, 260, 0.45, 3.0, {0.15});  // G5
        s.Stille(60);
        s.Ton(659.3, 420, 0.45, 3.5, {0.15});  // E5, a minor third below
        s.Stille(380);
    }
    return s;
}

Spur Wecker()
{
    Spur s;
    for (int gruppe = 0; gruppe < 3; ++gruppe) {
        for (int piep = 0; piep < 4; ++piep) {
            s.Ton(2000.0, 80, 0.4, 0.0, {0.0, 0.2});
            s.Stille(60);
        }
        s.Stille(340);
    }
    return s;
}

Spur TickTack()
{
    Spur s;
    for (int i = 0; i < 2; ++i) {
        s.Klick(3200.0, 30, 0.7);
        s.Stille(470);
        s.Klick(2100.0, 30, 0.7);
        s.Stille(470);
    }
    return s;
}

int fehler(const QString& text)
{
    std::fprintf(stderr, "klaenge: %s\n", qPrintable(text));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2)
        return fehler(QStringLiteral("Aufruf: klaenge <zielordner>"));
    const QDir ziel(args[1]);
    const std::pair<const char*, Spur> klaenge[] = {
        {"kuckuck.wav", Kuckuck()},
        {"wecker.wav", Wecker()},
        {"ticktack.wav", TickTack()},
    };
    for (const auto& [name, spur] : klaenge) {
        const QString datei = ziel.filePath(QLatin1String(name));
        if (!textdatei::BytesSchreiben(datei, spur.Wav()))
            return fehler(QStringLiteral("%1: %2").arg(datei, textdatei::LetzterFehler()));
    }
    return 0;
}
