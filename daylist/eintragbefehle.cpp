/*
 * Carries out the entry menu's commands and the editing and deleting of one existing entry. The
 * click handlers take their entry from the task remembered in TerminMenueAufgabe or, without one,
 * from the selection in the day list, and pass it to TerminAendern or TerminLoeschen. These ask
 * the user, change the entry in place and finish through AenderungUebernehmen. When the user
 * declines, they return false and nothing is saved or refilled.
 */
#include "daylist/eintragbefehle.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "model/serien.h"

#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

QPointer<QMenu> TerminPopupMenu;
QPointer<QAction> TPMedit;
QPointer<QAction> TPMdelete;
QPointer<QAction> Erledigt1;
QPointer<QAction> Duplizieren1;
TerminPtr TerminMenueAufgabe;

namespace {

// The entry the menu acts on: the task it was opened for, else the
// selected entry of the selected day.
TerminPtr MenueTermin()
{
    return TerminMenueAufgabe ? TerminMenueAufgabe : AusgewaehlterTermin();
}

QWidget* Eltern()
{
    return Hauptfenster();
}

}  // namespace

void TerminMenueBauen(QWidget* eltern)
{
    // The parent owns the menu and the menu owns its actions, so nothing here is deleted by hand;
    // the QPointers turn null once the objects are gone.
    TerminPopupMenu = new QMenu(eltern);
    TerminPopupMenu->setObjectName(QStringLiteral("TerminPopupMenu"));
    TPMedit = TerminPopupMenu->addAction(QStringLiteral("Bearbeiten..."));
    TPMedit->setObjectName(QStringLiteral("TPMedit"));
    TPMdelete = TerminPopupMenu->addAction(QStringLiteral("Löschen"));
    TPMdelete->setObjectName(QStringLiteral("TPMdelete"));
    Erledigt1 = TerminPopupMenu->addAction(QStringLiteral("Erledigt"));
    Erledigt1->setObjectName(QStringLiteral("Erledigt1"));
    TerminPopupMenu->addSeparator();
    Duplizieren1 = TerminPopupMenu->addAction(QStringLiteral("Duplizieren"));
    Duplizieren1->setObjectName(QStringLiteral("Duplizieren1"));
    Duplizieren1->setCheckable(true);
    // The menu serves as the context object of the connections, so they end together with it.
    QObject::connect(TPMedit, &QAction::triggered, TerminPopupMenu, [] { TPMeditClick(); });
    QObject::connect(TPMdelete, &QAction::triggered, TerminPopupMenu, [] { TPMdeleteClick(); });
    QObject::connect(Erledigt1, &QAction::triggered, TerminPopupMenu, [] { Erledigt1Click(); });
    // The check mark is the mode itself: the handler sets it.
    QObject::connect(Duplizieren1, &QAction::triggered, TerminPopupMenu, [] { Duplizieren1Click(); });
}

void TerminMenueZeigen(const QPoint& global, const TerminPtr& aufgabe)
{
    if (TerminPopupMenu == nullptr)
        return;
    // Set on every opening, also to null, so that a task left over from a menu closed without a
    // choice is not taken for the next entry.
    TerminMenueAufgabe = aufgabe;
    TerminPopupMenu->popup(global);
}

// The order counts: the entry is marked before the save, and the cache is cleared before the
// selected day is refreshed and the list refilled, so that neither is built from days cached
// before the change. Without a main window the save and the refill are skipped.
void AenderungUebernehmen(TTermin* t)
{
    if (t != nullptr)
        t->changed();
    if (Hauptfensterseite() != nullptr)
        Hauptfensterseite()->DataHasChanged();
    TagCache.Clear();
    MarkierterTagAuffrischen();
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->C != nullptr) {
        CneuFuellenClick(*Hauptfensterseite()->C);
        Hauptfensterseite()->C->viewport()->update();
    }
}

bool TerminBearbeiten(const TerminPtr& termin, const QString& titel)
{
    // Changes the entry only on OK. The title reaches the editor alone; the one-line prompt has a
    // fixed one. An empty text confirmed with OK is accepted.
    if (!termin)
        return false;
    ZiehenBeenden();
    if (EditorHatSeite(termin->Typ)) {
        if (!EditorVorhanden())
            return false;
        return EditorBearbeiten(termin, titel);
    }
    bool ok = false;
    const QString text = QInputDialog::getText(Eltern(), QStringLiteral("Termin ändern"), QStringLiteral("Termin:"),
                                               QLineEdit::Normal, termin->Text, &ok);
    if (!ok)
        return false;
    termin->Text = text;
    return true;
}

bool TerminAendern(const TerminPtr& termin, const QString& titel)
{
    if (!TerminBearbeiten(termin, titel))
        return false;
    // The selection is an index into the day's entries. An edit can move the entry to another
    // place or day, so the old index is dropped before the refill.
    if (MarkierterTag)
        MarkierterTag->selectedTermin = -1;
    AenderungUebernehmen(termin.get());
    AusgeblendetMelden(*termin);
    return true;
}

bool TerminLoeschen(const TerminPtr& termin, double welchertag)
{
    if (!termin)
        return false;
    // A series gets the three-way question only when a day is given. With welchertag 0, as for a
    // task from the tasks panel, it falls through to the plain question, which deletes the whole
    // entry.
    if (termin->Typ == TypSerie && datum::Tag(welchertag) != 0) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"),
                        QStringLiteral("Wollen Sie den Serientermin \"") + termin->Text +
                            QStringLiteral("\" an diesem einen Tag wirklich löschen (Ja)? Oder gleich den "
                                           "gesamten Serientermin (Alle)?"),
                        QMessageBox::Yes | QMessageBox::Cancel | QMessageBox::YesToAll, Eltern());
        // The message contains the entry's own text; plain text format keeps markup characters in
        // it from being interpreted.
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        box.button(QMessageBox::YesToAll)->setText(QStringLiteral("Alle"));
        const int antwort = box.exec();
        if (antwort == QMessageBox::Yes) {
            // A "+" token for the day (an occurrence moved there) would win
            // over the "-" token, so it goes first.
            const QString tag = AusnahmeDatum(datum::Tag(welchertag));
            // With D and E standing for two day tokens, dropping day D turns "+D-E" into "-E-D".
            // The series itself is kept; only its exception list changes.
            QString ausnahmen = termin->STException();
            ausnahmen.remove(QStringLiteral("+") + tag);
            termin->setSTException(ausnahmen + QStringLiteral("-") + tag);
        } else if (antwort == QMessageBox::YesToAll) {
            termin->del = 1;
        } else {
            return false;
        }
        AenderungUebernehmen(termin.get());
        return true;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"),
                    QStringLiteral("Wollen Sie den Termin \"") + termin->Text + QStringLiteral("\" wirklich löschen?"),
                    QMessageBox::Yes | QMessageBox::No, Eltern());
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    if (box.exec() != QMessageBox::Yes)
        return false;
    // Only a mark: the entry object stays in existence, so it can still be handed to the change
    // sequence below.
    termin->del = 1;
    // The refill lays out the bars of multi-day entries and day colours anew.
    AenderungUebernehmen(termin.get());
    return true;
}

void TPMeditClick()
{
    const TerminPtr t = MenueTermin();
    // The remembered task is forgotten before the dialog opens, so that a later command does not
    // act on it; t holds the entry for the rest of the call.
    TerminMenueAufgabe = nullptr;
    if (t)
        TerminAendern(t, QStringLiteral("Termin ändern..."));
}

void TPMdeleteClick()
{
    if (TerminMenueAufgabe) {
        const TerminPtr aufgabe = TerminMenueAufgabe;
        TerminMenueAufgabe = nullptr;
        TerminLoeschen(aufgabe, 0);
        return;
    }
    const TerminPtr t = AusgewaehlterTermin();
    if (!t || !MarkierterTag)
        return;
    // Index and date are read before the deletion, because the refill inside TerminLoeschen renews
    // the selected day.
    const int i = MarkierterTag->selectedTermin;
    const double tag = MarkierterTag->date;
    if (!TerminLoeschen(t, tag))
        return;
    MarkierterTagAuffrischen();
    if (MarkierterTag) {
        // The selection moves to the entry that takes the deleted one's place, or to the new last
        // one. With three entries and index 2 deleted, n is 2 and index 1 is selected; when the
        // only entry goes, n is 0 and the result is -1, no selection.
        const int n = int(MarkierterTag->termine.size());
        MarkierterTag->selectedTermin = i < n ? i : n - 1;
    }
    TerminMenueAufgabe = nullptr;
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->C != nullptr)
        Hauptfensterseite()->C->viewport()->update();
}

void Erledigt1Click()
{
    const TerminPtr t = MenueTermin();
    TerminMenueAufgabe = nullptr;
    if (!t)
        return;
    // Toggles, so choosing the command again takes the mark back; no question is asked.
    t->checked = !t->checked;
    AenderungUebernehmen(t.get());
}
