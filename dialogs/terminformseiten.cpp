// The appointment editor (TTerminForm): its pages (appointment, yearly,
// series, task) and every control on them, with captions, layout and names.
#include "dialogs/terminform.h"

#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/ui/blaetterflaeche.h"
#include "platform/ui/steuerelemente.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* Ueberschrift(QWidget* eltern, const QString& text)
{
    QLabel* l = Beschriftung(eltern, text);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    l->setFont(f);
    return l;
}

QDateEdit* Datumsfeld(QWidget* eltern, const char* name, const QString& format)
{
    auto* d = Neu<QDateEdit>(eltern, name);
    d->setDisplayFormat(format);
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    return d;
}

// A time of day typed as "hh:mm"; the form's key handling leads from the
// hours to the minutes (ZeitfeldKeyPress).
QLineEdit* Zeitfeld(QWidget* eltern, const char* name)
{
    auto* z = Neu<QLineEdit>(eltern, name);
    z->setInputMask(QStringLiteral("00:00;_"));
    z->setText(QStringLiteral("00:00"));
    z->setMaximumWidth(z->fontMetrics().horizontalAdvance(QStringLiteral("000:000")) + 16);
    return z;
}

QSpinBox* Zahlfeld(QWidget* eltern, const char* name, int anfang)
{
    auto* s = Neu<QSpinBox>(eltern, name);
    s->setRange(1, 99999);
    s->setValue(anfang);
    return s;
}

QComboBox* Liste(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = Neu<QComboBox>(eltern, name);
    c->addItems(eintraege);
    return c;
}

QWidget* NeueSeite(QStackedWidget* stapel, const char* name, const QString& titel)
{
    auto* s = Neu<QWidget>(stapel, name);
    s->setWindowTitle(titel);
    stapel->addWidget(s);
    return s;
}

}  // namespace

TTerminForm::TTerminForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TerminForm"));
    setWindowTitle(QStringLiteral("Termin bearbeiten..."));
    resize(835, 441);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 251, 240));
    setPalette(pal);
    setAutoFillBackground(true);

    Meldung = [this](const QString& text) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };

    // The pages with category and link scroll on a small screen; the
    // buttons below them stay in view.
    auto* haupt = new QVBoxLayout(this);
    auto* inhalt = new QWidget;
    auto* seiten = new QVBoxLayout(inhalt);
    seiten->setContentsMargins(0, 0, 0, 0);
    Auswahl = Neu<QStackedWidget>(this, "Auswahl");
    seiten->addWidget(Auswahl, 1);

    // Yearly entry.
    TabSheet1 = NeueSeite(Auswahl, "TabSheet1", QStringLiteral("jährlicher Termin"));
    {
        auto* g = new QGridLayout(TabSheet1);
        g->addWidget(Ueberschrift(TabSheet1, QStringLiteral("Jährlicher Termin")), 0, 0, 1, 2);
        dateinput = Datumsfeld(TabSheet1, "dateinput", QStringLiteral("dd.MM"));
        textinput = Neu<QLineEdit>(TabSheet1, "textinput");
        g->addWidget(Beschriftung(TabSheet1, QStringLiteral("Datum:")), 1, 0);
        g->addWidget(dateinput, 1, 1, Qt::AlignLeft);
        g->addWidget(Beschriftung(TabSheet1, QStringLiteral("Termin")), 2, 0);
        g->addWidget(textinput, 2, 1);
        g->setRowStretch(3, 1);
        g->setColumnStretch(1, 1);
    }

    // Series.
    TabSheet2 = NeueSeite(Auswahl, "TabSheet2", QStringLiteral("Serientermin"));
    {
        auto* v = new QVBoxLayout(TabSheet2);
        v->addWidget(Ueberschrift(TabSheet2, QStringLiteral("Serientermin")));
        auto* panel = new QFrame(TabSheet2);
        panel->setObjectName(QStringLiteral("st_Panel"));
        panel->setAutoFillBackground(true);
        QPalette hell = panel->palette();
        hell.setColor(QPalette::Window, QColor(250, 250, 250));
        panel->setPalette(hell);
        v->addWidget(panel, 1);
        auto* g = new QGridLayout(panel);

        st_RadioGroup1 = new QButtonGroup(panel);
        st_RadioGroup1->setObjectName(QStringLiteral("st_RadioGroup1"));
        const QStringList regeln{QStringLiteral("alle"), QStringLiteral("an jedem"), QStringLiteral("am"),
                                 QStringLiteral("jeden")};
        for (int i = 0; i < regeln.size(); ++i) {
            auto* r = new QRadioButton(regeln[i], panel);
            r->setObjectName(QStringLiteral("st_RadioGroup1_%1").arg(i));
            st_RadioGroup1->addButton(r, i);
        }
        st_RadioGroup1->button(0)->setChecked(true);

        st_alleTageZahl = Zahlfeld(panel, "st_alleTageZahl", 2);
        st_TageWochen = Liste(panel, "st_TageWochen", SerienEinheiten());
        st_TageWochen->setCurrentIndex(1);
        st_JederAnz = Zahlfeld(panel, "st_JederAnz", 5);
        st_jederWochentag = Liste(panel, "st_jederWochentag", SerienWochentage());
        st_imMonate = Liste(panel, "st_imMonate", SerienMonate());
        st_AmLetztenZahl = Zahlfeld(panel, "st_AmLetztenZahl", 1);
        st_AmLetztenTag = Liste(panel, "st_AmLetztenTag", SerienWochentage());
        st_AmLetztenIm = Liste(panel, "st_AmLetztenIm", SerienMonate());
        st_EveryWochentag = Liste(panel, "st_EveryWochentag", SerienJedenWochentag());
        // Each rule reads as one sentence from left to right, its fields in
        // it: "alle [2] [Wochen]", "an jedem [5]. [Tag] [im Monat]",
        // "am [1]. letzten [Tag] [im Monat]", "jeden [Montag]".
        const QList<QList<QWidget*>> saetze{
            {st_alleTageZahl, st_TageWochen},
            {st_JederAnz, Beschriftung(panel, QStringLiteral(".")), st_jederWochentag, st_imMonate},
            {st_AmLetztenZahl, Beschriftung(panel, QStringLiteral(". letzten")), st_AmLetztenTag, st_AmLetztenIm},
            {st_EveryWochentag},
        };
        for (int i = 0; i < saetze.size(); ++i) {
            auto* satz = new QHBoxLayout;
            satz->setSpacing(4);
            satz->addWidget(st_RadioGroup1->button(i));
            for (QWidget* w : saetze[i])
                satz->addWidget(w);
            satz->addStretch(1);
            g->addLayout(satz, i, 0, 1, 5);
        }

        st_startdate = Datumsfeld(panel, "st_startdate", QStringLiteral("dd.MM.yyyy"));
        st_mitEnde = Neu<QCheckBox>(panel, "st_mitEnde");
        st_enddate = Datumsfeld(panel, "st_enddate", QStringLiteral("dd.MM.yyyy"));
        auto* grenzen = new QHBoxLayout;
        grenzen->addWidget(Beschriftung(panel, QStringLiteral("Start")));
        grenzen->addWidget(st_startdate);
        grenzen->addWidget(st_mitEnde);
        grenzen->addWidget(Beschriftung(panel, QStringLiteral("Ende")));
        grenzen->addWidget(st_enddate);
        grenzen->addStretch(1);
        g->addLayout(grenzen, 4, 0, 1, 5);

        st_Zeit = Zeitfeld(panel, "st_Zeit");
        st_STermin = Neu<QLineEdit>(panel, "st_STermin");
        st_STException = Neu<QLineEdit>(panel, "st_STException");
        g->addWidget(Beschriftung(panel, QStringLiteral("Uhrzeit:")), 5, 0);
        g->addWidget(st_Zeit, 5, 1, Qt::AlignLeft);
        g->addWidget(Beschriftung(panel, QStringLiteral("Termin:")), 6, 0);
        g->addWidget(st_STermin, 6, 1, 1, 4);
        g->addWidget(Beschriftung(panel, QStringLiteral("Ausnahmen:")), 7, 0);
        g->addWidget(st_STException, 7, 1, 1, 4);
        g->setColumnStretch(4, 1);
        g->setRowStretch(8, 1);

        clearST = Neu<QPushButton>(panel, "clearST");
        clearST->hide();
        connect(clearST, &QPushButton::clicked, this, &TTerminForm::clearSTClick);
    }

    // Task.
    TabSheet3 = NeueSeite(Auswahl, "TabSheet3", QStringLiteral("Aufgabe"));
    {
        auto* g = new QGridLayout(TabSheet3);
        g->addWidget(Ueberschrift(TabSheet3, QStringLiteral("Aufgabe")), 0, 0, 1, 2);
        a_due = Neu<QCheckBox>(TabSheet3, "a_due", QStringLiteral("Fälligkeitsdatum:"));
        a_date = Datumsfeld(TabSheet3, "a_date", QStringLiteral("dd.MM.yyyy"));
        a_text = Neu<QLineEdit>(TabSheet3, "a_text");
        CBListe = Neu<QComboBox>(TabSheet3, "CBListe");
        CBListe->setEditable(true);
        CBListe->setInsertPolicy(QComboBox::NoInsert);
        CBListe->addItems({QStringLiteral("(keine)"), QStringLiteral("Einkaufsliste"), QStringLiteral("Musik"),
                           QStringLiteral("Filme"), QStringLiteral("Restaurants")});
        CBListe->setCurrentText(QStringLiteral("(keine)"));
        a_checked = Neu<QCheckBox>(TabSheet3, "a_checked", QStringLiteral("erledigt"));
        QLabel* hilfe = Beschriftung(
            TabSheet3,
            QStringLiteral("Die Aufgaben können in Listen organisiert werden. \n"
                           "Nutzen Sie eine Liste z.B. als Einkaufsliste, oder als Liste der noch zu schauenden "
                           "Filme usw. Um eine neue Liste zu erstellen, kann einfach eine entsprechende Aufgabe mit "
                           "Angabe der Liste angelegt werden.\n"
                           "Im Taviro-Fenster können die Aufgaben dann entsprechend der Listen gefiltert werden."));
        hilfe->setWordWrap(true);
        g->addWidget(a_due, 1, 0);
        g->addWidget(a_date, 1, 1, Qt::AlignLeft);
        g->addWidget(Beschriftung(TabSheet3, QStringLiteral("Aufgabe:")), 2, 0);
        g->addWidget(a_text, 2, 1);
        g->addWidget(Beschriftung(TabSheet3, QStringLiteral("Liste:")), 3, 0);
        // Wide enough for list names, as long as the task text's field.
        CBListe->setMinimumContentsLength(24);
        CBListe->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        g->addWidget(CBListe, 3, 1);
        g->addWidget(a_checked, 4, 1);
        g->addWidget(hilfe, 5, 0, 1, 2);
        g->setRowStretch(6, 1);
        g->setColumnStretch(1, 1);
    }

    // Appointment.
    TabSheet4 = NeueSeite(Auswahl, "TabSheet4", QStringLiteral("Termin"));
    {
        auto* g = new QGridLayout(TabSheet4);
        g->addWidget(Ueberschrift(TabSheet4, QStringLiteral("Termin")), 0, 0, 1, 2);
        T_date = Datumsfeld(TabSheet4, "T_date", QStringLiteral("dd.MM.yyyy"));
        t_time = Zeitfeld(TabSheet4, "t_time");
        t_text = Neu<QLineEdit>(TabSheet4, "t_text");
        t_checkable = Neu<QCheckBox>(TabSheet4, "t_checkable", QStringLiteral("mit Checkbox 'erledigt' [Strg.+Leertaste]"));
        t_checked = Neu<QCheckBox>(TabSheet4, "t_checked", QStringLiteral("erledigt"));
        g->addWidget(Beschriftung(TabSheet4, QStringLiteral("Datum:")), 1, 0);
        g->addWidget(T_date, 1, 1, Qt::AlignLeft);
        g->addWidget(Beschriftung(TabSheet4, QStringLiteral("Uhrzeit:")), 2, 0);
        g->addWidget(t_time, 2, 1, Qt::AlignLeft);
        g->addWidget(Beschriftung(TabSheet4, QStringLiteral("Termin:")), 3, 0);
        g->addWidget(t_text, 3, 1);
        g->addWidget(t_checkable, 4, 1);
        g->addWidget(t_checked, 5, 1);
        g->setRowStretch(6, 1);
        g->setColumnStretch(1, 1);
        connect(t_text, &QLineEdit::textEdited, this, &TTerminForm::t_textChange);
    }

    // On every page: category, link, buttons.
    auto* kat = new QHBoxLayout;
    CBKat = Liste(this, "CBKat",
                  {QStringLiteral("ohne Kategorie"), QStringLiteral("Rot"), QStringLiteral("Grün"), QStringLiteral("Blau"),
                   QStringLiteral("Gelb"), QStringLiteral("Derzeit ausgeblendet")});
    CBKat->setMinimumWidth(200);
    KatHinweis = Beschriftung(this, QStringLiteral("(Strg.+1,2,3... Bild hoch/runter,  §,$,%,&)"));
    KatHinweis->setObjectName(QStringLiteral("KatHinweis"));
    kat->addWidget(CBKat);
    kat->addWidget(KatHinweis);
    kat->addStretch(1);
    seiten->addLayout(kat);

    auto* link = new QHBoxLayout;
    DocumentLinkEdit = Neu<QLineEdit>(this, "DocumentLinkEdit");
    BrowseBitBtn1 = Neu<QPushButton>(this, "BrowseBitBtn1", QStringLiteral("Laden..."));
    BrowseBitBtn1->setAutoDefault(false);
    link->addWidget(Beschriftung(this, QStringLiteral("Datei / Internetlink")));
    link->addWidget(DocumentLinkEdit, 1);
    link->addWidget(BrowseBitBtn1);
    seiten->addLayout(link);
    haupt->addWidget(Blaetterflaeche(inhalt, this), 1);
    FileOpenDialog1 = Neu<QFileDialog>(this, "FileOpenDialog1");
    FileOpenDialog1->setWindowTitle(QStringLiteral("Datei wählen..."));
    FileOpenDialog1->setFileMode(QFileDialog::ExistingFile);
    FileOpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    connect(BrowseBitBtn1, &QPushButton::clicked, this, &TTerminForm::BrowseBitBtn1Click);

    auto* knoepfe = new QHBoxLayout;
    OKButton1 = Neu<QPushButton>(this, "OKButton1", QStringLiteral("OK"));
    OKButton1->setDefault(true);
    CancelButton2 = Neu<QPushButton>(this, "CancelButton2", QStringLiteral("Abbrechen"));
    CancelButton2->setAutoDefault(false);
    HilfeButton = Neu<QPushButton>(this, "HilfeButton", QStringLiteral("Hilfe"));
    HilfeButton->setAutoDefault(false);
    HilfeButton->setToolTip(QStringLiteral("Hilfe zu dieser Seite [F1]"));
    knoepfe->addWidget(HilfeButton);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKButton1);
    knoepfe->addWidget(CancelButton2);
    haupt->addLayout(knoepfe);
    connect(OKButton1, &QPushButton::clicked, this, &TTerminForm::OKButton1Click);
    connect(CancelButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(HilfeButton, &QPushButton::clicked, this, &TTerminForm::HilfeClick);

    // The form sees every key before its controls.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        if (w != FileOpenDialog1 && !FileOpenDialog1->isAncestorOf(w))
            w->installEventFilter(this);

    TagSetzen(this, SeiteTermin);
}
