#pragma once
// The window "Gehe zu...": asks for a date. The main window puts the
// selected day into it, shows it modally and afterwards jumps to the date
// held by the hidden date field GotoDate. The window itself only edits and
// reads the date: Ok reads the text (today when it is not a valid date),
// Abbrechen and Esc leave the date field as it was. The keypad's plus and
// minus step the shown date by one day.
//
// Tag is 17 from the showing until Ok, then 0.

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QLineEdit* GotoDate2;   // the date as text, mask "99.99.9999"
    QDateEdit* GotoDate;    // hidden, holds the result
    QPushButton* dxButton1; // "Ok", default
    QPushButton* BitBtn1;   // "Abbrechen"

    // Puts a day serial into both fields, as the main window does before
    // showing the window.
    void DatumSetzen(int datum);
    // The day serial held by GotoDate.
    int Datum() const;

    // Tag := 0, GotoDate := the text read as a date (today when it is not
    // one), close.
    void dxButton1Click();
    // Moves the date in GotoDate2 by tage days; a text that is no date
    // stays as it is. True when the text changed.
    bool TageVerschieben(int tage);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
};

extern TForm4* Form4;
