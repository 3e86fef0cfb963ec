/*
 * Runs a private PostgreSQL cluster by calling its command-line programs through the shell. The
 * constructor makes a folder, fills it with initdb and calls Start(); Stop() and Start() may then
 * alternate on the same data until the destructor removes it. Run() builds each command, and its
 * zero result is what moves `made` and `running` on.
 */
#include "TempPostgres.hpp"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace qftest {

namespace fs = std::filesystem;

namespace {

constexpr int kPort = 5432;  // only names the socket file inside our own folder

}  // namespace

std::string TempPostgres::FindBinaries() {
    std::error_code ec;
    std::vector<std::string> found;
    for (const fs::directory_entry& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        if (fs::exists(e.path() / "bin" / "initdb") && fs::exists(e.path() / "bin" / "pg_ctl")) {
            found.push_back((e.path() / "bin").string());
        }
    }
    // The newest version when several are installed.
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
        // A shorter path sorts first, so .../9/bin comes before .../16/bin, which plain text order
        // would reverse; equal lengths compare as text, 15 before 16.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found.empty() ? std::string() : found.back();
}

TempPostgres::TempPostgres(const std::string& binaries) : binaries(binaries) {
    std::string pattern = (fs::temp_directory_path() / "qf-pg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        problem = "mkdtemp failed";
        return;
    }
    root = pattern;
    // mkdtemp makes the folder for its owner alone, so it must change hands before initdb runs as
    // nobody.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || chown(root.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            problem = "cannot hand the cluster's folder to the user nobody";
            return;
        }
        asUser = "runuser -u nobody -- ";
    }
    // The role qf and trust authentication are what let Url() connect without a password.
    if (Run("initdb -D " + root + "/data -A trust -U qf --no-sync") != 0) {
        problem = "initdb failed";
        return;
    }
    made = true;
    if (!Start()) {
        std::ifstream log(root + "/pg.log");
        problem = "pg_ctl start failed: " + std::string(std::istreambuf_iterator<char>(log),
                                                        std::istreambuf_iterator<char>());
    }
}

bool TempPostgres::Start() {
    if (!made || running) {
        return running;
    }
    // -w waits until the server is ready, so a test can connect as soon as this returns true. -k
    // puts the socket in `root`, and with no listen address there is no TCP port to clash with
    // another server on 5432.
    running =
        Run("pg_ctl -D " + root + "/data -l " + root + "/pg.log -o \"-p " + std::to_string(kPort) +
            " -k " + root + " -c listen_addresses='' -c fsync=off\" -w start") == 0;
    return running;
}

bool TempPostgres::Stop() {
    // Fast mode disconnects clients instead of waiting for them to leave. If the command fails,
    // `running` stays true.
    if (running && Run("pg_ctl -D " + root + "/data -m fast -w stop") == 0) {
        running = false;
    }
    return !running;
}

TempPostgres::~TempPostgres() {
    // The server must be down before its data folder is deleted.
    Stop();
    if (!root.empty()) {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
}

int TempPostgres::Run(const std::string& command) {
    const std::string line = asUser + binaries + "/" + command + " > " + root + "/cmd.log 2>&1";
    return std::system(line.c_str());
}

std::string TempPostgres::Url() const {
    // libpq takes a host that begins with a slash as a socket directory.
    return "host=" + root + " port=" + std::to_string(kPort) + " user=qf dbname=postgres";
}

}  // namespace qftest
