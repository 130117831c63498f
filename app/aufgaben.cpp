/*
 * Splits the entries of AlleTermine into the open and the done task list and carries out the
 * commands that create, edit and check off tasks. A command changes the entry first and the views
 * afterwards, with fillCBListe running before AufgabenRefresh wherever both are called, because
 * the refresh filters by the chooser's current text. Both refills compare the wanted content with
 * what is shown and rebuild only on a difference, so a call without a change leaves the rows in
 * place.
 */
#include "app/aufgaben.h"

#include "app/hauptfenster.h"
#include "daylist/eintragbefehle.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"

#include <QCollator>
#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <QVariant>

#include <algorithm>

namespace {

// Whether the chooser's text takes task t.
bool AufgabePasst(const TTermin& t, const QString& liste)
{
    if (liste == QLatin1String(kListeAlle))
        return true;
    if (t.Liste() == liste)
        return true;
    return t.Liste().isEmpty() && (liste == QLatin1String(kListeOhne) || liste.isEmpty());
}

// Shows entries in a task list. Rows that already stand for exactly these
// entries stay (the user's scroll position and selection with them); only
// their texts are brought up to date.
void ListeFuellen(QListWidget* liste, const std::vector<TerminPtr>& termine, bool letzteOben)
{
    const int n = int(termine.size());
    // The same entries in another order count as changed, since row i is compared with entry i by
    // pointer. The count is compared first, so item(i) exists for every i the loop reaches.
    bool gleich = liste->count() == n;
    for (int i = 0; gleich && i < n; ++i)
        gleich = AufgabeVon(liste->item(i)) == termine[std::size_t(i)];
    if (gleich) {
        for (int i = 0; i < n; ++i) {
            QListWidgetItem* zeile = liste->item(i);
            if (zeile->text() != termine[std::size_t(i)]->Text)
                zeile->setText(termine[std::size_t(i)]->Text);
        }
        // The delegate reads the done mark from the entry itself, and a change there raises no
        // signal of the row, so the repaint is asked for here.
        liste->viewport()->update();
        return;
    }
    liste->clear();
    for (const TerminPtr& t : termine) {
        auto* zeile = new QListWidgetItem(t->Text);
        zeile->setData(Qt::UserRole, QVariant::fromValue(t));
        liste->addItem(zeile);
    }
    if (letzteOben && n > 0)
        liste->scrollToItem(liste->item(n - 1), QAbstractItemView::PositionAtTop);
}

double NeuesAufgabenDatum()
{
    MarkierterTagAuffrischen();
    if (MarkierterTag)
        return double(datum::Tag(MarkierterTag->date));
    return double(datum::HeuteSerial());
}

}  // namespace

AufgabenAufteilung AufgabenWaehlen(const std::vector<TerminPtr>& alle, const QString& liste,
                                   const Sichtschalter& sicht)
{
    AufgabenAufteilung a;
    const bool checkboxModus = liste == QLatin1String(kListeCheckbox);
    for (const TerminPtr& t : alle) {
        if (!t || t->del == 1 || !showThisT(sicht, *t))
            continue;
        bool nehmen = false;
        // Each other Typ leaves nehmen false. With "-Termine mit Checkbox-" chosen no task is
        // taken, not even one whose own list bears that name.
        if (t->Typ == TypNormal)
            nehmen = checkboxModus && t->checkable;
        else if (t->Typ == TypAufgabe)
            nehmen = !checkboxModus && AufgabePasst(*t, liste);
        if (nehmen)
            (t->checked ? a.erledigt : a.offen).push_back(t);
    }
    return a;
}

QStringList AufgabenListenNamen(const std::vector<TerminPtr>& alle)
{
    QStringList namen;
    for (const TerminPtr& t : alle)
        if (t && t->Typ == TypAufgabe && !t->Liste().isEmpty() && !namen.contains(t->Liste()))
            namen << t->Liste();
    QCollator ordnung{QLocale(QLocale::German, QLocale::Germany)};
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(namen.begin(), namen.end(), [&ordnung](const QString& a, const QString& b) {
        const int c = ordnung.compare(a, b);
        // Names that differ only in case compare as 0 and fall back to code order: "Haus" comes
        // before "haus" whatever order the entries have. A fixed order lets fillCBListe see that
        // nothing changed.
        return c != 0 ? c < 0 : a < b;
    });
    return namen;
}

TerminPtr AufgabeVon(const QListWidgetItem* item)
{
    // The mouse code passes itemAt's result straight in, which is null over empty space.
    if (item == nullptr)
        return nullptr;
    return item->data(Qt::UserRole).value<TerminPtr>();
}

void AufgabenRefresh()
{
    if (Form1 == nullptr || Form1->TasksActive == nullptr || Form1->TasksDone == nullptr)
        return;
    const AufgabenAufteilung a =
        AufgabenWaehlen(AlleTermine.alle(), Form1->CBListe->currentText(), SichtschalterLesen());
    ListeFuellen(Form1->TasksActive, a.offen, false);
    ListeFuellen(Form1->TasksDone, a.erledigt, true);
}

// Signals are blocked while filling, so CBListeChange does not run and the caller has to follow
// with AufgabenRefresh.
void fillCBListe()
{
    if (Form1 == nullptr || Form1->CBListe == nullptr)
        return;
    QComboBox* cb = Form1->CBListe;
    QStringList punkte{QString::fromLatin1(kListeAlle), QString::fromLatin1(kListeOhne),
                       QString::fromLatin1(kListeCheckbox)};
    punkte << AufgabenListenNamen(AlleTermine.alle());
    bool gleich = cb->count() == punkte.size();
    for (int i = 0; gleich && i < punkte.size(); ++i)
        gleich = cb->itemText(i) == punkte[i];
    // Filling is no choice of the user: the kept name stays as it is.
    const QSignalBlocker ruhe(cb);
    if (!gleich) {
        cb->clear();
        cb->addItems(punkte);
    }
    const QString gemerkt = HintVon(Form1->PListe);
    // A name that is no longer in use gives -1 as well, but stays in the Hint, so it is selected
    // again once a task bears that list.
    cb->setCurrentIndex(gemerkt.isEmpty() ? -1 : cb->findText(gemerkt));
}

void CBListeChange()
{
    if (Form1 == nullptr)
        return;
    HintSetzen(Form1->PListe, Form1->CBListe->currentText());
    AufgabenRefresh();
}

void BtnNewTaskClick()
{
    auto t = std::make_shared<TTermin>();
    t->Typ = TypAufgabe;
    t->DatumZeit = NeuesAufgabenDatum();
    t->k = StandardKategorie();
    // t enters AlleTermine only after the editor confirms, so on cancel there is nothing to take
    // out again.
    if (TerminBearbeiten(t, QStringLiteral("Neue Aufgabe erstellen..."))) {
        AlleTermine.append(t);
        AenderungUebernehmen(t.get());
    } else if (Form1 != nullptr) {
        Form1->DataHasChanged();
    }
    fillCBListe();
    AufgabenRefresh();
    if (Form1 != nullptr)
        FokusSetzen(Form1->C);
}

void AufgabeAendern(const TerminPtr& t)
{
    if (!t) {
        BtnNewTaskClick();
        return;
    }
    TerminAendern(t, QStringLiteral("Aufgabe ändern..."));
    fillCBListe();
    AufgabenRefresh();
}

void AufgabeAbhaken(const TerminPtr& t)
{
    if (!t)
        return;
    t->checked = !t->checked;
    AenderungUebernehmen(t.get());
    AufgabenRefresh();
}

void ShowRClick()
{
    if (!HauptfensterBereit || Form1 == nullptr || Form1->C == nullptr)
        return;
    CneuFuellenClick(*Form1->C);
    AufgabenRefresh();
    Form1->C->viewport()->update();
}
