#include "app/beenden.h"

#include "app/ausstehendes.h"
#include "app/hauptfenster.h"
#include "app/syncanbindung.h"
#include "app/verstecken.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/ui/desktopbild.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "platform/wiedereintritt.h"
#include "sync/status.h"
#include "sync/synchronisation.h"
#include "sync/ui/syncfensterseite.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSessionManager>
#include <QTimer>

namespace {

constexpr int kBeendenAusTray = 17;
// The error balloon of a failed synchronisation stays readable this long
// before the program ends.
constexpr int kWartenNachSyncFehler = 5000;

bool Frage(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"), text, QMessageBox::Yes | QMessageBox::No,
                    Form1 && Form1->isVisible() ? Form1 : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void Warten(int ms)
{
    // Timers and the tray keep working; no input reaches the program.
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
}

bool SchlussSyncFaellig()
{
    return Form3 && Form3->SynchronisationAktiv->isChecked() && AenderungSeitSync;
}

}  // namespace

std::function<bool(const QString&)> BeendenFrage = Frage;
std::function<void()> BeendenSynchronisieren = [] {
    if (SyncFensterseite* seite = SyncSeite())
        seite->BitBtn6Click();
};
std::function<void(int)> BeendenWarten = Warten;

bool FormCloseQuery()
{
    if (!Form1)
        return true;
    // A close request that arrives while one is synchronising or waiting
    // is left to that one.
    static bool laeuft = false;
    const Wiedereintrittssperre sperre(laeuft);
    if (!sperre.frei())
        return false;

    if (FensterVersteckt) {
        if (SchlussSyncFaellig() && !SyncBeimBeenden) {
            SyncBeimBeenden = true;
            BeendenSynchronisieren();
            SyncBeimBeenden = false;
        }
        return true;
    }

    // Without a notification area the window only minimises, and there is no
    // "Beenden" in a tray menu: a close request for the minimised window goes
    // on to close it.
    if (TagVon(Form1->Beenden1) != kBeendenAusTray && Form3 && Form3->MinimizeOnClose->isChecked() &&
        !Form1->isMinimized()) {
        ApplicationMinimize();
        return false;
    }
    if (Form1->EierUhr->isActive() && !BeendenFrage(QString::fromUtf16(kEierUhrFrage))) {
        TagSetzen(Form1->Beenden1, 0);
        return false;
    }
    if (SchlussSyncFaellig()) {
        // Sync errors now go to a balloon; the automatic timer stays quiet
        // until the end.
        SyncBeimBeenden = true;
        Form1->hide();
        BeendenSynchronisieren();
        if (Form1->PanelSyncStatusLabel->text() == synchron::LichtText(0).value_or(QString()))
            BeendenWarten(kWartenNachSyncFehler);
    }
    return true;
}

bool FormClose()
{
    if (!Form1)
        return true;
    if (Form1->syncroTimer)
        Form1->syncroTimer();
    const QString gruende = AusstehendesSpeichern();
    if (!gruende.isEmpty() && !BeendenFrage(EndeTrotzFehlerFrage(gruende))) {
        // The program goes on; a window the close had hidden for its
        // synchronisation comes back.
        TagSetzen(Form1->Beenden1, 0);
        SyncBeimBeenden = false;
        if (!FensterVersteckt && !Form1->isVisible())
            Form1->show();
        return false;
    }
    HintergrundBeimBeenden();
    return true;
}

bool SitzungsendeErlauben(bool fragenErlaubt)
{
    const QString gruende = AusstehendesSpeichern();
    return gruende.isEmpty() || !fragenErlaubt || BeendenFrage(EndeTrotzFehlerFrage(gruende));
}

void BeendenEinrichten()
{
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gui == nullptr || Form1 == nullptr)
        return;
    QObject::connect(gui, &QGuiApplication::commitDataRequest, Form1, [](QSessionManager& sitzung) {
        const bool fragen = sitzung.allowsInteraction();
        if (!SitzungsendeErlauben(fragen))
            sitzung.cancel();
        if (fragen)
            sitzung.release();
    });
}
