// The help window "Hilfe, Tipps und Tastenkombinationen" (TForm6) with the page "Meine Hilfe".
#include "dialogs/hilfefenster.h"

#include "platform/ui/fokussetzen.h"
#include "platform/ui/bildschirmlage.h"
#include "dialogs/infofenster.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "daylist/designqfarbe.h"
#include "platform/ui/meldungen.h"
#include "platform/ui/rtf.h"
#include "store/datenordner.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

// Shows three help pages and one editable page in tabs, and prints the current one. The
// constructor builds the controls and loads all pages; showEvent restores the settings at the
// first showing, rereads an unchanged user page and then goes to a requested section. Closing runs
// through done, which stores the settings and saves a changed user page. The tag of Memo6 carries
// the changed state between loading, editing and saving, and the tab index is the page number used
// throughout.
TForm6* Form6 = nullptr;

namespace {

using A = EigenschaftsArt;

// VorgabenSetzen, EigenschaftenWiederherstellen and EigenschaftenSpeichern all work from this one
// table. Page numbers run from 0 to 3 in the order of the Seitenfeld calls; Seite, DruckTitel and
// HilfeStelle use the same numbers, so a new or moved tab has to be changed in all of them.
const GespeicherteEigenschaft kGespeichert[] = {
    {"PageControl1", "TabIndex", A::Zahl, 0, nullptr, 0, 3},
};

constexpr const char* kAbschnitt = "Form6";
constexpr TColor kFensterFarbe = 16771022;
// Set by textChanged and cleared by MeineHilfeLaden. Saving leaves it set, so a page changed once
// is written again at each later closing.
constexpr int kGeaendert = 19;

// The field is created without a parent; addTab hands it to the tab widget, which then owns it.
// The order of the calls fixes the page index.
QTextEdit* Seitenfeld(QTabWidget* reiter, const char* name, const QString& titel, bool nurLesen)
{
    auto* feld = new QTextEdit;
    feld->setObjectName(QString::fromLatin1(name));
    feld->setReadOnly(nurLesen);
    // A bar that is always there keeps the wrapping width the same for short and long pages.
    feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reiter->addTab(feld, titel);
    return feld;
}

QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

// A help page from its file; a note on the page when it cannot be read.
void HilfeseiteLaden(QTextEdit* feld, const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        feld->setPlainText(HilfedateiFehltText(datei));
        return;
    }
    rtf::Lesen(f.readAll(), *feld->document());
    feld->moveCursor(QTextCursor::Start);
}

// Ctrl+B, Ctrl+I, Ctrl+U on the user's page switch the selection's (or the
// next typed text's) style.
void Formatkuerzel(QTextEdit* feld)
{
    // umschalten receives the current format and an empty one, in which it sets just the property
    // to switch. Merging that leaves the rest alone: Ctrl+B on bold italic text removes the bold
    // and keeps the italic.
    const auto kuerzel = [feld](QKeyCombination taste, auto umschalten) {
        auto* s = new QShortcut(QKeySequence(taste), feld);
        // The shortcut works only while the field itself has the focus, so the other pages do not
        // react to it.
        s->setContext(Qt::WidgetShortcut);
        QObject::connect(s, &QShortcut::activated, feld, [feld, umschalten] {
            QTextCharFormat f;
            umschalten(feld->currentCharFormat(), f);
            feld->mergeCurrentCharFormat(f);
        });
    };
    kuerzel(Qt::CTRL | Qt::Key_B, [](const QTextCharFormat& alt, QTextCharFormat& neu) {
        neu.setFontWeight(alt.fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
    });
    kuerzel(Qt::CTRL | Qt::Key_I,
            [](const QTextCharFormat& alt, QTextCharFormat& neu) { neu.setFontItalic(!alt.fontItalic()); });
    kuerzel(Qt::CTRL | Qt::Key_U,
            [](const QTextCharFormat& alt, QTextCharFormat& neu) { neu.setFontUnderline(!alt.fontUnderline()); });
}

}  // namespace

QString HilfedateiFehltText(const QString& datei)
{
    return QStringLiteral("Diese Seite ist leer: die Hilfedatei [") + QDir::toNativeSeparators(datei) +
           QStringLiteral("] wurde nicht gefunden oder konnte nicht gelesen werden.");
}

TForm6::TForm6(IniSpeicher* speicher, QWidget* parent)
    : QDialog(parent)
    , m_speicher(speicher)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Hilfe, Tipps und Tastenkombinationen"));
    resize(640, 560);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ZuQColor(kFensterFarbe));
    setPalette(pal);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Memo1 = Seitenfeld(PageControl1, "Memo1", QStringLiteral("Hilfe"), true);
    Memo2 = Seitenfeld(PageControl1, "Memo2", QStringLiteral("Tipps"), true);
    Memo3 = Seitenfeld(PageControl1, "Memo3", QStringLiteral("Tastenkombinationen"), true);
    Memo6 = Seitenfeld(PageControl1, "Memo6", QStringLiteral("Meine Hilfe"), false);
    // About 15 pixels high at 96 dpi; whole points survive the half-point
    // sizes of the file.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(11);
    Memo6->setFont(tahoma);
    Memo6->document()->setDefaultFont(tahoma);
    Formatkuerzel(Memo6);

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    BitBtn2 = Knopf(ToolBar1, "BitBtn2", QStringLiteral("Online-Hilfe"));
    QPalette rot = BitBtn2->palette();
    rot.setColor(QPalette::ButtonText, Qt::red);
    BitBtn2->setPalette(rot);
    BitBtn2->setToolTip(QStringLiteral("Öffnet die Online-Hilfe von Taviro: das ist eine Internetseite mit vielen "
                                       "Anleitungen und Tipps, die hier gar nicht alle Platz hätten..."));
    BitBtn1 = Knopf(ToolBar1, "BitBtn1", QStringLiteral("Drucken..."));
    dxButton1 = Knopf(ToolBar1, "dxButton1", QStringLiteral("Schließen"));
    auto* leiste = new QHBoxLayout(ToolBar1);
    leiste->setContentsMargins(4, 4, 4, 4);
    // The buttons keep to the right edge.
    leiste->addStretch(1);
    for (QPushButton* k : {BitBtn2, BitBtn1, dxButton1})
        leiste->addWidget(k);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 0);
    haupt->addWidget(PageControl1, 1);
    haupt->addWidget(ToolBar1);

    // Both callbacks have to hold a function whenever they are called: an empty std::function
    // throws. A replacement for Meldung must therefore take the text, even if it ignores it.
    Meldung = [this](const QString& text) { MeldungZeigen(this, QMessageBox::Warning, text); };
    DruckerWaehlen = [this](QPrinter& drucker) {
        // The dialog writes the user's choice into the printer it was given, which is how the
        // choice reaches SeiteDrucken.
        QPrintDialog dialog(&drucker, this);
        return dialog.exec() == QDialog::Accepted;
    };

    connect(BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [] { BitBtn2Click(); });
    // reject() ends in the overridden done(), as Esc and the close box do, so these ways of
    // closing share one saving path.
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (QTextEdit* feld = Seite(i))
            FokusSetzen(feld);
    });
    // textChanged also comes for formatting, so making a word bold counts as a change. It comes
    // for text set by the program too, which is why MeineHilfeLaden resets the tag.
    connect(Memo6, &QTextEdit::textChanged, this, [this] { TagSetzen(Memo6, kGeaendert); });

    VorgabenSetzen(this, kGespeichert);
    HilfeseiteLaden(Memo1, AppPfad + QStringLiteral("Hilfe.rtf"));
    HilfeseiteLaden(Memo2, AppPfad + QStringLiteral("Tipps.rtf"));
    HilfeseiteLaden(Memo3, AppPfad + QStringLiteral("Tastenkombinationen.rtf"));
    MeineHilfeLaden();
}

TForm6::~TForm6()
{
    // The program ends while the window is open: that is a closing too.
    if (isVisible() && TagVon(Memo6) == kGeaendert)
        MeineHilfeSpeichern();
    if (Form6 == this)
        Form6 = nullptr;
}

QString TForm6::MeineHilfeDatei()
{
    return DatenPfad + QStringLiteral("MeineHilfe.txt");
}

void TForm6::MeineHilfeLaden()
{
    const QString datei = MeineHilfeDatei();
    QFile f(datei);
    // Existence is checked apart from opening, to tell a missing file (first-run text) from one
    // that is there but cannot be read (a note and a read-only page).
    const bool vorhanden = f.exists();
    const bool gelesen = vorhanden && f.open(QIODevice::ReadOnly);
    if (gelesen)
        rtf::Lesen(f.readAll(), *Memo6->document());
    else if (vorhanden)
        Memo6->setPlainText(HilfedateiFehltText(datei));
    else
        Memo6->setPlainText(datenordner::MeineHilfeVorgabe().join(QLatin1Char('\n')));
    // A file that is there but cannot be read is never written over.
    Memo6->setReadOnly(vorhanden && !gelesen);
    Memo6->moveCursor(QTextCursor::Start);
    // This must come last: filling the document has just set the tag to 19 through textChanged.
    // Without the reset, done would write the loaded text, or even the note about an unreadable
    // file, back to disk.
    TagSetzen(Memo6, 0);
}

bool TForm6::MeineHilfeSpeichern()
{
    const QString datei = MeineHilfeDatei();
    if (textdatei::BytesSchreiben(datei, rtf::Schreiben(*Memo6->document())))
        return true;
    // After a failure the tag stays 19 and Memo6 keeps its text, so the next closing of this
    // window tries again.
    Meldung(QStringLiteral("Die Seite \"Meine Hilfe\" konnte nicht in [") + QDir::toNativeSeparators(datei) +
            QStringLiteral("] gespeichert werden: ") + textdatei::LetzterFehler());
    return false;
}

QTextEdit* TForm6::Seite(int index) const
{
    switch (index) {
    case 0: return Memo1;
    case 1: return Memo2;
    case 2: return Memo3;
    case 3: return Memo6;
    // The tab widget reports -1 when it has no current page, so callers check for null.
    default: return nullptr;
    }
}

QString TForm6::DruckTitel(int seite)
{
    switch (seite) {
    case 1: return QStringLiteral("Taviro-Tipps");
    case 2: return QStringLiteral("Taviro-Tastenkombinationen");
    case 3: return QStringLiteral("Taviro-Meine Hilfe");
    default: return QStringLiteral("Taviro-Hilfe");
    }
}

// A4 at 600 dpi has about 4960 x 7016 pixels: the right edge is 4960 - 450 = 4510 and the lower
// one 7016 - 600 = 6416, which leaves 3910 x 5816 pixels starting at (600, 600).
QRect TForm6::DruckBereich(QSize seite, int dpiX, int dpiY)
{
    const int rechts = seite.width() - 3 * dpiX / 4;
    const int unten = seite.height() - dpiY;
    return QRect(dpiX, dpiY, rechts - dpiX, unten - dpiY);
}

void TForm6::SeiteDrucken(const QTextDocument& doc, QPrinter& drucker)
{
    // With the full page, coordinates start at the corner of the paper and not at the printable
    // area, as DruckBereich expects.
    drucker.setFullPage(true);
    const QRect bereich = DruckBereich(drucker.pageLayout().fullRectPixels(drucker.resolution()).size(),
                                       drucker.logicalDpiX(), drucker.logicalDpiY());
    // Paper smaller than its margins gives a negative size: 1000 pixels at 600 dpi leave 1000 -
    // 450 - 600 = -50.
    if (bereich.width() <= 0 || bereich.height() <= 0)
        return;
    QPainter p;
    if (!p.begin(&drucker))
        return;
    // The page is laid out at 96 dpi like on the screen and scaled to the
    // printer, so indents and fonts keep their proportions.
    QImage bildschirm(1, 1, QImage::Format_RGB32);
    // 96 dots per inch are 96 / 0.0254, about 3780 per metre. The image is declared before the
    // copy and so outlives the layout that refers to it as its paint device.
    bildschirm.setDotsPerMeterX(3780);
    bildschirm.setDotsPerMeterY(3780);
    // Works on a clone, because a new page size and paint device would lay out the page shown in
    // the window anew.
    const std::unique_ptr<QTextDocument> kopie(doc.clone());
    kopie->documentLayout()->setPaintDevice(&bildschirm);
    // DruckBereich already contains the margins; the document's own would be added to them.
    kopie->setDocumentMargin(0);
    const double sx = drucker.logicalDpiX() / 96.0;
    const double sy = drucker.logicalDpiY() / 96.0;
    // The page size in 96 dpi units: at 600 dpi the scale is 6.25, so 3910 x 5816 pixels become
    // 625.6 x 930.56.
    const QSizeF seite(bereich.width() / sx, bereich.height() / sy);
    kopie->setPageSize(seite);
    const int seiten = kopie->pageCount();
    for (int i = 0; i < seiten; ++i) {
        // begin() has already opened the first page; a newPage() here for it would put out a blank
        // sheet.
        if (i > 0)
            drucker.newPage();
        p.save();
        p.translate(bereich.topLeft());
        p.scale(sx, sy);
        // Moves the long document up by i pages, in document units because the scale is already
        // set. For i = 2 and a height of 930.56, the strip from 1861.12 on lands at the upper
        // margin. save and restore keep the shifts from adding up.
        p.translate(0, -i * seite.height());
        kopie->drawContents(&p, QRectF(QPointF(0, i * seite.height()), seite));
        p.restore();
    }
    p.end();
}

void TForm6::BitBtn1Click()
{
    // Created at the first print and then kept, so the next dialog starts with the printer chosen
    // before.
    if (!m_drucker)
        m_drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!DruckerWaehlen(*m_drucker))
        return;
    const int seite = PageControl1->currentIndex();
    // The name has to be set before SeiteDrucken begins the job.
    m_drucker->setDocName(DruckTitel(seite));
    if (QTextEdit* feld = Seite(seite))
        SeiteDrucken(*feld->document(), *m_drucker);
}

void TForm6::BitBtn2Click()
{
    HerstellerSeiteOeffnen(QStringLiteral("/OnlineHilfe/Windows/"));
}

// While the window is hidden only the last request is kept; a later one replaces it.
void TForm6::StelleZeigen(const HilfeStelle& stelle)
{
    if (isVisible())
        StelleAnwenden(stelle);
    else
        m_stelle = stelle;
}

void TForm6::StelleAnwenden(const HilfeStelle& stelle)
{
    QTextEdit* feld = Seite(stelle.seite);
    if (feld == nullptr)
        return;
    PageControl1->setCurrentIndex(stelle.seite);
    for (QTextBlock b = feld->document()->begin(); b.isValid(); b = b.next()) {
        // The whole paragraph must equal the heading, so a mention inside a sentence does not
        // match. The first match ends the search.
        if (b.text().trimmed() != stelle.ueberschrift)
            continue;
        // Setting the cursor scrolls as well, just far enough to make it visible, so it has to
        // come before the scroll bar is set.
        feld->setTextCursor(QTextCursor(b));
        // The heading as the first line of the view, as far as the page
        // reaches.
        const QRectF platz = feld->document()->documentLayout()->blockBoundingRect(b);
        feld->verticalScrollBar()->setValue(static_cast<int>(platz.top()));
        return;
    }
}

void TForm6::showEvent(QShowEvent* e)
{
    if (!m_wiederhergestellt && m_speicher != nullptr) {
        // The settings are applied before m_stelle, so a requested section wins over the stored
        // page.
        EigenschaftenWiederherstellen(*m_speicher, this, kGespeichert);
        if (const auto lage = m_speicher->FensterlageLesen(QLatin1String(kAbschnitt));
            lage && FensterlageSichtbar(lage->rechteck))
            setGeometry(lage->rechteck);
    }
    // done checks this flag, so a window that was never shown does not overwrite the stored
    // settings with defaults.
    m_wiederhergestellt = true;
    if (TagVon(Memo6) != kGeaendert)
        MeineHilfeLaden();
    QDialog::showEvent(e);
    if (m_stelle) {
        // The timer gets its own copy of the place, because m_stelle is emptied before the timer
        // fires.
        StelleAnwenden(*m_stelle);
        // Once more when the page has its final size and layout.
        QTimer::singleShot(0, this, [this, stelle = *m_stelle] { StelleAnwenden(stelle); });
        m_stelle.reset();
    }
    if (QTextEdit* feld = Seite(PageControl1->currentIndex()))
        FokusSetzen(feld);
}

void TForm6::done(int r)
{
    if (m_speicher != nullptr && m_wiederhergestellt) {
        IniSpeicher::Sammlung sammlung(*m_speicher);
        EigenschaftenSpeichern(*m_speicher, this, kGespeichert);
        // The geometry is taken before QDialog::done hides the window. sammlung lives to the end
        // of this block and so spans both settings writes.
        m_speicher->FensterlageSchreiben(QLatin1String(kAbschnitt), {geometry(), 0});
    }
    if (TagVon(Memo6) == kGeaendert)
        MeineHilfeSpeichern();
    QDialog::done(r);
}
