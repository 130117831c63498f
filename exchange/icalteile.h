#pragma once
// The parts of one iCalendar content line, NAME;PARAM=value...:value, as
// views into the line, for readers that go through a whole file: names in
// upper case (as QString::toUpper gives them), parameter values without
// their quotes. Nothing is copied that need not be: a name already in upper
// case and a value of one run of characters stay views, so the line must
// outlive its parts. ical::EigenschaftLesen gives the same parts as copies.

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <optional>
#include <utility>

namespace ical {

// A text of a line: a view into it or, where the text had to be made, a
// copy of its own.
class Stueck {
public:
    Stueck() = default;
    explicit Stueck(QStringView sicht) : m_sicht(sicht) {}
    explicit Stueck(QString kopie) : m_kopie(std::move(kopie)) {}

    QStringView sicht() const { return m_kopie.isNull() ? m_sicht : QStringView(m_kopie); }
    bool operator==(QLatin1String s) const { return sicht() == s; }

private:
    QStringView m_sicht;
    QString m_kopie;
};

// The text in upper case, as QString::toUpper gives it (a view when it is
// upper case already).
Stueck Gross(QStringView text);

struct Zeilenteile {
    Stueck name;                                               // trimmed, upper case
    QVarLengthArray<std::pair<Stueck, Stueck>, 2> parameter;  // names trimmed and upper case, values unquoted
    QStringView wert;

    // The value of the first parameter of that (upper-case) name; empty
    // when there is none.
    QStringView parameterWert(QLatin1String name) const;
};

// Splits a content line; nothing when it has no ":" after the name.
std::optional<Zeilenteile> Zerlegen(QStringView zeile);

}  // namespace ical
