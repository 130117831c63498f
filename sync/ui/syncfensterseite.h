#pragma once
// The window side of the synchronisation: the command, the automatic timer,
// the status light and the age text of the main window's status area.
//
// It works on the controls and settings it is handed, so it runs the same
// on the real windows and on test widgets. The request blocks the main
// thread; the light repaints itself without processing input, so no edit
// and no second synchronisation can start while a request runs.

#include "sync/synchronisation.h"

#include <QIcon>
#include <QtGlobal>
#include <array>
#include <functional>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QWidget;

struct SyncBedienung {
    QWidget* tagesliste = nullptr;          // its Tag holds the last revision; gets the focus
    QLabel* statusLabel = nullptr;          // caption; its Hint holds the minute of the last sync
    QAbstractButton* lichtKnopf = nullptr;  // shows the status light
    QPlainTextEdit* statusSync = nullptr;   // progress lines
    QPlainTextEdit* protokoll = nullptr;    // log memo of the settings window
    QTimer* syncro = nullptr;               // the automatic synchronisation
    std::function<SyncEinstellungen()> einstellungen;
    std::function<bool()> aktiv;            // automatic synchronisation switched on
    std::function<bool()> fensterOffen;     // a dialog window is visible
    std::function<qint64()> ruhigSeitMs;    // time since the last drawing or input
    std::function<void(const QString&)> meldung;
    std::function<void()> einstellungenZeigen;  // settings window on its synchronisation page
    std::function<void(const QString&)> sprechblase;
    std::function<void()> eintraegeGeaendert;   // refill day list and tasks after a merge
};

class SyncFensterseite {
public:
    explicit SyncFensterseite(SyncBedienung bedienung);

    // "Synchronisieren": commit or update, then the new state into the controls.
    void BitBtn6Click();
    // Update only.
    void BitBtn7Click();
    // The automatic timer: waits for 5 s without activity and without an
    // open dialog window; always runs again after a synchronisation. Its
    // runs open no message box for warnings (see SyncEinstellungen).
    void syncroTimer();
    // Every minute: the age text and, within the hour, the light.
    void TimerSyncTimer();
    // Status light 0, 1 or 2 with its caption; nothing without an access key.
    void setSyncLED(int status);
    // Minutes since the last synchronisation, -1 when none is stored.
    int getWannLastUpdateInMinutes() const;
    // The synchronisation half of a change of entries: mark it and sync
    // five seconds after the last of several quick changes.
    void DatenGeaendert();
    // First show: start the timer when synchronisation is on, in 5 s when
    // the last synchronisation is older than 30 minutes, else in an hour.
    void SyncTimerEinrichten();
    // At every show: red light, then the age text.
    void StatusBeimAnzeigen();

    bool LetzterVersuchFehlgeschlagen() const { return m_fehlgeschlagen; }
    const Synchronisierer& synchronisierer() const { return m_sync; }

private:
    // The synchronisation; automatisch when the timer started it.
    void Synchronisieren(bool automatisch);
    template <typename Lauf>
    void Ausfuehren(Lauf lauf, bool fokus, bool automatisch);

    SyncBedienung b;
    Synchronisierer m_sync;
    bool m_fehlgeschlagen = false;
    std::array<QIcon, 3> m_lichter;
};
