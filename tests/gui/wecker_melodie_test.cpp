// The alarm melody: reading "melodie.ini" (whole numbers only, values kept
// in the playable range, a bad line ends the melody there) and the sample
// buffer made from it.
#include "app/melodie.h"
#include "platform/textdatei.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <limits>

namespace {

qint16 Probe(const QByteArray& pcm, qsizetype i)
{
    return qFromLittleEndian<qint16>(pcm.constData() + i * 2);
}

}  // namespace

TEST(MelodieZahl, NurGanzeZahlen)
{
    struct Fall {
        const char* zeile;
        std::optional<long long> wert;
    };
    const Fall faelle[] = {
        {"528", 528},
        {"  42 ", 42},
        {"+7", 7},
        {"-3", -3},
        {"0", 0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"+-3", std::nullopt},
        {"++3", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999", std::numeric_limits<long long>::max()},
        {"-99999999999999999999", std::numeric_limits<long long>::min()},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(MelodieZahl(QString::fromUtf8(f.zeile)), f.wert) << "\"" << f.zeile << "\"";
}

TEST(MelodieLesen, DreiergruppenRestZeilenIgnoriert)
{
    const MelodieErgebnis e = MelodieLesen({"440", "100", "20", "880", "200", "0", "1000"});
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(e.toene, (std::vector<Ton>{{440, 100, 20}, {880, 200, 0}}));
    // A bad line in the incomplete last group is never read.
    EXPECT_TRUE(MelodieLesen({"440", "100", "20", "oops"}).fehler.isEmpty());
    EXPECT_TRUE(MelodieLesen({}).toene.empty());
}

TEST(MelodieLesen, WerteWerdenBegrenzt)
{
    const MelodieErgebnis e =
        MelodieLesen({"10", "9000", "-5", "30000", "0", "99999999999999999999", "20", "5000", "5000"});
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(e.toene, (std::vector<Ton>{{20, 5000, 0}, {20000, 0, 5000}, {20, 5000, 5000}}));
}

TEST(MelodieLesen, SchlechteZeileBeendetDieMelodieMitMeldung)
{
    const MelodieErgebnis e = MelodieLesen({"440", "100", "20", "880", "lang", "0", "660", "100", "0"});
    EXPECT_EQ(e.toene, (std::vector<Ton>{{440, 100, 20}}));
    EXPECT_EQ(e.fehler, QStringLiteral("melodie.ini, Zeile 5: \"lang\" ist keine ganze Zahl."));
    EXPECT_TRUE(MelodieLesen({"x", "1", "1"}).toene.empty());
}

TEST(MelodieAusOrdner, DateiOderStandardmelodie)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QLatin1Char('/');
    const MelodieErgebnis ohne = MelodieAusOrdner(pfad);
    EXPECT_EQ(ohne.toene, (std::vector<Ton>{{528, 200, 50}, {660, 200, 50}, {792, 200, 50}, {1056, 500, 0}}));
    EXPECT_TRUE(ohne.fehler.isEmpty());

    ASSERT_TRUE(textdatei::ZeilenSchreiben(pfad + QStringLiteral("melodie.ini"), {"300", "50", "10"}));
    EXPECT_EQ(MelodieAusOrdner(pfad).toene, (std::vector<Ton>{{300, 50, 10}}));
}

TEST(MelodiePCM, LaengeTonUndStille)
{
    const int rate = 8000;
    const QByteArray pcm = MelodiePCM({{1000, 250, 125}, {500, 500, 0}}, rate);
    // (250 + 125 + 500) ms at 8 samples per ms, two bytes each.
    ASSERT_EQ(pcm.size(), (2000 + 1000 + 4000) * 2);
    // The pause is silence, the tone is not, and both ends of a tone are soft.
    for (qsizetype i = 2000; i < 3000; ++i)
        ASSERT_EQ(Probe(pcm, i), 0) << i;
    int lautester = 0;
    for (qsizetype i = 0; i < 2000; ++i)
        lautester = std::max(lautester, std::abs(int(Probe(pcm, i))));
    EXPECT_GT(lautester, 10000);
    EXPECT_LT(std::abs(int(Probe(pcm, 0))), 100);
    EXPECT_LT(std::abs(int(Probe(pcm, 1999))), 100);
    // 1000 Hz over 250 ms: about 500 sign changes.
    int wechsel = 0;
    for (qsizetype i = 1; i < 2000; ++i)
        wechsel += (Probe(pcm, i - 1) < 0) != (Probe(pcm, i) < 0);
    EXPECT_NEAR(wechsel, 500, 10);
}

TEST(MelodiePCM, StandardmelodieUndObergrenze)
{
    // Each length is counted on its own: 200 ms = 4410 samples, 50 ms = 1102, 500 ms = 11025.
    static_assert(kMelodieAbtastrate == 22050);
    EXPECT_EQ(MelodiePCM(StandardMelodie()).size(), (3 * (4410 + 1102) + 11025) * 2);
    EXPECT_TRUE(MelodiePCM({}).isEmpty());
    // Twenty tones of 5 s with 5 s pauses would be 200 s; the buffer stops at the limit.
    const std::vector<Ton> lang(20, Ton{440, 5000, 5000});
    EXPECT_EQ(MelodiePCM(lang, 1000).size(), qsizetype(kMelodieMaxGesamtMs) * 2);
}
