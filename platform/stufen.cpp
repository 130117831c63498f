#include "platform/stufen.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

void InStufen(std::size_t stufen, std::size_t aufgaben, const std::function<void(std::size_t, std::size_t)>& arbeit,
              const std::function<bool(std::size_t)>& danach)
{
    if (stufen == 0 || aufgaben == 0)
        return;
    // Tasks are handed out in order, all of a stage before the next one's,
    // so a thread that waits for its stage to start waits only for tasks
    // that are already running.
    const std::size_t gesamt = stufen * aufgaben;
    std::atomic<std::size_t> naechste{0};
    std::vector<std::atomic<std::size_t>> beendet(stufen);
    std::atomic<std::size_t> begonnen{0};  // the stages up to this one may run
    std::atomic<bool> abgebrochen{false};
    const auto arbeiten = [&] {
        for (std::size_t a; (a = naechste.fetch_add(1, std::memory_order_relaxed)) < gesamt;) {
            const std::size_t stufe = a / aufgaben;
            for (std::size_t b; (b = begonnen.load(std::memory_order_acquire)) < stufe;)
                begonnen.wait(b, std::memory_order_acquire);
            if (!abgebrochen.load(std::memory_order_relaxed))
                arbeit(stufe, a % aufgaben);
            if (beendet[stufe].fetch_add(1, std::memory_order_acq_rel) + 1 == aufgaben) {
                if (danach && !abgebrochen.load(std::memory_order_relaxed) && !danach(stufe))
                    abgebrochen.store(true, std::memory_order_relaxed);
                begonnen.store(stufe + 1, std::memory_order_release);
                begonnen.notify_all();
            }
        }
    };
    const std::size_t faeden = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), aufgaben);
    std::vector<std::thread> helfer;
    helfer.reserve(faeden - 1);
    try {
        while (helfer.size() + 1 < faeden)
            helfer.emplace_back(arbeiten);
    } catch (const std::system_error&) {
        // No further thread to be had: the ones there are do the rest.
    }
    arbeiten();
    for (std::thread& t : helfer)
        t.join();
}
