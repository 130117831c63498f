#include "daylist/designqfarbe.h"

#include "model/designfarbe.h"

#include <QGuiApplication>
#include <array>

QPalette::ColorRole SystemfarbenRolle(int index)
{
    // The Windows system colour indexes 0 to 30 and the palette role that
    // plays the same part on this desktop.
    static constexpr std::array<QPalette::ColorRole, 31> rollen = {
        QPalette::Button,           //  0 scroll bar
        QPalette::Window,           //  1 desktop
        QPalette::Highlight,        //  2 active caption
        QPalette::Mid,              //  3 inactive caption
        QPalette::Window,           //  4 menu
        QPalette::Base,             //  5 window
        QPalette::Shadow,           //  6 window frame
        QPalette::WindowText,       //  7 menu text
        QPalette::Text,             //  8 window text
        QPalette::HighlightedText,  //  9 caption text
        QPalette::Window,           // 10 active border
        QPalette::Window,           // 11 inactive border
        QPalette::Mid,              // 12 application work space
        QPalette::Highlight,        // 13 highlight
        QPalette::HighlightedText,  // 14 highlighted text
        QPalette::Button,           // 15 button face
        QPalette::Dark,             // 16 button shadow
        QPalette::PlaceholderText,  // 17 grey text
        QPalette::ButtonText,       // 18 button text
        QPalette::WindowText,       // 19 inactive caption text
        QPalette::Light,            // 20 button highlight
        QPalette::Shadow,           // 21 3D dark shadow
        QPalette::Midlight,         // 22 3D light
        QPalette::ToolTipText,      // 23 info text
        QPalette::ToolTipBase,      // 24 info background
        QPalette::Window,           // 25 (unused)
        QPalette::Link,             // 26 hot light
        QPalette::Highlight,        // 27 gradient of the active caption
        QPalette::Mid,              // 28 gradient of the inactive caption
        QPalette::Highlight,        // 29 menu highlight
        QPalette::Window,           // 30 menu bar
    };
    if (index < 0 || index >= static_cast<int>(rollen.size()))
        return QPalette::Window;
    return rollen[static_cast<std::size_t>(index)];
}

QColor ZuQColor(TColor c, const QPalette& palette)
{
    if (c == clNone)
        return QColor(Qt::transparent);
    if (c == clDefault)
        return palette.color(QPalette::Base);
    if (IstSystemfarbe(c))
        return palette.color(QPalette::Active, SystemfarbenRolle(SystemfarbenIndex(c)));
    return QColor(FarbeRot(c), FarbeGruen(c), FarbeBlau(c));
}

QColor ZuQColor(TColor c)
{
    return ZuQColor(c, QGuiApplication::palette());
}

TColor FarbeAufgeloest(TColor c)
{
    if (!IstSystemfarbe(c) && c != clDefault)
        return c;
    const QColor q = ZuQColor(c);
    return FarbeAusRGB(q.red(), q.green(), q.blue());
}
