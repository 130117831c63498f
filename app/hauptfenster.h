#pragma once
// The main window. Its constructor builds the frame (tool bars, tabs,
// splitter, right panel, bottom bar, tray icon, timers); FormCreate sets up
// the program's start-up state; FormShow (daylist/formshow.h) runs the
// start-up sequence after every show and at the day change.
//
// Controls carry the names other parts of the program use, both as member
// names and as objectName. Values that controls keep as small stores are
// the dynamic properties "Tag" (int) and "Hint" (QString) of the control.
// The controls and steps the folders below use are declared in their
// interface structs, which the window inherits (daylist/, dialogs/,
// exchange/ui/hauptfensterseite.h).

#include "daylist/hauptfensterseite.h"
#include "dialogs/hauptfensterseite.h"
#include "exchange/ui/hauptfensterseite.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QToolButton;

class TForm1 : public QMainWindow, public Tageslistenseite, public Dialogseite, public Austauschseite {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up state: data folder, settings file, command line, today.
    // False when the program cannot go on (no usable data folder); the
    // message has been shown then.
    bool FormCreate(const QStringList& parameter);

    // The start-up sequence; runs from the event loop after every show that
    // is not spontaneous, and directly at the day change.
    void FormShow(ShowAnlass anlass);

    // The day-change check of the Mitternacht timer and the day change; each
    // tick also saves entries whose save failed before.
    // A day change waits while BearbeitungOffen(); the next tick of the
    // timer tries again.
    void MitternachtTimer();
    void changeDay();

    // Save after a change of entries: DatenGeaendert first (the
    // synchronisation schedule hangs there), then TermineSpeichern; a failed
    // save is reported. True when the entries were saved.
    bool DataHasChanged() override;
    // A modal dialog, another dialog window or the year overview is open
    // (the automatic synchronisation waits).
    bool DialogOffen() const;
    // A modal window is open: the appointment editor, the settings window or
    // another dialog may hold an entry of the list or settings not applied
    // yet. termine.dat and Kategorien.dat are not read again under it (a
    // show and the day change leave that to a later one), so that its OK
    // saves what the user confirmed. Windows that may stay open for hours
    // beside the main window (egg timer, help) hold no such edit.
    static bool BearbeitungOffen();

    // A balloon of the notification area: title "Taviro 6", information
    // kind, the text shown as it is (escaped only for a notification
    // service that reads markup, platform/ui/sprechblase.h).
    // Sprechblasenausgabe shows the title and the prepared text; tests put
    // their own.
    void Sprechblase(const QString& text) override;
    std::function<void(const QString& titel, const QString& text)> Sprechblasenausgabe;
    // The synchronisation timer's handler, run once by the day change; set
    // by the synchronisation.
    std::function<void()> syncroTimer;

    // Restore request (tray, second start): back from hiding, to the front.
    void Anzeigen1Click();
    void WMSysCommandRestore();
    // 100 ms after a show that starts hidden: hide to the notification area.
    // Until then the window stands parked at left kGeparktLinks (off the
    // screen), its real left position in Form3->startminimized's Tag; once
    // hidden it goes back there, so every way of showing it finds it in place.
    static constexpr int kGeparktLinks = 9999;
    void Timer3Timer();
    // Tray menu "Beenden": quits through the ordinary close request.
    void Beenden1Click();

    // Sets the tray picture to the day of the month.
    void TrayIconSetzen(const QDate& heute);
    // Today's number, date label, moment and tray icon, at start and at the
    // day change.
    void HeuteSetzen();

    // --- upper tool bar ---
    QToolBar* ToolBar2 = nullptr;
    QToolButton* MehrKat = nullptr;
    QComboBox* CBDesign = nullptr;
    QMenu* PopDesign = nullptr;                        // the design box's menu
    QAction* Designndern1 = nullptr;                   // "Aktuelles Design ändern"
    QAction* Alle5SekundenDesignneuladen1 = nullptr;   // "Design alle 3 Sekunden neu laden"
    QToolButton* WeckerActive = nullptr;
    QToolButton* dxButton15 = nullptr;
    QToolButton* dxButton1 = nullptr;
    QToolButton* BitBtn4 = nullptr;
    QToolButton* dxButton20 = nullptr;

    // --- middle: tabs ---
    QWidget* TabSheet3 = nullptr;  // "jährliche Termine"
    QWidget* TabSheet2 = nullptr;  // "Serientermine"

    // --- splitter and right panel ---
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel1 = nullptr;
    QSplitter* Panel4 = nullptr;        // done tasks / open tasks / note pad
    QWidget* PanelDone = nullptr;
    QWidget* PListe = nullptr;
    QLabel* Panel8 = nullptr;           // "Erledigt"
    QListWidget* TasksDone = nullptr;
    QWidget* PanelTodo = nullptr;
    QLabel* Panel9 = nullptr;           // "Aufgaben"
    QToolButton* BtnNewTask = nullptr;
    QListWidget* TasksActive = nullptr;
    QWidget* PanelNotizen = nullptr;
    QLabel* Panel10 = nullptr;          // "Notizen"
    QWidget* PanelSyncStatus = nullptr;
    QLabel* PanelSyncStatusLabel = nullptr;
    QPushButton* BitBtn9 = nullptr;
    QPlainTextEdit* StatusSync = nullptr;

    // --- lower tool bar ---
    QToolBar* ToolBar1 = nullptr;
    QToolButton* BitBtn6 = nullptr;     // "Synchronisieren ²"

    // --- tray ---
    QSystemTrayIcon* TrayIcon1 = nullptr;
    QMenu* TrayPopup = nullptr;
    QAction* Taviro1 = nullptr;
    QAction* N2 = nullptr;
    QAction* ermine1 = nullptr;
    QAction* Anzeigen1 = nullptr;
    QAction* Beenden1 = nullptr;


    // --- timers (intervals as designed; only TimerSync runs from creation) ---
    QTimer* Mitternacht = nullptr;         // 55000, day change
    QTimer* WeckerTimer = nullptr;         // 59000, alarm check
    QTimer* MinuetlichKlingeln = nullptr;  // 60000, ring again
    QTimer* EierUhr = nullptr;             // 1000, egg-timer countdown
    QTimer* syncro = nullptr;              // 60000, automatic synchronisation
    QTimer* TimerSync = nullptr;           // 60000, sync age text and light
    QTimer* MouseRestore = nullptr;        // 2000, screen-edge restore
    QTimer* DesignRefreshTimer = nullptr;  // 3000, reload the design file

Q_SIGNALS:
    // A change of entries is about to be saved (DataHasChanged).
    void DatenGeaendert();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RahmenBauen();
    void OberenWerkzeugleisteBauen();
    void MitteBauen();
    void RechtesPanelBauen();
    void UnterenWerkzeugleisteBauen();
    void TrayBauen();
    void TimerBauen();

    void EigeneSchritteSetzen();
    bool m_showVorgemerkt = false;
    bool m_showLaeuft = false;
};

extern TForm1* Form1;
