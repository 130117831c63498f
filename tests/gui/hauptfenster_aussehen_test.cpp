// The main window as it looks: the buttons of the lower bar stay readable
// in every state, and the task panel's buttons keep their places at every
// width of the window and of the splitter.
#include "app/hauptfenster.h"
#include "model/designfarbe.h"
#include "model/kontrast.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

TColor Wert(QRgb p)
{
    return FarbeAusRGB(qRed(p), qGreen(p), qBlue(p));
}

// The contrast of the text of a button as drawn: the most common colour
// inside its frame is the background, the colour that stands out most from
// it is the text.
double TextKontrast(const QImage& bild)
{
    const QRect innen = bild.rect().adjusted(4, 4, -4, -4);
    std::map<TColor, int> anzahl;
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x)
            ++anzahl[Wert(bild.pixel(x, y))];
    TColor grund = 0;
    int meiste = 0;
    for (const auto& [farbe, n] : anzahl)
        if (n > meiste) {
            meiste = n;
            grund = farbe;
        }
    double besterKontrast = 1.0;
    for (const auto& [farbe, n] : anzahl)
        besterKontrast = std::max(besterKontrast, Kontrast(farbe, grund));
    return besterKontrast;
}

struct Fenster : ::testing::Test {
    std::unique_ptr<TForm1> f;
    void SetUp() override
    {
        f = std::make_unique<TForm1>();
        // The start-up steps (questions, loading) are not what is tested.
        for (int i = 0; i < kAnzahlShowSchritte; ++i)
            f->Ablauf.Setzen(ShowSchritt(i), [] {});
        f->resize(1024, 600);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
};

struct Zustand {
    const char* name;
    std::function<void(QToolButton*)> setzen;
};

const Zustand kZustaende[] = {
    {"Ruhe", [](QToolButton*) {}},
    {"Zeiger", [](QToolButton* b) { QTest::mouseMove(b, b->rect().center()); }},
    {"Gedrueckt", [](QToolButton* b) { b->setDown(true); }},
    {"Fokus", [](QToolButton* b) { b->setFocus(Qt::TabFocusReason); }},
};
const char* const kKnoepfe[] = {"BitBtn2", "dxButton6", "dxButton12", "BitBtn6", "dxButton5"};

struct UntereLeiste : Fenster, ::testing::WithParamInterface<std::tuple<const char*, const Zustand*>> {};

TEST_P(UntereLeiste, TextBleibtLesbar)
{
    const auto [name, zustand] = GetParam();
    auto* b = f->ToolBar1->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr);
    zustand->setzen(b);
    QApplication::processEvents();
    // As the bar shows it: its own background behind the button.
    const QImage bild = f->ToolBar1->grab(b->geometry()).toImage();
    b->setDown(false);
    EXPECT_GE(TextKontrast(bild), kTextKontrast) << b->text().toStdString();
}

std::vector<const Zustand*> AlleZustaende()
{
    std::vector<const Zustand*> v;
    for (const Zustand& z : kZustaende)
        v.push_back(&z);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Knoepfe, UntereLeiste,
                         ::testing::Combine(::testing::ValuesIn(kKnoepfe), ::testing::ValuesIn(AlleZustaende())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param)->name;
                         });

struct Aufgabenknoepfe : Fenster, ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(Aufgabenknoepfe, BleibenAnIhremPlatz)
{
    const auto [breite, eieruhrLaeuft] = GetParam();
    f->resize(breite, 600);
    if (eieruhrLaeuft) {
        // As the running egg timer shows itself.
        f->dxButton20->setText(QStringLiteral("0h04m59s"));
        f->dxButton20->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        f->dxButton20->setMinimumWidth(90);
    }
    const int gesamt = f->Splitter1->width() - f->Splitter1->handleWidth();
    for (int rechts = f->Panel1->minimumWidth(); rechts < gesamt - 100; rechts += 40) {
        f->Splitter1->setSizes({gesamt - rechts, rechts});
        QApplication::processEvents();
        const QRect panel(f->Panel1->mapTo(f.get(), QPoint()), f->Panel1->size());
        for (QToolButton* b : {f->dxButton2, f->BtnNewTask}) {
            const QRect platz(b->mapTo(f.get(), QPoint()), b->size());
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString() << " at panel width " << rechts;
            EXPECT_TRUE(panel.contains(platz)) << b->objectName().toStdString() << " at panel width " << rechts;
        }
        const QRect druck(f->dxButton2->mapTo(f.get(), QPoint()), f->dxButton2->size());
        const QRect neu(f->BtnNewTask->mapTo(f.get(), QPoint()), f->BtnNewTask->size());
        EXPECT_FALSE(druck.intersects(neu)) << "at panel width " << rechts;
    }
}

INSTANTIATE_TEST_SUITE_P(Breiten, Aufgabenknoepfe,
                         ::testing::Combine(::testing::Values(600, 1024, 1400), ::testing::Bool()),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param))
                                    + (std::get<1>(info.param) ? "_Eieruhr" : "_ohneEieruhr");
                         });

}  // namespace
