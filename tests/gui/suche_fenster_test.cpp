// The search window: which entries are hits and in what order, and the
// window worked as a user works it (offscreen): typing, Enter, choosing a
// hit, the jump of the main window's search command to the hit's day and
// entry, the drawn rows and the kept check boxes.
#include "maus_hilfe.h"

#include "daylist/tagklick.h"
#include "dialogs/suchfenster.h"
#include "model/tagcache.h"
#include "platform/inispeicher.h"
#include "platform/textdatei.h"

#include <QImage>
#include <QToolButton>

using maustest::BeiDialog;

namespace {

TerminPtr Neu(int typ, double tag, const QString& text)
{
    auto t = std::make_shared<TTermin>();
    t->Typ = typ;
    t->DatumZeit = tag;
    t->Text = text;
    return t;
}

QStringList Texte(const std::vector<Suchtreffer>& treffer)
{
    QStringList s;
    for (const Suchtreffer& t : treffer)
        s << t.termin->Text;
    return s;
}

// ---- which entries are hits (no window) ----

TEST(TermineSuchen, GrossKleinArtenGeloeschteUndLeererText)
{
    auto weg = Neu(TypNormal, 40000, "Zahnarzt gelöscht");
    weg->del = 1;
    const std::vector<TerminPtr> alle{
        Neu(TypNormal, 40000, "ZAHNARZT"),     Neu(TypNormal, 40001, "Zahnarzt Dr. Ölz"),
        weg,                                   Neu(TypJaehrlich, 30000, "Geburtstag zahnarzt"),
        Neu(TypSerie, 40002, "Zahnarztserie"), Neu(TypMehrtaegig, 40003, "Zahnarzturlaub"),
        Neu(TypFeiertag, 40004, "Tag des Zahnarztes"), Neu(TypAufgabe, 40005, "zahnarzt anrufen"),
        Neu(TypTagesfarbe, 40006, "Zahnarztwoche"),    Neu(TypNormal, 40007, "Bäcker"),
    };
    const SuchArten alleArten;
    SuchArten ohneJaehrliche;
    ohneJaehrliche.jaehrliche = false;
    SuchArten keine{false, false, false, false, false};
    struct Fall {
        QString text;
        Qt::CaseSensitivity gross;
        SuchArten arten;
        QStringList erwartet;
    } faelle[] = {
        {"zahnarzt", Qt::CaseInsensitive, alleArten,
         {"Geburtstag zahnarzt", "ZAHNARZT", "Zahnarzt Dr. Ölz", "Zahnarztserie", "Zahnarzturlaub", "Tag des Zahnarztes",
          "zahnarzt anrufen", "Zahnarztwoche"}},
        {"zahnarzt", Qt::CaseSensitive, alleArten, {"Geburtstag zahnarzt", "zahnarzt anrufen"}},
        {"Zahnarzt", Qt::CaseInsensitive, ohneJaehrliche,
         {"ZAHNARZT", "Zahnarzt Dr. Ölz", "Zahnarztserie", "Zahnarzturlaub", "Tag des Zahnarztes", "zahnarzt anrufen",
          "Zahnarztwoche"}},
        // Tasks and day colours are searched whatever the boxes say.
        {"zahnarzt", Qt::CaseInsensitive, keine, {"zahnarzt anrufen", "Zahnarztwoche"}},
        {"ölz", Qt::CaseInsensitive, alleArten, {"Zahnarzt Dr. Ölz"}},
        {"", Qt::CaseInsensitive, alleArten, {}},
        {"gelöscht", Qt::CaseInsensitive, alleArten, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Texte(TermineSuchen(alle, f.text, f.gross, f.arten)), f.erwartet) << f.text.toStdString();
}

TEST(TermineSuchen, NachDatumAuchVorFuenfstelligenSerien)
{
    // As text "10000" would sort before "9999" and "-5" before "100".
    const std::vector<TerminPtr> alle{Neu(TypNormal, 10000.5, "Treffen c"), Neu(TypNormal, 9999, "Treffen b"),
                                      Neu(TypNormal, 100, "Treffen a"), Neu(TypNormal, -5, "Treffen alt"),
                                      Neu(TypNormal, 10000.25, "Treffen d")};
    const std::vector<Suchtreffer> t = TermineSuchen(alle, "treffen", Qt::CaseInsensitive, SuchArten{});
    EXPECT_EQ(Texte(t), (QStringList{"Treffen alt", "Treffen a", "Treffen b", "Treffen c", "Treffen d"}));
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[3].datum, 10000);  // the whole day of the stored date
}

// ---- the window ----

struct Suche : maustest::Tagesliste {
    QTemporaryDir einstellungen;
    IniSpeicher speicher;

    void SetUp() override
    {
        maustest::Tagesliste::SetUp();
        speicher.DateiSetzen(einstellungen.path() + QStringLiteral("/settings41.ini"));
        Form12 = new TForm12(&speicher, f.get());
    }
    void TearDown() override
    {
        delete Form12;
        Form12 = nullptr;
        maustest::Tagesliste::TearDown();
    }
    TerminPtr Eintrag(int typ, double tag, const QString& text)
    {
        TerminPtr t = Neu(typ, tag, text);
        AlleTermine.append(t);
        CneuFuellenClick(C());
        return t;
    }
    static QModelIndex Zeile(int i) { return Form12->SucheC->model()->index(i, 0); }
    static QStringList Zeilen()
    {
        QStringList s;
        for (int i = 0; i < Form12->TrefferAnzahl(); ++i)
            s << Zeile(i).data().toString();
        return s;
    }
    static void Suchen(const QString& text)
    {
        Form12->SuchText->setFocus();
        Form12->SuchText->selectAll();
        QTest::keyClicks(Form12->SuchText, text);
        QTest::keyClick(Form12->SuchText, Qt::Key_Return);
    }
};

TEST_F(Suche, TrefferZeilenAuswahlUndSprungZumEintrag)
{
    const int d1 = heute + 2, d2 = heute + 4;
    Eintrag(TypNormal, d2 + 0.5, "Chor Probe");
    const TerminPtr zweiter = Eintrag(TypNormal, d1 + 0.75, "Probe Abend");
    Eintrag(TypNormal, d1 + 0.25, "probe Morgen");
    Eintrag(TypNormal, d1, "Kino");

    int ergebnis = -1;
    BeiDialog<TForm12>([&](TForm12* w) {
        EXPECT_EQ(w->AnzTreffer->text(), QStringLiteral("0"));
        Suchen(QStringLiteral("PROBE"));
        // Date order; two hits of one day give two rows; the last is selected.
        EXPECT_EQ(Zeilen(), (QStringList{QString::number(d1), QString::number(d1), QString::number(d2)}));
        EXPECT_EQ(w->AnzTreffer->text(), QStringLiteral("3"));
        EXPECT_EQ(w->SucheC->currentIndex().row(), 2);
        EXPECT_EQ(TForm12::TrefferTermin(Zeile(0)), zweiter);
        // Rows are as high as the day drawn without a month bar.
        EXPECT_EQ(w->SucheC->visualRect(Zeile(0)).height(), GetTagHoehe(d1, false, AktuellesDesign));
        // The row is drawn: white with the date at the left, light yellow when selected.
        const QImage bild = w->SucheC->viewport()->grab().toImage();
        const QRect r0 = w->SucheC->visualRect(Zeile(0));
        EXPECT_EQ(bild.pixelColor(2, r0.top() + 1), QColor(Qt::white));
        const QRect r2 = w->SucheC->visualRect(Zeile(2));
        if (!r2.isEmpty() && r2.bottom() < bild.height()) {
            EXPECT_EQ(bild.pixelColor(2, r2.top() + 1), QColor(0xFA, 0xFF, 0x9B));
        }

        w->SucheC->setCurrentIndex(Zeile(0));
        QTest::keyClick(w->SucheC, Qt::Key_Return);
    });
    ergebnis = Form12->exec();
    EXPECT_EQ(ergebnis, TForm12::ErgebnisSprung);
    EXPECT_EQ(TagVon(Form12), d1);
    EXPECT_EQ(Form12->GefundenerTermin, zweiter);

    // The main window's search command jumps to the day and its entry.
    BeiDialog<TForm12>([&](TForm12* w) {
        Suchen(QStringLiteral("abend"));
        ASSERT_EQ(w->TrefferAnzahl(), 1);
        const QPoint p = w->SucheC->visualRect(Zeile(0)).center();
        QTest::mouseClick(w->SucheC->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(w->SucheC->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(w->SucheC->viewport(), Qt::LeftButton, {}, p);
    });
    dxButton12Click();
    MarkierterTagAuffrischen();
    ASSERT_TRUE(MarkierterTag);
    EXPECT_EQ(datum::Tag(MarkierterTag->date), d1);
    EXPECT_EQ(AusgewaehlterTermin(), zweiter);
}

TEST_F(Suche, KeinTrefferBehaeltDasFensterOffenUndWeitersuchenBehaeltTreffer)
{
    Eintrag(TypNormal, heute + 1, "Arzt");
    BeiDialog<TForm12>([](TForm12* w) {
        Suchen(QStringLiteral("Zoo"));
        EXPECT_EQ(w->AnzTreffer->text(), QStringLiteral("keine"));
        EXPECT_EQ(w->TrefferAnzahl(), 0);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->SuchText->selectedText(), QStringLiteral("Zoo"));
        // Enter on an empty hit list chooses nothing.
        QTest::keyClick(w->SucheC, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        Suchen(QStringLiteral("arzt"));
        EXPECT_EQ(w->TrefferAnzahl(), 1);
        EXPECT_EQ(w->focusWidget(), w->SucheC);
        // Ctrl+F and F3 in the window go back to the search text.
        for (const auto& [taste, mod] : {std::pair{Qt::Key_F, Qt::ControlModifier}, std::pair{Qt::Key_F3, Qt::NoModifier}}) {
            w->SucheC->setFocus();
            QTest::keyClick(w->SucheC, taste, mod);
            EXPECT_EQ(w->focusWidget(), w->SuchText);
            EXPECT_EQ(w->SuchText->selectedText(), QStringLiteral("arzt"));
        }
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(Form12->exec(), TForm12::ErgebnisAbbruch);

    // Shown again to go on searching (Tag 1): the hits stay; otherwise they go.
    TagSetzen(Form12->SuchText, 1);
    BeiDialog<TForm12>([](TForm12* w) {
        EXPECT_EQ(w->TrefferAnzahl(), 1);
        w->dxButton2->click();
    });
    EXPECT_EQ(Form12->exec(), TForm12::ErgebnisAbbruch);
    TagSetzen(Form12->SuchText, 0);
    BeiDialog<TForm12>([](TForm12* w) {
        EXPECT_EQ(w->TrefferAnzahl(), 0);
        EXPECT_EQ(w->AnzTreffer->text(), QStringLiteral("0"));
        w->reject();
    });
    EXPECT_EQ(Form12->exec(), TForm12::ErgebnisAbbruch);
}

TEST_F(Suche, F3SuchtWeiterMitDenTrefferStrgFNeu)
{
    Eintrag(TypNormal, heute + 1, "Arzt");
    // F3 with no earlier hits: a new search.
    BeiDialog<TForm12>([](TForm12* w) {
        EXPECT_EQ(w->TrefferAnzahl(), 0);
        Suchen(QStringLiteral("arzt"));
        w->reject();
    });
    SucheWeiter();
    BeiDialog<TForm12>([](TForm12* w) {
        EXPECT_EQ(w->TrefferAnzahl(), 1);
        w->reject();
    });
    SucheWeiter();
    BeiDialog<TForm12>([](TForm12* w) {
        EXPECT_EQ(w->TrefferAnzahl(), 0);
        w->reject();
    });
    SucheNeu();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Suche, GeloeschteUndAbgewaehlteArtenWerdenNichtGefunden)
{
    const TerminPtr weg = Eintrag(TypNormal, heute + 1, "Sitzung alt");
    weg->del = 1;
    Eintrag(TypJaehrlich, heute + 2, "Sitzung jährlich");
    Eintrag(TypNormal, heute + 3, "Sitzung");
    BeiDialog<TForm12>([](TForm12* w) {
        w->SJT->setChecked(false);
        Suchen(QStringLiteral("sitzung"));
        EXPECT_EQ(Zeilen(), QStringList{QString::number(datum::HeuteSerial() + 3)});
        w->SUppercase->setChecked(true);
        Suchen(QStringLiteral("sitzung"));
        EXPECT_EQ(w->AnzTreffer->text(), QStringLiteral("keine"));
        w->reject();
    });
    Form12->exec();

    // The boxes are kept in the settings and come back in a new window.
    TForm12 neu(&speicher, f.get());
    BeiDialog<TForm12>([](TForm12* w) {
        EXPECT_FALSE(w->SJT->isChecked());
        EXPECT_TRUE(w->SUppercase->isChecked());
        EXPECT_TRUE(w->ST->isChecked());
        w->reject();
    });
    neu.exec();
}

// ---- day notes ----

TEST_F(Suche, TagesnotizenWerdenDurchsuchtWennAngekreuzt)
{
    const int d1 = heute + 3, d2 = heute + 6;
    const TerminPtr eintrag = Eintrag(TypNormal, d1 + 0.5, "Probe Chor");
    auto notiz = [](int tag, const QStringList& zeilen) {
        const QString name = datum::FormatIso(double(tag)) + QStringLiteral(".txt");
        ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + name, zeilen));
    };
    notiz(d1, {QStringLiteral("Noten mitbringen"), QStringLiteral("Generalprobe um 18 Uhr")});
    notiz(d2, {QStringLiteral("PROBE fällt aus")});
    notiz(heute + 9, {QStringLiteral("Einkaufen")});
    // Only files named for a real day are day notes.
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("2015-13-40.txt"), {QStringLiteral("Probe")}));
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + QStringLiteral("Todo.txt"), {QStringLiteral("Probe")}));
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + datum::FormatIso(double(d2)) + QStringLiteral("-alt.txt"),
                                           {QStringLiteral("Probe")}));

    BeiDialog<TForm12>([&](TForm12* w) {
        ASSERT_TRUE(w->STN->isChecked());
        Suchen(QStringLiteral("probe"));
        // The entry's hit first, then the note of the same day, then the other note.
        EXPECT_EQ(Zeilen(), (QStringList{QString::number(d1), QString::number(d1), QString::number(d2)}));
        EXPECT_EQ(TForm12::TrefferTermin(Zeile(0)), eintrag);
        EXPECT_EQ(TForm12::TrefferTermin(Zeile(1)), nullptr);
        EXPECT_EQ(w->AnzTreffer->text(), QStringLiteral("3"));
        // A note's hit is its line, not a second drawing of the day.
        EXPECT_EQ(Zeile(1).data(Trefferliste::NotizZeileRolle).toString(), QStringLiteral("Generalprobe um 18 Uhr"));
        EXPECT_LT(w->SucheC->visualRect(Zeile(1)).height(), GetTagHoehe(d1, false, AktuellesDesign));

        w->SUppercase->setChecked(true);
        Suchen(QStringLiteral("PROBE"));
        EXPECT_EQ(Zeilen(), QStringList{QString::number(d2)});
        w->SUppercase->setChecked(false);

        w->STN->setChecked(false);
        Suchen(QStringLiteral("noten"));
        EXPECT_EQ(w->AnzTreffer->text(), QStringLiteral("keine"));
        w->STN->setChecked(true);
        Suchen(QStringLiteral("noten"));
        ASSERT_EQ(Zeilen(), QStringList{QString::number(d1)});
        // Choosing a note's hit jumps to its day.
        QTest::keyClick(w->SucheC, Qt::Key_Return);
    });
    dxButton12Click();
    MarkierterTagAuffrischen();
    ASSERT_TRUE(MarkierterTag);
    EXPECT_EQ(datum::Tag(MarkierterTag->date), d1);
    EXPECT_EQ(Form12->GefundenerTermin, nullptr);
}

// An entry and the day's note both hold the text: two rows that look
// different, the note's row showing the note's line that matched.
TEST_F(Suche, NotizTrefferZeigtSeineZeileNichtDenTag)
{
    const int tag = heute + 2;
    Eintrag(TypNormal, tag + 0.5, "Geburtstag Anna");
    ASSERT_TRUE(textdatei::ZeilenSchreiben(DatenPfad + datum::FormatIso(double(tag)) + QStringLiteral(".txt"),
                                           {QStringLiteral("Einkaufen"), QStringLiteral("  Kuchen für anna backen  ")}));
    BeiDialog<TForm12>([&](TForm12* w) {
        w->resize(640, 560);
        Suchen(QStringLiteral("anna"));
        ASSERT_EQ(Zeilen(), (QStringList{QString::number(tag), QString::number(tag)}));
        EXPECT_EQ(Zeile(0).data(Trefferliste::NotizZeileRolle).toString(), QString());
        EXPECT_EQ(Zeile(1).data(Trefferliste::NotizZeileRolle).toString(), QStringLiteral("Kuchen für anna backen"));
        // Neither row selected, as the eye sees them.
        w->SucheC->clearSelection();
        w->SucheC->setCurrentIndex({});
        QWidget* flaeche = w->SucheC->viewport();
        flaeche->repaint();
        const QRect eintrag = w->SucheC->visualRect(Zeile(0));
        const QRect notiz = w->SucheC->visualRect(Zeile(1));
        ASSERT_FALSE(eintrag.isEmpty());
        ASSERT_FALSE(notiz.isEmpty());
        const QImage bildEintrag = flaeche->grab(eintrag).toImage();
        const QImage bildNotiz = flaeche->grab(notiz).toImage();
        EXPECT_NE(bildEintrag, bildNotiz) << "two identical rows";
        w->reject();
    });
    dxButton12Click();
}

// ---- many hits ----

// The hit list measures only the rows it shows: a search with thousands of
// hits on as many days builds only a screenful of those days.
TEST_F(Suche, VieleTrefferBauenNurDieGezeigtenTage)
{
    constexpr int kTreffer = 3000;
    TerminListe::Container viele;
    for (int i = 0; i < kTreffer; ++i) {
        auto t = Neu(TypNormal, heute + 400 + i, QStringLiteral("Lauftreff %1").arg(i));
        viele.push_back(t);
    }
    AlleTermine.ersetzen(std::move(viele));
    TagCacheNeu();
    CneuFuellenClick(C());
    BeiDialog<TForm12>([&](TForm12* w) {
        // As on a desktop: the window is active, so the list gets the focus
        // for real when it shows the hits.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, 10000)) << "Form12";
        const int vorher = TagCache.Count();
        Suchen(QStringLiteral("lauftreff"));
        EXPECT_EQ(w->TrefferAnzahl(), kTreffer);
        EXPECT_EQ(w->AnzTreffer->text(), QString::number(kTreffer));
        // The last hit is selected and shown.
        EXPECT_EQ(w->SucheC->currentIndex().row(), kTreffer - 1);
        const QRect letzte = w->SucheC->visualRect(Zeile(kTreffer - 1));
        EXPECT_TRUE(w->SucheC->viewport()->rect().intersects(letzte));
        QApplication::processEvents();
        EXPECT_LT(TagCache.Count() - vorher, 100);
        // Scrolling to the top measures the rows shown there.
        QTest::keyClick(w->SucheC, Qt::Key_Home);
        EXPECT_EQ(w->SucheC->currentIndex().row(), 0);
        EXPECT_EQ(w->SucheC->visualRect(Zeile(0)).height(), GetTagHoehe(heute + 400, false, AktuellesDesign));
        EXPECT_LT(TagCache.Count() - vorher, 200);
        w->reject();
    });
    Form12->exec();
}

}  // namespace
