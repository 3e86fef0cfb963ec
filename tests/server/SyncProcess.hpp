#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace qftest {

// The real quayforge-sync binary, started on a free port with the given options and stopped
// with SIGTERM as a deployment stops it.
class SyncProcess {
public:
    explicit SyncProcess(const std::vector<std::string>& options);
    ~SyncProcess();
    SyncProcess(const SyncProcess&) = delete;
    SyncProcess& operator=(const SyncProcess&) = delete;

    // The port it listens on, or 0 when it did not start (Problem() says why).
    int Port() const { return port; }
    const std::string& Problem() const { return problem; }
    // Stops it and returns its exit status (0 when it stopped cleanly, with no leak found).
    int Stop();
    // Everything it has written to stderr so far.
    std::string Log() const;

private:
    pid_t pid = -1;
    int port = 0;
    std::string logPath;
    std::string problem;
};

}  // namespace qftest
