/*
 * Starts the server binary as a child process, with its stdout on a pipe and its stderr in a
 * temporary file, and reads the port from its first line of output. The constructor does all of
 * this; on failure it leaves the port at 0 and sets the problem text. Stop ends the child and
 * collects its status, and the destructor calls it before deleting the log, so Log has to be read
 * while the object lives.
 */
#include "SyncProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace qftest {

SyncProcess::SyncProcess(const std::vector<std::string>& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-sync-log-XXXXXX").string();
    const int logFd = mkstemp(pattern.data());
    logPath = pattern;
    int out[2];
    if (logFd < 0 || pipe(out) != 0) {
        problem = "cannot make the log file or the pipe";
        return;
    }
    std::vector<std::string> args = {QF_SYNC_BINARY, "--port", "0"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change until the spawn is done.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, logFd, 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, a child that died early would not show as end of file,
    // and the loop below would sit out its timeout.
    close(out[1]);
    close(logFd);
    if (spawned != 0) {
        pid = -1;
        close(out[0]);
        problem = "cannot start " + std::string(QF_SYNC_BINARY);
        return;
    }
    // Its first line names the port: "quayforge-sync: listening on 127.0.0.1:PORT, ...".
    std::string line;
    pollfd wait{out[0], POLLIN, 0};
    // The line may come in pieces. The 20 seconds apply to each wait, not to the whole start.
    while (line.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    const size_t colon = line.find(':', line.find("listening on "));
    if (line.find("listening on ") == std::string::npos || colon == std::string::npos) {
        problem = "it did not start: " + Log();
        return;
    }
    port = std::atoi(line.c_str() + colon + 1);
}

SyncProcess::~SyncProcess() {
    Stop();
    std::error_code ec;
    std::filesystem::remove(logPath, ec);
}

int SyncProcess::Stop() {
    // Makes a second call harmless to other processes: kill with a pid of -1 would signal every
    // process it may.
    if (pid <= 0) {
        return -1;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    // A death by signal is reported as a shell does: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string SyncProcess::Log() const {
    std::ifstream in(logPath);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qftest
