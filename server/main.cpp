// quayforge-sync: the cloud-save server. TLS is the reverse proxy's (see README).
#include "server/PostgresSyncStore.hpp"
#include "server/SqliteSyncStore.hpp"
#include "server/SyncHttpServer.hpp"
#include "server/SyncOptions.hpp"
#include "server/SyncService.hpp"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

// Starts the cloud-save server and runs it until a stop signal: options are parsed, a store is
// opened, a service is built over the store, and the HTTP server is built over the service. Bad
// options exit with 2; a store or port that cannot be opened exits with 1. Once Serve returns, the
// signal thread is joined before the locals of main go away in reverse order. The service asks
// this function for the time.
std::int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<qf::sync::SyncStore> OpenStore(const qf::sync::SyncOptions& o,
                                               std::string& described) {
    // A database URL wins over the data folder, which is then not even created.
    if (!o.databaseUrl.empty()) {
        described = "PostgreSQL";  // never the URL: it may hold a password
        return std::make_unique<qf::sync::PostgresSyncStore>(o.databaseUrl, o.http.threads);
    }
    // The error_code form does not throw for a failed create, so the failure leaves here as a
    // StoreError, the type main catches. A folder that already exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) {
        throw qf::sync::StoreError("cannot create the data folder " + o.dataDir + ": " +
                                   ec.message());
    }
    const std::string path = (std::filesystem::path(o.dataDir) / "sync.db").string();
    described = "SQLite " + path;
    return std::make_unique<qf::sync::SqliteSyncStore>(path);
}

}  // namespace

int main(int argc, char** argv) {
    qf::sync::SyncOptions options;
    try {
        options = qf::sync::SyncOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quayforge-sync: %s\n%s", e.what(), qf::sync::SyncOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(qf::sync::SyncOptions::Usage(), stdout);
        return 0;
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; the others never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it is set before the store, the server and the stopper
    // exist. A thread with SIGTERM unblocked could take its default action and end the process
    // without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed now fails with an error instead of killing the
    // process.
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<qf::sync::SyncStore> store;
    std::string described;
    try {
        store = OpenStore(options, described);
    } catch (const qf::sync::StoreError& e) {
        std::fprintf(stderr, "quayforge-sync: %s\n", e.what());
        return 1;
    }
    qf::sync::SyncService service(*store, options.limits, UnixSeconds);
    qf::sync::SyncHttpServer server(service, options.http);
    const int port = server.Bind(options.host, options.port);
    if (port < 0) {
        std::fprintf(stderr, "quayforge-sync: cannot listen on %s:%d\n", options.host.c_str(),
                     options.port);
        return 1;
    }
    std::printf("quayforge-sync: listening on %s:%d, saves in %s\n", options.host.c_str(), port,
                described.c_str());
    // Output to a pipe or file is held back in a buffer, and Serve blocks next, so the line is
    // pushed out now.
    std::fflush(stdout);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool served = server.Serve();
    // Served ends by a signal or by failing; a failure wakes the waiting thread itself.
    if (!served) {
        // The signal is blocked in that thread, so it stays pending until sigwait takes it, even
        // when sent first. Without it the join below would wait for a signal from outside.
        pthread_kill(stopper.native_handle(), SIGTERM);
    }
    stopper.join();
    std::fprintf(stderr, "quayforge-sync: stopped\n");
    return served ? 0 : 1;
}
