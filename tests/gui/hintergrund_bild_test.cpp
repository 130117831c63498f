// The picture work of the desktop wallpaper: blend, formats, the strip's
// first day, the task boxes' texts and their placement.
#include "exchange/ui/hintergrundbild.h"

#include "daylist/tagbereich.h"
#include "platform/datum.h"

#include <QBuffer>
#include <QDate>
#include <gtest/gtest.h>

namespace {

// The format is a parameter because the blending has to work on three-byte and four-byte pixels
// alike.
QImage Flaeche(QSize groesse, QImage::Format format, QColor farbe)
{
    QImage bild(groesse, format);
    bild.fill(farbe);
    return bild;
}

TerminPtr Aufgabe(const QString& text, const QString& liste, bool erledigt = false, int del = 0, int typ = 10)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->Text = text;
    t->setListe(liste);
    t->checked = erledigt;
    t->del = del;
    return t;
}

}  // namespace

// The third argument is the percentage of the first value; the second gets the rest. For 50 that
// is (200 * 50 + 100 * 50) / 100 = 150.
TEST(Mischwert, GewichteterGanzzahligerMittelwert)
{
    EXPECT_EQ(Mischwert(200, 100, 100), 200);
    EXPECT_EQ(Mischwert(200, 100, 0), 100);
    EXPECT_EQ(Mischwert(200, 100, 50), 150);
    // Truncated, not rounded: (255 * 33 + 0 * 67) / 100 = 84.15.
    EXPECT_EQ(Mischwert(255, 0, 33), 84);
}

// Each fade multiplies alpha by the share still ahead, 1 - dx / breite or 1 - dy / hoehe, and the
// result is truncated. Row 499 of 500 leaves 100 * 1 / 500 = 0.2, thus 0; half way in both
// directions leaves 100 * 0.5 * 0.5 = 25.
TEST(Mischwert, GewichtMitVerlaeufen)
{
    const struct {
        int alpha;
        bool vx, vy;
        int dx, dy, breite, hoehe;
        int erwartet;
    } faelle[] = {
        {100, false, false, 399, 499, 400, 500, 100},  // no fade: alpha everywhere
        {50, false, false, 0, 0, 400, 500, 50},
        {100, false, true, 0, 0, 400, 500, 100},       // fade down: full at the top
        {100, false, true, 0, 250, 400, 500, 50},      // half way down
        {100, false, true, 0, 499, 400, 500, 0},       // last row: trunc(0.2)
        {100, true, false, 200, 0, 400, 500, 50},      // fade right
        {100, true, false, 1, 0, 3, 500, 66},          // trunc(66.67)
        {100, true, true, 200, 250, 400, 500, 25},     // both: product
        {50, false, true, 0, 250, 400, 500, 25},       // alpha times fade
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Mischgewicht(f.alpha, f.vx, f.vy, f.dx, f.dy, f.breite, f.hoehe), f.erwartet)
            << f.alpha << " " << f.vx << f.vy << " " << f.dx << "," << f.dy;
}

TEST(Einblenden, InnenGemischtAussenUnberuehrtInBeidenFormaten)
{
    for (QImage::Format format : {QImage::Format_BGR888, QImage::Format_RGB32}) {
        // Six pixels of three bytes make 18 bytes, which QImage pads to 20 per line. Code that
        // ignored the padding would drift from row to row and fail in the loop below.
        const QImage vorlage = Flaeche(QSize(6, 5), format, QColor(0, 78, 152));
        const QImage streifen = Flaeche(QSize(3, 2), QImage::Format_RGB32, QColor(200, 100, 50));
        const QImage r = StreifenEinblenden(vorlage, streifen, QPoint(2, 1), 50, false, false);
        ASSERT_EQ(r.format(), format);
        ASSERT_EQ(r.size(), vorlage.size());
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                // At weight 50 the channels become (200 + 0) / 2 = 100, (100 + 78) / 2 = 89 and
                // (50 + 152) / 2 = 101. The three results differ, so mixed-up channels would be
                // noticed.
                const bool innen = x >= 2 && x < 5 && y >= 1 && y < 3;
                // Each channel blended with its own template byte.
                const QRgb soll = innen ? qRgb(100, 89, 101) : qRgb(0, 78, 152);
                EXPECT_EQ(r.pixel(x, y), soll) << format << " at " << x << "," << y;
            }
    }
}

TEST(Einblenden, VierterByteBleibtImZweiunddreissigBitFormat)
{
    QImage vorlage = Flaeche(QSize(2, 1), QImage::Format_RGB32, QColor(10, 20, 30));
    const QImage streifen = Flaeche(QSize(2, 1), QImage::Format_RGB32, QColor(90, 80, 70));
    const QImage r = StreifenEinblenden(vorlage, streifen, QPoint(0, 0), 100, false, false);
    // The raw byte is read because pixel() reports full opacity for this format whatever is stored
    // there. Index 3 is the fourth byte of the first pixel.
    EXPECT_EQ(r.constScanLine(0)[3], vorlage.constScanLine(0)[3]);
    EXPECT_EQ(r.pixel(1, 0), qRgb(90, 80, 70));
}

TEST(Einblenden, TeilweiseAusserhalbWirdBeschnittenUndVerlaufZaehltAbStreifenanfang)
{
    const QImage vorlage = Flaeche(QSize(4, 4), QImage::Format_BGR888, QColor(100, 100, 100));
    const QImage streifen = Flaeche(QSize(3, 3), QImage::Format_RGB32, QColor(200, 200, 200));
    // One column and one row of the strip lie outside the template.
    const QImage r = StreifenEinblenden(vorlage, streifen, QPoint(-1, -1), 100, true, false);
    // Template x 0 is strip column 1: weight trunc(100 * 2/3) = 66.
    EXPECT_EQ(qRed(r.pixel(0, 0)), (200 * 66 + 100 * 34) / 100);
    // This is strip column 2 with weight trunc(100 * 1/3) = 33, giving 133. The fade counts from
    // the strip's own left edge, even though that edge is cut off. The strip covers template
    // columns and rows 0 and 1, so index 2 is untouched.
    EXPECT_EQ(qRed(r.pixel(1, 1)), (200 * 33 + 100 * 67) / 100);
    EXPECT_EQ(r.pixel(2, 0), qRgb(100, 100, 100));
    EXPECT_EQ(r.pixel(0, 2), qRgb(100, 100, 100));

    // Completely outside: the template unchanged.
    EXPECT_EQ(StreifenEinblenden(vorlage, streifen, QPoint(10, 10), 100, false, false), vorlage);
}

TEST(Vorlagenformat, BitTiefeDerBmpDatei)
{
    QByteArray vierundzwanzig;
    QBuffer puffer(&vierundzwanzig);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Flaeche(QSize(3, 2), QImage::Format_RGB32, Qt::red).save(&puffer, "BMP"));
    EXPECT_EQ(BmpBitTiefe(vierundzwanzig), 24);
    EXPECT_EQ(ArbeitsFormat(24), QImage::Format_BGR888);

    QByteArray zweiunddreissig = vierundzwanzig;
    // A BMP header stores the bits per pixel as a little-endian 16-bit number at offset 28.
    // Changing the header alone is enough, as the pixel data is not looked at.
    zweiunddreissig[28] = 32;
    zweiunddreissig[29] = 0;
    EXPECT_EQ(BmpBitTiefe(zweiunddreissig), 32);
    EXPECT_EQ(ArbeitsFormat(32), QImage::Format_RGB32);

    // The explicit length makes the data long enough to contain offset 28, so it is the wrong
    // signature that leads to 0. The next line has the right signature but ends before the field.
    EXPECT_EQ(BmpBitTiefe(QByteArray("\x89PNG\r\n\x1a\n0123456789012345678901234567890", 40)), 0);
    EXPECT_EQ(BmpBitTiefe(QByteArray("BM")), 0);
}

TEST(Vorlagenbilder, BlauUndGestreckt)
{
    const QImage blau = BlaueVorlage(QSize(64, 48));
    EXPECT_EQ(blau.size(), QSize(64, 48));
    EXPECT_EQ(blau.depth(), 24);
    EXPECT_EQ(blau.pixel(0, 0), qRgb(0, 78, 152));
    EXPECT_EQ(blau.pixel(63, 47), qRgb(0, 78, 152));

    // The aspect ratio is not kept.
    const QImage gestreckt = AufGroesse(Flaeche(QSize(10, 10), QImage::Format_RGB32, Qt::green), QSize(40, 30));
    EXPECT_EQ(gestreckt.size(), QSize(40, 30));
    EXPECT_EQ(gestreckt.pixel(39, 29), QColor(Qt::green).rgb());
}

TEST(Streifenanfang, HeuteInDerGewaehltenZeileOderAbMonatsanfang)
{
    // A fixed date keeps the test independent of the day it runs on. The last argument of
    // StreifenErsterTag is the day of the month, here 20, and must match it.
    const int heute = int(datum::AusDatum(QDate(2026, 12, 20)));
    const TagBereich bereich{heute, 0, 150};
    EXPECT_EQ(StreifenErsterTag(bereich, 3, 20), heute - 2);
    EXPECT_EQ(StreifenErsterTag(bereich, 1, 20), heute);
    // The row value 99 selects the start of the month: today minus 19 days is December 1st. On the
    // first of a month that is today itself, as the next line shows.
    EXPECT_EQ(StreifenErsterTag(bereich, 99, 20), int(datum::AusDatum(QDate(2026, 12, 1))));
    EXPECT_EQ(StreifenErsterTag(bereich, 99, 1), heute);
    // A range moved away from today moves the strip along.
    EXPECT_EQ(StreifenErsterTag(TagBereich{heute, 40, 150}, 3, 20), heute + 38);
    // A strip larger than the list's range still has its days.
    EXPECT_EQ(StreifenErsterTag(TagBereich{heute, 0, 15}, 50, 20), heute - 49);
}

// Each entry left out fails for one reason: "Milch" is done, "Alt" deleted, "Termin mit Haken" of
// another type, and "Lack" in a list whose name merely begins with "Einkauf". The order of the
// input is kept, and each line ends with a line break, the last one too. The flag true asks for
// tasks without a list.
TEST(Aufgabenkasten, NurOffeneLebendeAufgabenDerListe)
{
    const std::vector<TerminPtr> alle{
        Aufgabe(QStringLiteral("Brot"), QStringLiteral("Einkauf")),
        Aufgabe(QStringLiteral("Anrufen"), QString()),
        Aufgabe(QStringLiteral("Milch"), QStringLiteral("Einkauf"), true),
        Aufgabe(QStringLiteral("Alt"), QStringLiteral("Einkauf"), false, 1),
        Aufgabe(QStringLiteral("Termin mit Haken"), QString(), false, 0, 0),
        Aufgabe(QStringLiteral("Lack"), QStringLiteral("Einkaufsliste")),
        Aufgabe(QStringLiteral("Käse"), QStringLiteral("Einkauf")),
    };
    EXPECT_EQ(AufgabenText(alle, false, QStringLiteral("Einkauf")), QStringLiteral("● Brot\r\n● Käse\r\n"));
    EXPECT_EQ(AufgabenText(alle, true, QStringLiteral("-ohne Liste-")), QStringLiteral("● Anrufen\r\n"));
    EXPECT_EQ(AufgabenText(alle, false, QStringLiteral("Garten")), QString());
}

TEST(Aufgabenkasten, AuswahlUndZeilenumbruch)
{
    const QStringList eintraege{QStringLiteral("-Alle-"), QStringLiteral("-ohne Liste-"),
                                QStringLiteral("-Termine mit Checkbox-"), QStringLiteral("Einkaufsliste"),
                                QStringLiteral("Film"), QStringLiteral("Filme")};
    const std::vector<TerminPtr> alle{Aufgabe(QStringLiteral("Titanic"), QStringLiteral("Filme"))};

    // Names are picked by substring; "Ohne Liste" is not named.
    const auto gewaehlt =
        AufgabenKaestenPlanen(eintraege, alle, QStringLiteral("Einkaufsliste Filme"), 800, 200, 5, 300);
    // "Film" is chosen although just "Filme" was named, because its name occurs inside the
    // selection text. Its box is planned even though no task belongs to it.
    ASSERT_EQ(gewaehlt.size(), 3u);
    EXPECT_EQ(gewaehlt[0].ueberschrift, QStringLiteral("Einkaufsliste"));
    EXPECT_EQ(gewaehlt[1].ueberschrift, QStringLiteral("Film"));
    EXPECT_EQ(gewaehlt[2].ueberschrift, QStringLiteral("Filme"));
    EXPECT_EQ(gewaehlt[2].text, QStringLiteral("● Titanic\r\n"));
    // Skipped items take no column.
    EXPECT_EQ(gewaehlt[1].x, 800 + 230);

    // Two per row means three boxes in a row, then the next row.
    const auto alleListen = AufgabenKaestenPlanen(eintraege, alle, QString(), 10, 100, 2, 300);
    // An empty selection takes all six entries except "-Alle-", so five boxes remain. Columns are
    // 100 + 30 = 130 apart: 10, 140, 270, then the next row starts again at 10 with an offset of
    // 300.
    ASSERT_EQ(alleListen.size(), 5u);
    EXPECT_EQ(alleListen[0].ueberschrift, QStringLiteral("Ohne Liste"));
    const int xs[] = {10, 140, 270, 10, 140};
    const int versatz[] = {0, 0, 0, 300, 300};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(alleListen[i].x, xs[i]) << i;
        EXPECT_EQ(alleListen[i].zeilenVersatz, versatz[i]) << i;
    }

    // Zero per row: one row.
    const auto eineZeile = AufgabenKaestenPlanen(eintraege, alle, QString(), 10, 100, 0, 300);
    // All five boxes stand side by side, so the last one is four steps of 130 to the right, at x
    // 530.
    EXPECT_EQ(eineZeile.back().x, 10 + 4 * 130);
    EXPECT_EQ(eineZeile.back().zeilenVersatz, 0);
}
