#pragma once
// Shared pieces of the painter tests: a small design, days built by hand, a
// 96-dpi image to paint on and pixel reading in colour values.

#include "daylist/tagesmaler.h"
#include "model/design.h"
#include "model/termin.h"
#include "platform/datum.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <array>
#include <memory>

namespace malertest {

inline TFont2 Schrift(int size = 8, TColor farbe = 0x000000)
{
    TFont2 f;
    f.name = QStringLiteral("DejaVu Sans");
    f.size = size;
    f.color = farbe;
    return f;
}

// A design with distinct day colours, every day text hidden and every entry
// kind shown at the left edge of its rectangle.
inline GesamtDesign Grunddesign()
{
    GesamtDesign d;
    NDTagGenerell& g = d.TagGenerell;
    g.I_Standardhoehe = 40;
    g.I_MonatsUeberschriftsBalkenHoehe = 18;
    g.I_NotizsymbolX = 30;
    g.I_NotizsymbolY = 2;
    g.C_Wochentag = 0xF0F0F0;
    g.C_Wochentag2 = 0xE8F0F0;
    g.C_Wochentag3 = 0xF0E8F0;
    g.C_Samstag = g.C_Samstag2 = g.C_Samstag3 = 0xD0F0D0;
    g.C_Sonntag = g.C_Sonntag2 = g.C_Sonntag3 = 0xD0D0F0;
    g.C_Feiertag = g.C_Feiertag2 = g.C_Feiertag3 = 0xC0C0FF;
    g.C_MonatsUeberschriftsBalken = 0x808080;
    g.C_HeutemarkierungHG = 0x00FFFF;
    g.C_MarkierterTagHG = 0xFFC080;

    auto eintrag = [](NDTermineInfos& t) {
        t.B_Sichtbar = true;
        t.I_randX = 0;
        t.I_randY = 2;
        t.I_AbstandZumNaechsten = 14;
        t.I_AbstandZumNaechstenSpalteZeile = 100;
        t.F_Font = Schrift(8, 0x000000);
        t.F_FontMarkiert = Schrift(8, 0x000000);
    };
    eintrag(d.TermineInfos.TI_NormaleTermine);
    eintrag(d.TermineInfos.TI_JaehrlicheTermine);
    eintrag(d.TermineInfos.TI_Serientermine);
    d.TermineInfos.MTI_MehrtaegigeTermine.I_BalkenBreite = 20;
    d.TermineInfos.MTI_MehrtaegigeTermine.I_randX = 0;
    d.TermineInfos.MTI_MehrtaegigeTermine.I_AbstandZumNaechsten = 0;
    d.TermineInfos.MTI_MehrtaegigeTermine.I_NurAndeuten = 1;
    d.TermineInfos.MTI_MehrtaegigeTermine.F_Font = Schrift(7);
    d.TermineInfos.MTI_Tagesfarben.I_BalkenBreite = 6;
    d.TermineInfos.MTI_Tagesfarben.F_Font = Schrift(7);
    d.EinzelTagInfos.ETI_BerechneteFeiertage.F_Font = Schrift(8, 0x800000);
    d.EinzelTagInfos.ETI_BerechneteFeiertage.I_NurAndeuten = 0;
    return d;
}

// Keeps AktuellesDesign and TagesFarben as they were before a test.
class DesignSicherung {
public:
    DesignSicherung()
        : m_design(AktuellesDesign)
        , m_farben(TagesFarben)
    {
    }
    ~DesignSicherung()
    {
        AktuellesDesign = m_design;
        TagesFarben = m_farben;
    }
    DesignSicherung(const DesignSicherung&) = delete;
    DesignSicherung& operator=(const DesignSicherung&) = delete;

private:
    GesamtDesign m_design;
    std::array<TColor, 40> m_farben;
};

// TagesFarben as the design gives them.
inline void FarbenUebernehmen(const GesamtDesign& d)
{
    AktuellesDesign = d;
    TagesFarbenUebernehmen();
}

inline int Serial(const QDate& d)
{
    return static_cast<int>(datum::AusDatum(d));
}

inline TagPtr Tag(const QDate& d, std::vector<TerminPtr> termine = {})
{
    auto t = std::make_shared<TTag>();
    t->date = Serial(d);
    t->termine = std::move(termine);
    t->mondphase = -1;
    return t;
}

inline TerminPtr Termin(int typ, const QString& text, double von, double bis = 0)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->Text = text;
    t->DatumZeit = von;
    t->DatumZeitEnde = bis;
    t->Rev = 1;
    return t;
}

inline QImage Bild(int breite, int hoehe)
{
    QImage img(breite, hoehe, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    return img;
}

// The pixel at x, y as a colour value 0x00BBGGRR.
inline TColor Px(const QImage& img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

// Number of pixels of colour c inside r.
inline int Anzahl(const QImage& img, const QRect& r, TColor c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Px(img, x, y) == c)
                ++n;
    return n;
}

// Options that show everything and mark no day as today.
inline MalOptionen Optionen()
{
    MalOptionen o;
    o.heute = -1;
    return o;
}

// Paints day into row of img and returns the image.
inline void Malen(QImage& img, const GesamtDesign& d, const TagPtr& tag, const QRect& zeile,
                  const MalOptionen& o = Optionen(), ZeilenStatus status = {},
                  Zeichenziel ziel = Zeichenziel::Druck, Trefferkarte* karte = nullptr)
{
    QPainter p(&img);
    ZeichenCanvas zc{p, ziel, d, o, karte, {}, 0, {}};
    CDrawItem(zc, tag, zeile, status);
}

}  // namespace malertest
