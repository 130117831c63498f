// The day notes window opened through the main window's note command, with
// a data folder of its own: what it shows, what it writes or deletes, when
// it asks, and the note mark of the day afterwards.
#include "daylist/tagesnotiz.h"
#include "dialogs/tagesnotizfenster.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "store/datenordner.h"

#include "modalhilfe.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The day behind the tests. The file name in Datei(), the date hint and the window title with its
// weekday are written out by hand, so a change here means changing those too.
const double kTag = datum::AusDatum(QDate(2015, 3, 1));  // a Sunday
const QByteArray kBom("\xEF\xBB\xBF");

// Runs aktion once the day notes window w is the shown modal window.
void WennOffen(QWidget* w, std::function<void()> aktion)
{
    // The action is copied into the inner lambda because it runs later, once the window is modal,
    // when this call has already returned.
    modaltest::BeiModal<QWidget>(QStringLiteral("Tagesnotiz"), [aktion](QWidget*) { aktion(); }, w);
}

// Points the program's global state (DatenPfad, AlleTermine, NotizDateien, Form7) at a temporary
// folder and a fresh window for each test. Messages and questions go into lists through the
// window's hooks, so a test can count them and no box waits for an answer.
struct Notizfenster : ::testing::Test {
    QTemporaryDir daten;
    // Initialised when the fixture is constructed, which is before SetUp overwrites DatenPfad;
    // TearDown restores it from here.
    QString altDaten = DatenPfad;
    QStringList meldungen;
    QStringList fragen;
    // The Frage hook reads this at the moment of asking, so a test may set it after SetUp or
    // change it for each case of a loop.
    TForm7::Antwort antwort = TForm7::Antwort::Nein;

    void SetUp() override
    {
        ASSERT_TRUE(daten.isValid());
        // Datei() appends the bare file name to this path, so the separator at the end is needed.
        DatenPfad = daten.path() + QLatin1Char('/');
        AlleTermine.clear();
        NotizDateien.clear();
        TagCacheNeu();
        Form7 = new TForm7;
        Form7->Meldung = [this](const QString& m) { meldungen << m; };
        Form7->Frage = [this](const QString& f) {
            fragen << f;
            return antwort;
        };
        Form7->DruckerWaehlen = [](QPrinter&) {
            ADD_FAILURE() << "tests never print";
            return false;
        };
    }
    void TearDown() override
    {
        delete Form7;
        Form7 = nullptr;
        NotizDateien.clear();
        TagCacheNeu();
        DatenPfad = altDaten;
    }

    QString Datei() const { return DatenPfad + QStringLiteral("2015-03-01.txt"); }
    QByteArray Inhalt() const
    {
        // A missing file and an empty one both give an empty array; tests that care about the
        // difference ask QFile::exists as well.
        QFile f(Datei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Schreiben(const QByteArray& bytes) const
    {
        // WriteOnly truncates the old content, and the destructor closes the file, so the bytes
        // are on disk when the helper returns.
        QFile f(Datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Opens the note of the day through the main window's command; aktion
    // runs while the window is open and must close it.
    TagPtr Oeffnen(std::function<void()> aktion)
    {
        // The action has to be registered before the command runs, because OpenTagesNotiz returns
        // only after the window has closed. The day is handed back so that tests can check the
        // very object the command received beside the one GetTag delivers afterwards.
        const TagPtr tag = GetTag(kTag);
        WennOffen(Form7, std::move(aktion));
        OpenTagesNotiz(tag);
        EXPECT_FALSE(Form7->isVisible());
        return tag;
    }
    // Types text at the caret (QTest types ASCII only; other characters
    // arrive as an input method would insert them).
    static void Tippen(const QString& text)
    {
        // Works on single UTF-16 units: in "Grüße €" the G, r, e and the space are typed as keys,
        // while ü, ß and € are inserted.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClicks(Form7->Memo1, QString(c));
            else
                Form7->Memo1->insertPlainText(QString(c));
        }
    }
    static void Taste(int key, Qt::KeyboardModifiers mods = {})
    {
        // Keys go to the text field and not to the window, so Esc, Ctrl+S and Ctrl+Enter are
        // tested where the user's focus is while writing.
        QTest::keyClick(Form7->Memo1, Qt::Key(key), mods);
    }
};

TEST_F(Notizfenster, TagOhneNotizZeigtLeerenTextUndSchreibtNichts)
{
    const TagPtr tag = Oeffnen([] {
        EXPECT_EQ(Form7->windowTitle(), QStringLiteral("Notizen zum Sonntag, 01.03.2015"));
        EXPECT_EQ(HintVon(Form7), QStringLiteral("2015-03-01"));
        EXPECT_TRUE(Form7->Memo1->toPlainText().isEmpty());
        EXPECT_FALSE(Form7->NotizGeaendert);
        Taste(Qt::Key_Escape);
    });
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_FALSE(QFile::exists(Datei()));
    EXPECT_FALSE(tag->notizfileavailable);
    EXPECT_FALSE(GetTag(kTag)->notizfileavailable);
}

TEST_F(Notizfenster, OkSchreibtUtf8MitBomUndSetztDieMarke)
{
    // Ctrl+S has to save and also close the window, since nothing else in this action closes it.
    const TagPtr tag = Oeffnen([] {
        Tippen(QStringLiteral("Zahnarzt"));
        Taste(Qt::Key_Return);
        Tippen(QStringLiteral("Grüße €"));
        Taste(Qt::Key_S, Qt::ControlModifier);
    });
    // No Return follows the €, yet the file ends in CR LF: saving terminates the last line. The
    // literal is split before "e" because \x9F followed directly by e would be read as one longer
    // hex escape.
    EXPECT_EQ(Inhalt(), kBom + QByteArray("Zahnarzt\r\nGr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\r\n"));
    EXPECT_TRUE(NotizDateien.contains(QStringLiteral("2015-03-01.txt")));
    EXPECT_TRUE(tag->notizfileavailable);
    EXPECT_TRUE(GetTag(kTag)->notizfileavailable);
    EXPECT_TRUE(fragen.isEmpty());

    // Opened again, the note shows as written; Ctrl+Enter saves it unchanged.
    Oeffnen([] {
        EXPECT_EQ(Form7->Memo1->toPlainText(), QStringLiteral("Zahnarzt\nGrüße €\n"));
        EXPECT_EQ(Form7->Memo1->textCursor().position(), Form7->Memo1->toPlainText().size());
        Taste(Qt::Key_Return, Qt::ControlModifier);
    });
    // The loaded text already ends in a line break, so saving adds no second one and the bytes
    // stay the same however often the note is saved.
    EXPECT_EQ(Inhalt(), kBom + QByteArray("Zahnarzt\r\nGr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\r\n"));
}

TEST_F(Notizfenster, LeereNotizLoeschtDieDateiUndDieMarke)
{
    struct Fall {
        const char* name;
        std::function<void()> leeren;
    };
    const Fall faelle[] = {
        {"emptied and Ok", [] {
             Form7->Memo1->selectAll();
             Taste(Qt::Key_Delete);
             QTest::mouseClick(Form7->dxButton1, Qt::LeftButton);
         }},
        {"Löschen", [] { QTest::mouseClick(Form7->dxButton4, Qt::LeftButton); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A file from an older installation: Windows-1252, no mark.
        Schreiben("Gr\xFC\xDF" "e\r\n");
        // The file was written behind the program's back. The folder must be read again and the
        // day cache renewed before GetTag shows the mark; the second case needs this too, as the
        // first one removed file and mark.
        NotizDateien.clear();
        NotizDateienEinlesen(DatenPfad);
        TagCacheNeu();
        ASSERT_TRUE(GetTag(kTag)->notizfileavailable);
        const TagPtr tag = Oeffnen([&] {
            EXPECT_EQ(Form7->Memo1->toPlainText(), QStringLiteral("Grüße\n"));
            f.leeren();
        });
        EXPECT_FALSE(QFile::exists(Datei()));
        EXPECT_FALSE(NotizDateien.contains(QStringLiteral("2015-03-01.txt")));
        EXPECT_FALSE(tag->notizfileavailable);
        EXPECT_FALSE(GetTag(kTag)->notizfileavailable);
    }
}

TEST_F(Notizfenster, NurZeilenumbruecheSindEineNotiz)
{
    Oeffnen([] {
        // One Return makes the text "\n", which is not empty, so the file is written and not
        // deleted. It already ends in a break and therefore becomes a single CR LF after the BOM.
        Taste(Qt::Key_Return);
        QTest::mouseClick(Form7->dxButton1, Qt::LeftButton);
    });
    EXPECT_EQ(Inhalt(), kBom + QByteArray("\r\n"));
    Oeffnen([] {
        EXPECT_EQ(Form7->Memo1->toPlainText(), QStringLiteral("\n"));
        QTest::mouseClick(Form7->dxButton1, Qt::LeftButton);
    });
    EXPECT_EQ(Inhalt(), kBom + QByteArray("\r\n"));
}

TEST_F(Notizfenster, SchliessenFragtNurNachAenderungen)
{
    using A = TForm7::Antwort;
    struct Fall {
        const char* name;
        std::function<void()> bearbeiten;
        std::function<void()> schliessen;
        A antwort;
        bool gefragt;
        QByteArray danach;  // file content afterwards
    };
    const QByteArray alt = kBom + QByteArray("alt\r\n");
    const auto anhaengen = [] { Tippen(QStringLiteral("!")); };
    const auto esc = [] { Taste(Qt::Key_Escape); };
    const auto kreuz = [] { Form7->close(); };
    const auto abbrechen = [] { QTest::mouseClick(Form7->dxButton2, Qt::LeftButton); };
    // Cases that must not ask carry the answer Ja, so a question asked by mistake after a change
    // would also alter the file. In the close box case "alt\r\n" loads as "alt\n" with the caret
    // at the end; the "!" thus forms a second line, which gets its own CR LF on saving.
    const Fall faelle[] = {
        {"unchanged, Esc", [] {}, esc, A::Ja, false, alt},
        {"changed, Esc, No", anhaengen, esc, A::Nein, true, alt},
        {"changed, close box, Yes", anhaengen, kreuz, A::Ja, true, kBom + QByteArray("alt\r\n!\r\n")},
        {"changed, Abbrechen", anhaengen, abbrechen, A::Ja, false, alt},
        // Nothing to keep in an emptied note: the file stays as it was.
        {"emptied, Esc", [] { Form7->Memo1->clear(); }, esc, A::Ja, false, alt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // File and question list are reset for each case, because the fixture is set up only once
        // for the whole loop.
        Schreiben(alt);
        fragen.clear();
        antwort = f.antwort;
        Oeffnen([&] {
            f.bearbeiten();
            f.schliessen();
        });
        EXPECT_EQ(!fragen.isEmpty(), f.gefragt);
        if (f.gefragt) {
            EXPECT_EQ(fragen.value(0), QStringLiteral("Möchten Sie die Änderungen der Notiz speichern?"));
        }
        EXPECT_EQ(Inhalt(), f.danach);
    }
}

TEST_F(Notizfenster, UnbeantworteteFrageLaesstDasFensterOffen)
{
    antwort = TForm7::Antwort::Offen;
    Oeffnen([this] {
        Tippen(QStringLiteral("neu"));
        Taste(Qt::Key_Escape);
        EXPECT_EQ(fragen.size(), 1);
        EXPECT_TRUE(Form7->isVisible());
        EXPECT_TRUE(Form7->NotizGeaendert);
        // Abbrechen closes without asking, so the window can be left even though the question
        // stays unanswered.
        QTest::mouseClick(Form7->dxButton2, Qt::LeftButton);
    });
    EXPECT_FALSE(QFile::exists(Datei()));
}

TEST_F(Notizfenster, FrageboxNurMitJaUndNein)
{
    struct Fall {
        const char* name;
        std::function<void(QMessageBox*)> antworten;
        TForm7::Antwort erwartet;
    };
    // Searches by the visible text, which also pins the German labels. If none matches, the first
    // button is returned so that the case can go on after the recorded failure.
    const auto knopf = [](QMessageBox* box, const QString& text) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return box->buttons().value(0);
    };
    const Fall faelle[] = {
        {"Ja", [&](QMessageBox* b) { knopf(b, QStringLiteral("Ja"))->click(); }, TForm7::Antwort::Ja},
        {"Nein", [&](QMessageBox* b) { knopf(b, QStringLiteral("Nein"))->click(); }, TForm7::Antwort::Nein},
        // Esc must not count as "Nein": the changes would be lost.
        {"Esc", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, TForm7::Antwort::Offen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        modaltest::BeiModal<QMessageBox>(QStringLiteral("Speichern-Frage"), [&](QMessageBox* box) {
            EXPECT_EQ(box->buttons().size(), 2);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            f.antworten(box);
            // SpeichernFragen returns only when its box is closed; a box still open after the
            // answer would block the test.
            if (box->isVisible())
                box->done(0);
        });
        EXPECT_EQ(TForm7::SpeichernFragen(nullptr, QStringLiteral("Frage?")), f.erwartet);
    }
}

TEST_F(Notizfenster, SchreibfehlerMeldetUndLaesstDasFensterOffen)
{
    // A folder in the note file's place: neither writing nor deleting works.
    ASSERT_TRUE(QDir(DatenPfad).mkdir(QStringLiteral("2015-03-01.txt")));
    // The window is run directly, because OpenTagesNotiz does not open it for a note it can't
    // read. The hint that names the note's day must then be set by hand.
    HintSetzen(Form7, QStringLiteral("2015-03-01"));
    WennOffen(Form7, [this] {
        Tippen(QStringLiteral("Text"));
        QTest::mouseClick(Form7->dxButton1, Qt::LeftButton);
        EXPECT_TRUE(Form7->isVisible());
        EXPECT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(Form7->NotizGeaendert);
        // An emptied text takes the deleting path on Ok, so the second message comes from the
        // failed deletion and the first from the failed writing.
        Form7->Memo1->clear();
        QTest::mouseClick(Form7->dxButton1, Qt::LeftButton);
        EXPECT_TRUE(Form7->isVisible());
        EXPECT_EQ(meldungen.size(), 2);
        QTest::mouseClick(Form7->dxButton2, Qt::LeftButton);
    });
    Form7->exec();
    EXPECT_TRUE(QFileInfo(Datei()).isDir());
}

TEST_F(Notizfenster, UnlesbareNotizWirdNichtGeoeffnet)
{
    ASSERT_TRUE(QDir(DatenPfad).mkdir(QStringLiteral("2015-03-01.txt")));
    NotizDateienEinlesen(DatenPfad);
    // Called without Oeffnen, whose action would wait for a window that never appears.
    OpenTagesNotiz(GetTag(kTag));
    EXPECT_FALSE(Form7->isVisible());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("2015-03-01.txt")));
}

// A day note that is UTF-8 apart from one bad byte opens with its umlauts;
// the user is told, and saving writes UTF-8 again.
TEST_F(Notizfenster, EinSchlechtesByteLaesstDieUmlauteHeil)
{
    // C3 A4 is a valid ä, while 81 stands alone and is invalid in UTF-8. It is shown as U+FFFD and
    // saved as EF BF BD, whereas the rest of the text keeps its UTF-8 reading.
    Schreiben("K\xC3\xA4se \x81 holen\r\n");
    NotizDateienEinlesen(DatenPfad);
    Oeffnen([] {
        EXPECT_EQ(Form7->Memo1->toPlainText(), QStringLiteral("Käse \uFFFD holen\n"));
        Taste(Qt::Key_End, Qt::ControlModifier);
        Tippen(QStringLiteral("Brot"));
        Taste(Qt::Key_S, Qt::ControlModifier);
    });
    // Exactly one message for opening and saving together: the saved text is valid UTF-8 and gives
    // no further cause.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("2015-03-01.txt"))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("ungültige Bytes (Anzahl: 1)"))) << meldungen[0].toStdString();
    EXPECT_EQ(Inhalt(), kBom + QByteArray("K\xC3\xA4se \xEF\xBF\xBD holen\r\nBrot\r\n"));
}

TEST_F(Notizfenster, OhneTagGeschiehtNichts)
{
    OpenTagesNotiz(nullptr);
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_TRUE(meldungen.isEmpty());
}

}  // namespace
