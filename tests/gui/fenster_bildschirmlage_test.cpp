// Every window of the program opens wholly on the screen that holds the main
// window, wherever the main window stands, and the main window fits its
// screen; on a small one the settings and About pages scroll and stay
// readable. The windows are the program's own, built as the program builds
// them; other screen sizes, scale factors and two screens run the same cases
// in a child process of this test program.
#include "maus_hilfe.h"
#include "programmfenster.h"

#include "dialogs/dateninhaltfenster.h"
#include "dialogs/eieruhrfenster.h"
#include "dialogs/einstellungsfenster.h"
#include "dialogs/gehezufenster.h"
#include "dialogs/hilfefenster.h"
#include "dialogs/infofenster.h"
#include "dialogs/jahresuebersicht.h"
#include "dialogs/mehrtagspeichern.h"
#include "dialogs/suchfenster.h"
#include "dialogs/tagesnotizfenster.h"
#include "dialogs/terminform.h"
#include "exchange/ui/austauschfenster.h"
#include "exchange/ui/drucklayoutfenster.h"
#include "platform/ui/bildschirmlage.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(InFlaecheEinpassen, VerschiebtUndVerkleinertNurWoNoetig)
{
    const QRect frei(0, 30, 1400, 870);
    EXPECT_EQ(InFlaecheEinpassen(QRect(100, 100, 400, 300), frei), QRect(100, 100, 400, 300));
    EXPECT_EQ(InFlaecheEinpassen(QRect(-40, 100, 400, 300), frei), QRect(0, 100, 400, 300));
    EXPECT_EQ(InFlaecheEinpassen(QRect(1200, 800, 400, 300), frei), QRect(1000, 600, 400, 300));
    EXPECT_EQ(InFlaecheEinpassen(QRect(-10, 0, 1600, 1000), frei), frei);
    EXPECT_EQ(InFlaecheEinpassen(QRect(500, -200, 300, 1000), frei), QRect(500, 30, 300, 870));
}

// Where the main window stands: a corner of the available area, or beyond
// it (partly off the screen, as a stored place of another screen can be).
struct Ecke {
    const char* name;
    friend void PrintTo(const Ecke& e, std::ostream* os) { *os << e.name; }
    bool rechts;
    bool unten;
    int ueberstand;  // pixels beyond the corner
};

const Ecke kEcken[] = {
    {"ObenLinks", false, false, 0},         {"ObenRechts", true, false, 0},
    {"UntenLinks", false, true, 0},         {"UntenRechts", true, true, 0},
    {"ObenLinksDarueber", false, false, 300}, {"UntenRechtsDarueber", true, true, 300},
};

struct Fensterlage : Programmfenster, ::testing::WithParamInterface<Ecke> {
    // The main window to the corner, as a user drags it there.
    static void HauptfensterAn(const Ecke& e)
    {
        const QRect frei = Frei();
        const QSize g = Form1->frameGeometry().size();
        const int x = e.rechts ? frei.right() + 1 - g.width() + e.ueberstand : frei.left() - e.ueberstand;
        const int y = e.unten ? frei.bottom() + 1 - g.height() + e.ueberstand : frei.top() - e.ueberstand;
        Form1->move(x, y);
    }
};

TEST_P(Fensterlage, JedesFensterOeffnetGanzAufDemSchirmDesHauptfensters)
{
    // Form1 keeps its place beyond the corner (its title bar stays
    // reachable on the screen), so the dialogs must come back onto it.
    HauptfensterAn(GetParam());
    const std::vector<std::pair<const char*, QWidget*>> fenster = {
        {"Form2", Form2},       {"Form3", Form3},   {"Form4", Form4},   {"Form5", Form5},
        {"Form6", Form6},       {"Form7", Form7},   {"Form8", Form8},   {"Form9", Form9},
        {"Form10", Form10},     {"Form11", Form11}, {"Form12", Form12}, {"TerminForm", TerminForm},
        {"FormJahresUebersicht", FormJahresUebersicht},
    };
    for (const auto& [name, w] : fenster) {
        ASSERT_NE(w, nullptr) << name;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << name;
        PruefeAufSchirm(*w, QString::fromLatin1(name));
        w->hide();
    }

    bool gesehen = false;
    maustest::BeiDialog<QMessageBox>(
        [&](QMessageBox* box) {
            gesehen = true;
            PruefeAufSchirm(*box, QStringLiteral("message box"));
            box->accept();
        },
        "the message box");
    Form1->Meldung(QStringLiteral("Eine Meldung, die geprüft wird."));
    EXPECT_TRUE(gesehen);
}

TEST_P(Fensterlage, HauptfensterPasstAufDenSchirm)
{
    // The first start's size, and a stored size larger than the screen at
    // a place off its corner.
    PruefeAufSchirm(*Form1, QStringLiteral("Form1 at the first start"));
    Form1->hide();
    const QRect frei = Frei();
    Form1->setGeometry(QRect(frei.topLeft(), frei.size() + QSize(300, 200)));
    HauptfensterAn(GetParam());
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    PruefeAufSchirm(*Form1, QStringLiteral("Form1 with a stored place"));
}

INSTANTIATE_TEST_SUITE_P(Ecken, Fensterlage, ::testing::ValuesIn(kEcken),
                         [](const ::testing::TestParamInfo<Ecke>& i) { return std::string(i.param.name); });

// On a small screen the settings and About windows shrink and their pages
// scroll: the frame lies on the screen, no two visible controls of a page
// overlap and none is squeezed below the size its content needs.
struct Seitenlage : Programmfenster {
    static bool IstBedienelement(const QWidget* w)
    {
        return qobject_cast<const QLabel*>(w) != nullptr || qobject_cast<const QAbstractButton*>(w) != nullptr ||
               qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr ||
               qobject_cast<const QAbstractSpinBox*>(w) != nullptr || qobject_cast<const QAbstractSlider*>(w) != nullptr ||
               qobject_cast<const QAbstractScrollArea*>(w) != nullptr || qobject_cast<const QTabWidget*>(w) != nullptr;
    }

    // The visible controls on flaeche, without the parts of other controls.
    static std::vector<QWidget*> Bedienelemente(QWidget* flaeche)
    {
        std::vector<QWidget*> teile;
        for (QWidget* w : flaeche->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(flaeche) || !IstBedienelement(w))
                continue;
            bool innen = false;
            for (const QWidget* p = w->parentWidget(); p != flaeche; p = p->parentWidget())
                innen = innen || IstBedienelement(p);
            if (!innen)
                teile.push_back(w);
        }
        return teile;
    }

    static void PruefeSeite(QWidget* flaeche, const QString& seite)
    {
        QApplication::processEvents();
        const std::vector<QWidget*> teile = Bedienelemente(flaeche);
        ASSERT_GE(teile.size(), 2u) << seite.toStdString();
        auto name = [&](const QWidget* w) {
            return (seite + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                    w->objectName() + QLatin1Char(' ') + w->property("text").toString())
                .toStdString();
        };
        auto lage = [&](const QWidget* w) { return QRect(w->mapTo(flaeche, QPoint(0, 0)), w->size()); };
        for (size_t i = 0; i < teile.size(); ++i) {
            const QWidget* w = teile[i];
            const QRect a = lage(w);
            EXPECT_TRUE(flaeche->rect().contains(a)) << name(w) << " at " << Text(a) << " cut off";
            const int noetig = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
            EXPECT_GE(w->height(), noetig) << name(w) << " squeezed";
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << name(w) << " squeezed";
            for (size_t j = i + 1; j < teile.size(); ++j)
                EXPECT_FALSE(a.intersects(lage(teile[j])))
                    << name(w) << " at " << Text(a) << " overlaps " << name(teile[j]) << " at " << Text(lage(teile[j]));
        }
    }

    static QWidget* Seiteninhalt(QWidget* seite)
    {
        const auto* flaeche = seite->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        return flaeche != nullptr ? flaeche->widget() : nullptr;
    }
};

TEST_F(Seitenlage, EinstellungenPassenUndJedeSeiteIstLesbar)
{
    Form3->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
    PruefeAufSchirm(*Form3, QStringLiteral("Form3"));
    PruefeSeite(Form3, QStringLiteral("Form3"));
    for (int i = 0; i < Form3->JvPageControl1->count(); ++i) {
        QWidget* seite = Form3->JvPageControl1->widget(i);
        Form3->JvPageControl1->setCurrentIndex(i);
        QWidget* inhalt = Seiteninhalt(seite);
        ASSERT_NE(inhalt, nullptr) << seite->objectName().toStdString() << " does not scroll";
        PruefeSeite(inhalt, seite->objectName());
    }
    Form3->hide();
}

TEST_F(Seitenlage, InfoPasstUndIstLesbar)
{
    Form2->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
    PruefeAufSchirm(*Form2, QStringLiteral("Form2"));
    PruefeSeite(Form2, QStringLiteral("Form2"));
    QWidget* inhalt = Seiteninhalt(Form2);
    ASSERT_NE(inhalt, nullptr) << "the About page does not scroll";
    PruefeSeite(inhalt, QStringLiteral("Form2 page"));
    Form2->hide();
}

// The same cases under another screen set-up, in a child process (screens
// and scale are fixed when the application starts).
struct Umgebung {
    const char* name;
    friend void PrintTo(const Umgebung& u, std::ostream* os) { *os << u.name; }
    const char* skalierung;
    const char* schirme;  // the offscreen platform's "screens" array
};

const Umgebung kUmgebungen[] = {
    {"Skalierung1_1024x768", "1", R"([{"name":"A","x":0,"y":0,"width":1024,"height":768}])"},
    {"Skalierung1_1024x600", "1", R"([{"name":"A","x":0,"y":0,"width":1024,"height":600}])"},
    {"Skalierung1_5_1024x600", "1.5", R"([{"name":"A","x":0,"y":0,"width":1024,"height":600}])"},
    {"Skalierung1_1400x900", "1", R"([{"name":"A","x":0,"y":0,"width":1400,"height":900}])"},
    {"Skalierung1_5_1400x900", "1.5", R"([{"name":"A","x":0,"y":0,"width":1400,"height":900}])"},
    {"ZweiSchirme", "1",
     R"([{"name":"A","x":0,"y":0,"width":1024,"height":768},{"name":"B","x":1024,"y":0,"width":1280,"height":800}])"},
};

class FensterlageUmgebung : public ::testing::TestWithParam<Umgebung> {};

TEST_P(FensterlageUmgebung, AlleFaelleGelten)
{
    if (qEnvironmentVariableIsSet(kKindVariable))
        GTEST_SKIP() << "inside the child process";
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString konfig = ordner.path() + QStringLiteral("/schirme.json");
    QFile datei(konfig);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(QByteArray(R"({"windowFrameMargins": true, "screens": )") + GetParam().schirme + "}");
    datei.close();

    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + konfig);
    umgebung.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(GetParam().skalierung));
    // On two screens the main window stands on the second one.
    KindLaufen(umgebung, QStringLiteral("Ecken/Fensterlage.*:ZweiterSchirm.*:Seitenlage.*"));
}

INSTANTIATE_TEST_SUITE_P(Umgebungen, FensterlageUmgebung, ::testing::ValuesIn(kUmgebungen),
                         [](const ::testing::TestParamInfo<Umgebung>& i) { return std::string(i.param.name); });

// With a second screen the dialogs follow the main window onto it.
struct ZweiterSchirm : Programmfenster {};

TEST_F(ZweiterSchirm, DialogeFolgenDemHauptfenster)
{
    const QList<QScreen*> schirme = QGuiApplication::screens();
    if (schirme.size() < 2)
        GTEST_SKIP() << "one screen";
    const QRect zweiter = schirme[1]->availableGeometry();
    Form1->move(zweiter.topLeft() + QPoint(40, 40));
    ASSERT_EQ(SchirmVon(Form1), schirme[1]);
    for (QWidget* w : {static_cast<QWidget*>(TerminForm), static_cast<QWidget*>(Form3),
                       static_cast<QWidget*>(FormJahresUebersicht)}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        PruefeAufSchirm(*w, w->objectName());
        w->hide();
    }
}

}  // namespace
