// The backup commands: the automatic backup with its record, and the backup
// on request from the settings window's button.
#include "app/hauptfenster.h"
#include "daylist/formshow.h"
#include "app/notizblock.h"
#include "dialogs/dateninhaltfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/sicherungsaktionen.h"
#include "platform/datum.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "platform/zip.h"
#include "store/datenordner.h"
#include "store/sicherung.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "modalhilfe.h"

#include <gtest/gtest.h>

namespace {

// One automatic backup, waited for: its archive is compressed beside the
// window's thread and written when the event loop takes the result back.
void AutomatischSichern()
{
    doAutomaticBackup();
    // qWaitFor keeps the event loop running, which the backup needs to finish; a plain sleep would
    // wait in vain. On a timeout the assertion leaves this helper alone, and the calling test goes
    // on to its own checks.
    ASSERT_TRUE(QTest::qWaitFor([] { return !AutomatischeSicherungLaeuft(); }, 20000))
        << "die automatische Sicherung wird nicht fertig";
}

// The backup code reports through global function objects. The fixture saves them, sends warnings
// and successes into two separate lists, and puts them back at the end, so a test can tell which
// of the two channels a message took.
class Sicherungsaktionen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_alt = {DatenPfad, AppPfad};
        DatenPfad = m_tmp.filePath("daten/");
        AppPfad = m_tmp.filePath("app/");
        QDir().mkpath(DatenPfad);
        QFile f(DatenPfad + "termine.dat");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[]");
        f.close();
        Form3 = new TForm3(nullptr);
        // These are the program's own handlers. Two tests put them back to see where the main
        // window shows a message.
        m_meldung = SicherungMeldung;
        m_information = SicherungInformation;
        // The file chooser is saved but not replaced here. Each test that asks for a backup by
        // hand sets its own before the click.
        m_wahl = SicherungsDateiWaehlen;
        SicherungMeldung = [this](const QString& t) { meldungen << t; };
        SicherungInformation = [this](const QString& t) { informationen << t; };
    }
    void TearDown() override
    {
        delete Form11;
        delete Form3;
        Form3 = nullptr;
        SicherungMeldung = m_meldung;
        SicherungInformation = m_information;
        SicherungsDateiWaehlen = m_wahl;
        std::tie(DatenPfad, AppPfad) = m_alt;
    }

    QTemporaryDir m_tmp;
    std::pair<QString, QString> m_alt;
    std::function<void(const QString&)> m_meldung;
    std::function<void(const QString&)> m_information;
    std::function<QString(const QString&)> m_wahl;
    QStringList meldungen;
    QStringList informationen;
};

}  // namespace

// Nothing creates "Sicherungen" beforehand, so the backup has to make the folder itself.
TEST_F(Sicherungsaktionen, ErsteAutomatischeSicherungLegtDenOrdnerAnUndMerktDenTag)
{
    ASSERT_TRUE(AutoBackupFaelligJetzt()) << "the default last-backup day 0 makes the first show back up";
    AutomatischSichern();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();
    const QString archiv =
        DatenPfad + "Sicherungen/" + AutomatischerSicherungsName(QDate::currentDate());
    EXPECT_TRUE(zipdatei::ArchivNamen(archiv).dateien.contains("termine.dat"));
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), datum::HeuteSerial());
    // The record's text carries the time as well, in the form "2010.03.05 14:07", while TagVon
    // gives the bare day used for deciding whether a backup is due.
    EXPECT_TRUE(QRegularExpression("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}$")
                    .match(Form3->AutoBackupLastBackup->text())
                    .hasMatch())
        << Form3->AutoBackupLastBackup->text().toStdString();
    EXPECT_FALSE(AutoBackupFaelligJetzt());

    // With the automatic backup switched off, even day 0, which was due at the start of this test,
    // no longer triggers it.
    Form3->AutoBackupActive->setChecked(false);
    TagSetzen(Form3->AutoBackupLastBackup, 0);
    EXPECT_FALSE(AutoBackupFaelligJetzt());
}

TEST_F(Sicherungsaktionen, FehlgeschlageneAutomatischeSicherungMeldetUndLaesstDenEintrag)
{
    // "$data$" stands for the data folder. Here the parent "fehlt" is missing too, and the backup
    // does not create it, unlike the single missing folder in the test before.
    Form3->autobackupPath->setText("$data$/fehlt/Sicherungen");
    // A day other than the default 0, so an untouched record can be told from one that was reset.
    // It is long past, which keeps the backup due.
    TagSetzen(Form3->AutoBackupLastBackup, 100);
    AutomatischSichern();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith("Automatische Sicherung fehlgeschlagen, da der Ordner\n"));
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), 100);
    // The shown text is separate from the stored day: setting day 100 leaves it as it is, and the
    // failed backup must not change it either.
    EXPECT_EQ(Form3->AutoBackupLastBackup->text(), "01.01.2000");
    EXPECT_TRUE(AutoBackupFaelligJetzt()) << "tried again at the next show";
}

TEST_F(Sicherungsaktionen, KnoepfeDesEinstellungsfensters)
{
    Form11 = new TForm11(nullptr);
    // Connects the settings window's buttons, so Form3 and Form11 are created first.
    SicherungEinrichten();
    QDir().mkpath(DatenPfad + "Sicherungen");
    QString vorschlag;
    const QString ziel = m_tmp.filePath("hand.zip");
    // The chooser receives the proposed path and returns the user's choice. Returning another path
    // shows that the archive goes where the user chose, not where the proposal pointed.
    SicherungsDateiWaehlen = [&](const QString& v) {
        vorschlag = v;
        return ziel;
    };
    Form3->Button3->click();
    EXPECT_EQ(vorschlag, DatenPfad + "Sicherungen/" + SicherungsVorschlag(QDate::currentDate()));
    EXPECT_EQ(informationen, QStringList{"Die Daten und Einstellungen wurden gesichert!"});
    EXPECT_TRUE(meldungen.isEmpty()) << "a success is no warning";
    EXPECT_TRUE(zipdatei::ArchivNamen(ziel).dateien.contains("termine.dat"));
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), 0) << "a backup on request leaves the automatic record";

    meldungen.clear();
    // An empty path means the user cancelled. No backup follows, and so no message.
    SicherungsDateiWaehlen = [](const QString&) { return QString(); };
    Form3->Button3->click();
    EXPECT_TRUE(meldungen.isEmpty()) << "cancelled";

    // The target folder does not exist, so the backup fails and the text arrives on the warning
    // channel.
    SicherungsDateiWaehlen = [&](const QString&) { return m_tmp.filePath("fehlt/x.zip"); };
    Form3->Button3->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_NE(meldungen[0], "Die Daten und Einstellungen wurden gesichert!");

    Form3->Button2->click();
    EXPECT_TRUE(Form11->isVisible());
    Form11->close();
}

// With the main window's own boxes: the success is an information, the
// failure a warning.
TEST_F(Sicherungsaktionen, ErfolgAlsInformationFehlerAlsWarnung)
{
    TForm1* vorher = Form1;
    auto fenster = std::make_unique<TForm1>();
    Form1 = fenster.get();
    // Undoes the fixture's replacement, so the messages travel the real way to a QMessageBox.
    SicherungMeldung = m_meldung;
    SicherungInformation = m_information;
    Form11 = new TForm11(nullptr);
    SicherungEinrichten();
    // One target path with the box it must lead to. The flag says whether the text has to be the
    // success message or must differ from it.
    struct Fall {
        QString ziel;
        QMessageBox::Icon art;
        bool erfolg;
    };
    const Fall faelle[] = {{m_tmp.filePath("hand.zip"), QMessageBox::Information, true},
                           {m_tmp.filePath("fehlt/x.zip"), QMessageBox::Warning, false}};
    for (const Fall& f : faelle) {
        SicherungsDateiWaehlen = [&f](const QString&) { return f.ziel; };
        // Starts as NoIcon, so a box that does not appear fails the comparison below.
        QMessageBox::Icon art = QMessageBox::NoIcon;
        QString text;
        // Must be set up before the click: the box is modal and the click does not return until
        // the handler has accepted it.
        modaltest::BeiModal<QMessageBox>(QStringLiteral("Sicherung"), [&](QMessageBox* box) {
            art = box->icon();
            text = box->text();
            box->accept();
        });
        Form3->Button3->click();
        EXPECT_EQ(art, f.art) << text.toStdString();
        EXPECT_EQ(text == QStringLiteral("Die Daten und Einstellungen wurden gesichert!"), f.erfolg)
            << text.toStdString();
    }
    // Put back before the function ends, because the unique_ptr then destroys the window Form1
    // pointed to.
    Form1 = vorher;
}

TEST_F(Sicherungsaktionen, FehlerDerAutomatischenSicherungHaeltDieAnzeigeNichtAuf)
{
    TForm1* vorher = Form1;
    auto fenster = std::make_unique<TForm1>();
    Form1 = fenster.get();
    QStringList gezeigt;
    // Catches what the main window would show in a box, which would otherwise stop the test until
    // someone closed it.
    fenster->Meldung = [&](const QString& m) { gezeigt << m; };
    SicherungMeldung = m_meldung;  // the main window's message box
    // Empties every step of the show sequence, so just the steps set afterwards run. This has to
    // come before SicherungEinrichten, which fills in the backup step again.
    for (int i = 0; i < kAnzahlShowSchritte; ++i)
        fenster->Ablauf.Setzen(ShowSchritt(i), nullptr);
    Form11 = new TForm11(nullptr);
    SicherungEinrichten();
    ASSERT_TRUE(fenster->Ablauf.Gesetzt(ShowSchritt::AutoBackup));
    int heuteGewaehlt = 0;
    fenster->Ablauf.Setzen(ShowSchritt::HeuteWaehlen, [&] { ++heuteGewaehlt; });

    Form3->autobackupPath->setText("$data$/fehlt/Sicherungen");
    // The sequence returns true in spite of the failed backup. The missing folder is reported
    // during this call, so the message can be checked without waiting.
    EXPECT_TRUE(fenster->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_TRUE(gezeigt[0].startsWith("Automatische Sicherung fehlgeschlagen"));
    EXPECT_EQ(heuteGewaehlt, 1) << "the steps after the backup still run";

    Form3->autobackupPath->setText("$data$/Sicherungen");
    // The failure left the record as it was, so the backup is still due and this second run makes
    // it. The archive is finished later by the event loop, hence the wait below.
    EXPECT_TRUE(fenster->Ablauf.Ausfuehren(ShowAnlass::Wiederherstellen));
    ASSERT_TRUE(QTest::qWaitFor([] { return !AutomatischeSicherungLaeuft(); }, 20000));
    EXPECT_TRUE(QFile::exists(DatenPfad + "Sicherungen/" + AutomatischerSicherungsName(QDate::currentDate())));
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), datum::HeuteSerial());
    // One count per run of the sequence, for the failed backup and for the successful one.
    EXPECT_EQ(heuteGewaehlt, 2);
    Form1 = vorher;
}

// The settings window runs modal; the restore window opened from it must
// still take mouse input (a click on "Schließen" reaches it and closes it).
TEST_F(Sicherungsaktionen, WiederherstellenAusDenEinstellungenNimmtEingabenAn)
{
    Form11 = new TForm11(nullptr);
    SicherungEinrichten();
    bool offen = false;
    // Starts as true, so the test also fails if the inner handler is not reached.
    bool nachKlickOffen = true;
    // The handlers are nested like the windows. The outer one runs once Form3->exec() is up, and
    // it sets up the inner one before its click opens the second window.
    modaltest::BeiModal<TForm3>(QStringLiteral("Einstellungen"), [&](TForm3*) {
        modaltest::BeiModal<TForm11>(QStringLiteral("Dateninhalt"), [&](TForm11*) {
            offen = Form11->isVisible();
            // The click goes to the QWindow, because Qt checks there whether a modal window blocks
            // the input. A click sent to the button widget would arrive in either case and prove
            // nothing.
            QWindow* fenster = Form11->windowHandle();
            if (fenster != nullptr) {
                // The position has to be converted from the button's coordinates to those of the
                // window.
                const QPoint mitte = Form11->Button3->mapTo(Form11, Form11->Button3->rect().center());
                QTest::mouseClick(fenster, Qt::LeftButton, {}, mitte);
            }
            nachKlickOffen = Form11->isVisible();
            // Closes both windows whatever the click did; otherwise a blocked click would leave
            // exec() running forever.
            Form11->hide();
            Form3->reject();
        });
        Form3->Button2->click();
    });
    Form3->exec();
    EXPECT_TRUE(offen);
    EXPECT_FALSE(nachKlickOffen) << "the click on \"Schließen\" was blocked by the settings window";

    // Shown again without a modal window, it is an ordinary window beside the main window.
    Form11Zeigen();
    // The window keeps no modality from having been opened over the settings window.
    EXPECT_EQ(Form11->windowModality(), Qt::NonModal);
    Form11->close();
}

// The archive restored from is never written over: a second automatic
// backup of the day and the proposal of the backup on request both take the
// next free name.
TEST_F(Sicherungsaktionen, ZweiteSicherungDesTagesUeberschreibtDieErsteNicht)
{
    AutomatischSichern();
    const QString ordner = DatenPfad + "Sicherungen/";
    const QString erste = ordner + AutomatischerSicherungsName(QDate::currentDate());
    QFile f(erste);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read before the second backup runs, as the reference for the comparison further down.
    const QByteArray ersteBytes = f.readAll();
    f.close();

    QFile neu(DatenPfad + "Todo.txt");
    ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
    neu.write("nach der Wiederherstellung");
    neu.close();
    // Sets the record back to make a second backup due on the same day.
    TagSetzen(Form3->AutoBackupLastBackup, 0);
    ASSERT_TRUE(AutoBackupFaelligJetzt());
    AutomatischSichern();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ersteBytes) << "the first archive of the day stays as it was";
    // The second name of the day puts "_2" before the ending. The copy is needed because replace
    // changes the string it is called on.
    const QString zweite = QString(erste).replace(".zip", "_2.zip");
    EXPECT_TRUE(zipdatei::ArchivNamen(zweite).dateien.contains("Todo.txt"));
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), datum::HeuteSerial());

    Form11 = new TForm11(nullptr);
    SicherungEinrichten();
    // An empty file is enough, since it is the taken name that matters and not the content.
    QFile vorhanden(ordner + SicherungsVorschlag(QDate::currentDate()));
    ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
    vorhanden.close();
    QString vorschlag;
    SicherungsDateiWaehlen = [&](const QString& v) {
        vorschlag = v;
        // Answers as if cancelled: the test wants the proposal and no third archive.
        return QString();
    };
    Form3->show();
    QTest::mouseClick(Form3->Button3, Qt::LeftButton);
    Form3->hide();
    EXPECT_EQ(vorschlag, ordner + QString(SicherungsVorschlag(QDate::currentDate())).replace(".zip", "_2.zip"));
}

// What was typed into the note pad in this session is only in memory until
// the end; a backup made meanwhile must hold it all the same.
TEST_F(Sicherungsaktionen, DieSicherungEnthaeltDenGeradeGetipptenNotizblock)
{
    // One way of making a backup. The function returns the archive's path, so the loop below can
    // treat both ways alike.
    struct Weg {
        const char* name;
        std::function<QString()> sichern;  // the archive written
    };
    const Weg wege[] = {
        {"auf Anforderung",
         [this] {
             const QString ziel = m_tmp.filePath("auf-anforderung.zip");
             // ziel is copied into the lambda because the global chooser outlives this function
             // call.
             SicherungsDateiWaehlen = [ziel](const QString&) { return ziel; };
             Button3Click();
             return ziel;
         }},
        {"automatisch",
         [] {
             AutomatischSichern();
             return DatenPfad + "Sicherungen/" + AutomatischerSicherungsName(QDate::currentDate());
         }},
    };
    TForm1 f;
    Form1 = &f;
    NotizblockEinrichten(f);
    f.Meldung = [this](const QString& t) { meldungen << t; };
    for (const Weg& weg : wege) {
        SCOPED_TRACE(weg.name);
        f.ToDo->setPlainText("-Notizen-\n");
        f.ToDo->setFocus();
        f.ToDo->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.ToDo, QString("Brot ") + weg.name);
        const QString archiv = weg.sichern();

        QTemporaryDir aus;
        const zipdatei::Ergebnis e = zipdatei::SicherEntpacken(archiv, aus.path());
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        QFile todo(aus.filePath("Todo.txt"));
        ASSERT_TRUE(todo.open(QIODevice::ReadOnly));
        EXPECT_TRUE(todo.readAll().contains(QByteArray("Brot ") + weg.name));
        EXPECT_EQ(TagVon(f.ToDo), 0);
    }
    // Both ways ran, yet there is one message: the automatic backup reports no success.
    EXPECT_EQ(informationen, QStringList{"Die Daten und Einstellungen wurden gesichert!"});
    EXPECT_TRUE(meldungen.isEmpty()) << "a success is no warning";
    Form1 = nullptr;
}

// The window keeps answering while the archive is compressed: a timer of
// the window's thread fires between the start of the backup and its end.
// The archive holds the files as they were when the backup began, also when
// a save replaces one of them meanwhile.
TEST_F(Sicherungsaktionen, FensterAntwortetWaehrendDieSicherungEntsteht)
{
    // Random bytes hardly compress, so 24 MiB keep the compression busy long enough to observe.
    // The fixed seed gives the same bytes in each run.
    QByteArray gross(24 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator zufall(7);
    zufall.fillRange(reinterpret_cast<quint32*>(gross.data()), gross.size() / 4);
    ASSERT_TRUE(textdatei::BytesSchreiben(DatenPfad + "termine.dat", gross));

    int takte = 0;
    QTimer takt;
    takt.setInterval(1);
    QObject::connect(&takt, &QTimer::timeout, [&takte] { ++takte; });
    takt.start();

    doAutomaticBackup();
    ASSERT_TRUE(AutomatischeSicherungLaeuft()) << "the backup returned before its archive was written";
    // Counted after the start returned, so that ticks from the preparation do not pass for ticks
    // during compression.
    const int takteBeimStart = takte;
    // Replaces the file while its archive is being built. The archive must still contain the 24
    // MiB and not "[]".
    ASSERT_TRUE(textdatei::BytesSchreiben(DatenPfad + "termine.dat", "[]"));
    doAutomaticBackup();  // a second start while the first runs does nothing
    ASSERT_TRUE(QTest::qWaitFor([] { return !AutomatischeSicherungLaeuft(); }, 20000));
    EXPECT_GT(takte, takteBeimStart) << "no timer fired while the archive was built";
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join('\n').toStdString();

    const QString ordner = DatenPfad + "Sicherungen/";
    // Had the second start made a backup of its own, it would have taken the next free name, "_2".
    EXPECT_FALSE(QFile::exists(ordner + QString(AutomatischerSicherungsName(QDate::currentDate())).replace(".zip", "_2.zip")));
    QTemporaryDir aus;
    ASSERT_TRUE(zipdatei::SicherEntpacken(ordner + AutomatischerSicherungsName(QDate::currentDate()), aus.path()).ok);
    QFile f(aus.filePath("termine.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 24 MiB arrays on a failure.
    EXPECT_TRUE(f.readAll() == gross) << "the archive holds termine.dat as it was when the backup began";
    EXPECT_EQ(TagVon(Form3->AutoBackupLastBackup), datum::HeuteSerial());
}
