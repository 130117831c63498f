#pragma once
// The search window "Suchen...": looks for a piece of text in the texts of
// all entries, and with "Tagesnotizen" checked in the day notes too, and
// lists every hit as a drawn day (the date at the left, the day as the day
// list draws it at the right), in date order. A double click or Enter on a
// hit closes the window with ErgebnisSprung; the main window's search
// command then jumps to that day and selects the entry (a note hit has
// none).
//
// The hit list measures and draws only the rows it shows, so a search with
// thousands of hits shows its first rows at once.

#include "dialogs/hilfestellen.h"
#include "dialogs/suchfenster_treffer.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include <functional>

class IniSpeicher;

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

    // F1: asks it for the help's section on searching.
    std::function<void(const HilfeStelle&)> HilfeOeffnen;

    // The chosen hit: its day in TagVon(this), its entry here.
    TerminPtr GefundenerTermin;

    // The day serial of a hit row, and its entry (null for a note hit).
    static int TrefferDatum(const QModelIndex& zeile);
    static TerminPtr TrefferTermin(const QModelIndex& zeile);
    // The number of hit rows.
    int TrefferAnzahl() const;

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
    QTreeView* SucheC;  // one column of hit rows

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    IniSpeicher* m_speicher;
    Trefferliste* m_treffer;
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
