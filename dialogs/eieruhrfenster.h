#pragma once
// The egg timer window "Eieruhr": starts and stops the main window's
// countdown, for a number of minutes or until a clock time, whichever input
// was left last. It stays on top and may be closed while the countdown
// goes on; the countdown itself runs in the main window (app/eieruhr.h).
// A double click on its picture asks for the day list in as many columns
// as the minutes field says (SpaltenGewuenscht).

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    QLabel* Label5;      // "in"
    QSpinBox* Secs;      // minutes, 1 .. 10000
    QLabel* Label2;      // "Minuten"
    QLabel* Label3;      // "oder"
    QLabel* Label4;      // "um"
    QTimeEdit* TimeEdit; // clock time; its Tag: 0 = minutes were left last, 1 = the clock time
    QLabel* Label1;      // "Uhr"
    QPushButton* StartStopp;
    QPushButton* dxButton2;  // "Ok"
    QLabel* countdown;
    QLabel* Image1;

    // Start when the button reads "Start", else stop; the main window's tick
    // calls it too when the time is up.
    void StartStoppClick();
    // "Ok" and Esc: close; a running countdown goes on.
    void dxButton2Click();
    // The double click on the picture: SpaltenGewuenscht with Secs' value.
    void Image1DblClick();

Q_SIGNALS:
    void SpaltenGewuenscht(int spalten);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void KnopfZeigen(bool laeuft);
};

extern TForm10* Form10;
