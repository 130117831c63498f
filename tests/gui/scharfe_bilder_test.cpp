// The pictures the program paints for the screen are made at the device
// pixel ratio: on a screen scaled by 1.5 each holds 1.5 times its logical
// size in device pixels, and its content is drawn at that size, not an
// enlarged copy of the small picture. The icons hold their ratio-1.5
// pictures on any screen; the windows' pictures follow the screen, so they
// are checked at 1.5 by the CTest entry that runs this file under
// QT_SCALE_FACTOR=1.5.
#include "app/hauptfenster.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/infofenster.h"
#include "exchange/ui/desktopbild.h"
#include "platform/ui/scharfesbild.h"
#include "platform/ui/tagesicon.h"
#include "store/datenordner.h"

#include <QDate>
#include <QLabel>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// Pixels of a and b (same size) that differ by more than 40 in a channel.
int Abweichend(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            n += d > 40;
        }
    return n;
}

// Checks that bild is the picture of logical size groesse at ratio
// verhaeltnis, and that above ratio 1 it holds edges that neither a plain
// nor a smooth enlargement of grob, the picture at ratio 1, has.
void PruefeScharf(const QImage& bild, const QImage& grob, QSize groesse, qreal verhaeltnis)
{
    ASSERT_EQ(bild.size(), (QSizeF(groesse) * verhaeltnis).toSize());
    EXPECT_EQ(bild.devicePixelRatio(), verhaeltnis);
    ASSERT_EQ(grob.size(), groesse);
    if (verhaeltnis <= 1)
        return;
    for (const Qt::TransformationMode art : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const QImage vergroessert = grob.scaled(bild.size(), Qt::IgnoreAspectRatio, art);
        EXPECT_GE(Abweichend(bild, vergroessert), 4) << "scaled " << (art == Qt::FastTransformation ? "plainly" : "smoothly");
    }
}

TEST(ScharfeBilder, ScharfesBildHatDieGeraetepixelDesVerhaeltnisses)
{
    const auto linie = [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(2, 5.5), QPointF(18, 5.5));
        p.drawText(QRectF(0, 6, 20, 14), Qt::AlignCenter, QStringLiteral("7"));
    };
    const QImage grob = ScharfesBild(QSize(20, 20), 1, linie);
    for (const qreal verhaeltnis : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(verhaeltnis);
        PruefeScharf(ScharfesBild(QSize(20, 20), verhaeltnis, linie), grob, QSize(20, 20), verhaeltnis);
    }
    const QList<qreal> verhaeltnisse = Pixelverhaeltnisse();
    EXPECT_TRUE(verhaeltnisse.contains(1.5));
    EXPECT_TRUE(std::is_sorted(verhaeltnisse.begin(), verhaeltnisse.end()));
}

// The main window over a data folder of its own, with the windows whose
// pictures are checked.
struct ScharfeFenster : ::testing::Test {
    QTemporaryDir daten;
    QString altDaten = DatenPfad;
    QString altApp = AppPfad;
    std::unique_ptr<TForm1> f;

    void SetUp() override
    {
        ASSERT_TRUE(daten.isValid());
        DatenPfad = daten.path() + QLatin1Char('/');
        AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
        f = std::make_unique<TForm1>();
        f->Meldung = [](const QString&) {};
    }
    void TearDown() override
    {
        f.reset();
        DatenPfad = altDaten;
        AppPfad = altApp;
    }
};

TEST_F(ScharfeFenster, IconsDerKnoepfeUndDesInfobereichsBeiVerhaeltnis1_5)
{
    // name, icon, its logical size
    const std::tuple<const char*, QIcon, QSize> faelle[] = {
        {"category field", f->ShowR->icon(), QSize(14, 14)},
        {"alarm clock", f->WeckerActive->icon(), QSize(16, 16)},
        {"egg timer button", f->dxButton20->icon(), QSize(16, 16)},
        {"note pad print", f->dxButton2->icon(), QSize(16, 16)},
    };
    for (const auto& [name, icon, groesse] : faelle) {
        SCOPED_TRACE(name);
        PruefeScharf(icon.pixmap(groesse, 1.5).toImage(), icon.pixmap(groesse, 1.0).toImage(), groesse, 1.5);
    }
}

TEST_F(ScharfeFenster, TrayBildIstInJederGroesseBei1_5DirektGemalt)
{
    f->TrayIconSetzen(QDate(2026, 1, 17));
    const QIcon icon = f->TrayIcon1->icon();
    for (const int groesse : {16, 22, 24, 32, 48, 64}) {
        SCOPED_TRACE(groesse);
        const QImage bild = icon.pixmap(QSize(groesse, groesse), 1.5).toImage();
        EXPECT_EQ(bild.devicePixelRatio(), 1.5);
        EXPECT_EQ(bild.convertToFormat(QImage::Format_ARGB32),
                  TagesBild(17, groesse, 1.5).convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(ScharfeFenster, BilderDerFensterImVerhaeltnisIhresSchirms)
{
    // A template of stripes six template pixels wide: one thumbnail pixel
    // at ratio 1, finer than an enlarged thumbnail can show.
    QImage vorlage(600, 480, QImage::Format_RGB32);
    vorlage.fill(Qt::white);
    {
        QPainter p(&vorlage);
        for (int x = 0; x < 600; x += 12)
            p.fillRect(x, 0, 6, 480, Qt::black);
    }
    ASSERT_TRUE(vorlage.save(HintergrundPfad(kVorlageName), "BMP"));

    TForm10 eieruhr;
    TForm2 info;
    auto einstellungen = std::make_unique<TForm3>(nullptr);
    // Showing the settings window puts the thumbnail in.
    einstellungen->show();
    einstellungen->hide();
    const qreal verhaeltnis = eieruhr.devicePixelRatioF();
    const QImage ei = eieruhr.Image1->pixmap().toImage();
    // name, the picture shown, the picture at ratio 1, its logical size
    const std::tuple<const char*, QImage, QImage, QSize> faelle[] = {
        {"egg timer", ei,
         ei.scaled(QSize(64, 72), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), QSize(64, 72)},
        {"info sheet", info.Image1->pixmap().toImage(), TagesBild(QDate::currentDate().day(), 64), QSize(64, 64)},
        {"wallpaper thumbnail", einstellungen->Image1->pixmap().toImage(), Vorschaubild(1).toImage(),
         QSize(100, 80)},
    };
    for (const auto& [name, bild, grob, groesse] : faelle) {
        SCOPED_TRACE(name);
        PruefeScharf(bild, grob, groesse, verhaeltnis);
    }
}

}  // namespace
