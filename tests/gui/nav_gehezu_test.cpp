// The go-to window on its own: the keypad's day steps, Ok with a valid and
// an incomplete date, and cancelling by button and by Esc.
#include "dialogs/gehezufenster.h"

#include "platform/datum.h"
#include "platform/inispeicher.h"

#include <QApplication>
#include <QTest>
#include "modalhilfe.h"

#include <gtest/gtest.h>

namespace {

int Serial(int j, int m, int t)
{
    return datum::Tag(datum::AusDatum(QDate(j, m, t)));
}

TEST(Form4, TastenfeldStuftTage)
{
    struct Fall {
        const char* text;
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        const char* danach;
    };
    const Fall faelle[] = {
        {"31.12.2014", Qt::Key_Plus, Qt::KeypadModifier, "01.01.2015"},
        {"01.03.2016", Qt::Key_Minus, Qt::KeypadModifier, "29.02.2016"},
        {"01.03.2015", Qt::Key_Minus, Qt::KeypadModifier, "28.02.2015"},
        {"12.0_.____", Qt::Key_Plus, Qt::KeypadModifier, "12.0_.____"},  // no date: unchanged
        {"31.12.2014", Qt::Key_Plus, Qt::NoModifier, "31.12.2014"},      // only the keypad's keys step
    };
    TForm4 f;
    f.show();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        f.GotoDate2->setText(QString::fromLatin1(fall.text));
        f.GotoDate2->setFocus();
        f.GotoDate2->setCursorPosition(0);
        QTest::keyClick(f.GotoDate2, fall.taste, fall.mod);
        EXPECT_EQ(f.GotoDate2->displayText(), QString::fromLatin1(fall.danach));
    }
}

TEST(Form4, OkLiestDatumUndAbbruchLaesstEs)
{
    TForm4 f;
    f.DatumSetzen(Serial(2014, 12, 24));
    EXPECT_EQ(f.GotoDate2->text(), QStringLiteral("24.12.2014"));
    EXPECT_EQ(f.Datum(), Serial(2014, 12, 24));

    // Cancel by button or Esc: the date field stays, Tag stays 17.
    for (bool esc : {false, true}) {
        EXPECT_EQ(modaltest::Ausfuehren<TForm4>(QStringLiteral("Gehe zu"), f, [&f, esc] {
                      f.GotoDate2->setText(QStringLiteral("01.01.2030"));
                      if (esc)
                          QTest::keyClick(f.GotoDate2, Qt::Key_Escape);
                      else
                          f.BitBtn1->click();
                  }),
                  QDialog::Rejected);
        EXPECT_EQ(f.Datum(), Serial(2014, 12, 24));
        EXPECT_EQ(TagVon(&f), 17);
    }

    // Ok (Enter) reads the text.
    EXPECT_EQ(modaltest::Ausfuehren<TForm4>(QStringLiteral("Gehe zu"), f, [&f] {
                  f.GotoDate2->setText(QStringLiteral("05.06.2031"));
                  QTest::keyClick(f.GotoDate2, Qt::Key_Return);
              }),
              QDialog::Accepted);
    EXPECT_EQ(f.Datum(), Serial(2031, 6, 5));
    EXPECT_EQ(TagVon(&f), 0);

    // Ok with an incomplete or impossible date: today.
    for (const char* text : {"05.06.____", "31.02.2015"}) {
        f.GotoDate2->setText(QString::fromLatin1(text));
        f.dxButton1Click();
        EXPECT_EQ(f.Datum(), datum::HeuteSerial()) << text;
    }
}

}  // namespace
