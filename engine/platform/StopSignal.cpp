#include "engine/platform/StopSignal.hpp"

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int /*signal*/) {
    stopRequested = 1;
}

}  // namespace

void StopSignal::Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignal::Requested() {
    return stopRequested != 0;
}

void StopSignal::Raise() {
    stopRequested = 1;
}

}  // namespace eng
