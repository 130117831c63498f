#pragma once
// The import/export window "Import / Export von einzelnen Terminen": its
// export page collects entries and writes them into an exchange file
// (.tav6), its import page shows the entries of exchange files and takes
// the chosen ones into the entry list. Files dropped on the window are
// loaded when they are exchange files.
//
// Both lists hold the entries themselves (item data), never positions in
// the entry list, which reloading and the synchronisation rebuild.

#include "exchange/terminimport.h"
#include "model/termin.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    // --- controls ---
    QWidget* Panel2 = nullptr;      // the hint at the top
    QLabel* Label8 = nullptr;       // "Einstellungen -> Wartung." (opens the settings' maintenance page)
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;   // "Export"
    QWidget* TabSheet2 = nullptr;   // "Import"
    QListWidget* IEETermins = nullptr;  // export list
    QListWidget* IEITermins = nullptr;  // import list
    QToolBar* ToolBar1 = nullptr;
    QToolButton* dxButton1 = nullptr;   // "*.tav6 speichern"
    QToolButton* dxButton2 = nullptr;   // "*.tav6 laden"
    QToolButton* dxButton3 = nullptr;   // "Importieren"
    QToolButton* dxButton7 = nullptr;   // "Mehr..."
    QMenu* PopupMenu1 = nullptr;
    QAction* Allemarkieren1 = nullptr;         // "alle Termine markieren"
    QAction* Markiertelschen1 = nullptr;       // "markierte Termine löschen"
    QAction* tavDateiladen1 = nullptr;         // ".tav Datei laden (aus Taviro 5)" (connected by KalenderImportEinrichten)
    QAction* MarkierterBereich1 = nullptr;     // "alle Termine des im Kalender markierten Bereichs exportieren"
    QAction* JaehrlicheExportieren1 = nullptr; // "alle jährlichen Termine exportieren"
    QAction* AufgabenExportieren1 = nullptr;   // "alle Aufgaben exportieren"
    QAction* SerienExportieren1 = nullptr;     // "alle Serientermine exportieren"
    QAction* TagesfarbenExportieren1 = nullptr;// "alle Tagesfarben exportieren"
    QAction* MehrtaegigeExportieren1 = nullptr;// "alle mehrtägigen Termine exportieren"
    QAction* KonfigurationExportieren1 = nullptr; // "alle Terminarten der aktuellen Konfiguration exportieren"
    QAction* AlleExportieren1 = nullptr;       // "alle Termine exportieren"

    // --- what the window shows the user; tests put their own ---
    std::function<void(const QString&)> Meldung;      // errors
    std::function<void(const QString&)> Information;  // results
    std::function<bool(const QString&)> Frage;        // Yes/No question, true = Yes
    ErsetzenFrage ErsetzenFragen;                     // an imported id is already in the list
    std::function<QString()> SpeichernDateiWaehlen;   // save dialog: chosen file or empty
    std::function<QString()> LadenDateiWaehlen;       // open dialog: chosen file or empty
    // After an import: day cache, day list refill, save (the main window's
    // change sequence).
    std::function<void()> NachImport;

    // Loads an exchange file into the import list and shows the import page.
    // A missing file does nothing; a file that is not an exchange file shows
    // why and loads nothing. Returns the number of entries added to the list.
    int loadthisK6file(const QString& f);

    // Toolbar: save the export list, load a file, import, more commands.
    void dxButton1Click();
    void dxButton2Click();
    // Imports the selected items of the import list (all when none is
    // selected); imported ones leave the list.
    void dxButton3Click();
    void dxButton7Click();

    // Adds an entry read from another calendar file to the import list; the
    // import recognises it by its id and by what it shows.
    void ImportHinzufuegen(const TerminPtr& t);

    // Filling the export list (deleted entries are never added).
    void ExportHinzufuegen(const TerminPtr& t);
    void ArtExportieren(int typ);           // every entry of one kind
    void AlleExportieren();                 // every entry
    void KonfigurationExportieren();        // every entry the day list would show
    void MarkiertenBereichExportieren();    // the entries of the days marked in the day list, no duplicates

    // The entries of the lists, in list order.
    std::vector<TerminPtr> ExportTermine() const;
    std::vector<TerminPtr> ImportTermine() const;
    // Empties the import list (the start-up offer and the main window's drop do this).
    void ImportListeLeeren();

    // Files dropped on the window: the exchange files among them are loaded.
    void DragUndDropDrop(const QStringList& dateien);
    // The link label: closes this window and opens the settings' maintenance page.
    void Label8Click();

    // The save dialog's title: it tells that the texts in the file are
    // readable (hex is no encryption).
    static QString SpeichernDialogTitel();

protected:
    void showEvent(QShowEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Bauen();
    void MenueBauen();
    QListWidget* ListeBauen(QWidget* seite, const char* name);
    void Anhaengen(QListWidget* liste, const TerminPtr& t);
    static std::vector<TerminPtr> Eintraege(const QListWidget* liste);
    static void MarkierteLoeschen(QListWidget* liste);
    void ExportListeAuffrischen();
    void StandardsSetzen();

    // The list the popup menu was last opened on ("Mehr...": the export
    // list); its marking commands act on that list.
    QListWidget* m_menueListe = nullptr;
};

extern TForm5* Form5;

// The main window's export commands.
// "Exportieren" of the entry menu: the entry the menu was opened for.
void Exportieren1Click();
// "Markierte eingeblendete Termine exportieren..." (Ctrl+E): the marked days.
void mark1Click();
// The tool button "Im-/Export".
void dxButton15Click();
