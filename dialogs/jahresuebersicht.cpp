/*
 * Draws twelve consecutive months as a grid of day cells and lets the user page through them,
 * magnify a day and jump to it. JUStartMonat determines the first column; RasterFuer turns it and
 * the window size into a JahresRaster, which painting and hit tests both use, so a click finds the
 * cell that was painted there. FormShow renders the grid into m_bild through
 * JahresUebersichtMalen, and paintEvent copies that picture to the screen. Keys and wheel go
 * through StartMonatSetzen, which limits the month, stores it in the year button and calls
 * FormShow. The mouse handlers share m_gedrueckt, m_gewaehlt and m_hoehen, which tie the magnified
 * strip to the day under the pointer.
 */
#include "dialogs/jahresuebersicht.h"

#include "daylist/hauptfensterseite.h"
#include "model/namen.h"
#include "daylist/designschrift.h"
#include "daylist/navigation.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler_anbindung.h"
#include "daylist/tageshoehe.h"
#include "daylist/zeichenhilfe.h"
#include "model/kalender.h"
#include "model/tagcache.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numeric>

// Holds 0, which is below kErsterStartMonat, until the window's constructor calls FormCreate.
int JUStartMonat = 0;
TFormJahresUebersicht* FormJahresUebersicht = nullptr;

namespace {

constexpr TColor kHintergrund = 0xC0C0C0;
constexpr TColor kKopfband = 0xA05628;
constexpr TColor kKopfAktuellerMonat = 0x005AAA;
constexpr TColor kKopfTrennlinie = 0xF0CAA6;
constexpr TColor kKopfSchrift = 0xFFFFFF;
constexpr TColor kHeuteRahmen = 0x4468FB;
constexpr TColor kDezemberLinie = 0x000000;
// Added on both sides of the strip: kLupenTagBreite 500 + 2 * 2 gives kLupenBildBreite 504, so
// these three must change together.
constexpr int kLupenRand = 2;
// The least room between a month's name and its year in the header.
constexpr int kKopfLuecke = 6;
constexpr int kKleinsteKopfSchrift = 6;
constexpr int kLupenRahmen = 5;
constexpr int kRadRaste = 120;
const QString kAbschnitt = QStringLiteral("FormJahresUebersicht");

// The day must exist in its month. The callers pass day 1, the month's last day or a day already
// compared with TageImMonat.
int Serial(int jahr, int monat, int tag)
{
    return datum::Tag(datum::AusDatum(QDate(jahr, monat, tag)));
}

// Old-form right and bottom of a QRect (the first pixel outside).
int Rechts(const QRect& r) { return r.x() + r.width(); }
int Unten(const QRect& r) { return r.y() + r.height(); }

}  // namespace

// Tries three forms from longest to shortest, so the result depends on the font set in lw: choose
// size and style before calling.
QString MonatsKopfText(const Leinwand& lw, int monat, int breite)
{
    const QString& name = MonatsNamen[static_cast<std::size_t>(monat)];
    if (lw.TextWidth(name) <= breite)
        return name;
    const QString& kurz = MonatsNamenKurz[static_cast<std::size_t>(monat)];
    // A month whose short name is already its full name is not an abbreviation and gets no full
    // stop.
    const QString mitPunkt = kurz == name ? kurz : kurz + QLatin1Char('.');
    if (lw.TextWidth(mitPunkt) <= breite)
        return mitPunkt;
    return lw.Gekuerzt(mitPunkt, breite);
}

namespace {

// Whether every month's short name fits beside its year in the current
// font size.
bool KurzformenPassen(Leinwand& lw, const JahresRaster& r)
{
    // Measures as KopfMalen paints, year in normal and name in bold type, with the same margins 5
    // and 3. At cw 40 the two texts may take 26 pixels together: 40 - 5 - 6 - 3. The font is left
    // bold on return.
    for (int c = 1; c <= 12; ++c) {
        lw.schriftStil(false, false, false, false);
        const int jahr = lw.TextWidth(JahresKopfText(r.jahr(c)));
        lw.schriftStil(true, false, false, false);
        const int name = lw.TextWidth(MonatsNamenKurz[static_cast<std::size_t>(r.monat(c))] + QLatin1Char('.'));
        if (5 + name + kKopfLuecke + jahr + 3 > r.cw)
            return false;
    }
    return true;
}

void KopfMalen(Leinwand& lw, const JahresRaster& r, const QDate& heute)
{
    lw.schriftFamilie(QStringLiteral("Arial"));
    // The header's size for the grid, smaller where even the short names
    // would not fit beside their years.
    int groesse = r.schriftGroesse();
    lw.schriftGroesse(groesse);
    // All columns share one size, so the tightest month decides for the whole header. The loop
    // stops at kKleinsteKopfSchrift even if texts still do not fit; MonatsKopfText then cuts the
    // names. A row height of 29 starts at 29 / 6 + 10 = 14.
    while (groesse > kKleinsteKopfSchrift && !KurzformenPassen(lw, r))
        lw.schriftGroesse(--groesse);
    lw.schriftFarbe(kKopfSchrift);
    for (int c = 0; c < 12; ++c) {
        const int m = r.monat(c + 1);
        const int j = r.jahr(c + 1);
        const int links = c * r.cw;
        if (m == heute.month() && j == heute.year()) {
            lw.stiftAus();
            lw.pinselVoll(kKopfAktuellerMonat);
            lw.FillRect(links, 0, links + r.cw, kJahresKopfHoehe);
        }
        lw.pinselLeer();
        lw.schriftStil(false, false, false, false);
        const QString jahr = JahresKopfText(j);
        const int jahrBreite = lw.TextWidth(jahr);
        // The year is right-aligned, 3 pixels before the column's end, and is measured first
        // because the name gets only the room it leaves.
        lw.TextOut((c + 1) * r.cw - 3 - jahrBreite, 6, jahr);
        lw.schriftStil(true, false, false, false);
        lw.TextOut(links + 5, 6, MonatsKopfText(lw, m, r.cw - 5 - 3 - jahrBreite - kKopfLuecke));
        // Drawn after the highlight, which would otherwise cover the line at the column's left
        // edge.
        lw.stift(kKopfTrennlinie, 2);
        lw.MoveTo(links, 0);
        lw.LineTo(links, kJahresKopfHoehe);
    }
}

}  // namespace

int JahresStartMonat(const QDate& heute)
{
    // March 2024 is 2024 * 12 + 2 = 24290; two months earlier is 24288, January 2024, so March
    // falls in column 3.
    return StartMonatBegrenzt(heute.year() * 12 + heute.month() - 1 - 2);
}

int StartMonatBegrenzt(int m)
{
    return std::clamp(m, kErsterStartMonat, kLetzterStartMonat);
}

int JahresRaster::monat(int spalte) const
{
    // Counting months from 0 lets the remainder give the month directly: with ersterMonat 24288,
    // column 12 is 24299, and 24299 % 12 + 1 = 12.
    return (ersterMonat + spalte - 1) % 12 + 1;
}

int JahresRaster::jahr(int spalte) const
{
    // Columns may cross into the next year. Starting at 24290 (March 2024), column 11 is 24300,
    // which gives 2025.
    return (ersterMonat + spalte - 1) / 12;
}

JahresRaster RasterFuer(const QSize& client, int startMonat)
{
    JahresRaster r;
    // Both divisions round down, and the rest stays background at the right and bottom edges. A
    // client area of 1584 x 962 gives cw 132 and rh 927 / 31 = 29, with 28 pixels left below the
    // last row. Negative sizes count as 0.
    r.cw = std::max(client.width(), 0) / 12;
    r.rh = std::max(client.height() - kJahresKopfHoehe, 0) / 31;
    r.ersterMonat = StartMonatBegrenzt(startMonat);
    r.hoehe = client.height();
    return r;
}

QRect ZellenRechteck(const JahresRaster& r, int spalte, int tag)
{
    const int c = spalte - 1;
    // The right edge stops one pixel before the next column, which leaves a line of background
    // between months. With cw 132 and rh 29, day 3 of column 2 has the edges 132, 93, 263 and 122.
    return AlsQRect(c * r.cw, (tag - 1) * r.rh + kJahresKopfHoehe, (c + 1) * r.cw - 1,
                    tag * r.rh + kJahresKopfHoehe);
}

std::optional<int> SpalteAn(const JahresRaster& r, int x)
{
    if (r.cw <= 0)
        return std::nullopt;
    return std::clamp(x / r.cw + 1, 1, 12);
}

std::optional<JahresZelle> ZelleAn(const JahresRaster& r, const QPoint& p)
{
    const std::optional<int> spalte = SpalteAn(r, p.x());
    // Points in the header band are no day, also those less than a row
    // above the first row.
    if (!spalte || r.rh <= 0 || p.y() < kJahresKopfHoehe)
        return std::nullopt;
    const int y = p.y() - kJahresKopfHoehe;
    const int zeile = y / r.rh + 1;
    const int monat = r.monat(*spalte);
    const int jahr = r.jahr(*spalte);
    // Rejects the empty cells below short months as well as the pixels left under row 31, which
    // give row 32.
    if (zeile > TageImMonat(monat, jahr))
        return std::nullopt;
    JahresZelle z;
    z.spalte = *spalte;
    z.zeile = zeile;
    z.datum = Serial(jahr, monat, zeile);
    // At rh 29 a point 65 pixels below the header lies in row 3, and its share is (65 - 58) / 29,
    // about 0.24.
    z.anteil = double(y - (zeile - 1) * r.rh) / r.rh;
    return z;
}

QString FeiertageDesTages(int datum)
{
    const TagPtr tag = GetTag(datum);
    QStringList namen;
    QString text = tag->feiertagstext;
    // Strips any run of leading marks in whatever order; the same characters further inside the
    // text stay.
    while (text.startsWith(QLatin1Char('*')) || text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    if (!text.isEmpty())
        namen << text;
    // Entries hidden by showThisT are left out.
    for (const TerminPtr& t : tag->termine)
        if (t->Typ == TypFeiertag && showThisT(*t))
            namen << t->Text;
    return namen.join(QLatin1Char('\n'));
}

QString JahresKopfText(int jahr)
{
    // The remainder is padded to two digits, so 2007 becomes '07 and not '7.
    if (jahr >= 1000 && jahr <= 9999)
        return QLatin1Char('\'') + QStringLiteral("%1").arg(jahr % 100, 2, 10, QLatin1Char('0'));
    return QString::number(jahr);
}

int LupenLinks(const JahresRaster& r, int spalte)
{
    // Leaves half a column between the pointer's column and the strip. At cw 132, column 3 ends at
    // 396 and the strip starts at 462; for column 9, starting at 1056, it starts at 1056 - 500 -
    // 66 = 490.
    if (spalte < 7)
        return (spalte - 1) * r.cw + r.cw + r.cw / 2;
    return (spalte - 1) * r.cw - kLupenTagBreite - r.cw / 2;
}

int LupenOben(int y, const std::array<int, 5>& h, double anteil, int clientHoehe)
{
    // Goes up from the pointer by the two days above, the share of the middle day and the margin.
    // With all heights 40, y 300 and anteil 0.25 the top is 300 - 80 - 10 - 2 = 208, so the middle
    // day starts at 290 and the pointer is 10 pixels into it.
    const int oben = y - h[0] - h[1] - static_cast<int>(std::floor(anteil * h[2])) - kLupenRand;
    // The limit at 0 is applied last: a strip taller than the client area keeps its top visible
    // and loses its lower end.
    return std::max(0, std::min(oben, clientHoehe - LupenBildHoehe(h)));
}

std::array<int, 5> LupenHoehen(int datum)
{
    std::array<int, 5> h{};
    for (int i = 0; i < 5; ++i)
        h[static_cast<std::size_t>(i)] = GetTagHoehe(datum - 2 + i, false, AktuellesDesign);
    return h;
}

int LupenBildHoehe(const std::array<int, 5>& h)
{
    return std::accumulate(h.begin(), h.end(), 0) + 2 * kLupenRand;
}

void JahresUebersichtMalen(QPainter& p, const QSize& client, int startMonat, const MalOptionen& optionen,
                           const GesamtDesign& design)
{
    p.save();
    Leinwand lw(p);
    const JahresRaster r = RasterFuer(client, startMonat);
    lw.stiftAus();
    lw.pinselVoll(kHintergrund);
    lw.FillRect(0, 0, client.width(), client.height());
    lw.pinselVoll(kKopfband);
    lw.FillRect(0, 0, client.width(), kJahresKopfHoehe);
    // Without a column width there is no header to draw either; without a row height, further
    // down, the header still appears. Each early return has to undo the save above.
    if (r.cw <= 0) {
        p.restore();
        return;
    }
    KopfMalen(lw, r, datum::ZuDatum(optionen.heute));
    if (r.rh <= 0) {
        p.restore();
        return;
    }

    const int erster = Serial(r.jahr(1), r.monat(1), 1);
    const int letzter = Serial(r.jahr(12), r.monat(12), TageImMonat(r.monat(12), r.jahr(12)));
    // Bars of entries that run over several days place their texts by the
    // cells of the days they cover.
    const auto zeilenRechteck = [&r, erster, letzter](int tag) -> std::optional<QRect> {
        if (tag < erster || tag > letzter)
            return std::nullopt;
        const QDate d = datum::ZuDatum(tag);
        return ZellenRechteck(r, d.year() * 12 + d.month() - 1 - r.ersterMonat + 1, d.day());
    };
    ZeichenCanvas zc{p, Zeichenziel::Jahresuebersicht, design, optionen, nullptr, zeilenRechteck, erster, {}};
    // Stays empty when today is not among the months shown, and then no frame is drawn.
    std::optional<QRect> heute;
    for (int spalte = 1; spalte <= 12; ++spalte) {
        const int monat = r.monat(spalte);
        const int jahr = r.jahr(spalte);
        for (int k = 1; k <= TageImMonat(monat, jahr); ++k) {
            const QRect zelle = ZellenRechteck(r, spalte, k);
            const int tag = Serial(jahr, monat, k);
            // The cells lie side by side: nothing of a day reaches into its
            // neighbours.
            p.save();
            p.setClipRect(zelle);
            CDrawItem(zc, tag, zelle, ZeilenStatus{});
            p.restore();
            if (tag == optionen.heute)
                heute = zelle;
        }
    }

    // The marks go on top of all cells, so no later cell covers part of them.
    lw.pinselLeer();
    for (int spalte = 1; spalte <= 12; ++spalte) {
        if (r.monat(spalte) != 12)
            continue;
        lw.stift(kDezemberLinie, 2);
        for (int k = 1; k <= 31; ++k) {
            const QRect zelle = ZellenRechteck(r, spalte, k);
            // Each piece reaches one pixel beyond its cell at both ends, so the 31 pieces join
            // into one unbroken line.
            lw.MoveTo(Rechts(zelle) - 1, zelle.y() - 1);
            lw.LineTo(Rechts(zelle) - 1, Unten(zelle) + 1);
        }
    }
    if (heute) {
        lw.stift(kHeuteRahmen, 2);
        lw.Rechteck(heute->x() - 1, heute->y() - 1, Rechts(*heute), Unten(*heute) - 1);
    }
    p.restore();
}

QImage LupenBildMalen(int datum, const std::array<int, 5>& h, const MalOptionen& optionen,
                      const GesamtDesign& design, qreal pixelVerhaeltnis)
{
    const QSize groesse(kLupenBildBreite, LupenBildHoehe(h));
    QImage bild = Malbild(groesse, pixelVerhaeltnis);
    QPainter p(&bild);
    ZeichenCanvas zc{p, Zeichenziel::Jahresvorschau, design, optionen, nullptr, {}, datum - 2, {}};
    int oben = kLupenRand;
    for (int i = 0; i < 5; ++i) {
        const int hoehe = h[static_cast<std::size_t>(i)];
        // Index 2 is the chosen day and the only one marked. The heights must come from
        // LupenHoehen for the same datum, or days and rows would not match.
        CDrawItem(zc, datum - 2 + i, QRect(kLupenRand, oben, kLupenTagBreite, hoehe), ZeilenStatus{i == 2, false});
        oben += hoehe;
    }
    Leinwand lw(p);
    lw.pinselLeer();
    // Drawn last and wider than the margin, so the frame also covers the outermost pixels of the
    // days.
    lw.stift(kHeuteRahmen, kLupenRahmen);
    lw.Rechteck(0, 0, groesse.width(), groesse.height());
    p.end();
    return bild;
}

TFormJahresUebersicht::TFormJahresUebersicht(IniSpeicher* speicher, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_speicher(speicher)
{
    setObjectName(QStringLiteral("FormJahresUebersicht"));
    setWindowTitle(QStringLiteral("Taviro Jahresübersicht"));
    // Qt then does not clear the background before a paint, which requires paintEvent to cover the
    // whole window, as m_bild does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kJahresMindestGroesse);
    QSize groesse(1584, 962);
    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(schirm->availableGeometry().size()).expandedTo(kJahresMindestGroesse);
    resize(groesse);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The window keeps the pointer's moves while the strip lies under it.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image1->hide();
    FormCreate();
}

void TFormJahresUebersicht::FormCreate()
{
    // Overwrites the global start month; a month kept in the year button comes back only in
    // BtnJahresUebersichtClick.
    JUStartMonat = JahresStartMonat(datum::ZuDatum(datum::HeuteSerial()));
}

void TFormJahresUebersicht::FormShow()
{
    // Set even while hidden, so that the grid follows every change of size or month.
    m_raster = RasterFuer(size(), JUStartMonat);
    if (!isVisible()) {
        // Rebuilt at the next show.
        m_bild = QImage();
        return;
    }
    // Painted at the screen's device pixels, so that a scaled screen shows
    // it as sharp as an unscaled one.
    m_bild = Malbild(size(), devicePixelRatioF());
    {
        // The inner block ends the painter before the finished picture is used.
        QPainter p(&m_bild);
        JahresUebersichtMalen(p, size(), JUStartMonat, MalOptionenAusEinstellungen(), JahresuebersichtDesign);
    }
    update();
}

void TFormJahresUebersicht::StartMonatSetzen(int m)
{
    JUStartMonat = StartMonatBegrenzt(m);
    // BtnJahresUebersichtClick reads this Tag when the overview is opened, so a month set only in
    // JUStartMonat would be replaced there.
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->BtnJUe != nullptr)
        TagSetzen(Hauptfensterseite()->BtnJUe, JUStartMonat);
    FormShow();
}

bool TFormJahresUebersicht::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_F1:
        if (HilfeOeffnen)
            HilfeOeffnen(kHilfeWischen);
        // F1 counts as used even when no HilfeOeffnen is set.
        return true;
    case Qt::Key_F5:
        StartMonatSetzen(JahresStartMonat(datum::ZuDatum(datum::HeuteSerial())));
        return true;
    case Qt::Key_PageUp:
        StartMonatSetzen(JUStartMonat - 12);
        return true;
    case Qt::Key_PageDown:
        StartMonatSetzen(JUStartMonat + 12);
        return true;
    case Qt::Key_Left:
        StartMonatSetzen(JUStartMonat - 1);
        return true;
    case Qt::Key_Right:
        StartMonatSetzen(JUStartMonat + 1);
        return true;
    default:
        return false;
    }
}

void TFormJahresUebersicht::FormMouseWheel(int schritte)
{
    // Parts of a notch arrive here as 0 and must not trigger a costly rebuild of the picture.
    if (schritte != 0)
        StartMonatSetzen(JUStartMonat + schritte);
}

void TFormJahresUebersicht::FormMouseDown(const QPoint& p)
{
    // Must be set before the call, since FormMouseMove does nothing while no button is held.
    m_gedrueckt = true;
    FormMouseMove(p);
}

void TFormJahresUebersicht::FormMouseMove(const QPoint& p)
{
    if (!m_gedrueckt)
        return;
    const std::optional<int> spalte = SpalteAn(m_raster, p.x());
    if (!spalte)
        return;
    // Happens before the day is looked up: over the header or below a month's end the strip still
    // changes column but keeps its last day and height.
    Image1->move(LupenLinks(m_raster, *spalte), Image1->y());
    const std::optional<JahresZelle> zelle = ZelleAn(m_raster, p);
    if (!zelle)
        return;
    // An empty m_gewaehlt differs from every day, so the first press always builds a strip. Moves
    // within one day reuse the picture and only shift it.
    if (m_gewaehlt != zelle->datum) {
        m_gewaehlt = zelle->datum;
        // Needed by LupenBildMalen and by LupenOben below, so it has to be renewed together with
        // the chosen day.
        m_hoehen = LupenHoehen(zelle->datum);
        const QImage bild = LupenBildMalen(zelle->datum, m_hoehen, MalOptionenAusEinstellungen(), AktuellesDesign,
                                           devicePixelRatioF());
        Image1->setPixmap(QPixmap::fromImage(bild));
        // The picture's size in layout pixels; at a device pixel ratio of 2 its raw size would be
        // twice as large.
        Image1->resize(bild.deviceIndependentSize().toSize());
    }
    Image1->move(Image1->x(), LupenOben(p.y(), m_hoehen, zelle->anteil, height()));
    Image1->show();
    Image1->raise();
}

void TFormJahresUebersicht::FormMouseUp()
{
    m_gedrueckt = false;
    Image1->hide();
}

void TFormJahresUebersicht::FormDblClick()
{
    m_gedrueckt = false;
    Image1->hide();
    if (m_gewaehlt)
        JumpToDate(*m_gewaehlt);
    close();
}

void TFormJahresUebersicht::paintEvent(QPaintEvent*)
{
    // Catches a change of the device pixel ratio, for example on another screen, which need not
    // come with a resize.
    if (m_bild.deviceIndependentSize().toSize() != size() || m_bild.devicePixelRatio() != devicePixelRatioF())
        FormShow();
    QPainter p(this);
    p.drawImage(0, 0, m_bild);
}

void TFormJahresUebersicht::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    FormShow();
}

void TFormJahresUebersicht::showEvent(QShowEvent* e)
{
    if (!m_lageGelesen && m_speicher != nullptr) {
        if (const auto lage = m_speicher->FensterlageLesen(kAbschnitt))
            setGeometry(lage->rechteck);
    }
    // Set even if nothing was stored: the place is read for the first show only, and later shows
    // keep where the user left the window.
    m_lageGelesen = true;
    QWidget::showEvent(e);
    // Builds the picture here because FormShow drops it while the window is hidden.
    FormShow();
}

void TFormJahresUebersicht::closeEvent(QCloseEvent* e)
{
    // Closing with a button held, by Esc for instance, would otherwise leave the strip and
    // m_gedrueckt set for the next show.
    FormMouseUp();
    if (m_speicher != nullptr)
        m_speicher->FensterlageSchreiben(kAbschnitt, {geometry(), isMaximized() ? 2 : 0});
    e->accept();
}

void TFormJahresUebersicht::keyPressEvent(QKeyEvent* e)
{
    if (FormKeyDown(e->key()))
        e->accept();
    else
        QWidget::keyPressEvent(e);
}

void TFormJahresUebersicht::wheelEvent(QWheelEvent* e)
{
    // Fine-grained wheels and touch pads send parts of a notch; whole
    // notches count, the rest waits for the next event.
    m_radRest += e->angleDelta().y();
    // Three events of 50 add up to 150: one notch is taken and 30 remain. The division rounds
    // towards zero, so turning the other way works alike with a negative rest.
    const int raste = m_radRest / kRadRaste;
    m_radRest -= raste * kRadRaste;
    // Qt reports turning away from the user as positive, FormMouseWheel expects the opposite.
    FormMouseWheel(-raste);
    e->accept();
}

void TFormJahresUebersicht::mousePressEvent(QMouseEvent* e)
{
    FormMouseDown(e->position().toPoint());
}

bool TFormJahresUebersicht::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QWidget::event(e);
    const auto* hilfe = static_cast<QHelpEvent*>(e);
    const std::optional<JahresZelle> zelle = ZelleAn(m_raster, hilfe->pos());
    const QString namen = zelle ? FeiertageDesTages(zelle->datum) : QString();
    if (namen.isEmpty()) {
        // Without a holiday, a tip still open from another day has to go.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    // As plain text: the names are escaped into a preformatted paragraph.
    QToolTip::showText(hilfe->globalPos(),
                       QStringLiteral("<p style='white-space:pre'>") + namen.toHtmlEscaped() + QStringLiteral("</p>"),
                       this);
    return true;
}

void TFormJahresUebersicht::mouseMoveEvent(QMouseEvent* e)
{
    // Mouse tracking is not switched on, so Qt sends moves only while a button is held.
    FormMouseMove(e->position().toPoint());
}

void TFormJahresUebersicht::mouseReleaseEvent(QMouseEvent*)
{
    FormMouseUp();
}

void TFormJahresUebersicht::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The double click takes the place of the second press.
    FormMouseDown(e->position().toPoint());
    FormDblClick();
}

void BtnJahresUebersichtClick()
{
    if (FormJahresUebersicht == nullptr)
        return;
    // A Tag of 0 means no month was kept; the start month computed by FormCreate then stays.
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->BtnJUe != nullptr && TagVon(Hauptfensterseite()->BtnJUe) > 0)
        JUStartMonat = StartMonatBegrenzt(TagVon(Hauptfensterseite()->BtnJUe));
    // Asked before show(), because showing a visible window sends no show event; only then is the
    // rebuild needed here. A hidden window rebuilds in showEvent.
    const bool warSichtbar = FormJahresUebersicht->isVisible();
    FormJahresUebersicht->show();
    if (warSichtbar)
        FormJahresUebersicht->FormShow();
    FormJahresUebersicht->raise();
    FormJahresUebersicht->activateWindow();
}

bool JahresUebersichtSichtbar()
{
    return FormJahresUebersicht != nullptr && FormJahresUebersicht->isVisible();
}

void JahresUebersichtNeuZeichnen()
{
    // For a hidden window this only drops the picture, so frequent changes of entries cost little
    // while the overview is closed.
    if (FormJahresUebersicht != nullptr)
        FormJahresUebersicht->FormShow();
}

void JahresUebersichtEinrichten()
{
    if (Hauptfensterseite() == nullptr || FormJahresUebersicht == nullptr)
        return;
    // With the window as context object, Qt removes both connections when it is destroyed. A
    // second call would connect everything twice.
    QObject::connect(Hauptfensterseite()->BtnJUe, &QToolButton::clicked, FormJahresUebersicht, [] { BtnJahresUebersichtClick(); });
    // Entries changed: the days of the overview follow.
    QObject::connect(Hauptfensterseite()->C, &TagesListe::neuGefuellt, FormJahresUebersicht, [] { JahresUebersichtNeuZeichnen(); });
}
