#pragma once
// The category menu of the main window's button "MehrKat": one checkable
// item per further category (item i stands for category i + 5). The
// settings window rebuilds it whenever it takes the category list over
// (TForm3::BtnKatUebernehmenClick). A pick toggles the item's check mark
// and then reaches the menu's QMenu::triggered, where the day list's
// handler refills the list; after the settings window took a changed list
// over, its KategorienGeaendert refills it too.

#include <QStringList>

class QMenu;

// Replaces every item of the menu by one checkable item per further
// category of the lines (lines 5 and on; none for 4 lines or fewer). An
// item whose name stays at its place keeps its check mark; new items start
// ticked, so a new category (and every category of a new data folder) is
// shown until the user switches it off. Every character of a name is shown
// ("&" is no mnemonic).
void KategorienMenueFuellen(QMenu& menue, const QStringList& zeilen);
