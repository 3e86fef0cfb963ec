#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// HTTP requests for the game, which never waits for them: a request is started at once and its
// answer is called back at the start of a later frame, on the main thread, whichever platform
// carried it (a worker thread on desktop, the page's fetch in a browser). Header only: the
// game's libraries use it without any network library.
class HttpClient {
public:
    struct Request {
        std::string method = "GET";
        // A whole address: "https://host[:port]/path".
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // Given up after this long without a whole answer.
        double timeoutSeconds = 10.0;
        // Sent as the game goes (pause, quit): a platform that can finish it after the game's
        // page is gone does so.
        bool leaving = false;
    };
    struct Response {
        // The HTTP status, or 0 when no answer came (no network, refused, timed out).
        int status = 0;
        std::string body;
        // Why no answer came, for the log (never holds a header or a body).
        std::string error;
    };
    using Done = std::function<void(const Response&)>;

    virtual ~HttpClient() = default;

    void Send(Request request, Done done) {
        const int ticket = nextTicket++;
        waiting.emplace(ticket, std::move(done));
        Start(std::move(request), ticket);
    }

    // Calls back every request answered since the last call, in the order they were answered.
    void Deliver() {
        std::vector<std::pair<int, Response>> ready;
        {
            std::lock_guard lock(finishedMutex);
            ready.swap(finished);
        }
        for (auto& [ticket, response] : ready) {
            auto it = waiting.find(ticket);
            if (it == waiting.end()) {
                continue;
            }
            Done done = std::move(it->second);
            waiting.erase(it);
            if (done) {
                done(response);
            }
        }
    }

    // Requests sent and not yet called back.
    size_t Pending() const { return waiting.size(); }

    // Whether a leaving request with a body of this size is finished by the platform even after
    // the game has gone (a page's keepalive fetch), so nobody need wait for it.
    virtual bool OutlivesTheGame(size_t bodyBytes) const {
        (void)bodyBytes;
        return false;
    }

protected:
    virtual void Start(Request request, int ticket) = 0;
    // The platform's report that a request is done; any thread may call it.
    void Finish(int ticket, Response response) {
        std::lock_guard lock(finishedMutex);
        finished.emplace_back(ticket, std::move(response));
    }

private:
    std::map<int, Done> waiting;
    std::mutex finishedMutex;
    std::vector<std::pair<int, Response>> finished;
    int nextTicket = 1;
};

}  // namespace eng
