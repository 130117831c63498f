#pragma once
// The search window "Suchen...": looks for a piece of text in the texts of
// all entries and lists every hit as a drawn day (the date at the left, the
// day as the day list draws it at the right), in date order. A double click
// or Enter on a hit closes the window with ErgebnisSprung; the main
// window's search command then jumps to that day and selects the entry.
//
// Hits hold the entry itself, not a position in AlleTermine.

#include "model/termin.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <vector>

class IniSpeicher;

// Which kinds the search looks at; kinds without a switch (day colours,
// tasks) are always searched.
struct SuchArten {
    bool termine = true;       // kind 0
    bool mehrtaegige = true;   // kind 2
    bool jaehrliche = true;    // kind 1
    bool serien = true;        // kind 4
    bool feiertage = true;     // kind 3
};

struct Suchtreffer {
    int datum;  // whole-day serial of the entry's DatumZeit
    TerminPtr termin;
};

// Every live entry of the switched-on kinds whose text contains text (an
// empty text finds nothing), ordered by date; hits of one day keep the
// list's order. Each entry is listed under its stored date: a yearly entry
// under the day it was made for, a multi-day or series entry under its
// first day.
std::vector<Suchtreffer> TermineSuchen(const std::vector<TerminPtr>& termine, const QString& text,
                                       Qt::CaseSensitivity gross, const SuchArten& arten);

class TForm12 : public QDialog {
    Q_OBJECT
public:
    // The results of exec().
    enum Ergebnis : int { ErgebnisAbbruch = 2, ErgebnisSprung = 6 };

    // speicher keeps the check boxes (section "Form12"); null: not kept.
    explicit TForm12(IniSpeicher* speicher, QWidget* parent = nullptr);

    // Runs the search (OK button, Enter in the search text).
    void SuchKnopfClick();
    // Chooses the selected hit: closes with ErgebnisSprung (double click,
    // Enter in the list). Nothing without a selected hit.
    void SucheCDblClick();

    // Closing keeps the check boxes in the settings; a plain close counts
    // as cancelled.
    void done(int r) override;
    void reject() override;

    // The chosen hit: its day in TagVon(this), its entry here.
    TerminPtr GefundenerTermin;

    // The day serial of a hit row, and its entry.
    static int TrefferDatum(const QListWidgetItem* zeile);
    static TerminPtr TrefferTermin(const QListWidgetItem* zeile);

    QLabel* Label1;
    QLineEdit* SuchText;  // Tag 1: keep the earlier hits at the next showing
    QCheckBox* SUppercase;
    QLabel* Label2;
    QCheckBox* ST;
    QCheckBox* SMT;
    QCheckBox* SJT;
    QCheckBox* SST;
    QCheckBox* SFT;
    QCheckBox* STN;
    QPushButton* SuchKnopf;
    QPushButton* dxButton2;
    QLabel* Label3;
    QLabel* AnzTreffer;
    QListWidget* SucheC;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    IniSpeicher* m_speicher;
    bool m_wiederhergestellt = false;
};

extern TForm12* Form12;

// The main window's search command: shows the search window on the day
// list's tab; on a chosen hit jumps to its day and selects its entry there.
void dxButton12Click();
// The keys of the main window: Ctrl+F starts a new search; F3 goes on with
// the earlier hits (a new search when there are none).
void SucheNeu();
void SucheWeiter();
// Connects the main window's " Suchen" button to dxButton12Click.
void SucheAnbinden();
