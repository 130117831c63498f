// The program's start: one instance per user, the windows in their order,
// the message loop.
#include "app/einzelinstanz.h"
#include "app/form1.h"
#include "app/startparameter.h"
#include "daylist/tagesliste.h"
#include "dialogs/form3.h"
#include "platform/programmordner.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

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
    // The program lives on in the notification area while its window is
    // hidden; it ends when the main window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    // The windows in their order; the main window comes first, as every
    // other window keeps its state through its settings storage. The
    // settings window reads its settings while it is created.
    Form1 = new TForm1;
    if (!Form1->FormCreate(parameter)) {
        delete Form1;
        return 1;
    }
    Form3 = new TForm3(&Form1->JvAppIniFileStorage1);
    QObject::connect(Form3, &TForm3::AnzeigeNeuZeichnen, Form1, [] { Form1->C->viewport()->update(); });
    QObject::connect(Form3, &TForm3::MausRandUeberwachen, Form1, [](bool an) {
        if (an)
            Form1->MouseRestore->start();
        else
            Form1->MouseRestore->stop();
    });
    if (instanz) {
        QObject::connect(instanz.get(), &Einzelinstanz::SchliessenAngefordert, Form1, &QWidget::close);
        QObject::connect(instanz.get(), &Einzelinstanz::WiederherstellenAngefordert, Form1,
                         &TForm1::WMSysCommandRestore);
    }

    Form1->show();
    const int rc = QApplication::exec();
    delete Form3;
    delete Form1;
    return rc;
}
