// The appointment editor as it looks, page by page: no control overlaps
// another, none is narrower than it needs, each series rule reads as one
// sentence with its fields in it, and the task list box holds its names.
#include "dialogs/terminform.h"
#include "platform/inispeicher.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Seite {
    const char* name;
    int index;
};

class EditorSeite : public ::testing::TestWithParam<Seite> {
protected:
    TTerminForm f;
    void SetUp() override
    {
        TagSetzen(&f, GetParam().index);
        f.resize(f.sizeHint());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    }
    void TearDown() override { f.hide(); }

    // The controls the user sees on the dialog, with their places in it.
    std::vector<QWidget*> Bedienelemente()
    {
        std::vector<QWidget*> v;
        for (QWidget* w : f.findChildren<QWidget*>()) {
            const bool art = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                             || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w);
            // Parts of other controls (the line edit inside a box) belong
            // to them.
            const bool teil = qobject_cast<QComboBox*>(w->parentWidget())
                              || qobject_cast<QAbstractSpinBox*>(w->parentWidget());
            if (art && !teil && w->isVisibleTo(&f))
                v.push_back(w);
        }
        return v;
    }
    QRect Platz(QWidget* w) { return QRect(w->mapTo(&f, QPoint()), w->size()); }
};

TEST_P(EditorSeite, NichtsUeberlapptUndNichtsIstAbgeschnitten)
{
    const std::vector<QWidget*> elemente = Bedienelemente();
    ASSERT_FALSE(elemente.empty());
    for (std::size_t i = 0; i < elemente.size(); ++i) {
        QWidget* a = elemente[i];
        const std::string name = a->objectName().isEmpty() ? a->metaObject()->className() : a->objectName().toStdString();
        EXPECT_TRUE(f.rect().contains(Platz(a))) << name << " leaves the window";
        EXPECT_GE(a->width(), a->minimumSizeHint().width()) << name << " is cut";
        for (std::size_t j = i + 1; j < elemente.size(); ++j)
            EXPECT_FALSE(Platz(a).intersects(Platz(elemente[j])))
                << name << " overlaps " << elemente[j]->objectName().toStdString() << " "
                << elemente[j]->metaObject()->className();
    }
}

INSTANTIATE_TEST_SUITE_P(Seiten, EditorSeite,
                         ::testing::Values(Seite{"Jaehrlich", TTerminForm::SeiteJaehrlich},
                                           Seite{"Serie", TTerminForm::SeiteSerie},
                                           Seite{"Aufgabe", TTerminForm::SeiteAufgabe},
                                           Seite{"Termin", TTerminForm::SeiteTermin}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Satz {
    const char* name;
    int regel;
    std::vector<const char*> felder;  // object names in reading order; "" = a caption
    std::vector<const char*> worte;   // the captions between them, in order
};

class SerienSatz : public ::testing::TestWithParam<Satz> {};

// The rule's button, then its fields and captions from left to right on one
// line.
TEST_P(SerienSatz, LiestSichVonLinksNachRechts)
{
    const Satz& s = GetParam();
    TTerminForm f;
    TagSetzen(&f, TTerminForm::SeiteSerie);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QWidget* knopf = f.st_RadioGroup1->button(s.regel);
    const int mitte = knopf->mapTo(&f, knopf->rect().center()).y();
    int x = knopf->mapTo(&f, QPoint(knopf->width(), 0)).x();
    std::size_t wort = 0;
    for (const char* feld : s.felder) {
        QWidget* w = nullptr;
        if (*feld != '\0') {
            w = f.findChild<QWidget*>(QString::fromLatin1(feld));
        } else {
            // The next caption of the sentence right of what came before.
            for (QLabel* l : f.findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(s.worte[wort]) && l->mapTo(&f, QPoint()).x() >= x
                    && std::abs(l->mapTo(&f, l->rect().center()).y() - mitte) < 6)
                    w = l;
            ++wort;
        }
        ASSERT_NE(w, nullptr) << feld;
        const QPoint links = w->mapTo(&f, QPoint());
        EXPECT_GE(links.x(), x) << (*feld ? feld : s.worte[wort - 1]) << " stands left of what precedes it";
        EXPECT_LT(std::abs(w->mapTo(&f, w->rect().center()).y() - mitte), 6) << feld << " is not on the line";
        EXPECT_LT(links.x() - x, 30) << (*feld ? feld : s.worte[wort - 1]) << " stands apart";
        x = links.x() + w->width();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Regeln, SerienSatz,
    ::testing::Values(Satz{"Alle", 0, {"st_alleTageZahl", "st_TageWochen"}, {}},
                      Satz{"AnJedem", 1, {"st_JederAnz", "", "st_jederWochentag", "st_imMonate"}, {"."}},
                      Satz{"AmLetzten", 2, {"st_AmLetztenZahl", "", "st_AmLetztenTag", "st_AmLetztenIm"}, {". letzten"}},
                      Satz{"Jeden", 3, {"st_EveryWochentag"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A field's caption on the pages for a yearly entry, a task and an
// appointment ends with a colon, as every caption of those pages does.
TEST(EditorBeschriftung, FeldbeschriftungenEndenMitDoppelpunkt)
{
    TTerminForm f;
    for (QWidget* seite : {f.TabSheet1, f.TabSheet3, f.TabSheet4}) {
        auto* raster = qobject_cast<QGridLayout*>(seite->layout());
        ASSERT_NE(raster, nullptr) << seite->objectName().toStdString();
        int beschriftungen = 0;
        for (int zeile = 1; zeile < raster->rowCount(); ++zeile) {
            QLayoutItem* links = raster->itemAtPosition(zeile, 0);
            auto* label = links != nullptr ? qobject_cast<QLabel*>(links->widget()) : nullptr;
            QLayoutItem* rechts = raster->itemAtPosition(zeile, 1);
            if (label == nullptr || rechts == nullptr || rechts == links)
                continue;
            ++beschriftungen;
            EXPECT_TRUE(label->text().endsWith(QLatin1Char(':')))
                << seite->objectName().toStdString() << ": " << label->text().toStdString();
        }
        EXPECT_GE(beschriftungen, 2) << seite->objectName().toStdString();
    }
}

TEST(EditorAufgabe, ListenfeldFasstSeineNamen)
{
    TTerminForm f;
    TagSetzen(&f, TTerminForm::SeiteAufgabe);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The names come with each entry edited, after the first show.
    f.CBListe->addItem(QStringLiteral("Geschenkideen für Weihnachten"));
    QApplication::processEvents();
    const QFontMetrics fm(f.CBListe->font());
    int breitester = 0;
    for (int i = 0; i < f.CBListe->count(); ++i)
        breitester = std::max(breitester, fm.horizontalAdvance(f.CBListe->itemText(i)));
    EXPECT_GT(f.CBListe->width(), breitester + 20);
}

}  // namespace
