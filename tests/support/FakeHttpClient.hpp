#pragma once
#include "engine/core/HttpClient.hpp"

#include <deque>
#include <string>
#include <utility>

namespace qftest {

// A test double of the network: keeps each request until the test answers it, as a server
// would, some frames later.
class FakeHttpClient final : public eng::HttpClient {
public:
    std::deque<std::pair<int, Request>> open;
    std::vector<Request> sent;

    // Answers the oldest open request.
    void Answer(int status, std::string body = {}) {
        Response response;
        response.status = status;
        response.body = std::move(body);
        if (status == 0) {
            response.error = "no network";
        }
        Finish(open.front().first, std::move(response));
        open.pop_front();
    }

protected:
    void Start(Request request, int ticket) override {
        sent.push_back(request);
        open.emplace_back(ticket, std::move(request));
    }
};

}  // namespace qftest
