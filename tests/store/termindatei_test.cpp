/*
 * Exercises the way of the calendar list between memory and termine.dat, on real files in a
 * temporary data folder. Loading and saving work on shared globals: DatenPfad selects the folder,
 * AlleTermine holds the entries, SpeichernGesperrt blocks saving after an unreadable file, and
 * UngespeicherteAenderungen makes the next load save instead of read. The fixture therefore resets
 * them before and after each test. The tests follow one principle: neither the file on disk nor
 * the entries in memory may be lost when the other side is damaged or cannot be written.
 */
#include "store/termindatei.h"
#include "model/tagcache.h"
#include "model/terminliste.h"
#include "store/codec.h"
#include "store/datenordner.h"

#include "vollerdatentraeger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

namespace {

// Points the program at a private folder for the length of one test. The globals outlive the
// fixture, so whatever a test changes in them has to be undone in TearDown.
class Termindatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_ordner.isValid());
        m_datenPfadVorher = DatenPfad;
        // The slash belongs to the value, because file names are appended to DatenPfad directly.
        DatenPfad = m_ordner.path() + QLatin1Char('/');
        AlleTermine.clear();
        SpeichernGesperrt = false;
        UngespeicherteAenderungen = false;
    }

    void TearDown() override
    {
        // One test takes away the write permission of the folder and may stop at a fatal assertion
        // before giving it back. Without this line the temporary folder could then not be emptied.
        QFile::setPermissions(m_ordner.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        DatenPfad = m_datenPfadVorher;
        AlleTermine.clear();
        SpeichernGesperrt = false;
        UngespeicherteAenderungen = false;
    }

    QString Datei() const { return DatenPfad + QStringLiteral("termine.dat"); }

    // Returns empty bytes for a missing file as well, so a test that needs to tell the two apart
    // has to look at the folder.
    QByteArray Inhalt() const
    {
        QFile f(Datei());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Plays the part of another program: it writes straight into the file, past the save function
    // and its record of the file's state. A fatal assertion in here ends only this helper, not the
    // calling test.
    void Schreiben(const QByteArray& bytes) const
    {
        QFile f(Datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static TerminPtr Neu(const QString& text, int typ = TypNormal)
    {
        auto t = std::make_shared<TTermin>();
        t->Typ = typ;
        t->Text = text;
        // Noon of day 41762, so the entry belongs to the day that GetTag(41762) returns.
        t->DatumZeit = 41762.5;
        return t;
    }

    // Gives the texts in list order; comparing them checks the number and the order of the entries
    // at once.
    static QStringList Texte()
    {
        QStringList l;
        for (const auto& t : AlleTermine)
            l << t->Text;
        return l;
    }

    QTemporaryDir m_ordner;
    QString m_datenPfadVorher;
};

TEST_F(Termindatei, SaveWritesOneLineWithBomAndCrLf)
{
    AlleTermine.append(Neu(QStringLiteral("eins")));
    AlleTermine.append(Neu(QStringLiteral("zwei"), TypAufgabe));
    const auto e = TermineSpeichern();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.isEmpty());
    // Uses the program's own encoder for the array, so this test pins down the frame around it:
    // the byte order mark in front and one CR LF at the end.
    const QByteArray erwartet = QByteArray("\xEF\xBB\xBF") + TermineToJSONArray(AlleTermine.alle(), false) + "\r\n";
    EXPECT_EQ(Inhalt(), erwartet);
    EXPECT_EQ(Inhalt().count('\n'), 1);
}

TEST_F(Termindatei, SaveLoadSaveGivesTheSameBytes)
{
    // Characters that need care on the way: quotes, a backslash and a tab, which JSON must escape,
    // the euro sign, and an emoji that takes four bytes in UTF-8 and two code units in a QString.
    const char* texte[] = {"Zahnarzt", "Grüße \"x\" \\ \t€", "\xF0\x9F\x98\x80"};
    for (const char* t : texte)
        AlleTermine.append(Neu(QString::fromUtf8(t)));
    auto serie = Neu(QStringLiteral("Serie"), TypSerie);
    serie->setSTException(QStringLiteral("-2014.05.10\t\""));
    AlleTermine.append(serie);
    auto geloescht = Neu(QStringLiteral("weg"));
    geloescht->del = 1;
    AlleTermine.append(geloescht);
    ASSERT_TRUE(TermineSpeichern().ok);
    const QByteArray erst = Inhalt();

    AlleTermine.clear();
    const auto geladen = TermineLaden();
    ASSERT_TRUE(geladen.ok) << geladen.fehler.toStdString();
    EXPECT_TRUE(geladen.geladen);
    EXPECT_TRUE(geladen.neuerTagCache);
    // The file was a real one, so the sync state stays valid.
    EXPECT_FALSE(geladen.letzteSyncRevisionZuruecksetzen);
    ASSERT_EQ(AlleTermine.size(), 5u);  // the deleted entry stays in the list
    // Index 3 is the series, after the three plain texts. Its exception holds a tab and a quote,
    // which must survive unchanged.
    EXPECT_EQ(AlleTermine[3]->STException(), serie->STException());
    ASSERT_TRUE(TermineSpeichern().ok);
    EXPECT_EQ(Inhalt(), erst);
}

TEST_F(Termindatei, LoadingStartsANewDayCache)
{
    AlleTermine.append(Neu(QStringLiteral("Zahnarzt")));
    ASSERT_TRUE(TermineSpeichern().ok);
    AlleTermine.clear();
    // Drops days cached earlier, so that the day fetched next is built from the empty list.
    TagCacheNeu();
    const TagPtr vorher = GetTag(41762);
    ASSERT_TRUE(vorher->termine.empty());

    ASSERT_TRUE(TermineLaden().ok);
    const TagPtr nachher = GetTag(41762);
    ASSERT_EQ(nachher->termine.size(), 1u);
    EXPECT_EQ(nachher->termine[0]->Text, QStringLiteral("Zahnarzt"));
    EXPECT_TRUE(vorher->termine.empty());  // a day someone still holds is not rebuilt in place
    // TearDown does not touch the day cache, so the entry would otherwise stay in it for later
    // tests.
    AlleTermine.clear();
    TagCacheNeu();
}

// A large file is read in pieces and the replaced entries are let go on
// several threads: an entry held elsewhere stays whole, the rest are gone.
TEST_F(Termindatei, EinGehaltenerTerminUeberstehtDasNeuladenEinerGrossenDatei)
{
    for (int i = 0; i < 5000; ++i)
        AlleTermine.append(Neu(QStringLiteral("Termin %1").arg(i)));
    ASSERT_TRUE(TermineSpeichern().ok);
    // Makes sure that the file is large enough for this test to mean something: more than 524288
    // bytes, about 105 per entry.
    ASSERT_GT(Inhalt().size(), 2 << 18);
    // Replaces the appended entries with loaded ones, so that the next load has to let go of a
    // list that itself came from a file.
    ASSERT_TRUE(TermineLaden().ok);
    const TerminPtr gehalten = AlleTermine[4999];
    // A weak pointer does not keep the entry alive, so it can show whether the list was the last
    // owner.
    const std::weak_ptr<TTermin> erster = AlleTermine[0];

    ASSERT_TRUE(TermineLaden().ok);
    // Checked right after the call: the threads must have finished releasing by the time
    // TermineLaden returns.
    EXPECT_TRUE(erster.expired());
    EXPECT_EQ(gehalten->Text, QStringLiteral("Termin 4999"));
    ASSERT_EQ(AlleTermine.size(), 5000u);
    // The held entry is not reused; the list now has a new object for the same record.
    EXPECT_NE(AlleTermine[4999], gehalten);
    // Reading in pieces must not change the order, so all 5000 texts are compared in sequence.
    EXPECT_EQ(Texte(), [] {
        QStringList l;
        for (int i = 0; i < 5000; ++i)
            l << QStringLiteral("Termin %1").arg(i);
        return l;
    }());
}

TEST_F(Termindatei, MissingOrNearlyEmptyFileIsAnEmptyCalendar)
{
    struct Fall {
        const char* name;
        // No value means that there is no file at all. An empty optional is unequal to any byte
        // array, so the missing file falls in with the cases that ask for a reset of the sync
        // revision.
        std::optional<QByteArray> inhalt;
    };
    // A single "[" still counts as an empty calendar, whereas a longer array that is cut off is an
    // error in the next test.
    const Fall faelle[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"byte order mark only", QByteArray("\xEF\xBB\xBF")},
        {"line breaks only", QByteArray("\r\n\r\n\r\n")},
        {"one character", QByteArray("[")},
        {"empty array", QByteArray("\xEF\xBB\xBF[]\r\n")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Removes what the previous case wrote; otherwise the first state, a missing file, could
        // not be told from a leftover.
        QFile::remove(Datei());
        if (f.inhalt)
            Schreiben(*f.inhalt);
        AlleTermine.clear();
        // Must be gone after the load: with no unsaved changes pending, an empty file replaces the
        // list.
        AlleTermine.append(Neu(QStringLiteral("alt")));
        const auto e = TermineLaden();
        EXPECT_TRUE(e.ok) << e.fehler.toStdString();
        EXPECT_TRUE(e.geladen);
        EXPECT_TRUE(AlleTermine.empty());
        EXPECT_TRUE(e.neuerTagCache);
        // An empty array is a real (empty) file; the others have no sync state.
        EXPECT_EQ(e.letzteSyncRevisionZuruecksetzen, f.inhalt != QByteArray("\xEF\xBB\xBF[]\r\n"));
        EXPECT_FALSE(SpeichernGesperrt);
    }
}

TEST_F(Termindatei, UnreadableFileStaysUntouchedAndIsNeverOverwritten)
{
    const QByteArray faelle[] = {
        QByteArray("\xEF\xBB\xBF[{\"Typ\":0,\"Termin\":\"4100\"},"),  // cut off
        QByteArray("{\"Typ\":0}"),                                   // an object, not an array
        QByteArray("\"Termine\""),
        QByteArray("Das ist kein JSON."),
        QByteArray("[1,2]]"),
    };
    for (const QByteArray& kaputt : faelle) {
        SCOPED_TRACE(kaputt.toStdString());
        // Each case leaves the lock set, so both flags are cleared to let the next one start from
        // a normal state.
        SpeichernGesperrt = false;
        UngespeicherteAenderungen = false;
        Schreiben(kaputt);
        AlleTermine.clear();
        // Stands for the list in use. A failed load must leave it as it is and must not exchange
        // it for whatever could be read.
        AlleTermine.append(Neu(QStringLiteral("im Speicher")));

        const auto e = TermineLaden();
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.fehler.contains(QLatin1String("termine.dat"))) << e.fehler.toStdString();
        EXPECT_TRUE(e.fehler.contains(QStringLiteral("unverändert"))) << e.fehler.toStdString();
        EXPECT_FALSE(e.geladen);
        EXPECT_FALSE(e.letzteSyncRevisionZuruecksetzen);
        EXPECT_FALSE(e.neuerTagCache);
        // This lock is what makes the saves below fail, although the folder itself could be
        // written.
        EXPECT_TRUE(SpeichernGesperrt);
        EXPECT_EQ(Texte(), QStringList{QStringLiteral("im Speicher")});

        // Neither a save of the list nor of an emptied list replaces the file.
        AlleTermine.append(Neu(QStringLiteral("neu")));
        const auto s = TermineSpeichern();
        EXPECT_FALSE(s.ok);
        EXPECT_FALSE(s.fehler.isEmpty());
        AlleTermine.clear();
        EXPECT_FALSE(TermineSpeichern().ok);
        EXPECT_EQ(Inhalt(), kaputt);
        // Neither a temporary file nor a ".beschaedigt" copy may appear, since the refused saves
        // write nothing.
        EXPECT_EQ(QDir(m_ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("termine.dat")});
    }
}

TEST_F(Termindatei, RepairedFileIsReadAgainAndSavingResumes)
{
    Schreiben(QByteArray("[{\"Typ\":0"));
    EXPECT_FALSE(TermineLaden().ok);
    ASSERT_TRUE(SpeichernGesperrt);

    // The user puts a good file back before changing anything.
    Schreiben(QByteArray(R"([{"Typ":0,"Termin":"4100","TUID":"AAAAAAAA","Rev":4}])"));
    const auto e = TermineLaden();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // A successful load lifts the lock by itself; no other step is needed before saving again.
    EXPECT_FALSE(SpeichernGesperrt);
    ASSERT_EQ(AlleTermine.size(), 1u);
    EXPECT_EQ(AlleTermine[0]->Rev, 4);
    AlleTermine.append(Neu(QStringLiteral("B")));
    EXPECT_TRUE(TermineSpeichern().ok);
    // Texts are stored as hex digits of UTF-16 with the low byte first: "B" is U+0042 and becomes
    // 4200, as "A" becomes 4100.
    EXPECT_TRUE(Inhalt().contains("\"Termin\":\"4200\""));
}

TEST_F(Termindatei, FailedSaveKeepsEntriesAndALaterLoadSavesThemInstead)
{
    const QString ordner = DatenPfad + QStringLiteral("neu/");
    DatenPfad = ordner;  // a data folder that cannot take the file (missing)
    AlleTermine.append(Neu(QStringLiteral("eins")));
    // The failed save leaves UngespeicherteAenderungen set, and the loads that follow act on that
    // flag.
    const auto fehler = TermineSpeichern();
    EXPECT_FALSE(fehler.ok);
    EXPECT_TRUE(fehler.fehler.contains(QLatin1String("nicht gespeichert"))) << fehler.fehler.toStdString();
    EXPECT_TRUE(UngespeicherteAenderungen);

    // The next show loads again while the folder still fails: memory stays.
    const auto laden = TermineLaden();
    EXPECT_FALSE(laden.ok);
    EXPECT_FALSE(laden.fehler.isEmpty());
    EXPECT_FALSE(laden.geladen);
    EXPECT_FALSE(laden.letzteSyncRevisionZuruecksetzen);
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("eins")});

    // Once the folder takes the file, that load saves the changes.
    ASSERT_TRUE(QDir().mkpath(ordner));
    const auto erneut = TermineLaden();
    EXPECT_TRUE(erneut.ok) << erneut.fehler.toStdString();
    // This load wrote the list instead of reading it, so nothing was loaded and the entries in
    // memory are still the same ones.
    EXPECT_FALSE(erneut.geladen);
    EXPECT_FALSE(UngespeicherteAenderungen);
    // Possible only now that no changes are pending; while the flag was set, a load would have
    // tried to save the emptied list.
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden().ok);
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("eins")});
}

TEST_F(Termindatei, OldFileIsNotReadOverUnsavedChanges)
{
    // Root may write into the folder in spite of its permissions, so the save would not fail as
    // the test needs.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    AlleTermine.append(Neu(QStringLiteral("eins")));
    ASSERT_TRUE(TermineSpeichern().ok);
    const QByteArray gut = Inhalt();

    // The folder can no longer take new files, but termine.dat stays readable. The load below
    // could read the old entry, so it is the pending change that has to keep it from doing so.
    ASSERT_TRUE(QFile::setPermissions(m_ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
    AlleTermine.append(Neu(QStringLiteral("zwei")));
    EXPECT_FALSE(TermineSpeichern().ok);
    EXPECT_EQ(Inhalt(), gut);
    EXPECT_FALSE(TermineLaden().ok);
    // Had the old file been read, "zwei" would be lost.
    EXPECT_EQ(Texte(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));

    ASSERT_TRUE(QFile::setPermissions(m_ordner.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(TermineSpeichern().ok);
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden().ok);
    EXPECT_EQ(Texte(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
}

TEST_F(Termindatei, RestoringMayDiscardUnsavedChanges)
{
    AlleTermine.append(Neu(QStringLiteral("gesichert")));
    ASSERT_TRUE(TermineSpeichern().ok);
    AlleTermine.append(Neu(QStringLiteral("ungesichert")));
    // Set by hand, because appending to the list does not mark it as changed; a failed save would
    // normally set it.
    UngespeicherteAenderungen = true;
    // The argument allows the load to read over pending changes, and it clears the flag. Without
    // it the load would save "ungesichert" first.
    const auto e = TermineLaden(true);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("gesichert")});
    EXPECT_FALSE(UngespeicherteAenderungen);
}

}  // namespace

// A file written by another program may lack the byte order mark and hold
// records this version does not know. Every object is an entry that must
// come back on the next save; only values that are no record at all drop out.
TEST_F(Termindatei, OddRecordsWithoutBomSurviveTheNextSave)
{
    Schreiben(QByteArray("[{\"Typ\":99,\"Datum\":41762.5,\"Termin\":\"4100\",\"TUID\":\"Unbek001\"},"
                         "{\"Typ\":0,\"Datum\":\"kaputt\",\"Termin\":\"ZZ\",\"TUID\":\"Schief01\"},"
                         "42,null,[],\"Text\","
                         "{\"Typ\":0,\"Datum\":41762.5,\"Termin\":\"4200\",\"TUID\":\"Gut00001\"}]"));
    const auto e = TermineLaden();
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    // Of the seven elements the three objects stay, even the one with an unknown type and the one
    // whose date and text cannot be decoded. The number, null, the empty array and the string are
    // dropped.
    ASSERT_EQ(AlleTermine.size(), 3u);

    ASSERT_TRUE(TermineSpeichern().ok);
    AlleTermine.clear();
    ASSERT_TRUE(TermineLaden().ok);
    ASSERT_EQ(AlleTermine.size(), 3u);
    EXPECT_EQ(AlleTermine[0]->Typ, 99);
    EXPECT_EQ(AlleTermine[0]->Text, QStringLiteral("A"));
    EXPECT_EQ(AlleTermine[2]->Text, QStringLiteral("B"));
    const QByteArray gespeichert = Inhalt();
    // Looks for the ids in the raw bytes, which shows that the odd records reached the file again
    // and not just the list.
    for (const char* id : {"Unbek001", "Schief01", "Gut00001"})
        EXPECT_TRUE(gespeichert.contains(id)) << id;
}

// A later show reads termine.dat only when the file changed on disk since
// this program read or wrote it: the entries in memory, which an open
// editor may hold, stay the list's own otherwise.
TEST_F(Termindatei, NurEineAufDerPlatteGeaenderteDateiWirdNeuGelesen)
{
    // A way of changing the file behind the program's back, and the list expected after the next
    // look.
    struct Fall {
        const char* name;
        std::function<void()> aendern;
        QStringList danach;  // the texts read from the changed file
    };
    const Fall faelle[] = {
        {"anderes Programm schreibt",
         [this] {
             TerminListe::Container fremd{Neu(QStringLiteral("von außen")), Neu(QStringLiteral("zwei"))};
             Schreiben(TermineToJSONArray(fremd, false));
         },
         {QStringLiteral("von außen"), QStringLiteral("zwei")}},
        {"gleiche Größe, andere Zeit",
         [this] {
             QFile f(Datei());
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The content and size stay the same and the time moves back by 60 seconds, so a
             // check for a larger size or a newer time would miss it.
             ASSERT_TRUE(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(-60),
                                       QFileDevice::FileModificationTime));
         },
         {QStringLiteral("eigen")}},
        {"entfernt", [this] { ASSERT_TRUE(QFile::remove(Datei())); }, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AlleTermine.clear();
        // The pointer is kept to tell a list left alone from one read again with equal texts.
        const TerminPtr eigen = Neu(QStringLiteral("eigen"));
        AlleTermine.append(eigen);
        ASSERT_TRUE(TermineSpeichern().ok);

        // Unchanged since it was written: nothing is read.
        const auto gleich = TermineLadenWennGeaendert();
        EXPECT_TRUE(gleich.ok);
        EXPECT_FALSE(gleich.geladen);
        ASSERT_EQ(AlleTermine.size(), 1u);
        // Compares pointers, not contents: the entry has to be the very same object that an open
        // editor may hold.
        EXPECT_EQ(AlleTermine[0], eigen);

        fall.aendern();
        const auto neu = TermineLadenWennGeaendert();
        ASSERT_TRUE(neu.ok) << neu.fehler.toStdString();
        EXPECT_TRUE(neu.geladen);
        EXPECT_EQ(Texte(), fall.danach);
        // The list is empty in the case of the removed file, where there is no first entry to
        // compare.
        if (!AlleTermine.empty()) {
            EXPECT_NE(AlleTermine[0], eigen);
        }

        // Unchanged since it was read.
        const TerminListe::Container gelesen = AlleTermine.alle();
        // Covers the removed file too: one that is still missing counts as unchanged.
        EXPECT_FALSE(TermineLadenWennGeaendert().geladen);
        EXPECT_EQ(AlleTermine.alle(), gelesen);
    }
}

// A file that could not be read is tried again at every look, changed or not,
// and another data folder is another file.
TEST_F(Termindatei, UnlesbareDateiUndAndererOrdnerWerdenImmerGelesen)
{
    Schreiben("[{kaputt");
    EXPECT_FALSE(TermineLaden().ok);
    // Nothing was written since the failed load, yet the file is read again and the error is
    // reported again instead of being taken for an unchanged file.
    EXPECT_FALSE(TermineLadenWennGeaendert().ok);
    EXPECT_TRUE(SpeichernGesperrt);

    QTemporaryDir anderer;
    TerminListe::Container dort{Neu(QStringLiteral("dort"))};
    const QString alt = DatenPfad;
    DatenPfad = anderer.path() + QLatin1Char('/');
    // Goes to the other folder, because Datei() builds its path from the current DatenPfad.
    Schreiben(TermineToJSONArray(dort, false));
    const auto e = TermineLadenWennGeaendert();
    EXPECT_TRUE(e.ok);
    EXPECT_TRUE(e.geladen);
    EXPECT_EQ(Texte(), QStringList{QStringLiteral("dort")});
    DatenPfad = alt;
}

// A valid JSON array whose elements are not all entry records is not a
// smaller calendar: the user is told how many elements were skipped, and the
// file is kept byte for byte beside it before the first save replaces it.
TEST_F(Termindatei, ElementsThatAreNoEntriesAreCountedAndTheFileIsKeptBeforeTheFirstSave)
{
    // A complete record that the cases below mix with other elements. "Gemischt" uses it twice, so
    // two entries with the same TUID must both be kept.
    const QByteArray eintrag = R"({"Typ":0,"Datum":41762.5,"Termin":"4100","TUID":"Gut00001"})";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        int uebergangen;
        int eintraege;
    };
    // Only elements directly in the outer array are counted. In "Felder" the object inside the
    // third inner array is no entry, which makes three skipped and none read; "Gemischt" skips 42,
    // null and [] and keeps two.
    const Fall faelle[] = {
        {"Felder", "[[1,2],[],[{\"Typ\":0}]]", 3, 0},
        {"Zahlen", "\xEF\xBB\xBF[1,2.5,-3]\r\n", 3, 0},
        {"Texte", R"(["Termin","4100"])", 2, 0},
        {"Null", "[null]", 1, 0},
        {"Wahrheitswerte", "[true,false]", 2, 0},
        {"Gemischt", "[" + eintrag + ",42,null,[]," + eintrag + "]", 3, 2},
        {"EinesAmEnde", "[" + eintrag + ",\"x\"]", 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Removes the copy of the previous case as well, so that the one found later belongs to
        // this case.
        for (const QString& n : QDir(m_ordner.path()).entryList(QDir::Files))
            QFile::remove(m_ordner.filePath(n));
        Schreiben(f.inhalt);
        const auto e = TermineLaden();
        // Skipped elements are no error: the load succeeds and saving stays allowed, with the
        // notice in hinweis instead of a message in fehler.
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        EXPECT_EQ(AlleTermine.size(), std::size_t(f.eintraege));
        EXPECT_TRUE(e.hinweis.contains(QLatin1String("termine.dat"))) << e.hinweis.toStdString();
        // The leading space keeps a count of 3 from matching 13, and "Element" fits both the
        // singular and the plural.
        EXPECT_TRUE(e.hinweis.contains(QStringLiteral(" %1 Element").arg(f.uebergangen))) << e.hinweis.toStdString();
        EXPECT_TRUE(e.hinweis.contains(QLatin1String(".beschaedigt"))) << e.hinweis.toStdString();

        // Loading again before a save keeps one copy due, not two.
        ASSERT_TRUE(TermineLaden().ok);
        AlleTermine.append(Neu(QStringLiteral("neu")));
        ASSERT_TRUE(TermineSpeichern().ok);
        QFile kopie(Datei() + QStringLiteral(".beschaedigt"));
        ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
        // The copy holds the bytes as they were, including a byte order mark and the line break,
        // not a newly encoded version.
        EXPECT_EQ(kopie.readAll(), f.inhalt);
        // The copy contains calendar data and so must not be readable by the group or by others.
        EXPECT_EQ(kopie.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        EXPECT_EQ(AlleTermine.size(), std::size_t(f.eintraege + 1));

        // The saved file is clean: later saves make no further copies.
        ASSERT_TRUE(TermineLaden().ok);
        ASSERT_TRUE(TermineSpeichern().ok);
        EXPECT_EQ(QDir(m_ordner.path()).entryList(QDir::Files),
                  (QStringList{QStringLiteral("termine.dat"), QStringLiteral("termine.dat.beschaedigt")}));
    }
}

TEST_F(Termindatei, CleanFileGivesNoNoticeAndNoCopy)
{
    // The second record lacks most fields. An object with missing fields is still an entry, so it
    // causes neither a notice nor a copy.
    Schreiben(R"([{"Typ":0,"Termin":"4100","TUID":"AAAAAAAA"},{"Typ":2,"DatumEnde":41763}])");
    const auto e = TermineLaden();
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(e.hinweis.isEmpty()) << e.hinweis.toStdString();
    ASSERT_TRUE(TermineSpeichern().ok);
    EXPECT_EQ(QDir(m_ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("termine.dat")});
}

// When the copy cannot be written (a full disk), the save is refused and
// pending: the damaged file stays as it was, and the next save tries again.
TEST_F(Termindatei, WithoutTheCopyNothingIsSavedOverTheFile)
{
    // One good entry and one skipped element, so the load succeeds and a copy is due before the
    // next save.
    const QByteArray kaputt = "[" + QByteArray(R"({"Typ":0,"Termin":"4100","TUID":"AAAAAAAA"})") + ",[1]]";
    Schreiben(kaputt);
    ASSERT_TRUE(TermineLaden().ok);
    AlleTermine.append(Neu(QStringLiteral("neu")));
    TermineSpeichernErgebnis s;
    {
        // Lives only inside these braces, so the disk is full for this one save and normal again
        // for the checks and the second attempt.
        VollerDatentraeger voll;
        s = TermineSpeichern();
    }
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.fehler.contains(QLatin1String(".beschaedigt"))) << s.fehler.toStdString();
    EXPECT_TRUE(UngespeicherteAenderungen);
    EXPECT_EQ(Inhalt(), kaputt);
    // No partly written copy may remain, as it could be mistaken for a complete one.
    EXPECT_EQ(QDir(m_ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("termine.dat")});

    // There is no load in between, so the failed save must have remembered that the copy is still
    // due.
    ASSERT_TRUE(TermineSpeichern().ok);
    QFile kopie(Datei() + QStringLiteral(".beschaedigt"));
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), kaputt);
    // The text "neu" in the stored form: n, e and u are 6E, 65 and 75, each followed by 00. The
    // entry added before the failed save has arrived in the file.
    EXPECT_TRUE(Inhalt().contains("\"Termin\":\"6E0065007500\""));
}
