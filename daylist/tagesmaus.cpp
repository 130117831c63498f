/*
 * Turns presses, moves, releases and double clicks on the day list into selecting, ticking off,
 * link opening, menus and dragging entries to another day. LinksKlickAktion classifies a left
 * press; on the entry already selected the press is first held in Vorgemerkt, until CMouseMove
 * turns it into a drag or CMouseUp finishes it as a click. ZiehenStarten copies the held press
 * into the shared drag variables, CMouseMove and Timer1Timer follow the pointer, and ZiehenAblegen
 * moves the entry. Entry hits are looked up on the selected day alone, so a press elsewhere counts
 * as a miss.
 */
#include "daylist/tagesmaus.h"

#include "daylist/hauptfensterseite.h"
#include "platform/ui/fokussetzen.h"
#include "daylist/eintragbefehle.h"
#include "daylist/linkoeffner.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagesnotiz.h"
#include "daylist/tagklick.h"
#include "platform/datum.h"
#include "model/serien.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

int ZiehenAktiv = 0;
// While this is nonzero, mouse moves neither retarget the drag nor scroll, and a release does not
// drop the entry.
int TastaturZiehen = 0;
TerminPtr ZiehTermin;
QString ZiehText;
// Row the drag came from; a drop on this same row changes nothing.
int ZiehQuelle = -1;
// Date of the source day, which for a series names the occurrence being moved.
double ZiehDatum = 0;
// Row under the pointer, or -1 for none; it is compared on each move so that the list is told only
// of changes.
int ZiehZiel = -1;

qint64 LetzterKlickZeit = 0;
QPoint LetzterKlick;
// Tick of the last right press; 0 once the button is up, which stops the swipe tracking.
qint64 RechtsklickZeit = 0;
QPoint Rechtsklick;
// Distance from the right press, horizontal plus vertical, as last measured within its first
// second; above 100 it suppresses the context menu.
int RechtsklickWeg = 0;

namespace {

constexpr qint64 kWischZeitMs = 1000;
constexpr qint64 kDoppelklickMs = 400;
constexpr int kRollRand = 16;

// Direction Timer1 scrolls the list while dragging: -1 up, 1 down.
int RollRichtung = 0;

// A left press on the selected entry: it becomes a drag once the pointer
// moves the system's drag distance, and a click when the button comes up
// before that.
struct ZiehVormerkung {
    TerminPtr termin;
    QPoint start;
    int quelle = -1;
    double datum = 0;
    KlickAktion klick = KlickAktion::Auswaehlen;  // what the click does
};
// Holds a value from the press until the drag distance is reached, the button comes up or
// ZiehenBeenden cancels it.
std::optional<ZiehVormerkung> Vorgemerkt;

TagesListe* Liste()
{
    return Hauptfensterseite() != nullptr ? Hauptfensterseite()->C : nullptr;
}

// The hit on the selected day at pos, with the entry's position in the
// selected day's list (-1 when the day no longer holds it).
std::optional<Treffer> TrefferAmMarkiertenTag(const QPoint& pos, int& position)
{
    position = -1;
    MarkierterTagAuffrischen();
    if (!MarkierterTag)
        return std::nullopt;
    std::optional<Treffer> t = TageslistenTreffer.treffer(datum::Tag(MarkierterTag->date), pos);
    if (!t)
        return std::nullopt;
    for (std::size_t j = 0; j < MarkierterTag->termine.size(); ++j)
        if (MarkierterTag->termine[j] == t->termin)
            position = int(j);
    if (position < 0)
        return std::nullopt;
    return t;
}

void Abhaken(const TerminPtr& t)
{
    t->checked = !t->checked;
    AenderungUebernehmen(t.get());
}

void ZiehenStarten(const ZiehVormerkung& v)
{
    TagesListe* C = Liste();
    C->viewport()->setCursor(Qt::DragMoveCursor);
    ZiehTermin = v.termin;
    ZiehText = v.termin->Text;
    ZiehQuelle = v.quelle;
    ZiehDatum = v.datum;
    ZiehenAktiv = 1;
    TastaturZiehen = 0;
    // With no target yet, the first move over a row counts as a change and marks that row.
    ZiehZiel = -1;
    C->setZiehZustand(true, -1);
}

void HinweisVerstecken()
{
    if (Hauptfensterseite() == nullptr)
        return;
    Hauptfensterseite()->NotizHinweis->hide();
    Hauptfensterseite()->HintTimer->stop();
}

}  // namespace

// Relies on the page and its list being there, which CMouseMove has checked before calling.
void ZiehHinweisZeigen(const QPoint& pos)
{
    TagesListe* C = Liste();
    QLabel* hinweis = Hauptfensterseite()->NotizHinweis;
    const QPoint p = C->viewport()->mapToGlobal(pos);
    // Plain text keeps an entry whose text looks like markup from being rendered as rich text.
    hinweis->setTextFormat(Qt::PlainText);
    hinweis->setText(ZiehText);
    // The width limit has to be set before adjustSize, because the rectangle below takes over the
    // resulting size.
    hinweis->setMaximumWidth(400);
    hinweis->adjustSize();
    Hauptfensterseite()->NotizHinweisRect = QRect(QPoint(p.x() + 20, p.y()), hinweis->size());
    hinweis->setGeometry(Hauptfensterseite()->NotizHinweisRect);
    hinweis->show();
    Hauptfensterseite()->HintTimer->start();
}

void TerminAufTagVerschieben(TTermin& t, int von, int nach)
{
    // A series keeps its own date; a moved occurrence is recorded as a pair, "-" with the day it
    // leaves and "+" with the day it goes to. If the occurrence was already moved to von, only its
    // "+" part is rewritten: A moved to B and then to C turns -A+B into -A+C.
    if (t.Typ == TypSerie) {
        const QString alt = QStringLiteral("+") + AusnahmeDatum(von);
        QString ausnahmen = t.STException();
        if (ausnahmen.contains(alt))
            ausnahmen.replace(alt, QStringLiteral("+") + AusnahmeDatum(nach));
        else
            ausnahmen += QStringLiteral("-") + AusnahmeDatum(von) + QStringLiteral("+") + AusnahmeDatum(nach);
        t.setSTException(ausnahmen);
        return;
    }
    // The shift must be taken before DatumZeit is overwritten. The start lands on nach with its
    // time of day kept, and the end of a multi-day entry moves by the same number of days: start
    // 100, end 103, dropped on 110 gives 110 and 113.
    const int verschiebung = nach - datum::Tag(t.DatumZeit);
    t.DatumZeit = double(nach) + datum::Bruchteil(t.DatumZeit);
    if (t.Typ == TypMehrtaegig || t.Typ == TypTagesfarbe)
        t.DatumZeitEnde += verschiebung;
}

// Also serves as a cancel, since no entry is changed here. ZiehTermin, ZiehQuelle and ZiehDatum
// keep their values.
void ZiehenBeenden()
{
    Vorgemerkt.reset();
    ZiehenAktiv = 0;
    RollRichtung = 0;
    if (Hauptfensterseite() != nullptr)
        Hauptfensterseite()->Timer1->stop();
    TastaturZiehen = 0;
    ZiehZiel = -1;
    HinweisVerstecken();
    if (TagesListe* C = Liste()) {
        C->viewport()->unsetCursor();
        C->setZiehZustand(false, -1);
    }
}

bool ZiehenAblegen(int ziel)
{
    const TerminPtr termin = ZiehTermin;
    const int quelle = ZiehQuelle;
    const double von = ZiehDatum;
    ZiehenBeenden();
    TagesListe* C = Liste();
    // A release outside the rows or on the source row ends the drag without a change; the repaint
    // removes its marks.
    if (!termin || C == nullptr || ziel < 0 || ziel >= C->count() || ziel == quelle) {
        if (C != nullptr)
            C->viewport()->update();
        return false;
    }
    TerminAufTagVerschieben(*termin, datum::Tag(von), ItemDatum(ziel));
    ZiehTermin = nullptr;
    AenderungUebernehmen(termin.get());
    return true;
}

KlickAktion LinksKlickAktion(const std::optional<Treffer>& treffer, bool ausgewaehlt)
{
    if (!treffer)
        return KlickAktion::Abwaehlen;
    // This test comes before the check box, so on a selected entry ticking waits for the release,
    // while a link still opens on the press.
    if (ausgewaehlt && treffer->zone != TrefferZone::Link)
        return KlickAktion::ZiehenBeginnen;
    if (treffer->zone == TrefferZone::Link && treffer->termin && !treffer->termin->Links().isEmpty())
        return KlickAktion::LinkOeffnen;
    if (treffer->zone == TrefferZone::Haken && treffer->termin && treffer->termin->checkable)
        return KlickAktion::Abhaken;
    return KlickAktion::Auswaehlen;
}

bool IstRechtsWisch(const QPoint& von, const QPoint& bis, qint64 ms)
{
    // The sign of dx matters, so a move to the left does not count. For example, 150 to the right
    // and 20 down within 300 ms is a swipe; 90 to the right is too short.
    const int dx = bis.x() - von.x();
    return ms < kWischZeitMs && dx > 100 && dx < 500 && std::abs(bis.y() - von.y()) < 70;
}

void CMouseDown(int index, const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    TagesListe* C = Liste();
    if (C == nullptr)
        return;
    // Stored before any return, because CDblClick looks up its entry from this press.
    LetzterKlickZeit = Tickzaehler();
    LetzterKlick = pos;
    if (button == Qt::RightButton) {
        RechtsklickZeit = LetzterKlickZeit;
        Rechtsklick = pos;
        RechtsklickWeg = 0;
    }

    int position = -1;
    const std::optional<Treffer> treffer = TrefferAmMarkiertenTag(pos, position);
    if (button == Qt::LeftButton) {
        const bool ausgewaehlt = treffer && MarkierterTag->selectedTermin == position;
        const KlickAktion aktion = LinksKlickAktion(treffer, ausgewaehlt);
        switch (aktion) {
        case KlickAktion::ZiehenBeginnen:
            // The action is worked out a second time as if the entry were not selected, giving
            // what a plain click would do: Abhaken on the box of a checkable entry, otherwise
            // Auswaehlen.
            Vorgemerkt = ZiehVormerkung{treffer->termin, pos, index, MarkierterTag->date,
                                        LinksKlickAktion(treffer, false)};
            return;
        case KlickAktion::Abwaehlen:
            if (MarkierterTag) {
                MarkierterTag->selectedTermin = -1;
                C->viewport()->update();
            }
            return;
        case KlickAktion::Auswaehlen:
        case KlickAktion::LinkOeffnen:
        case KlickAktion::Abhaken:
            break;
        }
        // A hit is certain here, since a miss yields Abwaehlen and has returned above.
        TerminAuswaehlen(treffer->termin.get());
        if (aktion == KlickAktion::LinkOeffnen)
            LinkOeffnen(treffer->termin->Links(), Hauptfenster());
        else if (aktion == KlickAktion::Abhaken)
            Abhaken(treffer->termin);
        return;
    }
    if (button != Qt::RightButton)
        return;
    if (treffer)
        TerminAuswaehlen(treffer->termin.get());
    FokusSetzen(Hauptfensterseite()->BitBtn2);
    // Two or more marked rows stay marked on a right press; otherwise the mark moves to the row
    // pressed.
    if (C->markierteAnzahl() < 2 && index >= 0) {
        C->markierungenLoeschen();
        C->setMarkiert(index, true);
        CClick();
        FokusSetzen(C);
    }
}

void CMouseMove(int index, const QPoint& pos, Qt::MouseButtons)
{
    TagesListe* C = Liste();
    if (C == nullptr)
        return;
    if (RechtsklickZeit > 0 && Tickzaehler() - RechtsklickZeit < kWischZeitMs)
        RechtsklickWeg = std::abs(pos.x() - Rechtsklick.x()) + std::abs(pos.y() - Rechtsklick.y());
    // Starting the drag falls through to the block below, so the target row and the hint appear
    // with this same move.
    if (Vorgemerkt && (pos - Vorgemerkt->start).manhattanLength() >= QApplication::startDragDistance()) {
        ZiehenStarten(*Vorgemerkt);
        Vorgemerkt.reset();
    }
    if (ZiehenAktiv == 1 && TastaturZiehen == 0) {
        if (index != ZiehZiel) {
            ZiehZiel = index;
            C->setZiehZustand(true, index);
        }
        ZiehHinweisZeigen(pos);
        // Within 16 pixels of either edge the list scrolls: in a viewport 400 high, y below 16
        // scrolls up and y from 384 scrolls down.
        RollRichtung = pos.y() < kRollRand ? -1 : pos.y() >= C->viewport()->height() - kRollRand ? 1 : 0;
        if (RollRichtung != 0)
            Hauptfensterseite()->Timer1->start();
        else
            Hauptfensterseite()->Timer1->stop();
    }
}

// Moves the list one row per tick, so scrolling goes on while the pointer rests at the edge, and
// stops the timer once there is nothing to scroll for.
void Timer1Timer()
{
    TagesListe* C = Liste();
    if (C == nullptr || ZiehenAktiv == 0 || RollRichtung == 0) {
        if (Hauptfensterseite() != nullptr)
            Hauptfensterseite()->Timer1->stop();
        return;
    }
    C->setTopIndex(C->topIndex() + RollRichtung);
}

void CMouseUp(int index, const QPoint& pos, Qt::MouseButton button)
{
    TagesListe* C = Liste();
    if (C == nullptr)
        return;
    HinweisVerstecken();
    Hauptfensterseite()->Timer1->stop();
    if (button == Qt::RightButton) {
        const bool wisch =
            RechtsklickZeit > 0 && IstRechtsWisch(Rechtsklick, pos, Tickzaehler() - RechtsklickZeit);
        RechtsklickZeit = 0;
        RechtsklickWeg = 0;
        if (wisch)
            Hauptfensterseite()->BtnJUe->click();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    // Still held means the pointer stayed within the drag distance. Ticking is the one action left
    // to do, as the entry is already selected.
    if (Vorgemerkt) {
        const ZiehVormerkung klick = *Vorgemerkt;
        Vorgemerkt.reset();
        if (klick.klick == KlickAktion::Abhaken)
            Abhaken(klick.termin);
    }
    if (ZiehenAktiv == 1 && TastaturZiehen == 0)
        ZiehenAblegen(index);
    ZiehenAktiv = 0;
    // A release on the selected day's note symbol opens its note.
    MarkierterTagAuffrischen();
    if (MarkierterTag && MarkierterTag->notizfileavailable && C->caretIndex() >= 0
        && TageslistenTreffer.notizAn(datum::Tag(MarkierterTag->date), pos))
        OpenTagesNotiz(MarkierterTag);
}

void CDblClick(int, const QPoint&)
{
    if (Liste() == nullptr)
        return;
    // Drops the held press too, so the release after a double click does not tick the entry.
    ZiehenBeenden();
    if (Tickzaehler() - LetzterKlickZeit < kDoppelklickMs) {
        int position = -1;
        if (const std::optional<Treffer> t = TrefferAmMarkiertenTag(LetzterKlick, position))
            TerminAuswaehlen(t->termin.get());
    }
    // Duplicate mode takes precedence over editing the selected entry; with neither, a new entry
    // is started.
    if (Duplizieren1 != nullptr && Duplizieren1->isChecked()) {
        DuplikatAnlegen();
        return;
    }
    if (const TerminPtr t = AusgewaehlterTermin()) {
        TerminAendern(t, QStringLiteral("Termin ändern..."));
        TerminAuswaehlen(nullptr);
        return;
    }
    NeuenTermin1Click();
}

void CContextPopup(const QPoint&, const QPoint& globalPos)
{
    TagesListe* C = Liste();
    // A right swipe opens the year overview instead of a menu.
    if (C == nullptr || RechtsklickWeg > 100)
        return;
    if (const TerminPtr t = AusgewaehlterTermin()) {
        QPoint ort = globalPos;
        // The menu opens 25 pixels right of the entry's drawn area, leaving its text visible;
        // without a recorded area it opens at the pointer.
        if (const std::optional<Treffer> z =
                TageslistenTreffer.zoneVon(datum::Tag(MarkierterTag->date), t.get(), TrefferZone::Eintrag))
            ort = C->viewport()->mapToGlobal(QPoint(z->rect.x() + z->rect.width() + 25, z->rect.y() + 10));
        TerminMenueZeigen(ort);
        return;
    }
    TagesKontextMenueZeigen(globalPos);
}
