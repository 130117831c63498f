#pragma once
// The arithmetic of the printout of marked days: where each day stands on
// the picture, how large the picture is printed, and how places on the
// print layout's preview page map onto the paper. No drawing here.

#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

// One day on the picture.
struct TagPlatz {
    int datum = 0;  // day serial
    QRect zeile;    // its row on the picture
};

struct BildPlan {
    QSize groesse;               // picture size in pixels
    std::vector<TagPlatz> tage;  // in the order of the marked days
};

// Gap between two month columns.
inline constexpr int kSpaltenAbstand = 5;

// Lays out the marked days daten (ascending day serials) with their row
// heights hoehen, rows spaltenbreite pixels wide. Months side by side: a
// new column 5 pixels apart begins whenever a day's month number differs
// from the day before it; the picture is as wide as one column per
// calendar month from the first to the last day's month. Otherwise all
// rows stand in one column. Rows start at (1, 1); a column is 1 plus the
// sum of its rows high, the picture as high as its highest column.
BildPlan BildPlanen(const std::vector<int>& daten, const std::vector<int>& hoehen, int spaltenbreite,
                    bool monateNebeneinander);

// Largest picture the printout makes (bytes at 4 per pixel, and the side
// length a painter can address).
inline constexpr std::int64_t kMaxBildBytes = std::int64_t(1) << 30;
inline constexpr int kMaxBildSeite = 32767;
bool BildGroesseErlaubt(QSize groesse);

// Size of the picture bild on paper with the available width aw and height
// ah at zoom percent: the longer side gets the zoom share of its available
// length; when the other side then does not fit, the zoom share of that
// side's length decides instead.
QSize GedruckteBildGroesse(QSize bild, int aw, int ah, int zoom);

// Places the blocks of a printed page inside bereich (the page below its
// header), in the order given; the first is the picture of the days. Each
// block gets its wished rectangle wunsch, cut to the size of bereich and
// moved inside it; where that overlaps a block placed before it, the free
// place nearest to the wish right of or below the blocks of that page, at
// least abstand away from them; where the page has no such place, the next
// page, at the wished place.
struct DruckBlock {
    QRect ort;
    int seite = 0;  // from 0
};
std::vector<DruckBlock> BloeckePlatzieren(const QRect& bereich, const std::vector<QRect>& wunsch, int abstand);

// A length v on the preview page (vorschau pixels wide or high) on paper
// papier device pixels wide or high.
int AufsPapier(int v, int papier, int vorschau);
// A rectangle of the preview page on paper.
QRect AufsPapier(const QRect& r, QSize papier, QSize vorschau);
