// The page layout of printed note lines, and the pages a print really
// makes (into a PDF file, never to a printer).
#include "dialogs/zeilendruck.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(NotizDruck, ZeilenOrteBrechenVor90ProzentDerSeite)
{
    // PH 6600, T 90, L 60: lines start at 810; a page is full once the next
    // line would start below 5940, i.e. after 86 lines.
    struct Fall {
        int zeilen;
        int seiten;       // pages used
        int letzteSeite;  // page of the last line
        int letztesY;
    };
    const Fall faelle[] = {
        {1, 1, 0, 810},
        {86, 1, 0, 810 + 85 * 60},  // exactly full: no empty page after it
        {87, 2, 1, 810},
        {172, 2, 1, 810 + 85 * 60},
        {173, 3, 2, 810},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        const std::vector<ZeilenOrt> orte = ZeilenOrte(f.zeilen, 6600, 90, 60);
        ASSERT_EQ(orte.size(), std::size_t(f.zeilen));
        EXPECT_EQ(orte.back().seite + 1, f.seiten);
        EXPECT_EQ(orte.back().seite, f.letzteSeite);
        EXPECT_EQ(orte.back().y, f.letztesY);
        for (std::size_t i = 1; i < orte.size(); ++i) {
            const bool neueSeite = orte[i].seite != orte[i - 1].seite;
            EXPECT_EQ(orte[i].y, neueSeite ? 810 : orte[i - 1].y + 60) << i;
            EXPECT_LE(orte[i].seite - orte[i - 1].seite, 1) << i;
        }
    }
    EXPECT_TRUE(ZeilenOrte(0, 6600, 90, 60).empty());
}

TEST(NotizDruck, EineZeileProSeiteWennNurEineHineinpasst)
{
    const std::vector<ZeilenOrt> orte = ZeilenOrte(3, 1000, 600, 200);
    ASSERT_EQ(orte.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(orte[std::size_t(i)].seite, i);
        EXPECT_EQ(orte[std::size_t(i)].y, 900);
    }
}

int PdfSeiten(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// Lines that fit on one page of a 300 dpi PDF with the print's fonts.
int ZeilenProSeite(QPdfWriter& pdf)
{
    QFont f;
    f.setPointSize(20);
    const int titel = QFontMetrics(f, &pdf).height();
    f.setPointSize(12);
    const int schritt = int(QFontMetrics(f, &pdf).height() * 1.2);
    int n = 0;
    for (const ZeilenOrt& o : ZeilenOrte(1000, pdf.height(), titel, schritt))
        n += o.seite == 0 ? 1 : 0;
    return n;
}

TEST(NotizDruck, DruckMachtKeineLeereLetzteSeite)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    int proSeite = 0;
    {
        QPdfWriter probe(ordner.filePath(QStringLiteral("probe.pdf")));
        probe.setResolution(300);
        proSeite = ZeilenProSeite(probe);
    }
    ASSERT_GT(proSeite, 10);
    struct Fall {
        int zeilen;
        int seiten;
    };
    // An empty note prints the heading alone; a full page is not followed
    // by an empty one.
    const Fall faelle[] = {{0, 1}, {proSeite, 1}, {proSeite + 1, 2}, {2 * proSeite, 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        const QString pfad = ordner.filePath(QStringLiteral("n%1.pdf").arg(f.zeilen));
        QStringList zeilen;
        for (int i = 0; i < f.zeilen; ++i)
            zeilen << QStringLiteral("Zeile %1").arg(i);
        {
            QPdfWriter pdf(pfad);
            pdf.setResolution(300);
            ASSERT_TRUE(ZeilenDrucken(pdf, QStringLiteral("Taviro: Notizen"), zeilen));
        }
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        EXPECT_EQ(PdfSeiten(datei.readAll()), f.seiten);
    }
}

}  // namespace
