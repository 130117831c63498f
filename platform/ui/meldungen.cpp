/*
 * Builds modal message boxes on the stack; exec runs its own event loop until the user has
 * answered.
 */
#include "platform/ui/meldungen.h"

#include <QPushButton>

void MeldungZeigen(QWidget* eltern, QMessageBox::Icon art, const QString& text)
{
    QMessageBox box(art, QStringLiteral("Taviro"), text, QMessageBox::Ok, eltern);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool JaNeinFrage(QWidget* eltern, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Taviro"), text, QMessageBox::Yes | QMessageBox::No, eltern);
    box.setTextFormat(Qt::PlainText);
    // Only the captions change; the buttons keep their standard ids for the comparison below.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nein"));
    return box.exec() == QMessageBox::Yes;
}
