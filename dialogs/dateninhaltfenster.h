#pragma once
// The data-content window "Dateninhalt": previews the data of another data
// folder or of a backup archive and takes it over into the current data
// folder. An archive is extracted by the safe extractor into a temporary
// folder of its own, which is deleted when the next archive is opened, when
// the window closes, and at once when the extraction is refused (an archive
// too large or damaged). After a take-over the program ends at once, and
// nothing writes to the data folder any more, so the next start reads
// exactly the restored files.

#include "platform/zip.h"
#include "store/wiederherstellen.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>

class IniSpeicher;
class QTemporaryDir;

class TForm11 : public QDialog {
    Q_OBJECT
public:
    // speicher keeps the window's placement (section "Form11"); null: not kept.
    explicit TForm11(IniSpeicher* speicher, QWidget* parent = nullptr);
    ~TForm11() override;

    // Reads the folder pfad into the preview; gepackt names the archive when
    // pfad is its extraction folder, else it is empty.
    void DatenImVerzeichnisEinlesen(const QString& pfad, const QString& gepackt);
    // Disables the take-over, empties the file list and deletes the
    // extraction folder of the last archive.
    void ggfTmpDatenLoeschen();

    void Button1Click();       // choose a data folder
    void Button2Click();       // open a backup archive
    void copythatdataClick();  // take the data over
    void InhaltClick();        // show the page of the chosen kind

    void done(int r) override;

    QString TmpDatenPfad;  // extraction folder of the last archive; empty when none
    // The caps an archive is extracted with (tests use small ones).
    zipdatei::Grenzen EntpackGrenzen;

    QLabel* Label7;
    QListWidget* Inhalt;
    QTabWidget* PageControl1;
    std::array<QWidget*, kVorschauSeiten> TabSheets{};
    std::array<QListWidget*, kVorschauSeiten> ListBoxes{};  // ListBox1..ListBox8
    QLabel* Label2;  // Hint: the folder read
    QLabel* Label1;
    QPushButton* Button2;
    QLabel* Label5;
    QPushButton* Button1;
    QLabel* Label6;
    QLabel* Label4;
    QLabel* Label3;
    QPushButton* copythatdata;
    QPushButton* Button3;
    QPlainTextEdit* filesToCopy;  // hidden: the files a take-over copies

    // Hooks (tests replace them): messages, Yes/No questions, the folder and
    // archive choosers (empty = cancelled) and the program's end after a
    // take-over.
    std::function<void(const QString&)> Meldung;
    std::function<bool(const QString&)> Frage;
    std::function<QString()> OrdnerWaehlen;
    std::function<QString(const QString& startOrdner)> ArchivWaehlen;
    std::function<void()> Beenden;

protected:
    void showEvent(QShowEvent* e) override;

private:
    IniSpeicher* m_speicher;
    bool m_lageGelesen = false;
    bool m_programmEndet = false;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::vector<QuellDatei> m_quellDateien;
};

extern TForm11* Form11;

// After a take-over nothing may write to the data folder any more: the
// settings window stops saving and the note pad counts as unchanged.
void SchreibenNachWiederherstellungSperren();
// Ends the program after a take-over: SchreibenNachWiederherstellungSperren,
// then the message loop ends without the main window's closing steps.
void ProgrammNachWiederherstellungBeenden();
