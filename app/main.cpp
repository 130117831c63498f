// The program's start: create the windows and run the message loop.
#include "app/form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Taviro"));
    Form1 = new TForm1;
    Form1->show();
    const int rc = QApplication::exec();
    delete Form1;
    return rc;
}
