#pragma once
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
}

namespace qf::sync {

class SyncService;

// How the HTTP side is set up.
struct HttpSettings {
    // Page origins allowed to call from a browser ("https://game.example.org"); none by default.
    std::vector<std::string> origins;
    // Take the client's address from X-Forwarded-For (its last entry, the one the reverse proxy
    // added). Only behind a proxy that sets it: otherwise a client could name any address.
    bool trustProxy = false;
    int threads = 16;
};

// The service on HTTP: JSON routes under /v1, CORS for the configured origins only, a body
// limit, and one log line a request that names neither token nor code.
class SyncHttpServer {
public:
    SyncHttpServer(SyncService& service, HttpSettings settings);
    ~SyncHttpServer();
    SyncHttpServer(const SyncHttpServer&) = delete;
    SyncHttpServer& operator=(const SyncHttpServer&) = delete;

    // Binds to `host`:`port` (0: a free port). Returns the port, or -1 when it cannot bind.
    int Bind(const std::string& host, int port);
    // Serves until Stop; returns false when serving failed.
    bool Serve();
    // Safe from any thread.
    void Stop();

private:
    void Route();

    SyncService& service;
    HttpSettings settings;
    std::unique_ptr<httplib::Server> http;
    int listenSocket = -1;
};

}  // namespace qf::sync
