#include "daylist/tastatur.h"

#include "daylist/eintragbefehle.h"
#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagesnotiz.h"
#include "daylist/tagklick.h"
#include "platform/datum.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace {

// Keys the handler sends to the list itself pass the filter.
bool Weiterreichen = false;

TagesListe* Liste()
{
    return Hauptfensterseite() != nullptr ? Hauptfensterseite()->C : nullptr;
}

// The position of the first shown entry of the selected day after (richtung
// 1) or before (-1) position von; -1 when there is none. von -1 with
// richtung 1 starts at the first entry.
int NaechsterGezeigter(int von, int richtung)
{
    const auto& termine = MarkierterTag->termine;
    const Sichtschalter schalter = SichtschalterLesen();
    for (int i = von + richtung; i >= 0 && i < int(termine.size()); i += richtung)
        if (showThisT(schalter, *termine[std::size_t(i)]))
            return i;
    return -1;
}

int Gewaehlt()
{
    const int i = MarkierterTag->selectedTermin;
    return i >= 0 && i < int(MarkierterTag->termine.size()) ? i : -1;
}

void Waehlen(int i)
{
    MarkierterTag->selectedTermin = i;
    TerminMenueAufgabe = nullptr;
    Hauptfensterseite()->C->viewport()->update();
}

// Hands a key to the list's own handling: its caret step with marks (or
// with Ctrl the caret alone), scrolling, range ends and the day click.
void TagWeiter(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, modifiers);
    Weiterreichen = true;
    QCoreApplication::sendEvent(Hauptfensterseite()->C, &e);
    Weiterreichen = false;
}

// The moved entry's text beside the caret row.
void ZiehHinweisAmCaret()
{
    TagesListe* C = Hauptfensterseite()->C;
    const QRect zeile = C->zeilenRechteck(C->caretIndex());
    ZiehHinweisZeigen(QPoint(50, zeile.top() + 5));
}

// Enter drops, any other key without Ctrl cancels a running move.
bool LaufendeVerschiebung(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ZiehenAblegen(Hauptfensterseite()->C->caretIndex());
        return true;
    }
    ZiehenBeenden();
    Hauptfensterseite()->C->viewport()->update();
    return true;
}

// Ctrl+Up/Down: starts a keyboard move of the selected entry, or moves the
// target of a running one. The list moves the caret (and may move its range
// at its ends); the target then is the caret, so the marked target always
// is the day Enter drops on.
void TastaturVerschiebung(int key)
{
    TagesListe* C = Hauptfensterseite()->C;
    if (ZiehenAktiv != 1) {
        ZiehTermin = MarkierterTag->termine[std::size_t(Gewaehlt())];
        ZiehText = ZiehTermin->Text;
        ZiehDatum = MarkierterTag->date;
        ZiehenAktiv = 1;
        TastaturZiehen = 1;
    }
    TagWeiter(key, Qt::ControlModifier);
    ZiehQuelle = DatumItem(datum::Tag(ZiehDatum));
    ZiehZiel = C->caretIndex();
    C->setZiehZustand(true, ZiehZiel);
    ZiehHinweisAmCaret();
}

void Loeschen()
{
    int i = Gewaehlt();
    if (i < 0) {
        i = NaechsterGezeigter(-1, 1);
        if (i < 0) {
            MarkierterTag->selectedTermin = -1;
            return;
        }
        Waehlen(i);
    }
    TerminMenueAufgabe = nullptr;
    const TerminPtr t = MarkierterTag->termine[std::size_t(i)];
    TerminLoeschen(t, MarkierterTag->date);
    MarkierterTagAuffrischen();
    if (!MarkierterTag)
        return;
    const int anzahl = int(MarkierterTag->termine.size());
    Waehlen(i < anzahl ? i : anzahl - 1);
}

// Space: ticks the selected entry (when it has a box) and saves it in any
// case; without a selected entry ticks the day's only checkable entry.
void Abhaken()
{
    TerminPtr t;
    if (const int i = Gewaehlt(); i >= 0) {
        t = MarkierterTag->termine[std::size_t(i)];
        if (t->checkable)
            t->checked = !t->checked;
    } else {
        int gefunden = 0;
        for (const TerminPtr& e : MarkierterTag->termine)
            if (e->checkable) {
                ++gefunden;
                t = e;
            }
        if (gefunden != 1)
            return;
        t->checked = !t->checked;
    }
    AenderungUebernehmen(t.get());
}

class Tastenfilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && !Weiterreichen) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (CKeyDown(k->key(), k->modifiers()))
                return true;
        }
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

bool CKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    TagesListe* C = Liste();
    if (C == nullptr)
        return false;
    LetzteAktivitaet = Tickzaehler();
    const bool strg = modifiers.testFlag(Qt::ControlModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool hochRunter = key == Qt::Key_Up || key == Qt::Key_Down;

    if (!strg && ZiehenAktiv == 1)
        return LaufendeVerschiebung(key);

    MarkierterTagAuffrischen();
    if (!MarkierterTag)
        return false;

    if (strg && hochRunter && ((ZiehenAktiv == 1 && TastaturZiehen == 1) || (ZiehenAktiv != 1 && Gewaehlt() >= 0))) {
        TastaturVerschiebung(key);
        return true;
    }

    const int gewaehlt = Gewaehlt();
    if (key == Qt::Key_Right || (key == Qt::Key_Down && gewaehlt >= 0)) {
        const int n = NaechsterGezeigter(gewaehlt, 1);
        if (n >= 0) {
            Waehlen(n);
            return true;
        }
        Waehlen(-1);
        TagWeiter(Qt::Key_Down);
        return true;
    }
    if (key == Qt::Key_Left || (key == Qt::Key_Up && gewaehlt >= 0)) {
        if (gewaehlt < 0)
            return true;
        const int v = NaechsterGezeigter(gewaehlt, -1);
        if (v >= 0) {
            Waehlen(v);
            return true;
        }
        Waehlen(-1);
        TagWeiter(Qt::Key_Up);
        return true;
    }
    if (enter && strg) {
        NeuenTermin1Click();
        return true;
    }
    if (enter) {
        if (const TerminPtr t = AusgewaehlterTermin()) {
            TerminAendern(t, QStringLiteral("Termin ändern..."));
            MarkierterTagAuffrischen();
        }
        if (MarkierterTag && Gewaehlt() < 0)
            Waehlen(NaechsterGezeigter(-1, 1));
        return true;
    }
    if (key == Qt::Key_Space && strg) {
        OpenTagesNotiz(MarkierterTag);
        CneuFuellenClick(*C);
        return true;
    }
    if (key == Qt::Key_Space) {
        Abhaken();
        return true;
    }
    if (key == Qt::Key_Delete) {
        Loeschen();
        return true;
    }
    if (key == Qt::Key_E && strg) {
        MarkierteExportieren();
        return true;
    }
    return false;
}

void TastaturEinrichten(TagesListe& C)
{
    C.installEventFilter(new Tastenfilter(&C));
}
