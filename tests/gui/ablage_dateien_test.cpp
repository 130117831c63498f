// Files dropped on the main window: holiday files go into the data folder
// and are offered at once, exchange files go through the import window,
// everything else is left alone.
#include "app/dateiablage.h"
#include "app/hauptfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "exchange/ui/austauschfenster.h"
#include "model/feiertage.h"
#include "model/stringtabelle.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include "dateihilfe.h"
#include "fensterheim.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A holiday grid: row 0 names the regions from column 5 on, one holiday row.
QByteArray Feiertagsdatei(const QStringList& regionen)
{
    // The five fixed columns come before the regions, so a file with two regions has 5 + 2 = 7
    // columns and one with three has 8. The replace test tells its two files apart by this count.
    QStringList kopf{QStringLiteral("Name"), QStringLiteral("Datum"), QStringLiteral("Wochentag"),
                     QStringLiteral("Versatz"), QStringLiteral("Hinweis")};
    QStringList tag{QStringLiteral("Testtag"), QStringLiteral("01.05"), QStringLiteral("0"), QStringLiteral("0"),
                    QString()};
    // Both rows grow together, so the header and the holiday row keep the same number of cells
    // whatever the number of regions, even none.
    for (const QString& r : regionen) {
        kopf << r;
        tag << QStringLiteral("1");
    }
    // Cells are separated by a NUL character and each row, the last one included, ends with byte
    // 1. The pieces are joined as QString and QByteArray throughout, because a plain C string
    // would end at the first NUL.
    return kopf.join(QChar(0)).toUtf8() + '\x01' + tag.join(QChar(0)).toUtf8() + '\x01';
}

// A missing or unreadable file gives the same empty result as an empty one. Comparisons before and
// after a drop therefore also work when the file did not exist at first.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the texts in list order, so a comparison with a QStringList checks the order and the
// number of entries as well.
QStringList Eintraege(const QComboBox& box)
{
    QStringList s;
    for (int i = 0; i < box.count(); ++i)
        s << box.itemText(i);
    return s;
}

// Puts the drop handling between a source folder of its own and the data folder, and replaces its
// questions and messages by recorders. Tests queue replies in antworten and read what was asked or
// shown from fragen, meldungen and infos.
struct Ablage : Fensterheim {
    QTemporaryDir quelle;
    TForm5* form5 = nullptr;

    void SetUp() override
    {
        Fensterheim::SetUp();
        // Has to come before the assignments below, while the three hooks still hold their
        // previous values.
        Bewahren(AblageFrage, AblageMeldung, AblageInformation);
        HauptfensterBauen();
        Bauen(Form3, nullptr);
        form5 = Bauen(Form5);
        // Each chained assignment gives the drop handling and the import window the same kind of
        // recorder. A question therefore lands in fragen whichever of the two asks it, and a test
        // can count the questions of a whole drop.
        AblageFrage = form5->Frage = Fragen();
        AblageMeldung = form5->Meldung = Melden();
        AblageInformation = form5->Information = Informieren();
        // The import window's replace question is answered with Nein here without being recorded,
        // so it never counts in fragen.
        form5->ErsetzenFragen = [](const TTermin&, const TTermin&) { return ErsetzenAntwort::Nein; };
        // Comes last, after the windows and the hooks have been set up.
        DateiablageEinrichten();
    }

    // Writes into the source folder, not the data folder, and returns the full path to drop. A
    // subfolder named in the file name is created beforehand by the test that uses one.
    QString Datei(const QString& name, const QByteArray& inhalt) { return TestdateiIn(quelle.path(), name, inhalt); }

    // The change handler is called by hand because Qt sends no index change when the same entry is
    // chosen again, and the region list has to be filled in that case too. An unknown name gives
    // index -1, which clears the choice.
    void LandWaehlen(const QString& name)
    {
        Form3->FeiertagLand->setCurrentIndex(Form3->FeiertagLand->findText(name));
        Form3->FeiertagLandChange();
    }
};

// If the file cannot be read this is empty, and the import test then fails on its expected three
// entries rather than here.
QByteArray Golden()
{
    return Inhalt(QStringLiteral(TAVIRO_TESTDATEN "/exchange/drei_termine.tav6"));
}

}  // namespace

// No answer is queued, yet the file is copied: with antworten empty the recorder replies with yes.
// Other tests rely on this for drops that only prepare the scene.
TEST_F(Ablage, FeiertagsdateiWirdKopiertUndSofortAngeboten)
{
    const QByteArray inhalt = Feiertagsdatei({QStringLiteral("Nord"), QStringLiteral("Süd")});
    const QString pfad = Datei(QStringLiteral("Testland.HOL"), inhalt);  // capital suffix counts too

    JvDragDrop1Drop({pfad});

    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen[0], QStringLiteral("Wollen Sie die Feiertagsdatei \"%1\" wirklich integrieren?").arg(pfad));
    // Compares the bytes, so the NUL and row marks must survive the copy, and the target keeps the
    // capital suffix of the source. The choice list below shows the name without its suffix.
    EXPECT_EQ(Inhalt(DatenPfad + QStringLiteral("Testland.HOL")), inhalt);
    EXPECT_TRUE(Eintraege(*Form3->FeiertagLand).contains(QStringLiteral("Testland")));
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Feiertage integriert.")));
    EXPECT_FALSE(infos[0].contains(QStringLiteral("geschlossen")));
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_FALSE(Form5->isVisible());  // no exchange file: the import window stays shut
}

// A holiday file beyond the reader's limit is refused with its reason, both
// when it is dropped and when one already lies in the data folder: the drop
// copies nothing, and the start shows the days without it instead of
// filling the holiday tables and the choice list from it.
TEST_F(Ablage, FeiertagsdateiUeberDerGrenzeWirdAbgelehnt)
{
    QByteArray gross = Feiertagsdatei({QStringLiteral("Nord")});
    // Pads with spaces to exactly MaxDateiBytes + 1, the smallest size beyond the limit, whatever
    // the length of the grid in front.
    gross += QByteArray(StringTabelle::MaxDateiBytes + 1 - gross.size(), ' ');
    const QString pfad = Datei(QStringLiteral("additional.hol"), gross);
    // Empty if the data folder has no such file. Comparing with this value later covers both
    // cases: nothing was created and nothing was overwritten.
    const QByteArray vorher = Inhalt(DatenPfad + QStringLiteral("additional.hol"));

    JvDragDrop1Drop({pfad});
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("größer als 4 MB"))) << meldungen[0].toStdString();
    EXPECT_EQ(Inhalt(DatenPfad + QStringLiteral("additional.hol")), vorher);
    EXPECT_TRUE(infos.isEmpty());

    meldungen.clear();
    // QFile::copy does not overwrite an existing target, so the place is cleared first. The result
    // is ignored because there may be nothing to remove.
    QFile::remove(DatenPfad + QStringLiteral("additional.hol"));
    ASSERT_TRUE(QFile::copy(pfad, DatenPfad + QStringLiteral("additional.hol")));
    // Runs the two start handlers in their order on the existing window, which makes it read the
    // data folder again with the oversized file in it.
    Form3->JvFormStorage1BeforeRestorePlacement();
    Form3->JvFormStorage1AfterRestorePlacement();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("additional.hol"))) << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("größer als 4 MB"))) << meldungen[0].toStdString();
    // The table and the list must both be empty: a refused file may not leave part of its rows
    // behind.
    EXPECT_EQ(ZusatzFeiertagsTabelle.Zeilen(), 0);
    EXPECT_EQ(Form3->AdditionalFT->count(), 0);
}

TEST_F(Ablage, FeiertagsdateiNeinAendertNichts)
{
    // The single queued no answers the integration question. The count of one below also shows
    // that no further question follows a refusal.
    antworten = {false};
    JvDragDrop1Drop({Datei(QStringLiteral("Testland.hol"), Feiertagsdatei({QStringLiteral("Nord")}))});
    EXPECT_EQ(fragen.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(DatenPfad + QStringLiteral("Testland.hol")));
    EXPECT_FALSE(Eintraege(*Form3->FeiertagLand).contains(QStringLiteral("Testland")));
    EXPECT_TRUE(infos.isEmpty());
}

// A file of the same name is replaced only on Yes to the second question;
// a replaced file of the chosen country is read again at once.
TEST_F(Ablage, VorhandeneFeiertagsdateiNurAufJaErsetzt)
{
    // The two files differ in the names and the number of their regions, so both the region list
    // and the column count show which one was read.
    const QByteArray alt = Feiertagsdatei({QStringLiteral("Nord"), QStringLiteral("Süd")});
    const QByteArray neu = Feiertagsdatei({QStringLiteral("Ost"), QStringLiteral("West"), QStringLiteral("Mitte")});
    // One answer to the replace question, with the bytes then expected in the data folder and the
    // regions then offered.
    struct Fall {
        bool ersetzen;
        QByteArray erwartet;
        QStringList regionen;
    };
    const Fall faelle[] = {
        {false, alt, {QStringLiteral("Nord"), QStringLiteral("Süd")}},
        {true, neu, {QStringLiteral("Ost"), QStringLiteral("West"), QStringLiteral("Mitte")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ersetzen);
        fragen.clear();
        // Drops the replies left from the previous round, so that the preparing drop below gets
        // the default yes.
        antworten.clear();
        // Each round starts without the file. Otherwise the second round's preparing drop would
        // already meet an existing file and ask about replacing it.
        QFile::remove(DatenPfad + QStringLiteral("Testland.hol"));
        JvDragDrop1Drop({Datei(QStringLiteral("Testland.hol"), alt)});
        LandWaehlen(QStringLiteral("Testland"));
        ASSERT_EQ(Eintraege(*Form3->FeiertagBundesland), (QStringList{QStringLiteral("Nord"), QStringLiteral("Süd")}));
        // Forgets the question and the notice of the preparing drop, so the counts below belong to
        // the second drop alone.
        fragen.clear();
        infos.clear();
        // The first reply agrees to the integration, the second answers the replace question.
        antworten = {true, fall.ersetzen};

        // The subfolder lets a second file have the same name with other content. In the second
        // round it exists already and mkdir merely returns false.
        QDir(quelle.path()).mkdir(QStringLiteral("neu"));
        JvDragDrop1Drop({Datei(QStringLiteral("neu/Testland.hol"), neu)});

        ASSERT_EQ(fragen.size(), 2);
        EXPECT_TRUE(fragen[1].contains(QStringLiteral("Testland.hol")));
        EXPECT_TRUE(fragen[1].contains(QStringLiteral("ersetzt")));
        EXPECT_EQ(Inhalt(DatenPfad + QStringLiteral("Testland.hol")), fall.erwartet);
        EXPECT_EQ(Form3->FeiertagLand->currentText(), QStringLiteral("Testland"));  // the choice is kept
        EXPECT_EQ(Eintraege(*Form3->FeiertagBundesland), fall.regionen);
        // With the new file the table has 5 + 3 = 8 columns; a table still holding the old file
        // would have 7.
        if (fall.ersetzen) {  // the holiday table of the chosen country is the new file's
            EXPECT_EQ(FeiertagsTabelle.Spalten(), 5 + static_cast<int>(fall.regionen.size()));
        }
        // Keeping the old file is not reported as an integration.
        EXPECT_EQ(infos.size(), fall.ersetzen ? 1 : 0);
    }
}

// Source and target are the same file here. Removing the target before copying would destroy the
// only copy, so the content is compared afterwards. The drop still counts as an integration and
// gives its notice.
TEST_F(Ablage, DateiAusDemDatenordnerSelbstBleibtUnversehrt)
{
    const QByteArray inhalt = Feiertagsdatei({QStringLiteral("Nord")});
    const QString pfad = DatenPfad + QStringLiteral("Testland.hol");
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(inhalt);
    // Closing writes out the buffered bytes before the drop reads the file.
    d.close();

    JvDragDrop1Drop({pfad});

    EXPECT_EQ(fragen.size(), 1);  // no replace question for the file itself
    EXPECT_EQ(Inhalt(pfad), inhalt);
    EXPECT_EQ(infos.size(), 1);
}

TEST_F(Ablage, ZweiAustauschdateienEineFrage)
{
    const QString a = Datei(QStringLiteral("a.tav6"), Golden());
    const QString b = Datei(QStringLiteral("b.TAV6"), Golden());
    // A line already standing in the export list. It must be gone after the drop, even when the
    // import is declined, which the first round checks.
    Form5->IEETermins->addItem(QStringLiteral("Export-Zeile"));

    struct Fall {
        bool importieren;
        std::size_t termine;
    };
    // Declining comes first because the entries are not cleared between the rounds: 0 must still
    // hold before the import. Then two files with the same three entries give 3, not 6.
    for (const Fall& fall : {Fall{false, 0}, Fall{true, 3}}) {
        SCOPED_TRACE(fall.importieren);
        fragen.clear();
        antworten = {fall.importieren};
        JvDragDrop1Drop({a, b});
        ASSERT_EQ(fragen.size(), 1);
        EXPECT_EQ(fragen[0], QStringLiteral("Sollen die markierten Termine importiert werden?"));
        EXPECT_EQ(AlleTermine.size(), fall.termine);  // the same ids twice are taken once
        // Both lists end empty after yes and after no, so nothing from this drop is left for the
        // next use of the import window.
        EXPECT_EQ(Form5->IEITermins->count(), 0);
        EXPECT_EQ(Form5->IEETermins->count(), 0);
        EXPECT_FALSE(Form5->isVisible());
    }
}

// Four ways of not being a usable file: another suffix, a folder whose name ends in .hol, and
// missing files with either of the known suffixes. The suffix alone must not start a question or
// an error message.
TEST_F(Ablage, AndereDateienBleibenLiegen)
{
    const QString ordner = quelle.filePath(QStringLiteral("ordner.hol"));
    QDir().mkpath(ordner);
    JvDragDrop1Drop({Datei(QStringLiteral("liste.txt"), "x"), ordner, quelle.filePath(QStringLiteral("fehlt.tav6")),
                     quelle.filePath(QStringLiteral("fehlt.hol"))});
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_FALSE(Form5->isVisible());
    EXPECT_EQ(QDir(DatenPfad).entryList({QStringLiteral("*.hol")}, QDir::Files), QStringList{});
}

// The main window takes drags that carry a holiday or exchange file and
// handles the drop after the drop event has returned.
TEST_F(Ablage, HauptfensterNimmtDieAblageAn)
{
    EXPECT_TRUE(Form1->acceptDrops());
    const QString hol = Datei(QStringLiteral("Testland.hol"), Feiertagsdatei({QStringLiteral("Nord")}));
    const QString txt = Datei(QStringLiteral("liste.txt"), "x");

    const auto betreten = [](const QString& pfad) {
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(pfad)});
        QDragEnterEvent e(QPoint(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        // Starts out refused, so a true result can only come from the window accepting the drag.
        e.setAccepted(false);
        QCoreApplication::sendEvent(Form1, &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(betreten(hol));
    EXPECT_FALSE(betreten(txt));

    // The event only points to the mime data, so this object has to outlive it.
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(hol)});
    QDropEvent e(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form1, &e);
    EXPECT_TRUE(fragen.isEmpty());  // not inside the drop event
    // The postponed handling runs here; without this call the question and the copy would not have
    // happened yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(fragen.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(DatenPfad + QStringLiteral("Testland.hol")));
}

// A drag onto the note pad: files are handled as on the window or refused,
// never pasted as their path; dragged text still goes into the notes.
namespace {

enum class Ziehgut { Feiertagsdatei, AndereDatei, Text };

struct NotizblockFall {
    const char* name;
    Ziehgut gut;
    bool erwartetAngenommen;
    int erwarteteFragen;
    bool erwartetEingefuegt;  // "Zeile" lands in the notes
    // GoogleTest prints the case by its name instead of dumping the bytes of the struct.
    friend void PrintTo(const NotizblockFall& f, std::ostream* os) { *os << f.name; }
};

struct NotizblockAblage : Ablage, ::testing::WithParamInterface<NotizblockFall> {};

}  // namespace

TEST_P(NotizblockAblage, DateienNieAlsText)
{
    const NotizblockFall& fall = GetParam();
    // A known text without "Zeile" or a path, so either of them can only have come from the drop.
    haupt->ToDo->setPlainText(QStringLiteral("-Notizen-"));
    QMimeData daten;
    switch (fall.gut) {
    case Ziehgut::Feiertagsdatei:
        daten.setUrls({QUrl::fromLocalFile(Datei(QStringLiteral("Testland.hol"), Feiertagsdatei({QStringLiteral("Nord")})))});
        break;
    case Ziehgut::AndereDatei:
        daten.setUrls({QUrl::fromLocalFile(Datei(QStringLiteral("liste.txt"), "x"))});
        break;
    case Ziehgut::Text:
        daten.setText(QStringLiteral("Zeile"));
        break;
    }
    // A QPlainTextEdit receives its drags through the viewport, so events sent to the edit itself
    // would not take the real path.
    QWidget* ziel = haupt->ToDo->viewport();
    const QPoint p(5, 5);
    QDragEnterEvent betreten(p, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    betreten.setAccepted(false);
    QCoreApplication::sendEvent(ziel, &betreten);
    EXPECT_EQ(betreten.isAccepted(), fall.erwartetAngenommen);
    // Qt delivers no drop to a widget that refused the drag, so the refused case ends here and
    // only its unchanged state is checked.
    if (betreten.isAccepted()) {
        QDropEvent ablegen(QPointF(p), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ziel, &ablegen);
        // File drops are handled after the event returns, so the expected question appears only
        // once the queue has run.
        QCoreApplication::processEvents();
    }
    const QString notizen = haupt->ToDo->toPlainText();
    // Looks for the URL form and for the bare folder path, since a file could be pasted as either.
    EXPECT_FALSE(notizen.contains(QStringLiteral("file:"))) << notizen.toStdString();
    EXPECT_FALSE(notizen.contains(quelle.path())) << notizen.toStdString();
    EXPECT_EQ(notizen.contains(QStringLiteral("Zeile")), fall.erwartetEingefuegt) << notizen.toStdString();
    EXPECT_EQ(fragen.size(), fall.erwarteteFragen);
}

// The last argument turns each case name into the suffix of its test name, so the names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Notizblock, NotizblockAblage,
    ::testing::Values(NotizblockFall{"FeiertagsdateiWieAufDemFenster", Ziehgut::Feiertagsdatei, true, 1, false},
                      NotizblockFall{"AndereDateiAbgelehnt", Ziehgut::AndereDatei, false, 0, false},
                      NotizblockFall{"TextWirdEingefuegt", Ziehgut::Text, true, 0, true}),
    [](const ::testing::TestParamInfo<NotizblockFall>& i) { return std::string(i.param.name); });
