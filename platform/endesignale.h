#pragma once
// The termination requests of the system (SIGTERM at shutdown or from
// "kill", SIGHUP when the terminal or session goes away, SIGINT from Ctrl+C)
// would end the process at once and drop what is only written at the
// program's normal end (the note pad, window places, settings). They are
// turned into one call in the event loop instead, so the program can end
// the usual way.

#include <functional>

// Installs the handlers once; later calls only replace the function. The
// function runs in the thread of the event loop, after the signal.
void EndeSignaleAbfangen(std::function<void()> beenden);
