/*
 * Answers the tool-tip delay with its own value and leaves every other hint to the base style.
 */
#include "app/programmstil.h"

int ProgrammStil::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* rueckgabe) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return kHinweisVerzoegerungMs;
    return QProxyStyle::styleHint(hint, option, widget, rueckgabe);
}
