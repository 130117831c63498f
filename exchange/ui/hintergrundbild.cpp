/*
 * Blends a picture of days into a wallpaper template byte by byte and paints rounded text boxes
 * with QPainter. StreifenEinblenden asks Mischgewicht for a percentage at each covered pixel and
 * passes it to Mischwert for the three colour bytes. Task boxes are made in two steps:
 * AufgabenKaestenPlanen settles texts and places without a painter, then AufgabenKaestenMalen
 * measures and draws them. The functions share constants but no changing state, and both painting
 * functions restore the painter they were given.
 */
#include "exchange/ui/hintergrundbild.h"

#include "daylist/tagbereich.h"
#include "daylist/zeichenhilfe.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTypAufgabe = 10;
// Step between the text areas of neighbouring boxes. The frames reach 8 pixels to the left and 9
// to the right of them, so about 13 pixels stay free between two frames.
constexpr int kKastenAbstand = 30;
constexpr int kSchriftGroesse = 11;
constexpr int kEcke = 10;
// Room for word-wrapped text when it is measured: only its width limits it.
constexpr int kMessHoehe = 1 << 20;
// Used for measuring and for drawing alike; with different flags the text would wrap differently
// from the height its frame was built for.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

constexpr TColor kSchwarz = 0x000000;
constexpr TColor kWeiss = 0xFFFFFF;
constexpr TColor kAufgabenKasten = 0xD7FBFA;
const QColor kUeberschriftFarbe(44, 45, 101);

// Texts measured and drawn the same way: CR LF as one line break.
QString Zeilenumbrueche(const QString& text)
{
    QString t = text;
    // Has to run before the lone CR is replaced, otherwise each CR LF would end up as two line
    // feeds.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The rectangle word-wrapped text takes from (x, y) in the given width.
QRect TextRechteck(QPainter& p, int x, int y, int breite, const QString& text)
{
    // The width is raised to at least 1 for measuring only; the returned rectangle keeps breite as
    // given. Empty text gets height 0.
    const QRect r = p.boundingRect(QRect(x, y, std::max(breite, 1), kMessHoehe), kTextFlags, text);
    return QRect(x, y, breite, text.isEmpty() ? 0 : r.height());
}

// Changes the painter's font for good, so callers save the painter first. It must also run before
// TextRechteck, which measures with the font set at that moment.
void Schrift(QPainter& p, bool fett)
{
    QFont f = p.font();
    f.setPointSize(kSchriftGroesse);
    f.setBold(fett);
    p.setFont(f);
}

}  // namespace

int BmpBitTiefe(const QByteArray& datei)
{
    // File header (14 bytes) then the info header: the bit count is the
    // 16-bit value at offset 28.
    if (datei.size() < 30 || !datei.startsWith("BM"))
        return 0;
    // Reads bytes 28 and 29, hence the minimum of 30 bytes above. The conversion gives the same
    // number on machines of either byte order.
    return qFromLittleEndian<quint16>(datei.constData() + 28);
}

// Every depth other than 32 ends in the 24-bit format, including the 0 that BmpBitTiefe gives for
// bytes that are no BMP.
QImage::Format ArbeitsFormat(int bitTiefe)
{
    return bitTiefe == 32 ? QImage::Format_RGB32 : QImage::Format_BGR888;
}

int Mischwert(int a, int b, int gewicht)
{
    // Integer division drops the fraction: a 200, b 100 and gewicht 25 give (5000 + 7500) / 100 =
    // 125. With gewicht from 0 to 100 the result stays between a and b, so it still fits a byte.
    return (a * gewicht + b * (100 - gewicht)) / 100;
}

int Mischgewicht(int alpha, bool verlaufX, bool verlaufY, int dx, int dy, int breite, int hoehe)
{
    // Returned directly because the formula below can lose one through rounding: 29 / 100.0 *
    // 100.0 lies just under 29 and would be cut to 28.
    if (!verlaufX && !verlaufY)
        return alpha;
    const double gx = verlaufX ? 1.0 : 0.0;
    const double gy = verlaufY ? 1.0 : 0.0;
    // An axis without fade gets the factor 1. With alpha 80, only verlaufX, dx 50 and breite 200,
    // fx is 0.75 and the result is 60.
    const double fx = gx * (1.0 - double(dx) / breite) + (1.0 - gx);
    const double fy = gy * (1.0 - double(dy) / hoehe) + (1.0 - gy);
    return int(std::trunc((alpha / 100.0) * (fx * fy * 100.0)));
}

QImage StreifenEinblenden(const QImage& vorlage, const QImage& streifen, QPoint ort, int alpha, bool verlaufX,
                          bool verlaufY)
{
    QImage ergebnis = vorlage.copy();
    const QImage s = streifen.convertToFormat(vorlage.format());
    // ort may be negative. At ort.x() = -10 the loop starts at x 0 with dx 10, so the fade still
    // runs over the whole strip and not just its visible part.
    const QRect feld = QRect(ort, s.size()).intersected(vorlage.rect());
    if (feld.isEmpty())
        return ergebnis;
    const int bytesProPixel = vorlage.depth() / 8;
    for (int y = feld.top(); y <= feld.bottom(); ++y) {
        const uchar* t = vorlage.constScanLine(y);
        const uchar* p = s.constScanLine(y - ort.y());
        uchar* r = ergebnis.scanLine(y);
        for (int x = feld.left(); x <= feld.right(); ++x) {
            const int dx = x - ort.x();
            const int gewicht = Mischgewicht(alpha, verlaufX, verlaufY, dx, y - ort.y(), s.width(), s.height());
            const int it = x * bytesProPixel;
            const int ip = dx * bytesProPixel;
            // Blue, green and red; the fourth byte of 32-bit pixels stays.
            for (int k = 0; k < 3; ++k)
                r[it + k] = uchar(Mischwert(p[ip + k], t[it + k], gewicht));
        }
    }
    return ergebnis;
}

QImage BlaueVorlage(QSize schirm)
{
    QImage bild(schirm, QImage::Format_BGR888);
    bild.fill(QColor(0, 78, 152));
    return bild;
}

QImage AufGroesse(const QImage& bild, QSize groesse)
{
    if (bild.size() == groesse)
        return bild;
    return bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int StreifenErsterTag(const TagBereich& bereich, int heuteZeile, int tagImMonat)
{
    // With halbeSpanne 100, heuteZeile 3 and no shift from FixerMonatHack the strip starts at
    // index 98, which puts index 100 in row 3.
    return bereich.datumVon(bereich.halbeSpanne - (heuteZeile - 1) + FixerMonatHack(heuteZeile, tagImMonat));
}

QString AufgabenText(const std::vector<TerminPtr>& alle, bool ohneListe, const QString& liste)
{
    QString text;
    for (const TerminPtr& t : alle) {
        if (!t || t->Typ != kTypAufgabe || t->checked || t->del == 1)
            continue;
        // With ohneListe the value of liste is ignored, so AufgabenKaestenPlanen can pass the
        // chooser's item text in both cases.
        if (ohneListe ? !t->Liste().isEmpty() : t->Liste() != liste)
            continue;
        text += QStringLiteral("● ") + t->Text + QStringLiteral("\r\n");
    }
    return text;
}

std::vector<AufgabenKasten> AufgabenKaestenPlanen(const QStringList& listenEintraege, const std::vector<TerminPtr>& alle,
                                                  const QString& auswahl, int posX, int breite, int proZeile,
                                                  int yAbstand)
{
    std::vector<AufgabenKasten> kaesten;
    int spalte = 0;
    int versatz = 0;
    for (qsizetype i = 1; i < listenEintraege.size(); ++i) {
        const QString& eintrag = listenEintraege[i];
        // A skipped item uses up no column, since spalte grows only when a box is added.
        if (!auswahl.isEmpty() && !auswahl.contains(eintrag))
            continue;
        // With proZeile 2, posX 10 and breite 200 the boxes stand at x 10, 240 and 470, and the
        // fourth starts the next row at 10. With proZeile 0 or less they all stay in one row.
        if (proZeile > 0 && spalte > proZeile) {
            spalte = 0;
            versatz += yAbstand;
        }
        const bool ohneListe = i == 1;
        kaesten.push_back({ohneListe ? QStringLiteral("Ohne Liste") : eintrag, AufgabenText(alle, ohneListe, eintrag),
                           posX + (breite + kKastenAbstand) * spalte, versatz});
        ++spalte;
    }
    return kaesten;
}

void NotizKastenMalen(QPainter& p, const QString& text, int x, int y, int breite)
{
    p.save();
    Schrift(p, false);
    const QString t = Zeilenumbrueche(text);
    const QRect r = TextRechteck(p, x, y, breite, t);
    Leinwand lw(p);
    lw.stift(kSchwarz);
    lw.pinselVoll(kWeiss);
    // The filled frame is drawn before the text, which it would otherwise cover. (x, y) is the
    // corner of the text; the frame starts 4 pixels further out.
    lw.RoundRect(r.left() - 4, r.top() - 4, r.left() + breite + 4, r.top() + r.height() + 4, kEcke);
    p.setPen(Qt::black);
    p.drawText(r, kTextFlags, t);
    p.restore();
}

void AufgabenKaestenMalen(QPainter& p, const std::vector<AufgabenKasten>& kaesten, int y, int breite)
{
    p.save();
    for (const AufgabenKasten& k : kaesten) {
        Schrift(p, true);
        // The heading is measured first because its wrapped height decides where the body starts:
        // at y 100 a heading 20 pixels high stands at 103 and its body at 128.
        const QRect kopf = TextRechteck(p, k.x, y + 3 + k.zeilenVersatz, breite, k.ueberschrift);
        const int hn = kopf.height() + 8;
        Schrift(p, false);
        const QString text = Zeilenumbrueche(k.text);
        const QRect rumpf = TextRechteck(p, k.x + 5, y + hn + k.zeilenVersatz, breite, text);
        {
            Leinwand lw(p);
            lw.stift(kSchwarz);
            lw.pinselVoll(kAufgabenKasten);
            lw.RoundRect(kopf.left() - 8, kopf.top() - 4, rumpf.left() + breite + 4,
                         kopf.top() + kopf.height() + 4 + rumpf.height(), kEcke);
        }
        p.setPen(Qt::black);
        p.drawText(rumpf, kTextFlags, text);
        // Back to bold, the font in which kopf was measured; the body text has just been drawn in
        // the regular one.
        Schrift(p, true);
        p.setPen(kUeberschriftFarbe);
        p.drawText(kopf, kTextFlags, k.ueberschrift);
    }
    p.restore();
}
