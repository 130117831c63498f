// The search window "Suchen..." (TForm12): finds text in all entries and day notes and lists the hits
// as drawn days, a day note's hit as its line that matched.
#include "dialogs/suchfenster.h"

#include "daylist/hauptfensterseite.h"
#include "daylist/navigation.h"
#include "daylist/tageshoehe.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmaler_anbindung.h"
#include "daylist/tagklick.h"
#include "model/design.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/ui/fokussetzen.h"
#include "store/datenordner.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TForm12* Form12 = nullptr;

namespace {

using A = EigenschaftsArt;

const GespeicherteEigenschaft kGespeichert[] = {
    {"SUppercase", "Checked", A::Bool, 0, nullptr},
    {"STN", "Checked", A::Bool, 1, nullptr},
    {"ST", "Checked", A::Bool, 1, nullptr},
    {"SST", "Checked", A::Bool, 1, nullptr},
    {"SMT", "Checked", A::Bool, 1, nullptr},
    {"SJT", "Checked", A::Bool, 1, nullptr},
    {"SFT", "Checked", A::Bool, 1, nullptr},
};

constexpr int kDatumRolle = Trefferliste::DatumRolle;
// Space above and below a day-note hit's line.
constexpr int kNotizZeilenRand = 8;

// Colours of the old canvas (0x00BBGGRR).
QColor BGR(unsigned farbe)
{
    return QColor(int(farbe & 0xFF), int((farbe >> 8) & 0xFF), int((farbe >> 16) & 0xFF));
}

// A day-note hit: no entry.
bool IstNotizTreffer(const QModelIndex& index)
{
    return !index.data(Trefferliste::TerminRolle).value<TerminPtr>();
}

// Each hit of an entry is one drawn day: white (light yellow when
// selected), the day painted by the day painter from 100 px on, its date
// "yyyy-mm-dd" in the free part at the left. A day-note hit shows the
// note's line that matched there instead, in italics, one line high.
class TrefferMaler : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int tag = index.data(kDatumRolle).toInt();
        const bool markiert = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        p->save();
        p->setClipRect(r);
        p->fillRect(r, markiert ? BGR(0x9BFFFA) : QColor(Qt::white));
        if (IstNotizTreffer(index)) {
            QFont kursiv = option.font;
            kursiv.setItalic(true);
            p->setFont(kursiv);
            p->setPen(Qt::black);
            const QRect text = r.adjusted(100, 0, -4, 0);
            p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        QFontMetrics(kursiv).elidedText(index.data(Trefferliste::NotizZeileRolle).toString(),
                                                        Qt::ElideRight, text.width()));
        } else {
            ZeichenCanvas zc{*p, Zeichenziel::Suchliste, AktuellesDesign, MalOptionenAusEinstellungen(), nullptr, {},
                             0, {}};
            CDrawItem(zc, tag, r.adjusted(100, 0, 0, 0), ZeilenStatus{markiert, false});
        }
        p->setFont(option.font);
        p->setPen(Qt::black);
        const QFontMetrics fm(option.font);
        const int y = r.top() + r.height() / 2 - fm.height() / 2;
        p->drawText(QRect(5, y, 95, fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    datum::FormatIso(double(tag)));
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (IstNotizTreffer(index))
            return QSize(option.rect.width(), QFontMetrics(option.font).height() + kNotizZeilenRand);
        return QSize(option.rect.width(), GetTagHoehe(index.data(kDatumRolle).toInt(), false, AktuellesDesign));
    }
};

// The hit list. Rows are measured only when shown; the rectangle of a row
// far from the shown ones would measure every row between, so a change of
// the selection repaints only the rows on screen (the others are drawn when
// they are scrolled in anyway).
class Trefferansicht : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    QRegion visualRegionForSelection(const QItemSelection& auswahl) const override
    {
        const QModelIndex oben = indexAt(QPoint(0, 0));
        if (!oben.isValid())
            return {};
        const QModelIndex unten = indexAt(QPoint(0, viewport()->height() - 1));
        const int von = oben.row();
        const int bis = unten.isValid() ? unten.row() : model()->rowCount() - 1;
        QRegion bereich;
        for (const QItemSelectionRange& b : auswahl)
            for (int zeile = std::max(b.top(), von); zeile <= std::min(b.bottom(), bis); ++zeile)
                bereich += visualRect(model()->index(zeile, 0));
        return bereich;
    }
};

QCheckBox* Kasten(QWidget* eltern, const char* name, const QString& text, bool an)
{
    auto* k = new QCheckBox(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setChecked(an);
    return k;
}

}  // namespace

TForm12::TForm12(IniSpeicher* speicher, QWidget* parent) : QDialog(parent), m_speicher(speicher)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Suchen..."));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BGR(16771022));
    setPalette(pal);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(11);
    setFont(schrift);
    resize(640, 560);

    Label1 = new QLabel(QStringLiteral("Suchen nach..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont gross = schrift;
    gross.setPixelSize(16);
    Label1->setFont(gross);
    SuchText = new QLineEdit(this);
    SuchText->setObjectName(QStringLiteral("SuchText"));
    SUppercase = Kasten(this, "SUppercase", QStringLiteral("&Groß/Kleinschreibung beachten"), false);
    Label2 = new QLabel(QStringLiteral("Suchen in"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ST = Kasten(this, "ST", QStringLiteral("&Termine"), true);
    SMT = Kasten(this, "SMT", QStringLiteral("&Mehrtägige Termine"), true);
    SJT = Kasten(this, "SJT", QStringLiteral("&Jährliche Termine"), true);
    SST = Kasten(this, "SST", QStringLiteral("&Serientermine"), true);
    SFT = Kasten(this, "SFT", QStringLiteral("&Feiertage"), true);
    STN = Kasten(this, "STN", QStringLiteral("Tages&notizen"), true);
    SuchKnopf = new QPushButton(QStringLiteral("OK"), this);
    SuchKnopf->setObjectName(QStringLiteral("SuchKnopf"));
    SuchKnopf->setAutoDefault(false);
    dxButton2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    dxButton2->setObjectName(QStringLiteral("dxButton2"));
    dxButton2->setAutoDefault(false);
    Label3 = new QLabel(QStringLiteral("Ergebnisse:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    AnzTreffer = new QLabel(QStringLiteral("0"), this);
    AnzTreffer->setObjectName(QStringLiteral("AnzTreffer"));
    for (QLabel* l : {Label1, Label2, Label3, AnzTreffer})
        l->setTextFormat(Qt::PlainText);
    // A tree view of one level measures a row only when it is shown (rows
    // of differing heights, scrolled row by row); a list view would
    // measure every hit before showing the first.
    m_treffer = new Trefferliste(this);
    SucheC = new Trefferansicht(this);
    SucheC->setObjectName(QStringLiteral("SucheC"));
    SucheC->setModel(m_treffer);
    SucheC->setHeaderHidden(true);
    SucheC->setRootIsDecorated(false);
    SucheC->setItemsExpandable(false);
    SucheC->setIndentation(0);
    SucheC->setUniformRowHeights(false);
    SucheC->setSelectionMode(QAbstractItemView::SingleSelection);
    SucheC->setItemDelegate(new TrefferMaler(SucheC));
    SucheC->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    auto* oben = new QGridLayout;
    oben->addWidget(Label1, 0, 0, 1, 3);
    oben->addWidget(SuchText, 1, 0, 1, 2);
    oben->addWidget(SuchKnopf, 1, 2);
    oben->addWidget(SUppercase, 2, 0, 1, 2);
    oben->addWidget(dxButton2, 2, 2);
    oben->addWidget(Label2, 3, 0);
    oben->addWidget(ST, 4, 0);
    oben->addWidget(SMT, 4, 1);
    oben->addWidget(SJT, 5, 0);
    oben->addWidget(SST, 5, 1);
    oben->addWidget(SFT, 6, 0);
    oben->addWidget(STN, 6, 1);
    auto* anzahl = new QHBoxLayout;
    anzahl->addWidget(Label3);
    anzahl->addWidget(AnzTreffer);
    anzahl->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addLayout(anzahl);
    layout->addWidget(SucheC, 1);

    connect(SuchKnopf, &QPushButton::clicked, this, [this] { SuchKnopfClick(); });
    connect(dxButton2, &QPushButton::clicked, this, [this] { done(ErgebnisAbbruch); });
    connect(SucheC, &QAbstractItemView::doubleClicked, this, [this] { SucheCDblClick(); });
    SuchText->installEventFilter(this);
    SucheC->installEventFilter(this);
}

int TForm12::TrefferDatum(const QModelIndex& zeile)
{
    return zeile.data(Trefferliste::DatumRolle).toInt();
}

TerminPtr TForm12::TrefferTermin(const QModelIndex& zeile)
{
    return zeile.data(Trefferliste::TerminRolle).value<TerminPtr>();
}

int TForm12::TrefferAnzahl() const
{
    return m_treffer->rowCount();
}

void TForm12::SuchKnopfClick()
{
    const SuchArten arten{ST->isChecked(), SMT->isChecked(), SJT->isChecked(), SST->isChecked(), SFT->isChecked()};
    const QString text = SuchText->text();
    const Qt::CaseSensitivity gross = SUppercase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<Suchtreffer> treffer = TermineSuchen(AlleTermine.alle(), text, gross, arten);
    if (STN->isChecked())
        TagesnotizenSuchen(treffer, DatenPfad, text, gross);
    m_treffer->setzen(std::move(treffer));
    if (TrefferAnzahl() == 0) {
        AnzTreffer->setText(QStringLiteral("keine"));
        SuchText->selectAll();
        FokusSetzen(SuchText);
        return;
    }
    // Scrolled to the end first, the last row becomes the current one
    // without measuring the rows before it; focused only then, the list
    // does not first make its top row the current one (moving away from it
    // would measure every row between).
    const QModelIndex letzte = m_treffer->index(TrefferAnzahl() - 1);
    SucheC->scrollTo(letzte, QAbstractItemView::PositionAtBottom);
    SucheC->setCurrentIndex(letzte);
    FokusSetzen(SucheC);
    AnzTreffer->setText(QString::number(TrefferAnzahl()));
}

void TForm12::SucheCDblClick()
{
    const QModelIndex zeile = SucheC->currentIndex();
    if (!zeile.isValid() || !SucheC->selectionModel()->isSelected(zeile))
        return;
    TagSetzen(this, TrefferDatum(zeile));
    GefundenerTermin = TrefferTermin(zeile);
    done(ErgebnisSprung);
}

void TForm12::FormShow()
{
    if (TagVon(SuchText) == 1) {
        FokusSetzen(SucheC);
        return;
    }
    m_treffer->setzen({});
    AnzTreffer->setText(QStringLiteral("0"));
    SuchText->selectAll();
    FokusSetzen(SuchText);
}

void TForm12::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_wiederhergestellt && m_speicher != nullptr)
        EigenschaftenWiederherstellen(*m_speicher, this, kGespeichert);
    m_wiederhergestellt = true;
    GefundenerTermin = nullptr;
    FormShow();
}

void TForm12::done(int r)
{
    if (m_speicher != nullptr && m_wiederhergestellt)
        EigenschaftenSpeichern(*m_speicher, this, kGespeichert);
    QDialog::done(r);
}

void TForm12::reject()
{
    done(ErgebnisAbbruch);
}

bool TForm12::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && o == SuchText) {
            SuchKnopfClick();
            return true;
        }
        if (enter && o == SucheC) {
            SucheCDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TForm12::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        done(ErgebnisAbbruch);
        return;
    }
    if (e->key() == Qt::Key_F3 || (e->key() == Qt::Key_F && (e->modifiers() & Qt::ControlModifier))) {
        SuchText->selectAll();
        FokusSetzen(SuchText);
        return;
    }
    if (e->key() == Qt::Key_F1) {
        if (HilfeOeffnen)
            HilfeOeffnen(kHilfeSuchen);
        return;
    }
    QDialog::keyPressEvent(e);
}

void dxButton12Click()
{
    if (Hauptfensterseite() == nullptr || Form12 == nullptr)
        return;
    Hauptfensterseite()->dxButton12->setText(QStringLiteral(" Suchen"));
    Hauptfensterseite()->PageControl1->setCurrentIndex(0);
    const int ergebnis = Form12->exec();
    if (ergebnis == TForm12::ErgebnisAbbruch) {
        FokusSetzen(Hauptfensterseite()->C);
        return;
    }
    if (ergebnis != TForm12::ErgebnisSprung)
        return;
    JumpToDate(TagVon(Form12));
    // The found entry becomes the selected one of its day, when the day
    // shows it.
    MarkierterTagAuffrischen();
    if (MarkierterTag && Form12->GefundenerTermin) {
        const auto& termine = MarkierterTag->termine;
        if (std::find(termine.begin(), termine.end(), Form12->GefundenerTermin) != termine.end())
            TerminAuswaehlen(Form12->GefundenerTermin.get());
    }
}

namespace {

void SucheZeigen(bool weiter)
{
    if (Hauptfensterseite() == nullptr || Form12 == nullptr)
        return;
    TagSetzen(Form12->SuchText, weiter && Form12->TrefferAnzahl() > 0 ? 1 : 0);
    FokusSetzen(Hauptfensterseite()->dxButton12);
    dxButton12Click();
}

}  // namespace

void SucheNeu()
{
    SucheZeigen(false);
}

void SucheWeiter()
{
    SucheZeigen(true);
}

void SucheAnbinden()
{
    if (Hauptfensterseite() == nullptr)
        return;
    QObject::connect(Hauptfensterseite()->dxButton12, &QToolButton::clicked, Hauptfenster(), [] { dxButton12Click(); });
}
