// Taking the category list over: empty lines go, the default-category box,
// the editor's category box and the main window's category menu are built
// again, and "Kategorien.dat" is written unless the main window's show
// asked for it.
#include "app/hauptfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/kategorien.h"
#include "dialogs/terminform.h"
#include "store/datenordner.h"
#include "store/kategorien.h"

#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList Eintraege(const QComboBox& box)
{
    QStringList l;
    for (int i = 0; i < box.count(); ++i)
        l << box.itemText(i);
    return l;
}

// The further categories start at the fifth line: the tests expect the last two in the main
// window's menu and the first four left out.
const QStringList kSechs{"Rot", "Grün", "Blau", "Gelb", "Derzeit Ausgeblendet", "Sonstige"};

class Kategorien : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString altDaten = DatenPfad;
    // Constructed before SetUp changes DatenPfad. The path counts when the list is taken over, so
    // the file still lands in the temporary folder.
    TForm3 f{nullptr};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        DatenPfad = dir.path() + QLatin1Char('/');
    }
    void TearDown() override { DatenPfad = altDaten; }
};

}  // namespace

TEST_F(Kategorien, UebernehmenEntferntLeereZeilenUndSchreibtDieDatei)
{
    // One empty line in the middle and one at the end, as both kinds have to go.
    f.ListKat->setPlainText(QStringLiteral("A\n\nB\n\n"));
    f.BtnKatUebernehmen->click();
    EXPECT_EQ(f.ListKat->toPlainText(), QStringLiteral("A\nB"));
    EXPECT_EQ(Eintraege(*f.KatDefault), QStringList({"Keine Kategorie", "A", "B"}));
    QFile datei(DatenPfad + QStringLiteral("Kategorien.dat"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // Stored with a byte order mark and CRLF line ends. The literal is split because the "A" would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(datei.readAll(), QByteArray("\xEF\xBB\xBF" "A\r\nB\r\n"));
}

TEST_F(Kategorien, VorausgewaehlteKategorieBleibtWennSieNochDaIst)
{
    f.ListKat->setPlainText(kSechs.join(u'\n'));
    f.BtnKatUebernehmen->click();
    // Index 0 is the entry for no category, so the fourth category has index 4.
    f.KatDefault->setCurrentIndex(4);  // "Gelb"
    f.ListKat->setPlainText(QStringLiteral("Rot\nGrün\nBlau\nLila"));
    f.BtnKatUebernehmen->click();
    // The choice is kept by its place and not by its name: "Gelb" has gone, and "Lila" now stands
    // at index 4.
    EXPECT_EQ(f.KatDefault->currentIndex(), 4);
    EXPECT_EQ(f.KatDefault->currentText(), QStringLiteral("Lila"));
    f.ListKat->setPlainText(QStringLiteral("Rot"));
    f.BtnKatUebernehmen->click();
    // With one category left the box ends at index 1, so the old index 4 is gone and the choice
    // falls back to no category.
    EXPECT_EQ(f.KatDefault->currentIndex(), 0);
}

TEST_F(Kategorien, HauptfensterBautMenueUndEditorOhneZuSchreiben)
{
    TForm1 hauptfenster;
    TTerminForm editor;
    // Taking the list over reaches the main window's menu and the editor's box through these two
    // globals.
    Form1 = &hauptfenster;
    TerminForm = &editor;
    // An entry from before, which must be gone once the menu has been built from the list.
    hauptfenster.PopKat->addAction(QStringLiteral("entworfen"));

    QSignalSpy geaendert(&f, &TForm3::KategorienGeaendert);
    f.ListKat->setPlainText(kSechs.join(u'\n'));
    // With the main window as the sender the boxes and the menu are built, but no file is written
    // and no signal is sent.
    f.BtnKatUebernehmenClick(&hauptfenster);
    EXPECT_FALSE(QFile::exists(DatenPfad + QStringLiteral("Kategorien.dat")));
    EXPECT_EQ(geaendert.count(), 0) << "the show fills the day list itself";
    EXPECT_EQ(Eintraege(*editor.CBKat), kategorien::Auswahlliste(kSechs));
    const QList<QAction*> punkte = hauptfenster.PopKat->actions();
    ASSERT_EQ(punkte.size(), 2);
    EXPECT_EQ(punkte[0]->text(), QStringLiteral("Derzeit Ausgeblendet"));
    EXPECT_EQ(punkte[1]->text(), QStringLiteral("Sonstige"));

    // Four categories leave no further ones, so the menu ends up empty. This time the button is
    // the sender, so the file is written and the change announced.
    f.ListKat->setPlainText(QStringLiteral("Rot\nGrün\nBlau\nGelb"));
    f.BtnKatUebernehmen->click();
    EXPECT_TRUE(hauptfenster.PopKat->actions().isEmpty());
    EXPECT_EQ(geaendert.count(), 1) << "the button asks for the day list to be filled again";
    EXPECT_EQ(kategorien::Lesen(DatenPfad), QStringList({"Rot", "Grün", "Blau", "Gelb"}));

    Form1 = nullptr;
    TerminForm = nullptr;
}

TEST_F(Kategorien, MenuePunkteSindAnkreuzbarUndErreichenDasMenue)
{
    QMenu menue;
    QStringList zeilen = kSechs;
    // The seventh line, so it becomes the third menu entry. A single ampersand would be taken as
    // the marker of a shortcut letter, so it has to be doubled.
    zeilen << QStringLiteral("Sport & Spiel");
    KategorienMenueFuellen(menue, zeilen);
    QList<QAction*> punkte = menue.actions();
    ASSERT_EQ(punkte.size(), 3);
    EXPECT_EQ(punkte[2]->text(), QStringLiteral("Sport && Spiel")) << "the ampersand is shown, not a mnemonic";
    // New categories are shown (a new data folder hides nothing).
    for (const QAction* a : punkte) {
        EXPECT_TRUE(a->isCheckable());
        EXPECT_TRUE(a->isChecked()) << a->text().toStdString();
    }

    std::vector<std::pair<QAction*, bool>> klicks;
    // Records the check mark as it is when the handler runs, not as it is after the trigger.
    QObject::connect(&menue, &QMenu::triggered, [&klicks](QAction* a) { klicks.emplace_back(a, a->isChecked()); });
    punkte[1]->trigger();
    ASSERT_EQ(klicks.size(), 1u);
    EXPECT_EQ(klicks[0].first, punkte[1]);
    EXPECT_FALSE(klicks[0].second) << "the check mark is toggled before the menu's handler runs";

    // Building again keeps the mark of a category that stays at its place;
    // a category new at a place starts shown.
    KategorienMenueFuellen(menue, zeilen);
    punkte = menue.actions();
    EXPECT_FALSE(punkte[1]->isChecked());
    EXPECT_TRUE(punkte[0]->isChecked());
    // Index 5 in the list is entry 1 in the menu, the one just switched off. The new name at that
    // place must not inherit the missing mark.
    zeilen[5] = QStringLiteral("Neu");
    KategorienMenueFuellen(menue, zeilen);
    EXPECT_TRUE(menue.actions()[1]->isChecked());
}

TEST_F(Kategorien, SchreibfehlerWirdGemeldetUndDieListeBleibt)
{
    // The folder does not exist, so writing the file has to fail.
    DatenPfad = dir.path() + QStringLiteral("/gibt/es/nicht/");
    f.ListKat->setPlainText(QStringLiteral("A\nB"));
    f.BtnKatUebernehmen->click();
    // The click has returned while the box still exists, so the message does not block the window.
    // It is found as a child of the window.
    auto* box = f.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("Kategorien"))) << box->text().toStdString();
    // The failed write does not undo the takeover: the box offers the new categories all the same.
    EXPECT_EQ(Eintraege(*f.KatDefault), QStringList({"Keine Kategorie", "A", "B"}));
    delete box;
}
