#pragma once
// The main window.

#include <QMainWindow>

// The main window's caption: product name, major version with its release
// date, and the maker. A second start finds the running window by it.
inline constexpr const char* kHauptfensterTitel = "Taviro 6 (21.12.2026) - Taviro-Team";

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

extern TForm1* Form1;
