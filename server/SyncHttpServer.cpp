#include "server/SyncHttpServer.hpp"

#include "server/SyncService.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace qf::sync {

namespace {

constexpr const char* kJson = "application/json";
// Connections waiting to be accepted (the system caps it at net.core.somaxconn).
constexpr int kBacklog = 4096;
// The routes by path, so a log line never copies what a client put in an unknown one.
constexpr const char* kPaths[] = {"/v1/health",         "/v1/accounts", "/v1/pairings",
                                  "/v1/pairings/claim", "/v1/save",     "/v1/device"};

// When the request on this worker thread was read, for the time its log line gives.
thread_local std::chrono::steady_clock::time_point requestRead;
thread_local bool requestTimed = false;

void Send(httplib::Response& res, const SyncReply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, kJson);
}

std::string Address(const httplib::Request& req, bool trustProxy) {
    if (trustProxy && req.has_header("X-Forwarded-For")) {
        std::string forwarded = req.get_header_value("X-Forwarded-For");
        const size_t comma = forwarded.rfind(',');
        if (comma != std::string::npos) {
            forwarded.erase(0, comma + 1);
        }
        forwarded.erase(0, forwarded.find_first_not_of(' '));
        forwarded.erase(forwarded.find_last_not_of(' ') + 1);
        if (!forwarded.empty() && forwarded.size() <= 64) {
            return forwarded;
        }
    }
    return req.remote_addr;
}

const char* LoggedPath(const std::string& path) {
    for (const char* known : kPaths) {
        if (path == known) {
            return known;
        }
    }
    return "(unknown path)";
}

}  // namespace

SyncHttpServer::SyncHttpServer(SyncService& service, HttpSettings settings)
    : service(service), settings(std::move(settings)), http(std::make_unique<httplib::Server>()) {
    const int threads = std::max(1, this->settings.threads);
    http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http->set_payload_max_length(service.Limits().MaxBodyBytes());
    // Each open connection holds one of the threads, so an idle kept-alive one lets go soon.
    http->set_keep_alive_max_count(100);
    http->set_keep_alive_timeout(2);
    // A reply goes out whole at once: without this, Nagle and delayed ACKs hold a kept-alive
    // connection's next answer back by 40 ms.
    http->set_tcp_nodelay(true);
    // The library listens with a backlog of 5, so a burst of new connections overflows it and
    // each one dropped waits a second for its retry; the socket is kept to widen it after bind.
    http->set_socket_options([this](int sock) {
        httplib::default_socket_options(sock);
        listenSocket = sock;
    });
    http->set_read_timeout(10);
    http->set_write_timeout(10);
    Route();
}

SyncHttpServer::~SyncHttpServer() = default;

void SyncHttpServer::Route() {
    const bool trustProxy = settings.trustProxy;

    // A browser's request from any page but ours is refused before anything is read or stored.
    http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        requestRead = std::chrono::steady_clock::now();
        requestTimed = true;
        if (req.has_header("Origin")) {
            const std::string origin = req.get_header_value("Origin");
            const auto& allowed = settings.origins;
            if (std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) {
                Send(res, SyncService::Error(403, "origin-not-allowed",
                                             "requests from this page are not accepted"));
                return httplib::Server::HandlerResponse::Handled;
            }
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Vary", "Origin");
        }
        if (req.method == "OPTIONS") {
            res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
            res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
            res.set_header("Access-Control-Max-Age", "600");
            res.status = 204;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // Errors raised by the library itself (no route, a body over the limit, a broken request)
    // get the same JSON form as ours.
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) {
            return;
        }
        SyncReply reply;
        if (res.status == 413) {
            reply =
                SyncService::Error(413, "too-large", "the request is larger than a save can be");
        } else if (res.status == 404) {
            reply = SyncService::Error(404, "not-found", "there is no such request");
        } else {
            reply = SyncService::Error(res.status, "bad-request", "the request could not be read");
        }
        Send(res, reply);
    });
    http->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Send(res, SyncService::Error(500, "internal", "the server failed on this request"));
        });

    // Method, route, status, the time from the request read to its answer sent, address.
    http->set_logger([trustProxy](const httplib::Request& req, const httplib::Response& res) {
        const double ms = requestTimed ? std::chrono::duration<double, std::milli>(
                                             std::chrono::steady_clock::now() - requestRead)
                                             .count()
                                       : 0.0;
        requestTimed = false;
        std::fprintf(stderr, "quayforge-sync: %s %s %d %.2f ms from %s\n", req.method.c_str(),
                     LoggedPath(req.path), res.status, ms, Address(req, trustProxy).c_str());
    });

    http->Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
        Send(res, {200, R"({"ok":true})"});
    });
    http->Post("/v1/accounts",
               [this, trustProxy](const httplib::Request& req, httplib::Response& res) {
                   Send(res, service.CreateAccount(Address(req, trustProxy)));
               });
    http->Post("/v1/pairings", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.NewPairing(req.get_header_value("Authorization")));
    });
    http->Post("/v1/pairings/claim",
               [this, trustProxy](const httplib::Request& req, httplib::Response& res) {
                   Send(res, service.ClaimPairing(req.body, Address(req, trustProxy)));
               });
    http->Get("/v1/save", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.LoadSave(req.get_header_value("Authorization")));
    });
    http->Put("/v1/save", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.StoreSave(req.get_header_value("Authorization"), req.body));
    });
    http->Delete("/v1/device", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.Unlink(req.get_header_value("Authorization")));
    });
}

int SyncHttpServer::Bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? http->bind_to_any_port(host) : (http->bind_to_port(host, port) ? port : -1);
    if (bound > 0 && listenSocket >= 0) {
        ::listen(listenSocket, kBacklog);
    }
    return bound;
}

bool SyncHttpServer::Serve() {
    return http->listen_after_bind();
}

void SyncHttpServer::Stop() {
    http->stop();
}

}  // namespace qf::sync
