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
#include "store/datenordner.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList parameter = QApplication::arguments().mid(1);
    const QString programmOrdner = programmordner::ProgrammDateiOrdner();

    // Without the marker file a second start hands the running instance its
    // request and ends; it hands over nothing else (not even a file to import).
    std::unique_ptr<Einzelinstanz> instanz;
    if (!QFileInfo::exists(programmOrdner + QStringLiteral("allowMPS.yes"))) {
        instanz = std::make_unique<Einzelinstanz>(Einzelinstanz::StandardOrdner());
        if (instanz->Beanspruchen() == Einzelinstanz::Ergebnis::AndereLaeuft) {
            instanz->Senden(Einzelinstanz::WortFuer(parameter));
            return 0;
        }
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
    const int rc = QApplication::exec();
    FensterFreigeben();
    return rc;
}
