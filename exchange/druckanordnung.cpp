/*
 * Computes the geometry of a printout in integer rectangles. BildPlanen stacks the rows of the
 * days into a picture, BildGroesseErlaubt tells whether a picture of some size may be made, and
 * GedruckteBildGroesse fits it to the paper. BloeckePlatzieren spreads blocks over pages without
 * overlap, and AufsPapier converts preview coordinates. The functions share no state.
 */
#include "exchange/druckanordnung.h"

#include "platform/datum.h"

#include <algorithm>

BildPlan BildPlanen(const std::vector<int>& daten, const std::vector<int>& hoehen, int spaltenbreite,
                    bool monateNebeneinander)
{
    BildPlan plan;
    // The plan returned here has no rows and a default QSize with negative sides, which
    // BildGroesseErlaubt refuses.
    if (daten.empty() || hoehen.size() != daten.size())
        return plan;
    const QDate erster = datum::ZuDatum(daten.front());
    const QDate letzter = datum::ZuDatum(daten.back());
    int x = 1;
    int y = 1;
    int hoechste = 1;
    int monat = erster.month();
    plan.tage.reserve(daten.size());
    for (std::size_t i = 0; i < daten.size(); ++i) {
        if (monateNebeneinander) {
            const int m = datum::ZuDatum(daten[i]).month();
            if (m != monat) {
                monat = m;
                x += spaltenbreite + kSpaltenAbstand;
                y = 1;
            }
        }
        plan.tage.push_back({daten[i], QRect(x, y, spaltenbreite, hoehen[i])});
        y += hoehen[i];
        // y already stands below the row here; as rows start at 1, a single row of 20 gives 21.
        hoechste = std::max(hoechste, y);
    }
    if (monateNebeneinander) {
        // Counting in months from year 0 carries over the turn of a year: December 2023 to January
        // 2024 is 24289 - 24288 + 1 = 2.
        const int monate = (letzter.year() * 12 + letzter.month()) - (erster.year() * 12 + erster.month()) + 1;
        plan.groesse = QSize((spaltenbreite + kSpaltenAbstand) * monate, hoechste);
    } else {
        plan.groesse = QSize(spaltenbreite, hoechste);
    }
    return plan;
}

bool BildGroesseErlaubt(QSize groesse)
{
    if (groesse.width() <= 0 || groesse.height() <= 0)
        return false;
    if (groesse.width() > kMaxBildSeite || groesse.height() > kMaxBildSeite)
        return false;
    // The side limit alone is not enough: 32767 by 32767 pixels need 4294705156 bytes. That
    // product does not fit in 32 bits either, hence the cast before multiplying.
    return std::int64_t(groesse.width()) * groesse.height() * 4 <= kMaxBildBytes;
}

QSize GedruckteBildGroesse(QSize bild, int aw, int ah, int zoom)
{
    const double pw = bild.width();
    const double ph = bild.height();
    if (pw <= 0 || ph <= 0)
        return {};
    int w = 0;
    int h = 0;
    // A picture of 2000 by 1000 on 500 by 200 at 100 percent first becomes 500 by 250; 250 is too
    // high, so the height decides and it becomes 400 by 200.
    if (pw >= ph) {
        w = int(double(zoom) * aw / 100);
        h = int(w * ph / pw);
        if (h > ah) {
            h = int(double(zoom) * ah / 100);
            w = int(h * pw / ph);
        }
    } else {
        h = int(double(zoom) * ah / 100);
        w = int(h * pw / ph);
        if (w > aw) {
            w = int(double(zoom) * aw / 100);
            h = int(w * ph / pw);
        }
    }
    return {w, h};
}

namespace {

// r moved as little as needed to lie inside bereich (r is no larger).
QRect Hinein(QRect r, const QRect& bereich)
{
    // QRect::right() is left + width - 1, hence the + 1. clamp needs its lower bound not above the
    // upper one, which is why r must not be larger than bereich.
    r.moveLeft(std::clamp(r.left(), bereich.left(), bereich.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), bereich.top(), bereich.bottom() + 1 - r.height()));
    return r;
}

bool Frei(const QRect& r, const std::vector<DruckBlock>& gesetzt, int seite)
{
    return std::none_of(gesetzt.begin(), gesetzt.end(),
                        [&](const DruckBlock& b) { return b.seite == seite && b.ort.intersects(r); });
}

}  // namespace

std::vector<DruckBlock> BloeckePlatzieren(const QRect& bereich, const std::vector<QRect>& wunsch, int abstand)
{
    std::vector<DruckBlock> gesetzt;
    gesetzt.reserve(wunsch.size());
    for (const QRect& w : wunsch) {
        // At least one pixel, so that an empty wish still takes up a place; at most bereich, as
        // Hinein requires.
        const QSize groesse = w.size().expandedTo(QSize(1, 1)).boundedTo(bereich.size());
        const QRect ziel = Hinein(QRect(w.topLeft(), groesse), bereich);
        // The loop ends at the latest on the first page without blocks, where ziel overlaps
        // nothing.
        for (int seite = 0;; ++seite) {
            std::vector<QRect> kandidaten{ziel};
            for (const DruckBlock& b : gesetzt) {
                if (b.seite != seite)
                    continue;
                const int rechts = b.ort.right() + 1 + abstand;
                const int unten = b.ort.bottom() + 1 + abstand;
                for (const QPoint& ecke : {QPoint(rechts, ziel.top()), QPoint(ziel.left(), unten),
                                           QPoint(rechts, bereich.top()), QPoint(bereich.left(), unten)}) {
                    const QRect k(ecke, groesse);
                    if (bereich.contains(k))
                        kandidaten.push_back(k);
                }
            }
            // ziel has distance 0 and was added first, so it stays in front; the stable sort keeps
            // equally near places in the order of the blocks.
            std::stable_sort(kandidaten.begin(), kandidaten.end(), [&ziel](const QRect& a, const QRect& b) {
                return (a.topLeft() - ziel.topLeft()).manhattanLength() <
                       (b.topLeft() - ziel.topLeft()).manhattanLength();
            });
            const auto frei = std::find_if(kandidaten.begin(), kandidaten.end(),
                                           [&](const QRect& k) { return Frei(k, gesetzt, seite); });
            if (frei != kandidaten.end()) {
                gesetzt.push_back({*frei, seite});
                break;
            }
        }
    }
    return gesetzt;
}

int AufsPapier(int v, int papier, int vorschau)
{
    if (vorschau <= 0)
        return 0;
    // double keeps the product from overflowing int; the result is cut, not rounded.
    return int(double(papier) * v / vorschau);
}

QRect AufsPapier(const QRect& r, QSize papier, QSize vorschau)
{
    const int l = AufsPapier(r.x(), papier.width(), vorschau.width());
    const int t = AufsPapier(r.y(), papier.height(), vorschau.height());
    // Edges are converted instead of lengths, so rectangles that touch on the preview touch on
    // paper. With papier 10 and vorschau 4, the spans 1 to 2 and 2 to 3 become 2 to 5 and 5 to 7.
    const int rechts = AufsPapier(r.x() + r.width(), papier.width(), vorschau.width());
    const int unten = AufsPapier(r.y() + r.height(), papier.height(), vorschau.height());
    return QRect(l, t, rechts - l, unten - t);
}
