#include "app/designs.h"

#include "app/hauptfenster.h"
#include "model/designfarbe.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeDatabase>
#include <QProcess>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// The name of the design whose file is in AktuellesDesign; empty until one
// has loaded.
QString g_aktuellerName;
// The design file whose failure the timed reload has reported; it is not
// reported again until it has loaded once more.
QString g_gemeldeterNeuladeFehler;

}  // namespace

DesignMeldung DesignMeldungsBox(QWidget* eltern)
{
    return [eltern](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, eltern);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

QString DesignFehlerText(const QString& name)
{
    return QStringLiteral("Fehler beim Einlesen des Designs [") + name + QStringLiteral("]");
}

QString KeineDesignDateiText()
{
    return QStringLiteral("Fehler: Keine Design-Datei (*.des) gefunden.");
}

QStringList DesignListe()
{
    return DesignNamen(AppPfad);
}

int DesignIndex(const QStringList& namen, const QString& gemerkt)
{
    if (namen.isEmpty())
        return -1;
    const qsizetype i = namen.indexOf(gemerkt, 0);
    if (i >= 0)
        return static_cast<int>(i);
    for (qsizetype k = 0; k < namen.size(); ++k) {
        if (namen[k].compare(gemerkt, Qt::CaseInsensitive) == 0)
            return static_cast<int>(k);
    }
    return 0;
}

bool setDesignFromFile(const QString& f, GesamtDesign& gd, const DesignMeldung& meldung)
{
    // A missing file is reported like a broken one: the design in use stays
    // and the caller goes on, instead of leaving a show half done. Only the
    // listed designs are read: the name may come from the settings file.
    bool geladen = false;
    if (DesignListe().contains(f))
        geladen = DesignLaden(AppPfad, f, gd) == DesignLadeErgebnis::Geladen;
    else
        TagesFarbenUebernehmen();
    if (geladen) {
        if (&gd == &AktuellesDesign)
            g_aktuellerName = f;
        return true;
    }
    if (meldung)
        meldung(DesignFehlerText(f));
    return false;
}

int SkaliereDPI(int v)
{
    int dpi = 96;
    if (Form1 != nullptr)
        dpi = Form1->logicalDpiY();
    else if (const QScreen* s = QGuiApplication::primaryScreen())
        dpi = qRound(s->logicalDotsPerInchY());
    return SkaliereDPI(v, dpi);
}

void setDarstellung()
{
    VerlaufEinheit = 15;
    BalkenVersatzX = 2;
    StandardZeilenhoehe = SkaliereDPI(kStandardZeilenhoeheEntwurf);
    MehrtagesFarben = kMehrtagesFarbenEntwurf;
}

QString AktuellerDesignName()
{
    return g_aktuellerName;
}

QString DesignsBeimStartLaden(const QStringList& namen, const QString& gemerkt,
                              const DesignMeldung& meldung)
{
    const int i = DesignIndex(namen, gemerkt);
    if (i < 0)
        return {};
    setDarstellung();
    if (!setDesignFromFile(namen[i], AktuellesDesign, meldung) && g_aktuellerName.isEmpty()) {
        // Nothing to keep yet: an empty record would draw rows without
        // height or colour, so the other listed designs are tried in turn
        // (the failure above has been reported).
        for (const QString& name : namen) {
            if (name != namen[i] && setDesignFromFile(name, AktuellesDesign, {}))
                break;
        }
    }
    setDesignFromFile(QString::fromLatin1(kJahresuebersichtDesign), JahresuebersichtDesign, meldung);
    return g_aktuellerName.isEmpty() ? namen[i] : g_aktuellerName;
}

bool DesignWechseln(const QString& name, const DesignMeldung& meldung)
{
    const bool geladen = setDesignFromFile(name, AktuellesDesign, meldung);
    setDarstellung();
    return geladen;
}

DesignBearbeitung DesignBearbeitungDesSystems()
{
    DesignBearbeitung b;
    b.standardProgramm = [](const QString& typ) {
        QProcess abfrage;
        abfrage.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), typ});
        if (!abfrage.waitForFinished(3000)) {
            abfrage.kill();
            abfrage.waitForFinished(1000);
            return QString();
        }
        return QString::fromUtf8(abfrage.readAllStandardOutput()).trimmed();
    };
    b.oeffnen = [](const QUrl& datei) { return QDesktopServices::openUrl(datei); };
    b.programmSuchen = [](const QString& name) { return QStandardPaths::findExecutable(name); };
    b.starten = [](const QString& programm, const QStringList& argumente) {
        return QProcess::startDetached(programm, argumente);
    };
    return b;
}

DesignBearbeitung DesignBearbeiter = DesignBearbeitungDesSystems();

QString KeinDesignProgrammText(const QString& pfad)
{
    return QStringLiteral("Für Design-Dateien (.des) ist kein Programm eingerichtet, und es wurde kein "
                          "Texteditor gefunden. Die Datei kann mit einem Texteditor bearbeitet werden:\n") +
           pfad;
}

bool DesignDateiOeffnen(const QString& name, const DesignMeldung& meldung)
{
    const auto melden = [&meldung](const QString& text) {
        if (meldung)
            meldung(text);
        return false;
    };
    // Only a listed design: the name may come from the settings file.
    const QString pfad = DesignDateiPfad(AppPfad, name);
    if (!DesignListe().contains(name) || !QFileInfo(pfad).isFile())
        return melden(DesignFehlerText(name));

    // The desktop's program for the file's type (a design file is JSON
    // text, so a text editor set for plain text counts as well).
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(pfad);
    const QStringList typen = QStringList{typ.name()} + typ.allAncestors();
    const bool programmDa = std::any_of(typen.cbegin(), typen.cend(), [](const QString& t) {
        return !DesignBearbeiter.standardProgramm(t).isEmpty();
    });
    if (programmDa && DesignBearbeiter.oeffnen(QUrl::fromLocalFile(pfad)))
        return true;

    // Otherwise one of the usual text editors, started with the file as its
    // one argument.
    static const char* const kEditoren[] = {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad",
                                           "xed", "pluma", "featherpad", "leafpad", "geany"};
    for (const char* editor : kEditoren) {
        const QString programm = DesignBearbeiter.programmSuchen(QString::fromLatin1(editor));
        if (!programm.isEmpty() && DesignBearbeiter.starten(programm, {pfad}))
            return true;
    }
    return melden(KeinDesignProgrammText(pfad));
}

void NaechstesDesignWaehlen(QComboBox& CBDesign)
{
    // The box's own handler loads each pick and, when it does not load,
    // puts the box back on the design in use; the next one is tried then.
    const int start = CBDesign.currentIndex();
    const int n = CBDesign.count();
    for (int k = 1; k < n; ++k) {
        const int i = (start + k) % n;
        CBDesign.setCurrentIndex(i);
        if (CBDesign.currentIndex() == i)
            return;
    }
}

void DesignNeuLadenSchalten(bool an, QTimer& timer)
{
    g_gemeldeterNeuladeFehler.clear();
    if (an)
        timer.start();
    else
        timer.stop();
}

DesignNeuLadenErgebnis DesignRefreshTimerTimer(const QString& name, bool jahresuebersichtSichtbar,
                                               const DesignMeldung& meldung)
{
    const QString f = jahresuebersichtSichtbar ? QString::fromLatin1(kJahresuebersichtDesign) : name;
    GesamtDesign& gd = jahresuebersichtSichtbar ? JahresuebersichtDesign : AktuellesDesign;
    // The reload goes on watching a file that does not load, so that the
    // fixed file is taken up; its failure is reported once, not every 3
    // seconds (the mark is set before the message, whose box lets further
    // ticks run).
    const DesignMeldung einmal = [&f, &meldung](const QString& text) {
        if (g_gemeldeterNeuladeFehler == f)
            return;
        g_gemeldeterNeuladeFehler = f;
        if (meldung)
            meldung(text);
    };
    if (!setDesignFromFile(f, gd, einmal))
        return DesignNeuLadenErgebnis::Fehler;
    if (g_gemeldeterNeuladeFehler == f)
        g_gemeldeterNeuladeFehler.clear();
    if (jahresuebersichtSichtbar)
        return DesignNeuLadenErgebnis::Jahresuebersicht;
    setDarstellung();
    return DesignNeuLadenErgebnis::Tagesliste;
}

DesignMenue DesignBoxEinrichten(QComboBox& CBDesign, QTimer& DesignRefreshTimer, DesignBedienung bedienung)
{
    // 103 px wide as designed, wider when a name needs it; its text in
    // 12-pixel type in the colour 0xAD5C27.
    CBDesign.setMinimumWidth(103);
    CBDesign.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(12);
    CBDesign.setFont(schrift);
    QPalette palette = CBDesign.palette();
    palette.setColor(QPalette::ButtonText, QColor(0x27, 0x5C, 0xAD));
    palette.setColor(QPalette::Text, QColor(0x27, 0x5C, 0xAD));
    CBDesign.setPalette(palette);
    DesignRefreshTimer.setInterval(3000);
    DesignRefreshTimer.stop();

    DesignMenue m;
    m.PopDesign = new QMenu(&CBDesign);
    m.PopDesign->setObjectName(QStringLiteral("PopDesign"));
    m.Designndern1 = m.PopDesign->addAction(QStringLiteral("Aktuelles Design ändern"));
    m.Designndern1->setObjectName(QStringLiteral("Designndern1"));
    m.Alle5SekundenDesignneuladen1 = m.PopDesign->addAction(QStringLiteral("Design alle 3 Sekunden neu laden"));
    m.Alle5SekundenDesignneuladen1->setObjectName(QStringLiteral("Alle5SekundenDesignneuladen1"));
    m.Alle5SekundenDesignneuladen1->setCheckable(true);

    CBDesign.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&CBDesign, &QWidget::customContextMenuRequested, m.PopDesign,
                     [box = &CBDesign, menu = m.PopDesign](const QPoint& pos) { menu->popup(box->mapToGlobal(pos)); });

    QObject::connect(m.Designndern1, &QAction::triggered, &CBDesign,
                     [box = &CBDesign, meldung = bedienung.meldung] { DesignDateiOeffnen(HintVon(box), meldung); });
    QObject::connect(m.Alle5SekundenDesignneuladen1, &QAction::toggled, &DesignRefreshTimer,
                     [timer = &DesignRefreshTimer](bool an) { DesignNeuLadenSchalten(an, *timer); });

    QObject::connect(&CBDesign, &QComboBox::currentIndexChanged, &CBDesign, [box = &CBDesign, bedienung](int index) {
        if (index >= 0)
            HintSetzen(box, box->itemText(index));
        if (!DesignWechseln(HintVon(box), bedienung.meldung) && !AktuellerDesignName().isEmpty()) {
            // The design in use stays, and the box and the remembered name
            // say so.
            HintSetzen(box, AktuellerDesignName());
            const QSignalBlocker ruhe(box);
            box->setCurrentIndex(box->findText(AktuellerDesignName()));
        }
        if (bedienung.tageslisteNeu)
            bedienung.tageslisteNeu();
    });

    QObject::connect(&DesignRefreshTimer, &QTimer::timeout, &CBDesign,
                     [box = &CBDesign, bedienung] {
                         const bool jahr = bedienung.jahresuebersichtSichtbar && bedienung.jahresuebersichtSichtbar();
                         switch (DesignRefreshTimerTimer(HintVon(box), jahr, bedienung.meldung)) {
                         case DesignNeuLadenErgebnis::Tagesliste:
                             if (bedienung.tageslisteNeu)
                                 bedienung.tageslisteNeu();
                             break;
                         case DesignNeuLadenErgebnis::Jahresuebersicht:
                             if (bedienung.jahresuebersichtNeu)
                                 bedienung.jahresuebersichtNeu();
                             break;
                         case DesignNeuLadenErgebnis::Fehler:
                             break;
                         }
                     });
    return m;
}
