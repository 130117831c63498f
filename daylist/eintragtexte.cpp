/*
 * Places and draws the texts of a day row and records where its entries can be hit. Platzieren
 * turns a design element's placement fields and a measured text size into a corner;
 * EinzelelementTexten draws a single text there, while ListeEinzelelementTexten shifts the corner
 * by the entry's place in its run and cuts the text to the free span. Font, colour and pen are
 * state of the canvas, so the order of the calls decides how each later step looks.
 */
#include "daylist/eintragtexte.h"

#include "daylist/farbe.h"
#include "daylist/tagesmaler.h"
#include "daylist/trefferkarte.h"
#include "platform/datum.h"

#include <QRect>

#include <algorithm>
#include <optional>

namespace {

constexpr TColor kSilber = 0xC0C0C0;
constexpr TColor kAuswahlRahmen = 0x4468FB;

// Space reserved left of the text for the check box; the box itself is 11 pixels wide, which
// leaves a gap of 4.
constexpr int kHakenBreite = 15;
constexpr int kLinkSymbol = 14;

// The font colour of a category while category colours are on, readable on
// the design's rows; nothing for categories without one.
std::optional<TColor> KategorieFarbe(int k, const SymbolFarben& symbole)
{
    // Categories count from 1, so category 1 reads element 0. Zero, negative and too large numbers
    // give no colour.
    if (k < 1 || k > static_cast<int>(symbole.kategorien.size()))
        return std::nullopt;
    return symbole.kategorien[static_cast<std::size_t>(k - 1)];
}

// The bullet of an entry: its category's colour while category colours are
// on, else the colour of the text beside it, so that it shows on light and
// dark designs alike.
TColor BulletFarbe(int k, bool kategorieFarben, bool grau, TColor textFarbe, const SymbolFarben& symbole)
{
    if (grau || !kategorieFarben)
        return textFarbe;
    return KategorieFarbe(k, symbole).value_or(textFarbe);
}

// Changes the canvas's current font, so it has to run after Canv.schrift and before the text is
// drawn. The two options work independently.
void ErledigtAnwenden(Leinwand& Canv, const MalOptionen& o, const SymbolFarben& symbole)
{
    if (o.erledigteGrau)
        Canv.schriftFarbe(symbole.erledigt);
    if (o.erledigteDurchstreichen)
        Canv.schriftStil(false, false, false, true);
}

}  // namespace

QPoint Platzieren(const TRechteck& wo, int xRand, int yRand, int randX, int randY, int ausrichtungX,
                  int ausrichtungY, int w, int h)
{
    // Edge 0 is left or top, 1 the middle, 2 right or bottom, where the distance counts inward.
    // With wo from 100 to 200, randX 10 and w 40, xRand 2 puts the anchor at 190, and alignment 2
    // then moves the corner to 150, so the text ends 10 pixels before the edge.
    int x = wo.Left + randX;
    if (xRand == 1)
        x = (wo.Left + wo.Right) / 2 + randX;
    else if (xRand == 2)
        x = wo.Right - randX;
    if (ausrichtungX == 1)
        x -= w / 2;
    else if (ausrichtungX == 2)
        x -= w;

    int y = wo.Top + randY;
    if (yRand == 1)
        y = (wo.Top + wo.Bottom) / 2 + randY;
    else if (yRand == 2)
        y = wo.Bottom - randY;
    if (ausrichtungY == 1)
        y -= h / 2;
    else if (ausrichtungY == 2)
        y -= h;
    return {x, y};
}

void EinzelelementTexten(Leinwand& Canv, const NDEinzelTagInfos& wie, const TRechteck& wo, int xoffsett,
                         const QString& was, int orientation)
{
    if (!wie.B_Sichtbar)
        return;
    // The font must be set before measuring, since width and height depend on it.
    Canv.schrift(wie.F_Font);
    Canv.drehung(orientation);
    const int w = Canv.TextWidth(was);
    const int h = Canv.TextHeight(was);
    const QPoint p = Platzieren(wo, wie.I_Xrandausrichtung, wie.I_Yrandausrichtung, wie.I_randX, wie.I_randY,
                                wie.I_TextAusrichtungX, wie.I_TextAusrichtungY, w, h);
    const int s = wie.I_SchattenBreite;
    if (s > 0) {
        // The shadow is drawn first so that the text lies over it; afterwards the font colour has
        // to be put back.
        Canv.schriftFarbe(wie.C_SchattenFarbe);
        Canv.TextOut(p.x() + xoffsett + s, p.y() + s, was);
        Canv.schriftFarbe(wie.F_Font.color);
    }
    Canv.TextOut(p.x() + xoffsett, p.y(), was);
    // The rotation would otherwise carry over to the next text.
    Canv.drehung(0);
}

QString EintragAnzeigeText(const TTermin& t, const QString& was, bool syncEingerichtet, bool nurAndeuten)
{
    if (nurAndeuten)
        return QStringLiteral("●");
    QString s = was;
    // An entry at 9:30 with text "Arzt" and Rev 0 shows "09:30 Arzt²" when synchronisation is set
    // up. Midnight has no fraction, so it shows no time.
    if (datum::Bruchteil(t.DatumZeit) > 0)
        s = datum::FormatZeit(t.DatumZeit) + QLatin1Char(' ') + s;
    if (t.Rev == 0 && syncEingerichtet)
        s += QStringLiteral("²");
    return s;
}

void ListeEinzelelementTexten(Leinwand& Canv, const NDTermineInfos& wie, const TRechteck& wo, const TRechteck& frei,
                              const QString& was, int index, int index2, const TerminPtr& _termin, bool isselected,
                              const MalOptionen& o, const SymbolFarben& symbole, bool mitBullet,
                              const TrefferZiel& ziel)
{
    if (!wie.B_Sichtbar || !_termin)
        return;
    const TTermin& t = *_termin;
    const bool nurAndeuten = wie.I_NurAndeuten == 1;
    const QString voll = EintragAnzeigeText(t, was, o.syncEingerichtet, nurAndeuten);

    Canv.schrift(isselected ? wie.F_FontMarkiert : wie.F_Font);
    const int cb = t.checkable && wie.I_NurAndeuten == 0 && t.Typ != TypSerie ? kHakenBreite : 0;
    // From here on w includes the check box width cb. The link symbol needs its 14 pixels, a gap
    // of 3 and cb once more, because it is drawn at X + cb + w + 3: 17 pixels without a check box,
    // 32 with one.
    const int symbolPlatz = t.Links().isEmpty() ? 0 : kLinkSymbol + 3 + cb;
    QString s = voll;
    int w = Canv.TextWidth(s) + cb;
    const int h = Canv.TextHeight(s);
    const QPoint p = Platzieren(wo, wie.I_Xrandausrichtung, wie.I_Yrandausrichtung, wie.I_randX, wie.I_randY,
                                wie.I_TextAusrichtungX, wie.I_TextAusrichtungY, w, h);

    int dx = 0;
    int dy = 0;
    const int a = wie.I_AbstandZumNaechsten;
    const int b = wie.I_AbstandZumNaechstenSpalteZeile;
    // Value 2 runs the entries side by side and stacks the further groups downward; other values
    // run them downward and put the groups side by side. A run aligned at its end grows backwards:
    // with a distance of 18, index 2 is shifted by -36 instead of 36.
    if (wie.I_HintereinanderOderUntereinander == 2) {
        if (wie.I_TextAusrichtungX == 0)
            dx = index * a;
        else if (wie.I_TextAusrichtungX == 2)
            dx = -index * a;
        if (index2 > 0)
            dy = index2 * b;
    } else {
        if (wie.I_TextAusrichtungY == 0)
            dy = index * a;
        else if (wie.I_TextAusrichtungY == 2)
            dy = -index * a;
        if (index2 > 0)
            dx = index2 * b;
    }
    int X = p.x() + dx;
    const int Y = p.y() + dy;
    // The entry stays within the free span: a right-aligned one keeps its
    // right end, any other its left end, and the text is cut to fit.
    const int links = std::max(X, frei.Left);
    const int rechts = std::min(X + w + symbolPlatz, frei.Right);
    if (links > X || rechts < X + w + symbolPlatz) {
        // With a free span of 100 to 200, X 150, cb 15 and no link, an entry 80 wide would end at
        // 230; rechts becomes 200 and the text gets 200 - 150 - 15 = 35 pixels. The width is
        // measured again because the cut text may be narrower than its limit, which matters for
        // the right-aligned X.
        s = Canv.Gekuerzt(voll, rechts - links - cb - symbolPlatz);
        w = Canv.TextWidth(s) + cb;
        X = wie.I_TextAusrichtungX == 2 ? rechts - w - symbolPlatz : links;
    }

    if (isselected) {
        Canv.pinselVoll(kAuswahlFuellung);
        Canv.stift(Farbe(kAuswahlRahmen, o.grau));
        // The height comes from a fixed sample with a tall letter and a descender, so the box does
        // not depend on the entry's own letters.
        Canv.RoundRect(X - 2, Y, X + w + 2, Y + Canv.TextHeight(QStringLiteral("Tg")), 8);
        Canv.pinselLeer();
    }

    const bool erledigt = t.checkable && t.checked;
    if (cb == kHakenBreite) {
        Canv.stift(Farbe(symbole.rand, o.grau));
        Canv.Rechteck(X, Y + 3, X + 11, Y + 14);
        if (t.checked) {
            Canv.stift(symbole.haken, 2);
            Canv.MoveTo(X + 2, Y + 10);
            Canv.LineTo(X + 5, Y + 13);
            Canv.LineTo(X + 9, Y + 4);
            // Back to width 1, so that the thick pen of the tick is not left set for later lines.
            Canv.stift(Farbe(kSilber, o.grau), 1);
            ErledigtAnwenden(Canv, o, symbole);
        }
    }

    if (wie.I_SchattenBreite > 0) {
        // The colour is read back from the canvas, not taken from the design, because a done entry
        // may already have changed it above.
        const TColor vorher = Canv.schriftFarbeWert();
        Canv.schriftFarbe(wie.C_SchattenFarbe);
        if (erledigt)
            ErledigtAnwenden(Canv, o, symbole);
        Canv.TextOut(X + cb + wie.I_SchattenBreite, Y + wie.I_SchattenBreite, s);
        Canv.schriftFarbe(vorher);
    }

    const std::optional<TColor> kategorie = o.kategorieFarben ? KategorieFarbe(t.k, symbole) : std::nullopt;
    // Set after the marked and done colours, so a category colour replaces both.
    if (kategorie)
        Canv.schriftFarbe(Farbe(*kategorie, o.grau));

    // With category colours off, or for an entry without one, bulletNormal decides. The bullet
    // follows the colour choice because its fallback is the text colour then in force.
    if (mitBullet && (kategorie ? o.bulletSpeziell : o.bulletNormal))
        BulletSymbol(Canv, X - 8, Y + (h - 8) / 2,
                     BulletFarbe(t.k, o.kategorieFarben, o.grau, Canv.schriftFarbeWert(), symbole));

    Canv.TextOut(X + cb, Y, s);

    QRect eintrag(X, Y, w, h);
    if (!t.Links().isEmpty()) {
        // The symbol stands a check box's width further right on a
        // checkable entry, as the layout always had it.
        const QRect symbol(X + cb + w + 3, Y + 2, kLinkSymbol, kLinkSymbol);
        LinkSymbol(Canv, symbol.x(), symbol.y(), o.grau);
        // The hit zone takes in the full height of the text line, not just the symbol.
        const QRect zone = symbol.united(QRect(symbol.x(), Y, kLinkSymbol, h));
        eintrag = eintrag.united(zone);
        if (ziel.karte != nullptr)
            ziel.karte->eintragen(ziel.datum, _termin, ziel.index, TrefferZone::Link, zone);
    }
    // The Haken and Link zones lie within the Eintrag rectangle and are entered before it.
    if (ziel.karte != nullptr) {
        if (cb == kHakenBreite)
            ziel.karte->eintragen(ziel.datum, _termin, ziel.index, TrefferZone::Haken, QRect(X, Y, 12, h));
        ziel.karte->eintragen(ziel.datum, _termin, ziel.index, TrefferZone::Eintrag, eintrag);
    }
}

void TextRechtsbuendig(Leinwand& Canv, int x, int y, const QString& s)
{
    // Measured with the current font, which must be set beforehand.
    Canv.TextOut(x - Canv.TextWidth(s), y, s);
}
