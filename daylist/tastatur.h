#pragma once
// The keyboard on the day list, before the list's own caret keys: moving
// between the shown entries of the selected day and on to the next or
// previous day, editing (Enter), a new entry (Ctrl+Enter), ticking (Space),
// the day note (Ctrl+Space), deleting (Delete), exporting the marked days'
// entries (Ctrl+E), and moving the selected entry to another day without
// the mouse: Ctrl+Up/Down starts the move and moves the target, Enter after
// Ctrl was released drops it on the caret day, any other key cancels. A
// mouse move is ended by keys the same way (Enter drops it on the caret
// day). The drop follows the mouse's rule (TerminAufTagVerschieben).

#include <Qt>

class TagesListe;

// Handles one key pressed on the list; true when the key is consumed (the
// list then does not act on it).
bool CKeyDown(int key, Qt::KeyboardModifiers modifiers);

// Puts CKeyDown in front of the list's own key handling.
void TastaturEinrichten(TagesListe& C);
