/*
 * Sends HTTP requests to a server on the loopback address and returns the status, the raw text and
 * the parsed JSON of the reply. Call and CallAuthorized fill in a request by hand and send it over
 * the one connection object made in the constructor. NewAccount and Pair go through Call and
 * record a test failure when a status is not 201, without ending the test there. SaveCode talks to
 * no server.
 */
#include "SyncClient.hpp"

#include "engine/store/StoreEntry.hpp"
#include "game/core/SaveTransfer.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

namespace qftest {

SyncClient::SyncClient(int port) : http(std::make_unique<httplib::Client>("127.0.0.1", port)) {
    http->set_connection_timeout(10);
    http->set_read_timeout(30);
}

// Defined here because the header only forward-declares httplib::Client, and unique_ptr needs the
// full type to delete it.
SyncClient::~SyncClient() = default;

SyncClient::Answer SyncClient::Call(const std::string& method, const std::string& path,
                                    const std::string& token, const std::string& body,
                                    const std::string& origin) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("Authorization", "Bearer " + token);
    }
    if (!origin.empty()) {
        headers.emplace("Origin", origin);
    }
    httplib::Request req;
    req.method = method;
    req.path = path;
    req.headers = headers;
    req.body = body;
    if (method != "GET" && method != "OPTIONS") {
        req.set_header("Content-Type", "application/json");
    }
    Answer answer;
    const httplib::Result result = http->send(req);
    // Without a reply the answer keeps its defaults: status 0 and a null body.
    if (!result) {
        return answer;
    }
    answer.status = result->status;
    answer.raw = result->body;
    answer.allowOrigin = result->get_header_value("Access-Control-Allow-Origin");
    // With exceptions turned off, a reply that is not JSON gives a discarded value instead of
    // throwing; raw still holds the text.
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    return answer;
}

SyncClient::Answer SyncClient::CallAuthorized(const std::string& method, const std::string& path,
                                              const std::string& authorization,
                                              const std::string& body) {
    httplib::Request req;
    req.method = method;
    req.path = path;
    req.body = body;
    // The value goes out as given, so a test can send another scheme or a malformed token.
    req.set_header("Authorization", authorization);
    req.set_header("Content-Type", "application/json");
    Answer answer;
    if (const httplib::Result result = http->send(req)) {
        answer.status = result->status;
        answer.raw = result->body;
        answer.body = nlohmann::json::parse(result->body, nullptr, false);
    }
    return answer;
}

std::string SyncClient::NewAccount() {
    const Answer made = Call("POST", "/v1/accounts");
    EXPECT_EQ(made.status, 201) << made.raw;
    return made.body.value("token", std::string());
}

std::string SyncClient::Pair(const std::string& token) {
    const Answer code = Call("POST", "/v1/pairings", token);
    EXPECT_EQ(code.status, 201) << code.raw;
    // The claim carries no token: the code alone ties the new device to the account.
    const Answer claimed = Call("POST", "/v1/pairings/claim", {},
                                nlohmann::json{{"code", code.body.value("code", "")}}.dump());
    EXPECT_EQ(claimed.status, 201) << claimed.raw;
    return claimed.body.value("token", std::string());
}

std::string SaveCode(float money) {
    return qf::SaveTransfer::Encode(
        {{"moneyTotal", money}, {"exittime", std::string("2027-01-03")}});
}

}  // namespace qftest
