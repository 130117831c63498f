// The print layout dialog: preview size and zoom, default layout,
// orientation, moving and resizing the panels, its keys and its storage.
#include "exchange/ui/drucklayoutfenster.h"
#include "platform/inispeicher.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialog gets no settings store here, so its values come from the form itself. Each test has a
// fresh dialog.
struct Druckdialog : ::testing::Test {
    TForm9 f{nullptr};

    // Gives the dialog a white picture, first its dimensions and then the pixels. Without this
    // call a zoom change has no effect, as the first test shows.
    void Bild(int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        f.zeigegroessean(w, h);
        f.VorschauSetzen(img);
    }
};

TEST_F(Druckdialog, ZoomOhneBildAendertNichts)
{
    f.FormShow();
    const QString vorher = f.LabelZoom->text();
    const QSize groesse = f.Image1->size();
    // The slider itself moves to 40, but with no picture there is nothing to scale, so label and
    // image keep what FormShow gave them.
    f.TB->setValue(40);
    EXPECT_EQ(f.LabelZoom->text(), vorher);
    EXPECT_EQ(f.Image1->size(), groesse);
}

TEST_F(Druckdialog, VorschauFolgtZoomUndAusrichtung)
{
    Bild(1000, 400);
    f.FormShow();
    EXPECT_EQ(f.LabelZoom->text(), QStringLiteral("Zoom: 100 %"));
    // The upright page is 210 wide and a tenth stays free: 210 - 21 = 189. Turned, the page is 297
    // wide and the same picture gets 297 - 29 = 268.
    EXPECT_EQ(f.Image1->width(), 189);
    EXPECT_EQ(f.PanelImg->size(), f.Image1->size());
    // The landscape page icon turns the page.
    QTest::mouseClick(f.Panel3, Qt::LeftButton);
    EXPECT_EQ(f.Ausrichtung->currentIndex(), 1);
    EXPECT_EQ(f.Panel1->size(), QSize(297, 210));
    EXPECT_EQ(f.Image1->width(), 268);
    QTest::mouseClick(f.Panel2, Qt::LeftButton);
    EXPECT_EQ(f.Panel1->size(), QSize(210, 297));

    Bild(400, 1000);
    f.TB->setValue(50);
    EXPECT_EQ(f.LabelZoom->text(), QStringLiteral("Zoom: 50 %"));
    EXPECT_EQ(f.Image1->size(), QSize(53, 134));
}

TEST_F(Druckdialog, ZuruecksetzenNachSeitenbreite)
{
    Bild(1000, 400);
    f.Ausrichtung->setCurrentIndex(1);
    // The reset places the picture by the page width: a twentieth from the left and a tenth from
    // the top, cut to whole pixels. Landscape gives 297 / 20 = 14 and 297 / 10 = 29, portrait 10
    // and 21. The two text panels go to fixed places.
    f.Button1Click();
    EXPECT_EQ(f.TB->value(), 50);
    EXPECT_EQ(f.PanelImg->pos(), QPoint(14, 29));
    EXPECT_EQ(f.PanelNotizen->geometry(), QRect(100, 25, 75, 60));
    EXPECT_EQ(f.PanelToDo->geometry(), QRect(25, 100, 75, 60));
    f.Ausrichtung->setCurrentIndex(0);
    f.Button1Click();
    EXPECT_EQ(f.PanelImg->pos(), QPoint(10, 21));
}

TEST_F(Druckdialog, LinksZiehenVerschiebtRechtsZiehenVergroessert)
{
    // The panels are visible only while their boxes are ticked, so both are ticked before the
    // mouse is used on them.
    f.printTodo->setChecked(true);
    f.PrintTagesNotizen->setChecked(true);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    VorschauPanel* p = f.PanelToDo;
    const QRect vorher = p->geometry();

    // A right press sets the panel's tag to 1, which marks resizing. The move from (10, 10) to
    // (40, 20) then adds 30 x 10 to the size while the top left corner stays.
    QTest::mousePress(p, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(TagVon(p), 1);
    // The event is built by hand so that it carries the right button as held down; the changed
    // button is NoButton, as in every move event.
    QMouseEvent bewegt(QEvent::MouseMove, QPointF(40, 20), p->mapToGlobal(QPointF(40, 20)), Qt::NoButton,
                       Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(p, &bewegt);
    EXPECT_EQ(p->size(), vorher.size() + QSize(30, 10));
    EXPECT_EQ(p->pos(), vorher.topLeft());
    // The other panel is marked by hand although it was not pressed, so that the release can be
    // seen to clear both tags.
    TagSetzen(f.PanelNotizen, 1);
    QTest::mouseRelease(p, Qt::RightButton, {}, QPoint(40, 20));
    EXPECT_EQ(TagVon(p), 0);
    EXPECT_EQ(TagVon(f.PanelNotizen), 0);  // releasing ends resizing for both panels

    const QRect gross = p->geometry();
    // A left drag moves without resizing: from (5, 5) to (25, 12) is a shift of 20 and 7.
    QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent gezogen(QEvent::MouseMove, QPointF(25, 12), p->mapToGlobal(QPointF(25, 12)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &gezogen);
    QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(25, 12));
    EXPECT_EQ(p->geometry(), gross.translated(20, 7));
}

TEST_F(Druckdialog, PanelsFolgenDenKaestchen)
{
    f.show();
    f.printTodo->setChecked(false);
    f.PrintTagesNotizen->setChecked(true);
    EXPECT_FALSE(f.PanelToDo->isVisible());
    EXPECT_TRUE(f.PanelNotizen->isVisible());
}

TEST_F(Druckdialog, EnterUndEscNachStufe)
{
    struct Fall {
        int stufe;
        Qt::Key taste;
        int ergebnis;
    };
    const Fall faelle[] = {
        {1, Qt::Key_Return, TForm9::ErgebnisWeiter},
        {2, Qt::Key_Return, QDialog::Accepted},
        {2, Qt::Key_Enter, QDialog::Accepted},
        {1, Qt::Key_Escape, QDialog::Rejected},
        {2, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.stufe << " " << fall.taste);
        f.StufeSetzen(fall.stufe);
        // A value that no key produces, so a result left from the previous round cannot pass. The
        // key closes the dialog, hence show() in each round.
        f.setResult(-1);
        f.show();
        QTest::keyClick(&f, fall.taste);
        EXPECT_EQ(f.result(), fall.ergebnis);
        EXPECT_EQ(f.wieDrucken->isEnabled(), fall.stufe == 1);
    }
}

TEST_F(Druckdialog, ErsteZeileReichtFuerStufe1)
{
    for (QWidget* w : {static_cast<QWidget*>(f.wieDrucken), static_cast<QWidget*>(f.MoFrohneColor),
                       static_cast<QWidget*>(f.SaSoohneColor), static_cast<QWidget*>(f.graustufen),
                       static_cast<QWidget*>(f.dxButton3), static_cast<QWidget*>(f.dxButton4)})
        EXPECT_LE(w->geometry().bottom(), 81) << w->objectName().toStdString();
    // The turned page stays left of the controls beside it.
    f.Ausrichtung->setCurrentIndex(1);
    const QRect seite = f.Panel1->geometry();
    // Only direct children share the coordinates of Panel1's geometry; deeper widgets are placed
    // relative to another parent and cannot be compared with it.
    for (QWidget* w : f.Panel1->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == f.Panel1)
            continue;
        EXPECT_FALSE(w->geometry().intersects(seite)) << w->objectName().toStdString();
        EXPECT_LE(w->geometry().right(), 589) << w->objectName().toStdString();
    }
}

TEST_F(Druckdialog, ZweiteStufeBleibtAufDemBildschirm)
{
    // Stage 1 is short and may stand low on the screen; grown to stage 2 the
    // dialog's buttons at its bottom must stay reachable.
    f.StufeSetzen(1);
    f.show();
    const QRect frei = f.screen()->availableGeometry();
    f.move(frei.left(), frei.bottom() - 150);
    f.hide();
    f.StufeSetzen(2);
    f.show();
    EXPECT_GE(f.geometry().top(), frei.top());
    // A dialog higher than the free screen cannot keep both edges inside. The top edge is then the
    // one that counts, and the bottom is checked only if the dialog fits.
    if (f.height() <= frei.height()) {
        EXPECT_LE(f.geometry().bottom(), frei.bottom());
    }
    f.hide();
}

TEST(Druckdialog2, EinstellungenBleibenErhalten)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    IniSpeicher speicher;
    speicher.DateiSetzen(ordner.filePath(QStringLiteral("settings.ini")));
    {
        TForm9 f(&speicher);
        f.show();
        f.wieDrucken->setCurrentIndex(1);
        f.graustufen->setChecked(true);
        f.TB->setValue(35);
        f.TextOutFontSize->setValue(14);
        // The values are set after show(), because showing loads the stored ones and would
        // overwrite them.
        f.PanelNotizen->setGeometry(50, 60, 70, 80);
        // Even a rejected dialog keeps its settings: the second dialog reads them from the same
        // store.
        f.done(QDialog::Rejected);
    }
    TForm9 g(&speicher);
    // The constructor does not read the store. The old choice appears with show(), so a caller
    // that reads the controls earlier sees the defaults.
    EXPECT_EQ(g.wieDrucken->currentIndex(), 0);
    g.show();
    EXPECT_EQ(g.wieDrucken->currentIndex(), 1);
    EXPECT_TRUE(g.graustufen->isChecked());
    EXPECT_EQ(g.TB->value(), 35);
    EXPECT_EQ(g.TextOutFontSize->value(), 14);
    EXPECT_EQ(g.PanelNotizen->geometry(), QRect(50, 60, 70, 80));
    EXPECT_EQ(speicher.Zahl(QStringLiteral("Form9\\PanelNotizen_Width"), 0), 70);
}

}  // namespace
