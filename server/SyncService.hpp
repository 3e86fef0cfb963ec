#pragma once
#include "server/SyncLimits.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qf::sync {

class SyncStore;

// What the server answers: an HTTP status and a JSON body.
struct SyncReply {
    int status = 200;
    std::string body;
};

// The rules of cloud saves, apart from HTTP: accounts reached by a token, pairing a second
// device with a short code, and saves stored revision by revision, a stale base answered with
// the stored save. Every input is checked before the store is touched; a refused request stores
// nothing. Tokens and codes never appear in a reply's error text or a log.
class SyncService {
public:
    // `now` gives unix seconds (the tests pass their own clock).
    SyncService(SyncStore& store, SyncLimits limits, std::function<std::int64_t()> now);

    SyncReply CreateAccount(std::string_view address);
    SyncReply NewPairing(std::string_view authorization);
    SyncReply ClaimPairing(std::string_view body, std::string_view address);
    SyncReply LoadSave(std::string_view authorization);
    SyncReply StoreSave(std::string_view authorization, std::string_view body);
    SyncReply Unlink(std::string_view authorization);

    // A JSON error reply: `error` a short name for programs, `message` a sentence for people.
    static SyncReply Error(int status, std::string_view error, std::string_view message);

    const SyncLimits& Limits() const { return limits; }

private:
    // The token's hash from an "Authorization: Bearer <token>" value, or empty.
    static std::string TokenHash(std::string_view authorization);

    SyncStore& store;
    SyncLimits limits;
    std::function<std::int64_t()> now;
};

}  // namespace qf::sync
