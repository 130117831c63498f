// The head of a row: the month bar above the 1st of a month, the
// background in the day's colour with the marks of today, the selected day
// and a drop target, the separator line, and the day's own texts — week
// number and year digits, the moon phase, day number, weekday, month name
// and the day of the year — and the note symbol.

#include "daylist/tagesmaler_zeile.h"

#include "daylist/designqfarbe.h"
#include "model/designfarbe.h"
#include "model/namen.h"
#include "platform/datum.h"

namespace tagesmaler {

namespace {

// The lit part of the moon.
constexpr TColor kGelb = 0x00FFFF;
constexpr int kMondBreite = 15;

void Mond(Zeile& z)
{
    const int p = z.tag.mondphase;
    if (!z.d.EinzelTagInfos.ETI_Mond.B_Sichtbar || p < 0 || p > 3 || !z.o.mond[static_cast<std::size_t>(p)])
        return;
    z.O -= kMondBreite;
    const int x0 = z.R + z.O;
    const int y0 = z.T + 1;
    // The outline keeps the dark new moon and the dark halves visible on
    // dark backgrounds too.
    z.lw.stift(z.grau(z.symbole.rand));
    z.lw.pinselVoll(p == 2 ? kSchwarz : kGelb);
    z.lw.Ellipse(x0, y0, x0 + 13, y0 + 13);
    if (p == 1 || p == 3) {
        // Last quarter: the right half dark; first quarter: the left half.
        z.lw.pinselVoll(kSchwarz);
        z.lw.HalbeEllipse(x0, y0, x0 + 13, y0 + 13, p == 1);
        z.lw.stift(kSchwarz);
        z.lw.MoveTo(x0 + 6, y0);
        z.lw.LineTo(x0 + 6, y0 + 13);
    }
    z.lw.stift(kSchwarz);
    z.lw.pinselLeer();
}

// The left band of today and of the selected day: a horizontal gradient
// over 4 * VerlaufEinheit pixels; a marked row is filled with the selection
// colour right of it.
void Band(Zeile& z, TColor tagesfarbe, bool selektiert, bool heute, bool markiert)
{
    const NDTagGenerell& g = z.d.TagGenerell;
    const int breite = 4 * VerlaufEinheit;
    const TColor start = FarbeAufgeloest(heute ? z.grau(g.C_HeutemarkierungHG) : z.grau(tagesfarbe));
    // Today's band ends in the day colour lowered by 8 per channel, each
    // channel stopping at 0.
    const TColor ende = heute && !selektiert ? Abdunkeln(z.grau(tagesfarbe), 8) : FarbeAufgeloest(g.C_MarkierterTagHG);
    const double r0 = FarbeRot(start), g0 = FarbeGruen(start), b0 = FarbeBlau(start);
    const double dr = FarbeRot(ende) - r0, dg = FarbeGruen(ende) - g0, db = FarbeBlau(ende) - b0;
    for (int i = 0; i <= breite; ++i) {
        const double f = breite > 0 ? static_cast<double>(i) / breite : 0.0;
        z.lw.stift(FarbeAusRGB(static_cast<int>(r0 + f * dr), static_cast<int>(g0 + f * dg),
                               static_cast<int>(b0 + f * db)));
        z.lw.MoveTo(z.L + i, z.T);
        z.lw.LineTo(z.L + i, z.B);
    }
    if (markiert) {
        z.lw.pinselVoll(z.grau(g.C_MarkierterTagHG));
        z.lw.FillRect(z.L + breite, z.T, z.R, z.B);
    }
}

}  // namespace

Tagesart TagesartVon(const TTag& tag, const std::array<TColor, 40>& farben)
{
    Tagesart art{datum::ZuDatum(datum::Tag(tag.date)), 0, false, tag.feiertagstext, 0};
    art.wochentag = art.qd.dayOfWeek();
    int reihe = art.wochentag == 7   ? kTagesFarbenSonntag
                : art.wochentag == 6 ? kTagesFarbenSamstag
                                     : kTagesFarbenWochentag;
    // A leading "*" gives the day the Saturday colours, a "#" makes it a
    // holiday; both marks are not part of the text.
    QString& h = art.feiertagstext;
    if (h.startsWith(QLatin1Char('*'))) {
        h.remove(0, 1);
        reihe = kTagesFarbenSamstag;
    }
    if (h.startsWith(QLatin1Char('#'))) {
        h.remove(0, 1);
        reihe = kTagesFarbenFeiertag;
        art.feiertag = true;
    }
    art.tagesfarbe = farben[static_cast<std::size_t>(reihe + (art.qd.month() + 2) % 3)];
    return art;
}

void MonatsBalken(Zeile& z, const QDate& qd)
{
    if (!MitMonatsBalken(z.zc.ziel))
        return;
    const int hoehe = MonatsBalkenHoehe(z.datum, z.d);
    if (hoehe <= 0)
        return;
    const NDEinzelTagInfoListe& e = z.d.EinzelTagInfos;
    const TRechteck balken{z.L, z.T, z.R, z.T + hoehe};
    FarbVerlaufPinseln(z.lw.painter(), FarbeAufgeloest(z.grau(z.d.TagGenerell.C_MonatsUeberschriftsBalken)), 16,
                       AlsQRect(balken.Left, balken.Top, balken.Right, balken.Bottom));
    z.lw.pinselLeer();
    EinzelelementTexten(z.lw, e.ETI_MonatsUeberschrift, balken, 0, MonatsNamen[qd.month()], 0);
    EinzelelementTexten(z.lw, e.ETI_MonatsUeberschriftJahreszahl, balken, 0, QString::number(qd.year()), 0);
    z.T += hoehe;
}

namespace {

// The row under the pointer while an entry is dragged.
constexpr TColor kZiehZiel = 0x95D3F4;
// The frame of a marked row whose selected entry is on it.
constexpr TColor kRahmenEintragMarkiert = 0x4468FB;

// The colour of the line below a row: on the selected day, on Sundays, on
// the other days.
TColor Trennlinie(bool selektiert, int wochentag)
{
    return selektiert ? 0x89C7FE : wochentag == 7 ? 0x878787 : 0xBEBEBE;
}

}  // namespace

void Hintergrund(Zeile& z, const Tagesart& art, const ZeilenStatus& status)
{
    const MalOptionen& o = z.o;
    Leinwand& lw = z.lw;
    const TColor tagesfarbe = art.tagesfarbe;
    const int wochentag = art.wochentag;
    const bool selektiert = status.markiert && !o.ziehenAktiv;
    const bool heute = z.datum == o.heute;
    if (o.flacheHintergruende) {
        lw.stiftAus();
        lw.pinselVoll(z.grau(tagesfarbe));
        lw.FillRect(z.L, z.T, z.R, z.B);
    } else if (!selektiert) {
        FarbVerlaufPinseln(lw.painter(), FarbeAufgeloest(z.grau(tagesfarbe)), 16, AlsQRect(z.L, z.T, z.R, z.B));
    }
    if (selektiert || heute)
        Band(z, tagesfarbe, selektiert, heute, status.markiert);
    const int bandBreite = 4 * VerlaufEinheit;
    if (o.ziehenAktiv && status.ziehZiel) {
        lw.pinselVoll(z.grau(kZiehZiel));
        lw.FillRect(z.L + bandBreite, z.T, z.R, z.B);
    }
    lw.stift(z.grau(Trennlinie(selektiert, wochentag)));
    lw.MoveTo(z.L, z.B - 1);
    lw.LineTo(z.R, z.B - 1);

    lw.schriftFamilie(QStringLiteral("Verdana"));
    lw.pinselLeer();
    if (status.markiert && z.ausgewaehlt != nullptr) {
        lw.stift(z.grau(kRahmenEintragMarkiert), 2);
        lw.Rechteck(z.L + 1, z.T, z.R, z.B);
        lw.stift(kSchwarz);
    }
}

// Room the day of the year takes at the right edge.
constexpr int kTagImJahrBreite = 17;

void TagesTexte(Zeile& z, const Tagesart& art)
{
    const MalOptionen& o = z.o;
    const NDEinzelTagInfoListe& e = z.d.EinzelTagInfos;
    Leinwand& lw = z.lw;
    const QDate& qd = art.qd;
    const int wochentag = art.wochentag;
    const bool feiertag = art.feiertag;

    lw.pinselLeer();
    if (wochentag == 1) {
        if (o.jahreszahlen && e.ETI_WochenNummerJahr.B_Sichtbar)
            EinzelelementTexten(lw, e.ETI_WochenNummerJahr, {z.L, z.T, z.R, z.B}, z.O,
                                QStringLiteral("%1").arg(qd.year() % 100, 2, 10, QLatin1Char('0')), -900);
        if (o.kwNummern && e.ETI_WochenNummer.B_Sichtbar)
            EinzelelementTexten(lw, e.ETI_WochenNummer, {z.L, z.T, z.R, z.B}, z.O,
                                QString::number(qd.weekNumber()), 0);
    }

    Mond(z);

    const QString wochentagName = WochentagNamen[static_cast<std::size_t>(wochentag % 7 + 1)];
    const QString wochentagText = e.B_WochentagLangOderKurz ? wochentagName : wochentagName.left(2);
    const NDEinzelTagInfos& zahlElement = feiertag        ? e.ETI_TageszahlFt
                                          : wochentag == 7 ? e.ETI_TageszahlSo
                                          : wochentag == 6 ? e.ETI_TageszahlSa
                                                           : e.ETI_TageszahlMoFr;
    const NDEinzelTagInfos& nameElement = feiertag        ? e.ETI_WochentagFt
                                          : wochentag == 7 ? e.ETI_WochentagSo
                                          : wochentag == 6 ? e.ETI_WochentagSa
                                                           : e.ETI_WochentagMoFr;
    EinzelelementTexten(lw, zahlElement, {z.L, z.T, z.R, z.B}, 0, QString::number(qd.day()), 0);
    EinzelelementTexten(lw, nameElement, {z.L, z.T, z.R, z.B}, 0, wochentagText, 0);

    if (o.monatsnamen && e.ETI_Monatsname.B_Sichtbar)
        EinzelelementTexten(lw, e.ETI_Monatsname, {z.L, z.T, z.R, z.B}, 0,
                            e.ETI_Monatsname.I_NurAndeuten == 1 ? MonatsNamenKurz[qd.month()] : MonatsNamen[qd.month()],
                            0);

    lw.schriftFarbe(kSchwarz);
    lw.schriftGroesse(8);
    if (o.tagesnummern && e.ETI_TagImJahrNummer.B_Sichtbar && e.ETI_TagImJahrNummer.I_NurAndeuten == 1 && z.O >= -1) {
        EinzelelementTexten(lw, e.ETI_TagImJahrNummer, {z.L, z.T, z.R, z.B}, 0, QString::number(qd.dayOfYear()), 0);
        z.O -= kTagImJahrBreite;
    }
}

void Notizsymbol(Zeile& z)
{
    if (!z.tag.notizfileavailable)
        return;
    const int x = z.L + z.d.TagGenerell.I_NotizsymbolX;
    const int y = z.T + z.d.TagGenerell.I_NotizsymbolY;
    NotizSymbol(z.lw, x, y, z.o.grau);
    if (z.zc.treffer != nullptr)
        z.zc.treffer->eintragen(z.datum, nullptr, -1, TrefferZone::Notiz, QRect(x, y, 12, 15));
}

}  // namespace tagesmaler
