/*
 * Moves the day list to another day, from the go-to window, the month menu, the month strip or the
 * date panel. The handlers work out a target day serial, make sure the list's range holds it, and
 * then select its item; PositionWaehlen does this for most of them, while the strip scrolls by its
 * own rule. The range is today plus TagVersatz as centre and HalbeSpanne to either side, and
 * changing either refills the list, so item numbers must be looked up again afterwards.
 * NavigationEinrichten connects the controls and registers the month menu's start-up step.
 */
#include "daylist/navigation.h"

#include "daylist/einstellungsseite.h"
#include "daylist/hauptfensterseite.h"
#include "daylist/monatsleiste.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagklick.h"
#include "daylist/tastatur.h"
#include "model/namen.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <cstdlib>
#include <functional>

// Belongs to the main window; the QPointer turns null when that window deletes the menu, which is
// why its users test it.
QPointer<QMenu> MonatePopup;

namespace {

// A hidden entry that stays in the menu when setPopupMonths rebuilds the rest.
QPointer<QAction> ProbePopItem;

TagesListe* Liste()
{
    // Handlers that get a list from here may use Hauptfensterseite() without a further test, as it
    // cannot have been null.
    return Hauptfensterseite() != nullptr ? Hauptfensterseite()->C : nullptr;
}

void KalenderZeigen()
{
    Hauptfensterseite()->PageControl1->setCurrentWidget(Hauptfensterseite()->TabSheet1);
}

// The day serial of the selected item (the caret; the top item without one).
int GewaehlterTag(const TagesListe& C)
{
    return ItemDatum(C.caretIndex() >= 0 ? C.caretIndex() : C.topIndex());
}

// Enlarges the settings' month range so that ziel comes into the list, when
// it lies at the list's edge and the range can still grow. text names the
// day in the message.
void BereichFuerTagVergroessern(int ziel, const QString& text)
{
    TagesListe& C = *Hauptfensterseite()->C;
    const int pos = DatumItem(ziel);
    QSlider* monate = Einstellungen()->AnzeigeMonate;
    // Nothing is done while the item lies from 6 to count - 3. Callers must have checked that the
    // settings exist.
    if (monate->value() >= monate->maximum() || (pos + 3 <= C.count() && pos - 3 >= 3))
        return;
    Hauptfensterseite()->Information(QStringLiteral("Der Anzeigebereich wird vergrößert, da der ") + text
                       + QStringLiteral("\n\raußerhalb des angezeigten Bereichs liegt.\n\r"
                                        "In den Einstellungen [F11] kann der Anzeigebereich später ggf. wieder "
                                        "verringert werden."));
    FokusSetzen(Hauptfensterseite()->dxButton6);
    const int mitte = datum::Tag(Heute) + TagVersatz;
    // The division is rounded up past the target: a day 200 days from the centre gives 203 / 15 +
    // 1 = 14, and 14 times 15 covers the 203 days. The slider caps the value at its maximum, so
    // callers still have to test whether the day came into the list.
    monate->setValue((std::abs(ziel - mitte) + 3) / 15 + 1);
    // Applied right away, because the callers look up the day's item in the enlarged list next.
    AnzeigeMonateAnwenden();
}

void NichtDarstellbar(int tag)
{
    Hauptfensterseite()->Meldung(QStringLiteral("Der ") + datum::FormatDatum(double(tag))
                   + QStringLiteral(" kann nicht dargestellt werden."));
}

// A press on a control goes to aktion first; true from it consumes the press.
class Druckfilter : public QObject {
public:
    Druckfilter(QObject* eltern, std::function<bool(const QMouseEvent&)> aktion)
        : QObject(eltern), m_aktion(std::move(aktion))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A false from the action lets the press through to the control, so a button still reacts
        // to its normal click.
        if (e->type() == QEvent::MouseButtonPress && m_aktion(*static_cast<QMouseEvent*>(e)))
            return true;
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool(const QMouseEvent&)> m_aktion;
};

}  // namespace

void PositionWaehlen(int p)
{
    TagesListe* C = Liste();
    if (C == nullptr || p < 0 || p >= C->count())
        return;
    // The row setting places the day as the today command places today; its
    // value 99 (the month's first day at the top) keeps the day in view.
    const int zeile = Einstellungen() != nullptr ? Einstellungen()->HeuteYOffset->value() : 1;
    const int tagImMonat = datum::ZuDatum(double(ItemDatum(p))).day();
    C->beginUpdate();
    C->markierungenLoeschen();
    C->setMarkiert(p, true);
    // With row 5, item 100 puts item 96 at the top, before FixerMonatHack adds its correction for
    // the setting and the day of the month.
    C->setTopIndex(p - (zeile - 1) + FixerMonatHack(zeile, tagImMonat));
    C->endUpdate();
    C->lueckeFuellen();
    CClick();
    FokusSetzen(C);
}

void JumpToDate(int datu)
{
    TagesListe* C = Liste();
    if (C == nullptr)
        return;
    if (!DatumGezeigt(datu)) {
        // The range moves so that datu is its centre; then datu is selected
        // as inside the range, so that the view, the marks and the selected
        // day all show the day jumped to.
        C->beginUpdate();
        // With today at serial 45000 and a target of 46000 this gives 1000, whatever the offset
        // was before.
        TagVersatz = datu - datum::Tag(Heute);
        CneuFuellenClick(*C);
        C->endUpdate();
    }
    // The item is looked up only now, since the refill above gives the days new item numbers.
    PositionWaehlen(DatumItem(datu));
}

void dxButton6Click()
{
    TagesListe* C = Liste();
    if (C == nullptr || !GeheZuVorhanden())
        return;
    KalenderZeigen();
    // The go-to window starts on the selected day, and its answer goes to JumpToDate, which moves
    // the range if needed.
    JumpToDate(GeheZuFragen(GewaehlterTag(*C)));
}

void setPopupMonths()
{
    if (!MonatePopup)
        return;
    // actions() returns a copy of the list, so entries can be removed and deleted while the loop
    // runs over it.
    for (QAction* a : MonatePopup->actions())
        if (a != ProbePopItem) {
            MonatePopup->removeAction(a);
            delete a;
        }
    const int heute = datum::Tag(Heute);
    const QDate jetzt = datum::ZuDatum(double(heute));
    // A HalbeSpanne of 180 gives k = 6 and thus 13 entries, six to either side of today.
    const int k = HalbeSpanne / 30;
    for (int i = -k; i <= k; ++i) {
        const QDate d = datum::ZuDatum(double(heute + 30 * i));
        QString text = MonatsNamen[std::size_t(d.month())];
        // Just the January entries carry a year, which is enough to tell the years apart in the
        // list.
        if (d.month() == 1)
            text += QStringLiteral("  ") + QString::number(d.year());
        auto* a = new QAction(text, MonatePopup);
        // The entry carries the serial of the month's first day; ProbePopItemClick reads it back
        // as its target.
        a->setData(datum::Tag(datum::AusDatum(QDate(d.year(), d.month(), 1))));
        // The year is compared too, because a long range contains the same month name more than
        // once.
        if (d.month() == jetzt.month() && d.year() == jetzt.year()) {
            a->setCheckable(true);
            a->setChecked(true);
            MonatePopup->setDefaultAction(a);
        }
        MonatePopup->addAction(a);
    }
}

void ProbePopItemClick(const QAction* item)
{
    TagesListe* C = Liste();
    // The template entry carries no date, so it must not be taken as a target.
    if (C == nullptr || item == nullptr || item == ProbePopItem)
        return;
    FokusSetzen(Hauptfensterseite()->dxButton6);
    const int erster = item->data().toInt();
    KalenderZeigen();
    if (DatumGezeigt(erster))
        PositionWaehlen(DatumItem(erster));
    else
        JumpToDate(erster);
}

void QuickMonateMouseDown(Qt::MouseButton button, const QPoint& pos)
{
    TagesListe* C = Liste();
    if (C == nullptr || Einstellungen() == nullptr)
        return;
    if (button == Qt::RightButton) {
        if (MonatePopup)
            MonatePopup->popup(Hauptfensterseite()->QuickMonate->mapToGlobal(pos));
        return;
    }
    FokusSetzen(Hauptfensterseite()->BitBtn2);
    const int monat = MonatAn(pos.y(), Hauptfensterseite()->ScrollBox1->height());
    // The strip's Tag is the highlighted month, so the pressed band lights up with the next
    // repaint.
    TagSetzen(Hauptfensterseite()->QuickMonate, monat);
    drawQuickMonate();

    // The strip shows no year of its own; the press means that month in the year of the selected
    // day.
    const int jahr = datum::ZuDatum(double(GewaehlterTag(*C))).year();
    const int ziel = datum::Tag(datum::AusDatum(QDate(jahr, monat, 1)));
    BereichFuerTagVergroessern(ziel, QStringLiteral("01.") + QString::number(monat) + QLatin1Char('.')
                                         + QString::number(jahr));
    const int p = DatumItem(ziel);
    // The scroll below puts three rows above the target, so the item has to be greater than 3 as
    // well as inside the list.
    if (p <= 3 || p >= C->count()) {
        NichtDarstellbar(ziel);
        return;
    }
    C->beginUpdate();
    C->markierungenLoeschen();
    C->setMarkiert(p, true);
    // Item 40 puts item 37 at the top, whatever row the settings name for today.
    C->setTopIndex(p - 3);
    C->endUpdate();
    CClick();
    FokusSetzen(C);
}

void DatumsPanelMouseDown(Qt::MouseButton button, int x)
{
    TagesListe* C = Liste();
    if (C == nullptr || Einstellungen() == nullptr || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    // On another tab the first press just brings the calendar forward and leaves the date alone.
    if (Hauptfensterseite()->PageControl1->currentWidget() != Hauptfensterseite()->TabSheet1) {
        KalenderZeigen();
        return;
    }
    // This column divides the panel: to the right of it a press changes the year, to the left the
    // month.
    if (x == 65)
        return;
    const QDate alt = datum::ZuDatum(double(GewaehlterTag(*C)));
    int jahr = alt.year();
    int monat = alt.month();
    // The panel's Tag is the step width; the right button goes the same distance backwards.
    const int schritt = button == Qt::LeftButton ? TagVon(Hauptfensterseite()->DatumsPanel) : -TagVon(Hauptfensterseite()->DatumsPanel);
    if (x > 65)
        jahr += schritt;
    else
        monat += schritt;
    // Stepping back one month from January gives 0, which becomes December of the year before; 13
    // becomes January of the next.
    if (monat <= 0) {
        monat = 12;
        --jahr;
    } else if (monat >= 13) {
        monat = 1;
        ++jahr;
    }
    // The day is capped at the new month's length, so 31 March moved on by one month lands on 30
    // April.
    const int tag = std::min(alt.day(), MonatsTage[std::size_t(monat)]);
    const int ziel = datum::Tag(datum::AusDatum(QDate(jahr, monat, tag)));

    BereichFuerTagVergroessern(ziel, datum::FormatDatum(double(ziel)));
    // Looked up after the range may have grown, since growing refills the list.
    const int p = DatumItem(ziel);
    if (p <= 3 || p >= C->count()) {
        NichtDarstellbar(ziel);
        return;
    }
    // The painter draws nothing while the main window's Tag is set, so the
    // list shows the new selection in one repaint.
    TagSetzen(Hauptfenster(), 17);
    PositionWaehlen(p);
    // Must be reset before the update below, or that repaint would draw nothing either.
    TagSetzen(Hauptfenster(), 0);
    C->viewport()->update();
}

void AnzeigeMonateAnwenden()
{
    TagesListe* C = Liste();
    // ShowAblauf sets HauptfensterBereit at its alarm step; range changes before that are ignored
    // here.
    if (!HauptfensterBereit || C == nullptr || Einstellungen() == nullptr)
        return;
    FokusSetzen(Hauptfensterseite()->BitBtn2);
    // GewaehlterTag falls back to the top item, so whether there was a selected item has to be
    // remembered separately.
    const bool mitCaret = C->caretIndex() >= 0;
    const int caretTag = GewaehlterTag(*C);
    // Both places are kept as day serials, because item numbers stand for other days once the
    // range has changed.
    const int topTag = ItemDatum(C->topIndex());
    HalbeSpanne = HalbeSpanneAusMonaten(Einstellungen()->AnzeigeMonate->value());
    C->beginUpdate();
    BitBtn1Click(*C);
    // A smaller range may no longer hold the old day; then nothing is marked, and the top row is
    // treated the same way below.
    if (mitCaret && DatumGezeigt(caretTag))
        C->setMarkiert(DatumItem(caretTag), true);
    if (DatumGezeigt(topTag))
        C->setTopIndex(DatumItem(topTag));
    C->endUpdate();
    // The number of month entries depends on HalbeSpanne, so the menu is rebuilt with it.
    setPopupMonths();
}

void dxButton5Click()
{
    if (Einstellungen() == nullptr || Hauptfensterseite() == nullptr)
        return;
    // Beside the main window, so that a display option's effect on the
    // list can be watched while it is changed.
    EinstellungenZeigen();
}

void NavigationEinrichten()
{
    // Only the page and the list are tested; the tool buttons, the date panel and the page control
    // must already exist.
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->C == nullptr)
        return;
    MonatePopup = new QMenu(Hauptfenster());
    MonatePopup->setObjectName(QStringLiteral("MonatePopup"));
    ProbePopItem = MonatePopup->addAction(QStringLiteral("Probe"));
    ProbePopItem->setObjectName(QStringLiteral("ProbePopItem"));
    // Until the MonatsMenue step has run, this hidden entry is the menu's only one.
    ProbePopItem->setVisible(false);
    QObject::connect(MonatePopup, &QMenu::triggered, Hauptfenster(), [](QAction* a) { ProbePopItemClick(a); });

    QObject::connect(Hauptfensterseite()->dxButton6, &QToolButton::clicked, Hauptfenster(), [] { dxButton6Click(); });
    Hauptfensterseite()->dxButton6->setToolTip(QStringLiteral(
        "Öffnet ein Fenster, mit dem zum eingegebenen Datum gesprungen werden kann. [F4]"));
    // A right press opens the month menu at the pointer and is consumed; other presses reach the
    // button and lead to its click.
    Hauptfensterseite()->dxButton6->installEventFilter(new Druckfilter(Hauptfensterseite()->dxButton6, [](const QMouseEvent& e) {
        if (e.button() != Qt::RightButton || !MonatePopup)
            return false;
        MonatePopup->popup(Hauptfensterseite()->dxButton6->mapToGlobal(e.position().toPoint()));
        return true;
    }));

    MonatsleisteEinrichten(&QuickMonateMouseDown);
    Hauptfensterseite()->DatumsPanel->installEventFilter(new Druckfilter(Hauptfensterseite()->DatumsPanel, [](const QMouseEvent& e) {
        DatumsPanelMouseDown(e.button(), e.position().toPoint().x());
        // Consumed for every button, even when DatumsPanelMouseDown ignored the press.
        return true;
    }));

    Hauptfensterseite()->dxButton12->setToolTip(
        QStringLiteral("Sucht nach eingetragenen Terminen [Strg+F].  Weitersuchen mit [F3]"));
    Hauptfensterseite()->dxButton12->installEventFilter(new Druckfilter(Hauptfensterseite()->dxButton12, [](const QMouseEvent& e) {
        if (e.button() != Qt::RightButton)
            return false;
        FokusSetzen(Hauptfensterseite()->dxButton5);
        return true;
    }));
    Hauptfensterseite()->dxButton16->setToolTip(QStringLiteral("Info über Taviro"));
    Hauptfensterseite()->dxButton5->setToolTip(QStringLiteral("Öffnet das Einstellungsfenster. [F11]"));
    QObject::connect(Hauptfensterseite()->dxButton5, &QToolButton::clicked, Hauptfenster(), [] { dxButton5Click(); });
    // Back from the settings window, the day list has the focus again.
    if (Einstellungen() != nullptr)
        NachEinstellungen(Hauptfenster(), [] {
            // The list gets the focus back only while its tab is in front.
            if (Hauptfensterseite()->PageControl1->currentWidget() == Hauptfensterseite()->TabSheet1)
                FokusSetzen(Hauptfensterseite()->C);
        });
    if (Einstellungen() != nullptr)
        BeiAnzeigebereich(Hauptfenster(), [] { AnzeigeMonateAnwenden(); });

    TastaturEinrichten(*Hauptfensterseite()->C);
    // This step is part of every trigger, so the menu and its mark on the current month are
    // renewed at the day change too.
    Hauptfensterseite()->Ablauf.Setzen(ShowSchritt::MonatsMenue, [] { setPopupMonths(); });
}
