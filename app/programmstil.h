#pragma once
// The style of the whole program: the platform's style with the program's
// hint timing. A hint appears 500 ms after the pointer came to rest; it
// stays about 10 s, which is what Qt gives a hint of ordinary length.

#include <QProxyStyle>

class ProgrammStil : public QProxyStyle {
public:
    static constexpr int kHinweisVerzoegerungMs = 500;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* rueckgabe = nullptr) const override;
};
