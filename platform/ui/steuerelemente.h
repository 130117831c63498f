#pragma once
// Controls as every window builds them. A control carries its member's name
// as objectName, since other parts of the program and the tests find it by
// that name; labels show plain text, never markup from an entry or a file;
// push buttons are not auto-default, so Enter in a field never presses one.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <utility>

// A new control of type W below eltern, named name; a are W's own
// constructor arguments before the parent.
template <class W, class... A>
W* Neu(QWidget* eltern, const char* name, A&&... a)
{
    auto* w = new W(std::forward<A>(a)..., eltern);
    w->setObjectName(QLatin1String(name));
    return w;
}

// A plain-text label; wrapped over several lines when umbrechen. Unnamed
// labels are only captions that nothing looks for.
inline QLabel* Beschriftung(QWidget* eltern, const QString& text, const char* name = nullptr, bool umbrechen = false)
{
    auto* l = new QLabel(text, eltern);
    if (name != nullptr)
        l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(umbrechen);
    return l;
}

inline QPushButton* Knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* b = Neu<QPushButton>(eltern, name, text);
    b->setAutoDefault(false);
    return b;
}

inline QCheckBox* Haken(QWidget* eltern, const char* name, const QString& text)
{
    return Neu<QCheckBox>(eltern, name, text);
}
