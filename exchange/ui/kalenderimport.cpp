/*
 * Loads appointments from ics, vcs, csv and tav files into the import list of a TForm5 and writes
 * its export list as CSV. Each command gets its file name from KalenderDateiWaehlen. Calendar
 * files then pass through KalenderImportieren and CSV lines through ZeilenImportieren; both end in
 * ImportListeFuellen, which adds the entries and reports, while the tav command fills the list
 * itself. The commands are free functions taking the window by reference, and
 * KalenderImportEinrichten connects them to it. The CSV options dialog is created at the first CSV
 * load and stays a child of the window.
 */
#include "exchange/ui/kalenderimport.h"

#include "exchange/ui/hauptfensterseite.h"
#include "model/anzahltext.h"
#include "exchange/ical.h"
#include "exchange/icalserie.h"
#include "exchange/tav5.h"
#include "exchange/ui/austauschfenster.h"
#include "exchange/vcal.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// A function variable, so the way a file is chosen can be replaced at run time. A replacement must
// return an empty string for "cancelled", because every caller stops on that.
std::function<QString(QWidget*, const QString&, const QString&, bool)> KalenderDateiWaehlen =
    [](QWidget* parent, const QString& titel, const QString& filter, bool speichern) {
        if (!speichern)
            return QFileDialog::getOpenFileName(parent, titel, QString(), filter);
        // Saving uses a dialog object so that a default suffix can be set: the typed name "Liste"
        // comes back as "Liste.csv".
        QFileDialog dlg(parent, titel, QString(), filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(QStringLiteral("csv"));
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                                 : QString();
    };

namespace {

// Under this role each item of Felder carries the number of its csv::Feld, so FeldWahl can read
// the field back without looking at the displayed name.
constexpr int kFeldRolle = Qt::UserRole + 1;
// More messages than this are summed up in one line.
constexpr int kMaxMeldungen = 15;

const QString kCsvFilter = QStringLiteral("CSV-Dateien (*.csv *.CSV)");

// The stored options, in the window's section of the settings file.
const GespeicherteEigenschaft kGespeichert[] = {
    {"Usebegrenzung", "Checked", EigenschaftsArt::Bool, 1, nullptr},
    {"Begrenzung", "Text", EigenschaftsArt::Text, 0, "\""},
    {"Trennung", "Text", EigenschaftsArt::Text, 0, ","},
    {"HeaderinFirstLine", "Checked", EigenschaftsArt::Bool, 1, nullptr},
};

// Null while there is no main window. Callers then neither restore nor save, and the CSV options
// work with their defaults.
IniSpeicher* Speicher()
{
    return Austauschfensterseite() != nullptr ? &Austauschfensterseite()->JvAppIniFileStorage1 : nullptr;
}

// Finds the dialog by its type among the window's children and builds it only when there is none.
// Later loads therefore meet the dialog as it was left, including the order and ticks of its
// fields.
TCsvOptionen& CsvOptionenVon(TForm5& f)
{
    if (auto* d = f.findChild<TCsvOptionen*>())
        return *d;
    auto* d = new TCsvOptionen(&f);
    // Defaults first, stored values second: in the other order the defaults would overwrite what
    // was restored. Both go through the window &f, so the dialog must already be its child.
    VorgabenSetzen(&f, kGespeichert);
    if (IniSpeicher* s = Speicher())
        EigenschaftenWiederherstellen(*s, &f, kGespeichert);
    return *d;
}

// Keeps message boxes short: 17 messages give the heading, the first 15 and "... und 2 weitere
// Meldungen.".
QString Zusammenfassung(const QString& kopf, const QStringList& meldungen)
{
    QStringList zeilen{kopf};
    zeilen << meldungen.mid(0, kMaxMeldungen);
    if (meldungen.size() > kMaxMeldungen)
        zeilen << AnzahlText(meldungen.size() - kMaxMeldungen, QStringLiteral("... und %1 weitere Meldung."),
                             QStringLiteral("... und %1 weitere Meldungen."));
    return zeilen.join(QLatin1Char('\n'));
}

void CsvSpeichern(TForm5& f, bool deutsch)
{
    // On an empty list the user can have it filled with all entries; declining ends the command
    // before anything is changed or written.
    if (f.ExportTermine().empty()) {
        if (!f.Frage(QStringLiteral("Die Export-Liste ist leer. Sollen alle Termine exportiert werden?")))
            return;
        f.AlleExportieren();
    }
    // Converted before a file is chosen, so nobody is asked for a name when there is nothing to
    // write. The result can be empty although the export list is not, if it holds only kinds of
    // entries that CSV does not take.
    const QStringList zeilen = tav5::TermineZuZeilen(f.ExportTermine());
    if (zeilen.isEmpty()) {
        f.Meldung(QStringLiteral("Die Export-Liste enthält keine Termine, die eine CSV-Datei aufnehmen kann "
                                 "(Serientermine, Tagesfarben und Aufgaben nicht). Die CSV-Datei wurde nicht geschrieben."));
        return;
    }
    const QString datei = KalenderDateiWaehlen(&f, QStringLiteral("Speichern"), kCsvFilter, true);
    if (datei.isEmpty())
        return;
    const csv::SchreibErgebnis e = deutsch ? csv::Deutsch(zeilen) : csv::Englisch(zeilen);
    // A single error message is enough to stop here, so the chosen file is either written from the
    // complete text or not touched by this function.
    if (!e.fehler.isEmpty()) {
        f.Meldung(Zusammenfassung(QStringLiteral("Die CSV-Datei wurde nicht geschrieben:"), e.fehler));
        return;
    }
    if (!textdatei::Schreiben(datei, e.text)) {
        f.Meldung(QStringLiteral("Die CSV-Datei konnte nicht gespeichert werden.\n") + textdatei::LetzterFehler());
        return;
    }
    f.Information(QStringLiteral("Die CSV-Datei wurde gespeichert."));
}

}  // namespace

TCsvOptionen::TCsvOptionen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setWindowTitle(QStringLiteral("CSV-Datei laden"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Usebegrenzung = new QCheckBox(QStringLiteral("Begrenzungszeichen verwenden"), this);
    // The object names of the four option controls are repeated in kGespeichert, so a name has to
    // be changed in both places.
    Usebegrenzung->setObjectName(QStringLiteral("Usebegrenzung"));
    Begrenzung = new QLineEdit(this);
    Begrenzung->setObjectName(QStringLiteral("Begrenzung"));
    // Limited to one character, as Optionen uses just the first one; the same goes for Trennung.
    Begrenzung->setMaxLength(1);
    Trennung = new QLineEdit(this);
    Trennung->setObjectName(QStringLiteral("Trennung"));
    Trennung->setMaxLength(1);
    HeaderinFirstLine = new QCheckBox(QStringLiteral("Erste Zeile=Feldnamen"), this);
    HeaderinFirstLine->setObjectName(QStringLiteral("HeaderinFirstLine"));
    form->addRow(Usebegrenzung);
    form->addRow(QStringLiteral("Begr.-Zeichen"), Begrenzung);
    form->addRow(QStringLiteral("Trennungs-Zeichen"), Trennung);
    form->addRow(HeaderinFirstLine);
    layout->addLayout(form);

    layout->addWidget(new QLabel(QStringLiteral("Datenfelder"), this));
    auto* felderZeile = new QGridLayout;
    Felder = new QListWidget(this);
    Felder->setObjectName(QStringLiteral("Felder"));
    // Needs Felder to exist already. dxButton5Click may later replace this standard selection with
    // the columns of a file's header line.
    FelderSetzen(csv::StandardFelder());
    BitBtn1 = new QPushButton(QStringLiteral("Nach unten"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Nach oben"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    dxButton6 = new QPushButton(QStringLiteral("Outlook Standard"), this);
    dxButton6->setObjectName(QStringLiteral("dxButton6"));
    felderZeile->addWidget(Felder, 0, 0, 4, 1);
    felderZeile->addWidget(BitBtn2, 0, 1);
    felderZeile->addWidget(BitBtn1, 1, 1);
    felderZeile->addWidget(dxButton6, 3, 1);
    layout->addLayout(felderZeile);

    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the captions change. The buttons keep their roles, so "Laden" still triggers accepted
    // and makes exec() return Accepted.
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Laden"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(knoepfe);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(dxButton6, &QPushButton::clicked, this, [this] { dxButton6Click(); });
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

csv::Optionen TCsvOptionen::Optionen() const
{
    csv::Optionen o;
    // The tick alone is not enough: with an empty character box delimiters count as switched off.
    // An empty separator box leaves the preset of csv::Optionen in place.
    o.begrenzung = Usebegrenzung->isChecked() && !Begrenzung->text().isEmpty();
    if (!Begrenzung->text().isEmpty())
        o.begrenzer = Begrenzung->text().at(0);
    if (!Trennung->text().isEmpty())
        o.trenner = Trennung->text().at(0);
    o.kopfzeile = HeaderinFirstLine->isChecked();
    return o;
}

// The order of the result is the order of the rows, which the user can change. Unticked fields are
// included too, with their flag false.
std::vector<csv::FeldWahl> TCsvOptionen::FeldWahl() const
{
    std::vector<csv::FeldWahl> felder;
    for (int i = 0; i < Felder->count(); ++i) {
        const QListWidgetItem* item = Felder->item(i);
        felder.push_back({csv::Feld(item->data(kFeldRolle).toInt()), item->checkState() == Qt::Checked});
    }
    return felder;
}

void TCsvOptionen::FelderSetzen(const std::vector<csv::FeldWahl>& felder)
{
    Felder->clear();
    for (const csv::FeldWahl& w : felder) {
        // Passing Felder as parent appends the item and makes the list its owner. Text, role and
        // tick set here are the counterpart of what FeldWahl reads.
        auto* item = new QListWidgetItem(csv::FeldName(w.feld), Felder);
        item->setData(kFeldRolle, int(w.feld));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(w.an ? Qt::Checked : Qt::Unchecked);
    }
}

void TCsvOptionen::Verschieben(int richtung)
{
    const int von = Felder->currentRow();
    const int nach = von + richtung;
    // Without a current row von is -1, and moving down would give the valid target 0; that is why
    // von is tested on its own. At either end of the list nothing happens.
    if (von < 0 || nach < 0 || nach >= Felder->count())
        return;
    // takeItem hands the item over to the caller and insertItem returns it to the list, so no exit
    // may come between the two.
    QListWidgetItem* item = Felder->takeItem(von);
    Felder->insertItem(nach, item);
    // The selection follows the moved item, so repeated clicks keep moving the same field.
    Felder->setCurrentRow(nach);
}

void TCsvOptionen::BitBtn1Click()
{
    Verschieben(+1);
}

void TCsvOptionen::BitBtn2Click()
{
    Verschieben(-1);
}

// Sets the same four values that kGespeichert lists as defaults. The order and ticks of the fields
// are left as they are.
void TCsvOptionen::dxButton6Click()
{
    Usebegrenzung->setChecked(true);
    Begrenzung->setText(QStringLiteral("\""));
    Trennung->setText(QStringLiteral(","));
    HeaderinFirstLine->setChecked(true);
}

int ImportListeFuellen(TForm5& f, const std::vector<TerminPtr>& termine, const QStringList& meldungen)
{
    // Brings the import page to the front before the entries arrive, so the list is visible behind
    // the message that follows.
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    for (const TerminPtr& t : termine)
        f.ImportHinzufuegen(t);
    const int anzahl = int(termine.size());
    const QString kopf = AnzahlText(anzahl, QStringLiteral("%1 Termin wurde in die Import-Liste geladen."),
                                    QStringLiteral("%1 Termine wurden in die Import-Liste geladen."));
    // Three outcomes: no messages gives the plain count; messages without any entry go to Meldung;
    // entries with messages, say 3 loaded and 2 remarks, go to Information with the summary.
    if (meldungen.isEmpty())
        f.Information(kopf);
    else if (anzahl == 0)
        f.Meldung(Zusammenfassung(kopf, meldungen));
    else
        f.Information(Zusammenfassung(kopf, meldungen));
    return anzahl;
}

// meldungen is taken by value and extended, so messages from reading the CSV text come before
// those from turning lines into entries.
int ZeilenImportieren(TForm5& f, const QStringList& zeilen, QStringList meldungen)
{
    const tav5::LeseErgebnis e = tav5::ZeilenZuTerminen(zeilen);
    meldungen << e.fehler;
    return ImportListeFuellen(f, e.termine, meldungen);
}

int KalenderImportieren(TForm5& f, const ical::TiCalPackage& paket)
{
    QStringList meldungen;
    if (!paket.fehler.isEmpty())
        meldungen << AnzahlText(paket.fehler.size(), QStringLiteral("%1 Termin der Datei wurde übersprungen:"),
                                QStringLiteral("%1 Termine der Datei wurden übersprungen:"))
                  << paket.fehler;
    meldungen << paket.hinweise;
    // Can append further messages through the pointer, so it has to run before the list is passed
    // on.
    const std::vector<TerminPtr> termine = ical::Termine(paket, &meldungen);
    return ImportListeFuellen(f, termine, meldungen);
}

void tavDateiladen1Click(TForm5& f)
{
    const QString datei =
        KalenderDateiWaehlen(&f, QStringLiteral("Öffnen"), QStringLiteral("Taviro-Termine (*.tav *.TAV)"), false);
    if (datei.isEmpty())
        return;
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    const tav5::LeseErgebnis e = tav5::Tav5Lesen(datei);
    // Ends without a message when the result is marked fehlt; the import page has already been
    // brought to the front by then.
    if (e.fehlt)
        return;
    for (const TerminPtr& t : e.termine)
        f.ImportHinzufuegen(t);
    if (!e.fehler.isEmpty())
        f.Meldung(e.fehler.join(QLatin1Char('\n')));
}

void dxButton9Click(TForm5& f)
{
    const QString datei =
        KalenderDateiWaehlen(&f, QStringLiteral("Öffnen..."), QStringLiteral("ics-Dateien (*.ics *.ICS)"), false);
    if (datei.isEmpty())
        return;
    KalenderImportieren(f, ical::DateiLesen(datei));
}

void dxButton8Click(TForm5& f)
{
    const QString datei =
        KalenderDateiWaehlen(&f, QStringLiteral("Öffnen..."), QStringLiteral("vcs-Dateien (*.vcs *.VCS)"), false);
    if (datei.isEmpty())
        return;
    // The vcs reader's result goes through the same function as the ics one, so counting, skipped
    // entries and messages are handled alike.
    KalenderImportieren(f, vcal::DateiLesen(datei));
}

void dxButton5Click(TForm5& f)
{
    const QString datei = KalenderDateiWaehlen(&f, QStringLiteral("Öffnen"), kCsvFilter, false);
    if (datei.isEmpty())
        return;
    // Checked before reading, so a file over the limit is not loaded into memory first.
    if (const QString zuGross = tav5::GroessenFehler(datei); !zuGross.isEmpty()) {
        f.Meldung(zuGross);
        return;
    }
    const std::optional<QString> text = textdatei::Lesen(datei);
    // Tests whether there is a result, not whether it is empty: an empty file that was read still
    // gets to the options dialog.
    if (!text) {
        f.Meldung(QStringLiteral("Die Datei konnte nicht gelesen werden:\n") + datei);
        return;
    }
    // The columns the file's header names start ticked, in the file's order.
    TCsvOptionen& optionen = CsvOptionenVon(f);
    // The header is split with the options as they stand before the dialog opens. Without a
    // recognised header the field list keeps its present selection.
    if (const std::optional<std::vector<csv::FeldWahl>> felder = csv::FelderAusKopfzeile(*text, optionen.Optionen()))
        optionen.FelderSetzen(*felder);
    if (optionen.exec() != QDialog::Accepted)
        return;
    // Reached only after "Laden", so cancelling leaves the stored options unchanged.
    if (IniSpeicher* s = Speicher())
        EigenschaftenSpeichern(*s, &f, kGespeichert);
    // Options and fields are read again here because the user may have changed them in the dialog
    // since the header was examined.
    const csv::LeseErgebnis e = csv::CsvZuZeilen(*text, optionen.Optionen(), optionen.FeldWahl());
    ZeilenImportieren(f, e.zeilen, e.fehler);
}

void dxButton4Click(TForm5& f)
{
    CsvSpeichern(f, true);
}

void BitBtn3Click(TForm5& f)
{
    CsvSpeichern(f, false);
}

// To be called once per window: a second call would add another button and connect the tav command
// twice, loading each file two times.
void KalenderImportEinrichten(TForm5& f)
{
    // The calendar and CSV commands get a tool button of their own with a
    // menu, beside "Mehr..."; the version-5 file stays in "Mehr...".
    auto* knopf = new QToolButton(f.ToolBar1);
    knopf->setObjectName(QStringLiteral("Kalenderdateien"));
    knopf->setText(QStringLiteral("Kalenderdateien..."));
    knopf->setToolTip(QStringLiteral("Termine aus iCalendar-, vCalendar- und CSV-Dateien laden, Export-Liste als CSV speichern"));
    knopf->setPopupMode(QToolButton::InstantPopup);
    auto* menue = new QMenu(knopf);
    menue->setObjectName(QStringLiteral("KalenderdateienMenue"));
    const auto punkt = [&](const QString& text, const char* name, void (*aktion)(TForm5&)) {
        QAction* a = menue->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // f is also the context object of the connection, which therefore ends with the window;
        // the captured reference is not used after that.
        QObject::connect(a, &QAction::triggered, &f, [&f, aktion] { aktion(f); });
    };
    punkt(QStringLiteral("*.ics laden"), "dxButton9", dxButton9Click);
    punkt(QStringLiteral("*.vcs laden"), "dxButton8", dxButton8Click);
    punkt(QStringLiteral("*.csv laden"), "dxButton5", dxButton5Click);
    menue->addSeparator();
    punkt(QStringLiteral("*.csv speichern"), "dxButton4", dxButton4Click);
    punkt(QStringLiteral("*.csv speichern (Google)"), "BitBtn3", BitBtn3Click);
    // setMenu does not take ownership; the menu is deleted with the button because it was created
    // as its child.
    knopf->setMenu(menue);
    f.ToolBar1->addWidget(knopf);

    QObject::connect(f.tavDateiladen1, &QAction::triggered, &f, [&f] { tavDateiladen1Click(f); });
    f.tavDateiladen1->setEnabled(true);
}
