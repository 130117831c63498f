// The appointment editor driven through its real widgets: what each page
// shows and writes back, Cancel leaving the entry alone, the series page
// mapping, the keys, the time field and the category rules.
#include "dialogs/terminform.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTest>
#include "modalhilfe.h"

#include <gtest/gtest.h>
#include <ostream>

#include <functional>

namespace {

// Every stored field of an entry, to see that nothing else changed.
QString Abbild(const TTermin& t)
{
    // Seventeen significant digits tell any two different doubles apart, so even the smallest
    // shift of a date or timestamp changes the string. A new stored field has to be added here, or
    // the tests for an untouched entry will not notice it.
    return QStringList{QString::number(t.Typ),        QString::number(t.DatumZeit, 'g', 17),
                       QString::number(t.DatumZeitEnde, 'g', 17), t.TUID.toString(),
                       QString::number(t.Timestamp, 'g', 17), QString::number(t.Rev),
                       QString::number(t.del),        QString::number(t.k),
                       t.STException(),               QString::number(t.STconfi),
                       QString::number(t.STconfiNumber), QString::number(t.TFcolor),
                       t.Text,                        t.Links(),
                       t.Liste(),                     QString::number(t.checked),
                       QString::number(t.checkable)}
        .join(QLatin1Char('|'));
}

// Sends one typed character (press and release) as the keyboard would.
void Zeichen(QWidget* w, const QString& zeichen, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // Qt's key codes for Latin letters and digits equal the upper-case character codes: "m" is
    // sent as Key_M, while the event's text keeps the small letter. The string must not be empty,
    // as its first character is read.
    const int key = zeichen.at(0).toUpper().unicode();
    QKeyEvent druck(QEvent::KeyPress, key, mod, zeichen);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, mod, zeichen);
    QApplication::sendEvent(w, &los);
}

// Sends a key without text (keys QTest cannot name, such as dead keys).
void Taste(QWidget* w, int key, Qt::KeyboardModifiers mod)
{
    // These events carry no text, so a control can react to them only through key and modifiers,
    // not by inserting a character.
    QKeyEvent druck(QEvent::KeyPress, key, mod);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, mod);
    QApplication::sendEvent(w, &los);
}

// Sends every character to the same widget even if the focus moves away meanwhile. Where typing is
// meant to go on in another field, TippenInsFokus is the one to use.
void Tippen(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        Zeichen(w, QString(c));
}

// Types each character into whichever control of the window has the focus.
void TippenInsFokus(QWidget* fenster, const QString& text)
{
    // The focus is looked up again for each character. In "0930Mittag" the "M" still goes to the
    // time field, which hands the focus on, and "ittag" arrives in the text field.
    for (const QChar c : text)
        Zeichen(fenster->focusWidget(), QString(c));
}

// Each test drives one form of its own. Entries are opened through Modal, which runs the test's
// action inside the form's modal loop; messages the form wants to show are collected in meldungen,
// where a test can count them.
class TerminFormTest : public ::testing::Test {
protected:
    TTerminForm f;
    std::vector<QString> meldungen;

    void SetUp() override
    {
        f.Meldung = [this](const QString& m) { meldungen.push_back(m); };
    }
    // AlleTermine is shared by the whole program. Entries left in it would turn up in the task
    // lists of later tests.
    void TearDown() override { AlleTermine.clear(); }

    // Opens the editor through oeffnen() and runs aktion while it is shown
    // modally; a dialog the action left open is cancelled.
    bool Modal(const std::function<void()>& aktion, const std::function<bool()>& oeffnen)
    {
        // Records that the action really ran. An editor that returned without opening would
        // otherwise skip every check inside the action unnoticed.
        bool lief = false;
        // The action has to be registered before oeffnen(), because that call returns only after
        // the form has closed. Rejecting a form that is still visible ends the modal loop, so a
        // forgotten or failed OK gives false instead of a hanging test.
        modaltest::BeiModal<TTerminForm>(QStringLiteral("Termin-Editor"), [&](TTerminForm*) {
            lief = true;
            aktion();
            if (f.isVisible())
                f.reject();
        }, &f);
        const bool ok = oeffnen();
        EXPECT_TRUE(lief);
        return ok;
    }
    // True means the form was confirmed and the entry written; false means it was cancelled or not
    // opened. Checks on the written entry belong after this call, checks on the controls inside
    // the action.
    bool Bearbeiten(const TerminPtr& t, const std::function<void()>& aktion)
    {
        return Modal(aktion, [&] { return f.Bearbeiten(t, QStringLiteral("Termin ändern...")); });
    }
    void OK() { QTest::mouseClick(f.OKButton1, Qt::LeftButton); }
    void Abbrechen() { QTest::mouseClick(f.CancelButton2, Qt::LeftButton); }
};

// Fills fields for all kinds of entry at once, whatever typ is, so that a page which writes back a
// field of another kind is caught by Abbild. The code 2503 reads as rule 2, weekday 5, month 3.
TerminPtr Termin(int typ)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = datum::AusDatumZeit(QDate(2014, 5, 3), QTime(9, 30));
    t->DatumZeitEnde = datum::AusDatum(QDate(2014, 12, 31));
    t->Text = QStringLiteral("Zahnarzt");
    t->setLinks(QStringLiteral("https://example.org/a"));
    t->k = 2;
    t->setListe(QStringLiteral("Einkauf"));
    t->STconfi = 2503;
    t->STconfiNumber = 1;
    t->setSTException(QStringLiteral("-2014.03.28"));
    t->checkable = true;
    return t;
}

TEST_F(TerminFormTest, SeiteJeArtUndAbbrechenLaesstDenEintragUnberuehrt)
{
    struct Fall {
        int typ;
        int seite;
    };
    const Fall faelle[] = {
        {TypNormal, TTerminForm::SeiteTermin},
        {TypJaehrlich, TTerminForm::SeiteJaehrlich},
        {TypSerie, TTerminForm::SeiteSerie},
        {TypAufgabe, TTerminForm::SeiteAufgabe},
    };
    for (const Fall& fall : faelle) {
        const TerminPtr t = Termin(fall.typ);
        const QString vorher = Abbild(*t);
        const bool ok = Bearbeiten(t, [&] {
            EXPECT_EQ(f.Auswahl->currentIndex(), fall.seite);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Termin ändern..."));
            // Link and category are on the form for every page. Changing both and cancelling shows
            // that the entry is written only on confirmation, not while the user edits.
            f.DocumentLinkEdit->setText(QStringLiteral("anders"));
            f.CBKat->setCurrentIndex(4);
            Abbrechen();
        });
        EXPECT_FALSE(ok) << fall.typ;
        EXPECT_EQ(Abbild(*t), vorher) << fall.typ;
    }
}

TEST_F(TerminFormTest, AndereArtenOeffnenNichts)
{
    // These kinds have no page. The form is called directly and not through Modal, since no modal
    // loop may start: the call returns false at once and leaves the entry alone. The 7 is a kind
    // outside the named ones used here, and a null entry is refused as well.
    for (const int typ : {int(TypMehrtaegig), int(TypFeiertag), int(TypTagesfarbe), 7}) {
        const TerminPtr t = Termin(typ);
        const QString vorher = Abbild(*t);
        EXPECT_FALSE(f.Bearbeiten(t, QStringLiteral("x")));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Abbild(*t), vorher);
    }
    EXPECT_FALSE(f.Bearbeiten(nullptr, QStringLiteral("x")));
}

TEST_F(TerminFormTest, TerminOKSchreibtZurueck)
{
    const TerminPtr t = Termin(TypNormal);
    t->checked = false;
    const bool ok = Bearbeiten(t, [&] {
        EXPECT_EQ(f.T_date->date(), QDate(2014, 5, 3));
        EXPECT_EQ(f.t_time->text(), QStringLiteral("09:30"));
        EXPECT_EQ(f.t_text->text(), QStringLiteral("Zahnarzt"));
        EXPECT_EQ(f.CBKat->currentIndex(), 2);
        EXPECT_EQ(f.DocumentLinkEdit->text(), QStringLiteral("https://example.org/a"));
        // An entry that already has a text opens with the text focused and fully selected, so
        // typing replaces it. Without a text the time field gets the focus instead.
        EXPECT_EQ(f.focusWidget(), f.t_text);
        EXPECT_EQ(f.t_text->selectedText(), QStringLiteral("Zahnarzt"));
        f.T_date->setDate(QDate(2015, 1, 7));
        f.t_time->selectAll();
        // The four digits fill the field without a separator: 14 completes the hours, 45 the
        // minutes.
        Tippen(f.t_time, QStringLiteral("1445"));
        f.t_text->selectAll();
        QTest::keyClicks(f.t_text, QStringLiteral("Friseur"));
        // The entry starts with checkable true, so one toggle ends at false. The text compared
        // below also shows that the blank was not typed into it.
        QTest::keyClick(f.t_text, Qt::Key_Space, Qt::ControlModifier);  // t_checkable off
        f.t_checked->setChecked(true);
        f.CBKat->setCurrentIndex(3);
        f.DocumentLinkEdit->setText(QStringLiteral("mailto:a@b.de"));
        OK();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->DatumZeit, datum::AusDatumZeit(QDate(2015, 1, 7), QTime(14, 45)));
    EXPECT_EQ(t->Text, QStringLiteral("Friseur"));
    EXPECT_FALSE(t->checkable);
    EXPECT_TRUE(t->checked);
    EXPECT_EQ(t->k, 3);
    EXPECT_EQ(t->Links(), QStringLiteral("mailto:a@b.de"));
    // The editor does not count up the revision; whoever needs a new one has to do that outside of
    // it.
    EXPECT_EQ(t->Rev, 0);
}

TEST_F(TerminFormTest, NeuerTerminBeginntMitDerUhrzeitUndDemErstenBuchstaben)
{
    // The kind is left at its default, which opens the appointment page. Day without time and an
    // empty text are what make the entry a new one for the form.
    auto t = std::make_shared<TTermin>();
    t->DatumZeit = datum::AusDatum(QDate(2014, 5, 3));
    const bool ok = Bearbeiten(t, [&] {
        EXPECT_EQ(f.focusWidget(), f.t_time);
        EXPECT_EQ(f.t_time->text(), QStringLiteral("00:00"));
        TippenInsFokus(&f, QStringLiteral("0930Mittag"));
        OK();
    });
    ASSERT_TRUE(ok);
    // The digits are the time; "M" moved the focus to the text, the rest
    // was typed there.
    EXPECT_EQ(t->DatumZeit, datum::AusDatumZeit(QDate(2014, 5, 3), QTime(9, 30)));
    EXPECT_EQ(t->Text, QStringLiteral("Mittag"));
}

// An appointment saved with a time and no text keeps its time when it is
// opened again; only a new one starts at 00:00, also after such an edit.
TEST_F(TerminFormTest, TerminOhneTextBehaeltSeineUhrzeit)
{
    auto t = std::make_shared<TTermin>();
    t->DatumZeit = datum::AusDatum(QDate(2014, 5, 3));
    // Sends the shortcut to whichever control has the focus, so the entry is saved from the time
    // field without moving to the text first.
    const auto strgEnter = [this] { QTest::keyClick(f.focusWidget(), Qt::Key_Return, Qt::ControlModifier); };
    ASSERT_TRUE(Bearbeiten(t, [&] {
        TippenInsFokus(&f, QStringLiteral("1430"));
        strgEnter();
    }));
    ASSERT_EQ(t->DatumZeit, datum::AusDatumZeit(QDate(2014, 5, 3), QTime(14, 30)));
    ASSERT_TRUE(t->Text.isEmpty());

    ASSERT_TRUE(Bearbeiten(t, [&] {
        EXPECT_EQ(f.focusWidget(), f.t_time);
        EXPECT_EQ(f.t_time->text(), QStringLiteral("14:30"));
        strgEnter();
    }));
    EXPECT_EQ(t->DatumZeit, datum::AusDatumZeit(QDate(2014, 5, 3), QTime(14, 30)));

    auto neu = std::make_shared<TTermin>();
    // The form is the same one that just showed 14:30. A new entry has to begin at 00:00 and not
    // take over that time, and saving it untouched leaves the bare day.
    neu->DatumZeit = datum::AusDatum(QDate(2014, 5, 4));
    ASSERT_TRUE(Bearbeiten(neu, [&] {
        EXPECT_EQ(f.focusWidget(), f.t_time);
        EXPECT_EQ(f.t_time->text(), QStringLiteral("00:00"));
        strgEnter();
    }));
    EXPECT_EQ(neu->DatumZeit, datum::AusDatum(QDate(2014, 5, 4)));
}

TEST_F(TerminFormTest, UngueltigeUhrzeitWirdGemeldetUndNichtGespeichert)
{
    const TerminPtr t = Termin(TypNormal);
    const bool ok = Bearbeiten(t, [&] {
        // Hour 25 does not exist. OK then reports exactly one message and keeps the form open, so
        // the user can correct the time; the second OK with 23:10 closes it.
        f.t_time->setText(QStringLiteral("25:10"));
        OK();
        EXPECT_TRUE(f.isVisible());
        // A failing ASSERT leaves only this lambda. Modal then rejects the open form, and the test
        // ends at the check of ok.
        ASSERT_EQ(meldungen.size(), 1u);
        f.t_time->setText(QStringLiteral("23:10"));
        OK();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->DatumZeit, datum::AusDatumZeit(QDate(2014, 5, 3), QTime(23, 10)));
}

TEST_F(TerminFormTest, JaehrlicherTerminSchreibtTagOhneZeitUndDenLink)
{
    const TerminPtr t = Termin(TypJaehrlich);
    const bool ok = Bearbeiten(t, [&] {
        EXPECT_EQ(f.dateinput->date(), QDate(2014, 5, 3));
        // The field shows day and month only, but its date keeps the year: the entry is written
        // with 2014.
        EXPECT_EQ(f.dateinput->displayFormat(), QStringLiteral("dd.MM"));
        EXPECT_EQ(f.focusWidget(), f.textinput);
        f.dateinput->setDate(QDate(2014, 6, 9));
        f.textinput->setText(QStringLiteral("Geburtstag [1970]"));
        f.DocumentLinkEdit->setText(QStringLiteral("https://example.org/b"));
        OK();
    });
    ASSERT_TRUE(ok);
    // The entry came with 09:30. A yearly entry is a whole day, so OK writes the date alone and
    // the time is dropped.
    EXPECT_EQ(t->DatumZeit, datum::AusDatum(QDate(2014, 6, 9)));
    EXPECT_EQ(t->Text, QStringLiteral("Geburtstag [1970]"));
    EXPECT_EQ(t->Links(), QStringLiteral("https://example.org/b"));
}

TEST_F(TerminFormTest, AufgabeZeigtDieListenInGebrauch)
{
    // Builds a task with the given list name; del marks it as deleted when not 0.
    auto aufgabe = [](const QString& liste, int del = 0) {
        auto a = std::make_shared<TTermin>();
        a->Typ = TypAufgabe;
        a->setListe(liste);
        a->del = del;
        return a;
    };
    AlleTermine.append(aufgabe(QStringLiteral("Musik")));
    AlleTermine.append(aufgabe(QString()));
    AlleTermine.append(Termin(TypNormal));  // its Liste "Einkauf" is no task list
    AlleTermine.append(aufgabe(QStringLiteral("Filme"), 1));
    AlleTermine.append(aufgabe(QStringLiteral("Musik")));

    const TerminPtr t = Termin(TypAufgabe);
    t->checked = true;
    const bool ok = Bearbeiten(t, [&] {
        QStringList items;
        for (int i = 0; i < f.CBListe->count(); ++i)
            items << f.CBListe->itemText(i);
        // Names appear once, in the order of their first use: the second "Musik" adds nothing, and
        // the empty name is left out. "Filme" counts although its task is deleted. "Einkauf"
        // belongs to an appointment here, not to a task in the list.
        EXPECT_EQ(items, (QStringList{QStringLiteral("Musik"), QStringLiteral("Filme")}));
        // The edited task is not in AlleTermine, so its own list name is not among the items. The
        // box still shows it as free text, and below it takes a name that is in no list yet.
        EXPECT_EQ(f.CBListe->currentText(), QStringLiteral("Einkauf"));
        EXPECT_TRUE(f.a_due->isChecked());
        EXPECT_TRUE(f.a_checked->isChecked());
        EXPECT_EQ(f.focusWidget(), f.a_text);
        f.a_date->setDate(QDate(2014, 7, 1));
        f.a_text->setText(QStringLiteral("Milch"));
        // On the task page the due box stands for the entry's checkable: it was ticked for true,
        // and clearing it writes false.
        f.a_due->setChecked(false);
        f.a_checked->setChecked(false);
        f.CBListe->setCurrentText(QStringLiteral("Wochenmarkt"));
        OK();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->DatumZeit, datum::AusDatum(QDate(2014, 7, 1)));
    EXPECT_EQ(t->Text, QStringLiteral("Milch"));
    EXPECT_FALSE(t->checkable);
    EXPECT_FALSE(t->checked);
    EXPECT_EQ(t->Liste(), QStringLiteral("Wochenmarkt"));
}

TEST_F(TerminFormTest, SerieUnveraendertBestaetigtBleibtGleich)
{
    const TerminPtr t = Termin(TypSerie);
    const QString vorher = Abbild(*t);
    const bool ok = Bearbeiten(t, [&] {
        // 2503 is split as 2 * 1000 + 5 * 100 + 3: button 2, the fifth weekday and the third
        // month, which are the texts checked next.
        EXPECT_EQ(f.st_RadioGroup1->checkedId(), 2);
        EXPECT_EQ(f.st_AmLetztenTag->currentText(), QStringLiteral("Freitag"));
        EXPECT_EQ(f.st_AmLetztenIm->currentText(), QStringLiteral("im März"));
        EXPECT_EQ(f.st_ZeitZeit(), QTime(9, 30));
        EXPECT_EQ(f.focusWidget(), f.st_STermin);
        OK();
    });
    ASSERT_TRUE(ok);
    // Loading and saving without a change must give back each field exactly, including the end
    // date and the exceptions, or merely opening a series and pressing OK would alter it.
    EXPECT_EQ(Abbild(*t), vorher);
}

// Every rule and sub-code through the real controls: loadSTTermin shows it,
// setSTTermin writes the same code and number back.
TEST_F(TerminFormTest, SerienfelderHinUndZurueckFuerJedenCode)
{
    std::vector<std::pair<int, int>> codes;
    for (int c = 0; c < 3; ++c)
        codes.push_back({c, 2 + c});
    // The code is rule * 1000 + weekday * 100 + month, with 0 for no particular weekday or month.
    // The loops cover both ends of each range, and the number changes with the weekday so that it
    // is not constant.
    for (int regel = 1; regel <= 2; ++regel)
        for (int tag = 0; tag <= 7; ++tag)
            for (int monat = 0; monat <= 12; ++monat)
                codes.push_back({regel * 1000 + tag * 100 + monat, 1 + tag});
    for (int c = 0; c <= 8; ++c)
        codes.push_back({3000 + c, 0});

    for (const auto& [stconfi, n] : codes) {
        TTermin quelle;
        quelle.Typ = TypSerie;
        quelle.STconfi = stconfi;
        quelle.STconfiNumber = n;
        quelle.DatumZeit = datum::AusDatumZeit(QDate(2014, 5, 5), QTime(18, 15));
        quelle.DatumZeitEnde = datum::AusDatum(QDate(2015, 5, 5));
        // Alternates with the code, so both states of the check box make the round trip.
        quelle.checkable = (stconfi % 2) == 0;
        quelle.Text = QStringLiteral("Chor");
        quelle.setSTException(QStringLiteral("+2014.05.06"));
        // Resets the controls that the previous code set, so that a choice loadSTTermin failed to
        // make is not hidden by a leftover one.
        f.clearSTClick();
        f.loadSTTermin(quelle);
        TTermin ziel;
        // A number that no source uses. Rules 0 to 2 overwrite it, while rule 3 has no number and
        // leaves the 42 standing.
        ziel.STconfiNumber = 42;
        f.setSTTermin(ziel);
        SCOPED_TRACE(stconfi);
        EXPECT_EQ(ziel.STconfi, stconfi);
        EXPECT_EQ(ziel.STconfiNumber, stconfi / 1000 == 3 ? 42 : n);
        EXPECT_EQ(ziel.DatumZeit, quelle.DatumZeit);
        EXPECT_EQ(ziel.DatumZeitEnde, quelle.DatumZeitEnde);
        EXPECT_EQ(ziel.checkable, quelle.checkable);
        EXPECT_EQ(ziel.Text, quelle.Text);
        EXPECT_EQ(ziel.STException(), quelle.STException());
    }
}

TEST_F(TerminFormTest, SerienlistenZeigenDieLeistenTexte)
{
    auto items = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(items(f.st_TageWochen), (QStringList{QStringLiteral("Tage"), QStringLiteral("Wochen"), QStringLiteral("Monate")}));
    // An untouched form proposes "alle 2 Wochen". clearST does not return to these starting values
    // but sets number and unit to 1 and the first item.
    EXPECT_EQ(f.st_TageWochen->currentIndex(), 1);
    EXPECT_EQ(f.st_alleTageZahl->value(), 2);
    EXPECT_EQ(f.st_JederAnz->value(), 5);
    EXPECT_EQ(f.st_AmLetztenZahl->value(), 1);
    // Seven weekdays and, at index 0, the entry for no particular one; the index is the hundreds
    // digit of the code.
    EXPECT_EQ(items(f.st_jederWochentag).size(), 8);
    EXPECT_EQ(items(f.st_AmLetztenIm).last(), QStringLiteral("im Dezember"));
    EXPECT_EQ(items(f.st_EveryWochentag).last(), QStringLiteral("Wochenende: Sa+So"));
    EXPECT_EQ(f.st_RadioGroup1->button(2)->text(), QStringLiteral("am"));
}

TEST_F(TerminFormTest, SerieMitUnbekanntemCodeZeigtDieVorigeAuswahl)
{
    TTermin t;
    // Each part of the code is judged on its own: 1 is a known rule, so button and number 2 are
    // taken over. The unknown weekday and month leave their boxes as clearSTClick set them, at
    // index 0.
    t.STconfi = 1913;  // weekday 9 and month 13 do not exist
    t.STconfiNumber = 2;
    f.clearSTClick();
    f.loadSTTermin(t);
    EXPECT_EQ(f.st_RadioGroup1->checkedId(), 1);
    EXPECT_EQ(f.st_JederAnz->value(), 2);
    EXPECT_EQ(f.st_jederWochentag->currentIndex(), 0);
    EXPECT_EQ(f.st_imMonate->currentIndex(), 0);
}

TEST_F(TerminFormTest, Regel3BehaeltDieZahlDesEintrags)
{
    const TerminPtr t = Termin(TypSerie);
    // Rule 3 has no number field. The entry's 17 therefore survives the change from rule 2, while
    // the code becomes 3 * 1000 + 7.
    t->STconfiNumber = 17;
    const bool ok = Bearbeiten(t, [&] {
        f.st_RadioGroup1->button(3)->click();
        f.st_EveryWochentag->setCurrentIndex(7);
        OK();
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->STconfi, 3007);
    EXPECT_EQ(t->STconfiNumber, 17);
}

TEST_F(TerminFormTest, ClearSTSetztDieNeueSerieZurueck)
{
    // Every control checked below first gets a value other than the one expected after the reset,
    // so an unchanged control cannot pass for a reset one.
    f.st_RadioGroup1->button(2)->setChecked(true);
    f.st_alleTageZahl->setValue(9);
    f.st_JederAnz->setValue(9);
    f.st_TageWochen->setCurrentIndex(2);
    f.st_jederWochentag->setCurrentIndex(3);
    f.st_imMonate->setCurrentIndex(4);
    f.st_AmLetztenZahl->setValue(3);
    f.st_EveryWochentag->setCurrentIndex(6);
    f.st_Zeit->setText(QStringLiteral("07:45"));
    f.st_mitEnde->setChecked(true);
    f.st_STermin->setText(QStringLiteral("alt"));
    f.st_STException->setText(QStringLiteral("-2014.01.01"));
    f.st_startdate->setDate(QDate(2001, 1, 1));
    // Puts the form on another page, so that the button is seen to bring back the series page
    // itself, both in the form's tag and in the visible page.
    TagSetzen(&f, TTerminForm::SeiteTermin);

    f.clearST->click();

    EXPECT_EQ(TagVon(&f), TTerminForm::SeiteSerie);
    EXPECT_EQ(f.Auswahl->currentIndex(), TTerminForm::SeiteSerie);
    EXPECT_EQ(f.st_RadioGroup1->checkedId(), 0);
    EXPECT_EQ(f.st_alleTageZahl->value(), 1);
    EXPECT_EQ(f.st_JederAnz->value(), 1);
    EXPECT_EQ(f.st_TageWochen->currentIndex(), 0);
    EXPECT_EQ(f.st_jederWochentag->currentIndex(), 0);
    EXPECT_EQ(f.st_imMonate->currentIndex(), 0);
    EXPECT_EQ(f.st_startdate->date(), QDate::currentDate());
    EXPECT_EQ(f.st_enddate->date(), QDate::currentDate());
    EXPECT_FALSE(f.st_mitEnde->isChecked());
    EXPECT_TRUE(f.st_STermin->text().isEmpty());
    EXPECT_TRUE(f.st_STException->text().isEmpty());
    // Rules 2 and 3 and the time keep their values.
    EXPECT_EQ(f.st_AmLetztenZahl->value(), 3);
    EXPECT_EQ(f.st_EveryWochentag->currentIndex(), 6);
    EXPECT_EQ(f.st_ZeitZeit(), QTime(7, 45));
}

TEST_F(TerminFormTest, NeueSerieNimmtKategorieUndLinkVomEintrag)
{
    // The previous use left a category and a link behind.
    f.CBKat->setCurrentIndex(5);
    f.DocumentLinkEdit->setText(QStringLiteral("https://example.org/alt"));
    f.st_STermin->setText(QStringLiteral("alt"));

    auto t = std::make_shared<TTermin>();
    t->Typ = TypSerie;
    t->k = 1;
    // NeueSerieBearbeiten clears the series page before showing it. Category and link are not part
    // of that page, so they have to come from the entry: k is 1 and the link is empty.
    const bool ok = Modal(
        [&] {
            EXPECT_EQ(f.Auswahl->currentIndex(), TTerminForm::SeiteSerie);
            EXPECT_EQ(f.CBKat->currentIndex(), 1);
            EXPECT_TRUE(f.DocumentLinkEdit->text().isEmpty());
            EXPECT_TRUE(f.st_STermin->text().isEmpty());
            QTest::keyClicks(f.st_STermin, QStringLiteral("Sport"));
            f.st_RadioGroup1->button(1)->click();
            f.st_JederAnz->setValue(2);
            f.st_jederWochentag->setCurrentIndex(1);
            QTest::keyClick(f.st_STermin, Qt::Key_Return, Qt::ControlModifier);
        },
        [&] { return f.NeueSerieBearbeiten(t, QStringLiteral("Neuen Serientermin anlegen...")); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->Text, QStringLiteral("Sport"));
    // Rule 1, weekday index 1 and month index 0 give 1 * 1000 + 1 * 100 + 0, the second Monday of
    // every month with the number 2.
    EXPECT_EQ(t->STconfi, 1100);
    EXPECT_EQ(t->STconfiNumber, 2);
    EXPECT_EQ(t->k, 1);
    EXPECT_TRUE(t->Links().isEmpty());
    // This entry brings no day of its own, so the series starts today at 00:00. An entry with a
    // day keeps it, as a later test shows.
    EXPECT_EQ(t->DatumZeit, datum::AusDatum(QDate::currentDate()));
}

// The keys the form sees before its controls, from any control.
TEST_F(TerminFormTest, KategorieTasten)
{
    struct Fall {
        int anfang;
        int key;
        Qt::KeyboardModifiers mod;
        int erwartet;
    };
    // The -1 rows start with no category selected: Page Down then goes to the first item, Page Up
    // leaves it so. At both ends of the list the selection stays and does not wrap around.
    const Fall faelle[] = {
        {0, Qt::Key_5, Qt::ControlModifier, 5},
        {2, Qt::Key_7, Qt::ControlModifier, 2},   // only indexes 0 to 5 exist
        {2, Qt::Key_0, Qt::ControlModifier, 2},   // category 10 does not exist
        {3, Qt::Key_AsciiCircum, Qt::ControlModifier, 0},
        {3, Qt::Key_Dead_Circumflex, Qt::ControlModifier, 0},
        {1, Qt::Key_1, Qt::ControlModifier, 1},
        {0, Qt::Key_PageUp, Qt::NoModifier, 0},   // no category before "ohne Kategorie"
        {2, Qt::Key_PageUp, Qt::NoModifier, 1},
        {2, Qt::Key_PageDown, Qt::NoModifier, 3},
        {5, Qt::Key_PageDown, Qt::NoModifier, 5},
        {-1, Qt::Key_PageDown, Qt::NoModifier, 0},
        {-1, Qt::Key_PageUp, Qt::NoModifier, -1},
        {4, Qt::Key_5, Qt::NoModifier, 4},        // a plain digit is text
    };
    // Spin box, date field and combo box have a Page Up and Page Down of their own in Qt. The form
    // has to take the keys first, or these controls would change their own value instead of moving
    // the category by one.
    for (QWidget* ziel : std::initializer_list<QWidget*>{f.t_text, f.st_alleTageZahl, f.T_date, f.CBKat}) {
        for (const Fall& fall : faelle) {
            f.CBKat->setCurrentIndex(fall.anfang);
            Taste(ziel, fall.key, fall.mod);
            EXPECT_EQ(f.CBKat->currentIndex(), fall.erwartet) << ziel->objectName().toStdString() << " " << fall.key;
        }
    }
}

TEST_F(TerminFormTest, StrgNullWaehltKategorie10WennEsSieGibt)
{
    // Eleven names make index 10 valid. With the six default items the same key has no effect.
    QStringList namen{QStringLiteral("Keine Kategorie")};
    for (int i = 1; i <= 10; ++i)
        namen << QStringLiteral("K%1").arg(i);
    f.KategorienSetzen(namen);
    QTest::keyClick(f.t_text, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(f.CBKat->currentIndex(), 10);
    // The shortcut is consumed: no "0" lands in the text field that received it.
    EXPECT_TRUE(f.t_text->text().isEmpty());
}

TEST_F(TerminFormTest, KategorienSetzenBehaeltDieAuswahl)
{
    f.CBKat->setCurrentIndex(4);
    f.KategorienSetzen({QStringLiteral("Keine Kategorie"), QStringLiteral("A"), QStringLiteral("B"),
                        QStringLiteral("C"), QStringLiteral("D")});
    EXPECT_EQ(f.CBKat->count(), 5);
    EXPECT_EQ(f.CBKat->currentIndex(), 4);
    // The selection is kept by its index. Index 4 does not exist in a list of two, so it falls
    // back to 0, no category.
    f.KategorienSetzen({QStringLiteral("Keine Kategorie"), QStringLiteral("A")});
    EXPECT_EQ(f.CBKat->currentIndex(), 0);
}

TEST_F(TerminFormTest, EscAbbrechenStrgEnterBestaetigtStrgLeertasteSchaltetCheckbox)
{
    const TerminPtr t = Termin(TypJaehrlich);
    EXPECT_FALSE(Bearbeiten(t, [&] {
        f.textinput->setText(QStringLiteral("weg"));
        QTest::keyClick(f.textinput, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }));
    EXPECT_EQ(t->Text, QStringLiteral("Zahnarzt"));

    // The box belongs to the appointment page, and loading a yearly entry does not touch it. The
    // state set here is therefore still there when the shortcut toggles it.
    f.t_checkable->setChecked(false);
    EXPECT_TRUE(Bearbeiten(t, [&] {
        QTest::keyClick(f.textinput, Qt::Key_Space, Qt::ControlModifier);  // on every page
        EXPECT_TRUE(f.t_checkable->isChecked());
        // Ctrl+Space toggles the box only; the text field with the focus gets no blank.
        EXPECT_EQ(f.textinput->text(), QStringLiteral("Zahnarzt"));
        f.textinput->setText(QStringLiteral("neu"));
        QTest::keyClick(f.textinput, Qt::Key_Enter, Qt::ControlModifier);
        EXPECT_FALSE(f.isVisible());
    }));
    EXPECT_EQ(t->Text, QStringLiteral("neu"));

    // Plain Enter is the default button.
    EXPECT_TRUE(Bearbeiten(t, [&] { QTest::keyClick(f.textinput, Qt::Key_Return); }));
}

// A category the list does not hold stays the entry's own unless the user
// picks another one.
TEST_F(TerminFormTest, UnbekannteKategorieBleibtErhalten)
{
    for (const int typ : {int(TypNormal), int(TypJaehrlich), int(TypSerie), int(TypAufgabe)}) {
        const TerminPtr t = Termin(typ);
        t->k = 9;
        // A selection left from earlier use. If loading kept it, OK would write 3 into an entry
        // whose category is 9.
        f.CBKat->setCurrentIndex(3);
        EXPECT_TRUE(Bearbeiten(t, [&] {
            // Index -1 with a placeholder shows a category the list lacks. As long as the index
            // stays -1, OK leaves k alone; picking 2 below replaces it.
            EXPECT_EQ(f.CBKat->currentIndex(), -1);
            EXPECT_EQ(f.CBKat->placeholderText(), QStringLiteral("Kategorie 9"));
            OK();
        }));
        EXPECT_EQ(t->k, 9) << typ;

        EXPECT_TRUE(Bearbeiten(t, [&] {
            QTest::keyClick(f.CBKat, Qt::Key_2, Qt::ControlModifier);
            OK();
        }));
        EXPECT_EQ(t->k, 2) << typ;
    }
}

// Filling the text with a lone marker is no typing: the text stays and the
// category is the entry's.
TEST_F(TerminFormTest, MarkeAlsGanzerTextWirdBeimOeffnenNichtGeloescht)
{
    const TerminPtr t = Termin(TypNormal);
    // Typed into an empty field, "$" would select category 2 and vanish. Loading must not take
    // that path, so the marker handling may react to typing only and not to every change of the
    // text.
    t->Text = QStringLiteral("$");
    t->k = 0;
    EXPECT_TRUE(Bearbeiten(t, [&] {
        EXPECT_EQ(f.t_text->text(), QStringLiteral("$"));
        EXPECT_EQ(f.CBKat->currentIndex(), 0);
        OK();
    }));
    EXPECT_EQ(t->Text, QStringLiteral("$"));
    EXPECT_EQ(t->k, 0);
}

TEST_F(TerminFormTest, GetippteMarkeWaehltKategorie)
{
    struct Fall {
        const char16_t* marke;
        int kategorie;
    };
    for (const Fall fall : {Fall{u"§", 1}, Fall{u"$", 2}, Fall{u"%", 3}, Fall{u"&", 4}}) {
        // The marker works only while the field is empty, so category and text are reset before
        // each one. It is consumed, and the letters typed next form the text.
        f.CBKat->setCurrentIndex(0);
        f.t_text->clear();
        Tippen(f.t_text, QString::fromUtf16(fall.marke));
        EXPECT_EQ(f.CBKat->currentIndex(), fall.kategorie);
        EXPECT_TRUE(f.t_text->text().isEmpty());
        Tippen(f.t_text, QStringLiteral("Arzt"));
        EXPECT_EQ(f.t_text->text(), QStringLiteral("Arzt"));
    }
    // A marker inside a longer text is just text.
    f.CBKat->setCurrentIndex(0);
    f.t_text->setText(QStringLiteral("A"));
    // Moves the cursor behind the "A" without selecting it; a selection would be replaced by the
    // typed marker and leave the field without its first letter.
    f.t_text->end(false);
    Tippen(f.t_text, QStringLiteral("$"));
    EXPECT_EQ(f.t_text->text(), QStringLiteral("A$"));
    EXPECT_EQ(f.CBKat->currentIndex(), 0);
}

// Shows the appointment page without a modal loop, so the tests can type and change the focus step
// by step. An empty text makes the form start in the time field, and the field's tag serves as the
// typing counter.
class ZeitfeldTest : public TerminFormTest {
protected:
    void SetUp() override
    {
        TerminFormTest::SetUp();
        TagSetzen(&f, TTerminForm::SeiteTermin);
        f.t_text->clear();
        f.show();  // a new appointment: focus in the time field at 00:00
        f.activateWindow();
        // Focus events reach a field only in the active window. Entering and leaving the time
        // field resets the counter and completes the time, so the tests must not begin earlier.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_EQ(f.focusWidget(), f.t_time);
    }
    void TearDown() override
    {
        f.hide();
        TerminFormTest::TearDown();
    }
    // The size of the number is the count of keys typed since the field was entered. The sign
    // tells the place: positive while the hours are open, negative once they are complete and
    // typing goes on in the minutes.
    int Zaehler() const { return TagVon(f.t_time); }
};

TEST_F(ZeitfeldTest, ZiffernFuehrenVonDenStundenZuDenMinuten)
{
    struct Fall {
        const char* tasten;
        const char* zeit;
        int zaehler;
    };
    // "9:30" takes four keys and ends at -4. "930" also gives 09:30 but needs three, since the 9
    // closes the hours at once. After "9.3" a second minute digit could still follow, so the place
    // stays open as "3_"; after "9:7" it could not, so the field shows 07.
    const Fall faelle[] = {
        {"0930", "09:30", -4},
        {"9:30", "09:30", -4},   // the separator ends the hours itself
        {"9.3", "09:3_", -3},    // 09:03
        {"9,45", "09:45", -4},
        {"12:30", "12:30", -5},  // a separator after two digits changes nothing
        {"1", "1_:00", 1},       // 01:00
        {"23", "23:00", -2},
        {"930", "09:30", -3},    // no hour begins with 9: the hours are complete
        {"9:7", "09:07", -3},    // nor a minute with 7
        {"2", "2_:00", 1},
    };
    for (const Fall& fall : faelle) {
        f.t_time->setText(QStringLiteral("00:00"));
        f.t_time->setCursorPosition(0);
        // The field keeps the focus between the rounds, so nothing enters it anew. Calling the
        // handler by hand sets the counter back; otherwise it would go on from the previous row.
        f.t_timeEnter();
        Tippen(f.t_time, QLatin1String(fall.tasten));
        EXPECT_EQ(f.t_time->displayText(), QLatin1String(fall.zeit)) << fall.tasten;
        EXPECT_EQ(Zaehler(), fall.zaehler) << fall.tasten;
        EXPECT_EQ(f.focusWidget(), f.t_time) << fall.tasten;
    }
    // An open place counts as a missing second digit: "3_" is read as minute 3, not 30.
    f.t_time->setText(QStringLiteral("09:3_"));
    EXPECT_EQ(f.t_timeZeit(), QTime(9, 3));
    // Leaving the field shows the time in full.
    f.t_text->setFocus();
    EXPECT_EQ(f.t_time->text(), QStringLiteral("09:03"));
}

TEST_F(ZeitfeldTest, ZaehlerNachDemZweitenTastendruck)
{
    Tippen(f.t_time, QStringLiteral("1"));
    EXPECT_EQ(Zaehler(), 1);
    EXPECT_EQ(f.t_time->cursorPosition(), 1);
    Tippen(f.t_time, QStringLiteral("4"));
    EXPECT_EQ(Zaehler(), -2);
    // After "14" the cursor jumps over the colon at position 2 to the first minute place.
    EXPECT_EQ(f.t_time->cursorPosition(), 3);  // in the minutes
    // Entering the field again starts the count anew.
    f.t_text->setFocus();
    f.t_time->setFocus();
    EXPECT_EQ(Zaehler(), 0);
}

TEST_F(ZeitfeldTest, RuecktasteSetztNullUhr)
{
    Tippen(f.t_time, QStringLiteral("1845"));
    // Backspace resets the whole time to 00:00 instead of removing the last digit.
    QTest::keyClick(f.t_time, Qt::Key_Backspace);
    EXPECT_EQ(f.t_time->text(), QStringLiteral("00:00"));
    EXPECT_EQ(f.t_timeZeit(), QTime(0, 0));
}

TEST_F(ZeitfeldTest, BuchstabeBeginntDenTextUndMarkeWaehltKategorie)
{
    f.CBKat->setCurrentIndex(0);
    Tippen(f.t_time, QStringLiteral("08"));
    // In the time field a marker selects the category as in an empty text field, but the focus
    // stays, so the user can go on with the minutes.
    Tippen(f.t_time, QStringLiteral("%"));
    EXPECT_EQ(f.CBKat->currentIndex(), 3);
    EXPECT_EQ(f.focusWidget(), f.t_time);
    // The letter that ends the time is not lost: it is put into the text and the cursor is placed
    // behind it, so the next letters follow. The time typed so far remains as 08:00.
    Tippen(f.t_time, QStringLiteral("M"));
    EXPECT_EQ(f.t_text->text(), QStringLiteral("M"));
    EXPECT_EQ(f.focusWidget(), f.t_text);
    EXPECT_EQ(f.t_text->cursorPosition(), 1);
    EXPECT_EQ(f.t_time->text(), QStringLiteral("08:00"));

    // A blank moves the focus but is not put into the text; a letter goes in
    // front of a text that is already there.
    f.t_time->setFocus();
    Tippen(f.t_time, QStringLiteral(" "));
    EXPECT_EQ(f.focusWidget(), f.t_text);
    EXPECT_EQ(f.t_text->text(), QStringLiteral("M"));
    f.t_time->setFocus();
    Tippen(f.t_time, QStringLiteral("x"));
    EXPECT_EQ(f.t_text->text(), QStringLiteral("xM"));
    EXPECT_EQ(f.t_text->cursorPosition(), 2);
}

TEST_F(ZeitfeldTest, CursortastenBleibenDemFeld)
{
    Tippen(f.t_time, QStringLiteral("1"));
    QTest::keyClick(f.t_time, Qt::Key_Right);
    QTest::keyClick(f.t_time, Qt::Key_Home);
    EXPECT_EQ(f.t_time->cursorPosition(), 0);
    // Moving the cursor is no typing: the counter still holds the single digit.
    EXPECT_EQ(Zaehler(), 1);
}

// The series page's time field takes typing as the appointment's does: a
// new series, the field entered by a click at its start, keys typed, OK.
struct SerienzeitFall {
    const char* name;
    const char* tasten;
    QTime erwartet;
    const char* text;  // what the text field holds afterwards
    // GoogleTest finds this function by the argument's type and prints the case's name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const SerienzeitFall& f, std::ostream* os) { *os << f.name; }
};

// TerminFormTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SerienzeitTest : public TerminFormTest, public ::testing::WithParamInterface<SerienzeitFall> {};

TEST_P(SerienzeitTest, GetippteUhrzeitKommtInDieSerie)
{
    const SerienzeitFall& fall = GetParam();
    auto t = std::make_shared<TTermin>();
    t->Typ = TypSerie;
    t->DatumZeit = datum::AusDatum(QDate(2027, 3, 4));
    const bool ok = Modal(
        [&] {
            // Clicks two pixels from the left edge at half height, which puts the cursor before
            // the first digit; the assertion on position 0 confirms it before anything is typed.
            QTest::mouseClick(f.st_Zeit, Qt::LeftButton, {}, QPoint(2, f.st_Zeit->height() / 2));
            ASSERT_EQ(f.focusWidget(), f.st_Zeit);
            ASSERT_EQ(f.st_Zeit->cursorPosition(), 0);
            TippenInsFokus(&f, QLatin1String(fall.tasten));
            EXPECT_EQ(f.st_ZeitZeit(), fall.erwartet);
            // Goes to the focused control, since a letter among the keys may have moved the focus
            // from the time to the text.
            QTest::keyClick(f.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        },
        [&] { return f.NeueSerieBearbeiten(t, QStringLiteral("Neuen Serientermin Termin anlegen...")); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(datum::ZuDatum(t->DatumZeit), QDate(2027, 3, 4));
    EXPECT_EQ(datum::ZuZeit(t->DatumZeit), fall.erwartet);
    EXPECT_EQ(t->Text, QLatin1String(fall.text));
    // An incomplete entry such as "7" is accepted as 07:00 and does not raise the message for an
    // invalid time.
    EXPECT_TRUE(meldungen.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Serie, SerienzeitTest,
    ::testing::Values(SerienzeitFall{"VierZiffern", "1830", QTime(18, 30), ""},
                      SerienzeitFall{"NullVorweg", "0930", QTime(9, 30), ""},
                      SerienzeitFall{"MitTrenner", "9:15", QTime(9, 15), ""},
                      SerienzeitFall{"EineZiffer", "7", QTime(7, 0), ""},
                      SerienzeitFall{"BuchstabeBeginntDenText", "1015Sport", QTime(10, 15), "Sport"}),
    [](const ::testing::TestParamInfo<SerienzeitFall>& i) { return std::string(i.param.name); });

TEST_F(TerminFormTest, NeueSerieBeginntAmTagDesEintrags)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = TypSerie;
    t->DatumZeit = datum::AusDatum(QDate(2027, 5, 20));
    const bool ok = Modal(
        [&] {
            EXPECT_EQ(f.st_startdate->date(), QDate(2027, 5, 20));
            // The end date follows the entry's day too, so a new series does not open with an end
            // before its start.
            EXPECT_EQ(f.st_enddate->date(), QDate(2027, 5, 20));
            OK();
        },
        [&] { return f.NeueSerieBearbeiten(t, QStringLiteral("Neuen Serientermin Termin anlegen...")); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(datum::ZuDatum(t->DatumZeit), QDate(2027, 5, 20));
}

TEST_F(TerminFormTest, LadenUebernimmtDieGewaehlteDatei)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("Brief.txt"));
    QFile datei(pfad);
    // Creates an empty file, because the dialog accepts only files that exist.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();

    // Qt's own file dialog, so that the test sees it as the open modal window.
    f.FileOpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    // BeiModal is called for QDialog here, so the pointer it compares with has to have that type
    // as well.
    auto* dateiwahl = static_cast<QDialog*>(f.FileOpenDialog1);
    // The path is typed into the dialog's name field, as a user does; a
    // selection made in code would wait for the dialog's file list.
    modaltest::BeiModal<QDialog>(QStringLiteral("Datei laden"), [&](QDialog* d) {
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            ADD_FAILURE() << "Der Dateidialog hat kein Namensfeld";
            // Without this the dialog would stay open and the click that opened it would not
            // return.
            d->reject();
            return;
        }
        name->setText(pfad);
        d->accept();
    }, dateiwahl);
    QTest::mouseClick(f.BrowseBitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.DocumentLinkEdit->text(), pfad);

    // Cancelling the dialog keeps the link that is already in the field; it is not cleared.
    modaltest::BeiModal<QDialog>(QStringLiteral("Datei laden"), [](QDialog* d) { d->reject(); }, dateiwahl);
    QTest::mouseClick(f.BrowseBitBtn1, Qt::LeftButton);
    EXPECT_EQ(f.DocumentLinkEdit->text(), pfad);
}

TEST_F(TerminFormTest, OeffnetMittigUeberDemFensterVonDemEsKommt)
{
    // The one editor is reused: each opening centres it again.
    QWidget haupt;
    // Two places for the main window: with only one, a form that stayed where it was first shown
    // would pass too.
    for (const QPoint ecke : {QPoint(300, 200), QPoint(900, 500)}) {
        haupt.setGeometry(QRect(ecke, QSize(1200, 900)));
        haupt.show();
        haupt.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
        Bearbeiten(Termin(TypNormal), [&] {
            // The frames are compared, title bars included. Up to 4 pixels of difference are
            // allowed, counted as the sum of the horizontal and vertical offset. The action closes
            // nothing itself, so Modal rejects the form.
            const QPoint abstand = f.frameGeometry().center() - haupt.frameGeometry().center();
            EXPECT_LE(abstand.manhattanLength(), 4) << ecke.x();
        });
    }
}

TEST_F(TerminFormTest, BeschriftungenUndFormate)
{
    EXPECT_EQ(f.objectName(), QStringLiteral("TerminForm"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Termin bearbeiten..."));
    EXPECT_EQ(f.Auswahl->count(), 4);
    EXPECT_EQ(f.T_date->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(f.t_checkable->text(), QStringLiteral("mit Checkbox 'erledigt' [Strg.+Leertaste]"));
    EXPECT_EQ(f.a_due->text(), QStringLiteral("Fälligkeitsdatum:"));
    EXPECT_EQ(f.KatHinweis->text(), QStringLiteral("(Strg.+1,2,3... Bild hoch/runter,  §,$,%,&)"));
    EXPECT_EQ(f.OKButton1->text(), QStringLiteral("OK"));
    EXPECT_TRUE(f.OKButton1->isDefault());
    EXPECT_EQ(f.CancelButton2->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(f.BrowseBitBtn1->text(), QStringLiteral("Laden..."));
    EXPECT_EQ(f.FileOpenDialog1->windowTitle(), QStringLiteral("Datei wählen..."));
    EXPECT_EQ(f.FileOpenDialog1->fileMode(), QFileDialog::ExistingFile);
    // Index 0 means no category, which leaves 1 to 5 for the digit keys.
    EXPECT_EQ(f.CBKat->count(), 6);
    // The controls are also looked up by object name, so a renamed one is caught here even if the
    // member still compiles.
    for (const char* name : {"dateinput", "textinput", "st_RadioGroup1", "st_alleTageZahl", "st_TageWochen",
                             "st_JederAnz", "st_jederWochentag", "st_imMonate", "st_AmLetztenZahl", "st_AmLetztenTag",
                             "st_AmLetztenIm", "st_EveryWochentag", "st_startdate", "st_mitEnde", "st_enddate",
                             "st_Zeit", "st_STermin", "st_STException", "clearST", "a_due", "a_date", "a_text",
                             "CBListe", "a_checked", "T_date", "t_time", "t_text", "t_checkable", "t_checked", "CBKat",
                             "DocumentLinkEdit", "BrowseBitBtn1", "OKButton1", "CancelButton2", "TabSheet1",
                             "TabSheet2", "TabSheet3", "TabSheet4"})
        EXPECT_NE(f.findChild<QObject*>(QLatin1String(name)), nullptr) << name;
}

}  // namespace
