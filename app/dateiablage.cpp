#include "app/dateiablage.h"

#include "app/hauptfenster.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/tav6datei.h"
#include "exchange/ui/austauschfenster.h"
#include "model/stringtabelle.h"
#include "model/tagcache.h"
#include "platform/textdatei.h"
#include "platform/ui/meldungen.h"
#include "store/datenordner.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

namespace {

void Box(QMessageBox::Icon art, const QString& text)
{
    MeldungZeigen(Form1, art, text);
}

bool JaNein(const QString& text)
{
    return JaNeinFrage(Form1, text);
}

bool IstAustauschdatei(const QString& pfad)
{
    return tav6::IstTav6Name(pfad);
}

QStringList LokaleDateien(const QMimeData* daten)
{
    QStringList dateien;
    if (daten == nullptr)
        return dateien;
    // Web addresses and other non-local links in the drag are passed over.
    for (const QUrl& url : daten->urls())
        if (url.isLocalFile())
            dateien << url.toLocalFile();
    return dateien;
}

bool NimmtAn(const QMimeData* daten)
{
    // One usable file is enough to accept the whole drag; the others are skipped when the drop is
    // processed.
    for (const QString& f : LokaleDateien(daten))
        if (IstFeiertagsdatei(f) || IstAustauschdatei(f))
            return true;
    return false;
}

// The settings window builds its country list and holiday tables from the
// data folder: run its save/restore hooks again so a new file appears and a
// replaced one is read, keeping the current choice, then redraw the days.
void FeiertageNeuLaden()
{
    if (Form3 != nullptr) {
        // Saving has to come first, because the restore that follows reads back what was saved
        // here.
        Form3->JvFormStorage1BeforeSavePlacement();
        Form3->JvFormStorage1BeforeRestorePlacement();
        Form3->JvFormStorage1AfterRestorePlacement();
    }
    // Cleared before the refill, which could otherwise show days still cached with the old
    // holidays.
    TagCache.Clear();
    if (Form1 != nullptr && Form1->C != nullptr)
        CneuFuellenClick(*Form1->C);
}

// Takes the drops that reach the main window (children without drop
// handling of their own pass them up to it). On a text control that takes
// drops itself (the note pad) it takes only drags that carry local files,
// so that a file is handled as on the window, or refused, and never pasted
// as its path; dragged text goes on to the control.
class AblageFilter : public QObject {
public:
    enum class Art { Fenster, Textfeld };
    AblageFilter(QObject* eltern, Art art)
        : QObject(eltern)
        , m_art(art)
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool ziehen = e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove
                            || e->type() == QEvent::Drop;
        if (ziehen && m_art == Art::Textfeld
            && LokaleDateien(static_cast<QDropEvent*>(e)->mimeData()).isEmpty())
            return false;
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(e);
            if (NimmtAn(d->mimeData()))
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            const QStringList dateien = LokaleDateien(d->mimeData());
            d->acceptProposedAction();
            // The questions come after the drop has ended, so the file
            // manager is not held while a box is open.
            QTimer::singleShot(0, o, [dateien] { JvDragDrop1Drop(dateien); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    Art m_art;
};

}  // namespace

std::function<bool(const QString&)> AblageFrage = JaNein;
std::function<void(const QString&)> AblageMeldung = [](const QString& t) { Box(QMessageBox::Warning, t); };
std::function<void(const QString&)> AblageInformation = [](const QString& t) { Box(QMessageBox::Information, t); };

bool IstFeiertagsdatei(const QString& pfad)
{
    // suffix() takes what follows the last dot, so "Bayern.2024.HOL" is a holiday file as well.
    return QFileInfo(pfad).suffix().compare(QLatin1String("hol"), Qt::CaseInsensitive) == 0;
}

bool FeiertagsdateiIntegrieren(const QString& pfad)
{
    const QFileInfo quelle(pfad);
    const QString ziel = DatenPfad + quelle.fileName();
    const QFileInfo zielInfo(ziel);
    const bool dieselbe = zielInfo.exists() && zielInfo.canonicalFilePath() == quelle.canonicalFilePath();
    if (!dieselbe) {
        if (zielInfo.exists()
            && !AblageFrage(QStringLiteral("Im Datenordner gibt es schon eine Feiertagsdatei \"%1\".\n"
                                           "Soll sie durch die neue Datei ersetzt werden?")
                                .arg(quelle.fileName())))
            return false;
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) {
            AblageMeldung(QStringLiteral("Die Feiertagsdatei \"%1\" konnte nicht gelesen werden.").arg(pfad));
            return false;
        }
        // The limit of the reader at the start: a file taken in here is one
        // the program will also read.
        const QByteArray inhalt = f.read(StringTabelle::MaxDateiBytes + 1);
        if (inhalt.size() > StringTabelle::MaxDateiBytes) {
            AblageMeldung(StringTabelle::ZuGrossText(pfad));
            return false;
        }
        if (!textdatei::BytesSchreiben(ziel, inhalt)) {
            AblageMeldung(QStringLiteral("Die Feiertagsdatei konnte nicht in den Datenordner kopiert werden:\n%1")
                              .arg(textdatei::LetzterFehler()));
            return false;
        }
    }
    FeiertageNeuLaden();
    AblageInformation(QStringLiteral("Feiertage integriert. Sie stehen ab sofort in den Einstellungen zur Auswahl."));
    return true;
}

void JvDragDrop1Drop(const QStringList& dateien)
{
    bool austauschGezeigt = false;
    for (const QString& f : dateien) {
        // Folders and files that have vanished since the drop are skipped without a message.
        if (!QFileInfo(f).isFile())
            continue;
        if (IstFeiertagsdatei(f)) {
            if (AblageFrage(QStringLiteral("Wollen Sie die Feiertagsdatei \"%1\" wirklich integrieren?").arg(f)))
                FeiertagsdateiIntegrieren(f);
        } else if (IstAustauschdatei(f) && Form5 != nullptr) {
            // The list is emptied for the first exchange file of the drop alone, so the
            // appointments of two files end up in it together.
            if (!austauschGezeigt) {
                Form5->show();
                Form5->IEETermins->clear();
                austauschGezeigt = true;
            }
            Form5->loadthisK6file(f);
        }
    }
    // austauschGezeigt is set just where Form5 was found to exist, so testing it first protects
    // the access to Form5 that follows.
    if (!austauschGezeigt || Form5->IEITermins->count() == 0)
        return;
    Form5->show();
    // Everything is marked before the question, which asks about the marked appointments.
    Form5->IEITermins->selectAll();
    if (Form5->Frage(QStringLiteral("Sollen die markierten Termine importiert werden?")))
        Form5->dxButton3Click();
    // Runs after a yes as well as a no, so the loaded appointments do not linger in the window.
    Form5->ImportListeLeeren();
    Form5->close();
}

void DateiablageEinrichten()
{
    Form1->setAcceptDrops(true);
    Form1->installEventFilter(new AblageFilter(Form1, AblageFilter::Art::Fenster));
    // The note pad's drops arrive at its viewport.
    Form1->ToDo->viewport()->installEventFilter(new AblageFilter(Form1->ToDo, AblageFilter::Art::Textfeld));
}
