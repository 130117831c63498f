#pragma once
// Age and zodiac texts. A birth year written in square brackets in an
// entry's text, for example "Geburtstag Anna [1970]", becomes the age in
// the year the text is shown for.

#include <QString>
#include <optional>

// s with every "[" that is followed by a four-character year and one more
// character replaced by "(" + the age t - year + ")": "Geburtstag [1970]"
// for 2014 is "Geburtstag (44)". A text shorter than 6 characters, a "["
// closer than 5 characters to the end and a bracket whose four characters
// are no number stay as they are.
QString CalcAge(const QString& s, int t);

// The same, keeping the year: "Geburtstag [1970]" for 2014 is
// "Geburtstag (44|1970)".
QString CalcAge2(const QString& s, int t);

// The German name of the western zodiac sign of a day and month written
// "dd.mm"; nothing when it is no valid day of a leap year.
std::optional<QString> Sternzeichen(const QString& datum);
