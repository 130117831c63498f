// The note pad: edits mark it changed, and only a changed note pad is
// written to Todo.txt (UTF-8 with byte-order mark, CR LF), without ever
// losing the previous file.
#include "app/hauptfenster.h"
#include "app/notizblock.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"
#include "store/datenordner.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Notizblock : ::testing::Test {
    QTemporaryDir daten;
    QString altDaten = DatenPfad;
    std::unique_ptr<TForm1> f;
    QStringList meldungen;

    void SetUp() override
    {
        DatenPfad = daten.path() + QLatin1Char('/');
        f = std::make_unique<TForm1>();
        Form1 = f.get();
        f->Meldung = [this](const QString& m) { meldungen << m; };
        NotizblockEinrichten(*f);
    }
    void TearDown() override
    {
        f.reset();
        Form1 = nullptr;
        DatenPfad = altDaten;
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

}  // namespace
