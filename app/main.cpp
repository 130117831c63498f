// The program's start: one instance per user, the windows in their order,
// the message loop.
#include "app/einzelinstanz.h"
#include "app/fensterreihe.h"
#include "app/hauptfenster.h"
#include "app/programmstil.h"
#include "app/startaufraeumen.h"
#include "app/startparameter.h"
#include "platform/endesignale.h"
#include "platform/programmordner.h"
#include "platform/ui/meldungen.h"
#include "store/datenordner.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList parameter = QApplication::arguments().mid(1);
    const QString programmOrdner = programmordner::ProgrammDateiOrdner();

    // Without the marker file a second start on the same data folder hands
    // the running instance its request and ends; it hands over nothing else
    // (not even a file to import). The lock lives in the data folder; a
    // data folder that does not exist yet is made by the main window's
    // creation (nothing can be running on it before), and locked right after.
    const bool mehrere = QFileInfo::exists(programmOrdner + QStringLiteral("allowMPS.yes"));
    std::unique_ptr<Einzelinstanz> instanz;
    const auto beanspruchen = [&](const QString& pfad) {
        instanz = std::make_unique<Einzelinstanz>(QFileInfo(pfad).canonicalFilePath());
        return instanz->Starten(Einzelinstanz::WortFuer(parameter), [](const QString& text) {
            MeldungZeigen(nullptr, QMessageBox::Critical, text);
        });
    };
    const QString ordner = mehrere ? QString() : datenordner::DatenordnerPfad();
    if (!ordner.isEmpty() && QFileInfo(ordner).isDir()) {
        if (const Einzelinstanz::Start start = beanspruchen(ordner); start != Einzelinstanz::Start::Weiter)
            return start == Einzelinstanz::Start::Uebergeben ? 0 : 1;
    }

    const int warten = startparameter::WartezeitMs(
        parameter, QFileInfo::exists(programmOrdner + QStringLiteral("waitautorun.yes")));
    if (warten > 0)
        QThread::msleep(ulong(warten));

    QApplication::setApplicationName(QStringLiteral("Taviro"));
    // The standard buttons and dialogs of the toolkit speak German, like
    // the rest of the program ("Ja", "Nein", "Abbrechen").
    QTranslator qtTexte;
    if (qtTexte.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);
    QApplication::setStyle(new ProgrammStil);
    // The program lives on in the notification area while its window is
    // hidden; it ends when the main window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    if (!FensterErzeugen(parameter))
        return 1;
    if (!mehrere && !instanz) {
        if (const Einzelinstanz::Start start = beanspruchen(DatenPfad); start != Einzelinstanz::Start::Weiter) {
            FensterFreigeben();
            return start == Einzelinstanz::Start::Uebergeben ? 0 : 1;
        }
    }
    // The data folder is known now, and no save runs yet.
    StartResteEntfernen(instanz.get(), DatenPfad);
    // A termination request from the system ends the program like "Beenden",
    // so the note pad and the settings are written first.
    EndeSignaleAbfangen([] {
        if (Form1)
            Form1->Beenden1Click();
    });
    if (instanz) {
        QObject::connect(instanz.get(), &Einzelinstanz::SchliessenAngefordert, Form1, &QWidget::close);
        QObject::connect(instanz.get(), &Einzelinstanz::WiederherstellenAngefordert, Form1,
                         &TForm1::WMSysCommandRestore);
    }

    Form1->show();
    // A word that came while the windows were built is acted on once the
    // event loop runs, after the first show.
    if (instanz)
        QTimer::singleShot(0, instanz.get(), [&instanz] { instanz->WorteAnnehmen(); });
    const int rc = QApplication::exec();
    FensterFreigeben();
    return rc;
}
