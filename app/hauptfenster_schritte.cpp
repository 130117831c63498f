// The main window (TForm1): the steps of the start-up sequence that the main window does itself or
// hands to the parts that are built.
#include "app/hauptfenster.h"

#include "app/designs.h"
#include "app/hauptfensterzustand.h"
#include "app/verstecken.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmenue.h"
#include "dialogs/einstellungsfenster.h"
#include "model/tagcache.h"
#include "platform/datum.h"
#include "platform/textdatei.h"
#include "platform/ui/fensterzustand.h"
#include "platform/ui/fokussetzen.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

void TForm1::EigeneSchritteSetzen()
{
    Ablauf.Setzen(ShowSchritt::DesignListe, [this] {
        const QStringList namen = DesignListe();
        if (namen.isEmpty()) {
            Meldung(KeineDesignDateiText());
            Ablauf.Abbrechen();
            return;
        }
        const QSignalBlocker ruhe(CBDesign);
        CBDesign->clear();
        CBDesign->addItems(namen);
        CBDesign->setCurrentIndex(DesignIndex(namen, HintVon(CBDesign)));
    });

    // A remembered design that is gone, or a broken file, shows its message
    // and the sequence goes on with the design that could be shown; that
    // one is remembered from now on.
    Ablauf.Setzen(ShowSchritt::Designs, [this] {
        QStringList namen;
        for (int i = 0; i < CBDesign->count(); ++i)
            namen << CBDesign->itemText(i);
        const QString gezeigt = DesignsBeimStartLaden(namen, HintVon(CBDesign), Meldung);
        if (gezeigt.isEmpty())
            return;
        HintSetzen(CBDesign, gezeigt);
        const QSignalBlocker ruhe(CBDesign);
        CBDesign->setCurrentIndex(CBDesign->findText(gezeigt));
    });

    Ablauf.Setzen(ShowSchritt::DatumsPanel, [this] {
        DatumsPanel->move(PageControl1->width() - DatumsPanel->width() - 2, 0);
        DatumsPanel->raise();
    });

    Ablauf.Setzen(ShowSchritt::ErsteSeite, [this] {
        FensterVersteckt = false;
        PageControl1->setCurrentIndex(0);
    });

    Ablauf.Setzen(ShowSchritt::Notizblock, [this] {
        const QString datei = DatenPfad + QStringLiteral("Todo.txt");
        if (QFileInfo::exists(datei)) {
            qsizetype ersetzt = 0;
            if (const std::optional<QString> text = textdatei::Lesen(datei, &ersetzt)) {
                ToDo->setPlainText(*text);
                if (ersetzt > 0)
                    Meldung(textdatei::ErsetztHinweis(datei, ersetzt));
            } else
                Meldung(QStringLiteral("Fehler: Todo-Datei \"Todo.txt\" konnte nicht gelesen werden."));
        } else {
            Meldung(QStringLiteral("Fehler: Todo-Datei \"Todo.txt\" nicht gefunden. Neu erzeugt!"));
            ToDo->setPlainText(QStringLiteral("-Notizen-"));
            if (!textdatei::ZeilenSchreiben(datei, {QStringLiteral("-Notizen-")}))
                Meldung(textdatei::LetzterFehler());
        }
        TagSetzen(ToDo, 0);
    });

    // The category names into the settings window and its lists, and the
    // persisted check marks of the further categories into their menu.
    // Not under an open settings window, whose category list may hold the
    // user's unapplied edit, nor under an open editor, whose category box
    // the names would refill.
    Ablauf.Setzen(ShowSchritt::Kategorien, [this] {
        if (!Form3 || BearbeitungOffen())
            return;
        // A later show puts back the marks as the user left them, not those
        // read at the start.
        if (FormShowErledigt)
            KategorieMarkenMerken(*this);
        const QString datei = DatenPfad + QStringLiteral("Kategorien.dat");
        if (QFileInfo::exists(datei)) {
            if (const std::optional<QStringList> zeilen = textdatei::ZeilenLesen(datei)) {
                Form3->ListKat->setPlainText(zeilen->join(QLatin1Char('\n')));
                Form3->KatDefault->clear();
                Form3->KatDefault->addItems(*zeilen);
                Form3->BtnKatUebernehmenClick(this);
            } else {
                Meldung(QStringLiteral("Fehler: \"Kategorien.dat\" konnte nicht gelesen werden."));
            }
            const int vorgabe = TagVon(Form3->KatDefault);
            if (vorgabe >= 0 && Form3->KatDefault->count() > vorgabe)
                Form3->KatDefault->setCurrentIndex(vorgabe);
        }
        const QString marken = HintVon(MehrKat);
        const QList<QAction*> punkte = PopKat->actions();
        if (!Form3->ListKat->toPlainText().isEmpty() && marken.size() == punkte.size())
            for (int i = 0; i < punkte.size(); ++i)
                punkte[i]->setChecked(marken[i] == QLatin1Char('1'));
    });

    // termine.dat is read again only when another program changed it, and
    // never under an open editor: the entry it holds must stay the list's,
    // or its OK would save a list without it. A failed save keeps the
    // entries in memory and the store then does not read the old file over
    // them. Every show starts a new, empty day cache.
    Ablauf.Setzen(ShowSchritt::TermineLaden, [this] {
        if (!BearbeitungOffen()) {
            const TermineLadenErgebnis e = TermineLadenWennGeaendert();
            if (!e.ok)
                Meldung(e.fehler);
            if (!e.hinweis.isEmpty())
                Meldung(e.hinweis);
            if (e.letzteSyncRevisionZuruecksetzen)
                TagSetzen(C, 0);
        }
        TagCacheNeu();
    });

    Ablauf.Setzen(ShowSchritt::NotizRaender, [this] { ToDo->setContentsMargins(5, 2, 5, 2); });

    // The day list around today, today's row where the settings put it.
    Ablauf.Setzen(ShowSchritt::Tagesliste, [this] {
        if (!Form3)
            return;
        HalbeSpanne = HalbeSpanneAusMonaten(Form3->AnzeigeMonate->value());
        C->beginUpdate();
        BitBtn1Click(*C);
        C->setMarkiert(HalbeSpanne, true);
        C->setTopIndex(TopIndexFuerHeute(Form3->HeuteYOffset->value()));
        C->endUpdate();
        if (isVisible())
            FokusSetzen(C);
        Form3->AnzeigeMonateChange();
    });

    Ablauf.Setzen(ShowSchritt::PanelGroesse, [] { ZeilenChange(); });

    // The screen edge keeps bringing the egg timer back while it counts down.
    Ablauf.Setzen(ShowSchritt::MouseRestoreStopp, [this] {
        if (!EierUhr->isActive())
            MouseRestore->stop();
    });

    // Started by the autostart entry with "startminimized": parked off the
    // screen at once and hidden shortly after the show. Without a notification area the window stays up, as
    // there would be no way back to it.
    Ablauf.Setzen(ShowSchritt::VerstecktStarten, [this] {
        if (!Form3 || !Form3->startminimized->isChecked() || !AutostartAufruf ||
            !InfobereichVorhanden())
            return;
        TagSetzen(Form3->startminimized, x());
        move(kGeparktLinks, y());
        Timer3->start();
    });

    // A running alarm check keeps its pace: starting it again would put the
    // next check a whole interval off (at the day change, past a pre-alarm
    // due just after midnight).
    Ablauf.Setzen(ShowSchritt::Timer, [this] {
        Mitternacht->start();
        if (!WeckerActive->isChecked())
            WeckerTimer->stop();
        else if (!WeckerTimer->isActive())
            WeckerTimer->start();
    });
}
