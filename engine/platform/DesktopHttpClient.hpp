#pragma once
#include "engine/core/HttpClient.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace eng {

// HTTP and HTTPS for the desktop (cpp-httplib, certificates checked against the system's): one
// worker thread carries the requests in order, so the game's frames never wait for a network.
class DesktopHttpClient final : public HttpClient {
public:
    DesktopHttpClient();
    // Lets the request under way run out (at most its timeout); the queued ones are dropped.
    ~DesktopHttpClient() override;
    DesktopHttpClient(const DesktopHttpClient&) = delete;
    DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

    // Waits at most `seconds` for every request sent so far to be answered (the last upload
    // when the game quits); true when none is left.
    bool Drain(double seconds);

protected:
    void Start(Request request, int ticket) override;

private:
    void Work();
    Response Carry(const Request& request) const;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::pair<int, Request>> queue;
    bool busy = false;
    bool stopping = false;
    std::thread worker;
};

}  // namespace eng
