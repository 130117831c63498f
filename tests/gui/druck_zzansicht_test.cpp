/*
 * Shows the print dialog at stage 2 with a blue 600 x 900 picture and saves a grab as
 * /tmp/form9.png.
 */
#include "exchange/ui/form9.h"
#include <QCheckBox>
#include <QTest>
#include <QImage>
#include <gtest/gtest.h>
TEST(DruckAnsichtTmp, Bild)
{
    TForm9 f(nullptr);
    QImage img(600, 900, QImage::Format_RGB32);
    img.fill(Qt::blue);
    f.zeigegroessean(600, 900);
    f.VorschauSetzen(img);
    f.printTodo->setChecked(true);
    f.StufeSetzen(2);
    f.show();
    QTest::qWait(50);
    f.grab().save("/tmp/form9.png");
}
