/*
 * Holds the German calendar texts in tables whose empty first slot lets a month or weekday number
 * serve directly as index.
 */
#include "model/namen.h"

// The extern declaration in the included header gives these const tables external linkage; without
// it they would be local to this file.
const std::array<QString, 13> MonatsNamen = {
    QString(),
    QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),
    QStringLiteral("April"), QStringLiteral("Mai"), QStringLiteral("Juni"),
    QStringLiteral("Juli"), QStringLiteral("August"), QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember"),
};

const std::array<QString, 13> MonatsNamenKurz = {
    QString(),
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"),
    QStringLiteral("Apr"), QStringLiteral("Mai"), QStringLiteral("Jun"),
    QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
    QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez"),
};

// Qt counts Sunday as 7, and 7 % 7 + 1 = 1.
const std::array<QString, 8> WochentagNamen = {
    QString(),
    QStringLiteral("Sonntag"), QStringLiteral("Montag"), QStringLiteral("Dienstag"),
    QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"), QStringLiteral("Freitag"),
    QStringLiteral("Samstag"),
};
