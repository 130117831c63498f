// The appointment editor (TTerminForm): opening it for an entry, reading
// and writing the entry, its keys, time fields and help. Its pages and
// controls are built in terminformseiten.cpp.
#include "dialogs/terminform.h"

#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSet>

TTerminForm* TerminForm = nullptr;

namespace {

// The marker characters that choose categories 1 to 4.
const QString& Kategoriemarken()
{
    static const QString m = QStringLiteral("§$%&");
    return m;
}

}  // namespace

// Gives the editor page for an entry kind. Kinds without a page, such as multi-day entries and
// holidays, give no value, and Bearbeiten then returns false without opening the window.
std::optional<int> TTerminForm::SeiteFuerTyp(int typ)
{
    switch (typ) {
    case TypNormal:
        return SeiteTermin;
    case TypJaehrlich:
        return SeiteJaehrlich;
    case TypSerie:
        return SeiteSerie;
    case TypAufgabe:
        return SeiteAufgabe;
    default:
        return std::nullopt;
    }
}

// Fills the page that fits the entry's kind, runs the window and writes the fields back on OK.
// False means that nothing was written: no entry, a kind without a page, or a cancelled window.
// The controls are reused from call to call, so a field added to a page has to be loaded here too,
// or it shows the previous entry's value.
bool TTerminForm::Bearbeiten(const TerminPtr& termin, const QString& titel)
{
    if (!termin)
        return false;
    const std::optional<int> seite = SeiteFuerTyp(termin->Typ);
    if (!seite)
        return false;
    const TTermin& t = *termin;
    setWindowTitle(titel);
    DocumentLinkEdit->setText(t.Links());
    KategorieZeigen(t.k);
    switch (*seite) {
    case SeiteTermin:
        T_date->setDate(datum::ZuDatum(t.DatumZeit));
        ZeitfeldSetzen(t_time, datum::ZuZeit(t.DatumZeit));
        t_text->setText(t.Text);
        t_checked->setChecked(t.checked);
        t_checkable->setChecked(t.checkable);
        break;
    case SeiteJaehrlich:
        dateinput->setDate(datum::ZuDatum(t.DatumZeit));
        textinput->setText(t.Text);
        break;
    case SeiteSerie:
        // Has to come before loading: loadSTTermin hands the current rule controls to
        // RegelAusTermin, and without the reset these would still be the ones of the series shown
        // before.
        clearSTClick();
        loadSTTermin(t);
        break;
    case SeiteAufgabe:
        a_date->setDate(datum::ZuDatum(t.DatumZeit));
        a_text->setText(t.Text);
        a_due->setChecked(t.checkable);
        a_checked->setChecked(t.checked);
        AufgabenListenZeigen(t.Liste());
        break;
    }
    // The page is passed through the window's Tag, which FormShow reads once exec() shows the
    // window; setting it later would open the wrong page.
    TagSetzen(this, *seite);
    return AusfuehrenUndSchreiben(*termin);
}

bool TTerminForm::NeueSerieBearbeiten(const TerminPtr& termin, const QString& titel)
{
    if (!termin)
        return false;
    // Also sets the Tag to the series page, so no TagSetzen is needed here. Both dates become
    // today and stay so when the entry has no day (DatumZeit 0 or less).
    clearSTClick();
    // The series starts on the entry's day (the day it was made on).
    if (termin->DatumZeit > 0) {
        st_startdate->setDate(datum::ZuDatum(termin->DatumZeit));
        st_enddate->setDate(datum::ZuDatum(termin->DatumZeit));
    }
    setWindowTitle(titel);
    DocumentLinkEdit->setText(termin->Links());
    KategorieZeigen(termin->k);
    return AusfuehrenUndSchreiben(*termin);
}

bool TTerminForm::AusfuehrenUndSchreiben(TTermin& t)
{
    if (exec() != QDialog::Accepted)
        return false;
    // The entry is changed only here, after OK, so a cancelled window leaves it exactly as it was.
    TerminSchreiben(t);
    return true;
}

void TTerminForm::TerminSchreiben(TTermin& t) const
{
    // The visible page decides which fields are read, not the entry's Typ, which is left
    // unchanged.
    switch (Auswahl->currentIndex()) {
    case SeiteTermin:
        // OKButton1Click refuses an invalid time before it accepts, so midnight is just the
        // fallback for a field that cannot be read.
        t.DatumZeit = datum::AusDatumZeit(T_date->date(), t_timeZeit().value_or(QTime(0, 0)));
        KategorieSchreiben(t);
        t.Text = t_text->text();
        t.checkable = t_checkable->isChecked();
        t.checked = t_checked->isChecked();
        t.setLinks(DocumentLinkEdit->text());
        break;
    case SeiteJaehrlich:
        t.DatumZeit = datum::AusDatum(dateinput->date());
        t.Text = textinput->text();
        KategorieSchreiben(t);
        t.setLinks(DocumentLinkEdit->text());
        break;
    case SeiteSerie:
        setSTTermin(t);
        break;
    case SeiteAufgabe:
        KategorieSchreiben(t);
        t.DatumZeit = datum::AusDatum(a_date->date());
        t.Text = a_text->text();
        t.checkable = a_due->isChecked();
        t.checked = a_checked->isChecked();
        t.setLinks(DocumentLinkEdit->text());
        t.setListe(CBListe->currentText());
        break;
    default:
        break;
    }
}

void TTerminForm::KategorienSetzen(const QStringList& namen)
{
    // Clearing the box loses its index, so the choice is remembered by position, not by name. A
    // position beyond the new list is not restored: index 5 does not exist among 4 names.
    const int vorher = CBKat->currentIndex();
    CBKat->clear();
    CBKat->addItems(namen);
    if (vorher >= 0 && vorher < CBKat->count())
        CBKat->setCurrentIndex(vorher);
}

void TTerminForm::KategorieZeigen(int k)
{
    // A category the list does not hold shows as its number and is kept on
    // OK unless the user picks another one (the box then has an index).
    if (k >= 0 && k < CBKat->count()) {
        CBKat->setCurrentIndex(k);
    } else {
        CBKat->setPlaceholderText(QStringLiteral("Kategorie %1").arg(k));
        CBKat->setCurrentIndex(-1);
    }
}

void TTerminForm::KategorieSchreiben(TTermin& t) const
{
    // Index -1 stands for a category outside the list. With 11 names, an entry with k 12 shows
    // "Kategorie 12", has index -1 and keeps its 12 here.
    if (CBKat->currentIndex() >= 0)
        t.k = CBKat->currentIndex();
}

void TTerminForm::KategorieWaehlen(int index)
{
    // Numbers outside the list are ignored, so the key handlers can pass one without checking that
    // it exists.
    if (index >= 0 && index < CBKat->count())
        CBKat->setCurrentIndex(index);
}

void TTerminForm::AufgabenListenZeigen(const QString& liste)
{
    QStringList namen;
    // The set only answers whether a name was seen; the separate list keeps the names in the order
    // in which they first appear in AlleTermine.
    QSet<QString> gesehen;
    for (const TerminPtr& p : AlleTermine)
        if (p && p->Typ == TypAufgabe && !p->Liste().isEmpty() && !gesehen.contains(p->Liste())) {
            gesehen.insert(p->Liste());
            namen.append(p->Liste());
        }
    CBListe->clear();
    CBListe->addItems(namen);
    // Comes after the filling, because clear() and addItems() can change the current text.
    CBListe->setCurrentText(liste);
}

// Reads the rule controls into one value; RegelAuswahlZeigen is its counterpart, so a new rule
// control has to be added to both.
SerienRegelAuswahl TTerminForm::RegelAuswahl() const
{
    SerienRegelAuswahl a;
    a.regel = st_RadioGroup1->checkedId();
    a.alleTageZahl = st_alleTageZahl->value();
    a.tageWochen = st_TageWochen->currentIndex();
    a.jederAnz = st_JederAnz->value();
    a.jederWochentag = st_jederWochentag->currentIndex();
    a.imMonate = st_imMonate->currentIndex();
    a.amLetztenZahl = st_AmLetztenZahl->value();
    a.amLetztenTag = st_AmLetztenTag->currentIndex();
    a.amLetztenIm = st_AmLetztenIm->currentIndex();
    a.everyWochentag = st_EveryWochentag->currentIndex();
    return a;
}

void TTerminForm::RegelAuswahlZeigen(const SerienRegelAuswahl& a)
{
    // An id without a button leaves the present radio choice as it is.
    if (QAbstractButton* b = st_RadioGroup1->button(a.regel))
        b->setChecked(true);
    st_alleTageZahl->setValue(a.alleTageZahl);
    st_TageWochen->setCurrentIndex(a.tageWochen);
    st_JederAnz->setValue(a.jederAnz);
    st_jederWochentag->setCurrentIndex(a.jederWochentag);
    st_imMonate->setCurrentIndex(a.imMonate);
    st_AmLetztenZahl->setValue(a.amLetztenZahl);
    st_AmLetztenTag->setCurrentIndex(a.amLetztenTag);
    st_AmLetztenIm->setCurrentIndex(a.amLetztenIm);
    st_EveryWochentag->setCurrentIndex(a.everyWochentag);
}

void TTerminForm::setSTTermin(TTermin& t) const
{
    KategorieSchreiben(t);
    t.DatumZeit = datum::AusDatumZeit(st_startdate->date(), st_ZeitZeit().value_or(QTime(0, 0)));
    t.DatumZeitEnde = datum::AusDatum(st_enddate->date());
    // For a series, checkable holds whether the end date box is checked; on the appointment and
    // task pages the same field belongs to other check boxes. The end date is stored even with the
    // box off.
    t.checkable = st_mitEnde->isChecked();
    t.Text = st_STermin->text();
    t.setSTException(st_STException->text());
    t.setLinks(DocumentLinkEdit->text());
    RegelInTermin(RegelAuswahl(), t);
}

void TTerminForm::loadSTTermin(const TTermin& t)
{
    st_startdate->setDate(datum::ZuDatum(t.DatumZeit));
    st_enddate->setDate(datum::ZuDatum(t.DatumZeitEnde));
    st_STermin->setText(t.Text);
    st_STException->setText(t.STException());
    ZeitfeldSetzen(st_Zeit, datum::ZuZeit(t.DatumZeit));
    st_mitEnde->setChecked(t.checkable);
    RegelAuswahlZeigen(RegelAusTermin(t, RegelAuswahl()));
}

void TTerminForm::clearSTClick()
{
    // Both are needed: the Tag makes FormShow choose this page, and the index makes it the visible
    // one when the window is already open.
    TagSetzen(this, SeiteSerie);
    Auswahl->setCurrentIndex(SeiteSerie);
    st_RadioGroup1->button(0)->setChecked(true);
    // An empty count is no number: the fields start at their lowest value.
    st_alleTageZahl->setValue(st_alleTageZahl->minimum());
    st_JederAnz->setValue(st_JederAnz->minimum());
    st_TageWochen->setCurrentIndex(0);
    st_jederWochentag->setCurrentIndex(0);
    st_imMonate->setCurrentIndex(0);
    st_startdate->setDate(QDate::currentDate());
    st_enddate->setDate(QDate::currentDate());
    st_mitEnde->setChecked(false);
    st_STermin->clear();
    st_STException->clear();
}

void TTerminForm::showEvent(QShowEvent* e)
{
    // Centred on the window it was opened from (the main window).
    if (!parentWidget() && !e->spontaneous())
        if (const QWidget* von = QApplication::activeWindow(); von && von != this)
            move(von->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    QDialog::showEvent(e);
    FormShow();
}

void TTerminForm::FormShow()
{
    const int seite = TagVon(this);
    // A Tag that names no page leaves the current page and focus alone.
    if (seite < 0 || seite >= Auswahl->count())
        return;
    Auswahl->setCurrentIndex(seite);
    QLineEdit* text = nullptr;
    switch (seite) {
    case SeiteJaehrlich:
        text = textinput;
        break;
    case SeiteSerie:
        text = st_STermin;
        break;
    case SeiteAufgabe:
        text = a_text;
        break;
    default:
        text = t_text;
        break;
    }
    // An appointment without text starts in the time field. Its time is the
    // entry's own: a new appointment, made at the start of its day, shows
    // 00:00, and one saved with a time keeps it.
    if (seite == SeiteTermin && t_text->text().isEmpty()) {
        t_time->setFocus();
        t_time->setCursorPosition(0);
        // Restarts the key counter, so the next key counts as the first one of the hours.
        t_timeEnter();
        return;
    }
    text->setFocus();
    text->selectAll();
}

void TTerminForm::t_textChange(const QString& text)
{
    // Only a marker standing alone counts, so "5 % Rabatt" stays text unless it starts with the
    // marker. Clearing the field below may signal a change again, which ends here because its
    // length is 0.
    if (text.size() != 1)
        return;
    const int marke = Kategoriemarken().indexOf(text.at(0));
    if (marke < 0)
        return;
    // Position in the marker string plus one: "%" is at 2 and chooses category 3.
    KategorieWaehlen(marke + 1);
    t_text->clear();
}

void TTerminForm::BrowseBitBtn1Click()
{
    if (FileOpenDialog1->exec() == QDialog::Accepted && !FileOpenDialog1->selectedFiles().isEmpty())
        DocumentLinkEdit->setText(FileOpenDialog1->selectedFiles().constFirst());
}

void TTerminForm::OKButton1Click()
{
    // Only the appointment and series pages have a time field; the others accept at once.
    QLineEdit* zeitfeld = Auswahl->currentIndex() == SeiteTermin ? t_time
                          : Auswahl->currentIndex() == SeiteSerie ? st_Zeit
                                                                  : nullptr;
    // "25:00" gives no time, so the window stays open and the entry is not written.
    if (zeitfeld != nullptr && !ZeitAus(*zeitfeld)) {
        Meldung(QStringLiteral("Bitte geben Sie eine gültige Uhrzeit ein (hh:mm)."));
        zeitfeld->setFocus();
        return;
    }
    accept();
}

std::optional<QTime> TTerminForm::t_timeZeit() const
{
    return ZeitAus(*t_time);
}

std::optional<QTime> TTerminForm::st_ZeitZeit() const
{
    return ZeitAus(*st_Zeit);
}

// Reads hours at positions 0 and 1 and minutes at 3 and 4, with "_" for a digit not filled in.
// Missing digits count as nothing: "9_:30" is 9:30 and "__:__" is 0:00. Values out of range, such
// as 24 hours or 60 minutes, give no time.
std::optional<QTime> TTerminForm::ZeitAus(const QLineEdit& feld)
{
    const QString s = feld.displayText();
    auto teil = [](const QString& ziffern) {
        QString z = ziffern;
        z.remove(QLatin1Char('_'));
        return z.isEmpty() ? 0 : z.toInt();
    };
    const int h = teil(s.left(2));
    const int m = teil(s.mid(3, 2));
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return QTime(h, m);
}

void TTerminForm::ZeitfeldSetzen(QLineEdit* feld, const QTime& zeit)
{
    // The leading zeros matter: the code for the time fields relies on the minutes starting at
    // position 3.
    feld->setText(zeit.toString(QStringLiteral("HH:mm")));
}

void TTerminForm::t_timeEnter()
{
    TagSetzen(t_time, 0);
}

void TTerminForm::ZeitfeldZuMinuten(QLineEdit* feld)
{
    // Moves forward only; a caret already in the minutes stays where the last digit left it.
    if (feld->cursorPosition() < 3) {
        feld->deselect();
        feld->setCursorPosition(3);
    }
}

void TTerminForm::ZeitfeldTrennzeichen(QLineEdit* feld)
{
    // A separator typed in the hours ends them: a single digit becomes the
    // hour (9 -> 09) and the caret goes on to the minutes.
    const int pos = feld->hasSelectedText() ? feld->selectionStart() : feld->cursorPosition();
    if (pos >= 3)
        return;
    const QString s = feld->displayText();
    // With "1_:30" and the caret at 1, this gives "0" + "1" + ":30", so "01:30". At 0 or 2 the
    // hours stay as they are and only the caret moves.
    if (pos == 1 && s.at(0).isDigit())
        feld->setText(QStringLiteral("0") + s.at(0) + s.mid(2));
    feld->deselect();
    feld->setCursorPosition(3);
}

bool TTerminForm::eventFilter(QObject* o, QEvent* e)
{
    // Set while ZeitfeldKeyPress sends a digit back to the field. Without this exit the digit
    // would land in ZeitfeldKeyPress again and be sent on without end.
    if (m_zeitfeldWeiterreichen)
        return false;
    QLineEdit* zeitfeld = o == t_time ? t_time : o == st_Zeit ? st_Zeit : nullptr;
    if (zeitfeld != nullptr && e->type() == QEvent::FocusIn) {
        // Each visit to the field starts a new count, so keys typed earlier do not cause a jump.
        TagSetzen(zeitfeld, 0);
        return false;
    }
    if (zeitfeld != nullptr && e->type() == QEvent::FocusOut) {
        // Leaving the field completes it, "9_:__" becoming "09:00". An invalid time stays visible,
        // so that OK can refuse it.
        if (const std::optional<QTime> zeit = ZeitAus(*zeitfeld))
            ZeitfeldSetzen(zeitfeld, *zeit);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // The window's keys go first: Ctrl+1 has to choose a category and not reach the time field as
    // a digit.
    if (FormKeyDown(k) || FormKeyPress(k))
        return true;
    if (zeitfeld == t_time)
        return ZeitfeldKeyPress(t_time, t_text, k);
    if (zeitfeld == st_Zeit)
        return ZeitfeldKeyPress(st_Zeit, st_STermin, k);
    return false;
}

HilfeStelle TTerminForm::Hilfethema() const
{
    switch (Auswahl->currentIndex()) {
    case SeiteJaehrlich: return kHilfeAlter;
    case SeiteSerie: return kHilfeSerien;
    case SeiteAufgabe: return kHilfeAufgaben;
    default: return kHilfeMarkierungen;
    }
}

void TTerminForm::HilfeClick()
{
    if (HilfeOeffnen)
        HilfeOeffnen(Hilfethema());
}

bool TTerminForm::FormKeyDown(QKeyEvent* e)
{
    const int key = e->key();
    const bool strg = e->modifiers().testFlag(Qt::ControlModifier);
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key == Qt::Key_F1) {
        HilfeClick();
        return true;
    }
    // Ctrl+1 to Ctrl+9 choose that number, Ctrl+0 chooses 10 and Ctrl with the key for "^" chooses
    // 0. The dead-key code is there because on some layouts "^" waits for a second character. The
    // key is used up even when the list has no such category.
    if (strg) {
        int kat = -1;
        if (key >= Qt::Key_1 && key <= Qt::Key_9)
            kat = key - Qt::Key_0;
        else if (key == Qt::Key_0)
            kat = 10;
        else if (key == Qt::Key_AsciiCircum || key == Qt::Key_Dead_Circumflex || key == Qt::Key_QuoteLeft)
            kat = 0;
        if (kat >= 0) {
            KategorieWaehlen(kat);
            return true;
        }
    }
    if (key == Qt::Key_PageDown) {
        // At the last category the number is out of range and nothing changes. With an unlisted
        // category, -1 + 1 selects the first one.
        KategorieWaehlen(CBKat->currentIndex() + 1);
        return true;
    }
    if (key == Qt::Key_PageUp) {
        // Stops at category 0; an unlisted category (index -1) stays as it is.
        if (CBKat->currentIndex() > 0)
            KategorieWaehlen(CBKat->currentIndex() - 1);
        return true;
    }
    if (strg && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        OKButton1Click();
        return true;
    }
    return false;
}

bool TTerminForm::FormKeyPress(QKeyEvent* e)
{
    // Has to be tested before the time field sees the key, where a space would move the focus to
    // the text.
    if (e->key() == Qt::Key_Space && e->modifiers().testFlag(Qt::ControlModifier)) {
        t_checkable->toggle();
        return true;
    }
    return false;
}

// Handles one character typed into a time field; true means the key is used up and the field does
// not see it. The order is fixed: count the key, apply it, then move to the minutes if the count
// asks for it.
bool TTerminForm::ZeitfeldKeyPress(QLineEdit* feld, QLineEdit* text, QKeyEvent* e)
{
    const bool ruecktaste = e->key() == Qt::Key_Backspace;
    const QString zeichen = e->text();
    if (!ruecktaste && (zeichen.isEmpty() || zeichen.at(0).unicode() < 0x20 || zeichen.at(0).unicode() == 0x7f))
        return false;  // not a character: cursor keys, Delete, Tab and the like work as usual
    const QChar c = ruecktaste ? QChar(u'\b') : zeichen.at(0);
    const bool trenner = c == u'.' || c == u',' || c == u':';

    // The key counter: the second key leads from the hours to the minutes
    // unless it was a separator, which does so itself; a separator as the
    // third key goes on as well.
    int zaehler = TagVon(feld);
    bool zuMinuten = false;
    // Typing 1, 4, 3, 0 counts 1, then 2, which is stored as -2 and asks for the minutes, then -3
    // and -4. Once negative, the count only falls, so digits cause no second jump until the Tag is
    // set to 0 again.
    if (zaehler >= 0) {
        ++zaehler;
        if (zaehler == 2) {
            zaehler = -2;
            zuMinuten = !trenner;
        }
    } else {
        --zaehler;
        if (zaehler == -3 && trenner)
            zuMinuten = true;
    }
    TagSetzen(feld, zaehler);

    if (c.isDigit()) {
        // The first digit of hours or minutes starts that part anew, so a
        // single digit means itself (9 -> 09, not 90). A first digit that
        // cannot begin two digits (hours 3 to 9, minutes 6 to 9) completes
        // its part at once.
        const int start = feld->hasSelectedText() ? feld->selectionStart() : feld->cursorPosition();
        // A selection is skipped here because the typed digit replaces it anyway. Blanking the
        // neighbour turns "12:00" into "1_:00", so the old 2 cannot stay behind the new digit.
        if (!feld->hasSelectedText() && (start == 0 || start == 3)) {
            QString s = feld->displayText();
            s[start + 1] = u'_';
            feld->setText(s);
            feld->setCursorPosition(start);
        }
        // sendEvent returns only after the field has handled the digit, so the flag covers exactly
        // this one event and must be cleared right after.
        m_zeitfeldWeiterreichen = true;
        QCoreApplication::sendEvent(feld, e);
        m_zeitfeldWeiterreichen = false;
        // start is the position before the digit was entered; the caret has moved since. A 9 in
        // the hours gives "09" with the caret at 3, a 7 in the minutes gives "07" with the caret
        // at 5, since 3 + 3 would pass the end.
        if ((start == 0 && c > u'2') || (start == 3 && c > u'5')) {
            QString s = feld->displayText();
            s[start] = u'0';
            s[start + 1] = c;
            feld->setText(s);
            feld->setCursorPosition(start + 3 > 5 ? 5 : start + 3);
        }
    } else if (trenner) {
        ZeitfeldTrennzeichen(feld);
    } else if (ruecktaste) {
        // Backspace resets the whole time to 00:00 instead of removing one digit.
        ZeitfeldSetzen(feld, QTime(0, 0));
        feld->setCursorPosition(0);
    } else if (const int marke = Kategoriemarken().indexOf(c); marke >= 0) {
        // The marker works as in the text field, but the focus stays in the time field.
        KategorieWaehlen(marke + 1);
    } else {
        // Any other character starts the entry's text.
        if (c != u' ')
            text->setText(zeichen + text->text());
        // A space only moves the focus; other characters go in front of the text already there. No
        // selection may remain, or the next key would replace that text.
        text->setFocus();
        text->deselect();
        text->setCursorPosition(int(text->text().size()));
    }
    // Must follow the digit: a jump before it would put the second digit of the hours into the
    // minutes.
    if (zuMinuten)
        ZeitfeldZuMinuten(feld);
    return true;
}
