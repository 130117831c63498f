#include "exchange/ui/druckeinrichtung.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmenue.h"
#include "exchange/ui/ausdruck.h"
#include "exchange/ui/drucklayoutfenster.h"
#include "exchange/ui/hauptfensterseite.h"
#include "exchange/ui/textausgaben.h"
#include "exchange/ui/tododruck.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QUrl>

namespace {

QPrinter* EinDrucker = nullptr;

// Runs as a post routine while the application object is being destroyed. A printer with static
// lifetime would instead be destroyed after it.
void DruckerFreigeben()
{
    delete EinDrucker;
    EinDrucker = nullptr;
}

QWidget* Eltern()
{
    return Hauptfenster();
}

void MenuePunkt(const QString& text, const char* name, std::function<void()> handler, const QKeySequence& taste = {})
{
    QAction* a = TagesKontextMenue->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    if (!taste.isEmpty()) {
        // The key works while the day list has the focus.
        a->setShortcut(taste);
        a->setShortcutContext(Qt::WidgetShortcut);
        if (Hauptfensterseite() != nullptr && Hauptfensterseite()->C != nullptr)
            Hauptfensterseite()->C->addAction(a);
    }
    QObject::connect(a, &QAction::triggered, TagesKontextMenue, [handler = std::move(handler)] { handler(); });
}

}  // namespace

QPrinter& Drucker()
{
    if (EinDrucker == nullptr) {
        EinDrucker = new QPrinter(QPrinter::HighResolution);
        // Registered together with the creation, so a program that never prints has nothing to
        // release.
        qAddPostRoutine(DruckerFreigeben);
    }
    return *EinDrucker;
}

// The dialog writes the choice straight into the printer passed in, which is how it is kept for
// the next printout.
std::function<bool(QPrinter&)> DruckerAuswahl = [](QPrinter& drucker) {
    QPrintDialog dialog(&drucker, Eltern());
    return dialog.exec() == QDialog::Accepted;
};

std::function<void(const QString&)> DruckMeldung = [](const QString& text) {
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->Meldung) {
        Hauptfensterseite()->Meldung(text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Taviro"), text, QMessageBox::Ok, Eltern());
    box.setTextFormat(Qt::PlainText);
    box.exec();
};

std::function<QString(const QString&)> BildDateiWaehlen = [](const QString& vorschlag) {
    return QFileDialog::getSaveFileName(Eltern(), QStringLiteral("Bild speichern unter"), vorschlag,
                                        QStringLiteral("JPEG-Grafikdatei (*.jpg)"));
};

std::function<int(TForm9&)> Form9Ausfuehren = [](TForm9& form) { return form.exec(); };

std::function<void(const QString&)> DateiOeffnen = [](const QString& pfad) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
};

void DruckEinrichten()
{
    // Once per main window: a second call would print twice per click.
    if (Hauptfensterseite() == nullptr || Hauptfenster()->property("DruckEingerichtet").toBool())
        return;
    Hauptfenster()->setProperty("DruckEingerichtet", true);
    QObject::connect(Austauschfensterseite()->dxButton2, &QToolButton::clicked, Hauptfenster(), [] { dxButton2Click(); });
    if (auto* b = Hauptfenster()->findChild<QAbstractButton*>(QStringLiteral("dxButton18")))
        QObject::connect(b, &QAbstractButton::clicked, Hauptfenster(), [] { dxButton18Click(); });
    if (TagesKontextMenue == nullptr)
        return;
    // The printing group, then the export group; the export of marked
    // entries (exchange/ui/austauschanbindung.cpp) stands before the copy
    // to the clipboard, whichever of the two is set up first.
    TagesKontextMenue->addSeparator();
    MenuePunkt(QStringLiteral("Markierte Tage drucken..."), "MarkierteTermineDrucken1", MarkierteTermineDrucken1Click,
               QKeySequence(Qt::CTRL | Qt::Key_D));
    MenuePunkt(QStringLiteral("Markierte Tage als Text drucken..."), "MarkierteTagealsTextdrucken1",
               [] { MarkierteeingeblendeteTermineindieZwischenablagekopieren1Click(TextZiel::Druck); },
               QKeySequence(Qt::CTRL | Qt::Key_T));
    MenuePunkt(QStringLiteral("Notizen in ein gemeinsames Dokument kopieren"), "NotizendermarkierenTage1",
               [] { NotizendermarkierenTage1Click(); });
    TagesKontextMenue->addSeparator();
    MenuePunkt(QStringLiteral("Markierte Tage als JPG-Bild exportieren..."), "MarkierteTagealsJPGBildexportieren1",
               MarkierteTagealsJPGBildexportieren1Click, QKeySequence(Qt::CTRL | Qt::Key_J));
    MenuePunkt(QStringLiteral("Markierte Tage in die Zwischenablage"), kZwischenablagePunkt,
               [] { MarkierteeingeblendeteTermineindieZwischenablagekopieren1Click(TextZiel::Zwischenablage); },
               QKeySequence(Qt::CTRL | Qt::Key_C));
    if (QAction* exportPunkt = TagesKontextMenue->findChild<QAction*>(QStringLiteral("mark1"))) {
        TagesKontextMenue->removeAction(exportPunkt);
        TagesKontextMenue->insertAction(
            TagesKontextMenue->findChild<QAction*>(QString::fromLatin1(kZwischenablagePunkt)), exportPunkt);
    }
}
