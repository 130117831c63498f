#pragma once
// Places in the help window that other windows open it at: a page (0 help,
// 1 tips, 2 keyboard shortcuts) and the heading of a section on it, as the
// shipped help files write it.

#include <QString>

struct HilfeStelle {
    int seite = 0;
    QString ueberschrift;
};

inline const HilfeStelle kHilfeAlter{0, QStringLiteral("Jährliche Termine und das Alter")};
inline const HilfeStelle kHilfeSerien{0, QStringLiteral("Serientermine")};
inline const HilfeStelle kHilfeAufgaben{0, QStringLiteral("Aufgaben und Notizblock")};
inline const HilfeStelle kHilfeMarkierungen{0, QStringLiteral("Markierungen und Kategorietasten")};
inline const HilfeStelle kHilfeTastenTerminfenster{2, QStringLiteral("Im Terminfenster")};
