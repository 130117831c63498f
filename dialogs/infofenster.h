#pragma once
// The About window "Info": a borderless, screen-centred page that presents
// the program and its version, explains that it is free to use and paid for
// voluntarily, names the maker, and links to the maker's web pages. The
// bank transfer label opens a menu that copies the bank data to the
// clipboard one by one.
//
// It closes by OK, Esc or, when the start-up sequence started closeTimer,
// by itself after 20 seconds; every way of closing stops the timer.

#include <QDialog>
#include <QString>

class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTimer;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QLabel* Image1;    // program picture: home page
    QLabel* Image2;    // home page
    QLabel* Image5;    // synchronisation picture: synchronisation page
    QLabel* Label1;    // program name
    QLabel* Label2;    // version
    QLabel* Label5;    // link to the home page
    QLabel* Label11;   // the maker's web address: home page
    QLabel* Label14;   // link to the synchronisation page
    QLabel* Label21;   // bank transfer: opens PopupMenu1
    QPushButton* dxButton1;  // "OK"
    QTimer* closeTimer;      // 20000 ms, started only by the start-up sequence

    QMenu* PopupMenu1;
    QAction* Kontoinhaber1;
    QAction* Kontonummer1;
    QAction* Bankleitzahl1;
    QAction* BIC1;
    QAction* IBAN1;

    // The maker's pages (through the settings' web page opener, https).
    static void Label5Click();
    static void Label14Click();
    void Label21MouseDown();

    // Every way of closing comes here.
    void done(int r) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

extern TForm2* Form2;

// Opens a page of the maker's web site (path from the site's root, e.g.
// "/TavOnline/") over https; a missing server setting is reported.
void HerstellerSeiteOeffnen(const QString& pfad);
