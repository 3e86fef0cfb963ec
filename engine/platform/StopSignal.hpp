#pragma once

namespace eng {

// SIGINT, SIGTERM and SIGHUP as a polite request to stop: the loops see it, end the run and save
// as on quit, instead of the process dying with the frame's changes unsaved. SIGPIPE is ignored.
class StopSignal {
public:
    // Installs the handlers (once per process).
    static void Install();
    static bool Requested();
    // Sets the request by hand, as a handler would.
    static void Raise();
};

}  // namespace eng
