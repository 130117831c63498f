// The print, export and text commands on a main window over a data folder
// of its own. Printouts go into PDF files; dialogs are answered by hooks.
#include "app/designs.h"
#include "app/hauptfenster.h"
#include "app/reitertabellen.h"
#include "daylist/farbe.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmaler.h"
#include "daylist/tagesmenue.h"
#include "../dateihilfe.h"
#include "exchange/ui/ausdruck.h"
#include "exchange/ui/desktopbild.h"
#include "exchange/ui/druckeinrichtung.h"
#include "exchange/ui/drucklayoutfenster.h"
#include "exchange/ui/textausgaben.h"
#include "exchange/ui/tododruck.h"
#include "model/design.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/desktophintergrund.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QImageWriter>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace {

// Counts page objects by searching the raw PDF bytes. The character after "/Page" has to match as
// well, so the page tree's "/Type /Pages" is not counted.
int PdfSeiten(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

// Tests that write note files after SetUp call this so that the commands see them. The index is
// emptied before the folder is read again, and cached days are dropped so that none keeps its old
// note state.
void NotizenNeuEinlesen()
{
    NotizDateien.clear();
    NotizDateienEinlesen(DatenPfad);
    TagCache.Clear();
}

// The time is a day number plus a fraction of a day: tag + 9.5 / 24 is 09:30 on that day. The end
// equals the start, so a test that wants a span has to set DatumZeitEnde itself.
TerminPtr Eintrag(int typ, double wann, const QString& text)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = wann;
    t->DatumZeitEnde = wann;
    t->Text = text;
    return t;
}


// A word of a PDF with its box in points, as pdftotext (poppler-utils)
// finds it.
struct PdfWort {
    QString text;
    QRectF ort;
    // Counted from 0, in the order of the page elements in the pdftotext output.
    int seite = 0;
};
struct PdfInhalt {
    QSizeF seite;  // of the first page, in points
    std::vector<PdfWort> woerter;
};

// The words of the PDF; nothing, with the reason, when pdftotext cannot be
// run.
std::optional<PdfInhalt> PdfWoerter(const QString& pdf, QString& fehler)
{
    QProcess p;
    // The last argument "-" sends the result to standard output, from where it is read below, so
    // no second file is needed.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    // The caller gets the reason as text and fails with it. A machine without the tool therefore
    // shows a failed test, not one silently skipped.
    if (!p.waitForStarted(10000)) {
        fehler = QStringLiteral("this test needs pdftotext from poppler-utils (scripts/install-deps.sh installs it)");
        return std::nullopt;
    }
    // A timeout and a non-zero exit code end the same way. After a timeout the error text may be
    // empty; the QProcess destructor then ends the process.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        fehler = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    PdfInhalt inhalt;
    static const QRegularExpression seiteRe(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    static const QRegularExpression wortRe(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // Joining both patterns renumbers the groups: 1 and 2 are the page size, 3 to 6 the word's
    // box, 7 its text. One pass in document order is what ties each word to the page element
    // before it.
    static const QRegularExpression beides(seiteRe.pattern() + QStringLiteral("|") + wortRe.pattern());
    // Starts at -1 so that the first page element makes it 0. Only that page's size is kept; later
    // ones just raise the counter.
    int seite = -1;
    for (auto it = beides.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Groups 1 and 2 stay empty when the word half of the pattern matched, so a filled group 1
        // means a page.
        if (!m.captured(1).isEmpty()) {
            if (++seite == 0)
                inhalt.seite = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        QString text = m.captured(7);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        // "&amp;" has to be replaced last. The escaped text "&amp;lt;" becomes "&lt;" and stays
        // so; in the other order it would go on to become "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        inhalt.woerter.push_back({text, QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                               QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                                  seite});
    }
    return inhalt;
}

// Runs each print command without a modal dialog: SetUp puts hooks in place of the dialogs, and
// these record the calls and give prepared answers. The program's state is in globals, so the
// members save the old values on construction, before SetUp changes them, and TearDown writes them
// back.
struct DruckAblauf : ::testing::Test {
    // Declared first and so destroyed last; the folder and the files in it are removed only then.
    QTemporaryDir daten;
    QString altDaten = DatenPfad;
    QString altApp = AppPfad;
    const int altHalbeSpanne = HalbeSpanne;
    const GesamtDesign altDesign = AktuellesDesign;
    // decltype takes over the hook's own type, so the saved copy fits whatever signature the hook
    // is declared with.
    decltype(Form9Ausfuehren) altForm9 = Form9Ausfuehren;
    decltype(DruckerAuswahl) altDrucker = DruckerAuswahl;
    decltype(BildDateiWaehlen) altDatei = BildDateiWaehlen;
    decltype(DruckMeldung) altMeldung = DruckMeldung;
    decltype(DateiOeffnen) altOeffnen = DateiOeffnen;
    // Owns the window. Form1 is only a second pointer to it and has to be cleared when the window
    // goes.
    std::unique_ptr<TForm1> f;
    QStringList meldungen;
    QStringList geoeffnet;
    // One entry is used up per showing. A print shows the dialog twice and needs two entries, an
    // export needs one; when the queue is empty the dialog counts as cancelled.
    std::deque<int> antworten;  // results of the print layout dialog, in turn
    int form9Aufrufe = 0;
    // Noted before the answer is looked up, so cancelled showings are in the list too.
    std::vector<int> hoehen;  // of the print layout dialog at each showing
    int dateiDialoge = 0;
    QStringList vorschlaege;  // of the save dialog
    // Gets the proposed name and returns the chosen one, which lets a test accept the proposal or
    // replace it.
    std::function<QString(const QString&)> antwort;  // its answer; none: jpg
    int druckDialoge = 0;
    QString pdf;
    QString jpg;

    void SetUp() override
    {
        ASSERT_TRUE(daten.isValid());
        // The slash at the end is part of the value: file names are appended to DatenPfad
        // directly.
        DatenPfad = daten.path() + QLatin1Char('/');
        AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
        // The design is read from the program folder, so AppPfad has to be set first. A failure
        // here ends SetUp, and googletest then skips the test body but still runs TearDown.
        ASSERT_EQ(DesignLaden(AppPfad, QStringLiteral("Hell"), AktuellesDesign), DesignLadeErgebnis::Geladen);
        setDarstellung();
        AlleTermine.clear();
        TagCacheNeu();
        MarkierterTag = nullptr;
        TagVersatz = 0;
        HalbeSpanne = 30;
        Heute = datum::Jetzt();
        GrauModus = false;
        // The window is built after the paths, the design and the emptied appointment list are in
        // place, so it starts from this state and not from what an earlier test left.
        f = std::make_unique<TForm1>();
        Form1 = f.get();
        f->Meldung = [this](const QString& m) { meldungen << m; };
        // Created without a parent, so no window deletes it; TearDown has to.
        Form9 = new TForm9(nullptr);
        BitBtn1Click(*f->C);
        // A fixed size for the hidden list. The export test derives the expected picture width
        // from its viewport.
        f->C->resize(400, 600);
        pdf = daten.filePath(QStringLiteral("druck.pdf"));
        jpg = daten.filePath(QStringLiteral("bild.jpg"));
        // The hook does not run the dialog; it returns the next prepared result. The form itself
        // is real, so its fields can be set before a command and read after it.
        Form9Ausfuehren = [this](TForm9& form) {
            ++form9Aufrufe;
            hoehen.push_back(form.height());
            if (antworten.empty())
                return int(QDialog::Rejected);
            const int a = antworten.front();
            antworten.pop_front();
            return a;
        };
        // Sends the printout to a PDF file and accepts. The path is the same for each print, so a
        // later one replaces the earlier and the page count refers to the latest.
        DruckerAuswahl = [this](QPrinter& p) {
            ++druckDialoge;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        BildDateiWaehlen = [this](const QString& vorschlag) {
            ++dateiDialoge;
            vorschlaege << vorschlag;
            return antwort ? antwort(vorschlag) : jpg;
        };
        DruckMeldung = [this](const QString& m) { meldungen << m; };
        DateiOeffnen = [this](const QString& p) { geoeffnet << p; };
    }
    void TearDown() override
    {
        // The hooks set in SetUp capture this fixture. They are put back before anything is
        // destroyed, so that none of them outlives the object it points to.
        Form9Ausfuehren = altForm9;
        DruckerAuswahl = altDrucker;
        BildDateiWaehlen = altDatei;
        DruckMeldung = altMeldung;
        DateiOeffnen = altOeffnen;
        // The dialog goes before the main window. Both global pointers are then set to null, as
        // they would otherwise point to freed memory.
        delete Form9;
        Form9 = nullptr;
        f.reset();
        Form1 = nullptr;
        MarkierterTag = nullptr;
        AlleTermine.clear();
        TagCacheNeu();
        TagVersatz = 0;
        HalbeSpanne = altHalbeSpanne;
        // Restoring the design is not enough by itself; setDarstellung is called after it, as in
        // SetUp after loading, to apply it.
        AktuellesDesign = altDesign;
        setDarstellung();
        DatenPfad = altDaten;
        AppPfad = altApp;
    }

    TagesListe& C() { return *f->C; }
    // Replaces the marks instead of adding to them. The numbers are rows of the day list;
    // ItemDatum turns a row into its date.
    void Markieren(std::initializer_list<int> items)
    {
        C().markierungenLoeschen();
        for (int i : items)
            C().setMarkiert(i, true);
    }
    // Gives 0 when there is no file, so a print that did not happen fails a comparison with 1
    // instead of stopping the test.
    int PdfSeitenZahl()
    {
        QFile d(pdf);
        if (!d.open(QIODevice::ReadOnly))
            return 0;
        return PdfSeiten(d.readAll());
    }
};

// Whether the rows' pixels hold anything but white.
bool Bemalt(const QImage& img, const QRect& r)
{
    // The bounds are inclusive because QRect's right and bottom are the last pixels inside it. One
    // pixel that is not pure white is enough.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

TEST_F(DruckAblauf, ExportZeichnetErstenUndLetztenTagNachDatum)
{
    const int erster = 0;
    const int letzter = C().count() - 1;
    // The two ends of the list, with all the days between them unmarked. The picture has to hold
    // just these two rows, one below the other.
    Markieren({erster, letzter});
    Form9->wieDrucken->setCurrentIndex(1);
    antworten = {TForm9::ErgebnisWeiter};
    // Kept so that the test can show that drawing days far apart leaves the visible list where it
    // was.
    const TagBereich vorher = AktuellerBereich();

    MarkierteTagealsJPGBildexportieren1Click();

    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Form9->windowTitle(), QStringLiteral("JPEG-Export..."));
    EXPECT_EQ(dateiDialoge, 1);
    const int h1 = GetTagHoehe(ItemDatum(erster), true, AktuellesDesign);
    const int h2 = GetTagHoehe(ItemDatum(letzter), true, AktuellesDesign);
    QImageReader leser(jpg);
    EXPECT_EQ(leser.format(), QByteArray("jpeg"));
    const QImage bild = leser.read();
    ASSERT_FALSE(bild.isNull());
    // At 300 pixels per inch, and it says so.
    const double f300 = kExportPpi / 96;
    EXPECT_EQ(bild.size(), (QSizeF(C().viewport()->width(), 1 + h1 + h2) * f300).toSize());
    // The file stores dots per metre as a whole number. 300 per inch becomes 11811 per metre,
    // which is 299.9994 per inch again, hence the tolerance.
    EXPECT_NEAR(bild.dotsPerMeterX() * 0.0254, kExportPpi, 1);
    // Both rows are drawn (the range's first and last item too).
    const auto fein = [f300](const QRect& r) {
        // Scales from layout pixels to picture pixels. Corner and size are scaled separately, and
        // toRect rounds only at the end.
        return QRectF(QPointF(r.topLeft()) * f300, QSizeF(r.size()) * f300).toRect();
    };
    const int w = C().viewport()->width();
    // The picture has one pixel line above the first row, so that row covers y from 1 to h1. The
    // rectangle covers 2 to h1 - 1, so paint on the row's edge alone would not count.
    EXPECT_TRUE(Bemalt(bild, fein(QRect(2, 2, w - 4, h1 - 2))));
    // The second row starts at 1 + h1, right below the first, and is inset in the same way.
    EXPECT_TRUE(Bemalt(bild, fein(QRect(2, 2 + h1, w - 4, h2 - 2))));
    // The day list's range did not move.
    EXPECT_EQ(AktuellerBereich().versatz, vorher.versatz);
    EXPECT_TRUE(QFile::exists(DatenPfad + ggf_UserAtPC() + QStringLiteral("Ausdruck.bmp")));
    // The dialog lives on between commands, so the preview picture must not stay in it after the
    // export.
    EXPECT_TRUE(Form9->Image1->pixmap().isNull());
}

TEST_F(DruckAblauf, AbbruchUndKeineMarkierungSchreibenNichts)
{
    Markieren({5});
    // Cancelled at the first showing: neither the save dialog nor the intermediate bitmap in the
    // data folder may follow.
    antworten = {QDialog::Rejected};
    MarkierteTagealsJPGBildexportieren1Click();
    EXPECT_EQ(form9Aufrufe, 1);
    EXPECT_EQ(dateiDialoge, 0);
    EXPECT_FALSE(QFile::exists(jpg));
    EXPECT_FALSE(QFile::exists(DatenPfad + ggf_UserAtPC() + QStringLiteral("Ausdruck.bmp")));

    // The second half repeats the attempt without marks. The dialog count stays at 1 from before,
    // and the only message is the one about missing marks.
    C().markierungenLoeschen();
    MarkierteTermineDrucken1Click();
    EXPECT_EQ(form9Aufrufe, 1);  // no dialog without a marked day
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("keine Tage markiert")));
}

TEST_F(DruckAblauf, FarbOptionenGeltenNurFuerDasBild)
{
    // A copy taken before drawing. The grey options must not leave the shared colours or GrauModus
    // changed, or the day list on screen would turn grey as well.
    const auto farben = TagesFarben;
    std::vector<int> tage;
    // Fourteen rows in sequence, so that weekdays and weekends are both in the picture.
    for (int i = 0; i < 14; ++i)
        tage.push_back(ItemDatum(10 + i));
    QString fehler;
    const auto grau = MarkierteTageBild(tage, 300, true, {true, true, true}, fehler);
    ASSERT_TRUE(grau.has_value()) << fehler.toStdString();
    EXPECT_EQ(TagesFarben, farben);
    EXPECT_FALSE(GrauModus);
    // Backgrounds, bars and texts are grey (the painter's moon symbol keeps
    // its colour: a few pixels only).
    int bunt = 0;
    for (int y = 0; y < grau->height(); ++y)
        for (int x = 0; x < grau->width(); ++x) {
            const QRgb p = grau->pixel(x, y);
            // A pixel is grey when its red, green and blue are equal; any other counts as
            // coloured.
            bunt += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) ? 0 : 1;
        }
    // Less than one percent may be coloured: in a picture of 300 by 1000 pixels that is fewer than
    // 3000.
    EXPECT_LT(bunt, grau->width() * grau->height() / 100);
    // The same days with default options have to differ from the grey picture; otherwise the grey
    // check would prove nothing about the options.
    const auto farbig = MarkierteTageBild(tage, 300, true, {}, fehler);
    ASSERT_TRUE(farbig.has_value());
    EXPECT_NE(*grau, *farbig);
}

TEST_F(DruckAblauf, ZuGrossesBildWirdMitMeldungAbgelehnt)
{
    QString fehler;
    EXPECT_FALSE(MarkierteTageBild({ItemDatum(3)}, 40000, false, {}, fehler).has_value());
    EXPECT_TRUE(fehler.contains(QStringLiteral("zu groß")));
    // Emptied so that the last check sees a message from the second call and not the one left by
    // the first.
    fehler.clear();
    EXPECT_FALSE(MarkierteTageBild({}, 300, false, {}, fehler).has_value());
    EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(DruckAblauf, DruckMachtEineSeiteAusDemSpeicher)
{
    Markieren({4, 5, 6});
    const int tag = ItemDatum(5);
    // A day's note is a text file named after its ISO date. It is written after SetUp, so the
    // notes have to be read again before the command can find it.
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + datum::FormatIso(tag) + QStringLiteral(".txt"),
                                           {QStringLiteral("Notiz eins")}));
    NotizenNeuEinlesen();
    Form9->PrintTagesNotizen->setChecked(true);
    Form9->printTodo->setChecked(true);
    f->ToDo->setPlainText(QStringLiteral("Milch\nBrot"));
    // One print shows the same dialog twice: the first answer leads to the second step, the second
    // one starts the print. The recorded heights below show that the form changed its size between
    // them.
    antworten = {TForm9::ErgebnisWeiter, QDialog::Accepted};

    MarkierteTermineDrucken1Click();

    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(hoehen, (std::vector<int>{TForm9::HoeheStufe1, TForm9::HoeheStufe2}));
    EXPECT_EQ(druckDialoge, 1);
    // The title names the first and the last marked day, here rows 4 and 6.
    EXPECT_EQ(Form9->Titel->text(), QStringLiteral("Kalender: ") + datum::FormatDatum(ItemDatum(4)) +
                                        QStringLiteral(" bis ") + datum::FormatDatum(ItemDatum(6)));
    // Only the beginning is compared, so the test does not depend on what follows the date.
    EXPECT_TRUE(Form9->Untertitel->text().startsWith(QStringLiteral("Erstellt am ") +
                                                     datum::FormatDatum(QDate::currentDate())));
    EXPECT_EQ(PdfSeitenZahl(), 1);
    EXPECT_TRUE(Form9->Image1->pixmap().isNull());
    // The day notes went through AlleNotizen.txt in the compact form.
    const auto notizen = textdatei::ZeilenLesen(DatenPfad + QStringLiteral("AlleNotizen.txt"));
    ASSERT_TRUE(notizen.has_value());
    // One note of one line gives four lines in this file and no blank ones. The separate notes
    // command writes a longer form, checked in NotizenDerMarkiertenTage.
    EXPECT_EQ(notizen->size(), 4);
    EXPECT_FALSE(notizen->contains(QString()));
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(DruckAblauf, DruckSchreibtDieTageAlsTextUndJedenBlockAnSeinenPlatz)
{
    // The days are as wide as the shown list's rows. The first show reads
    // the data folder and makes a note pad file.
    f->resize(900, 700);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    ASSERT_GE(C().viewport()->width(), 300);
    // Done after the first show, because loading the data folder may add messages and fill the
    // note pad. From here on, messages and text belong to the print alone.
    meldungen.clear();
    f->ToDo->setPlainText(QStringLiteral("Milch\nBrot"));
    // A week with appointments, a yearly date and an entry over three days.
    const int tag = ItemDatum(10);
    const QDate jahrestag = datum::ZuDatum(tag + 2);
    AlleTermine.append(Eintrag(TypNormal, tag + 1 + 9.5 / 24, QStringLiteral("Zahnarzt Müller")));
    AlleTermine.append(Eintrag(TypNormal, tag + 3 + 18.0 / 24, QStringLiteral("Chorprobe")));
    AlleTermine.append(Eintrag(TypJaehrlich, datum::AusDatum(QDate(1990, jahrestag.month(), std::min(jahrestag.day(), 28))),
                               QStringLiteral("Geburtstag Anna")));
    TerminPtr urlaub = Eintrag(TypMehrtaegig, tag + 4, QStringLiteral("Urlaub"));
    // Covers tag + 4 to tag + 6, the last three marked days. Its text is still expected only once
    // on the page.
    urlaub->DatumZeitEnde = tag + 6;
    AlleTermine.append(urlaub);
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + datum::FormatIso(tag + 2) + QStringLiteral(".txt"),
                                           {QStringLiteral("Zaunfarbe besorgen")}));
    NotizenNeuEinlesen();
    // The entries below are of kinds that these view switches govern. With a switch off, its texts
    // could be missing from the printout.
    for (QToolButton* sicht : {f->ShowN, f->ShowJ, f->ShowM})
        sicht->setChecked(true);
    // The dialog's own places: the day notes' rectangle lies on the days.
    Form9->Button1Click();
    Form9->printTodo->setChecked(true);
    Form9->PrintTagesNotizen->setChecked(true);
    Form9->wieDrucken->setCurrentIndex(1);
    Markieren({10, 11, 12, 13, 14, 15, 16});
    antworten = {TForm9::ErgebnisWeiter, QDialog::Accepted};

    MarkierteTermineDrucken1Click();
    f->hide();
    ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(QLatin1Char('\n')).toStdString();
    QString fehler;
    const std::optional<PdfInhalt> pdfText = PdfWoerter(pdf, fehler);
    ASSERT_TRUE(pdfText.has_value()) << fehler.toStdString();
    // Compares whole words, punctuation included, which is why the title is looked up as
    // "Kalender:" with its colon.
    const auto fundstellen = [&](const QString& wort) {
        std::vector<PdfWort> da;
        for (const PdfWort& w : pdfText->woerter)
            if (w.text == wort)
                da.push_back(w);
        return da;
    };
    // Every entry text stands on the page as text, once.
    const QStringList eintraege{QStringLiteral("Zahnarzt"), QStringLiteral("Müller"), QStringLiteral("Chorprobe"),
                                QStringLiteral("Geburtstag"), QStringLiteral("Anna"), QStringLiteral("Urlaub")};
    // One enclosing box per block. A new map entry starts as a null rectangle, and uniting that
    // with a word's box gives just the box, so no first case is needed.
    std::map<QString, QRectF> bloecke;
    for (const QString& wort : eintraege) {
        const auto da = fundstellen(wort);
        // No hit would mean that the text is missing or was drawn as a picture; two hits would
        // mean that it was printed twice.
        ASSERT_EQ(da.size(), 1u) << wort.toStdString();
        EXPECT_EQ(da[0].seite, 0) << wort.toStdString();
        bloecke[QStringLiteral("Tage")] |= da[0].ort;
    }
    // Title, note pad and day notes: each once, in a block of its own.
    const std::pair<const char*, QStringList> andere[] = {
        {"Titel", {QStringLiteral("Kalender:")}},
        {"Notizblock", {QStringLiteral("Milch"), QStringLiteral("Brot")}},
        {"Tagesnotizen", {QStringLiteral("Zaunfarbe"), QStringLiteral("besorgen")}},
    };
    for (const auto& [name, woerter] : andere)
        for (const QString& wort : woerter) {
            const auto da = fundstellen(wort);
            ASSERT_EQ(da.size(), 1u) << name << ": " << wort.toStdString();
            bloecke[QString::fromLatin1(name)] |= da[0].ort;
        }
    const QRectF papier(QPointF(0, 0), pdfText->seite);
    for (auto a = bloecke.begin(); a != bloecke.end(); ++a) {
        EXPECT_TRUE(papier.contains(a->second)) << a->first.toStdString() << " leaves the page";
        // Starting behind a compares each pair once and no block with itself: four blocks make six
        // pairs. Boxes that only touch at an edge do not intersect.
        for (auto b = std::next(a); b != bloecke.end(); ++b)
            EXPECT_FALSE(a->second.intersects(b->second))
                << a->first.toStdString() << " lies on " << b->first.toStdString();
    }
}

TEST_F(DruckAblauf, ExportiertesBildBleibtNachDemHintergrundbild)
{
    // A fake desktop, and a template, so the wallpaper renders.
    const auto altSetzen = HintergrundSetzen;
    // The wallpaper hooks are not among those the fixture saves, so this test keeps the old ones
    // itself.
    const auto altLesen = HintergrundLesen;
    const auto altMeldung = HintergrundMeldung;
    // Reports success without touching the real desktop of the machine that runs the tests.
    HintergrundSetzen = [](const QString&) { return desktophintergrund::SetzErgebnis{true, {}}; };
    HintergrundLesen = [] { return QString(); };
    HintergrundMeldung = [this](const QString& m) { meldungen << m; };
    QImage vorlage(160, 120, QImage::Format_RGB32);
    vorlage.fill(Qt::darkBlue);
    // The format is named explicitly, so it does not depend on the ending of the template's file
    // name.
    ASSERT_TRUE(vorlage.save(HintergrundPfad(kVorlageName), "BMP"));

    // A folder apart from the data folder, where the wallpaper's working files are.
    QTemporaryDir bilder;
    Markieren({4, 5});
    // The user saves the first picture in a folder of his own, the next one
    // under the name proposed.
    antwort = [&bilder](const QString&) { return bilder.filePath(QStringLiteral("erstes.jpg")); };
    antworten = {TForm9::ErgebnisWeiter};
    MarkierteTagealsJPGBildexportieren1Click();
    // Returns the proposal unchanged, like a user who just confirms the save dialog.
    antwort = [](const QString& vorschlag) { return vorschlag; };
    antworten = {TForm9::ErgebnisWeiter};
    MarkierteTagealsJPGBildexportieren1Click();
    ASSERT_EQ(vorschlaege.size(), 2);
    EXPECT_FALSE(IstHintergrundArbeitsdatei(vorschlaege[0]));
    // The second proposal follows the folder of the first save, although the first proposal had
    // pointed elsewhere.
    EXPECT_EQ(QFileInfo(vorschlaege[1]).absolutePath(), QFileInfo(bilder.path()).absoluteFilePath());
    const QString gespeichert = vorschlaege[1];
    const QByteArray vorher = TestdateiLesen(gespeichert);
    // TestdateiLesen gives "<fehlt>" for a missing file. Without this check the comparison after
    // the wallpaper would also hold if the picture had never been written.
    ASSERT_NE(vorher, QByteArray("<fehlt>"));

    // Rendering the wallpaper writes its own files, and the exported picture must have the same
    // bytes afterwards.
    ASSERT_TRUE(doDesktopHG()) << meldungen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TestdateiLesen(gespeichert), vorher);

    // A working file of the wallpaper is refused, and stays as it was.
    const QString arbeitsdatei = HintergrundPfad(QStringLiteral("Ausdruck.jpg"));
    // Read after the wallpaper ran and before the export tries to write to this very path, so the
    // comparison below shows whether the refusal came before any writing.
    const QByteArray streifen = TestdateiLesen(arbeitsdatei);
    antwort = [&arbeitsdatei](const QString&) { return arbeitsdatei; };
    antworten = {TForm9::ErgebnisWeiter};
    MarkierteTagealsJPGBildexportieren1Click();
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.back().contains(QStringLiteral("Arbeitsdatei"))) << meldungen.back().toStdString();
    EXPECT_EQ(TestdateiLesen(arbeitsdatei), streifen);

    HintergrundSetzen = altSetzen;
    HintergrundLesen = altLesen;
    HintergrundMeldung = altMeldung;
}

TEST_F(DruckAblauf, DruckAbgebrochenImZweitenSchritt)
{
    Markieren({4});
    // The first step is confirmed and the second cancelled. The printer choice comes after both,
    // so it must not be reached, and the preview has to be cleared on this way out too.
    antworten = {TForm9::ErgebnisWeiter, QDialog::Rejected};
    MarkierteTermineDrucken1Click();
    EXPECT_EQ(druckDialoge, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(Form9->Image1->pixmap().isNull());
}

TEST_F(DruckAblauf, TodoDruckOhneLeereLetzteSeite)
{
    // An empty note pad is the edge case: the heading still needs its page, but no second one may
    // follow.
    f->ToDo->clear();
    dxButton2Click();
    EXPECT_EQ(PdfSeitenZahl(), 1);  // the heading alone
    EXPECT_EQ(Drucker().docName(), QStringLiteral("Taviro To-do-Liste"));
}

TEST_F(DruckAblauf, MarkierteTageInDieZwischenablage)
{
    const int tag = ItemDatum(8);
    AlleTermine.append(Eintrag(TypNormal, tag + 9.25 / 24, QStringLiteral("Arzt")));
    // A multi-day entry starting at noon. Its expected line below has no time, unlike that of the
    // normal entry at 9.25 / 24, which is 09:15.
    AlleTermine.append(Eintrag(TypMehrtaegig, tag + 0.5, QStringLiteral("Urlaub")));
    // The entries were added to the list directly, so days already in the cache would not know
    // them.
    TagCache.Clear();
    Markieren({8, 9});
    MarkierteeingeblendeteTermineindieZwischenablagekopieren1Click(TextZiel::Zwischenablage);
    const QStringList zeilen = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    const QDate d = datum::ZuDatum(tag);
    // Two day headings, two entries and a rule after each day make six lines. More are allowed,
    // since the run date decides which days these are.
    ASSERT_GE(zeilen.size(), 6);
    EXPECT_TRUE(zeilen[0].startsWith(datum::FormatDatum(d) + QLatin1Char(' ')));
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral(" Tag:%1 KW:%2").arg(d.dayOfYear()).arg(d.weekNumber())));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("  09:15 Arzt")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("   Mehrtägig: Urlaub")));
    // The text ends with the rule of the last day, with no line break after it.
    EXPECT_EQ(zeilen.back(), QString(42, QLatin1Char('-')));

    // The same command with another target prints the lines instead of copying them.
    MarkierteeingeblendeteTermineindieZwischenablagekopieren1Click(TextZiel::Druck);
    EXPECT_EQ(PdfSeitenZahl(), 1);
}

TEST_F(DruckAblauf, NotizenDerMarkiertenTage)
{
    // First without any note: the user gets a message, yet the collecting file is still written,
    // so it cannot show notes from an earlier run.
    Markieren({3});
    NotizendermarkierenTage1Click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Zu den markierten Tagen wurden keine Notizen gefunden."));
    const QString datei = DatenPfad + QStringLiteral("AlleNotizen.txt");
    ASSERT_TRUE(QFile::exists(datei));  // written empty
    EXPECT_TRUE(textdatei::ZeilenLesen(datei)->isEmpty());

    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + datum::FormatIso(ItemDatum(3)) + QStringLiteral(".txt"),
                                           {QStringLiteral("Größe ändern"), QStringLiteral("zweite")}));
    NotizenNeuEinlesen();
    const QStringList zeilen = NotizendermarkierenTage1Click();
    // Comparing the whole list also shows that the first call, which found no notes, opened
    // nothing.
    EXPECT_EQ(geoeffnet, QStringList{datei});
    // A note of two lines gives eight: the rule at 0, the day's heading at 2 and the note's text
    // from 5 on.
    EXPECT_EQ(zeilen.size(), 8);
    EXPECT_EQ(zeilen[0], QString(49, QLatin1Char('_')));
    EXPECT_EQ(zeilen[2], TagesKopf(datum::ZuDatum(ItemDatum(3))));
    EXPECT_EQ(zeilen[5], QStringLiteral("Größe ändern"));
    // The umlauts in the note make this a check of the encoding as well: what is read back must
    // equal what the command returned.
    EXPECT_EQ(*textdatei::ZeilenLesen(datei), zeilen);  // no character lost
}

TEST_F(DruckAblauf, JahreslisteDruckUndDatei)
{
    ReiterTabellenEinrichten(*f);
    // The stored year 2000 is not printed; the current year takes its place. A year in brackets is
    // turned into the count of years and the year: in 2024 "Anna [1970]" becomes "Anna (54|1970)".
    AlleTermine.append(Eintrag(TypJaehrlich, datum::AusDatum(QDate(2000, 1, 5)), QStringLiteral("Anna [1970]")));
    AlleTermine.append(Eintrag(TypJaehrlich, datum::AusDatum(QDate(2000, 1, 9)), QStringLiteral("Ben")));
    AlleTermine.append(Eintrag(TypJaehrlich, datum::AusDatum(QDate(2000, 3, 2)), QStringLiteral("Cleo")));
    TabSheet3Show();
    dxButton18Click();
    EXPECT_EQ(PdfSeitenZahl(), 1);
    const int j = QDate::currentDate().year();
    const auto datei = textdatei::ZeilenLesen(DatenPfad + QStringLiteral("jTermine.txt"));
    ASSERT_TRUE(datei.has_value());
    // Month comes before day, and a blank line stands before each month's group, so January's two
    // entries stay together and March starts a new group.
    const QStringList erwartet{QString(),
                               QStringLiteral("Taviro: Jährliche Termine %1").arg(j),
                               QString(37, QLatin1Char('-')),
                               QString(),
                               QStringLiteral("01 / 05 / %1   Anna (%2|1970)").arg(j).arg(j - 1970),
                               QStringLiteral("01 / 09 / %1   Ben").arg(j),
                               QString(),
                               QStringLiteral("03 / 02 / %1   Cleo").arg(j)};
    EXPECT_EQ(*datei, erwartet);
}

TEST_F(DruckAblauf, EinrichtungVerbindetKnoepfeUndTagesmenue)
{
    TagesKontextMenue = new QMenu(f.get());
    DruckEinrichten();
    DruckEinrichten();  // a second call adds nothing twice
    struct Punkt {
        const char* name;
        QKeySequence taste;
    };
    const Punkt punkte[] = {
        {"MarkierteTermineDrucken1", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"MarkierteTagealsJPGBildexportieren1", QKeySequence(Qt::CTRL | Qt::Key_J)},
        {"MarkierteTagealsTextdrucken1", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"MarkierteeingeblendeteTermineindieZwischenablagekopieren1", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"NotizendermarkierenTage1", QKeySequence()},
    };
    for (const Punkt& p : punkte) {
        SCOPED_TRACE(p.name);
        const auto gefunden = TagesKontextMenue->findChildren<QAction*>(QString::fromLatin1(p.name));
        // Exactly one action per name, although the setup ran twice.
        ASSERT_EQ(gefunden.size(), 1);
        EXPECT_EQ(gefunden[0]->shortcut(), p.taste);
        // An action with a shortcut is also added to the list itself, as Qt matches a shortcut
        // only through a widget that holds the action. The entry without a key is in the menu
        // alone.
        EXPECT_EQ(C().actions().contains(gefunden[0]), !p.taste.isEmpty());
    }
    f->ToDo->setPlainText(QStringLiteral("eins"));
    f->dxButton2->click();
    // A button connected twice by the second setup call would print twice and give 2 here.
    EXPECT_EQ(druckDialoge, 1);
    EXPECT_EQ(PdfSeitenZahl(), 1);

    // Ctrl+T on the focused day list prints the marked days as text.
    Markieren({3});
    f->show();
    // Key shortcuts work only in the active window, so the test waits for it to be shown and then
    // activated before it sends the key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->activateWindow();
    C().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTest::keyClick(&C(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(druckDialoge, 2);
    f->hide();
    delete TagesKontextMenue;
}

TEST_F(DruckAblauf, DruckknopfSitztImNotizenKopfUndDrucktDenNotizblock)
{
    TagesKontextMenue = new QMenu(f.get());
    DruckEinrichten();
    EXPECT_EQ(f->Panel10->text(), QStringLiteral("Notizen"));
    EXPECT_EQ(f->dxButton2->parentWidget(), f->Panel10);
    EXPECT_EQ(f->dxButton2->toolTip(), QStringLiteral("Druckt die to-do-Liste aus."));
    EXPECT_EQ(f->Panel9->text(), QStringLiteral("Aufgaben"));
    // The print button belongs to the notes heading; no button in the tasks panel may carry the
    // same tooltip.
    for (const QToolButton* b : f->Panel9->findChildren<QToolButton*>())
        EXPECT_NE(b->toolTip(), f->dxButton2->toolTip()) << b->objectName().toStdString();

    f->resize(900, 700);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // A mouse click needs a visible button at a real position, which the hidden window of most
    // other tests does not offer.
    ASSERT_TRUE(f->dxButton2->isVisible());
    f->ToDo->setPlainText(QStringLiteral("Milch\nBrot"));
    QTest::mouseClick(f->dxButton2, Qt::LeftButton);
    f->hide();
    EXPECT_EQ(druckDialoge, 1);
    QString fehler;
    const std::optional<PdfInhalt> inhalt = PdfWoerter(pdf, fehler);
    ASSERT_TRUE(inhalt.has_value()) << fehler.toStdString();
    QStringList woerter;
    for (const PdfWort& w : inhalt->woerter)
        woerter << w.text;
    EXPECT_TRUE(woerter.contains(QStringLiteral("Milch"))) << woerter.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(woerter.contains(QStringLiteral("Brot")));
    // Deleting the menu takes it off its parent window, which then does not delete it a second
    // time. The global pointer is cleared so that it does not keep the old address.
    delete TagesKontextMenue;
    TagesKontextMenue = nullptr;
}

TEST(DruckBild, JpegMitQualitaet100)
{
    QTemporaryDir ordner;
    QImage bild(64, 64, QImage::Format_RGB32);
    bild.fill(QColor(200, 30, 90));
    // Two flat halves with a sharp edge at column 32. Flat colour survives JPEG almost exactly,
    // while an edge between strong colours does not.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x)
            bild.setPixel(x, y, qRgb(10, 220, 40));
    const QString pfad = ordner.filePath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(BildAlsJpegSpeichern(bild, pfad));
    QImageReader leser(pfad);
    EXPECT_EQ(leser.format(), QByteArray("jpeg"));
    // Brought to the format of the source picture, so that both are compared in the same form.
    const QImage gelesen = leser.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(gelesen.size(), bild.size());
    // Away from the colour edge the picture comes back almost unchanged.
    int groessteAbweichung = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Leaves out eight columns on each side of the edge, 24 to 39, where JPEG smears the
            // colours into each other.
            if (x >= 24 && x < 40)
                continue;
            const QRgb a = bild.pixel(x, y);
            const QRgb b = gelesen.pixel(x, y);
            // Keeps the largest difference of any single channel, so one bad pixel is enough to
            // fail the test.
            groessteAbweichung = std::max({groessteAbweichung, std::abs(qRed(a) - qRed(b)),
                                           std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(groessteAbweichung, 3);
    // The default quality makes a smaller, coarser file.
    QByteArray standard;
    // Written to memory, since only its size is needed for the comparison.
    QBuffer puffer(&standard);
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&puffer, "jpeg").write(bild));
    EXPECT_GT(QFileInfo(pfad).size(), standard.size());
    // The folder "fehlt" does not exist; saving has to report this by returning false.
    EXPECT_FALSE(BildAlsJpegSpeichern(bild, ordner.filePath(QStringLiteral("fehlt/a.jpg"))));
}

TEST(DruckText, MarkierteTageZeilenNachArtUndSchaltern)
{
    auto tag = std::make_shared<TTag>();
    const int d = datum::Tag(datum::AusDatum(QDate(2024, 3, 4)));
    tag->date = d;
    // 4 March 2024 in a leap year: 31 + 29 + 4 = 64. The heading prints the numbers stored here.
    tag->jahrestag = 64;
    tag->kalenderwoche = 10;
    // One entry of each kind. A day number without a fraction has no time to print, while d + 0.75
    // gives 18:00. The holiday and the task produce no line even with the default switches.
    tag->termine = {Eintrag(TypNormal, d, QStringLiteral("ganztags")), Eintrag(TypSerie, d + 0.75, QStringLiteral("Chor")),
                    Eintrag(TypJaehrlich, d, QStringLiteral("Geburtstag")), Eintrag(TypFeiertag, d, QStringLiteral("Fest")),
                    Eintrag(TypAufgabe, d, QStringLiteral("Aufgabe"))};
    Sichtschalter alle;
    EXPECT_EQ(MarkierteTageZeilen({tag}, alle),
              (QStringList{QStringLiteral("04.03.2024 Montag Tag:64 KW:10"), QStringLiteral("  ganztags"),
                           QStringLiteral("   Serientermin: 18:00 Chor"), QStringLiteral("   Jährlich: Geburtstag"),
                           QString(42, QLatin1Char('-'))}));
    Sichtschalter keine;
    // Turning off this one switch removes the series and yearly entries too; only the heading and
    // the rule remain.
    keine.ShowN = false;
    EXPECT_EQ(MarkierteTageZeilen({tag}, keine),
              (QStringList{QStringLiteral("04.03.2024 Montag Tag:64 KW:10"), QString(42, QLatin1Char('-'))}));
}

TEST(DruckText, JahresZeilenGruppenUndTextDruckOrte)
{
    const QStringList z = JahresDruckZeilen({{QStringLiteral("01 / 03"), QStringLiteral("a")},
                                             {QStringLiteral("01 / 04"), QStringLiteral("b")},
                                             {QStringLiteral("03 / 01"), QStringLiteral("c")}},
                                            2024);
    // A blank line comes before each new month, the first included, and the year is put behind
    // month and day: "01 / 03" becomes "01 / 03 / 2024".
    EXPECT_EQ(z, (QStringList{QString(), QStringLiteral("01 / 03 / 2024   a"), QStringLiteral("01 / 04 / 2024   b"),
                              QString(), QStringLiteral("03 / 01 / 2024   c")}));

    // H 1500: top 100, T 50, L 20: page 0 from 170, later pages from 220;
    // a page is full once the next line would start below 1350.
    const std::vector<TextDruckOrt> orte = TextDruckOrte(200, 1500, 50, 20);
    // The heading takes T and one more line on the first page: 100 + 50 + 20 = 170.
    EXPECT_EQ(orte[0].y, 170);
    int aufSeite0 = 0;
    for (const TextDruckOrt& o : orte)
        aufSeite0 += o.seite == 0 ? 1 : 0;
    EXPECT_EQ(aufSeite0, 60);  // 170 + 59 * 20 = 1350 still fits
    // The index counts from 0, so entry 60 is the 61st line and the first that no longer fits on
    // page 0.
    EXPECT_EQ(orte[60].seite, 1);
    EXPECT_EQ(orte[60].y, 220);
    // Exactly full pages are not followed by an empty one.
    EXPECT_EQ(TextDruckOrte(60, 1500, 50, 20).back().seite, 0);
    // With no lines there are no places at all, so a caller has to check for an empty result
    // before it takes the last entry.
    EXPECT_TRUE(TextDruckOrte(0, 1500, 50, 20).empty());
}

}  // namespace
