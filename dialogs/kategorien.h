#pragma once
// The category menu of the main window's button "MehrKat": one checkable
// item per further category (item i stands for category i + 5). The
// settings window rebuilds it whenever it takes the category list over
// (TForm3::BtnKatUebernehmenClick).

#include <QStringList>

#include <functional>

class QAction;
class QMenu;

// Runs when the user picks an item of the category menu, after Qt has
// toggled its check mark. The main window sets it once (its handler
// refills the day list and the task lists); unset, a pick only toggles.
extern std::function<void(QAction* punkt)> KategorienMenueKlick;

// Replaces every item of the menu by one checkable item per further
// category of the lines (lines 5 and on; none for 4 lines or fewer). An
// item whose name stays at its place keeps its check mark; new items start
// unticked. Every character of a name is shown ("&" is no mnemonic).
void KategorienMenueFuellen(QMenu& menue, const QStringList& zeilen);
