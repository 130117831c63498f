#include "dialogs/terminform.h"

#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSet>
#include <QVBoxLayout>

TTerminForm* TerminForm = nullptr;

namespace {

// The marker characters that choose categories 1 to 4.
const QString& Kategoriemarken()
{
    static const QString m = QStringLiteral("§$%&");
    return m;
}

template <class W, class... A>
W* Neu(QWidget* eltern, const char* name, A&&... a)
{
    auto* w = new W(std::forward<A>(a)..., eltern);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* Beschriftung(QWidget* eltern, const QString& text)
{
    auto* l = new QLabel(text, eltern);
    l->setTextFormat(Qt::PlainText);
    return l;
}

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

    auto* haupt = new QVBoxLayout(this);
    Auswahl = Neu<QStackedWidget>(this, "Auswahl");
    haupt->addWidget(Auswahl, 1);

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
    haupt->addLayout(kat);

    auto* link = new QHBoxLayout;
    DocumentLinkEdit = Neu<QLineEdit>(this, "DocumentLinkEdit");
    BrowseBitBtn1 = Neu<QPushButton>(this, "BrowseBitBtn1", QStringLiteral("Laden..."));
    BrowseBitBtn1->setAutoDefault(false);
    link->addWidget(Beschriftung(this, QStringLiteral("Datei / Internetlink")));
    link->addWidget(DocumentLinkEdit, 1);
    link->addWidget(BrowseBitBtn1);
    haupt->addLayout(link);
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

std::optional<int> TTerminForm::SeiteFuerTyp(int typ)
{
    switch (typ) {
    case TypNormal:
        return SeiteTermin;
    case TypJaehrlich:
        return SeiteJaehrlich;
    case TypSerie:
        return SeiteSerie;
    case TypAufgabe:
        return SeiteAufgabe;
    default:
        return std::nullopt;
    }
}

bool TTerminForm::Bearbeiten(const TerminPtr& termin, const QString& titel)
{
    if (!termin)
        return false;
    const std::optional<int> seite = SeiteFuerTyp(termin->Typ);
    if (!seite)
        return false;
    const TTermin& t = *termin;
    setWindowTitle(titel);
    DocumentLinkEdit->setText(t.Links);
    KategorieZeigen(t.k);
    switch (*seite) {
    case SeiteTermin:
        T_date->setDate(datum::ZuDatum(t.DatumZeit));
        ZeitfeldSetzen(t_time, datum::ZuZeit(t.DatumZeit));
        t_text->setText(t.Text);
        t_checked->setChecked(t.checked);
        t_checkable->setChecked(t.checkable);
        break;
    case SeiteJaehrlich:
        dateinput->setDate(datum::ZuDatum(t.DatumZeit));
        textinput->setText(t.Text);
        break;
    case SeiteSerie:
        clearSTClick();
        loadSTTermin(t);
        break;
    case SeiteAufgabe:
        a_date->setDate(datum::ZuDatum(t.DatumZeit));
        a_text->setText(t.Text);
        a_due->setChecked(t.checkable);
        a_checked->setChecked(t.checked);
        AufgabenListenZeigen(t.Liste);
        break;
    }
    TagSetzen(this, *seite);
    return AusfuehrenUndSchreiben(*termin);
}

bool TTerminForm::NeueSerieBearbeiten(const TerminPtr& termin, const QString& titel)
{
    if (!termin)
        return false;
    clearSTClick();
    // The series starts on the entry's day (the day it was made on).
    if (termin->DatumZeit > 0) {
        st_startdate->setDate(datum::ZuDatum(termin->DatumZeit));
        st_enddate->setDate(datum::ZuDatum(termin->DatumZeit));
    }
    setWindowTitle(titel);
    DocumentLinkEdit->setText(termin->Links);
    KategorieZeigen(termin->k);
    return AusfuehrenUndSchreiben(*termin);
}

bool TTerminForm::AusfuehrenUndSchreiben(TTermin& t)
{
    if (exec() != QDialog::Accepted)
        return false;
    TerminSchreiben(t);
    return true;
}

void TTerminForm::TerminSchreiben(TTermin& t) const
{
    switch (Auswahl->currentIndex()) {
    case SeiteTermin:
        t.DatumZeit = datum::AusDatumZeit(T_date->date(), t_timeZeit().value_or(QTime(0, 0)));
        KategorieSchreiben(t);
        t.Text = t_text->text();
        t.checkable = t_checkable->isChecked();
        t.checked = t_checked->isChecked();
        t.Links = DocumentLinkEdit->text();
        break;
    case SeiteJaehrlich:
        t.DatumZeit = datum::AusDatum(dateinput->date());
        t.Text = textinput->text();
        KategorieSchreiben(t);
        t.Links = DocumentLinkEdit->text();
        break;
    case SeiteSerie:
        setSTTermin(t);
        break;
    case SeiteAufgabe:
        KategorieSchreiben(t);
        t.DatumZeit = datum::AusDatum(a_date->date());
        t.Text = a_text->text();
        t.checkable = a_due->isChecked();
        t.checked = a_checked->isChecked();
        t.Links = DocumentLinkEdit->text();
        t.Liste = CBListe->currentText();
        break;
    default:
        break;
    }
}

void TTerminForm::KategorienSetzen(const QStringList& namen)
{
    const int vorher = CBKat->currentIndex();
    CBKat->clear();
    CBKat->addItems(namen);
    if (vorher >= 0 && vorher < CBKat->count())
        CBKat->setCurrentIndex(vorher);
}

void TTerminForm::KategorieZeigen(int k)
{
    // A category the list does not hold shows as its number and is kept on
    // OK unless the user picks another one (the box then has an index).
    if (k >= 0 && k < CBKat->count()) {
        CBKat->setCurrentIndex(k);
    } else {
        CBKat->setPlaceholderText(QStringLiteral("Kategorie %1").arg(k));
        CBKat->setCurrentIndex(-1);
    }
}

void TTerminForm::KategorieSchreiben(TTermin& t) const
{
    if (CBKat->currentIndex() >= 0)
        t.k = CBKat->currentIndex();
}

void TTerminForm::KategorieWaehlen(int index)
{
    if (index >= 0 && index < CBKat->count())
        CBKat->setCurrentIndex(index);
}

void TTerminForm::AufgabenListenZeigen(const QString& liste)
{
    QStringList namen;
    QSet<QString> gesehen;
    for (const TerminPtr& p : AlleTermine)
        if (p && p->Typ == TypAufgabe && !p->Liste.isEmpty() && !gesehen.contains(p->Liste)) {
            gesehen.insert(p->Liste);
            namen.append(p->Liste);
        }
    CBListe->clear();
    CBListe->addItems(namen);
    CBListe->setCurrentText(liste);
}

SerienRegelAuswahl TTerminForm::RegelAuswahl() const
{
    SerienRegelAuswahl a;
    a.regel = st_RadioGroup1->checkedId();
    a.alleTageZahl = st_alleTageZahl->value();
    a.tageWochen = st_TageWochen->currentIndex();
    a.jederAnz = st_JederAnz->value();
    a.jederWochentag = st_jederWochentag->currentIndex();
    a.imMonate = st_imMonate->currentIndex();
    a.amLetztenZahl = st_AmLetztenZahl->value();
    a.amLetztenTag = st_AmLetztenTag->currentIndex();
    a.amLetztenIm = st_AmLetztenIm->currentIndex();
    a.everyWochentag = st_EveryWochentag->currentIndex();
    return a;
}

void TTerminForm::RegelAuswahlZeigen(const SerienRegelAuswahl& a)
{
    if (QAbstractButton* b = st_RadioGroup1->button(a.regel))
        b->setChecked(true);
    st_alleTageZahl->setValue(a.alleTageZahl);
    st_TageWochen->setCurrentIndex(a.tageWochen);
    st_JederAnz->setValue(a.jederAnz);
    st_jederWochentag->setCurrentIndex(a.jederWochentag);
    st_imMonate->setCurrentIndex(a.imMonate);
    st_AmLetztenZahl->setValue(a.amLetztenZahl);
    st_AmLetztenTag->setCurrentIndex(a.amLetztenTag);
    st_AmLetztenIm->setCurrentIndex(a.amLetztenIm);
    st_EveryWochentag->setCurrentIndex(a.everyWochentag);
}

void TTerminForm::setSTTermin(TTermin& t) const
{
    KategorieSchreiben(t);
    t.DatumZeit = datum::AusDatumZeit(st_startdate->date(), st_ZeitZeit().value_or(QTime(0, 0)));
    t.DatumZeitEnde = datum::AusDatum(st_enddate->date());
    t.checkable = st_mitEnde->isChecked();
    t.Text = st_STermin->text();
    t.STException = st_STException->text();
    t.Links = DocumentLinkEdit->text();
    RegelInTermin(RegelAuswahl(), t);
}

void TTerminForm::loadSTTermin(const TTermin& t)
{
    st_startdate->setDate(datum::ZuDatum(t.DatumZeit));
    st_enddate->setDate(datum::ZuDatum(t.DatumZeitEnde));
    st_STermin->setText(t.Text);
    st_STException->setText(t.STException);
    ZeitfeldSetzen(st_Zeit, datum::ZuZeit(t.DatumZeit));
    st_mitEnde->setChecked(t.checkable);
    RegelAuswahlZeigen(RegelAusTermin(t, RegelAuswahl()));
}

void TTerminForm::clearSTClick()
{
    TagSetzen(this, SeiteSerie);
    Auswahl->setCurrentIndex(SeiteSerie);
    st_RadioGroup1->button(0)->setChecked(true);
    // An empty count is no number: the fields start at their lowest value.
    st_alleTageZahl->setValue(st_alleTageZahl->minimum());
    st_JederAnz->setValue(st_JederAnz->minimum());
    st_TageWochen->setCurrentIndex(0);
    st_jederWochentag->setCurrentIndex(0);
    st_imMonate->setCurrentIndex(0);
    st_startdate->setDate(QDate::currentDate());
    st_enddate->setDate(QDate::currentDate());
    st_mitEnde->setChecked(false);
    st_STermin->clear();
    st_STException->clear();
}

void TTerminForm::showEvent(QShowEvent* e)
{
    // Centred on the window it was opened from (the main window).
    if (!parentWidget() && !e->spontaneous())
        if (const QWidget* von = QApplication::activeWindow(); von && von != this)
            move(von->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    QDialog::showEvent(e);
    FormShow();
}

void TTerminForm::FormShow()
{
    const int seite = TagVon(this);
    if (seite < 0 || seite >= Auswahl->count())
        return;
    Auswahl->setCurrentIndex(seite);
    QLineEdit* text = nullptr;
    switch (seite) {
    case SeiteJaehrlich:
        text = textinput;
        break;
    case SeiteSerie:
        text = st_STermin;
        break;
    case SeiteAufgabe:
        text = a_text;
        break;
    default:
        text = t_text;
        break;
    }
    if (seite == SeiteTermin && t_text->text().isEmpty()) {
        ZeitfeldSetzen(t_time, QTime(0, 0));
        t_time->setFocus();
        t_time->setCursorPosition(0);
        t_timeEnter();
        return;
    }
    text->setFocus();
    text->selectAll();
}

void TTerminForm::t_textChange(const QString& text)
{
    if (text.size() != 1)
        return;
    const int marke = Kategoriemarken().indexOf(text.at(0));
    if (marke < 0)
        return;
    KategorieWaehlen(marke + 1);
    t_text->clear();
}

void TTerminForm::BrowseBitBtn1Click()
{
    if (FileOpenDialog1->exec() == QDialog::Accepted && !FileOpenDialog1->selectedFiles().isEmpty())
        DocumentLinkEdit->setText(FileOpenDialog1->selectedFiles().constFirst());
}

void TTerminForm::OKButton1Click()
{
    QLineEdit* zeitfeld = Auswahl->currentIndex() == SeiteTermin ? t_time
                          : Auswahl->currentIndex() == SeiteSerie ? st_Zeit
                                                                  : nullptr;
    if (zeitfeld != nullptr && !ZeitAus(*zeitfeld)) {
        Meldung(QStringLiteral("Bitte geben Sie eine gültige Uhrzeit ein (hh:mm)."));
        zeitfeld->setFocus();
        return;
    }
    accept();
}

std::optional<QTime> TTerminForm::t_timeZeit() const
{
    return ZeitAus(*t_time);
}

std::optional<QTime> TTerminForm::st_ZeitZeit() const
{
    return ZeitAus(*st_Zeit);
}

std::optional<QTime> TTerminForm::ZeitAus(const QLineEdit& feld)
{
    const QString s = feld.displayText();
    auto teil = [](const QString& ziffern) {
        QString z = ziffern;
        z.remove(QLatin1Char('_'));
        return z.isEmpty() ? 0 : z.toInt();
    };
    const int h = teil(s.left(2));
    const int m = teil(s.mid(3, 2));
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return QTime(h, m);
}

void TTerminForm::ZeitfeldSetzen(QLineEdit* feld, const QTime& zeit)
{
    feld->setText(zeit.toString(QStringLiteral("HH:mm")));
}

void TTerminForm::t_timeEnter()
{
    TagSetzen(t_time, 0);
}

void TTerminForm::ZeitfeldZuMinuten(QLineEdit* feld)
{
    if (feld->cursorPosition() < 3) {
        feld->deselect();
        feld->setCursorPosition(3);
    }
}

void TTerminForm::ZeitfeldTrennzeichen(QLineEdit* feld)
{
    // A separator typed in the hours ends them: a single digit becomes the
    // hour (9 -> 09) and the caret goes on to the minutes.
    const int pos = feld->hasSelectedText() ? feld->selectionStart() : feld->cursorPosition();
    if (pos >= 3)
        return;
    const QString s = feld->displayText();
    if (pos == 1 && s.at(0).isDigit())
        feld->setText(QStringLiteral("0") + s.at(0) + s.mid(2));
    feld->deselect();
    feld->setCursorPosition(3);
}

bool TTerminForm::eventFilter(QObject* o, QEvent* e)
{
    if (m_zeitfeldWeiterreichen)
        return false;
    QLineEdit* zeitfeld = o == t_time ? t_time : o == st_Zeit ? st_Zeit : nullptr;
    if (zeitfeld != nullptr && e->type() == QEvent::FocusIn) {
        TagSetzen(zeitfeld, 0);
        return false;
    }
    if (zeitfeld != nullptr && e->type() == QEvent::FocusOut) {
        if (const std::optional<QTime> zeit = ZeitAus(*zeitfeld))
            ZeitfeldSetzen(zeitfeld, *zeit);
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (FormKeyDown(k) || FormKeyPress(k))
        return true;
    if (zeitfeld == t_time)
        return ZeitfeldKeyPress(t_time, t_text, k);
    if (zeitfeld == st_Zeit)
        return ZeitfeldKeyPress(st_Zeit, st_STermin, k);
    return false;
}

HilfeStelle TTerminForm::Hilfethema() const
{
    switch (Auswahl->currentIndex()) {
    case SeiteJaehrlich: return kHilfeAlter;
    case SeiteSerie: return kHilfeSerien;
    case SeiteAufgabe: return kHilfeAufgaben;
    default: return kHilfeMarkierungen;
    }
}

void TTerminForm::HilfeClick()
{
    if (HilfeOeffnen)
        HilfeOeffnen(Hilfethema());
}

bool TTerminForm::FormKeyDown(QKeyEvent* e)
{
    const int key = e->key();
    const bool strg = e->modifiers().testFlag(Qt::ControlModifier);
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (key == Qt::Key_F1) {
        HilfeClick();
        return true;
    }
    if (strg) {
        int kat = -1;
        if (key >= Qt::Key_1 && key <= Qt::Key_9)
            kat = key - Qt::Key_0;
        else if (key == Qt::Key_0)
            kat = 10;
        else if (key == Qt::Key_AsciiCircum || key == Qt::Key_Dead_Circumflex || key == Qt::Key_QuoteLeft)
            kat = 0;
        if (kat >= 0) {
            KategorieWaehlen(kat);
            return true;
        }
    }
    if (key == Qt::Key_PageDown) {
        KategorieWaehlen(CBKat->currentIndex() + 1);
        return true;
    }
    if (key == Qt::Key_PageUp) {
        if (CBKat->currentIndex() > 0)
            KategorieWaehlen(CBKat->currentIndex() - 1);
        return true;
    }
    if (strg && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        OKButton1Click();
        return true;
    }
    return false;
}

bool TTerminForm::FormKeyPress(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && e->modifiers().testFlag(Qt::ControlModifier)) {
        t_checkable->toggle();
        return true;
    }
    return false;
}

bool TTerminForm::ZeitfeldKeyPress(QLineEdit* feld, QLineEdit* text, QKeyEvent* e)
{
    const bool ruecktaste = e->key() == Qt::Key_Backspace;
    const QString zeichen = e->text();
    if (!ruecktaste && (zeichen.isEmpty() || zeichen.at(0).unicode() < 0x20 || zeichen.at(0).unicode() == 0x7f))
        return false;  // not a character: cursor keys, Delete, Tab and the like work as usual
    const QChar c = ruecktaste ? QChar(u'\b') : zeichen.at(0);
    const bool trenner = c == u'.' || c == u',' || c == u':';

    // The key counter: the second key leads from the hours to the minutes
    // unless it was a separator, which does so itself; a separator as the
    // third key goes on as well.
    int zaehler = TagVon(feld);
    bool zuMinuten = false;
    if (zaehler >= 0) {
        ++zaehler;
        if (zaehler == 2) {
            zaehler = -2;
            zuMinuten = !trenner;
        }
    } else {
        --zaehler;
        if (zaehler == -3 && trenner)
            zuMinuten = true;
    }
    TagSetzen(feld, zaehler);

    if (c.isDigit()) {
        // The first digit of hours or minutes starts that part anew, so a
        // single digit means itself (9 -> 09, not 90). A first digit that
        // cannot begin two digits (hours 3 to 9, minutes 6 to 9) completes
        // its part at once.
        const int start = feld->hasSelectedText() ? feld->selectionStart() : feld->cursorPosition();
        if (!feld->hasSelectedText() && (start == 0 || start == 3)) {
            QString s = feld->displayText();
            s[start + 1] = u'_';
            feld->setText(s);
            feld->setCursorPosition(start);
        }
        m_zeitfeldWeiterreichen = true;
        QCoreApplication::sendEvent(feld, e);
        m_zeitfeldWeiterreichen = false;
        if ((start == 0 && c > u'2') || (start == 3 && c > u'5')) {
            QString s = feld->displayText();
            s[start] = u'0';
            s[start + 1] = c;
            feld->setText(s);
            feld->setCursorPosition(start + 3 > 5 ? 5 : start + 3);
        }
    } else if (trenner) {
        ZeitfeldTrennzeichen(feld);
    } else if (ruecktaste) {
        ZeitfeldSetzen(feld, QTime(0, 0));
        feld->setCursorPosition(0);
    } else if (const int marke = Kategoriemarken().indexOf(c); marke >= 0) {
        KategorieWaehlen(marke + 1);
    } else {
        // Any other character starts the entry's text.
        if (c != u' ')
            text->setText(zeichen + text->text());
        text->setFocus();
        text->deselect();
        text->setCursorPosition(int(text->text().size()));
    }
    if (zuMinuten)
        ZeitfeldZuMinuten(feld);
    return true;
}
