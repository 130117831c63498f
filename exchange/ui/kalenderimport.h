#pragma once
// Calendar files of other programs in the import/export window: iCalendar
// (.ics), vCalendar (.vcs), CSV and version-5 exchange files (.tav) are read
// into the import list, and the export list can be written as CSV in a
// German or an English layout. The commands sit in the menu of the tool
// button "Kalenderdateien..." (the version-5 file in "Mehr..."); the CSV
// options are asked in a small dialog after the CSV file is chosen and
// before it is read, with the columns its header names ticked. Saving an
// empty export list first offers to export all entries; a list without
// entries a CSV file can hold is reported and nothing is written.

#include "exchange/csv.h"
#include "exchange/ical.h"
#include "model/termin.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TForm5;

// The CSV options ("Panel1" of the window): the four stored options and the
// column list.
class TCsvOptionen : public QDialog {
    Q_OBJECT
public:
    explicit TCsvOptionen(QWidget* parent);

    QCheckBox* Usebegrenzung = nullptr;
    QLineEdit* Begrenzung = nullptr;
    QLineEdit* Trennung = nullptr;
    QCheckBox* HeaderinFirstLine = nullptr;
    QListWidget* Felder = nullptr;
    QPushButton* BitBtn1 = nullptr;   // move the selected column down
    QPushButton* BitBtn2 = nullptr;   // move it up
    QPushButton* dxButton6 = nullptr; // "Outlook Standard"

    csv::Optionen Optionen() const;
    std::vector<csv::FeldWahl> FeldWahl() const;
    // The column list: one item per column, ticked where switched on.
    void FelderSetzen(const std::vector<csv::FeldWahl>& felder);

    void BitBtn1Click();
    void BitBtn2Click();
    void dxButton6Click();

private:
    void Verschieben(int richtung);
};

// Adds the tool button "Kalenderdateien..." with its menu to the window's
// tool bar, and connects and enables ".tav Datei laden (aus Taviro 5)".
void KalenderImportEinrichten(TForm5& f);

// The commands.
void tavDateiladen1Click(TForm5& f);  // version-5 exchange file
void dxButton9Click(TForm5& f);       // "*.ics laden"
void dxButton8Click(TForm5& f);       // "*.vcs laden"
void dxButton5Click(TForm5& f);       // "*.csv laden"
void dxButton4Click(TForm5& f);       // "*.csv speichern" (German layout)
void BitBtn3Click(TForm5& f);         // "*.csv speichern (Google)"

// Entries into the import list; the messages are shown with the count.
// Returns the number of entries added.
int ImportListeFuellen(TForm5& f, const std::vector<TerminPtr>& termine, const QStringList& meldungen);
// The lines of a reader into the import list (with the messages of lines
// that could not be read).
int ZeilenImportieren(TForm5& f, const QStringList& zeilen, QStringList meldungen);
// The events of a calendar file into the import list, repeating ones as
// series; the summary counts and names the events left out and gives the
// notes of the reading (unknown zones, rules not taken over).
int KalenderImportieren(TForm5& f, const ical::TiCalPackage& paket);

// File choice (tests put their own): the chosen file or empty.
extern std::function<QString(QWidget* parent, const QString& titel, const QString& filter, bool speichern)>
    KalenderDateiWaehlen;
