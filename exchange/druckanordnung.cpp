/*
 * Works out, in plain numbers and without drawing, how marked days become a printed picture. The
 * rows are first stacked into one column or one per month, which also yields the picture's size;
 * that size can then be checked against the limits and fitted into the paper's available area.
 * Places on the preview are scaled to device pixels separately. The functions share no state and
 * work from their arguments alone.
 */
#include "exchange/druckanordnung.h"

#include "platform/datum.h"

#include <algorithm>

BildPlan BildPlanen(const std::vector<int>& daten, const std::vector<int>& hoehen, int spaltenbreite,
                    bool monateNebeneinander)
{
    BildPlan plan;
    // The lists run in parallel and front() and back() need an entry. Otherwise the plan keeps
    // QSize's default of -1 by -1, which BildGroesseErlaubt refuses.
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
        hoechste = std::max(hoechste, y);
    }
    if (monateNebeneinander) {
        // Counting in months carries across a year's end: December 2023 to February 2024 is 24290
        // - 24288 + 1 = 3 columns.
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
    // Widened before multiplying, since 32767 * 32767 * 4 does not fit into 32 bits.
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
    if (pw >= ph) {
        w = int(double(zoom) * aw / 100);
        h = int(w * ph / pw);
        // A 400 x 300 picture on 1000 x 600 at 100 percent first gets 1000 x 750; that is too
        // high, so it becomes 800 x 600.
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

int AufsPapier(int v, int papier, int vorschau)
{
    if (vorschau <= 0)
        return 0;
    return int(double(papier) * v / vorschau);
}

QRect AufsPapier(const QRect& r, QSize papier, QSize vorschau)
{
    const int l = AufsPapier(r.x(), papier.width(), vorschau.width());
    const int t = AufsPapier(r.y(), papier.height(), vorschau.height());
    // Edges are scaled instead of the width, so rectangles that touch on the preview still touch
    // on paper after truncation. From 4 to 10 pixels, x 1 with width 1 runs from 2 to 5.
    const int rechts = AufsPapier(r.x() + r.width(), papier.width(), vorschau.width());
    const int unten = AufsPapier(r.y() + r.height(), papier.height(), vorschau.height());
    return QRect(l, t, rechts - l, unten - t);
}
