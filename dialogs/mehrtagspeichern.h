#pragma once
// The small window "Mehrtägige Termine speichern": which of up to four
// multi-day entries should be changed or saved for the marked days. The
// answer goes into MehrtagSpeichernAuswahl, one flag per check box.
// Keys: Esc clears all four flags and closes; Ctrl+Enter and Ctrl+S save
// as the button does; plain Enter triggers the default button.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <array>

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label3;
    QCheckBox* dxCheckbox9;
    QCheckBox* dxCheckbox10;
    QCheckBox* dxCheckbox11;
    QCheckBox* dxCheckbox12;
    QPushButton* dxButton1;  // "Speichern", default

    // Copies the four check boxes into the flags and closes (accepted).
    void dxButton1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The four answers, in the order of the check boxes.
extern std::array<bool, 4> MehrtagSpeichernAuswahl;

extern TForm8* Form8;
