#include "engine/platform/DesktopHttpClient.hpp"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <cmath>

namespace eng {

namespace {

// "scheme://host[:port]" and the path after it, or false for an address of another form.
bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos ||
        (url.compare(0, scheme, "http") != 0 && url.compare(0, scheme, "https") != 0)) {
        return false;
    }
    const size_t slash = url.find('/', scheme + 3);
    origin = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return origin.size() > scheme + 3;
}

}  // namespace

DesktopHttpClient::DesktopHttpClient() : worker([this] { Work(); }) {}

DesktopHttpClient::~DesktopHttpClient() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    worker.join();
}

void DesktopHttpClient::Start(Request request, int ticket) {
    {
        std::lock_guard lock(mutex);
        queue.emplace_back(ticket, std::move(request));
    }
    wake.notify_one();
}

bool DesktopHttpClient::Drain(double seconds) {
    std::unique_lock lock(mutex);
    return idle.wait_for(lock, std::chrono::duration<double>(seconds),
                         [this] { return queue.empty() && !busy; });
}

void DesktopHttpClient::Work() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) {
            break;
        }
        auto [ticket, request] = std::move(queue.front());
        queue.pop_front();
        busy = true;
        lock.unlock();
        Finish(ticket, Carry(request));
        lock.lock();
        busy = false;
        if (queue.empty()) {
            idle.notify_all();
        }
    }
    busy = false;
    idle.notify_all();
}

HttpClient::Response DesktopHttpClient::Carry(const Request& request) const {
    Response response;
    std::string origin;
    std::string path;
    if (!SplitUrl(request.url, origin, path)) {
        response.error = "the address is not an http or https address";
        return response;
    }
    httplib::Client client(origin);
    if (!client.is_valid()) {
        response.error = "the address cannot be reached by this build";
        return response;
    }
    const double whole = std::max(0.1, request.timeoutSeconds);
    const time_t secs = static_cast<time_t>(whole);
    const time_t usecs = static_cast<time_t>((whole - std::floor(whole)) * 1e6);
    client.set_connection_timeout(secs, usecs);
    client.set_read_timeout(secs, usecs);
    client.set_write_timeout(secs, usecs);
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) {
        headers.emplace(name, value);
    }
    const char* type = "application/json";
    httplib::Result result = [&] {
        if (request.method == "POST") {
            return client.Post(path.c_str(), headers, request.body, type);
        }
        if (request.method == "PUT") {
            return client.Put(path.c_str(), headers, request.body, type);
        }
        if (request.method == "DELETE") {
            return client.Delete(path.c_str(), headers, request.body, type);
        }
        return client.Get(path.c_str(), headers);
    }();
    if (!result) {
        response.error = httplib::to_string(result.error());
        return response;
    }
    response.status = result->status;
    response.body = result->body;
    return response;
}

}  // namespace eng
