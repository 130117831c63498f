// The data-content window "Dateninhalt" (TForm11): preview and take-over of another data folder or a backup.
#include "dialogs/dateninhaltfenster.h"

#include "daylist/hauptfensterseite.h"
#include "dialogs/hauptfensterseite.h"
#include "model/anzahltext.h"
#include "dialogs/einstellungsfenster.h"
#include "platform/inispeicher.h"
#include "platform/ui/meldungen.h"
#include "platform/zip.h"
#include "store/datenordner.h"
#include "store/sicherung.h"
#include "store/termindatei.h"
#include "daylist/tagbereich.h"
#include "platform/ui/steuerelemente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QShowEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

TForm11* Form11 = nullptr;

namespace {

constexpr const char* kAbschnitt = "Form11";

QLabel* Ueberschrift(QWidget* eltern, const char* name, const QString& text)
{
    QLabel* l = Beschriftung(eltern, text, name);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::blue);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

}  // namespace

void SchreibenNachWiederherstellungSperren()
{
    if (Form3 != nullptr)
        Form3->EinstellungenNichtSpeichern = true;
    if (Dialogfensterseite() != nullptr && Dialogfensterseite()->ToDo != nullptr)
        TagSetzen(Dialogfensterseite()->ToDo, 0);
}

void ProgrammNachWiederherstellungBeenden()
{
    SchreibenNachWiederherstellungSperren();
    QCoreApplication::exit(0);
}

TForm11::TForm11(IniSpeicher* speicher, QWidget* parent)
    : QDialog(parent)
    , m_speicher(speicher)
{
    setObjectName(QLatin1String(kAbschnitt));
    setWindowTitle(QStringLiteral("Dateninhalt"));
    resize(650, 495);

    Label7 = Ueberschrift(this, "Label7", QStringLiteral(" Datenvorschau"));
    Inhalt = new QListWidget(this);
    Inhalt->setObjectName(QStringLiteral("Inhalt"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->tabBar()->hide();
    for (int i = 0; i < kVorschauSeiten; ++i) {
        const QString name = VorschauSeitenNamen()[size_t(i)];
        auto* seite = new QWidget(PageControl1);
        seite->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        HintSetzen(seite, name);
        auto* liste = new QListWidget(seite);
        liste->setObjectName(QStringLiteral("ListBox%1").arg(i + 1));
        auto* l = new QVBoxLayout(seite);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(liste);
        PageControl1->addTab(seite, name);
        TabSheets[size_t(i)] = seite;
        ListBoxes[size_t(i)] = liste;
    }
    Label2 = Beschriftung(this, QStringLiteral("Pfad"), "Label2");
    Label2->setWordWrap(true);
    Label1 = Ueberschrift(this, "Label1", QStringLiteral(" 1. Schritt: Daten auswählen "));
    Button2 = Knopf(this, "Button2", QStringLiteral("Eine Taviro-Datensicherung (ZIP) öffnen..."));
    Label5 = Beschriftung(this, QStringLiteral("oder"), "Label5");
    Button1 = Knopf(this, "Button1", QStringLiteral("Daten in einem Taviro-Verzeichnis suchen*..."));
    Label6 = Beschriftung(this, QStringLiteral("* z.B. zur Datenübernahme aus V.4 "), "Label6");
    Label4 = Beschriftung(this, QStringLiteral(">"), "Label4");
    Label3 = Ueberschrift(this, "Label3", QStringLiteral(" 2. Schritt: Daten importieren "));
    copythatdata = Knopf(this, "copythatdata", QStringLiteral("Alle diese Daten jetzt übernehmen (!)"));
    copythatdata->setToolTip(QStringLiteral(
        "Übernimmt alle der oben dargestellten Termine - die bisherigen Termine werden dabei gelöscht!"));
    copythatdata->setEnabled(false);
    Button3 = Knopf(this, "Button3", QStringLiteral("Schließen"));
    filesToCopy = new QPlainTextEdit(this);
    filesToCopy->setObjectName(QStringLiteral("filesToCopy"));
    filesToCopy->setReadOnly(true);
    filesToCopy->hide();

    auto* vorschau = new QHBoxLayout;
    vorschau->addWidget(Inhalt, 1);
    vorschau->addWidget(PageControl1, 2);
    auto* schritte = new QGridLayout;
    schritte->addWidget(Label1, 0, 0);
    schritte->addWidget(Button2, 1, 0);
    schritte->addWidget(Label5, 2, 0);
    schritte->addWidget(Button1, 3, 0);
    schritte->addWidget(Label6, 4, 0);
    schritte->addWidget(Label4, 1, 1, 3, 1);
    schritte->addWidget(Label3, 0, 2);
    schritte->addWidget(copythatdata, 1, 2, 3, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Button3);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label7);
    l->addLayout(vorschau, 1);
    l->addWidget(Label2);
    l->addLayout(schritte);
    l->addLayout(unten);

    Meldung = [this](const QString& text) { MeldungZeigen(this, QMessageBox::Information, text); };
    Frage = [this](const QString& text) { return JaNeinFrage(this, text); };
    OrdnerWaehlen = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Ordner auswählen"));
    };
    ArchivWaehlen = [this](const QString& startOrdner) {
        QFileDialog dlg(this, QStringLiteral("Sicherungsdatei öffnen..."), startOrdner,
                        QStringLiteral("ZIP-Archive (*.zip)"));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setDefaultSuffix(QStringLiteral("zip"));
        return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                                 : QString();
    };
    Beenden = [this] {
        m_programmEndet = true;
        ProgrammNachWiederherstellungBeenden();
    };

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(copythatdata, &QPushButton::clicked, this, [this] { copythatdataClick(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
    connect(Inhalt, &QListWidget::currentRowChanged, this, [this] { InhaltClick(); });
    TmpDatenPfad.clear();
}

TForm11::~TForm11()
{
    if (Form11 == this)
        Form11 = nullptr;
}

void TForm11::showEvent(QShowEvent* e)
{
    if (!m_lageGelesen && m_speicher != nullptr) {
        if (const auto lage = m_speicher->FensterlageLesen(QLatin1String(kAbschnitt)))
            setGeometry(lage->rechteck);
    }
    m_lageGelesen = true;
    QDialog::showEvent(e);
}

void TForm11::done(int r)
{
    ggfTmpDatenLoeschen();
    if (m_speicher != nullptr && m_lageGelesen && !m_programmEndet)
        m_speicher->FensterlageSchreiben(QLatin1String(kAbschnitt), {geometry(), 0});
    QDialog::done(r);
}

void TForm11::ggfTmpDatenLoeschen()
{
    copythatdata->setEnabled(false);
    filesToCopy->clear();
    m_quellDateien.clear();
    if (!TmpDatenPfad.isEmpty()) {
        m_tmp.reset();  // removes the folder with everything in it
        TmpDatenPfad.clear();
    }
}

void TForm11::Button1Click()
{
    copythatdata->setEnabled(false);
    const QString ordner = OrdnerWaehlen ? OrdnerWaehlen() : QString();
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return;
    DatenImVerzeichnisEinlesen(ordner, QString());
}

void TForm11::Button2Click()
{
    QString start;
    if (Form3 != nullptr) {
        const QString ordner = SicherungsordnerAufloesen(Form3->autobackupPath->text(), DatenPfad, AppPfad);
        if (!ordner.isEmpty() && QFileInfo(ordner).isDir())
            start = ordner;
    }
    const QString archiv = ArchivWaehlen ? ArchivWaehlen(start) : QString();
    if (archiv.isEmpty() || !QFileInfo(archiv).isFile())
        return;

    const zipdatei::Namen namen = zipdatei::ArchivNamen(archiv);
    if (!namen.ok) {
        Meldung(namen.fehler);
        return;
    }
    if (!ArchivIstRelevant(namen.dateien)) {
        Meldung(QStringLiteral("In diesem Archiv wurden keine für Taviro relevanten Daten gefunden."));
        return;
    }

    // Only one extraction folder at a time: the previous one goes first.
    ggfTmpDatenLoeschen();
    auto tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/TaviroTmp-XXXXXX"));
    if (!tmp->isValid()) {
        Meldung(QStringLiteral("Der zum Entpacken notwendige temporäre Pfad \"") + tmp->path() +
                QStringLiteral("\" konnte nicht angelegt werden."));
        return;
    }
    const zipdatei::Ergebnis entpackt = zipdatei::SicherEntpacken(archiv, tmp->path(), EntpackGrenzen);
    if (!entpackt.ok) {
        Meldung(entpackt.fehler);
        return;  // tmp and what was written into it are removed here
    }
    m_tmp = std::move(tmp);
    TmpDatenPfad = m_tmp->path();
    DatenImVerzeichnisEinlesen(TmpDatenPfad, archiv);
}

void TForm11::DatenImVerzeichnisEinlesen(const QString& pfad, const QString& gepackt)
{
    copythatdata->setEnabled(false);
    if (!QFileInfo(pfad).isDir())
        return;
    QString ordner = pfad;
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    if (GleicherOrdner(ordner, DatenPfad)) {
        Meldung(QStringLiteral("Das gewählte Verzeichnis ist das derzeitige Datenverzeichnis!\n"
                               "Diese Daten können folglich nicht importiert werden, da sie ja schon verwendet werden!"));
        return;
    }

    filesToCopy->clear();
    m_quellDateien.clear();
    Label2->setText(gepackt.isEmpty()
                        ? QStringLiteral("Gewähltes Verzeichnis: ") + ordner
                        : QStringLiteral("Archiv \"") + gepackt + QStringLiteral("\" - temporär in \"") + ordner +
                              QStringLiteral("\" entpackt."));
    HintSetzen(Label2, ordner);
    Inhalt->clear();
    for (QListWidget* liste : ListBoxes)
        liste->clear();

    const Vorschau v = OrdnerLesen(ordner, ggf_UserAtPC());
    QStringList pfade;
    for (const QuellDatei& d : v.dateien)
        pfade << d.pfad;
    filesToCopy->setPlainText(pfade.join(QLatin1Char('\n')));
    ListBoxes[kSeiteTodo]->addItems(v.seiten[kSeiteTodo]);
    if (!v.ok) {
        Meldung(v.fehler);
        return;
    }
    m_quellDateien = v.dateien;

    int gesamt = 0;
    for (int i = 0; i < kVorschauSeiten; ++i) {
        QListWidget* liste = ListBoxes[size_t(i)];
        if (i != kSeiteTodo)
            liste->addItems(v.seiten[size_t(i)]);
        if (liste->count() > 0)
            liste->setCurrentRow(liste->count() - 1);
        gesamt += liste->count();
        Inhalt->addItem(VorschauSeitenNamen()[size_t(i)] + QStringLiteral(" (") + QString::number(liste->count()) +
                        QStringLiteral(")"));
    }
    setWindowTitle(QStringLiteral("Dateninhalt: insgesamt ") + QString::number(gesamt) +
                   QStringLiteral(" Datenelemente gefunden."));
    Inhalt->setCurrentRow(0);
    PageControl1->setCurrentIndex(0);
    if (gesamt == 0) {
        Meldung(QStringLiteral("Keine Daten gefunden!"));
        return;
    }
    copythatdata->setEnabled(true);
    Meldung(AnzahlText(gesamt, QStringLiteral("%1 Datenelement gefunden!"),
                       QStringLiteral("%1 Datenelemente gefunden!")));
}

void TForm11::InhaltClick()
{
    const int zeile = Inhalt->currentRow();
    if (zeile >= 0 && zeile < PageControl1->count())
        PageControl1->setCurrentIndex(zeile);
}

void TForm11::copythatdataClick()
{
    if (m_quellDateien.empty())
        return;
    if (!Frage(QStringLiteral("Wollen Sie die gefundenen Daten wirklich übernehmen und die derzeit in Taviro "
                              "vorhandenen Termine, Notizen usw. damit ersetzen?")))
        return;
    const bool mitEinstellungen =
        Frage(QStringLiteral("Möchten Sie zu den Daten auch noch die Programmeinstellungen übernehmen?"));
    const UebernahmeErgebnis e =
        DatenUebernehmen(KopienPlanen(m_quellDateien, DatenPfad, ggf_UserAtPC(), mitEinstellungen));
    if (!e.ok) {
        // The program goes on: what now lies in the data folder is read
        // again, so no later save writes the old entries over it.
        if (e.ersetzt.contains(DatenPfad + QLatin1String(kTermindateiName)))
        {
            TermineLaden(true);
            if (Hauptfensterseite() != nullptr && Hauptfensterseite()->C != nullptr)
                CneuFuellenClick(*Hauptfensterseite()->C);
        }
        Meldung(e.fehler);
        return;
    }
    Meldung(QStringLiteral("Daten übernommen. Taviro wird jetzt beendet, damit die Änderungen wirksam werden."));
    ggfTmpDatenLoeschen();
    if (Beenden)
        Beenden();
}
