/*
 * Gives the main window its object name, caption and starting size.
 */
#include "app/form1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kHauptfensterTitel));
    resize(900, 700);
}
