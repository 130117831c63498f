#pragma once
// Closing the main window: whether a close request really ends the program
// (or only sends the window to the notification area, or is cancelled),
// the last synchronisation, and what is written at the end.

#include <QString>
#include <functional>

// The confirmation asked while the egg timer counts down.
inline constexpr const char16_t* kEierUhrFrage = u"Die Eieruhr läuft noch - wollen Sie Taviro wirklich beenden?";

// Decides a close request of the main window. False: the window stays
// (visible, hidden, or sent to the notification area). A close request of
// a window with pending changes synchronises once before it goes on.
bool FormCloseQuery();

// Runs when the close is allowed: the synchronisation timer's handler once,
// then everything pending is written (entries whose save failed, the note
// pad, settings), then the wallpaper is left or put back as the settings
// ask. When something cannot be written the user is asked whether to end
// anyway and lose it; false (the default answer) keeps the program running,
// with the changes still pending, so nothing is lost unasked.
bool FormClose();

// The session's request to save (log-out): everything pending is written;
// when that fails and the session allows a question, the same question as
// at the close decides. False: the log-out is to be cancelled.
bool SitzungsendeErlauben(bool fragenErlaubt);
// Connects the session's request to save to SitzungsendeErlauben.
void BeendenEinrichten();

// Hooks (tests put their own): the Yes/No question (true = Yes), the
// synchronisation of the close, and the wait after a failed one (ms).
extern std::function<bool(const QString&)> BeendenFrage;
extern std::function<void()> BeendenSynchronisieren;
extern std::function<void(int)> BeendenWarten;
