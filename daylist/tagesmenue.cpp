/*
 * Builds the day menu and runs its commands, which turn the selected day or the marked days into
 * new entries. A creating command takes its day from MarkierterTagDatum or its range from
 * MarkierterBereich, asks the user through the editor or a prompt, and hands the finished entry to
 * Anfuegen. Until then the entry is held by the command alone, so cancelling leaves AlleTermine as
 * it was. DuplizierQuelle carries duplicate mode: Duplizieren1Click sets it, DuplikatAnlegen
 * copies from it, DuplizierenBeenden clears it. TagesMenueBauen has to run before the menu or its
 * keys are used, because the enabling code works on actions stored there.
 */
#include "daylist/tagesmenue.h"

#include "daylist/einstellungsseite.h"
#include "daylist/hauptfensterseite.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"
#include "daylist/eintragbefehle.h"
#include "daylist/nachlistenbefehl.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesnotiz.h"
#include "daylist/tagklick.h"
#include "model/designfarbe.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "daylist/designqfarbe.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>
#include <QStatusBar>

// A QPointer becomes null by itself when the menu's parent deletes it, which is why
// TagesKontextMenueZeigen can test it.
QPointer<QMenu> TagesKontextMenue;
TerminPtr DuplizierQuelle;

namespace {

// The items that TagesKontextMenuePopup switches off while two or more days are marked;
// TagesMenueBauen fills these pointers.
QPointer<QAction> NeuerJaehrlicher;
QPointer<QAction> NeuerSerientermin;
QPointer<QAction> NeueNotiz;

constexpr TColor kVorgabeTagesfarbe = 0xFF8080;
// Room the title bar of a prompt takes beside its title (icon, buttons).
constexpr int kTitelleisteKnoepfe = 160;
// How much of an entry's text the hidden-entry hint quotes.
constexpr int kHinweisTextLaenge = 40;

TagesListe* Liste()
{
    return Hauptfensterseite() != nullptr ? Hauptfensterseite()->C : nullptr;
}

int MarkierteTage()
{
    TagesListe* C = Liste();
    return C != nullptr ? C->markierteAnzahl() : 0;
}

// A new entry of kind typ on day (day serial) with the default category.
TerminPtr NeuerEintrag(int typ, double tag)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = tag;
    t->k = StandardKategorie();
    return t;
}

// Gives the whole day serial without a time of day; 0.0 stands for no selected day.
double MarkierterTagDatum()
{
    MarkierterTagAuffrischen();
    return MarkierterTag ? double(datum::Tag(MarkierterTag->date)) : 0.0;
}

// A one-line prompt, wide enough that the title bar shows the whole title.
std::optional<QString> Eingabe(const QString& titel, const QString& label)
{
    QInputDialog dialog(Hauptfenster());
    dialog.setWindowTitle(titel);
    dialog.setLabelText(label);
    dialog.setTextValue(QString());
    // The dialog takes its size from its fields: the text field makes it wide.
    QFont titelSchrift = dialog.font();
    titelSchrift.setBold(true);
    if (auto* feld = dialog.findChild<QLineEdit*>())
        feld->setMinimumWidth(QFontMetrics(titelSchrift).horizontalAdvance(titel) + kTitelleisteKnoepfe);
    // Cancel gives nullopt, while OK on an empty field gives an empty string. Callers must test
    // the optional, not the text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// Appends a new entry and runs the change sequence.
void Anfuegen(const TerminPtr& t)
{
    // The entry must be in AlleTermine before the change sequence runs, or that sequence would
    // work on a list without it. The hint about a filtered category comes last, when the entry has
    // been taken over.
    AlleTermine.append(t);
    AenderungUebernehmen(nullptr);
    AusgeblendetMelden(*t);
}

// The main window's status line, made at its first message; it shows
// only while it holds one.
QStatusBar* Statuszeile()
{
    if (auto* zeile = Hauptfenster()->findChild<QStatusBar*>(QStringLiteral("Statuszeile")))
        return zeile;
    auto* zeile = new QStatusBar(Hauptfenster());
    zeile->setObjectName(QStringLiteral("Statuszeile"));
    zeile->setSizeGripEnabled(false);
    zeile->setStyleSheet(QStringLiteral("QStatusBar { background: #FFFFC0; color: black; }"));
    // Connected before the first showMessage, so the first message already makes the bar visible.
    // When a message times out Qt reports an empty text, and the bar hides itself.
    QObject::connect(zeile, &QStatusBar::messageChanged, zeile,
                     [zeile](const QString& meldung) { zeile->setVisible(!meldung.isEmpty()); });
    // The main window takes ownership of the bar, and later calls find it again by its object
    // name; the name set above and the one searched for must stay the same.
    Hauptfenster()->setStatusBar(zeile);
    return zeile;
}

// Undoes both things Duplizieren1Click does to heutelabel: the instruction text and the yellow
// colour.
void HeuteLabelZuruecksetzen()
{
    if (Hauptfensterseite() == nullptr)
        return;
    Hauptfensterseite()->heutelabel->setText(Tageslistenseite::HeuteText(QDate::currentDate()));
    Hauptfensterseite()->heutelabel->setStyleSheet(QStringLiteral("color:white;"));
}

// Runs before the menu opens and also before a key on the list triggers an item, so both ways see
// the same enabled state. No marked day counts like one: only two or more disable the items.
void TagesKontextMenuePopup()
{
    const bool einTag = MarkierteTage() < 2;
    NeuerJaehrlicher->setEnabled(einTag);
    NeuerSerientermin->setEnabled(einTag);
    NeueNotiz->setEnabled(einTag);
}

// How a menu item's key reaches its command.
enum class Taste { NurAnzeige, AufDerListe };

// Creates a menu item and, for a key of kind AufDerListe, a second action on the day list with the
// same key. The list must therefore exist when the menu is built, otherwise the key is only shown
// in the menu.
QAction* Punkt(const QString& text, const char* name, void (*handler)(), const QKeySequence& taste = {},
               Taste art = Taste::AufDerListe)
{
    QAction* a = TagesKontextMenue->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!taste.isEmpty()) {
        a->setShortcut(taste);
        // WidgetShortcut ties the key to the widget that holds the action. The menu's copy thus
        // does not compete with the list's copy while the list has the focus; Qt would treat two
        // active actions with one key as ambiguous and trigger neither.
        a->setShortcutContext(Qt::WidgetShortcut);
        // The key works while the day list has the focus, enabled as the
        // menu would show the item now; a key that the list's key handling
        // owns is only shown in the menu.
        if (art == Taste::AufDerListe && Liste() != nullptr) {
            auto* listenTaste = new QAction(Liste());
            listenTaste->setShortcut(taste);
            listenTaste->setShortcutContext(Qt::WidgetShortcut);
            Liste()->addAction(listenTaste);
            // The key goes through the menu item instead of calling the handler directly, so a
            // disabled item also blocks its key. With the menu item as context object, the
            // connection ends when that item is deleted.
            QObject::connect(listenTaste, &QAction::triggered, a, [a] {
                TagesKontextMenuePopup();
                if (a->isEnabled())
                    a->trigger();
            });
        }
    }
    QObject::connect(a, &QAction::triggered, TagesKontextMenue, [handler] { handler(); });
    return a;
}

}  // namespace

int StandardKategorie()
{
    if (Einstellungen() == nullptr || Einstellungen()->KatDefault == nullptr)
        return 0;
    // A combo box without a selection reports index -1, which becomes category 0 here.
    return std::max(0, Einstellungen()->KatDefault->currentIndex());
}

std::optional<std::pair<int, int>> MarkierterBereich()
{
    TagesListe* C = Liste();
    if (C == nullptr)
        return std::nullopt;
    const std::vector<int> items = C->markierteItems();
    if (items.empty())
        return std::nullopt;
    // Follows the items as long as each is exactly one higher than the last. Marked items 5, 6, 7
    // and 10 give the pair (5, 7); item 10 is left out because of the gap.
    int letzter = items.front();
    for (std::size_t i = 1; i < items.size() && items[i] == letzter + 1; ++i)
        letzter = items[i];
    return std::make_pair(items.front(), letzter);
}

void TagesMenueBauen(QWidget* eltern)
{
    TagesKontextMenue = new QMenu(eltern);
    TagesKontextMenue->setObjectName(QStringLiteral("TagesKontextMenue"));
    Punkt(QStringLiteral("Neuer Termin"), "NeuenTermin1", NeuenTermin1Click, QKeySequence(Qt::Key_Insert));
    Punkt(QStringLiteral("Neuer mehrtägiger Termin"), "NeuenmehrtgigenTermin1", NeuenmehrtgigenTermin1Click);
    NeuerJaehrlicher = Punkt(QStringLiteral("Neuer jährlicher Termin"), "NeuenjhrlichenTermin1",
                             NeuenjhrlichenTermin1Click, QKeySequence(Qt::CTRL | Qt::Key_Insert));
    NeuerSerientermin = Punkt(QStringLiteral("Neuer Serientermin"), "NeuerSerientermin1", NeuerSerientermin1Click);
    Punkt(QStringLiteral("Neuer Feiertag"), "NeuerFeiertag1", NeuerFeiertag1Click);
    NeueNotiz = Punkt(QStringLiteral("Tagesnotiz erstellen/ändern"), "NeueNotiz1", NeueNotiz1Click,
                      QKeySequence(Qt::CTRL | Qt::Key_Space), Taste::NurAnzeige);
    TagesKontextMenue->addSeparator();
    Punkt(QStringLiteral("Termine sortieren"), "erminesortieren1", erminesortieren1Click,
                      QKeySequence(Qt::CTRL | Qt::Key_S));
    Punkt(QStringLiteral("Tagesfarbe auswählen..."), "Farbeauswhlen1", DayColorClick);
    QObject::connect(TagesKontextMenue, &QMenu::aboutToShow, TagesKontextMenue, [] { TagesKontextMenuePopup(); });
}

void TagesKontextMenueZeigen(const QPoint& global)
{
    if (TagesKontextMenue == nullptr)
        return;
    // popup returns at once, unlike exec; the chosen command runs later through the item's
    // triggered signal.
    TagesKontextMenue->popup(global);
}

void NeuenTermin1Click()
{
    // With several days marked, the same item and the Insert key create a multi-day entry instead.
    if (MarkierteTage() >= 2) {
        NeuenmehrtgigenTermin1Click();
        return;
    }
    const double tag = MarkierterTagDatum();
    if (tag == 0.0)
        return;
    const TerminPtr t = NeuerEintrag(TypNormal, tag);
    if (!TerminBearbeiten(t, QStringLiteral("Neuen Termin anlegen...")))
        return;
    Anfuegen(t);
}

void NeuenmehrtgigenTermin1Click()
{
    const std::optional<std::pair<int, int>> bereich = MarkierterBereich();
    if (MarkierteTage() < 2 || !bereich) {
        if (Hauptfensterseite() != nullptr && Hauptfensterseite()->Information)
            Hauptfensterseite()->Information(QStringLiteral("Bitte markieren Sie zuerst die Tage des mehrtägigen Termins: "
                                              "mindestens zwei Tage, zum Beispiel mit gedrückter Umschalttaste "
                                              "den ersten und den letzten Tag anklicken."));
        return;
    }
    // Both ends count, so items 10 to 12 give 12 - 10 + 1 = 3 and the title "Neuer 3-tägiger
    // Termin".
    const int tage = bereich->second - bereich->first + 1;
    const std::optional<QString> text =
        Eingabe(QStringLiteral("Neuer %1-tägiger Termin").arg(tage), QStringLiteral("Termin:"));
    if (!text)
        return;
    const TerminPtr t = NeuerEintrag(TypMehrtaegig, ItemDatum(bereich->first));
    t->DatumZeitEnde = ItemDatum(bereich->second);
    t->Text = *text;
    Anfuegen(t);
}

void NeuenjhrlichenTermin1Click()
{
    const double tag = MarkierterTagDatum();
    if (tag == 0.0)
        return;
    const TerminPtr t = NeuerEintrag(TypJaehrlich, tag);
    if (!TerminBearbeiten(t, QStringLiteral("Neuen jährlichen Termin anlegen...")))
        return;
    // The entry started on a whole day, but the editor worked on the entry itself and may have
    // added a time. Cutting to the day afterwards keeps yearly entries free of a time of day.
    t->DatumZeit = datum::Tag(t->DatumZeit);
    Anfuegen(t);
}

void NeuerSerientermin1Click()
{
    if (!EditorVorhanden())
        return;
    const TerminPtr t = NeuerEintrag(TypSerie, MarkierterTagDatum());
    if (!EditorNeueSerieBearbeiten(t, QStringLiteral("Neuen Serientermin anlegen...")))
        return;
    Anfuegen(t);
}

void NeuerFeiertag1Click()
{
    const double tag = MarkierterTagDatum();
    if (tag == 0.0)
        return;
    const std::optional<QString> text = Eingabe(QStringLiteral("Neuer Feiertag"), QStringLiteral("Bezeichnung"));
    if (!text)
        return;
    const TerminPtr t = NeuerEintrag(TypFeiertag, tag);
    t->Text = *text;
    Anfuegen(t);
}

// Asks for the colour first and the caption second; cancelling either one creates nothing. A
// single marked day is enough, and start and end then fall on the same date. The entry is built
// without NeuerEintrag, so it does not receive the default category.
void DayColorClick()
{
    QColorDialog dialog(ZuQColor(kVorgabeTagesfarbe), Hauptfenster());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor farbe = dialog.selectedColor();
    const std::optional<std::pair<int, int>> bereich = MarkierterBereich();
    if (!bereich)
        return;
    const std::optional<QString> text = Eingabe(QStringLiteral("Neue Farben"), QStringLiteral("Beschriftung:"));
    if (!text)
        return;
    auto t = std::make_shared<TTermin>();
    t->Typ = TypTagesfarbe;
    t->TFcolor = FarbeAusRGB(farbe.red(), farbe.green(), farbe.blue());
    t->DatumZeit = ItemDatum(bereich->first);
    t->DatumZeitEnde = ItemDatum(bereich->second);
    t->Text = *text;
    Anfuegen(t);
}

void erminesortieren1Click()
{
    // A day's entries are always shown in the order of their sort keys, so
    // there is nothing left to sort; the after-edit step still runs.
    if (MarkierteTage() >= 2)
        return;
    dxButton14Click();
}

void Duplizieren1Click()
{
    if (Duplizieren1 == nullptr)
        return;
    // Choosing the item again while a source is held ends the mode, whatever entry is selected
    // now.
    if (DuplizierQuelle) {
        DuplizierenBeenden();
        return;
    }
    const TerminPtr t = AusgewaehlterTermin();
    if (!t || t->Typ != TypNormal) {
        // Clears the item's check mark again, so it does not show a mode that has not started.
        Duplizieren1->setChecked(false);
        return;
    }
    // The shared pointer keeps the source alive for the whole mode, even if it leaves AlleTermine
    // meanwhile; DuplikatAnlegen therefore checks del before copying.
    DuplizierQuelle = t;
    Duplizieren1->setChecked(true);
    Hauptfensterseite()->heutelabel->setText(QStringLiteral(" Zieltage doppelklicken. Danach ESC!"));
    Hauptfensterseite()->heutelabel->setStyleSheet(QStringLiteral("color:#FFFF00;"));
}

void DuplizierenBeenden()
{
    DuplizierQuelle = nullptr;
    if (Duplizieren1 != nullptr)
        Duplizieren1->setChecked(false);
    HeuteLabelZuruecksetzen();
}

void DuplikatAnlegen()
{
    const TerminPtr quelle = DuplizierQuelle;
    const double tag = MarkierterTagDatum();
    if (!quelle || quelle->del != 0 || tag == 0.0)
        return;
    auto t = std::make_shared<TTermin>();
    t->Typ = TypNormal;
    // The copy takes the target's day and the source's time of day: a source at 45000.5 copied to
    // day 45010 becomes 45010.5.
    t->DatumZeit = tag + datum::Bruchteil(quelle->DatumZeit);
    t->k = quelle->k;
    t->Text = quelle->Text;
    t->setLinks(quelle->Links());
    t->checkable = quelle->checkable;
    t->checked = quelle->checked;
    Anfuegen(t);
}

void AusgeblendetMelden(const TTermin& t)
{
    if (Hauptfensterseite() == nullptr || KatAktiviert(t.k))
        return;
    // The category is named by its entry in the settings' combo box. An index outside that list,
    // or missing settings, falls back to the bare number.
    const QString name = Einstellungen() != nullptr && t.k >= 0 && t.k < Einstellungen()->KatDefault->count()
                             ? Einstellungen()->KatDefault->itemText(t.k)
                             : QString::number(t.k);
    // Only the first line of the text is quoted. A line of 60 characters is cut to 40 and gets an
    // ellipsis; one of exactly 40 stays whole.
    QString text = t.Text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (text.size() > kHinweisTextLaenge)
        text = text.left(kHinweisTextLaenge) + QStringLiteral("…");
    Statuszeile()->showMessage(
        QStringLiteral("\"%1\" ist gespeichert, aber ausgeblendet: Kategorie \"%2\" ist abgewählt.").arg(text, name),
        kAusgeblendetHinweisMs);
}

void SampleKatMenuItem1Click()
{
    TagesListe* C = Liste();
    if (C == nullptr)
        return;
    CneuFuellenClick(*C);
    C->viewport()->update();
}

void ZeilenChange()
{
    TagesListe* C = Liste();
    if (!HauptfensterBereit || C == nullptr)
        return;
    // Top index and caret are read before the metrics change and the measured heights are dropped,
    // so the old position can be restored below.
    const int top = C->topIndex();
    const int caret = C->caretIndex();
    DarstellungSetzen();
    C->hoehenVerwerfen();
    // The list takes the focus only while its own page is in front; otherwise a refresh would pull
    // the focus away from another page.
    if (Hauptfensterseite()->PageControl1->currentWidget() == Hauptfensterseite()->TabSheet1)
        FokusSetzen(C);
    C->beginUpdate();
    // A caret of -1 means there is none, and then nothing is marked.
    if (caret >= 0)
        C->setMarkiert(caret, true);
    C->setTopIndex(top);
    C->endUpdate();
}
