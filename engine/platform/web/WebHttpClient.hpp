#pragma once
#include "engine/core/HttpClient.hpp"

namespace eng {

// HTTP through the page's own fetch: the browser carries the request (its TLS, its CORS rules)
// and the answer comes back through qf_web_http_done, delivered at the next frame.
class WebHttpClient final : public HttpClient {
public:
    WebHttpClient();
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    // The page's report on a request (status 0: no answer, with the reason).
    void Done(int ticket, int status, const char* body, const char* error);
    static WebHttpClient* Active() { return active; }
    // A keepalive fetch outlives the page, within the browser's 64 KiB for such requests.
    bool OutlivesTheGame(size_t bodyBytes) const override { return bodyBytes < kKeepaliveBytes; }
    static constexpr size_t kKeepaliveBytes = 60000;

protected:
    void Start(Request request, int ticket) override;

private:
    static WebHttpClient* active;
};

}  // namespace eng
