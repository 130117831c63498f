// The help window over a data folder and a program folder of its own: the
// user's page (first-run lines, saving only after a change, formatting kept,
// a file that cannot be read), missing help files, the shipped pages, the
// kept page choice, printing and the online help.
#include "app/tastenkuerzel.h"
#include "dialogs/einstellungsaktionen.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/hilfefenster.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "platform/ui/rtf.h"
#include "store/datenordner.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test on this fixture gets two fresh temporary folders, and the global paths DatenPfad and
// AppPfad point at them while it runs, so windows made by Neu() read and write nothing of the
// user's. Messages from the window land in meldungen, where a test can count them. The settings
// store outlives the single window, which lets a second window in the same test find what the
// first one kept.
struct Hilfefenster : ::testing::Test {
    QTemporaryDir daten;
    QTemporaryDir programm;
    // Copied when the fixture is constructed, before SetUp changes the globals. TearDown also runs
    // after a failed assertion in SetUp and then still puts the right values back.
    QString altDaten = DatenPfad;
    QString altApp = AppPfad;
    IniSpeicher speicher;
    QStringList meldungen;

    void SetUp() override
    {
        ASSERT_TRUE(daten.isValid());
        ASSERT_TRUE(programm.isValid());
        // The slash belongs to the value: file names are appended to these paths directly, as in
        // AppPfad + "Hilfe.rtf".
        DatenPfad = daten.path() + QLatin1Char('/');
        AppPfad = programm.path() + QLatin1Char('/');
        ASSERT_TRUE(speicher.DateiSetzen(daten.filePath(QStringLiteral("settings41.ini"))));
    }
    void TearDown() override
    {
        DatenPfad = altDaten;
        AppPfad = altApp;
    }

    // The pages are already filled when the constructor returns, so a test that needs other paths
    // or files at that point sets them up before calling this. The callback holds the fixture's
    // address; the window must not outlive the test.
    std::unique_ptr<TForm6> Neu()
    {
        auto f = std::make_unique<TForm6>(&speicher);
        f->Meldung = [this](const QString& m) { meldungen << m; };
        // A test that prints replaces this callback; in the others, reaching it is a failure, and
        // false ends the printing as a cancelled dialog would.
        f->DruckerWaehlen = [](QPrinter&) {
            ADD_FAILURE() << "no printer dialog in this test";
            return false;
        };
        return f;
    }
    // Shows the window as the main window does and closes it by Esc.
    static void ZeigenUndSchliessen(TForm6& f, const std::function<void()>& dazwischen = {})
    {
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        // The default argument is an empty function, which tests as false, so a plain show and
        // close needs no callback.
        if (dazwischen)
            dazwischen();
        QTest::keyClick(&f, Qt::Key_Escape);
        // A fatal assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_FALSE(f.isVisible());
    }
    QString Datei() const { return daten.filePath(QStringLiteral("MeineHilfe.txt")); }
};

// Types text as key presses carrying the characters (any script).
void Tippen(QWidget* w, const QString& text)
{
    // The key code is the same for every character, because the edit field inserts the event's
    // text and not its key. A character outside the basic plane would arrive as two events, one
    // for each UTF-16 unit.
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &los);
    }
}

// One entry for each paragraph. An empty document still has one block and gives a list with one
// empty string, not an empty list.
QStringList Absaetze(const QTextDocument& doc)
{
    QStringList aus;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        aus << b.text();
    return aus;
}

}  // namespace

TEST_F(Hilfefenster, OhneDateiDieVorgabeUndOhneAenderungKeineDatei)
{
    auto f = Neu();
    EXPECT_EQ(Absaetze(*f->Memo6->document()), datenordner::MeineHilfeVorgabe());
    EXPECT_EQ(TagVon(f->Memo6), 0);
    EXPECT_FALSE(f->Memo6->isReadOnly());
    ZeigenUndSchliessen(*f);
    EXPECT_FALSE(QFile::exists(Datei())) << "closing without editing writes nothing";
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Hilfefenster, ErstlaufDateiZeigtDieSiebenZeilenUndBleibtUnberuehrt)
{
    datenordner::NeuenOrdnerFuellen();
    QFile datei(Datei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // The raw bytes are compared, so saving the same seven lines in another format would show up
    // too.
    const QByteArray vorher = datei.readAll();
    datei.close();
    auto f = Neu();
    EXPECT_EQ(Absaetze(*f->Memo6->document()), datenordner::MeineHilfeVorgabe());
    ZeigenUndSchliessen(*f);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), vorher);
}

TEST_F(Hilfefenster, BearbeitenSpeichertMitFormatierung)
{
    {
        auto f = Neu();
        ZeigenUndSchliessen(*f, [&] {
            // A widget on a hidden tab cannot take the focus, so the user's page, the last of
            // four, is brought to the front first.
            f->PageControl1->setCurrentIndex(3);
            f->Memo6->setFocus();
            // Puts the typed text behind the last default line, which is where the expected list
            // below appends it.
            f->Memo6->moveCursor(QTextCursor::End);
            Tippen(f->Memo6, QStringLiteral(" Grüße "));
            // Ctrl+B switches bold on for what is typed next.
            QTest::keyClick(f->Memo6, Qt::Key_B, Qt::ControlModifier);
            Tippen(f->Memo6, QStringLiteral("fett"));
            // The tag is 0 while the page is as read and 19 once it has been edited.
            EXPECT_EQ(TagVon(f->Memo6), 19);
        });
        ASSERT_TRUE(QFile::exists(Datei()));
    }
    QFile datei(Datei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf::IstRtf(datei.readAll())) << "the page is kept as rich text";

    // The first window is already destroyed here, so the text and its bold part can only come from
    // the file.
    auto f = Neu();
    QStringList erwartet = datenordner::MeineHilfeVorgabe();
    erwartet.last() += QStringLiteral(" Grüße fett");
    EXPECT_EQ(Absaetze(*f->Memo6->document()), erwartet);
    EXPECT_EQ(TagVon(f->Memo6), 0);
    const QTextBlock letzter = f->Memo6->document()->lastBlock();
    bool fettGefunden = false;
    // A fragment is a run of characters with one format. Had bold started one character early, the
    // run would be " fett" and the comparison would fail.
    for (auto it = letzter.begin(); !it.atEnd(); ++it) {
        const bool fett = it.fragment().charFormat().fontWeight() >= QFont::DemiBold;
        EXPECT_EQ(fett, it.fragment().text() == QLatin1String("fett")) << it.fragment().text().toStdString();
        fettGefunden = fettGefunden || fett;
    }
    // The loop alone would pass if bold were lost: a single plain run ending in "fett" is neither
    // bold nor equal to "fett".
    EXPECT_TRUE(fettGefunden);
}

TEST_F(Hilfefenster, GeaendertBleibtGeaendertUndSpeichertBeiJedemSchliessen)
{
    auto f = Neu();
    ZeigenUndSchliessen(*f, [&] { Tippen(f->Memo6, QStringLiteral("x")); });
    // With the file gone, only a new save can bring it back. The second round types nothing, so
    // saving must not have reset the changed state.
    ASSERT_TRUE(QFile::remove(Datei()));
    ZeigenUndSchliessen(*f);
    EXPECT_TRUE(QFile::exists(Datei()));
}

TEST_F(Hilfefenster, UnveraendertWirdDieDateiBeimZeigenNeuGelesen)
{
    auto f = Neu();
    // The file appears after the window was made (a takeover of older data).
    ASSERT_TRUE(textdatei::ZeilenSchreiben(Datei(), {QStringLiteral("übernommen")}));
    // The window was built while the file was missing and held the default lines; the new text
    // shows that an unedited page is read again on showing.
    ZeigenUndSchliessen(*f, [&] { EXPECT_EQ(f->Memo6->toPlainText(), QStringLiteral("übernommen")); });
    QFile datei(Datei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_FALSE(rtf::IstRtf(datei.readAll())) << "not written again";
}

TEST_F(Hilfefenster, UnlesbareDateiWirdNieUeberschrieben)
{
    // A folder in the file's place cannot be read as a file.
    ASSERT_TRUE(QDir(daten.path()).mkdir(QStringLiteral("MeineHilfe.txt")));
    auto f = Neu();
    EXPECT_TRUE(f->Memo6->isReadOnly());
    EXPECT_EQ(f->Memo6->toPlainText(), HilfedateiFehltText(Datei()));
    // The page is read-only, so the typed character changes nothing and closing has nothing to
    // save. No message is expected either.
    ZeigenUndSchliessen(*f, [&] { Tippen(f->Memo6, QStringLiteral("x")); });
    EXPECT_TRUE(QFileInfo(Datei()).isDir());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Hilfefenster, SpeicherfehlerWirdGemeldet)
{
    auto f = Neu();
    // Moved only after the window exists, into a folder that is not there, so that writing the
    // page on close fails.
    DatenPfad = daten.filePath(QStringLiteral("fehlt/"));
    ZeigenUndSchliessen(*f, [&] { Tippen(f->Memo6, QStringLiteral("x")); });
    // Fatal, because the next line reads the first entry. Exactly one message is expected for one
    // failed save.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("MeineHilfe.txt"))) << meldungen[0].toStdString();
}

TEST_F(Hilfefenster, FehlendeHilfedateienGebenEineLeereSeiteMitHinweis)
{
    auto f = Neu();
    const std::pair<QTextEdit*, const char*> seiten[] = {
        {f->Memo1, "Hilfe.rtf"}, {f->Memo2, "Tipps.rtf"}, {f->Memo3, "Tastenkombinationen.rtf"}};
    for (const auto& [feld, name] : seiten) {
        // The program folder of the fixture is empty, so each page has to show the hint with the
        // full path of its own file.
        EXPECT_EQ(feld->toPlainText(), HilfedateiFehltText(AppPfad + QString::fromLatin1(name))) << name;
        EXPECT_TRUE(feld->isReadOnly());
    }
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Hilfefenster, MitgelieferteSeitenPassenZuDenTasten)
{
    // Has to come before Neu(), since the pages are read during construction. TearDown restores
    // the path.
    AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    auto f = Neu();
    const std::pair<QTextEdit*, QString> seiten[] = {{f->Memo1, QStringLiteral("Taviro – Hilfe")},
                                                     {f->Memo2, QStringLiteral("Tipps")},
                                                     {f->Memo3, QStringLiteral("Tastenkombinationen")}};
    for (const auto& [feld, titel] : seiten) {
        EXPECT_EQ(feld->document()->firstBlock().text(), titel);
        EXPECT_FALSE(feld->toPlainText().contains(QStringLiteral("Hilfedatei")));
    }
    // Every function key of the main window is on the shortcut page, and
    // no key is listed there that does nothing.
    const QString tasten = f->Memo3->toPlainText();
    for (int n = 1; n <= 12; ++n) {
        // The key codes F1 to F12 are consecutive, so n = 12 gives Key_F1 + 11, which is F12. Only
        // the key without modifiers is asked for.
        const bool belegt = !TasteAuswerten(Qt::Key_F1 + n - 1, Qt::NoModifier, {}).aktionen.empty();
        // The characters around the name are checked so that F1 is not found inside F12, and a
        // combination such as "Strg+F1" does not count as the plain key.
        const bool genannt =
            tasten.contains(QRegularExpression(QStringLiteral("(^|[^A-Za-z0-9+])F%1([^0-9]|$)").arg(n)));
        // Equality covers both directions: a key in use but not listed fails, and so does a listed
        // key without an action.
        EXPECT_EQ(genannt, belegt) << "F" << n;
    }
}

// The pages name the controls as they are: the year overview jumps on a
// double click, the calendar files are under "Kalenderdateien...".
TEST_F(Hilfefenster, MitgelieferteSeitenNennenDieBedienungWieSieIst)
{
    AppPfad = QStringLiteral(TAVIRO_PROGRAMMORDNER "/");
    auto f = Neu();
    const QString tipps = f->Memo2->toPlainText();
    EXPECT_TRUE(tipps.contains(QStringLiteral("ein Doppelklick auf einen Tag springt in der Tagesliste dorthin")));
    EXPECT_FALSE(tipps.contains(QStringLiteral("ein Klick auf einen Tag springt")));
    const QString hilfe = f->Memo1->toPlainText();
    EXPECT_TRUE(hilfe.contains(QStringLiteral("„Kalenderdateien...“ lassen sich außerdem Kalenderdateien im iCalendar-")));
    EXPECT_FALSE(hilfe.contains(QStringLiteral("„Mehr...“")));
}

TEST_F(Hilfefenster, GewaehlteSeiteBleibtErhalten)
{
    {
        auto f = Neu();
        ZeigenUndSchliessen(*f, [&] { f->PageControl1->setCurrentIndex(2); });
    }
    // The default -1 is no page number, so a value that was never stored cannot pass for a stored
    // one.
    EXPECT_EQ(speicher.Zahl(QStringLiteral("Form6\\PageControl1_TabIndex"), -1), 2);
    auto f = Neu();
    EXPECT_EQ(f->PageControl1->currentIndex(), 0) << "read when first shown";
    f->show();
    EXPECT_EQ(f->PageControl1->currentIndex(), 2);
    f->hide();

    speicher.ZahlSetzen(QStringLiteral("Form6\\PageControl1_TabIndex"), 9);
    auto g = Neu();
    g->show();
    // The pages are numbered 0 to 3, so the stored 9 becomes 3.
    EXPECT_EQ(g->PageControl1->currentIndex(), 3) << "an out-of-range value is clamped";
    g->hide();
}

TEST(Hilfedruck, TitelUndDruckbereich)
{
    const std::pair<int, const char*> titel[] = {
        {0, "Taviro-Hilfe"}, {1, "Taviro-Tipps"}, {2, "Taviro-Tastenkombinationen"}, {3, "Taviro-Meine Hilfe"}};
    for (const auto& [seite, name] : titel)
        EXPECT_EQ(TForm6::DruckTitel(seite), QString::fromUtf8(name)) << seite;

    // One inch left, top and bottom, three quarters of an inch right.
    EXPECT_EQ(TForm6::DruckBereich(QSize(4960, 7016), 600, 600), QRect(600, 600, 4960 - 450 - 600, 7016 - 1200));
    // Different resolutions across and down reveal swapped axes: the left margin is 100 and the
    // right one 75, leaving a width of 675, while top and bottom take 50 each and leave a height
    // of 1000.
    EXPECT_EQ(TForm6::DruckBereich(QSize(850, 1100), 100, 50), QRect(100, 50, 850 - 75 - 100, 1100 - 100));
}

TEST_F(Hilfefenster, DruckenDerEigenenSeite)
{
    auto f = Neu();
    const QString pdf = daten.filePath(QStringLiteral("seite.pdf"));
    QPrinter* benutzt = nullptr;
    f->DruckerWaehlen = [&](QPrinter& p) {
        // The address is used again after the click, so the printer handed over has to live longer
        // than the print call.
        benutzt = &p;
        // Printing into a PDF file needs no printer on the machine and leaves something to check.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    f->PageControl1->setCurrentIndex(3);
    f->BitBtn1->click();
    ASSERT_NE(benutzt, nullptr);
    EXPECT_EQ(benutzt->docName(), QStringLiteral("Taviro-Meine Hilfe"));
    // The size of a missing file is 0, so this also proves that the file was written.
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // Cancelling the dialog prints nothing.
    ASSERT_TRUE(QFile::remove(pdf));
    f->DruckerWaehlen = [](QPrinter&) { return false; };
    f->BitBtn1->click();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(Hilfefenster, OnlineHilfeUeberHttps)
{
    QList<QUrl> geoeffnet;
    QStringList hinweise;
    // Both callbacks are globals, and their replacements refer to local variables of this test.
    // They are put back before the first fatal assertion, which could otherwise leave the test
    // with them still installed.
    const auto altOeffnen = AdresseOeffnen;
    const auto altMeldung = AktionenMeldung;
    AdresseOeffnen = [&](const QUrl& u) {
        geoeffnet << u;
        return true;
    };
    AktionenMeldung = [&](const QString& m) { hinweise << m; };
    auto f = Neu();

    // Without the settings window there is no server to go to.
    f->BitBtn2->click();
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(hinweise.size(), 1);

    // The click looks the host up through this global. The window has no parent, so the test
    // deletes it and clears the pointer for the tests that follow.
    Form3 = new TForm3(nullptr);
    Form3->ServerHostSSL->setText(QStringLiteral("kalender.example.org"));
    f->BitBtn2->click();
    delete Form3;
    Form3 = nullptr;
    AdresseOeffnen = altOeffnen;
    AktionenMeldung = altMeldung;
    // The list covers both clicks: the first added nothing, the second exactly one address.
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].toString(), QStringLiteral("https://kalender.example.org/OnlineHilfe/Windows/"));
}
