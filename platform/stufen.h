#pragma once
// Work in stages side by side on the machine's cores.
//
// A stage is a number of tasks that may run in any order and at the same
// time; a stage starts only when every task of the stage before it has
// ended, so a task may use everything the earlier stages made. Threads take
// the next task as they become free, so a slow or late thread holds up only
// the task it has, and the calling thread works along: everything is done
// even when no further thread can be had.

#include <cstddef>
#include <functional>

// Runs `stufen` stages of `aufgaben` tasks each on up to as many threads as
// the machine has cores, the calling thread among them, and returns when all
// have ended. arbeit(stufe, i) does task i of a stage. danach(stufe) runs
// once after the last task of a stage has ended and before any task of the
// next one starts (on the thread that ended that last task); when it
// returns false, the tasks of the later stages are skipped; none is needed.
void InStufen(std::size_t stufen, std::size_t aufgaben, const std::function<void(std::size_t, std::size_t)>& arbeit,
              const std::function<bool(std::size_t)>& danach = {});
