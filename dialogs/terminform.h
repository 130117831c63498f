#pragma once
// The appointment editor "Termin bearbeiten...": one modal dialog with a
// page per kind of entry (yearly, series, task, appointment). The form's Tag
// (TagVon(this)) chooses the page. Every control is a public member with the
// same objectName.
//
// Usual use: TerminForm->Bearbeiten(termin, titel) fills the page that fits
// the entry's kind, shows the dialog modally and writes the controls back
// into the entry on OK only. It never calls termin->changed(): the caller
// marks the change and saves.
//
// Keys (seen before the controls): Esc cancels; Ctrl+1..9, Ctrl+0 and
// Ctrl+^ choose category 1..9, 10 and 0; Page Down / Page Up step through
// the categories; Ctrl+Enter confirms; Ctrl+Space toggles t_checkable.
// In the time fields t_time and st_Zeit the hours lead to the minutes by
// themselves and the first letter typed starts the entry's text.

#include "dialogs/hilfestellen.h"
#include "dialogs/serienregel.h"
#include "model/termin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>

#include <functional>
#include <optional>

class TTerminForm : public QDialog {
    Q_OBJECT
public:
    // Page indexes of Auswahl, the values of the form's Tag.
    enum Seite : int { SeiteJaehrlich = 0, SeiteSerie = 1, SeiteAufgabe = 2, SeiteTermin = 3 };

    explicit TTerminForm(QWidget* parent = nullptr);

    // The page for an entry kind: yearly 0, series 1, task 2, appointment 3;
    // nothing for the kinds that are edited through a one-line prompt.
    static std::optional<int> SeiteFuerTyp(int typ);

    // Edits an existing or new entry of kind 0, 1, 4 or 10 modally with the
    // caption titel. Category and link come from the entry; a category that
    // the list does not hold stays the entry's own unless the user picks
    // another. True when confirmed (fields written back), false when
    // cancelled or for any other kind (entry untouched, nothing shown).
    // A task's list box offers every task list in use in AlleTermine.
    bool Bearbeiten(const TerminPtr& termin, const QString& titel);

    // A new series: the series page starts cleared (clearSTClick) instead of
    // from the entry, starting and ending on the entry's day when it has
    // one; category and link come from the entry (the default category of
    // new entries, no link). On OK the series fields are written into the
    // entry (setSTTermin).
    bool NeueSerieBearbeiten(const TerminPtr& termin, const QString& titel);

    // The category names, index 0 = no category (the items of the settings'
    // KatDefault box). Keeps the selection when it still exists.
    void KategorienSetzen(const QStringList& namen);

    // Series controls -> entry (category, dates, time, end, text,
    // exceptions, link, rule).
    void setSTTermin(TTermin& t) const;
    // Entry -> series controls (category and link are left to the caller).
    void loadSTTermin(const TTermin& t);
    // Resets the series page for a new series and shows it.
    void clearSTClick();
    // Shows the page of the form's Tag and focuses its text; an appointment
    // without text gets the focus in its time field, which keeps the time
    // it was filled with.
    void FormShow();

    // The time shown in t_time and in st_Zeit; nothing when it is not a
    // valid time of day.
    std::optional<QTime> t_timeZeit() const;
    std::optional<QTime> st_ZeitZeit() const;

    // The help section for the page shown: the age of yearly entries, the
    // series rules, tasks, or the markers and category keys.
    HilfeStelle Hilfethema() const;
    // "Hilfe" and F1: hands Hilfethema() to HilfeOeffnen.
    void HilfeClick();
    // Opens the help window at a place (set by the main program).
    std::function<void(const HilfeStelle&)> HilfeOeffnen;

    // Message for invalid input (a box with plain text; tests replace it).
    std::function<void(const QString&)> Meldung;

    // Page control and pages.
    QStackedWidget* Auswahl;
    QWidget* TabSheet1;  // "jährlicher Termin"
    QWidget* TabSheet2;  // "Serientermin"
    QWidget* TabSheet3;  // "Aufgabe"
    QWidget* TabSheet4;  // "Termin"

    // Yearly entry.
    QDateEdit* dateinput;
    QLineEdit* textinput;

    // Series.
    QButtonGroup* st_RadioGroup1;  // ids 0..3 = the rules
    QSpinBox* st_alleTageZahl;
    QComboBox* st_TageWochen;
    QSpinBox* st_JederAnz;
    QComboBox* st_jederWochentag;
    QComboBox* st_imMonate;
    QSpinBox* st_AmLetztenZahl;
    QComboBox* st_AmLetztenTag;
    QComboBox* st_AmLetztenIm;
    QComboBox* st_EveryWochentag;
    QDateEdit* st_startdate;
    QCheckBox* st_mitEnde;
    QDateEdit* st_enddate;
    QLineEdit* st_Zeit;  // masked "00:00"; Tag = key counter
    QLineEdit* st_STermin;
    QLineEdit* st_STException;
    QPushButton* clearST;  // hidden

    // Task.
    QCheckBox* a_due;
    QDateEdit* a_date;
    QLineEdit* a_text;
    QComboBox* CBListe;
    QCheckBox* a_checked;

    // Appointment.
    QDateEdit* T_date;
    QLineEdit* t_time;  // masked "00:00"; Tag = key counter
    QLineEdit* t_text;
    QCheckBox* t_checkable;
    QCheckBox* t_checked;

    // On every page.
    QComboBox* CBKat;
    QLabel* KatHinweis;
    QLineEdit* DocumentLinkEdit;
    QPushButton* BrowseBitBtn1;
    QFileDialog* FileOpenDialog1;
    QPushButton* OKButton1;
    QPushButton* CancelButton2;
    QPushButton* HilfeButton;

    // Handlers, named for the controls they serve.
    void t_textChange(const QString& text);
    void t_timeEnter();
    void BrowseBitBtn1Click();
    void OKButton1Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool FormKeyDown(QKeyEvent* e);
    bool FormKeyPress(QKeyEvent* e);
    // A key in a time field; text is the field that a letter starts.
    bool ZeitfeldKeyPress(QLineEdit* feld, QLineEdit* text, QKeyEvent* e);
    static std::optional<QTime> ZeitAus(const QLineEdit& feld);
    void KategorieWaehlen(int index);
    static void ZeitfeldZuMinuten(QLineEdit* feld);
    static void ZeitfeldTrennzeichen(QLineEdit* feld);
    static void ZeitfeldSetzen(QLineEdit* feld, const QTime& zeit);
    bool AusfuehrenUndSchreiben(TTermin& t);
    void TerminSchreiben(TTermin& t) const;
    void KategorieSchreiben(TTermin& t) const;
    void KategorieZeigen(int k);
    void AufgabenListenZeigen(const QString& liste);
    SerienRegelAuswahl RegelAuswahl() const;
    void RegelAuswahlZeigen(const SerienRegelAuswahl& a);

    // Set while a key is handed on to the time field itself.
    bool m_zeitfeldWeiterreichen = false;
};

// The program's one editor, created at start by the main program.
extern TTerminForm* TerminForm;
