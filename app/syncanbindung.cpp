#include "app/syncanbindung.h"

#include "app/hauptfenster.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "dialogs/einstellungsfenster.h"
#include "sync/passwoerter.h"
#include "sync/ui/syncfensterseite.h"
#include "sync/ui/syncpasswoerter.h"

#include <QTimer>
#include <memory>

namespace {

std::unique_ptr<SyncFensterseite> g_seite;

// A host setting: the settings window's edit of that name, or, while the
// window has none, the value stored under its key ("Form3\<name>_Text").
QString FeldText(const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (const auto* feld = Form3->findChild<QLineEdit*>(n))
        return feld->text().trimmed();
    return Form1->JvAppIniFileStorage1.Text(QStringLiteral("Form3\\") + n + QStringLiteral("_Text")).trimmed();
}

SyncEinstellungen EinstellungenLesen()
{
    SyncEinstellungen e;
    e.zugriffsschluessel = Form3->ServerURL->text();
    e.benutzername = Form3->Benutzername->text();
    e.benutzerpasswort = SyncBenutzerpasswort;
    e.datenpasswort = SyncDatenpasswort;
    e.useSSL = Form3->useSSL->isChecked();
    e.serverHost = FeldText("ServerHost");
    e.serverHostSSL = FeldText("ServerHostSSL");
    e.logServer = Form3->LogServer->isChecked();
    e.proxyAktiv = Form3->ActivateProxy->isChecked();
    e.proxyServer = Form3->ProxyServer->text();
    e.proxyPort = Form3->ProxyPort->text();
    e.proxyBenutzer = Form3->ProxyUsername->text();
    e.proxyPasswort = Form3->ProxyPasswort->text();
    return e;
}

PasswortFeld Benutzerfeld()
{
    return {Form3->Benutzerpasswort, Form3->Button11, &SyncBenutzerpasswort,
            synchron::kBenutzerpasswortSchluesselPfad, synchron::kBenutzerpasswortSchluesselVorgabe,
            Form3->PasswortspeicherHinweis};
}

PasswortFeld Datenfeld()
{
    return {Form3->Datenpasswort, Form3->Button12, &SyncDatenpasswort,
            synchron::kDatenpasswortSchluesselPfad, synchron::kDatenpasswortSchluesselVorgabe,
            Form3->PasswortspeicherHinweis};
}

}  // namespace

SyncFensterseite* SyncSeite()
{
    return g_seite.get();
}

void SyncAnbinden()
{
    SyncBedienung b;
    b.tagesliste = Form1->C;
    b.statusLabel = Form1->PanelSyncStatusLabel;
    b.lichtKnopf = Form1->BitBtn9;
    b.statusSync = Form1->StatusSync;
    b.protokoll = Form3->LastServerResponse;
    b.syncro = Form1->syncro;
    b.einstellungen = EinstellungenLesen;
    b.aktiv = [] { return Form3->SynchronisationAktiv->isChecked(); };
    b.fensterOffen = [] { return Form1->DialogOffen(); };
    b.ruhigSeitMs = [] { return Tickzaehler() - LetzteAktivitaet; };
    b.meldung = [](const QString& text) { Form1->Meldung(text); };
    b.einstellungenZeigen = [] {
        Form3->JvPageControl1->setCurrentWidget(Form3->TabSheet8);
        Form3->exec();
    };
    b.sprechblase = [](const QString& text) { Form1->Sprechblase(text); };
    b.eintraegeGeaendert = [] { CneuFuellenClick(*Form1->C); };
    g_seite = std::make_unique<SyncFensterseite>(std::move(b));
    SyncFensterseite* seite = g_seite.get();
    // It lives as long as the main window whose controls it uses.
    QObject::connect(Form1, &QObject::destroyed, [seite] {
        if (g_seite.get() == seite)
            g_seite.reset();
    });

    QObject::connect(Form1->BitBtn6, &QToolButton::clicked, Form1, [seite] { seite->BitBtn6Click(); });
    QObject::connect(Form1->syncro, &QTimer::timeout, Form1, [seite] { seite->syncroTimer(); });
    QObject::connect(Form1->TimerSync, &QTimer::timeout, Form1, [seite] { seite->TimerSyncTimer(); });
    QObject::connect(Form1, &TForm1::DatenGeaendert, Form1, [seite] { seite->DatenGeaendert(); });
    Form1->syncroTimer = [seite] { seite->syncroTimer(); };
    Form1->Ablauf.Setzen(ShowSchritt::SyncTimer, [seite] { seite->SyncTimerEinrichten(); });
    if (!Form1->Ablauf.Gesetzt(ShowSchritt::Aufgaben))
        Form1->Ablauf.Setzen(ShowSchritt::Aufgaben, [seite] { seite->StatusBeimAnzeigen(); });

    IniSpeicher* speicher = &Form1->JvAppIniFileStorage1;
    QObject::connect(Form3->Button11, &QPushButton::clicked, Form3,
                     [speicher] { PasswortSetzen(Benutzerfeld(), *speicher); });
    QObject::connect(Form3->Button12, &QPushButton::clicked, Form3,
                     [speicher] { PasswortSetzen(Datenfeld(), *speicher); });
    PasswortWiederherstellen(Benutzerfeld(), *speicher);
    PasswortWiederherstellen(Datenfeld(), *speicher);
}
