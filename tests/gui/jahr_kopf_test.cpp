// The year overview's month headers: a name that does not fit beside its
// year is shortened, never drawn into the next month.
#include "dialogs/jahresuebersicht.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>

namespace {

struct KopfFall {
    const char* name;
    int monat;
    int breite;     // room in pixels
    const char* erwartet;  // nullptr: cut, ending in "…"
};

class MonatsKopf : public ::testing::TestWithParam<KopfFall> {};

TEST_P(MonatsKopf, PasstInDenPlatz)
{
    const KopfFall& f = GetParam();
    QImage bild(400, 40, QImage::Format_RGB32);
    QPainter p(&bild);
    Leinwand lw(p);
    lw.schriftFamilie(QStringLiteral("Arial"));
    lw.schriftGroesse(12);
    lw.schriftStil(true, false, false, false);
    const QString text = MonatsKopfText(lw, f.monat, f.breite);
    EXPECT_LE(lw.TextWidth(text), f.breite) << text.toStdString();
    if (f.erwartet != nullptr)
        EXPECT_EQ(text, QString::fromUtf8(f.erwartet));
    else
        EXPECT_TRUE(text.endsWith(QStringLiteral("…")) || text.isEmpty()) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, MonatsKopf,
                         ::testing::Values(KopfFall{"Ganz", 11, 300, "November"},
                                           KopfFall{"Kurz", 11, 45, "Nov."},
                                           KopfFall{"MaiOhnePunkt", 5, 32, "Mai"},
                                           KopfFall{"Gekuerzt", 11, 22, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// At the least window width every header leaves room between its name and
// its year: the grid paints the name no wider than the room left of it.
TEST(MonatsKopf, KleinstesFensterLaesstPlatz)
{
    const JahresRaster r = RasterFuer(QSize(1024, 600), 2026 * 12 + 8);
    QImage bild(10, 10, QImage::Format_RGB32);
    QPainter p(&bild);
    Leinwand lw(p);
    lw.schriftFamilie(QStringLiteral("Arial"));
    lw.schriftGroesse(r.schriftGroesse());
    for (int spalte = 1; spalte <= 12; ++spalte) {
        lw.schriftStil(false, false, false, false);
        const int jahr = lw.TextWidth(JahresKopfText(r.jahr(spalte)));
        const int platz = r.cw - 5 - 3 - jahr - 6;
        lw.schriftStil(true, false, false, false);
        EXPECT_LE(lw.TextWidth(MonatsKopfText(lw, r.monat(spalte), platz)), platz) << spalte;
    }
}

}  // namespace
