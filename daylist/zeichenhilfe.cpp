#include "daylist/zeichenhilfe.h"

#include "daylist/farbe.h"
#include "daylist/designqfarbe.h"
#include "daylist/designschrift.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int GeraeteDpi(const QPainter& p)
{
    // A painter without a device is measured at 96 dpi.
    const QPaintDevice* geraet = p.device();
    return geraet != nullptr ? geraet->logicalDpiY() : 96;
}

}  // namespace

// The painter is held by reference and must outlive this object. Its smoothing hints are switched
// off and not restored afterwards.
Leinwand::Leinwand(QPainter& p)
    : m_p(p)
    , m_font(p.font())
{
    m_p.setRenderHint(QPainter::Antialiasing, false);
    m_p.setRenderHint(QPainter::TextAntialiasing, false);
    m_p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_font.setStyleStrategy(QFont::NoAntialias);
}

void Leinwand::stift(TColor farbe, int breite)
{
    m_stiftFarbe = farbe;
    // Widths of zero or less become 1, and setting a pen also switches it on again after stiftAus.
    m_stiftBreite = std::max(breite, 1);
    m_stiftAn = true;
}

void Leinwand::stiftAus()
{
    m_stiftAn = false;
}

void Leinwand::pinselVoll(TColor farbe)
{
    m_pinsel = Pinsel::Voll;
    m_pinselFarbe = farbe;
}

void Leinwand::pinselKreuz(TColor farbe)
{
    m_pinsel = Pinsel::Kreuz;
    m_pinselFarbe = farbe;
}

void Leinwand::pinselLeer()
{
    m_pinsel = Pinsel::Leer;
}

void Leinwand::pinsel(const PinselStand& stand)
{
    m_pinsel = stand.art;
    m_pinselFarbe = stand.farbe;
}

void Leinwand::schrift(const TFont2& f)
{
    m_font = Font2ToFont(f, GeraeteDpi(m_p), m_font);
    // The converted font needs the strategy again, or text would be smoothed from here on. Since
    // the rotation is reset as well, a turned text must set its angle after this call.
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_schriftFarbe = f.color;
    m_drehung = 0;
}

void Leinwand::schriftFamilie(const QString& name)
{
    m_font.setFamily(SchriftFamilie(name));
}

void Leinwand::schriftGroesse(int punkte)
{
    SchriftgroesseSetzen(m_font, std::max(punkte, 1), GeraeteDpi(m_p));
}

void Leinwand::schriftFarbe(TColor farbe)
{
    m_schriftFarbe = farbe;
}

void Leinwand::schriftStil(bool fett, bool kursiv, bool unterstrichen, bool durchgestrichen)
{
    m_font.setBold(fett);
    m_font.setItalic(kursiv);
    m_font.setUnderline(unterstrichen);
    m_font.setStrikeOut(durchgestrichen);
}

int Leinwand::TextWidth(const QString& s) const
{
    // Measuring against the painter's device keeps widths in line with what TextOut draws there.
    return QFontMetrics(m_font, m_p.device()).horizontalAdvance(s);
}

int Leinwand::TextHeight(const QString&) const
{
    return QFontMetrics(m_font, m_p.device()).height();
}

QString Leinwand::Gekuerzt(const QString& s, int breite) const
{
    return QFontMetrics(m_font, m_p.device()).elidedText(s, Qt::ElideRight, std::max(breite, 0));
}

// x and y are the top-left corner of the text, not its baseline, which lies fm.ascent() lower.
// Moving the origin there before turning makes that corner the pivot.
void Leinwand::TextOut(int x, int y, const QString& s)
{
    if (s.isEmpty())
        return;
    const QFontMetrics fm(m_font, m_p.device());
    const int w = fm.horizontalAdvance(s);
    const int h = fm.height();
    m_p.save();
    m_p.translate(x, y);
    // The angle is in tenths of a degree, counter-clockwise, while QPainter turns clockwise: 900
    // makes the text run upwards, -900 downwards. Other values are drawn level.
    if (m_drehung == 900)
        m_p.rotate(-90);
    else if (m_drehung == -900)
        m_p.rotate(90);
    // Only a solid brush gives the text a background; with the cross or the empty brush, what lies
    // beneath stays visible.
    if (m_pinsel == Pinsel::Voll)
        m_p.fillRect(QRect(0, 0, w, h), ZuQColor(m_pinselFarbe));
    m_p.setFont(m_font);
    m_p.setPen(QPen(ZuQColor(m_schriftFarbe)));
    m_p.drawText(QPoint(0, fm.ascent()), s);
    m_p.restore();
}

void Leinwand::stiftAnwenden()
{
    if (!m_stiftAn) {
        m_p.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ZuQColor(m_stiftFarbe));
    // A one-pixel line is the device's finest line where the painter draws
    // the layout's pixels as they are, and one layout pixel wide where it
    // scales them onto a printer page (the finest line there is hardly seen).
    const QTransform& t = m_p.worldTransform();
    const bool skaliert = !qFuzzyCompare(std::hypot(t.m11(), t.m12()), 1.0);
    pen.setWidth(m_stiftBreite == 1 && !skaliert ? 0 : m_stiftBreite);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_p.setPen(pen);
}

void Leinwand::pinselAnwenden()
{
    switch (m_pinsel) {
    case Pinsel::Voll:
        m_p.setBrush(QBrush(ZuQColor(m_pinselFarbe), Qt::SolidPattern));
        break;
    case Pinsel::Kreuz:
        m_p.setBrush(QBrush(ZuQColor(m_pinselFarbe), Qt::DiagCrossPattern));
        break;
    case Pinsel::Leer:
        m_p.setBrush(Qt::NoBrush);
        break;
    }
}

void Leinwand::LineTo(int x, int y)
{
    const QPoint a = m_pos;
    const QPoint b(x, y);
    // The current point moves even when the pen is off and nothing is drawn, so the next line
    // starts in the right place.
    m_pos = b;
    if (!m_stiftAn || a == b)
        return;
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    const int w = m_stiftBreite;
    if (dx == 0 || dy == 0) {
        // Straight lines as the exact run of pixels from a up to b.
        QRect lauf;
        // The start pixel is drawn, the target is not: from x 2 to 6 fills 2 to 5, and from 6 back
        // to 2 fills 3 to 6. Width 3 puts one pixel on each side of the line; with width 2 the
        // extra one falls below or to the right.
        if (dx > 0)
            lauf = QRect(a.x(), a.y() - (w - 1) / 2, dx, w);
        else if (dx < 0)
            lauf = QRect(b.x() + 1, a.y() - (w - 1) / 2, -dx, w);
        else if (dy > 0)
            lauf = QRect(a.x() - (w - 1) / 2, a.y(), w, dy);
        else
            lauf = QRect(a.x() - (w - 1) / 2, b.y() + 1, w, -dy);
        m_p.fillRect(lauf, ZuQColor(m_stiftFarbe));
        return;
    }
    // Other lines end at the point before b along their longer axis; both
    // of their ends are drawn.
    const int n = std::max(std::abs(dx), std::abs(dy));
    // From (5,9) to (13,1) n is 8 and f is 7/8, so the line ends at (12,2). With n = 1 it shrinks
    // to its start point.
    const double f = static_cast<double>(n - 1) / n;
    const QPoint ende(a.x() + static_cast<int>(std::lround(dx * f)), a.y() + static_cast<int>(std::lround(dy * f)));
    stiftAnwenden();
    m_p.drawLine(a, ende);
    m_p.drawPoint(a);
    m_p.drawPoint(ende);
}

void Leinwand::Rechteck(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    if (m_pinsel != Pinsel::Leer) {
        pinselAnwenden();
        m_p.fillRect(AlsQRect(l, t, r, b), m_p.brush());
    }
    // The frame is drawn over the fill, with the brush emptied so that drawRect does not fill
    // again. One less in width and height keeps a one-pixel frame inside r and b.
    if (m_stiftAn) {
        stiftAnwenden();
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(QRect(l, t, r - l - 1, b - t - 1));
    }
}

void Leinwand::Ellipse(int l, int t, int r, int b)
{
    if (r <= l || b <= t)
        return;
    stiftAnwenden();
    pinselAnwenden();
    m_p.drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
}

void Leinwand::RoundRect(int l, int t, int r, int b, int ecke)
{
    if (r <= l || b <= t)
        return;
    stiftAnwenden();
    pinselAnwenden();
    // ecke is the full width of the corner's curve, while Qt wants the radius: 5 gives 2.5.
    m_p.drawRoundedRect(QRect(l, t, r - l - 1, b - t - 1), ecke / 2.0, ecke / 2.0);
}

// Unlike Rechteck, this never draws a frame, even with the pen on.
void Leinwand::FillRect(int l, int t, int r, int b)
{
    if (r <= l || b <= t || m_pinsel == Pinsel::Leer)
        return;
    pinselAnwenden();
    m_p.fillRect(AlsQRect(l, t, r, b), m_p.brush());
}

// The box is that of the whole ellipse, so the half covers only one side of it. As a pie it is
// closed through the centre, and the pen also draws the straight edge.
void Leinwand::HalbeEllipse(int l, int t, int r, int b, bool rechts)
{
    if (r <= l || b <= t)
        return;
    stiftAnwenden();
    pinselAnwenden();
    // Angles in sixteenths of a degree, counter-clockwise from three o'clock:
    // from twelve o'clock half a turn clockwise is the right half.
    m_p.drawPie(QRect(l, t, r - l - 1, b - t - 1), 90 * 16, (rechts ? -180 : 180) * 16);
}

void LinkSymbol(Leinwand& lw, int x, int y, bool grau)
{
    const Leinwand::PinselStand vorher = lw.pinsel();
    const TColor blau = Farbe(0x00B05010, grau);
    lw.pinselVoll(Farbe(0xFFFFFF, grau));
    lw.stift(blau);
    lw.Rechteck(x + 1, y + 4, x + 11, y + 14);
    // An arrow out of the box towards the top-right corner.
    lw.stift(blau, 2);
    lw.MoveTo(x + 5, y + 9);
    lw.LineTo(x + 13, y + 1);
    lw.stift(blau);
    lw.MoveTo(x + 8, y + 1);
    lw.LineTo(x + 14, y + 1);
    lw.MoveTo(x + 13, y + 1);
    lw.LineTo(x + 13, y + 7);
    lw.pinsel(vorher);
}

void NotizSymbol(Leinwand& lw, int x, int y, bool grau)
{
    const Leinwand::PinselStand vorher = lw.pinsel();
    lw.pinselVoll(Farbe(0xD8FFFF, grau));
    lw.stift(Farbe(0x606060, grau));
    lw.Rechteck(x, y, x + 12, y + 15);
    lw.stift(Farbe(0xA06030, grau));
    for (int zeile = y + 4; zeile < y + 13; zeile += 3) {
        lw.MoveTo(x + 2, zeile);
        lw.LineTo(x + 10, zeile);
    }
    lw.pinsel(vorher);
}

void BulletSymbol(Leinwand& lw, int x, int y, TColor farbe)
{
    const Leinwand::PinselStand vorher = lw.pinsel();
    lw.pinselVoll(farbe);
    lw.stift(farbe);
    lw.Ellipse(x + 1, y + 1, x + 7, y + 7);
    lw.pinsel(vorher);
}
