#pragma once
// The help window "Hilfe, Tipps und Tastenkombinationen": three read-only
// pages from rich text files of the program folder ("Hilfe.rtf",
// "Tipps.rtf", "Tastenkombinationen.rtf") and the page "Meine Hilfe" that
// the user writes; it is kept as "MeineHilfe.txt" (rich text) in the data
// folder. Every page can be printed; "Online-Hilfe" opens the online help.
//
// The help files are read once, when the window is created; a missing or
// unreadable file gives its page a short note instead. The user page is
// written at every closing once it has been changed (Memo6's Tag 19). While
// it is unchanged it is read again at every showing, so that a page taken
// over from elsewhere (data folder change, takeover of older data) is shown
// and never overwritten by the old text. The chosen page is kept in the
// settings (section "Form6").

#include "dialogs/hilfestellen.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class IniSpeicher;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTextDocument;
class QTextEdit;
class QWidget;

class TForm6 : public QDialog {
    Q_OBJECT
public:
    // speicher keeps the chosen page and the window's place; null: not kept.
    explicit TForm6(IniSpeicher* speicher, QWidget* parent = nullptr);
    ~TForm6() override;

    QTabWidget* PageControl1;  // "Hilfe", "Tipps", "Tastenkombinationen", "Meine Hilfe"
    QTextEdit* Memo1;
    QTextEdit* Memo2;
    QTextEdit* Memo3;
    QTextEdit* Memo6;          // the user's page; Tag 19 once changed
    QWidget* ToolBar1;
    QPushButton* BitBtn2;      // "Online-Hilfe"
    QPushButton* BitBtn1;      // "Drucken..."
    QPushButton* dxButton1;    // "Schließen"

    // The user page file: data folder + "MeineHilfe.txt".
    static QString MeineHilfeDatei();
    // Memo6 from the file, or the first-run lines when it is missing; Tag 0.
    void MeineHilfeLaden();
    // Writes Memo6 as rich text. On a failure shows the German message
    // through Meldung and returns false; the file then stays as it was.
    bool MeineHilfeSpeichern();

    // Shows the page of stelle with its section's heading at the top (only
    // the page when the heading is not on it); a window not yet shown does
    // so at its showing, after the page kept in the settings.
    void StelleZeigen(const HilfeStelle& stelle);

    // Prints the current page after the printer dialog.
    void BitBtn1Click();
    // Opens the online help in the browser.
    static void BitBtn2Click();

    // Closing (Schließen, Esc, the close box) saves a changed user page.
    void done(int r) override;

    // The print job's title for a page (0..3).
    static QString DruckTitel(int seite);
    // The printed area of a page of seite pixels: one inch left, top and
    // bottom, three quarters of an inch right, at dpiX × dpiY pixels per inch.
    static QRect DruckBereich(QSize seite, int dpiX, int dpiY);
    // Prints doc on drucker within DruckBereich, page by page.
    static void SeiteDrucken(const QTextDocument& doc, QPrinter& drucker);

    // Shows an error (plain text); tests replace it.
    std::function<void(const QString&)> Meldung;
    // The printer dialog for the given printer; true when the user chose to
    // print. Tests replace it.
    std::function<bool(QPrinter&)> DruckerWaehlen;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTextEdit* Seite(int index) const;
    IniSpeicher* m_speicher;
    bool m_wiederhergestellt = false;
    std::optional<HilfeStelle> m_stelle;  // to show at the next showing
    void StelleAnwenden(const HilfeStelle& stelle);
    std::unique_ptr<QPrinter> m_drucker;  // keeps the printer chosen last
};

extern TForm6* Form6;

// The note a help page shows when its file cannot be read.
QString HilfedateiFehltText(const QString& datei);
