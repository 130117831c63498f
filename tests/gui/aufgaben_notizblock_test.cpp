// The note pad: edits mark it changed, and only a changed note pad is
// written to Todo.txt (UTF-8 with byte-order mark, CR LF), without ever
// losing the previous file; typing is saved on its own after a pause and
// when the note pad loses the focus, while the program goes on running.
#include "app/hauptfenster.h"
#include "app/notizblock.h"
#include "daylist/tagesliste.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include "fensterheim.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Notizblock : Fensterheim {
    std::unique_ptr<TForm1>& f = haupt;

    void SetUp() override
    {
        Fensterheim::SetUp();
        HauptfensterBauen();
        NotizblockEinrichten(*f);
    }

    QString Datei() const { return DatenPfad + QStringLiteral("Todo.txt"); }
    QByteArray Inhalt() const
    {
        QFile d(Datei());
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    }
    // Loads the file the way the first show does.
    void Laden()
    {
        f->ToDo->setPlainText(textdatei::Lesen(Datei()).value_or(QString()));
        TagSetzen(f->ToDo, 0);
    }
};

TEST_F(Notizblock, TippenMarkiertSpeichernSchreibtUndLoeschtDieMarke)
{
    ASSERT_TRUE(textdatei::ZeilenSchreiben(Datei(), {QStringLiteral("-Notizen-"), QStringLiteral("Öl kaufen")}));
    Laden();
    const QByteArray vorher = Inhalt();

    // Unchanged: nothing is written.
    EXPECT_TRUE(NotizblockSpeichern());
    EXPECT_EQ(Inhalt(), vorher);

    f->ToDo->setFocus();
    f->ToDo->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->ToDo, QStringLiteral("Gr"));
    EXPECT_EQ(TagVon(f->ToDo), 17);
    f->ToDo->insertPlainText(QStringLiteral("öße"));
    EXPECT_TRUE(NotizblockSpeichern());
    EXPECT_EQ(TagVon(f->ToDo), 0);
    EXPECT_EQ(Inhalt(), QByteArray("\xEF\xBB\xBF-Notizen-\r\n\xC3\x96l kaufen\r\nGr\xC3\xB6\xC3\x9F" "e\r\n"));

    // Loading what was written and saving again gives the same file.
    Laden();
    TagSetzen(f->ToDo, 17);
    EXPECT_TRUE(NotizblockSpeichern());
    EXPECT_EQ(Inhalt(), QByteArray("\xEF\xBB\xBF-Notizen-\r\n\xC3\x96l kaufen\r\nGr\xC3\xB6\xC3\x9F" "e\r\n"));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Notizblock, FehlgeschlagenesSchreibenMeldetUndBehaeltDieMarke)
{
    DatenPfad = daten.path() + QStringLiteral("/fehlt/");
    f->ToDo->setPlainText(QStringLiteral("wichtig"));
    ASSERT_EQ(TagVon(f->ToDo), 17);
    EXPECT_FALSE(NotizblockSpeichern());
    EXPECT_EQ(TagVon(f->ToDo), 17);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(meldungen[0].isEmpty());
}

// What the user typed is on disk after a pause in typing, with the program
// still running: a crash or a kill afterwards loses nothing.
struct NotizblockImFenster : Notizblock {
    void SetUp() override
    {
        Notizblock::SetUp();
        ASSERT_TRUE(textdatei::ZeilenSchreiben(Datei(), {QStringLiteral("-Notizen-")}));
        Laden();
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            f->Ablauf.Setzen(ShowSchritt(i), nullptr);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        f->ToDo->setFocus();
        f->ToDo->moveCursor(QTextCursor::End);
    }
    void TearDown() override
    {
        f->hide();
        Notizblock::TearDown();
    }
    bool AufDerPlatte(const QByteArray& text, int grenzeMs) const
    {
        return QTest::qWaitFor([&] { return Inhalt().contains(text); }, grenzeMs);
    }
    QTimer* Zeitgeber() const { return f->ToDo->findChild<QTimer*>(QStringLiteral("NotizblockTimer")); }
};

TEST_F(NotizblockImFenster, NachEinerTipppauseGespeichert)
{
    QTest::keyClicks(f->ToDo, QStringLiteral("Reifen wechseln"));
    EXPECT_TRUE(AufDerPlatte("-Notizen-\r\nReifen wechseln\r\n", kNotizblockPauseMs + 5000));
    EXPECT_EQ(TagVon(f->ToDo), 0);
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(NotizblockImFenster, BeimVerlassenSofortGespeichert)
{
    QTest::keyClicks(f->ToDo, QStringLiteral("Öl"));
    ASSERT_FALSE(Inhalt().contains("\xC3\x96l"));
    f->C->setFocus();
    // Well before the pause would have saved it.
    EXPECT_TRUE(AufDerPlatte("-Notizen-\r\n\xC3\x96l\r\n", kNotizblockPauseMs / 2));
    EXPECT_EQ(TagVon(f->ToDo), 0);
}

// A failed save is shown once, stays pending and is tried again: at the
// next pause, the next focus loss and every minute.
TEST_F(NotizblockImFenster, FehlgeschlagenesSpeichernBleibtAusstehend)
{
    const QString gut = DatenPfad;
    DatenPfad = daten.path() + QStringLiteral("/fehlt/");
    QTest::keyClicks(f->ToDo, QStringLiteral("eins"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !meldungen.isEmpty(); }, kNotizblockPauseMs + 5000));
    EXPECT_EQ(TagVon(f->ToDo), 17);
    ASSERT_NE(Zeitgeber(), nullptr);
    EXPECT_TRUE(Zeitgeber()->isActive());
    EXPECT_EQ(Zeitgeber()->interval(), kNotizblockWiederholenMs);

    // Failing again is not shown again.
    QTest::keyClicks(f->ToDo, QStringLiteral(" zwei"));
    f->C->setFocus();
    QTest::qWait(50);
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ(TagVon(f->ToDo), 17);

    DatenPfad = gut;
    f->ToDo->setFocus();
    f->C->setFocus();
    EXPECT_TRUE(AufDerPlatte("-Notizen-\r\neins zwei\r\n", kNotizblockPauseMs / 2));
    EXPECT_EQ(TagVon(f->ToDo), 0);
    EXPECT_EQ(meldungen.size(), 1);
}

}  // namespace
