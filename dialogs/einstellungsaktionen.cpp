/*
 * Turns clicks and toggles in the settings window into actions: opening folders and web pages,
 * changing the autostart entry and resetting the entries' sync state. The handlers are free
 * functions that read Form3's fields at the moment of the click, so what counts is the text on
 * screen. EinstellungsaktionenEinrichten wires them up and needs Form3 to exist. A web page passes
 * from WebseitenHost through WebseitenAdresse to SeiteOeffnen, with an invalid QUrl carrying a
 * refusal along until it becomes a message. Messages, questions, the URL opener and the folder
 * chooser run through replaceable function objects.
 */
#include "dialogs/einstellungsaktionen.h"

#include "daylist/hauptfensterseite.h"
#include "platform/autostart.h"
#include "platform/ui/fensterzustand.h"
#include "daylist/formshow.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/ui/desktopbild.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"
#include "store/sicherung.h"
#include "store/termindatei.h"
#include "sync/anfrage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kUebernahmeFehlt =
    QStringLiteral("Die Übernahme der Daten aus Taviro 5 ist in dieser Version von Taviro nicht verfügbar.");
const QString kKeinServer =
    QStringLiteral("Es ist kein gültiger Server eingetragen (Seite \"Synchronisation\", \"Server (HTTPS)\"), "
                   "daher kann die Internetseite nicht aufgerufen werden.");

void StandardMeldung(const QString& text)
{
    // The main window's own message hook goes first when it is set; the box below is the fallback.
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->Meldung) {
        Hauptfensterseite()->Meldung(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Taviro"), text, QMessageBox::Ok, Form3);
    // Messages quote text from input fields, such as folder names, which Qt could otherwise take
    // for rich text and render as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool StandardFrage(const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"), text, QMessageBox::NoButton, Form3);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ja = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    // "Nein" is the default, so a stray Enter confirms nothing, and any way out of the box other
    // than "Ja" returns false.
    box.setDefaultButton(box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == ja;
}

QString StandardOrdnerWahl(const QString& titel, const QString& start)
{
    return QFileDialog::getExistingDirectory(Form3, titel, start);
}

// The field may hold a placeholder, such as "$data$/Sicherungen" from the folder menu. Code that
// needs the real folder must call this instead of reading the text.
QString Sicherungsordner()
{
    return SicherungsordnerAufloesen(Form3->autobackupPath->text(), DatenPfad, AppPfad);
}

void NichtVerfuegbar(QWidget* w, const QString& grund)
{
    w->setEnabled(false);
    w->setToolTip(grund);
}

}  // namespace

// The callers do not test these four for being empty, and calling an empty std::function throws,
// so a replacement must always be callable.
std::function<void(const QString&)> AktionenMeldung = StandardMeldung;
std::function<bool(const QString&)> AktionenFrage = StandardFrage;
std::function<bool(const QUrl&)> AdresseOeffnen = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
std::function<QString(const QString&, const QString&)> OrdnerWaehlen = StandardOrdnerWahl;

void SeiteOeffnen(const QUrl& adresse)
{
    if (!adresse.isValid()) {
        AktionenMeldung(kKeinServer);
        return;
    }
    if (!AdresseOeffnen(adresse))
        AktionenMeldung(SeiteNichtGeoeffnet(adresse));
}

QString SeiteNichtGeoeffnet(const QUrl& adresse)
{
    return QStringLiteral("Fehler e5953\n\nDie Internetseite [") + adresse.toDisplayString() +
           QStringLiteral("] konnte nicht geöffnet werden (kein Browser oder kein Programm für solche Adressen).");
}

void AutostartBoxSetzen()
{
    TagSetzen(Form3->CBAutostart, 17);
    Form3->CBAutostart->setChecked(IsAppInRun(kAutostartName));
    // setChecked emits toggled before it returns, so the handler has already seen the 17 and left
    // by now. Resetting the Tag any earlier would turn this mere display of the entry into a
    // write.
    TagSetzen(Form3->CBAutostart, 0);
}

void CBAutostartClick()
{
    if (TagVon(Form3->CBAutostart) != 0)
        return;
    const AutostartErgebnis e =
        Form3->CBAutostart->isChecked()
            ? DoAppToRun(kAutostartName, {QCoreApplication::applicationFilePath(), QStringLiteral("/autorun")})
            : DelAppFromRun(kAutostartName);
    if (e.ok)
        return;
    AktionenMeldung(e.fehler);
    AutostartBoxSetzen();
}

void Ordnerffnen1Click()
{
    QString start = Sicherungsordner();
    // A backup folder that does not exist yet is no usable starting point, so the chooser then
    // gets an empty start.
    if (!QFileInfo(start).isDir())
        start.clear();
    const QString gewaehlt = OrdnerWaehlen(QStringLiteral("Ordner auswählen"), start);
    if (gewaehlt.isEmpty() || !QFileInfo(gewaehlt).isDir())
        return;
    // The absolute path replaces any placeholder in the field, so from here on the backup folder
    // no longer follows the data or program folder.
    Form3->autobackupPath->setText(QDir::cleanPath(QFileInfo(gewaehlt).absoluteFilePath()));
}

void OrdnerOeffnen(const QString& pfad)
{
    const QFileInfo info(pfad);
    // The folder test matters beyond the message: the opener would hand the path of a file to the
    // program registered for it.
    if (pfad.isEmpty() || !info.isDir()) {
        AktionenMeldung(QStringLiteral("Der Ordner [") + pfad + QStringLiteral("] wurde nicht gefunden."));
        return;
    }
    if (!AdresseOeffnen(QUrl::fromLocalFile(info.absoluteFilePath())))
        AktionenMeldung(QStringLiteral("Der Ordner [") + pfad + QStringLiteral("] konnte nicht geöffnet werden."));
}

void Button5Click()
{
    OrdnerOeffnen(Sicherungsordner());
}

void Button6Click()
{
    OrdnerOeffnen(Form3->apppathtextfeld->text());
}

void Button7Click()
{
    OrdnerOeffnen(Form3->datapathtextfeld->text());
}

QUrl WebseitenAdresse(const QString& host, const QString& pfad)
{
    QString h = host.trimmed();
    for (const QString& schema : {QStringLiteral("https://"), QStringLiteral("http://")})
        if (h.startsWith(schema, Qt::CaseInsensitive))
            h = h.mid(schema.size());
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    if (h.isEmpty())
        return {};
    // StrictMode refuses malformed text instead of repairing it. The host entry may carry a path
    // of its own: "srv/kal" with pfad "/x" gives the path "/kal/x", which is why the check below
    // compares only the end of the path.
    const QUrl adresse(QStringLiteral("https://") + h + pfad, QUrl::StrictMode);
    // QUrl writes unreserved characters plainly ("%2E" as "."), so the path
    // is compared in that form.
    const QString pfadForm = QUrl(QStringLiteral("https://h") + pfad, QUrl::StrictMode).path(QUrl::FullyEncoded);
    // The host text must stay a host (with an optional path): no user part,
    // query or fragment that would send the page elsewhere.
    if (!adresse.isValid() || adresse.scheme() != QLatin1String("https") || adresse.host().isEmpty() ||
        !adresse.userInfo().isEmpty() || adresse.hasQuery() || adresse.hasFragment() ||
        !adresse.path(QUrl::FullyEncoded).endsWith(pfadForm))
        return {};
    return adresse;
}

QUrl KontoseitenAdresse(const QString& host, const QString& zugriffsschluessel)
{
    // A key of only dots would be read as a step up the path once QUrl
    // writes the encoded dots plainly.
    if (zugriffsschluessel == QLatin1String(".") || zugriffsschluessel == QLatin1String(".."))
        return {};
    // WebseitenAdresse requires the address to end in exactly this path, so a key that does not
    // come through QUrl intact gives an invalid address and not a different page.
    return WebseitenAdresse(host, QStringLiteral("/TavOnline/") + synchron::SchluesselSegment(zugriffsschluessel));
}

QString WebseitenHost()
{
    if (Form3 != nullptr) {
        // The order of the list is the precedence; a field with only blanks counts as empty and
        // the next one is tried.
        for (const QLineEdit* feld : {Form3->ServerHostSSL, Form3->ServerHost})
            if (const QString host = feld->text().trimmed(); !host.isEmpty())
                return host;
    }
    // Empty fields: the hosts a new data folder starts with.
    IniSpeicher vorgaben;
    // The empty handler keeps errors of this side lookup quiet. The caller gets an empty host,
    // which WebseitenAdresse turns into an invalid address and SeiteOeffnen into a message.
    vorgaben.FehlerMeldenMit([](const QString&) {});
    // Without the test for an empty AppPfad, the bare file name would be looked up in the current
    // directory. The name is appended directly, so AppPfad must end with a separator.
    if (AppPfad.isEmpty() || !vorgaben.DateiSetzen(AppPfad + QStringLiteral("settings.def")))
        return {};
    for (const char* schluessel : {"Form3\\ServerHostSSL_Text", "Form3\\ServerHost_Text"})
        if (const QString host = vorgaben.Text(QLatin1String(schluessel)).trimmed(); !host.isEmpty())
            return host;
    return {};
}

void Button10Click()
{
    SeiteOeffnen(WebseitenAdresse(WebseitenHost(), QStringLiteral("/TavOnline/")));
}

void BitBtn4Click()
{
    SeiteOeffnen(WebseitenAdresse(WebseitenHost(), QStringLiteral("/OnlineHilfe/Windows/")));
}

void BitBtn5Click()
{
    const QString schluessel = Form3->ServerURL->text();
    if (schluessel.isEmpty()) {
        AktionenMeldung(QStringLiteral("Es wurde noch kein Konto eingerichtet, daher kann die Verwaltungsseite "
                                       "nicht aufgerufen werden."));
        return;
    }
    const QUrl adresse = KontoseitenAdresse(WebseitenHost(), schluessel);
    if (!adresse.isValid()) {
        // Finds out which part is to blame: if the same host gives a valid address without the
        // key, the key is at fault, otherwise the server entry.
        const bool serverGut = WebseitenAdresse(WebseitenHost(), QStringLiteral("/TavOnline/")).isValid();
        AktionenMeldung(serverGut ? QStringLiteral("Der Zugriffsschlüssel [") + schluessel +
                                        QStringLiteral("] ist ungültig, daher kann die Verwaltungsseite nicht aufgerufen werden.")
                                  : kKeinServer);
        return;
    }
    // The login hint comes only after the address has proved valid, and before the browser opens
    // and may cover this window.
    AktionenMeldung(QStringLiteral("Es wird nun die Verwaltungsseite des Kalender-Synchronisationskontos geöffnet.\r\n"
                                   "Loggen Sie sich bitte mit dem Benutzerkonto zur Verwaltung ein "
                                   "(Benutzername beginnt mit \"A_\")"));
    SeiteOeffnen(adresse);
}

void SynchronisationAktivClick()
{
    // toggled also fires when code sets the box, so nothing is checked until HauptfensterBereit is
    // true.
    if (!HauptfensterBereit || !Form3->SynchronisationAktiv->isChecked())
        return;
    for (const QLineEdit* feld : {Form3->ServerURL, Form3->Benutzername, Form3->Benutzerpasswort, Form3->Datenpasswort})
        if (feld->text().isEmpty()) {
            AktionenMeldung(QStringLiteral("Bitte zuerst einen Kalender zur Synchronisation anlegen und unten "
                                           "entsprechend eintragen."));
            // This emits toggled again and re-enters the handler, which returns at its first test
            // because the box is now off.
            Form3->SynchronisationAktiv->setChecked(false);
            return;
        }
}

void BitBtn6Click()
{
    if (!AktionenFrage(QStringLiteral("Achtung! Wollen Sie wirklich die Synchronisations-Information ALLER Termine "
                                      "und Aufgaben zurücksetzen?\r\n"
                                      "Alle Termine haben danach denselben Status wie neu eingegebene Termine, die "
                                      "noch nicht synchronisiert wurden.")))
        return;
    for (const TerminPtr& t : AlleTermine)
        t->Rev = 0;
    AktionenMeldung(QStringLiteral("OK, Synchronisations-Information der Termine und Aufgaben angepasst."));
    const TermineSpeichernErgebnis e = TermineSpeichern();
    if (!e.ok)
        AktionenMeldung(e.fehler);
    // The entries now show their unsynchronised state.
    TagCache.Clear();
    // The refill must come after TagCache.Clear, or it could show days cached with the old state.
    // Both pointers are tested, so the reset also works without a main window to refresh.
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->C != nullptr)
        CneuFuellenClick(*Hauptfensterseite()->C);
}

// Meant to run once: a second call would connect everything again, and each click would then act
// twice. Form3 is the context object of the connections, so they end with it and no handler
// outlives the window.
void EinstellungsaktionenEinrichten()
{
    if (Form3 == nullptr)
        return;
    TForm3* f = Form3;
    QObject::connect(f->CBAutostart, &QCheckBox::toggled, f, [] { CBAutostartClick(); });

    // Opens the menu at the button's lower left corner; popup expects screen coordinates, hence
    // mapToGlobal.
    QObject::connect(f->Button4, &QPushButton::clicked, f,
                     [f] { f->PathPopup->popup(f->Button4->mapToGlobal(QPoint(0, f->Button4->height()))); });
    QObject::connect(f->Ordnerffnen1, &QAction::triggered, f, [] { Ordnerffnen1Click(); });
    // Stores the placeholder and not the resolved path, so the backup folder moves along with the
    // data folder; Sicherungsordner resolves it on use.
    QObject::connect(f->OrdnerindemdieTaviroDatenliegen1, &QAction::triggered, f,
                     [f] { f->autobackupPath->setText(QStringLiteral("$data$/Sicherungen")); });
    QObject::connect(f->Ordnerindemd1, &QAction::triggered, f,
                     [f] { f->autobackupPath->setText(QStringLiteral("$app$/Sicherungen")); });
    QObject::connect(f->Button5, &QPushButton::clicked, f, [] { Button5Click(); });
    QObject::connect(f->Button6, &QPushButton::clicked, f, [] { Button6Click(); });
    QObject::connect(f->Button7, &QPushButton::clicked, f, [] { Button7Click(); });

    QObject::connect(f->Button10, &QPushButton::clicked, f, [] { Button10Click(); });
    QObject::connect(f->BitBtn4, &QPushButton::clicked, f, [] { BitBtn4Click(); });
    QObject::connect(f->BitBtn5, &QPushButton::clicked, f, [] { BitBtn5Click(); });
    QObject::connect(f->SynchronisationAktiv, &QCheckBox::toggled, f, [] { SynchronisationAktivClick(); });
    QObject::connect(f->BitBtn6, &QPushButton::clicked, f, [] { BitBtn6Click(); });

    NichtVerfuegbar(f->BitBtn3, kUebernahmeFehlt);
    DesktopHintergrundEinrichten();

    // The box is filled in a start-up step and not here. By then its toggled signal is already
    // connected, which is why AutostartBoxSetzen needs the Tag as a guard.
    if (Hauptfensterseite() != nullptr)
        Hauptfensterseite()->Ablauf.Setzen(ShowSchritt::Autostart, [] { AutostartBoxSetzen(); });
}
