/*
 * Handles the selection of a day and of an entry on it, and gives the once-a-day notice of
 * upcoming appointments. CClick turns the list's caret into MarkierterTag, updates the month bar
 * and date panel, and triggers the notice; BitBtn2Click goes to today and then runs the same path.
 * The selected entry is kept as an index inside the day object, so code that uses it first calls
 * MarkierterTagAuffrischen, which swaps an outdated day object for the cache's current one.
 */
#include "daylist/tagklick.h"

#include "daylist/einstellungsseite.h"
#include "daylist/eintragbefehle.h"
#include "daylist/hauptfensterseite.h"
#include "daylist/tagbereich.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "model/tagcache.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"
#include "store/datenordner.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

QString NaechsteTermineText;

namespace {

QString TagesLabel(int d)
{
    switch (d) {
    case 0: return QStringLiteral("Heute:");
    case 1: return QStringLiteral("Morgen:");
    case 2: return QStringLiteral("Übermorgen:");
    default: return QStringLiteral("In %1 Tagen:").arg(d);
    }
}

// The once-a-day notice of the upcoming appointments.
void TerminHinweis()
{
    // TerminHinweisFaellig is cleared only after a notice with text was given, so later clicks on
    // the list do not repeat it.
    if (!TerminHinweisFaellig || Einstellungen() == nullptr)
        return;
    const bool ton = Einstellungen()->sound->isChecked();
    const bool box = Einstellungen()->Meldung->isChecked();
    const bool ballon = Einstellungen()->ShowBallon->isChecked();
    const bool verstecken = Einstellungen()->HideMode->isChecked();
    const bool beenden = Einstellungen()->SilentMode->isChecked();
    if (!ton && !box && !ballon && !verstecken && !beenden)
        return;

    const int heute = datum::HeuteSerial();
    bool erstes = true;
    // The check box's tag holds the day serial of the last pass. If it already equals today and
    // the box is checked, the notice is suppressed; the tag is compared before it is overwritten
    // below.
    if (Einstellungen()->NurEinmalTermineZeigen->isChecked() && TagVon(Einstellungen()->NurEinmalTermineZeigen) == heute)
        erstes = false;
    TagSetzen(Einstellungen()->NurEinmalTermineZeigen, heute);

    const QString text = TerminHinweisText(heute, Einstellungen()->AnzTageErinnern->value());
    if (!text.isEmpty() && erstes) {
        // The cuckoo call, then the alarm melody (when the settings ask for
        // the acoustic reminder).
        if (ton)
            ErinnerungKlingeln();
        if (box && !TageswechselLaeuft) {
            if (QApplication::activeWindow() != Hauptfenster()) {
                FensterVersteckt = false;
                Hauptfenster()->activateWindow();
            }
            Hauptfenster()->raise();
            QMessageBox mb(QMessageBox::Information, QStringLiteral("Taviro"),
                           QStringLiteral("Die nächsten Termine:\n\n") + text, QMessageBox::Ok, Hauptfenster());
            mb.setTextFormat(Qt::PlainText);
            mb.exec();
        }
        if (ballon)
            Hauptfensterseite()->Sprechblase(text + QLatin1Char('\n'));
        NaechsteTermineText = text;
        TerminHinweisFaellig = false;
        // Closing on its own needs an autostart, the matching settings and no Ctrl key held down.
        // The zero timer delays the close until control is back in the event loop, so the running
        // click handler can finish first.
        if (!StrgGedrueckt() && beenden && Einstellungen()->SilentModeAlwaysClose->isChecked() && AutostartAufruf)
            QTimer::singleShot(0, Hauptfenster(), [] { Hauptfenster()->close(); });
        return;
    }
    // Reached when there is nothing to announce or today's notice was already given. Only an
    // autostarted program then closes or starts Timer3, and closing takes precedence over hiding.
    if (StrgGedrueckt() || !AutostartAufruf)
        return;
    if (beenden)
        QTimer::singleShot(0, Hauptfenster(), [] { Hauptfenster()->close(); });
    else if (verstecken)
        Hauptfensterseite()->Timer3->start();
}

}  // namespace

void NaechsterTerminZeile(QString& s, const TTermin& termin, const QString& suffix)
{
    if (!KatAktiviert(termin.k))
        return;
    s += QStringLiteral("    ") + termin.Text + suffix + QLatin1Char('\n');
}

QString TerminHinweisText(int heute, int tage)
{
    QString text;
    // The last day is included: tage = 2 looks at today, tomorrow and the day after. A day whose
    // entries are all filtered out by category adds no heading, so the result can be empty.
    for (int d = 0; d <= tage; ++d) {
        const TagPtr tag = GetTag(heute + d);
        QString zeilen;
        for (const TerminPtr& t : tag->termine)
            NaechsterTerminZeile(zeilen, *t, {});
        if (!zeilen.isEmpty())
            text += TagesLabel(d) + QLatin1Char('\n') + zeilen + QLatin1Char('\n');
    }
    return text;
}

QString DatumsPanelText(int tag)
{
    const QString s = datum::FormatDatum(double(tag));
    // Keeps day and month, drops the second dot and puts the year after the separator:
    // "24.12.2030" becomes "24.12±2030±".
    return s.left(5) + QStringLiteral("±") + s.mid(6, 4) + QStringLiteral("±");
}

void MarkierterTagAuffrischen()
{
    if (!MarkierterTag)
        return;
    const TagPtr neu = GetTag(MarkierterTag->date);
    if (neu == MarkierterTag)
        return;
    // The selection is carried over by the entry's identity, because its index can shift. If an
    // entry was added in front, index 1 in the old object becomes 2 in the new one; if the entry
    // is gone, the selection stays -1. The old day object still holds its entries during the
    // search, so the raw pointer remains valid.
    const TTermin* gewaehlt = nullptr;
    const int i = MarkierterTag->selectedTermin;
    if (i >= 0 && i < int(MarkierterTag->termine.size()))
        gewaehlt = MarkierterTag->termine[std::size_t(i)].get();
    MarkierterTag->selectedTermin = -1;
    neu->selectedTermin = -1;
    for (std::size_t j = 0; gewaehlt != nullptr && j < neu->termine.size(); ++j)
        if (neu->termine[j].get() == gewaehlt)
            neu->selectedTermin = int(j);
    MarkierterTag = neu;
}

TerminPtr AusgewaehlterTermin()
{
    MarkierterTagAuffrischen();
    if (!MarkierterTag)
        return nullptr;
    // The refresh above must come first, so that index and entry list belong to the same object.
    // The range check covers -1 for no selection.
    const int i = MarkierterTag->selectedTermin;
    if (i < 0 || i >= int(MarkierterTag->termine.size()))
        return nullptr;
    return MarkierterTag->termine[std::size_t(i)];
}

void TerminAuswaehlen(const TTermin* termin)
{
    MarkierterTagAuffrischen();
    if (!MarkierterTag)
        return;
    // Null clears the selection, and so does an entry that is not on the selected day.
    MarkierterTag->selectedTermin = -1;
    for (std::size_t j = 0; termin != nullptr && j < MarkierterTag->termine.size(); ++j)
        if (MarkierterTag->termine[j].get() == termin)
            MarkierterTag->selectedTermin = int(j);
    TerminMenueAufgabe = nullptr;
    if (Hauptfensterseite() != nullptr && Hauptfensterseite()->C != nullptr)
        Hauptfensterseite()->C->viewport()->repaint();
}

void CClick()
{
    LetzteAktivitaet = Tickzaehler();
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->C == nullptr)
        return;
    TagesListe& C = *Hauptfensterseite()->C;
    const int caret = C.caretIndex();
    if (caret < 0 || caret >= C.count())
        return;
    const int d = ItemDatum(caret);
    // Another day drops the entry selection on both the old and the new day object. A click on the
    // same day keeps the selection and only refreshes the object.
    if (!MarkierterTag || datum::Tag(MarkierterTag->date) != d) {
        if (MarkierterTag)
            MarkierterTag->selectedTermin = -1;
        MarkierterTag = GetTag(d);
        MarkierterTag->selectedTermin = -1;
        TerminMenueAufgabe = nullptr;
        C.viewport()->update();
    } else {
        MarkierterTagAuffrischen();
    }

    const int monat = datum::ZuDatum(double(d)).month();
    if (Hauptfensterseite()->QuickMonate != nullptr) {
        TagSetzen(Hauptfensterseite()->QuickMonate, monat);
        Hauptfensterseite()->QuickMonate->update();
    }
    // The notice may open a message box that blocks until it is closed; the date panel is set
    // after that.
    TerminHinweis();
    if (Hauptfensterseite()->DatumsPanel != nullptr)
        Hauptfensterseite()->DatumsPanel->setText(DatumsPanelText(d));
}

void BitBtn2Click()
{
    if (Hauptfensterseite() == nullptr || Hauptfensterseite()->C == nullptr)
        return;
    TagesListe& C = *Hauptfensterseite()->C;
    // A shifted list is first refilled without the shift, because HalbeSpanne is used below as
    // today's item.
    if (TagVersatz != 0) {
        TagVersatz = 0;
        C.beginUpdate();
        CneuFuellenClick(C);
        C.endUpdate();
    }
    Hauptfensterseite()->PageControl1->setCurrentWidget(Hauptfensterseite()->TabSheet1);
    C.beginUpdate();
    C.markierungenLoeschen();
    C.setMarkiert(HalbeSpanne, true);
    C.setTopIndex(TopIndexFuerHeute(Einstellungen() != nullptr ? Einstellungen()->HeuteYOffset->value() : 1));
    C.endUpdate();
    // CClick reads the caret, so it runs only after the old marks are cleared and today's item is
    // marked.
    CClick();
    if (Hauptfenster()->isVisible())
        FokusSetzen(&C);
}
