#pragma once
// The day notes window: edits the free-text note of one day, kept in its
// own file "yyyy-mm-dd.txt" in the data folder. The caller puts the file
// key (the day written "yyyy-mm-dd") into the window's Hint, the caption
// and the text, and shows the window modally.
//
// Ok (Ctrl+Enter, Ctrl+S) saves and closes: an empty note deletes the file.
// Abbrechen discards. Esc and the close box ask first when the text was
// changed. Löschen empties the note and saves (so the file goes). Drucken
// prints the note after the printer dialog.

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

    QPlainTextEdit* Memo1;
    QWidget* Panel1;         // the 41-pixel bar at the bottom
    QPushButton* dxButton4;  // "Löschen"
    QPushButton* dxButton3;  // "Drucken"
    QPushButton* dxButton2;  // "Abbrechen"
    QPushButton* dxButton1;  // "Ok"

    // Set by every edit; cleared when the window is shown, saved or
    // discarded.
    bool NotizGeaendert = false;

    // The note file: data folder + Hint + ".txt".
    QString NotizDatei() const;

    // Writes the note (or deletes its file when the text is empty). On a
    // failure shows the German message through Meldung and returns false;
    // the file then stays as it was.
    bool Speichern();

    void FormShow();
    void dxButton1Click();  // save and close
    void dxButton2Click();  // discard and close
    void dxButton3Click();  // print
    void dxButton4Click();  // empty, save and close

    // The answer to the question whether to save the changes; Offen: the
    // question was closed without an answer, the window stays open.
    enum class Antwort { Ja, Nein, Offen };

    // Shows an error (plain text); tests replace it.
    std::function<void(const QString&)> Meldung;
    // Asks the question with the buttons "Ja" and "Nein"; tests replace it.
    std::function<Antwort(const QString&)> Frage;
    // The printer dialog for the given printer; true when the user chose to
    // print. Tests replace it.
    std::function<bool(QPrinter&)> DruckerWaehlen;

    // The question box as shown: buttons "Ja" and "Nein"; Esc or closing
    // it gives Offen.
    static Antwort SpeichernFragen(QWidget* eltern, const QString& text);

    // The text's lines as the file holds them: no lines for an empty text,
    // and a line break at the end starts no further line.
    static QStringList Zeilen(const QString& text);

public Q_SLOTS:
    // Esc and the close box come here: asks before discarding changes.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<QPrinter> m_drucker;  // keeps the printer chosen last
};

extern TForm7* Form7;
