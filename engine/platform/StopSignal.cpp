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
    // A closed terminal asks to stop as politely as a SIGTERM.
    sigaction(SIGHUP, &action, nullptr);
    // A closed pipe (the output piped into `head`) must not kill the game before it saves:
    // the write fails instead and the game goes on.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool StopSignal::Requested() {
    return stopRequested != 0;
}

void StopSignal::Raise() {
    stopRequested = 1;
}

}  // namespace eng
