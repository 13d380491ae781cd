// Quit signals caught as a flag; the handler touches nothing but two sig_atomic_t.
#include "platform/terminal/quit_signals.h"

#include <csignal>

namespace pc {

namespace {
constexpr std::array<int, 4> kQuitSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
volatile std::sig_atomic_t gQuitSignal = 0;
volatile std::sig_atomic_t gCatching = 0;

bool isQuitSignal(int signal) {
    for (int s : kQuitSignals)
        if (s == signal) return true;
    return false;
}

extern "C" void onQuitSignal(int signal) {
    gQuitSignal = signal;
}
} // namespace

bool noteQuitRequest(int signal) {
    if (!gCatching || !isQuitSignal(signal)) return false;
    gQuitSignal = signal;
    return true;
}

QuitSignals::QuitSignals() {
    gQuitSignal = 0;
    gCatching = 1;
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction(kQuitSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < kQuitSignals.size(); ++i)
        sigaction(kQuitSignals[i], &previous_[i], nullptr);
    gCatching = 0;
}

bool QuitSignals::requested() {
    return gQuitSignal != 0;
}

int QuitSignals::signalNumber() {
    return gQuitSignal;
}

} // namespace pc
