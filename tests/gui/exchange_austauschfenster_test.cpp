// The import/export window: loading, dropping, importing, exporting, the
// keys of its lists and the start-up offer of a command-line file.
#include "app/austauschanbindung.h"
#include "app/hauptfenster.h"
#include "daylist/eintragbefehle.h"
#include "daylist/tagbereich.h"
#include "daylist/tagesliste.h"
#include "daylist/tagesmenue.h"
#include "exchange/tav6datei.h"
#include "exchange/ui/austauschfenster.h"
#include "exchange/ui/importangebot.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include "dateihilfe.h"
#include "fensterheim.h"

#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The tests rely on the content of this file: three entries, the first with the identifier
// AbCd1234, the second with Ser1e5Xy. It is read as raw bytes because the export test compares its
// result with it byte for byte.
QByteArray Golden()
{
    QFile f(QStringLiteral(TAVIRO_TESTDATEN "/exchange/drei_termine.tav6"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole part of datum is the day and the fraction the time, so day + 0.5 is noon. Start and
// end are the same. The entry belongs to no list until a test appends it to AlleTermine.
TerminPtr Eintrag(int typ, double datum, const QString& text)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = datum;
    t->DatumZeitEnde = datum;
    t->Text = text;
    return t;
}

// The window over a data folder of its own, with a main window (the import
// saves through it) and every message collected instead of shown.
struct Austauschfenster : Fensterheim {
    // Exchange files lie in a folder apart from the data folder, so a test file can't be mistaken
    // for termine.dat.
    QTemporaryDir dateien;
    TForm5* f = nullptr;
    // The answers to the window's questions. The callbacks set in SetUp read them at the time of
    // the question, so a test can change its mind between two imports.
    bool antwort = true;
    ErsetzenAntwort ersetzen = ErsetzenAntwort::Nein;
    int ersetzenGefragt = 0;

    void SetUp() override
    {
        // The order matters: the base prepares the data folder, then the main window is built, and
        // the exchange window comes last because its import saves through the main window.
        Fensterheim::SetUp();
        HauptfensterBauen();
        f = Bauen(Form5);
        f->Meldung = Melden();
        f->Information = Informieren();
        // All questions, messages and file dialogs are replaced, as a real modal dialog would stop
        // the test until someone answers it.
        f->Frage = [this](const QString& m) {
            fragen << m;
            return antwort;
        };
        f->ErsetzenFragen = [this](const TTermin&, const TTermin&) {
            ++ersetzenGefragt;
            return ersetzen;
        };
        // An empty path stands for a cancelled dialog. Tests that want a file set their own
        // function.
        f->SpeichernDateiWaehlen = [] { return QString(); };
        f->LadenDateiWaehlen = [] { return QString(); };
    }
    // The global menu pointers are cleared before the base takes the windows down. Otherwise they
    // would still point to deleted menus when the next test starts.
    void TearDown() override
    {
        // Menus built by a test go with the main window.
        TerminPopupMenu = nullptr;
        TagesKontextMenue = nullptr;
        Fensterheim::TearDown();
    }

    QString Datei(const QString& name, const QByteArray& inhalt) { return TestdateiIn(dateien.path(), name, inhalt); }

    // Delivers a drop to the window directly (the application hands drops
    // only to the target of a running drag).
    void Ablegen(QDropEvent& e)
    {
        // QWidget declares event as protected while QObject has it public. The call through the
        // base pointer compiles, and being virtual it still reaches the window's own handling.
        QObject* fenster = f;
        fenster->event(&e);
    }

    // The entries termine.dat holds now.
    std::vector<TerminPtr> Gespeichert()
    {
        // Reads the file from disk and not the list in memory, so a test that uses it proves that
        // the import was really saved.
        const tav6::Tav6LeseErgebnis e = tav6::Tav6Lesen(DatenPfad + QLatin1String(kTermindateiName));
        return e.termine;
    }
};

}  // namespace

TEST_F(Austauschfenster, FensterUndBedienelemente)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Import / Export von einzelnen Terminen"));
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(f->PageControl1->tabText(0), QStringLiteral("Export"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Import"));
    // Separators become "-", so that one comparison covers the texts, their order and the
    // grouping.
    const QStringList menue = [this] {
        QStringList s;
        for (QAction* a : f->PopupMenu1->actions())
            s << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return s;
    }();
    // The extra parentheses keep the commas inside the braces from being read as separate
    // arguments of the macro.
    EXPECT_EQ(menue, (QStringList{QStringLiteral("alle Termine markieren"), QStringLiteral("markierte Termine löschen"),
                                  QStringLiteral("-"), QStringLiteral(".tav Datei laden (aus Taviro 5)"),
                                  QStringLiteral("-"),
                                  QStringLiteral("alle Termine des im Kalender markierten Bereichs exportieren"),
                                  QStringLiteral("alle jährlichen Termine exportieren"),
                                  QStringLiteral("alle Aufgaben exportieren"),
                                  QStringLiteral("alle Serientermine exportieren"),
                                  QStringLiteral("alle Tagesfarben exportieren"),
                                  QStringLiteral("alle mehrtägigen Termine exportieren"),
                                  QStringLiteral("alle Terminarten der aktuellen Konfiguration exportieren"),
                                  QStringLiteral("alle Termine exportieren")}));
}

TEST_F(Austauschfenster, AbgelegteTav6DateiWirdGeladenTextdateiNicht)
{
    // Both files have the same valid content, so only the ending decides. It is compared without
    // regard to case: .TAV6 is accepted, .txt is not.
    const QString text = Datei(QStringLiteral("notiz.txt"), Golden());  // exchange content, wrong name
    const QString tav6 = Datei(QStringLiteral("Termine.TAV6"), Golden());

    QMimeData nurText;
    nurText.setUrls({QUrl::fromLocalFile(text)});
    QDropEvent textAblegen(QPointF(10, 10), Qt::CopyAction, &nurText, Qt::LeftButton, Qt::NoModifier);
    Ablegen(textAblegen);
    EXPECT_EQ(f->IEITermins->count(), 0);

    QMimeData beide;
    beide.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(tav6)});
    QDropEvent ablegen(QPointF(10, 10), Qt::CopyAction, &beide, Qt::LeftButton, Qt::NoModifier);
    Ablegen(ablegen);
    // Three rows and not six: of the two files in one drop the text file is skipped and the other
    // is still loaded. The window then shows the import page.
    ASSERT_EQ(f->IEITermins->count(), 3);
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet2);
    EXPECT_EQ(f->ImportTermine()[0]->TUID, QStringLiteral("AbCd1234"));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Austauschfenster, ZweimalGeladenUndZweimalImportiertGibtJedenTerminEinmal)
{
    const QString datei = Datei(QStringLiteral("drei.tav6"), Golden());
    // Loading appends to the list and does not look for duplicates, so two loads of three entries
    // give six rows. The duplicates are sorted out at the import.
    EXPECT_EQ(f->loadthisK6file(datei), 3);
    EXPECT_EQ(f->loadthisK6file(datei), 3);
    ASSERT_EQ(f->IEITermins->count(), 6);
    // Separate objects for the second load.
    EXPECT_NE(f->ImportTermine()[0], f->ImportTermine()[3]);

    // Of the six rows three are added; the other three match an entry that is now there, are
    // dropped without a question and are not counted. All six leave the list.
    f->dxButton3Click();  // nothing selected: all
    EXPECT_EQ(AlleTermine.size(), 3u);
    EXPECT_EQ(f->IEITermins->count(), 0);
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("3 Termine wurden importiert."))) << infos[0].toStdString();
    EXPECT_EQ(ersetzenGefragt, 0);
    // An import does not count as a change by the user, so the revision number stays at 0.
    for (const TerminPtr& t : AlleTermine)
        EXPECT_EQ(t->Rev, 0);
    EXPECT_EQ(Gespeichert().size(), 3u);

    f->loadthisK6file(datei);
    // This time all three entries already exist with the same content: nothing is added, nothing
    // is asked, and the rows are cleared from the list all the same.
    f->dxButton3Click();
    EXPECT_EQ(AlleTermine.size(), 3u);
    EXPECT_TRUE(infos.last().startsWith(QStringLiteral("0 Termine wurden importiert.")));
    EXPECT_EQ(f->IEITermins->count(), 0);
}

TEST_F(Austauschfenster, VorhandeneKennungMitAnderemInhaltWirdErfragt)
{
    // The same identifier as the first entry of the file but a different text: this is the case in
    // which the user must be asked.
    const TerminPtr alt = Eintrag(TypNormal, 46012, QStringLiteral("meine Fassung"));
    alt->TUID = QStringLiteral("AbCd1234");
    AlleTermine.append(alt);
    const QString datei = Datei(QStringLiteral("drei.tav6"), Golden());

    f->loadthisK6file(datei);
    ersetzen = ErsetzenAntwort::Nein;
    f->dxButton3Click();
    EXPECT_EQ(ersetzenGefragt, 1);
    // One entry of the user's own plus the two new ones. The third row of the file was declined.
    EXPECT_EQ(AlleTermine.size(), 3u);
    EXPECT_EQ(alt->Text, QStringLiteral("meine Fassung"));
    ASSERT_EQ(f->IEITermins->count(), 1);  // the declined one stays for another try
    EXPECT_TRUE(infos.last().startsWith(QStringLiteral("2 Termine wurden importiert.")));
    EXPECT_TRUE(infos.last().endsWith(QStringLiteral("\n1 vorhandener Termin wurde nicht ersetzt.")))
        << infos.last().toStdString();

    ersetzen = ErsetzenAntwort::Ja;
    f->dxButton3Click();
    EXPECT_EQ(AlleTermine.size(), 3u);
    // Replacing copies the new content into the existing object instead of putting another one in
    // its place, so pointers held elsewhere still refer to the entry in the list.
    EXPECT_EQ(AlleTermine[0], alt);
    EXPECT_EQ(alt->Text, QStringLiteral("Zahnarzt Dr. Müller"));
    EXPECT_EQ(alt->Rev, 0);
    EXPECT_EQ(f->IEITermins->count(), 0);
    int mitKennung = 0;
    for (const TerminPtr& t : Gespeichert())
        mitKennung += t->TUID == QStringLiteral("AbCd1234");
    // The file must hold the identifier once; a second entry with it would mean that the import
    // had added instead of replaced.
    EXPECT_EQ(mitKennung, 1);
}

TEST_F(Austauschfenster, NurMarkierteWerdenImportiert)
{
    f->loadthisK6file(Datei(QStringLiteral("drei.tav6"), Golden()));
    // With a selection the import takes just the selected rows; the others stay in the list for
    // later. Without one it takes them all, as the tests above show.
    f->IEITermins->item(1)->setSelected(true);
    f->dxButton3Click();
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0]->TUID, QStringLiteral("Ser1e5Xy"));
    EXPECT_EQ(f->IEITermins->count(), 2);
}

TEST_F(Austauschfenster, KeineAustauschdateiMeldetUndLaedtNichts)
{
    // Three ways to be no exchange file: plain text, a JSON object without the expected frame, and
    // a genuine file cut off after 40 bytes. Each gives exactly one message and no rows, not even
    // the entries before the cut.
    for (const QByteArray& inhalt : {QByteArray("Einkaufen\r\n"), QByteArray("{\"Typ\":0}"), Golden().left(40)}) {
        meldungen.clear();
        EXPECT_EQ(f->loadthisK6file(Datei(QStringLiteral("kaputt.tav6"), inhalt)), 0);
        EXPECT_EQ(f->IEITermins->count(), 0);
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Es wurde nichts importiert.")));
    }
    meldungen.clear();
    // A file that does not exist is passed over silently: the result is 0 as well, but without a
    // message.
    EXPECT_EQ(f->loadthisK6file(dateien.filePath(QStringLiteral("gibtsnicht.tav6"))), 0);
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Austauschfenster, EntfWirktNurAufDieListeMitDemFokus)
{
    AlleTermine.append(Eintrag(TypNormal, 46000, QStringLiteral("a")));
    AlleTermine.append(Eintrag(TypNormal, 46001, QStringLiteral("b")));
    f->AlleExportieren();
    f->IEETermins->selectAll();
    // Moves the current row without touching the selection. The default would leave just row 0
    // selected, and the last part of the test needs both.
    f->IEETermins->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    f->loadthisK6file(Datei(QStringLiteral("drei.tav6"), Golden()));
    f->IEITermins->setCurrentRow(1);

    // Both lists have selected rows at this point. Delete may remove the one from the import list
    // (3 to 2) but must leave the two in the export list.
    QTest::keyClick(f->IEITermins, Qt::Key_Delete);
    EXPECT_EQ(f->IEITermins->count(), 2);
    EXPECT_EQ(f->IEETermins->count(), 2);

    QTest::keyClick(f->IEETermins, Qt::Key_Delete);
    EXPECT_EQ(f->IEETermins->count(), 0);
    EXPECT_EQ(f->IEITermins->count(), 2);
}

TEST_F(Austauschfenster, ExportSchreibtDieDateiOhneGeloeschteEintraege)
{
    int dialoge = 0;
    const QString ziel = dateien.filePath(QStringLiteral("weiter.TAV6"));
    f->SpeichernDateiWaehlen = [&] {
        ++dialoge;
        return ziel;
    };
    // With an empty list the window does not even ask for a file name.
    f->dxButton1Click();  // empty list: no dialog
    EXPECT_EQ(dialoge, 0);

    const tav6::Tav6LeseErgebnis drei = tav6::Tav6AusInhalt(Golden());
    const TerminPtr weg = Eintrag(TypNormal, 46000, QStringLiteral("gelöscht"));
    weg->del = 1;
    AlleTermine.append(drei.termine[0]);
    AlleTermine.append(weg);
    // The deleted entry lies between the others, so the test also shows that it is left out
    // without disturbing their order.
    AlleTermine.append(drei.termine[1]);
    AlleTermine.append(drei.termine[2]);
    f->AlleExportieren();
    EXPECT_EQ(f->IEETermins->count(), 3);
    // A deleted entry is also refused when it is added singly.
    f->ExportHinzufuegen(weg);
    EXPECT_EQ(f->IEETermins->count(), 3);

    f->dxButton1Click();
    EXPECT_EQ(dialoge, 1);
    QFile d(ziel);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    // Reading the file and exporting its entries must give the same bytes again, so this
    // comparison notices every change to the written format. The file is opened under the chosen
    // name, which shows that no second ending was added after .TAV6.
    EXPECT_EQ(d.readAll(), Golden());
    EXPECT_EQ(infos.last(), QStringLiteral("Die Termine wurden gespeichert und können nun weitergegeben werden."));
}

TEST_F(Austauschfenster, ArtBefehleHaengenAnMarkierterBereichNurEinmal)
{
    AlleTermine.append(Eintrag(TypAufgabe, 46000, QStringLiteral("Aufgabe")));
    AlleTermine.append(Eintrag(TypJaehrlich, 46000, QStringLiteral("Geburtstag")));
    // The commands for a kind append without looking for duplicates: the one task is added twice,
    // which makes 2 rows. The yearly entry is of another kind and is left out.
    f->ArtExportieren(TypAufgabe);
    f->ArtExportieren(TypAufgabe);
    EXPECT_EQ(f->IEETermins->count(), 2);
    f->IEETermins->clear();

    TagesListe& C = *Form1->C;
    BitBtn1Click(C);
    // ItemDatum is asked for rows 10 to 12 below, so the test stops here if the day list is
    // shorter.
    ASSERT_GT(C.count(), 12);
    const int tagA = ItemDatum(10);
    const int tagB = ItemDatum(12);
    AlleTermine.append(Eintrag(TypNormal, tagA + 0.5, QStringLiteral("A1")));
    AlleTermine.append(Eintrag(TypNormal, tagA, QStringLiteral("A2")));
    AlleTermine.append(Eintrag(TypNormal, tagB, QStringLiteral("B")));
    AlleTermine.append(Eintrag(TypNormal, ItemDatum(11), QStringLiteral("nicht markiert")));
    // The entries were appended after the day list was built. Days already in the cache would not
    // know them, so it has to be emptied before the export looks at the marked days.
    TagCache.Clear();
    C.setMarkiert(10, true);
    C.setMarkiert(12, true);

    f->MarkiertenBereichExportieren();
    QStringList texte;
    for (const TerminPtr& t : f->ExportTermine())
        texte << t->Text;
    // Row 11 lies between the marked rows but is not marked, so its entry is missing. Within a day
    // the expected order is that of the list: A1 at noon stands before A2 at the start of the day.
    EXPECT_EQ(texte, (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B")}));
    // In contrast to the commands for a kind, the second call adds nothing: the rows stay at 3.
    f->MarkiertenBereichExportieren();
    EXPECT_EQ(f->IEETermins->count(), 3);
}

TEST_F(Austauschfenster, ExportierenAusDemEintragsmenue)
{
    const TerminPtr aufgabe = Eintrag(TypAufgabe, 46000, QStringLiteral("Aufgabe"));
    AlleTermine.append(aufgabe);
    // Stands in for the right click that chooses the entry. It is set back to null after the
    // command, so that the second call below runs without a chosen entry.
    TerminMenueAufgabe = aufgabe;
    Exportieren1Click();
    TerminMenueAufgabe = nullptr;
    ASSERT_EQ(f->IEETermins->count(), 1);
    EXPECT_EQ(f->ExportTermine()[0], aufgabe);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->PageControl1->currentWidget(), f->TabSheet1);

    Exportieren1Click();  // no entry chosen: nothing
    EXPECT_EQ(f->IEETermins->count(), 1);
    f->hide();
}

TEST_F(Austauschfenster, StartangebotImportiertNachJaUndRaeumtAuf)
{
    const QString datei = Datei(QStringLiteral("Mitgebracht.tav6"), Golden());
    antwort = false;
    // The result says that an offer was made, not that it was accepted: it is true after a no as
    // well. The no comes first, to show that it leaves no rows, entries or open window behind for
    // the next offer.
    EXPECT_TRUE(ImportAngebot(datei));
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Sollen die markierten Termine importiert werden?")});
    EXPECT_TRUE(AlleTermine.empty());
    EXPECT_EQ(f->IEITermins->count(), 0);
    EXPECT_FALSE(f->isVisible());

    antwort = true;
    EXPECT_TRUE(ImportAngebot(datei));
    EXPECT_EQ(AlleTermine.size(), 3u);
    EXPECT_EQ(Gespeichert().size(), 3u);
    EXPECT_EQ(f->IEITermins->count(), 0);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Austauschfenster, StartangebotOhneBrauchbareDateiFragtNicht)
{
    // In order: no file given, valid content under the wrong ending, a file that does not exist,
    // and a readable file with an empty list after its byte order mark. Each must return false
    // without a question, and the window must not appear.
    const QStringList faelle = {
        QString(),
        Datei(QStringLiteral("termine.txt"), Golden()),
        dateien.filePath(QStringLiteral("fehlt.tav6")),
        Datei(QStringLiteral("leer.tav6"), QByteArray("\xEF\xBB\xBF[]\r\n")),
    };
    for (const QString& datei : faelle)
        EXPECT_FALSE(ImportAngebot(datei)) << datei.toStdString();
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(AlleTermine.empty());
}

TEST_F(Austauschfenster, ExportFolgtNeuGeladenenEintraegenUndLaesstGeloeschteWeg)
{
    const TerminPtr a = Eintrag(TypNormal, 46000, QStringLiteral("alt"));
    const TerminPtr b = Eintrag(TypNormal, 46001, QStringLiteral("bleibt"));
    AlleTermine.append(a);
    AlleTermine.append(b);
    f->AlleExportieren();

    // Loading termine.dat again puts new objects into the list.
    auto a2 = std::make_shared<TTermin>(*a);
    a2->Text = QStringLiteral("neu");
    auto b2 = std::make_shared<TTermin>(*b);
    b2->del = 1;
    // From here the export list has one row whose entry has a new text and one whose entry is
    // marked as deleted. The file must get the first with "neu" and leave out the second.
    AlleTermine.ersetzen({a2, b2});

    const QString ziel = dateien.filePath(QStringLiteral("x.tav6"));
    f->SpeichernDateiWaehlen = [&] { return ziel; };
    f->dxButton1Click();
    const tav6::Tav6LeseErgebnis e = tav6::Tav6Lesen(ziel);
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.termine.size(), 1u);
    EXPECT_EQ(e.termine[0]->Text, QStringLiteral("neu"));
}

TEST_F(Austauschfenster, SpeicherdialogSagtDassDieTexteLesbarSind)
{
    // The title is a static function, so it can be checked without opening the dialog.
    EXPECT_TRUE(TForm5::SpeichernDialogTitel().contains(QStringLiteral("nicht verschlüsselt")));
    EXPECT_TRUE(f->dxButton1->toolTip().contains(QStringLiteral("nicht verschlüsselt")));
}

TEST_F(Austauschfenster, AnbindungAnDasHauptfenster)
{
    // Both menus must exist before the exchange window is attached, because that adds its commands
    // to them.
    TerminMenueBauen(haupt.get());
    TagesMenueBauen(haupt.get());
    AustauschAnbinden();
    AustauschAnbinden();  // a second call adds nothing twice
    // Counts the matching actions, because findChild would stop at the first one and miss a
    // second.
    auto zahl = [](QMenu* m, const char* name) {
        int n = 0;
        for (QAction* a : m->actions())
            n += a->objectName() == QLatin1String(name);
        return n;
    };
    EXPECT_EQ(zahl(TerminPopupMenu, "Exportieren1"), 1);
    EXPECT_EQ(zahl(TagesKontextMenue, "mark1"), 1);
    EXPECT_TRUE(haupt->Ablauf.Gesetzt(ShowSchritt::ImportAngebot));

    const TerminPtr aufgabe = Eintrag(TypAufgabe, 46000, QStringLiteral("Aufgabe"));
    AlleTermine.append(aufgabe);
    TerminMenueAufgabe = aufgabe;
    // Goes through the action in the menu and not through the function, so the connection itself
    // is tested.
    TerminPopupMenu->findChild<QAction*>(QStringLiteral("Exportieren1"))->trigger();
    TerminMenueAufgabe = nullptr;
    EXPECT_EQ(f->ExportTermine(), std::vector<TerminPtr>{aufgabe});
    // Hidden again so that the next check of isVisible proves the effect of the button and not
    // that of the export before it.
    f->hide();

    haupt->dxButton15->click();
    EXPECT_TRUE(f->isVisible());
    f->hide();
}

TEST_F(Austauschfenster, MenueBefehleZumMarkierenWirkenAufDieListeDesMenues)
{
    AlleTermine.append(Eintrag(TypNormal, 46000, QStringLiteral("a")));
    f->AlleExportieren();
    f->IEETermins->selectAll();
    f->IEETermins->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    f->loadthisK6file(Datei(QStringLiteral("drei.tav6"), Golden()));

    // The request for the menu also settles which list its commands work on. The menu is closed at
    // once and the actions are triggered directly.
    Q_EMIT f->IEITermins->customContextMenuRequested(QPoint(2, 2));
    f->PopupMenu1->hide();
    f->Allemarkieren1->trigger();
    EXPECT_EQ(f->IEITermins->selectedItems().size(), 3);
    // Keeps the three rows selected and only moves the current one, so the delete command has to
    // remove them all. The row in the export list is selected too but must stay.
    f->IEITermins->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    f->Markiertelschen1->trigger();
    EXPECT_EQ(f->IEITermins->count(), 0);
    EXPECT_EQ(f->IEETermins->count(), 1);

    // Opening the menu with this button points the same commands at the export list, so the same
    // action now removes the row there.
    f->dxButton7Click();  // "Mehr...": the export list
    f->PopupMenu1->hide();
    f->Markiertelschen1->trigger();
    EXPECT_EQ(f->IEETermins->count(), 0);
}
