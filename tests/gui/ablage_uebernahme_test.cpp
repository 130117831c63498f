// Taking over a previous version's folder: each entry file is kept only on
// Yes, an error stops the rest, notes and the note pad are copied; a note
// pad or help page with text is kept, replaced or added to as the user
// answers, and a second run adds no entry twice.
#include "app/hauptfenster.h"
#include "dateihilfe.h"
#include "fensterheim.h"
#include "meldungsfolge.h"
#include "platform/textdatei.h"
#include "app/konvertierung.h"
#include "dialogs/einstellungsfenster.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "platform/datum.h"
#include "store/datenordner.h"
#include "store/termindatei.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The path ends in a slash because the tests append file names to it directly and also pass it to
// DatenUebernehmen, which gets the other folders with a trailing slash as well.
const QString kAlt = QStringLiteral(TAVIRO_TESTDATEN "/store/version5/");

// A file that cannot be opened and an empty file both give an empty array, so a caller cannot tell
// them apart.
QByteArray Inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An empty data folder and a main window; the conversion's questions and
// messages are the real boxes.
struct UebernahmeOrdner : Fensterheim {
    void SetUp() override
    {
        Fensterheim::SetUp();
        HauptfensterBauen();
    }

    QString Text(const char* name) const { return textdatei::Dekodieren(Inhalt(DatenPfad + QLatin1String(name))); }
};

// The same, with the questions answered and the messages collected by the
// conversion's hooks.
struct Uebernahme : UebernahmeOrdner {
    QTemporaryDir alt;

    void SetUp() override
    {
        UebernahmeOrdner::SetUp();
        Bewahren(UebernahmeFrage, UebernahmeMeldung, UebernahmeInformation);
        UebernahmeFrage = Fragen();
        UebernahmeMeldung = Melden();
        UebernahmeInformation = Informieren();
    }

    // Gives the kinds in list order, so a single comparison checks both which entries were kept
    // and how they are sorted.
    std::vector<int> Typen() const
    {
        std::vector<int> t;
        for (const TerminPtr& e : AlleTermine)
            t.push_back(e->Typ);
        return t;
    }
};

}  // namespace

TEST_F(Uebernahme, NurBestaetigteSchritteBleiben)
{
    antworten = {true, false, true, true};  // T3 yes, S no, B yes, day notes yes
    ASSERT_TRUE(DatenUebernehmen(kAlt));

    ASSERT_EQ(fragen.size(), 4);
    EXPECT_EQ(fragen[0], QStringLiteral("Schritt 1 von 3: \n4 normale Termine zur Übernahme gefunden. \n"
                                        "Wollen Sie diese Termine wirklich übernehmen?"));
    EXPECT_TRUE(fragen[1].startsWith(QStringLiteral("Schritt 2 von 3: \n1 Serientermin zur")));
    EXPECT_TRUE(fragen[2].startsWith(QStringLiteral("Schritt 3 von 3: \n1 jährlicher Termin zur")));
    EXPECT_EQ(fragen[3], QStringLiteral("Sollen auch die Tagesnotizen übernommen werden?"));
    EXPECT_EQ(Typen(), (std::vector<int>{TypMehrtaegig, TypNormal, TypNormal, TypFeiertag, TypJaehrlich}));
    EXPECT_EQ(AlleTermine[1]->k, 1);
    EXPECT_EQ(AlleTermine[1]->Text, QStringLiteral(" Treffen"));
    EXPECT_EQ(AlleTermine[0]->DatumZeitEnde, 40001);
    EXPECT_EQ(datum::ZuDatum(AlleTermine[4]->DatumZeit), QDate(2000, 2, 29));

    // What was kept is in termine.dat.
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden(true).ok);
    EXPECT_EQ(AlleTermine.size(), 5u);

    EXPECT_EQ(Inhalt(DatenPfad + QStringLiteral("2009-03-17.txt")), Inhalt(kAlt + QStringLiteral("2009-03-17.txt")));
    EXPECT_EQ(Inhalt(DatenPfad + QStringLiteral("MeineHilfe.txt")), Inhalt(kAlt + QStringLiteral("MeineHilfe.txt")));
    EXPECT_EQ(Form1->ToDo->toPlainText().trimmed(), QStringLiteral("-Notizen aus Version 5-"));  // note pad reloaded
    EXPECT_TRUE(NotizDateien.contains(QStringLiteral("2009-03-17.txt"), Qt::CaseInsensitive));
    ASSERT_FALSE(infos.isEmpty());
    EXPECT_EQ(infos.front(), QStringLiteral("4 Termine erfolgreich übernommen."));
    EXPECT_EQ(infos.back(), QStringLiteral("1 Tagesnotiz erfolgreich übernommen. \nDamit ist die Datenübernahme abgeschlossen."));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Uebernahme, LeererOrdnerFragtNurSchrittEinsUndNotizen)
{
    // Step 1 asks even when it finds nothing, while steps 2 and 3 skip their question. With the
    // question about the notes that makes two, and the takeover still counts as successful.
    ASSERT_TRUE(DatenUebernehmen(alt.path() + QLatin1Char('/')));
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_TRUE(fragen[0].contains(QStringLiteral("\n0 normale Termine")));
    EXPECT_TRUE(AlleTermine.empty());
    EXPECT_EQ(infos, (QStringList{QStringLiteral("0 Termine erfolgreich übernommen."),
                                  QStringLiteral("0 Tagesnotizen erfolgreich übernommen. \nDamit ist die Datenübernahme abgeschlossen.")}));
}

// A bad number in S.txt stops the conversion: nothing of S.txt is kept, the
// confirmed step 1 stays saved, the later steps do not run.
TEST_F(Uebernahme, FehlerBeendetDieUebernahme)
{
    for (const char* name : {"T3.txt", "B.txt"})
        ASSERT_TRUE(QFile::copy(kAlt + QLatin1String(name), alt.filePath(QLatin1String(name))));
    QFile s(alt.filePath(QStringLiteral("s.TXT")));  // any case of the name
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    // The second line holds a word where a number is expected. The other lines are well formed, so
    // the failure can only come from this one.
    s.write("0\r\nzwei\r\n1\r\n0\r\n40000\r\n40010\r\nText\r\n");
    s.close();

    EXPECT_FALSE(DatenUebernehmen(alt.path() + QLatin1Char('/')));
    // The single question is the one of step 1. Step 2 fails before it asks, and B.txt is present,
    // so a step 3 that ran would have asked too.
    EXPECT_EQ(fragen.size(), 1);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("zwei")));
    EXPECT_EQ(AlleTermine.size(), 4u);
    // Reloading proves that the four entries of step 1 were already on disk when step 2 failed.
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden(true).ok);
    EXPECT_EQ(AlleTermine.size(), 4u);
}

TEST_F(Uebernahme, EinstellungsknopfIstAngeschlossen)
{
    // The fixture creates no settings window. This one has no parent, so the test deletes it and
    // clears the global pointer, which would otherwise dangle.
    Form3 = new TForm3(nullptr);
    KonvertierungEinrichten();
    EXPECT_TRUE(Form3->BitBtn3->isEnabled());
    delete Form3;
    Form3 = nullptr;
}

// Where the old data are looked for: the previous version's default folder,
// else the data folder, else a folder the user picks (cancel: nothing runs).
TEST_F(Uebernahme, AlterOrdnerWirdGefunden)
{
    // An empty folder stands in for the user's data home, so the default folder exists only in the
    // rows that create it.
    QTemporaryDir xdg;
    const QByteArray altXdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    const auto altWahl = UebernahmeOrdnerWaehlen;
    struct Fall {
        const char* name;
        bool standardOrdner;
        QString gewaehlt;
        int hinweise;   // the "please choose" texts
        int gefragt;    // questions of the conversion
    };
    const Fall faelle[] = {
        {"abgebrochen", false, QString(), 1, 0},
        {"gewaehlt", false, kAlt, 1, 4},
        {"standard", true, QString(), 0, 2},  // only T3.txt there: step 1 and the notes
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The fixture lives through all rows, so the records and entries of the previous row are
        // cleared to let each row count from zero.
        fragen.clear();
        infos.clear();
        AlleTermine.clear();
        int gewaehlt = 0;
        // The lambda refers to locals of this loop pass. It is replaced in each pass and the old
        // chooser is put back after the loop.
        UebernahmeOrdnerWaehlen = [&] {
            ++gewaehlt;
            return f.gewaehlt;
        };
        // This removes the folder itself too; mkpath below creates it again together with its
        // subfolder.
        QDir(xdg.path()).removeRecursively();
        if (f.standardOrdner) {
            QDir().mkpath(xdg.filePath(QStringLiteral("Taviro")));
            ASSERT_TRUE(QFile::copy(kAlt + QStringLiteral("T3.txt"), xdg.filePath(QStringLiteral("Taviro/T3.txt"))));
        }
        convert5to6();
        // Each hint goes with exactly one call of the chooser, so the same expected number serves
        // both checks.
        EXPECT_EQ(gewaehlt, f.hinweise);
        EXPECT_EQ(infos.count(QStringLiteral(
                      "Bitte wählen Sie das Verzeichnis, in dem die alten Datendateien sind (T3.txt, S.txt und B.txt)")),
                  f.hinweise);
        EXPECT_EQ(fragen.size(), f.gefragt);
    }
    UebernahmeOrdnerWaehlen = altWahl;
    if (altXdg.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", altXdg);
}

TEST_F(UebernahmeOrdner, NotizblockUndHilfeseiteNurWieGewaehlt)
{
    const struct {
        const char* knopf;
        QString hilfe;
        QString todo;
    } faelle[] = {
        {"Behalten", "Meine Hilfe\r\n", "Einkaufen\r\n"},
        {"Ersetzen", "Hilfe\r\n", "-Notizen aus Version 5-\r\n"},
        {"Unten anfügen", "Meine Hilfe\r\nHilfe\r\n", "Einkaufen\r\n-Notizen aus Version 5-\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.knopf);
        TestdateiSchreiben(DatenPfad + "MeineHilfe.txt", "Meine Hilfe\r\n");
        TestdateiSchreiben(DatenPfad + "Todo.txt", "Einkaufen\r\n");
        const QString knopf = QString::fromUtf8(f.knopf);
        // The three entry files declined, then the help page, the note pad,
        // the day notes declined, the final message.
        const modaltest::Meldungsfolge folge(QStringLiteral("Datenübernahme"),
                                             {"Nein", "Nein", "Nein", knopf, knopf, "Nein", "OK"});
        ASSERT_TRUE(DatenUebernehmen(kAlt));
        ASSERT_EQ(folge.Texte().size(), 7);
        EXPECT_TRUE(folge.Texte()[3].startsWith(QStringLiteral("Die eigene Hilfeseite (MeineHilfe.txt) enthält schon Text.")))
            << folge.Texte()[3].toStdString();
        EXPECT_TRUE(folge.Texte()[4].startsWith(QStringLiteral("Der Notizblock (Todo.txt) enthält schon Text.")));
        EXPECT_EQ(Text("MeineHilfe.txt"), f.hilfe);
        EXPECT_EQ(Text("Todo.txt"), f.todo);
        EXPECT_EQ(Form1->ToDo->toPlainText().trimmed(), QString(f.todo).replace("\r\n", "\n").trimmed());
    }
}

TEST_F(UebernahmeOrdner, LeereOderGleicheDateienOhneFrage)
{
    TestdateiSchreiben(DatenPfad + "MeineHilfe.txt", "\xEF\xBB\xBF \r\n");
    TestdateiSchreiben(DatenPfad + "Todo.txt", "-Notizen aus Version 5-\r\n");
    const modaltest::Meldungsfolge folge(QStringLiteral("Datenübernahme"), {"Nein", "Nein", "Nein", "Nein", "OK"});
    ASSERT_TRUE(DatenUebernehmen(kAlt));
    EXPECT_EQ(folge.Texte().size(), 5);
    EXPECT_EQ(Text("MeineHilfe.txt"), QStringLiteral("Hilfe\r\n"));
    EXPECT_EQ(Text("Todo.txt"), QStringLiteral("-Notizen aus Version 5-\r\n"));
}

TEST_F(UebernahmeOrdner, ZweiterLaufFuegtNichtsHinzu)
{
    const QStringList alleJa{"Ja", "OK", "Ja", "OK", "Ja", "OK", "Ja", "OK"};
    {
        const modaltest::Meldungsfolge folge(QStringLiteral("Erster Lauf"), alleJa);
        ASSERT_TRUE(DatenUebernehmen(kAlt));
        ASSERT_EQ(folge.Texte().size(), alleJa.size());
        EXPECT_FALSE(folge.Texte().back().contains(QStringLiteral("übersprungen")));
    }
    const QStringList erste = GespeicherteTerminTexte();
    ASSERT_EQ(erste.size(), 6);

    const modaltest::Meldungsfolge folge(QStringLiteral("Zweiter Lauf"), alleJa);
    ASSERT_TRUE(DatenUebernehmen(kAlt));
    ASSERT_EQ(folge.Texte().size(), alleJa.size());
    EXPECT_EQ(AlleTermine.size(), 6u);
    EXPECT_EQ(GespeicherteTerminTexte(), erste);
    EXPECT_EQ(folge.Texte()[1], QStringLiteral("0 Termine erfolgreich übernommen.\n"
                                               "4 schon vorhandene Termine wurden übersprungen."));
    EXPECT_EQ(folge.Texte().back(), QStringLiteral("1 Tagesnotiz erfolgreich übernommen. \n"
                                                   "Damit ist die Datenübernahme abgeschlossen.\n"
                                                   "6 schon vorhandene Termine wurden übersprungen."));
}
