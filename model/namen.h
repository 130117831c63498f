#pragma once
// German month and weekday names and the month lengths, indexed from 1 as
// the calendar counts (index 0 is unused and empty).

#include <QString>
#include <array>

// "Januar" .. "Dezember".
extern const std::array<QString, 13> MonatsNamen;
// "Jan" .. "Dez".
extern const std::array<QString, 13> MonatsNamenKurz;
// "Sonntag" .. "Samstag": index 1 is Sunday, as QDate::dayOfWeek() % 7 + 1.
extern const std::array<QString, 8> WochentagNamen;
// MonatsTage (month lengths) comes with the calendar arithmetic.
#include "model/kalender.h"
