#pragma once
// The program's message boxes: plain text (entry texts never act as markup),
// caption "Taviro", German buttons.

#include <QMessageBox>
#include <QString>

class QWidget;

// A message with an OK button.
void MeldungZeigen(QWidget* eltern, QMessageBox::Icon art, const QString& text);
// A question with "Ja" and "Nein"; true only for "Ja" (closing the box is "Nein").
bool JaNeinFrage(QWidget* eltern, const QString& text);
