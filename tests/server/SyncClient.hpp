#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace qftest {

// An HTTP client of the sync server as a device uses it, answers parsed as JSON.
class SyncClient {
public:
    explicit SyncClient(int port);
    ~SyncClient();

    struct Answer {
        int status = 0;  // 0: no answer at all
        nlohmann::json body;
        std::string raw;
        std::string allowOrigin;  // the Access-Control-Allow-Origin header
    };

    // `token` empty sends no Authorization header; `origin` empty sends no Origin header.
    Answer Call(const std::string& method, const std::string& path, const std::string& token = {},
                const std::string& body = {}, const std::string& origin = {});
    // Calls with a raw Authorization header value.
    Answer CallAuthorized(const std::string& method, const std::string& path,
                          const std::string& authorization, const std::string& body = {});

    // A new account's token (fails the test when there is none).
    std::string NewAccount();
    // A second device's token to the account of `token`, through a pairing code.
    std::string Pair(const std::string& token);

private:
    std::unique_ptr<httplib::Client> http;
};

// A save code the game's import rules accept, telling `money` apart.
std::string SaveCode(float money);

}  // namespace qftest
