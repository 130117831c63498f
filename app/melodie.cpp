/*
 * Turns the lines of a melody file into tones and tones into samples. MelodieAusOrdner picks the
 * file or the default tones, MelodieLesen groups and clamps the numbers that MelodieZahl parses,
 * and MelodiePCM renders the result into one buffer. The clamping happens while reading, so
 * MelodiePCM relies on its callers for sensible values.
 */
#include "app/melodie.h"

#include "platform/textdatei.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

std::vector<Ton> StandardMelodie()
{
    return {{528, 200, 50}, {660, 200, 50}, {792, 200, 50}, {1056, 500, 0}};
}

std::optional<long long> MelodieZahl(const QString& zeile)
{
    QByteArray text = zeile.trimmed().toLatin1();
    if (text.startsWith('+')) {
        text.remove(0, 1);
        // from_chars accepts a minus but no plus, so the plus is removed by hand. Without this
        // check "+-5" would pass as -5.
        if (text.startsWith('-'))
            return std::nullopt;
    }
    const char* anfang = text.constData();
    const char* ende = anfang + text.size();
    long long wert = 0;
    const auto [rest, fehler] = std::from_chars(anfang, ende, wert);
    // Refuses leftovers as in "12a". An empty line gets past this test, because rest and ende are
    // both its start, and fails at the last check.
    if (rest != ende)
        return std::nullopt;
    // Too many digits still make a whole number; the extreme value is later clamped, so a huge
    // frequency ends up as 20000 Hz.
    if (fehler == std::errc::result_out_of_range)
        return text.startsWith('-') ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    if (fehler != std::errc())
        return std::nullopt;
    return wert;
}

namespace {

int Begrenzt(long long wert, int min, int max)
{
    return int(std::clamp<long long>(wert, min, max));
}

}  // namespace

MelodieErgebnis MelodieLesen(const QStringList& zeilen)
{
    MelodieErgebnis e;
    const qsizetype gruppen = zeilen.size() / 3;
    for (qsizetype g = 0; g < gruppen; ++g) {
        long long werte[3];
        for (int i = 0; i < 3; ++i) {
            const qsizetype nr = g * 3 + i;
            const std::optional<long long> z = MelodieZahl(zeilen[nr]);
            if (!z) {
                e.fehler = QStringLiteral("melodie.ini, Zeile %1: \"%2\" ist keine ganze Zahl.")
                               .arg(nr + 1)
                               .arg(zeilen[nr].left(40));
                return e;
            }
            werte[i] = *z;
        }
        e.toene.push_back({Begrenzt(werte[0], kMelodieMinFrequenz, kMelodieMaxFrequenz),
                           Begrenzt(werte[1], 0, kMelodieMaxMs), Begrenzt(werte[2], 0, kMelodieMaxMs)});
    }
    return e;
}

MelodieErgebnis MelodieAusOrdner(const QString& datenPfad)
{
    const QString datei = datenPfad + QStringLiteral("melodie.ini");
    if (QFileInfo::exists(datei)) {
        if (const std::optional<QStringList> zeilen = textdatei::ZeilenLesen(datei))
            return MelodieLesen(*zeilen);
    }
    // Reached for a missing or unreadable file. A file whose first group is bad gives no tones
    // instead of the default ones.
    return {StandardMelodie(), {}};
}

QByteArray MelodiePCM(const std::vector<Ton>& toene, int abtastrate)
{
    // At 22050 samples a second the limit is 1323000 samples. The 64-bit product matters for
    // higher rates: 60000 * 44100 no longer fits an int.
    const qint64 maxProben = qint64(kMelodieMaxGesamtMs) * abtastrate / 1000;
    std::vector<qint16> proben;
    const auto platz = [&](int ms) {
        // The remaining room is worked out anew at each call, so a pause already counts the tone
        // before it; once the limit is reached the result is 0.
        return std::min<qint64>(qint64(ms) * abtastrate / 1000, maxProben - qint64(proben.size()));
    };
    // Amplitude at about half of full scale, and 5 ms ramps at both ends.
    constexpr double kLautstaerke = 16000.0;
    // 110 samples at 22050; the minimum of 1 avoids a division by zero at very low rates.
    const qint64 rampe = std::max<qint64>(1, qint64(abtastrate) * 5 / 1000);
    for (const Ton& t : toene) {
        const qint64 n = platz(t.dauerMs);
        const double schritt = 2.0 * std::numbers::pi * t.frequenz / abtastrate;
        for (qint64 i = 0; i < n; ++i) {
            // The factor is 0 at the first and last sample and 0.5 at sample 55 of a 110-sample
            // ramp. A tone shorter than two ramps does not reach full volume.
            const double huelle = std::min({1.0, double(i) / rampe, double(n - 1 - i) / rampe});
            proben.push_back(qint16(std::lround(kLautstaerke * huelle * std::sin(schritt * double(i)))));
        }
        proben.insert(proben.end(), std::size_t(platz(t.pauseMs)), qint16(0));
    }
    QByteArray pcm(qsizetype(proben.size() * 2), Qt::Uninitialized);
    for (std::size_t i = 0; i < proben.size(); ++i)
        qToLittleEndian(proben[i], pcm.data() + i * 2);
    return pcm;
}
