/*
 * Turns key presses of the main window into commands in three steps: an application event filter
 * catches the press, a pure table translates it into a list of commands, and an executor runs them
 * on Form1 in list order. FormKeyDown joins the steps and returns whether the key is kept from the
 * focused control. The window state that Esc depends on is read beforehand and passed in, so the
 * table itself touches no window. Commands leave through a replaceable function object.
 */
#include "app/tastenkuerzel.h"

#include "app/designs.h"

#include "app/aufgaben.h"
#include "platform/ui/fokussetzen.h"
#include "app/hauptfenster.h"
#include "daylist/eintragbefehle.h"
#include "daylist/navigation.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmaus.h"
#include "daylist/tagesmenue.h"
#include "daylist/tagklick.h"
#include "dialogs/einstellungsaktionen.h"
#include "dialogs/suchfenster.h"
#include "app/hilfeanbindung.h"
#include "dialogs/jahresuebersicht.h"
#include "dialogs/sicherungsaktionen.h"
#include "store/datenordner.h"
#include "app/syncanbindung.h"
#include "sync/ui/syncfensterseite.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <optional>

// FormKeyDown calls this without testing it, so a replacement must be callable: an empty
// std::function throws when called.
std::function<void(const TastenAktion&)> TastenAusfuehrung = TastenAktionAusfuehren;

namespace {

bool IstZirkumflex(int key)
{
    // The key left of 1 on a German keyboard: a dead key on most layouts.
    return key == Qt::Key_AsciiCircum || key == Qt::Key_Dead_Circumflex;
}

// The filter keys with Ctrl; nullopt for any other key.
std::optional<TastenAktion> StrgFilterTaste(int key, Qt::KeyboardModifiers mods)
{
    // Tested before the number block check, so the circumflex counts whatever the keypad modifier
    // says.
    if (IstZirkumflex(key))
        return TastenAktion{TastenBefehl::FilterUmschalten, 4};
    // The digit row only; the number block has keys of its own.
    if (mods & Qt::KeypadModifier)
        return std::nullopt;
    // Qt's digit key codes are consecutive, so the difference is the index: Ctrl+3 gives 2, which
    // is ShowB in Filterknoepfe.
    if (key >= Qt::Key_1 && key <= Qt::Key_4)
        return TastenAktion{TastenBefehl::FilterUmschalten, key - Qt::Key_1};
    // Ctrl+5 gives category 0 and Ctrl+9 category 4; the 0 key, right of 9 on the keyboard,
    // continues with 5 below.
    if (key >= Qt::Key_5 && key <= Qt::Key_9)
        return TastenAktion{TastenBefehl::KategorieUmschalten, key - Qt::Key_5};
    if (key == Qt::Key_0)
        return TastenAktion{TastenBefehl::KategorieUmschalten, 5};
    return std::nullopt;
}

// The eight filter toggles of the upper tool bar; ShowR..ShowY and ShowN
// first, in the order of the Ctrl keys.
std::array<QToolButton*, 8> Filterknoepfe()
{
    return {Form1->ShowR, Form1->ShowG, Form1->ShowB, Form1->ShowY,
            Form1->ShowN, Form1->ShowST, Form1->ShowJ, Form1->ShowM};
}

// Runs as a command of its own after a filter toggle, so tasks and day list are rebuilt with the
// new filter state.
void ListeAuffrischen()
{
    AufgabenRefresh();
    CneuFuellenClick(*Form1->C);
    Form1->C->viewport()->update();
}

void AlleFilterUmschalten()
{
    const auto knoepfe = Filterknoepfe();
    // Only the eight buttons decide, not the menu items. With just ShowR on, the first press
    // switches everything off and the next one everything on; if the buttons are all off but a
    // category is still checked, everything goes on.
    const bool alleAus = std::none_of(knoepfe.begin(), knoepfe.end(),
                                      [](const QToolButton* k) { return k->isChecked(); });
    for (QToolButton* k : knoepfe)
        k->setChecked(alleAus);
    // The category items follow the buttons. setChecked does not emit the menu's triggered signal,
    // so the handler connected to it does not run and the refresh below is needed.
    for (QAction* punkt : Form1->PopKat->actions())
        if (punkt->isCheckable())
            punkt->setChecked(alleAus);
    AufgabenRefresh();
    CneuFuellenClick(*Form1->C);
}

void AlleTageMarkieren()
{
    // The caret position is saved before the loop and set again after it, within the same update
    // bracket, so that marking all days leaves the caret on its day. An empty list passes through
    // without a mark.
    TagesListe& C = *Form1->C;
    const int caret = C.caretIndex();
    C.beginUpdate();
    for (int i = 0; i < C.count(); ++i)
        C.setMarkiert(i, true);
    C.setCaretIndex(caret);
    C.endUpdate();
}

void NaechstesDesign()
{
    NaechstesDesignWaehlen(*Form1->CBDesign);
}

void KategorieUmschalten(int index)
{
    const QList<QAction*> punkte = Form1->PopKat->actions();
    // The index counts the menu's actions from the top. With four actions, Ctrl+0 (index 5) does
    // nothing. Only the upper bound is tested, as the key table yields 0 to 5.
    if (index < punkte.size())
        punkte[index]->toggle();
}

// The key preview of the main window. Qt runs application filters again for
// every parent an unaccepted key travels up to; the filter remembers the
// last press it handled so that each press runs its commands once.
class TastenFilter : public QObject {
public:
    explicit TastenFilter(QWidget* hauptfenster)
        : QObject(hauptfenster)
        , m_fenster(hauptfenster)
    {
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // An application filter sees the events of all objects. The widget test also makes the
        // cast below valid, because key events pass through window objects that are no widgets.
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        // Dialogs are windows of their own, so their keys do not trigger the shortcuts.
        if (w->window() != m_fenster)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        // The same press travelling up: the same event object, now at a
        // parent of the widget that had it before.
        const Druck druck{k, k->key(), k->modifiers(), k->timestamp()};
        // A press is skipped only at an ancestor of the widget that handled it. For a text field
        // in a panel it runs at the field and is skipped at the panel and at the window. The
        // stored receiver stays the field meanwhile, so the test holds at every level. A press at
        // the same widget, such as an auto-repeat, is handled anew.
        if (druck == m_letzter && m_letzterEmpfaenger && w != m_letzterEmpfaenger &&
            w->isAncestorOf(m_letzterEmpfaenger))
            return false;
        // Stored before the commands run; after FormKeyDown, which may close the window, no member
        // is used any more.
        m_letzter = druck;
        m_letzterEmpfaenger = w;
        return FormKeyDown(k->key(), k->modifiers());
    }

private:
    // Identifies one press. The event's address alone would not do, since a later event can lie at
    // the same address; key, modifiers and time are therefore compared too. The pointer is only
    // compared, never dereferenced, as the event may be long gone.
    struct Druck {
        const QKeyEvent* ereignis = nullptr;
        int key = 0;
        Qt::KeyboardModifiers mods;
        quint64 zeit = 0;
        bool operator==(const Druck&) const = default;
    };
    QWidget* m_fenster;
    Druck m_letzter;
    // Becomes null when the widget is deleted, so no ancestor test runs on a dead widget and the
    // press counts as new.
    QPointer<QWidget> m_letzterEmpfaenger;
};

}  // namespace

// Keys with an early return are finished there; the rest leave the switch and reach the filter
// keys if Ctrl is down. Ctrl+7 matches no case, becomes KategorieUmschalten with index 2 and is
// followed by ListeAuffrischen; it is not consumed.
TastenErgebnis TasteAuswerten(int key, Qt::KeyboardModifiers mods, const TastenLage& lage)
{
    TastenErgebnis e;
    const auto dazu = [&e](TastenBefehl b) { e.aktionen.push_back({b}); };
    const bool strg = mods.testFlag(Qt::ControlModifier);

    if (key == Qt::Key_Insert && mods.testFlag(Qt::ShiftModifier) && !strg && !mods.testFlag(Qt::AltModifier))
        dazu(TastenBefehl::NeueAufgabe);
    // With Ctrl the same key means the single filter ShowN and is left to StrgFilterTaste.
    if (IstZirkumflex(key) && !strg) {
        dazu(TastenBefehl::AlleFilterUmschalten);
        e.verbraucht = true;
        return e;
    }
    if (key == Qt::Key_F6) {
        dazu(strg ? TastenBefehl::ProgrammordnerOeffnen : TastenBefehl::DatenordnerOeffnen);
        return e;
    }
    // The marks are the point of Ctrl+A: the refill after Ctrl keys would
    // reduce them to the caret day again.
    if (key == Qt::Key_A && strg) {
        dazu(TastenBefehl::AlleTageMarkieren);
        return e;
    }
    switch (key) {
    case Qt::Key_F8:
        dazu(TastenBefehl::NotizblockFokus);
        break;
    case Qt::Key_F9:
        dazu(TastenBefehl::Synchronisieren);
        break;
    case Qt::Key_F7:
        dazu(strg ? TastenBefehl::ManuelleSicherung : TastenBefehl::DatenordnerFenster);
        break;
    case Qt::Key_F2:
        dazu(TastenBefehl::NaechstesDesign);
        break;
    case Qt::Key_F1:
        dazu(TastenBefehl::Hilfe);
        break;
    case Qt::Key_Escape:
        // One Esc ends one state, in this order. If an entry is being moved in duplicate mode,
        // this press cancels only the move. The window closes only when none of the three states
        // holds.
        if (lage.ziehenAktiv) {
            dazu(TastenBefehl::ZiehenAbbrechen);
            e.verbraucht = true;
        } else if (lage.duplizieren) {
            // Not marked as consumed, so the focused control gets this Esc as well.
            dazu(TastenBefehl::DuplizierenBeenden);
        } else if (lage.eintragImFokus) {
            dazu(TastenBefehl::EintragAbwaehlen);
            e.verbraucht = true;
        } else {
            dazu(TastenBefehl::FensterSchliessen);
        }
        return e;
    case Qt::Key_F5:
        dazu(TastenBefehl::Heute);
        e.verbraucht = true;
        break;
    case Qt::Key_F4:
        // Alt+F4 is the window system's close.
        if (!mods.testFlag(Qt::AltModifier))
            dazu(TastenBefehl::GeheZu);
        break;
    case Qt::Key_F11:
        dazu(TastenBefehl::Einstellungen);
        e.verbraucht = true;
        return e;
    case Qt::Key_F12:
        dazu(TastenBefehl::Jahresuebersicht);
        e.verbraucht = true;
        return e;
    case Qt::Key_F10:
        dazu(TastenBefehl::EinstellungenMitFokus);
        break;
    case Qt::Key_F3:
        dazu(TastenBefehl::SucheWeiter);
        return e;
    case Qt::Key_F:
        if (strg) {
            dazu(TastenBefehl::SucheNeu);
            return e;
        }
        break;
    default:
        break;
    }
    // The press of the Ctrl key itself ends here too.
    if (!strg || key == Qt::Key_Control)
        return e;
    // Only the filter keys refill the list: other Ctrl combinations belong
    // to the focused control (Ctrl+E, Ctrl+Enter act on the marked days,
    // which a refill would drop).
    if (const auto filter = StrgFilterTaste(key, mods)) {
        // The toggle must come before the refill, which otherwise would still show the old filter
        // state.
        e.aktionen.push_back(*filter);
        dazu(TastenBefehl::ListeAuffrischen);
    }
    return e;
}

TastenLage TastenLageLesen()
{
    TastenLage lage;
    lage.ziehenAktiv = ZiehenAktiv == 1;
    lage.duplizieren = Duplizieren1 != nullptr && Duplizieren1->isChecked();
    if (Form1 != nullptr && Form1->C != nullptr && Form1->C->hasFocus()) {
        // The marked day is brought up to date before its selection is read. A selectedTermin of
        // -1 means that no entry is selected; 0 is already the first one.
        MarkierterTagAuffrischen();
        lage.eintragImFokus = MarkierterTag && MarkierterTag->selectedTermin > -1;
    }
    return lage;
}

void TastenAktionAusfuehren(const TastenAktion& aktion)
{
    if (Form1 == nullptr)
        return;
    switch (aktion.befehl) {
    case TastenBefehl::NeueAufgabe:
        BtnNewTaskClick();
        break;
    case TastenBefehl::AlleFilterUmschalten:
        AlleFilterUmschalten();
        break;
    case TastenBefehl::DatenordnerOeffnen:
        OrdnerOeffnen(DatenPfad);
        break;
    case TastenBefehl::ProgrammordnerOeffnen:
        OrdnerOeffnen(AppPfad);
        break;
    case TastenBefehl::AlleTageMarkieren:
        AlleTageMarkieren();
        break;
    case TastenBefehl::NotizblockFokus:
        FokusSetzen(Form1->ToDo);
        break;
    case TastenBefehl::Synchronisieren:
        // Before the synchronisation is connected there is no page, and F9 does nothing.
        if (SyncFensterseite* seite = SyncSeite())
            seite->BitBtn6Click();
        break;
    case TastenBefehl::ManuelleSicherung:
        Button3Click();
        break;
    case TastenBefehl::DatenordnerFenster:
        Form11Zeigen();
        break;
    case TastenBefehl::NaechstesDesign:
        NaechstesDesign();
        break;
    case TastenBefehl::Hilfe:
        HilfeZeigen(hauptfenster::Hilfethema());
        break;
    case TastenBefehl::ZiehenAbbrechen:
        ZiehenBeenden();
        // The drop target is marked while painting, so the list is repainted once the move has
        // ended.
        Form1->C->viewport()->update();
        break;
    case TastenBefehl::DuplizierenBeenden:
        DuplizierenBeenden();
        break;
    case TastenBefehl::EintragAbwaehlen:
        TerminAuswaehlen(nullptr);
        break;
    case TastenBefehl::FensterSchliessen:
        Form1->close();
        break;
    case TastenBefehl::Heute:
        BitBtn2Click();
        break;
    case TastenBefehl::GeheZu:
        // F4 first moves the focus to the button and then runs its click; F10 below does the same,
        // while F11 leaves the focus where it is.
        FokusSetzen(Form1->dxButton6);
        dxButton6Click();
        break;
    case TastenBefehl::Einstellungen:
        dxButton5Click();
        break;
    case TastenBefehl::EinstellungenMitFokus:
        FokusSetzen(Form1->dxButton5);
        dxButton5Click();
        break;
    case TastenBefehl::Jahresuebersicht:
        BtnJahresUebersichtClick();
        break;
    case TastenBefehl::SucheWeiter:
        SucheWeiter();
        break;
    case TastenBefehl::SucheNeu:
        SucheNeu();
        break;
    case TastenBefehl::FilterUmschalten:
        // The index is not checked here and must lie within the array. The key table gives 0 to 4;
        // the default -1 of TastenAktion must not get here.
        Filterknoepfe()[std::size_t(aktion.index)]->toggle();
        break;
    case TastenBefehl::KategorieUmschalten:
        KategorieUmschalten(aktion.index);
        break;
    case TastenBefehl::ListeAuffrischen:
        ListeAuffrischen();
        break;
    }
}

bool FormKeyDown(int key, Qt::KeyboardModifiers mods)
{
    // Noted for every key that arrives here, also for one without a command.
    LetzteAktivitaet = Tickzaehler();
    // Only the Esc branch of the table looks at the state, so other keys are spared the refresh of
    // the marked day.
    const TastenLage lage = key == Qt::Key_Escape ? TastenLageLesen() : TastenLage{};
    const TastenErgebnis e = TasteAuswerten(key, mods, lage);
    for (const TastenAktion& a : e.aktionen)
        TastenAusfuehrung(a);
    return e.verbraucht;
}

void TastenkuerzelEinrichten(QWidget* hauptfenster)
{
    // Installed on the application, so it runs before the focused control gets the key. As a child
    // of the window the filter is deleted with it, and Qt then drops it from the application.
    qApp->installEventFilter(new TastenFilter(hauptfenster));
}
