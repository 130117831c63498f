// The step after a list command of the day list, and the multi-day command
// without marked days, on the real main window: the multi-day save dialog
// comes up for several marked days before the repaint, the alarms and the
// wallpaper mark; with one marked day it stays closed.
#include "platform/datum.h"
#include "maus_hilfe.h"

#include "app/wecker.h"
#include "daylist/nachlistenbefehl.h"
#include "daylist/tagesmenue.h"
#include "dialogs/mehrtagspeichern.h"
#include "platform/ui/fensterzustand.h"

#include <QToolButton>

using maustest::BeiDialog;

namespace {

struct Listenende : maustest::Tagesliste {
    TForm8 dialog;
    decltype(WeckerJetzt) altJetzt = WeckerJetzt;
    QStringList hinweise;

    void SetUp() override
    {
        maustest::Tagesliste::SetUp();
        Form8 = &dialog;
        f->Information = [this](const QString& m) { hinweise << m; };
        WeckerJetzt = [this] { return datum::ZuDatumZeit(heute + 8.0 / 24); };
        DHGVeraltet = false;
        f->WeckerActive->setChecked(true);
        WeckerActiveClick();
    }
    void TearDown() override
    {
        Form8 = nullptr;
        WeckerJetzt = altJetzt;
        DHGVeraltet = false;
        maustest::Tagesliste::TearDown();
    }
    // An appointment later today that the alarm list does not know yet.
    void NeuerWeckerTermin()
    {
        auto t = std::make_shared<TTermin>();
        t->DatumZeit = heute + 10.0 / 24;
        t->Text = QStringLiteral("Besprechung");
        AlleTermine.append(t);
        TagCache.Clear();
    }
    // Fails and closes the multi-day save dialog should it open.
    struct DialogWache {
        QTimer timer;
        explicit DialogWache(TForm8& d)
        {
            timer.setInterval(5);
            QObject::connect(&timer, &QTimer::timeout, [&d] {
                if (d.isVisible()) {
                    ADD_FAILURE() << "Form8 opened";
                    d.reject();
                }
            });
            timer.start();
        }
    };
};

TEST_F(Listenende, MehrereMarkierteTageZeigenDenDialogVorDenUebrigenSchritten)
{
    C().setMarkiert(DatumItem(heute + 1), true);
    C().setMarkiert(DatumItem(heute + 2), true);
    ASSERT_EQ(C().markierteAnzahl(), 3);
    const int top = C().topIndex();
    const int caret = C().caretIndex();
    NeuerWeckerTermin();
    ASSERT_TRUE(WeckerListboxZeilen().isEmpty());

    bool gezeigt = false;
    BeiDialog<TForm8>([&](TForm8* d) {
        gezeigt = true;
        EXPECT_EQ(d, &dialog);
        EXPECT_TRUE(d->isModal());
        // The steps after the dialog have not run yet.
        EXPECT_FALSE(DHGVeraltet);
        EXPECT_TRUE(WeckerListboxZeilen().isEmpty());
        d->dxCheckbox10->setChecked(true);
        QTest::mouseClick(d->dxButton1, Qt::LeftButton);
    });
    f->dxButton2->setFocus();
    dxButton14Click();

    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(MehrtagSpeichernAuswahl, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(C().topIndex(), top);
    EXPECT_EQ(C().caretIndex(), caret);
    EXPECT_EQ(C().markierteAnzahl(), 3);
    EXPECT_EQ(f->focusWidget(), f->C);
    EXPECT_EQ(WeckerListboxZeilen().size(), 1);
    EXPECT_TRUE(DHGVeraltet);
}

TEST_F(Listenende, TermineSortierenMitEinemTagOhneDialog)
{
    NeuerWeckerTermin();
    {
        DialogWache wache(dialog);
        Rechtsklick(Leerstelle(heute));
        f->dxButton2->setFocus();
        Waehlen(TagesKontextMenue, "erminesortieren1");
    }
    EXPECT_EQ(f->focusWidget(), f->C);
    EXPECT_EQ(WeckerListboxZeilen().size(), 1);
    EXPECT_TRUE(DHGVeraltet);
}

TEST_F(Listenende, NeuerMehrtaegigerTerminOhneMarkierteTageSagtWasZuTunIst)
{
    const std::size_t vorher = AlleTermine.size();
    {
        DialogWache wache(dialog);
        Rechtsklick(Leerstelle(heute + 1));
        ASSERT_TRUE(TagesKontextMenue->isVisible());
        Waehlen(TagesKontextMenue, "NeuenmehrtgigenTermin1");
    }
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].startsWith(QStringLiteral("Bitte markieren Sie zuerst die Tage"))) << hinweise[0].toStdString();
    EXPECT_EQ(AlleTermine.size(), vorher);
    EXPECT_FALSE(QFile::exists(DatenPfad + QStringLiteral("termine.dat")));
}

}  // namespace
