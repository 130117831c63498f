#pragma once
// Places in the help window that other windows open it at: a page (0 help,
// 1 tips, 2 keyboard shortcuts) and the heading of a section on it, as the
// shipped help files write it.

#include <QString>

struct HilfeStelle {
    int seite = 0;
    QString ueberschrift;
};

// The title at the very start of the help, for places without a section.
inline const HilfeStelle kHilfeAnfang{0, QStringLiteral("Taviro – Hilfe")};
inline const HilfeStelle kHilfeTagesliste{0, QStringLiteral("Die Tagesliste")};
inline const HilfeStelle kHilfeAlter{0, QStringLiteral("Jährliche Termine und das Alter")};
inline const HilfeStelle kHilfeSerien{0, QStringLiteral("Serientermine")};
inline const HilfeStelle kHilfeMarkierungen{0, QStringLiteral("Markierungen und Kategorietasten")};
inline const HilfeStelle kHilfeSchnelleingabe{0, QStringLiteral("Schnelleingabe in der Tagesliste")};
inline const HilfeStelle kHilfeMehrereTage{0, QStringLiteral("Mehrere Tage markieren")};
inline const HilfeStelle kHilfeWischen{0, QStringLiteral("Wischen")};
inline const HilfeStelle kHilfeSuchen{0, QStringLiteral("Suchen")};
inline const HilfeStelle kHilfeAufgaben{0, QStringLiteral("Aufgaben und Notizblock")};
inline const HilfeStelle kHilfeErinnerungen{0, QStringLiteral("Erinnerungen")};
inline const HilfeStelle kHilfeSynchronisation{0, QStringLiteral("Synchronisation")};
inline const HilfeStelle kHilfeDatensicherung{0, QStringLiteral("Datensicherung")};
inline const HilfeStelle kHilfeTastenTerminfenster{2, QStringLiteral("Im Terminfenster")};
