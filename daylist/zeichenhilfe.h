#pragma once
// Drawing by the rules of a classic device canvas, which the layout numbers
// of the day painter assume:
// - a text is placed by the top-left corner of its cell, in the font colour
//   (kept apart from the pen colour), on the brush colour when the brush is
//   solid and transparently otherwise;
// - a line runs from the current position up to its end point, which is not
//   drawn;
// - rectangles, ellipses and fills cover their left and top edge but not
//   their right and bottom edge (Rechteck(0, 0, 5, 5) covers 5 x 5 pixels);
// - a diagonal-cross brush draws its hatch in the brush colour and leaves
//   the pixels between the hatch lines as they are;
// - text can be turned by 90 degrees either way;
// - nothing is antialiased.
// Rectangles are given in the old form: left, top, right, bottom.

#include "model/design.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// The pixels of an old-form rectangle as a QRect (right and bottom excluded).
inline QRect AlsQRect(int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); }

class Leinwand {
public:
    // Works on p; switches antialiasing off for the painter's lifetime.
    explicit Leinwand(QPainter& p);

    QPainter& painter() { return m_p; }

    // Pen of lines and outlines; a colour value (system colours resolved).
    void stift(TColor farbe, int breite = 1);
    void stiftAus();

    // Brush of fills: solid, diagonal cross hatch, or none.
    void pinselVoll(TColor farbe);
    void pinselKreuz(TColor farbe);
    void pinselLeer();
    // The brush as it is, to put it back after a drawing of one's own.
    struct PinselStand {
        enum class Art { Voll, Kreuz, Leer } art;
        TColor farbe;
    };
    PinselStand pinsel() const { return {m_pinsel, m_pinselFarbe}; }
    void pinsel(const PinselStand& stand);

    // Font: the design font scaled for the painter's device; its colour
    // becomes the font colour. Drehung 0 is lost: the font runs
    // horizontally until drehung() is set again.
    void schrift(const TFont2& f);
    void schriftFamilie(const QString& name);
    void schriftGroesse(int punkte);
    void schriftFarbe(TColor farbe);
    TColor schriftFarbeWert() const { return m_schriftFarbe; }
    // Only the given styles, all others off.
    void schriftStil(bool fett, bool kursiv, bool unterstrichen, bool durchgestrichen);
    // Escapement in tenths of a degree: 0, 900 (upward) or -900 (downward).
    void drehung(int zehntelGrad) { m_drehung = zehntelGrad; }

    int TextWidth(const QString& s) const;
    int TextHeight(const QString& s) const;
    // s cut to at most breite pixels in the current font, ending in "…"
    // when it is cut.
    QString Gekuerzt(const QString& s, int breite) const;
    // Text with the top-left corner of its (turned) cell at (x, y).
    void TextOut(int x, int y, const QString& s);

    void MoveTo(int x, int y) { m_pos = QPoint(x, y); }
    // A line from the current position to (x, y), without the end point.
    void LineTo(int x, int y);

    // Outline in the pen, inside in the brush.
    void Rechteck(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    // Rounded corners of ecke x ecke pixels.
    void RoundRect(int l, int t, int r, int b, int ecke);
    // The brush only, no outline.
    void FillRect(int l, int t, int r, int b);
    // The right or left half of the ellipse in l, t, r, b, outline and brush.
    void HalbeEllipse(int l, int t, int r, int b, bool rechts);

private:
    using Pinsel = PinselStand::Art;
    void stiftAnwenden();
    void pinselAnwenden();

    QPainter& m_p;
    QPoint m_pos;
    TColor m_stiftFarbe = 0;
    int m_stiftBreite = 1;
    bool m_stiftAn = true;
    Pinsel m_pinsel = Pinsel::Voll;
    TColor m_pinselFarbe = 0xFFFFFF;
    QFont m_font;
    TColor m_schriftFarbe = 0;
    int m_drehung = 0;
};

// Our own pictures, drawn by code at their top-left corner. Each leaves the
// brush as it found it, so the texts drawn after it keep their background.
// The link symbol, 14 x 14 pixels: two chain links.
void LinkSymbol(Leinwand& lw, int x, int y, bool grau);
// The day-note symbol, 12 x 15 pixels: a sheet with lines.
void NotizSymbol(Leinwand& lw, int x, int y, bool grau);
// One bullet cell, 8 x 8 pixels: a disc in farbe.
void BulletSymbol(Leinwand& lw, int x, int y, TColor farbe);
