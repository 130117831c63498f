/*
 * Draws the year strip beside the day list and keeps it in step with the list.
 * MonatsleisteEinrichten hangs event filters on the strip and on the scroll box; a paint event
 * then collects the current state with AktuellesMonatsleistenBild and hands it to
 * MonatsleisteMalen. Scrolling the list or resizing the box just asks for a repaint through
 * drawQuickMonate, so no picture is stored between paints. MonatAn and LeistenPosition convert
 * between heights on the strip and months or days.
 */
#include "daylist/monatsleiste.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/zeichenhilfe.h"
#include "model/namen.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace {

// Red is the low byte: kBand is red 0x74, green 0x9F, blue 0xE0, a light blue, and kSicht is a
// dark blue.
constexpr TColor kGrund = 0xEDE7E7;
constexpr TColor kBand = 0xE09F74;
constexpr TColor kTrenner = 0xC0C0C0;
constexpr TColor kSicht = 0x800000;
constexpr TColor kWeiss = 0xFFFFFF;
constexpr TColor kSchwarz = 0x000000;
constexpr int kBildHoehe = 2000;

// Paints the strip it sits on and hands its presses on.
class Leistenfilter : public QObject {
public:
    Leistenfilter(QWidget* leiste, void (*klick)(Qt::MouseButton, const QPoint&))
        : QObject(leiste), m_klick(klick)
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Paint) {
            QPainter p(w);
            MonatsleisteMalen(p, AktuellesMonatsleistenBild());
            // True ends the event here; otherwise the strip's own paint handler would run as well.
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress && m_klick != nullptr) {
            const auto* m = static_cast<QMouseEvent*>(e);
            m_klick(m->button(), m->position().toPoint());
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    void (*m_klick)(Qt::MouseButton, const QPoint&);
};

// Repaints the strip when the scroll box (its height H) changes size.
class Groessenfilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            drawQuickMonate();
        // The event is passed on, because the scroll box still has to lay itself out for the new
        // size.
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

int MonatAn(int y, int hoehe)
{
    if (hoehe <= 0)
        return 1;
    // With a height of 600, y = 300 gives 6 + 1, July. The clamp catches presses below the scroll
    // box's height, since the strip itself is taller.
    return std::clamp(int(double(y) / hoehe * 12) + 1, 1, 12);
}

int LeistenPosition(int d, int hoehe)
{
    const QDate tag = datum::ZuDatum(double(d));
    // The + 1 makes 1 January day 1. For 1 February this is 31 + 1 = 32, which on a height of 600
    // lands at 52.
    const int tagImJahr = d - datum::Tag(datum::AusDatum(QDate(tag.year(), 1, 1))) + 1;
    return int(double(tagImJahr) / 365 * hoehe);
}

void MonatsleisteMalen(QPainter& p, const MonatsleistenBild& bild)
{
    Leinwand lw(p);
    const int H = bild.hoehe;
    const int W = bild.breite;
    const int b = H / 12;

    lw.stiftAus();
    lw.pinselVoll(kGrund);
    lw.FillRect(0, 0, W, kBildHoehe);

    lw.schriftFamilie(QStringLiteral("Tahoma"));
    lw.schriftGroesse(7);
    lw.drehung(900);
    for (int m = 1; m <= 12; ++m) {
        const bool hervor = m == bild.monat;
        lw.pinselVoll(hervor ? kBand : kGrund);
        if (hervor)
            lw.FillRect(0, b * (m - 1), W, b * m);
        lw.schriftStil(hervor, false, false, false);
        lw.schriftFarbe(hervor ? kWeiss : kSchwarz);
        // The turned text runs upwards from its starting point, so it starts near the band's lower
        // edge: at height 600 March begins at y = 147.
        lw.TextOut(-1, b * m - 3, MonatsNamen[std::size_t(m)].left(3));
    }

    // Drawn after the bands, as the highlighted band's fill would otherwise cover the line at its
    // top.
    lw.pinselVoll(kTrenner);
    for (int i = 0; i <= 12; ++i)
        lw.FillRect(1, b * i, W - 1, b * i + 1);

    lw.stift(kSicht);
    const int von = LeistenPosition(bild.sichtVon, H);
    const int bis = LeistenPosition(bild.sichtBis, H);
    if (datum::ZuDatum(double(bild.sichtVon)).year() == datum::ZuDatum(double(bild.sichtBis)).year()) {
        for (int x : {0, W - 1}) {
            lw.MoveTo(x, von);
            lw.LineTo(x, bis);
        }
        return;
    }
    // The view runs over the turn of the year, so the marks wrap. At height 600, 15 December to 14
    // January gives 573 and 23: lines from 0 to 23 and from 573 to 599.
    const int oben = std::min(von, bis);
    const int unten = std::max(von, bis);
    for (int x : {0, W - 1}) {
        lw.MoveTo(x, 0);
        lw.LineTo(x, oben);
        lw.MoveTo(x, unten);
        lw.LineTo(x, H - 1);
    }
}

MonatsleistenBild AktuellesMonatsleistenBild()
{
    MonatsleistenBild bild;
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->ScrollBox1 == nullptr || Hauptfensterseite()->C == nullptr)
        return bild;
    bild.hoehe = Hauptfensterseite()->ScrollBox1->height();
    bild.breite = Hauptfensterseite()->ScrollBox1->width();
    bild.monat = Hauptfensterseite()->QuickMonate != nullptr ? TagVon(Hauptfensterseite()->QuickMonate) : 0;
    const TagesListe& C = *Hauptfensterseite()->C;
    const int t = C.topIndex();
    // The last visible row is capped at the list's last item, and the outer max keeps it from
    // falling above the top row when the list is empty.
    const int u = std::max(t, std::min(t + C.sichtbareAnzahl() - 1, C.count() - 1));
    bild.sichtVon = ItemDatum(t);
    bild.sichtBis = ItemDatum(u);
    return bild;
}

void MonatsleisteEinrichten(void (*klick)(Qt::MouseButton, const QPoint&))
{
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->QuickMonate == nullptr)
        return;
    // Both filters are children of the widget they watch, so Qt deletes them together with it.
    Hauptfensterseite()->QuickMonate->installEventFilter(new Leistenfilter(Hauptfensterseite()->QuickMonate, klick));
    if (Hauptfensterseite()->ScrollBox1 != nullptr)
        Hauptfensterseite()->ScrollBox1->installEventFilter(new Groessenfilter(Hauptfensterseite()->ScrollBox1));
    if (Hauptfensterseite()->C != nullptr)
        QObject::connect(Hauptfensterseite()->C, &TagesListe::topIndexGeaendert, Hauptfensterseite()->QuickMonate, [] { drawQuickMonate(); });
}

void drawQuickMonate()
{
    // update() only queues a paint, so several requests in a row end in one repaint.
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->QuickMonate != nullptr)
        Hauptfensterseite()->QuickMonate->update();
}
