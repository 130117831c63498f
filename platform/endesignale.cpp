/*
 * Turns a signal into a byte on a socket pair: the handler writes to end 0, and a QSocketNotifier
 * on end 1 wakes the event loop, empties the socket and calls the stored function.
 */
#include "platform/endesignale.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPaar[2] = {-1, -1};
std::function<void()> beendenFunktion;

// A signal handler may only write to a descriptor; the notifier picks the
// byte up in the event loop.
void SignalEmpfangen(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPaar[0], &c, 1);
}

}  // namespace

void EndeSignaleAbfangen(std::function<void()> beenden)
{
    beendenFunktion = std::move(beenden);
    if (signalPaar[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPaar) != 0)
        return;
    auto* melder = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read);
    QObject::connect(melder, &QSocketNotifier::activated, [] {
        char puffer[16];
        // The socket does not block, so the loop ends once it is empty. Signals that arrive close
        // together can therefore lead to a single call.
        while (::read(signalPaar[1], puffer, sizeof puffer) > 0) {
        }
        if (beendenFunktion)
            beendenFunktion();
    });
    struct sigaction sa{};
    sa.sa_handler = SignalEmpfangen;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &sa, nullptr);
}
