#include "engine/platform/web/WebHttpClient.hpp"

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace {

// Each request ends in one call of _qf_web_http_done(ticket, status, body, error). The headers
// come as a JSON object; no credentials or cookies of the page go with it.
// The JavaScript inside is not C++: the formatter leaves it as written.
// clang-format off
EM_JS(void, qf_http_send, (int ticket, const char* method, const char* url, const char* headers,
                           const char* body, int timeoutMs, int keepalive), {
    var m = UTF8ToString(method);
    var options = {"method": m, "headers": JSON.parse(UTF8ToString(headers)),
                   "credentials": "omit", "cache": "no-store", "redirect": "error"};
    if (m !== "GET") {
        options["body"] = UTF8ToString(body);
    }
    // A request made as the page goes (the upload on leaving) outlives it.
    if (keepalive) {
        options["keepalive"] = true;
    }
    var controller = typeof AbortController === "function" ? new AbortController() : null;
    if (controller) {
        options["signal"] = controller["signal"];
    }
    var timer = setTimeout(function() { if (controller) controller["abort"](); }, timeoutMs);
    function copy(text) {
        var n = lengthBytesUTF8(text) + 1;
        var p = _malloc(n);
        stringToUTF8(text, p, n);
        return p;
    }
    function report(status, text, error) {
        clearTimeout(timer);
        var t = copy(text);
        var e = copy(error);
        _qf_web_http_done(ticket, status, t, e);
        _free(t);
        _free(e);
    }
    var address = UTF8ToString(url);
    fetch(address, options).then(function(response) {
        return response.text().then(function(text) { report(response.status, text, ""); });
    }).catch(function(error) {
        report(0, "", String(error && error.name === "AbortError" ? "timed out" : "no answer"));
    });
});
// clang-format on

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void qf_web_http_done(int ticket, int status, const char* body,
                                           const char* error) {
    if (eng::WebHttpClient* client = eng::WebHttpClient::Active()) {
        client->Done(ticket, status, body, error);
    }
}
}

namespace eng {

WebHttpClient* WebHttpClient::active = nullptr;

WebHttpClient::WebHttpClient() {
    active = this;
}

WebHttpClient::~WebHttpClient() {
    if (active == this) {
        active = nullptr;
    }
}

void WebHttpClient::Done(int ticket, int status, const char* body, const char* error) {
    Response response;
    response.status = status;
    response.body = body ? body : "";
    response.error = error ? error : "";
    Finish(ticket, std::move(response));
}

void WebHttpClient::Start(Request request, int ticket) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : request.headers) {
        headers[name] = value;
    }
    const bool keepalive = request.leaving && OutlivesTheGame(request.body.size());
    qf_http_send(ticket, request.method.c_str(), request.url.c_str(), headers.dump().c_str(),
                 request.body.c_str(), static_cast<int>(request.timeoutSeconds * 1000.0),
                 keepalive ? 1 : 0);
}

}  // namespace eng
