#pragma once
// Calendar arithmetic of the Gregorian calendar: month lengths and Easter.

#include <QDate>

#include <array>

// Days of the months 1..12 of a common year (index 0 is unused).
inline constexpr std::array<int, 13> MonatsTage{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Length of a month; February has 29 days in Gregorian leap years.
int TageImMonat(int Monat, int Jahr);

// Easter Sunday of a year by the Gregorian computus (valid for every year
// of the Gregorian calendar, not only 1900-2099).
void Ostersonntag(unsigned short& Tag, unsigned short& Monat, int Jahr);
QDate Ostersonntag(int Jahr);
