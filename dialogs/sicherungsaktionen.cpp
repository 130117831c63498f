#include "dialogs/sicherungsaktionen.h"

#include "daylist/formshow.h"
#include "daylist/hauptfensterseite.h"
#include "dialogs/dateninhaltfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/hauptfensterseite.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"
#include "store/sicherung.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QThreadPool>

#include <optional>

namespace {

// A failure through the main window's warning box, a success through its
// information box; without a main window a box of that kind.
void StandardBox(const QString& text, QMessageBox::Icon art)
{
    if (Hauptfensterseite() != nullptr) {
        const auto& ausgabe = art == QMessageBox::Warning ? Hauptfensterseite()->Meldung : Hauptfensterseite()->Information;
        if (ausgabe) {
            ausgabe(text);
            return;
        }
    }
    QMessageBox box(art, QStringLiteral("Taviro"), text);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString StandardDateiWahl(const QString& vorschlag)
{
    QFileDialog dlg(Form3, QString(), vorschlag, QStringLiteral("ZIP-Archive (*.zip)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "daten" becomes "daten.zip".
    dlg.setDefaultSuffix(QStringLiteral("zip"));
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first() : QString();
}

// Writes what is only in memory (note pad, entries whose save failed,
// settings) so that the archive holds it; a failure is said, and the
// archive is made with what is on disk.
void AusstehendesVorDerSicherungSpeichern()
{
    const QString gruende = AusstehendesSichern();
    if (!gruende.isEmpty())
        SicherungMeldung(QStringLiteral("Vor der Sicherung konnte nicht alles gespeichert werden; die Sicherung "
                                        "enthält den zuletzt gespeicherten Stand.\n\n%1")
                             .arg(gruende));
}

}  // namespace

std::function<void(const QString&)> SicherungMeldung = [](const QString& text) {
    StandardBox(text, QMessageBox::Warning);
};
std::function<void(const QString&)> SicherungInformation = [](const QString& text) {
    StandardBox(text, QMessageBox::Information);
};
std::function<QString(const QString&)> SicherungsDateiWaehlen = StandardDateiWahl;

bool AutoBackupFaelligJetzt()
{
    return Form3 != nullptr && AutoBackupFaellig(Form3->AutoBackupActive->isChecked(), datum::HeuteSerial(),
                                                 TagVon(Form3->AutoBackupLastBackup),
                                                 Form3->AutoBackupEveryXDays->value());
}

namespace {

// The settings window whose automatic backup is being made; it holds the
// backup's folder and record.
QPointer<TForm3> sicherungLaeuftFuer;

// The end of an automatic backup, back on the window's thread: the record
// updated, or the failure said.
void AutomatischeSicherungAbschliessen(const QPointer<TForm3>& fenster, const SicherungsErgebnis& e,
                                       const QDateTime& jetzt)
{
    // When the window that started the backup is gone, the result is dropped.
    if (fenster.isNull() || fenster.data() != Form3)
        return;
    sicherungLaeuftFuer.clear();
    if (!e.ok) {
        SicherungMeldung(e.fehler);
        return;
    }
    Form3->AutoBackupLastBackup->setText(jetzt.toString(QStringLiteral("yyyy.MM.dd hh:mm")));
    TagSetzen(Form3->AutoBackupLastBackup, int(datum::AusDatum(jetzt.date())));
}

}  // namespace

bool AutomatischeSicherungLaeuft()
{
    return !sicherungLaeuftFuer.isNull() && sicherungLaeuftFuer.data() == Form3;
}

void doAutomaticBackup()
{
    if (Form3 == nullptr || AutomatischeSicherungLaeuft())
        return;
    // A folder that cannot be had is said at once, before anything is read.
    QString ordnerFehler;
    if (AutomatischerSicherungsordner(Form3->autobackupPath->text(), DatenPfad, AppPfad, ordnerFehler).isEmpty()) {
        SicherungMeldung(ordnerFehler);
        return;
    }
    AusstehendesVorDerSicherungSpeichern();
    // The files are read here, on the window's thread that does every save,
    // so the archive holds each as its last save left it; only compressing
    // them runs beside the window.
    SicherungsInhalt inhalt = SicherungsInhaltLesen(DatenPfad);
    if (!inhalt.fehler.isEmpty()) {
        SicherungMeldung(QStringLiteral("Automatische Sicherung fehlgeschlagen: ") + inhalt.fehler);
        return;
    }
    sicherungLaeuftFuer = Form3;
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QPointer<TForm3> fenster(Form3);
    // Compressing and writing the archive run beside the window: the
    // archive is a file of its own under a name no other save uses.
    QThreadPool::globalInstance()->start([dateien = std::move(inhalt.dateien), fenster, jetzt,
                                          ordner = Form3->autobackupPath->text(), daten = DatenPfad, app = AppPfad] {
        QString fehler;
        const std::optional<QByteArray> archiv = zipdatei::ArchivBauen(dateien, fehler);
        const SicherungsErgebnis e =
            archiv ? AutomatischeSicherungAblegen(ordner, daten, app, jetzt.date(), *archiv)
                   : SicherungsErgebnis{false, QStringLiteral("Automatische Sicherung fehlgeschlagen: ") + fehler, {}};
        // The application object outlives every worker (it waits for them
        // when it ends); a result that arrives after that is dropped, and
        // the next start backs up again since the record stayed.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [fenster, e, jetzt] { AutomatischeSicherungAbschliessen(fenster, e, jetzt); },
            Qt::QueuedConnection);
    });
}

void Button3Click()
{
    // The dialog opens in the backup folder when it exists.
    QString ordner;
    if (Form3 != nullptr)
        ordner = SicherungsordnerAufloesen(Form3->autobackupPath->text(), DatenPfad, AppPfad);
    const QString name = SicherungsVorschlag(QDate::currentDate());
    const bool imOrdner = !ordner.isEmpty() && QFileInfo(ordner).isDir();
    const QString frei = imOrdner ? FreierSicherungsName(ordner, name) : QString();
    const QString vorschlag = imOrdner ? QDir(ordner).filePath(frei.isEmpty() ? name : frei) : name;
    const QString datei = SicherungsDateiWaehlen(vorschlag);
    if (datei.isEmpty())
        return;
    AusstehendesVorDerSicherungSpeichern();
    const SicherungsErgebnis e = CreateBackup(datei);
    if (e.ok)
        SicherungInformation(QStringLiteral("Die Daten und Einstellungen wurden gesichert!"));
    else
        SicherungMeldung(e.fehler);
}

void Form11Zeigen()
{
    if (Form11 == nullptr)
        return;
    // A window shown while a modal dialog runs (the settings window) gets no
    // input; it then runs modal above that dialog, else beside the main window.
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality art = modal != nullptr && modal != Form11 ? Qt::ApplicationModal : Qt::NonModal;
    if (Form11->windowModality() != art) {
        // Qt applies a new modality only when the window is shown again, so a visible window is
        // hidden first.
        Form11->hide();
        Form11->setWindowModality(art);
    }
    Form11->show();
    Form11->raise();
    Form11->activateWindow();
}

void SicherungEinrichten()
{
    if (Hauptfensterseite() != nullptr)
        Hauptfensterseite()->Ablauf.Setzen(ShowSchritt::AutoBackup, [] {
            if (AutoBackupFaelligJetzt())
                doAutomaticBackup();
        });
    if (Form3 != nullptr) {
        QObject::connect(Form3->Button3, &QPushButton::clicked, Form3, [] { Button3Click(); });
        QObject::connect(Form3->Button2, &QPushButton::clicked, Form3, [] { Form11Zeigen(); });
    }
}
