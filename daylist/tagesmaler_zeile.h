#pragma once
// Inside the day painter: what one row holds while it is drawn, and the
// parts of a row, each drawn by its own file. CDrawItem (tagesmaler.cpp)
// builds the row and calls the parts in their drawing order:
// - tagesmaler_kopf.cpp: the month bar, the background in the day's
//   colour with its marks, and the day's own texts (week number and year
//   digits, moon, day number, weekday, month name, day of the year) and
//   the note symbol;
// - tagesmaler_balken.cpp: the day-colour bars at the right edge and the
//   multi-day bars at the left, and the depths the bars keep between rows;
// - tagesmaler_eintraege.cpp: the lines of the yearly entries and of the
//   normal entries, series and tasks;
// - tagesmaler_feiertage.cpp: the holiday text and the holiday entries.
// Only the painter includes this header; callers use daylist/tagesmaler.h.

#include "daylist/eintragtexte.h"
#include "daylist/farbe.h"
#include "daylist/symbolfarben.h"
#include "daylist/tagesmaler.h"
#include "daylist/trefferkarte.h"
#include "daylist/zeichenhilfe.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

namespace tagesmaler {

inline constexpr TColor kSchwarz = 0x000000;

// Everything one row needs while it is drawn.
struct Zeile {
    ZeichenCanvas& zc;
    Leinwand& lw;
    TTag& tag;
    const GesamtDesign& d;
    const MalOptionen& o;
    int datum;
    int L, T, R, B;
    int O = 0;  // right-hand offset: never positive, moves right-edge elements left
    const TTermin* ausgewaehlt;
    SymbolFarben symbole;

    TColor grau(TColor c) const { return Farbe(c, o.grau); }
    TrefferZiel ziel(int index) const { return {zc.treffer, datum, index}; }
    void treffer(const TerminPtr& t, int index, const QRect& rect) const
    {
        if (zc.treffer == nullptr)
            return;
        zc.treffer->eintragen(datum, t, index, TrefferZone::Eintrag, rect);
    }
    std::optional<QRect> zeileVon(int tagNr) const
    {
        if (!zc.zeilenRechteck)
            return std::nullopt;
        return zc.zeilenRechteck(tagNr);
    }
};

// What the head works out about the day before it draws: its date and
// weekday, whether it is a holiday, the holiday text without its marks and
// the day's colour.
struct Tagesart {
    QDate qd;
    int wochentag;  // 1 Monday .. 7 Sunday
    bool feiertag;
    QString feiertagstext;
    TColor tagesfarbe;
};

// The head (tagesmaler_kopf.cpp).
// farben: the day colours in the layout of TagesFarben.
Tagesart TagesartVon(const TTag& tag, const std::array<TColor, 40>& farben);
// The month bar above the 1st of a month on canvases that have it; moves
// the row's top below it.
void MonatsBalken(Zeile& z, const QDate& qd);
// The background, the band of today and of the selected day, the drop
// target, the separator line and the frame of a marked row with a selected
// entry.
void Hintergrund(Zeile& z, const Tagesart& art, const ZeilenStatus& status);
// Week number and year digits on Mondays, the moon, day number, weekday,
// month name and the day of the year.
void TagesTexte(Zeile& z, const Tagesart& art);
void Notizsymbol(Zeile& z);

// The bars (tagesmaler_balken.cpp).
void Tagesfarben(Zeile& z);
// The multi-day bars; returns the number of bar columns of the day.
int MehrtaegigeTermine(Zeile& z);

// The entry lines (tagesmaler_eintraege.cpp).
void JaehrlicheTermine(Zeile& z, int jahr);
// The normal entries, series and tasks right of spalten bar columns.
void NormaleTermine(Zeile& z, int spalten);

// The holiday lines (tagesmaler_feiertage.cpp): the text h and the
// holiday entries.
void Feiertage(Zeile& z, const QString& h);

}  // namespace tagesmaler
