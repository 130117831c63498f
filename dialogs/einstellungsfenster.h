#pragma once
// The settings window "Einstellungen". Every user setting is a control of
// this window; other windows read the controls directly
// (Form3->WeckerMinuten->value(), Form3->ShowKWNummern->isChecked()).
// The window restores its stored properties from the settings file while it
// is created and writes them at every close and when it is destroyed at the
// program's end. Closing only hides it, so the settings stay readable.
//
// Property names of the stored table map to Qt as: Checked/Down ->
// isChecked(), Value/Position -> value(), ItemIndex/TabIndex ->
// currentIndex(), Text/Caption -> text(), Tag/Hint -> TagVon()/HintVon()
// (platform/inispeicher.h).

#include "daylist/einstellungsseite.h"
#include "dialogs/hilfestellen.h"
#include "platform/inispeicher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <span>

class TForm3 : public QDialog, public Einstellungsseite {
    Q_OBJECT
public:
    // Builds the window and restores its settings from speicher (section
    // "Form3"); without a storage the defaults stay and nothing is written.
    explicit TForm3(IniSpeicher* speicher, QWidget* parent = nullptr);
    ~TForm3() override;

    // The stored properties: key, type, default and range of each.
    static std::span<const GespeicherteEigenschaft> GespeicherteEigenschaften();

    // Writes the stored properties now (also done at every close).
    bool EinstellungenSpeichern();
    // Set after a restore replaced the settings file: nothing is written
    // any more, so the restored file stays as it is.
    bool EinstellungenNichtSpeichern = false;
    // Reads them again from the storage.
    void EinstellungenWiederherstellen();

    // Range label of the month slider.
    void AnzeigeMonateChange();
    // The month range was chosen: asks the main window to rebuild its list.
    void AnzeigeMonateChanged();

    // Storage hooks around restoring and saving (dialogs/feiertagswahl.cpp).
    // Before the restore: fills the country list from the data folder's
    // ".hol" files and the optional days from "additional.hol".
    void JvFormStorage1BeforeRestorePlacement();
    // After the restore: ticks the holiday lists from their flag strings,
    // selects the stored country and region and loads the holiday tables.
    void JvFormStorage1AfterRestorePlacement();
    // Before saving: the flag strings, the list indices, the country's name
    // and the default category's index go into their Tag/Hint stores.
    void JvFormStorage1BeforeSavePlacement();
    // The user chose another country: its regions, first one selected.
    void FeiertagLandChange();
    // The user chose another region: it applies to the day cache at once.
    void FeiertagBundeslandChange();
    // Takes the category list over (dialogs/kategorien.cpp): drops empty
    // lines, rebuilds the default-category box, the editor's category box
    // and the main window's category menu, and writes "Kategorien.dat"
    // unless Sender is the main window (its show only rebuilds). A failed
    // write is shown and keeps the old file.
    void BtnKatUebernehmenClick(const QObject* Sender);

    // The help's section for the current page; its start for a page
    // without one.
    HilfeStelle Hilfethema() const;
    // F1: hands Hilfethema() to HilfeOeffnen.
    std::function<void(const HilfeStelle&)> HilfeOeffnen;

    // Window and page control; pages in index order 0..8.
    QTabWidget* JvPageControl1;
    QWidget* TabSheet7;  // "Darstellung"
    QWidget* TabSheet5;  // "Start & Ende"
    QWidget* TabSheet1;  // "Als Desktophintergrund"
    QWidget* TabSheet2;  // "Feiertage & Co."
    QWidget* TabSheet4;  // "Wecker"
    QWidget* TabSheet8;  // "Synchronisation"
    QWidget* TabSheet3;  // "Wartung"
    QWidget* TabSheet9;  // "Kategorien"
    QWidget* TabSheet6;  // "Debug"
    QPushButton* dxButton1;  // "Ok"

    // Darstellung
    QLabel* Label1;

    // Start & Ende
    QCheckBox* CBAutostart;  // Tag 17 while the main window sets it
    QCheckBox* startminimized;  // Tag: real left position of the hidden main window
    QLabel* Label4;
    QCheckBox* MinimizeOnClose;
    QCheckBox* DoMouseRestore;
    QComboBox* welcherRand;

    // Als Desktophintergrund
    QCheckBox* DHGonMinimizing;
    QSpinBox* DHGDays;
    QSpinBox* DHGAlpha;
    QSpinBox* DHGPosiX;
    QSpinBox* DHGPosiY;
    QSpinBox* DHGBreite;
    QSpinBox* HeuteYOffsetDHG;
    QCheckBox* DHGVerlaufX;
    QCheckBox* DHGVerlaufY;
    QRadioButton* DHGClearOnClose;
    QRadioButton* DHGonClose;
    QCheckBox* TodoOnDHG;
    QSpinBox* DHGNotizenPosiX;
    QSpinBox* DHGNotizenPosiY;
    QSpinBox* DHGNotizenPosiB;
    QCheckBox* AufgabenOnDHG;
    QSpinBox* DHGAufgabenPosiX;
    QSpinBox* DHGAufgabenPosiY;
    QSpinBox* DHGAufgabenPosiB;
    QLineEdit* DHGAufgabenListeSelection;
    QSpinBox* DHGAufgabenListenProZeile;
    QSpinBox* DHGAufgabenListenYAbstand;
    QFrame* Panel6;   // Hint: file name of the user's own wallpaper
    QLabel* Image1;   // thumbnail of the template; Tag: option of the picture rendering
    QPushButton* Button1;     // "Vorlage ändern..."
    QPushButton* DHGPreview;  // "Vorschau"

    // Feiertage & Co.
    QComboBox* FeiertagLand;        // Tag: stored item index; Hint: the chosen country's name
    QComboBox* FeiertagBundesland;  // Tag: stored item index
    QLabel* AndereSpezielleTageLabel;  // Hint: flag string of SpecialFT
    QPushButton* Button8;  // "alle"
    QPushButton* Button9;  // "keine"
    QListWidget* AdditionalFT;  // Hint: flag string
    QPushButton* BitBtn1;  // "alle"
    QPushButton* BitBtn2;  // "keine"
    QTableWidget* FTSG;     // hidden: the loaded country file
    QTableWidget* addFTSG;  // hidden: additional.hol
    QLabel* Bundesland2;    // Tag 17: holiday choice changed
    QComboBox* Bundesland_versteckt;  // objectName "_Bundesland", never shown

    // Wecker
    QSpinBox* WeckerMinuten;
    QCheckBox* WeckerZumGenauenTermin;
    QCheckBox* DoAkustikBeepPCSpeaker;
    QCheckBox* KlingelbisKlick;
    QToolButton* ShowN;
    QToolButton* ShowR;
    QToolButton* ShowG;
    QToolButton* ShowB;
    QToolButton* ShowY;
    QToolButton* ShowST;

    // Synchronisation
    QCheckBox* SynchronisationAktiv;
    QCheckBox* useSSL;
    QLineEdit* Benutzername;
    QLineEdit* Benutzerpasswort;  // Hint: stored (encrypted) form
    QPushButton* Button11;
    QLineEdit* Datenpasswort;     // Hint: stored (encrypted) form
    QPushButton* Button12;
    QLabel* KlartextWarnung;          // shown while useSSL is off
    QLabel* PasswortspeicherHinweis;  // shown when no secret store keeps the passwords
    QPushButton* Button10;  // "Neues Konto anlegen"
    QPushButton* BitBtn5;   // "Konto verwalten"
    QPushButton* BitBtn4;   // "OnlineHilfe"
    QLineEdit* ServerHost;     // web host of the account server, plain mode ("host" or "host:port")
    QLineEdit* ServerHostSSL;  // secure host with its domain segment ("host/segment")

    // Wartung
    QLineEdit* datapathtextfeld;
    QLineEdit* apppathtextfeld;
    QCheckBox* AutoBackupActive;
    QSpinBox* AutoBackupEveryXDays;
    QLabel* AutoBackupLastBackup;  // Caption: date of the last automatic backup; Tag: its day number
    QLineEdit* autobackupPath;
    QGroupBox* GroupBoxAlteDaten;  // "Alte Daten löschen:", hidden
    QSpinBox* DelTermineAlter;
    QPushButton* dxButton2;  // "Löschen", hidden
    QPushButton* Button2;    // "Wiederherstellen..."
    QPushButton* Button3;    // "Als ZIP-Archiv sichern..."
    QPushButton* Button4;    // "Ändern"
    QPushButton* Button5;    // open the backup folder
    QPushButton* Button6;    // open the program folder (F9)
    QPushButton* Button7;    // open the data folder (F10)
    QPushButton* BitBtn3;    // "Daten aus Taviro 5 übernehmen"
    QMenu* PathPopup;
    QAction* Ordnerffnen1;
    QAction* OrdnerindemdieTaviroDatenliegen1;
    QAction* Ordnerindemd1;

    // Kategorien
    QPlainTextEdit* ListKat;
    QPushButton* BtnKatUebernehmen;  // "Übernehmen"

    // Debug
    QCheckBox* LogServer;
    QPlainTextEdit* LastServerResponse;
    QCheckBox* ActivateProxy;
    QLineEdit* ProxyServer;
    QLineEdit* ProxyPort;
    QLineEdit* ProxyUsername;
    QLineEdit* ProxyPasswort;
    QPushButton* BitBtn6;

Q_SIGNALS:
    // The main window connects these; each receiver acts only once the main
    // window is ready.
    // A display option changed: repaint the day list.
    void AnzeigeNeuZeichnen();
    // The month range changed: rebuild the day rows and the month menu.
    void AnzeigebereichGeaendert();
    // The row of today changed: repaint and go to today.
    void HeuteZeileGeaendert();
    // The window closed: re-arm the alarms with the new settings.
    void WeckerNeuStellen();
    // The window closed after the holiday choice changed (holiday mark 17);
    // the holiday tables are loaded and the day cache is cleared.
    void FeiertagsauswahlGeaendert();
    // The category list was taken over by the button: the category menu is
    // new, so the day list must be filled again (the cache is cleared).
    void KategorienGeaendert();
    // The window closed: the mouse-edge timer follows DoMouseRestore.
    void MausRandUeberwachen(bool an);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

public Q_SLOTS:
    void done(int r) override;

private:
    void SeitenBauen();
    void HandlerVerbinden();
    void FormShow();
    void FormClose();
    bool FormKeyDown(int taste, QObject* ziel);
    void ProxyPasswortWiederherstellen();
    void ProxyPasswortSpeichern();
    void FeiertagswahlVerbinden();
    void FeiertagsmarkeSetzen();
    void FeiertagswahlNeuAnwenden();

    IniSpeicher* m_speicher;
    bool m_lageBekannt = false;  // shown once, or placed where it was last
};

extern TForm3* Form3;
