// The main window (TForm1): its start-up state, its show handling, the day change and
// the save after a change.
#include "app/hauptfenster.h"

#include "app/beenden.h"
#include "app/designs.h"
#include "app/startparameter.h"
#include "app/verstecken.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/jahresuebersicht.h"
#include "model/feiertage.h"
#include "model/tagcache.h"
#include "platform/datum.h"
#include "platform/programmordner.h"
#include "platform/ui/sprechblase.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>
#include <QToolButton>

TForm1* Form1 = nullptr;

namespace {

void Hinweisbox(QWidget* eltern, const QString& text, QMessageBox::Icon art)
{
    QMessageBox box(art, QStringLiteral("Taviro"), text, QMessageBox::Ok, eltern);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    RahmenBauen();
    Meldung = [this](const QString& text) { Hinweisbox(isVisible() ? this : nullptr, text, QMessageBox::Warning); };
    Information = [this](const QString& text) {
        Hinweisbox(isVisible() ? this : nullptr, text, QMessageBox::Information);
    };
    Sprechblasenausgabe = [this](const QString& titel, const QString& text) {
        TrayIcon1->showMessage(titel, text, QSystemTrayIcon::Information);
    };
    Ablauf.FehlerMelden = [this](const QString& text) { Meldung(text); };
    EigeneSchritteSetzen();

    // Picking or reloading a design refills the day list, or redraws the
    // year overview while that is the window shown.
    DesignBedienung design;
    design.tageslisteNeu = [this] {
        CneuFuellenClick(*C);
        FokusSetzen(C);
    };
    design.jahresuebersichtSichtbar = JahresUebersichtSichtbar;
    design.jahresuebersichtNeu = JahresUebersichtNeuZeichnen;
    design.meldung = [this](const QString& text) { Meldung(text); };
    const DesignMenue menue = DesignBoxEinrichten(*CBDesign, *DesignRefreshTimer, std::move(design));
    PopDesign = menue.PopDesign;
    Designndern1 = menue.Designndern1;
    Alle5SekundenDesignneuladen1 = menue.Alle5SekundenDesignneuladen1;
    VersteckenEinrichten(*this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

bool TForm1::FormCreate(const QStringList& parameter)
{
    ErsterStart = false;
    FormShowErledigt = false;
    SyncBeimBeenden = false;
    TagVersatz = 0;
    AppPfad = programmordner::Pfad();
    FeiertagsTabellenErzeugen();

    const datenordner::Ergebnis ordner = datenordner::DatenordnerEinrichten();
    if (!ordner.ok) {
        Meldung(ordner.fehler);
        return false;
    }
    if (ordner.willkommen)
        Information(datenordner::WillkommensText());

    JvAppIniFileStorage1.FehlerMeldenMit([this](const QString& text) { Meldung(text); });
    JvAppIniFileStorage1.DateiSetzen(datenordner::EinstellungsDateiVorbereiten());

    FensterVersteckt = false;
    AutostartAufruf = startparameter::EnthaeltAutorun(parameter);
    ImportDateiParameter = startparameter::ImportDatei(parameter);

    HauptfensterBereit = false;
    DHGVeraltet = true;
    DHGGesetzt = false;
    TageswechselLaeuft = false;
    TerminHinweisFaellig = true;

    HeuteSetzen();
    InfobereichPruefen();

    NotizDateien.clear();
    NotizDateienEinlesen(DatenPfad);
    return true;
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous() || m_showVorgemerkt || m_showLaeuft)
        return;
    // The sequence runs once the window is on screen, from the event loop.
    m_showVorgemerkt = true;
    QTimer::singleShot(0, this, [this] {
        m_showVorgemerkt = false;
        FormShow(FormShowErledigt ? ShowAnlass::Wiederherstellen : ShowAnlass::ErsteAnzeige);
    });
}

void TForm1::FormShow(ShowAnlass anlass)
{
    if (m_showLaeuft)
        return;
    m_showLaeuft = true;
    const bool weiter = Ablauf.Ausfuehren(anlass);
    m_showLaeuft = false;
    if (!weiter) {
        // A fatal start-up condition: its message has been shown.
        hide();
        QCoreApplication::exit(1);
    }
}

bool TForm1::DialogOffen() const
{
    if (BearbeitungOffen())
        return true;
    // The year overview is no dialog but counts as one: it is opened
    // alongside the main window and a synchronisation must wait for it too.
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (const QWidget* w : fenster)
        if (w != this && w->isVisible() && (qobject_cast<const QDialog*>(w) || w == FormJahresUebersicht))
            return true;
    return false;
}

bool TForm1::BearbeitungOffen()
{
    return QApplication::activeModalWidget() != nullptr;
}

void TForm1::MitternachtTimer()
{
    // Entries whose save failed are saved again on every tick until it
    // works (a message came with the failure).
    if (UngespeicherteAenderungen && !SpeichernGesperrt)
        TermineSpeichern();
    if (datum::HeuteSerial() == AktuellerTagNr || BearbeitungOffen())
        return;
    changeDay();
}

void TForm1::HeuteSetzen()
{
    const QDate heute = QDate::currentDate();
    AktuellerTagNr = datum::HeuteSerial();
    heutelabel->setText(HeuteText(heute));
    Heute = datum::Jetzt();
    TrayIconSetzen(heute);
}

void TForm1::changeDay()
{
    const bool mausRandLief = MouseRestore->isActive();
    const bool warVersteckt = FensterVersteckt;
    TageswechselLaeuft = true;
    if (syncroTimer)
        syncroTimer();
    TerminHinweisFaellig = true;

    HeuteSetzen();
    setDarstellung();
    if (isVisible())
        FokusSetzen(BitBtn2);

    DHGVeraltet = true;
    HauptfensterBereit = false;
    TagSetzen(this, 17);
    FormShow(ShowAnlass::Tageswechsel);
    TagSetzen(this, 0);
    HauptfensterBereit = true;
    if (isVisible())
        FokusSetzen(C);

    FensterVersteckt = warVersteckt;
    if (mausRandLief)
        MouseRestore->start();
    else
        MouseRestore->stop();
    TageswechselLaeuft = false;
}

bool TForm1::DataHasChanged()
{
    Q_EMIT DatenGeaendert();
    const TermineSpeichernErgebnis e = TermineSpeichern();
    if (!e.ok)
        Meldung(e.fehler);
    return e.ok;
}

void TForm1::Sprechblase(const QString& text)
{
    // A server's or an entry's text must not change what the balloon shows.
    Sprechblasenausgabe(QStringLiteral("Taviro 6"), SprechblasenText(text));
}

void TForm1::Anzeigen1Click()
{
    AutostartAufruf = false;
    FensterVersteckt = false;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TForm1::WMSysCommandRestore()
{
    Anzeigen1Click();
}

void TForm1::Timer3Timer()
{
    Timer3->stop();
    ApplicationMinimize();
    if (x() == kGeparktLinks && Form3 != nullptr)
        move(TagVon(Form3->startminimized), y());
}

void TForm1::Beenden1Click()
{
    TagSetzen(Beenden1, 17);
    close();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery() || !FormClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Ends the message loop; without a running loop there is none to end
    // (and a stored quit would end the next dialog's loop at once).
    if (event->isAccepted() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}
