/*
 * Decides which entries of a day are visible and turns them into a row height. SichtschalterLesen
 * takes a snapshot of the tool bar toggles, showThisT filters with it, Belegung counts the lines
 * that remain and TagHoehe converts them to pixels. The overloads without a snapshot read the tool
 * bar anew on every call, so loops over entries should pass one snapshot along.
 */
#include "daylist/tageshoehe.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "model/tagcache.h"
#include "platform/datum.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kHoechsteZeilenhoehe = 255;

bool gedrueckt(const QToolButton* b)
{
    // A button that does not exist counts as pressed, so its entries stay shown.
    return b == nullptr || b->isChecked();
}

}  // namespace

Sichtschalter SichtschalterLesen()
{
    Sichtschalter s;
    if (Hauptfensterseite() == nullptr)
        return s;
    s.ShowN = gedrueckt(Hauptfensterseite()->ShowN);
    s.ShowR = gedrueckt(Hauptfensterseite()->ShowR);
    s.ShowG = gedrueckt(Hauptfensterseite()->ShowG);
    s.ShowB = gedrueckt(Hauptfensterseite()->ShowB);
    s.ShowY = gedrueckt(Hauptfensterseite()->ShowY);
    s.ShowJ = gedrueckt(Hauptfensterseite()->ShowJ);
    s.ShowM = gedrueckt(Hauptfensterseite()->ShowM);
    s.ShowST = gedrueckt(Hauptfensterseite()->ShowST);
    if (Hauptfensterseite()->PopKat != nullptr) {
        const QList<QAction*> punkte = Hauptfensterseite()->PopKat->actions();
        s.PopKat.reserve(static_cast<std::size_t>(punkte.size()));
        for (const QAction* a : punkte)
            s.PopKat.push_back(a->isChecked());
    }
    return s;
}

bool KatAktiviert(const Sichtschalter& s, int i)
{
    switch (i) {
    case 0: return s.ShowN;
    case 1: return s.ShowR;
    case 2: return s.ShowG;
    case 3: return s.ShowB;
    case 4: return s.ShowY;
    default: break;
    }
    // For i below 5 the cast wraps to a huge number; the test i >= 5 has to stay beside the size
    // check, and such an i falls through to shown.
    const auto punkt = static_cast<std::size_t>(i - 5);
    if (i >= 5 && punkt < s.PopKat.size())
        return s.PopKat[punkt];
    return true;
}

bool KatAktiviert(int i)
{
    return KatAktiviert(SichtschalterLesen(), i);
}

bool showThisT(const Sichtschalter& s, const TTermin& t)
{
    if (!KatAktiviert(s, t.k))
        return false;
    switch (t.Typ) {
    case TypJaehrlich: return s.ShowJ;
    case TypMehrtaegig: return s.ShowM;
    case TypSerie: return s.ShowST;
    default: return true;
    }
}

bool showThisT(const TTermin& t)
{
    return showThisT(SichtschalterLesen(), t);
}

bool StrgGedrueckt()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

int MonatsBalkenHoehe(double datum, const GesamtDesign& d)
{
    if (!d.EinzelTagInfos.ETI_MonatsUeberschrift.B_Sichtbar || datum::ZuDatum(datum).day() != 1)
        return 0;
    return d.TagGenerell.I_MonatsUeberschriftsBalkenHoehe;
}

ZeilenBelegung Belegung(const TTag& tag, const GesamtDesign& d, const Sichtschalter& s)
{
    const NDTermineInfos& normale = d.TermineInfos.TI_NormaleTermine;
    ZeilenBelegung b;
    bool feiertagsEintrag = false;
    for (const TerminPtr& t : tag.termine) {
        if (!showThisT(s, *t))
            continue;
        // Multi-day entries and tasks that are not checkable match no branch and so add no line.
        if (t->Typ == TypNormal || t->Typ == TypSerie || (t->Typ == TypAufgabe && t->checkable))
            ++b.normale;
        else if (t->Typ == TypJaehrlich)
            ++b.jaehrliche;
        else if (t->Typ == TypFeiertag)
            feiertagsEintrag = true;
    }
    const int a = normale.I_AnzahlZeilenBzwSpalten;
    // With 5 entries and a = 2, a nonzero setting gives (5 + 1) / 2 = 3 lines, rounded up; zero
    // caps the count at 2.
    if (a > 1)
        b.normale = normale.I_HintereinanderOderUntereinander != 0 ? (b.normale + a - 1) / a : std::min(a, b.normale);
    b.feiertage = (feiertagsEintrag ? 1 : 0) + (tag.feiertagstext.isEmpty() ? 0 : 1);
    return b;
}

int TagHoehe(const TTag& tag, bool mitMonatsHeader, const GesamtDesign& d, const Sichtschalter& s)
{
    const NDTagGenerell& g = d.TagGenerell;
    int h = g.I_Standardhoehe;
    const int modus = g.I_HoehenBerechnung;
    if (modus >= 1 && modus <= 3) {
        const ZeilenBelegung b = Belegung(tag, d, s);
        const int n = b.normale;
        const int j = b.jaehrliche;
        const int f = b.feiertage;
        const int p1 = d.TermineInfos.TI_NormaleTermine.I_AbstandZumNaechsten;
        const int p2 = d.TermineInfos.TI_JaehrlicheTermine.I_AbstandZumNaechsten;
        // The standard height already holds one line, so only further lines add a pitch. Stacked
        // with n = 3, j = 1 and f = 1 this adds 2 * p1 + 2 * p2.
        if (b.gestapelt())
            h += p1 * (n - 1) + p2 * (j + f);
        else if (modus == 1)
            h += p1 * std::max(n - 1, 0);
        else if (modus == 2)
            h += p2 * std::max(j + f - 1, 0);
        else
            h += p1 * std::max(std::max(j + f, n) - 1, 0);
    }
    if (mitMonatsHeader)
        h += MonatsBalkenHoehe(tag.date, d);
    // The bar is added before the clamp, so the limit covers row and bar together.
    return std::clamp(h, 0, kHoechsteZeilenhoehe);
}

int GetTagHoehe(int welchertag, bool mitMonatsHeader, const GesamtDesign& _design)
{
    const int modus = _design.TagGenerell.I_HoehenBerechnung;
    if (modus < 1 || modus > 3) {
        // The height does not depend on the entries: no day needs building.
        TTag leer;
        // The date is still needed, because the month bar depends on it.
        leer.date = welchertag;
        return TagHoehe(leer, mitMonatsHeader, _design, Sichtschalter{});
    }
    const TagPtr tag = GetTag(welchertag);
    return TagHoehe(*tag, mitMonatsHeader, _design, SichtschalterLesen());
}

int CMeasureItem(int Index)
{
    return GetTagHoehe(ItemDatum(Index), true, AktuellesDesign);
}
