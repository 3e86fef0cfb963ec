/*
 * Answers each sync request with an HTTP status and a JSON body, knowing nothing of the HTTP
 * library. A request passes from the Authorization header to a token hash, then through the checks
 * of its body, then to the store, whose result picks the reply. The store is handed only hashes of
 * tokens and pairing codes; the plain text leaves once, in the reply that issues it. A StoreError
 * is caught in the method that called the store and becomes a 503, while other exceptions pass on
 * to the caller.
 */
#include "server/SyncService.hpp"

#include "game/core/SaveTransfer.hpp"
#include "server/Secrets.hpp"
#include "server/SyncStore.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>

namespace qf::sync {

namespace {

using nlohmann::json;

constexpr std::int64_t kHour = 3600;

// dump throws on a string that is not valid UTF-8. That is no StoreError, so the handlers below
// would not catch it: keep the text put in replies valid.
SyncReply Json(int status, const json& body) {
    return {status, body.dump()};
}

// The reason goes to the operator's log (it names no secret: statements carry them only as
// parameters); the client learns only to try again.
SyncReply Unavailable(const StoreError& e) {
    std::fprintf(stderr, "quayforge-sync: store error: %s\n", e.what());
    return SyncService::Error(503, "store-unavailable",
                              "the save store cannot be reached; try again later");
}

// One reply serves both a malformed header and a token the store does not know, so the client
// cannot tell them apart.
SyncReply NoToken() {
    return SyncService::Error(401, "unauthorized",
                              "this device is not linked: its token is missing or unknown");
}

// The body as a JSON object, or the reply that refuses it.
std::optional<json> ParseObject(std::string_view body, SyncReply& refusal) {
    // The last argument turns exceptions off, so bad input, an empty body included, comes back as
    // a discarded value.
    json parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded()) {
        refusal = SyncService::Error(400, "bad-json", "the request body is not valid JSON");
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        refusal = SyncService::Error(400, "bad-json", "the request body must be a JSON object");
        return std::nullopt;
    }
    return parsed;
}

// A save code field: a string within the size limit that the game's import rules accept.
std::optional<std::string> CheckedCode(const json& body, const char* field, bool required,
                                       size_t maxBytes, SyncReply& refusal) {
    const auto it = body.find(field);
    // An optional field sent as an empty string counts as absent. A required one that is empty
    // goes on to Decode, and null is refused as not a string in either case.
    if (it == body.end() ||
        (!required && it->is_string() && it->get_ref<const std::string&>().empty())) {
        if (required) {
            refusal = SyncService::Error(400, "bad-request",
                                         fmt::format("the field \"{}\" is missing", field));
            return std::nullopt;
        }
        // An empty string means there is no save in this field and is a success; only nullopt
        // means that refusal has been filled in.
        return std::string();
    }
    if (!it->is_string()) {
        refusal = SyncService::Error(400, "bad-request",
                                     fmt::format("the field \"{}\" must be a string", field));
        return std::nullopt;
    }
    const std::string& code = it->get_ref<const std::string&>();
    // Measured on the text as sent, before Decode does any work on it, so spaces and line ends
    // count towards the limit.
    if (code.size() > maxBytes) {
        refusal = SyncService::Error(
            413, "too-large",
            fmt::format("the save in \"{}\" is larger than the {} bytes allowed", field, maxBytes));
        return std::nullopt;
    }
    const SaveTransfer::Decoded decoded = SaveTransfer::Decode(code);
    if (!decoded.ok) {
        refusal = SyncService::Error(
            422, "invalid-save",
            fmt::format("the save in \"{}\" was refused: {}", field, decoded.error));
        return std::nullopt;
    }
    // Stored as the game reads it back: without the spaces and line ends Decode forgives.
    return SaveTransfer::Encode(decoded.entries);
}

}  // namespace

// The store is held by reference and must outlive the service. The clock has to count in seconds,
// since its values are combined with kHour and pairingSeconds.
SyncService::SyncService(SyncStore& store, SyncLimits limits, std::function<std::int64_t()> now)
    : store(store), limits(limits), now(std::move(now)) {}

SyncReply SyncService::Error(int status, std::string_view error, std::string_view message) {
    return Json(status, json{{"error", error}, {"message", message}});
}

// Gives an empty string for a header that cannot hold a token, which callers must test before they
// ask the store. The prefix must match exactly, in case and with its one space. A header shorter
// than the prefix is fine, as substr cuts to what is there.
std::string SyncService::TokenHash(std::string_view authorization) {
    constexpr std::string_view kBearer = "Bearer ";
    if (authorization.substr(0, kBearer.size()) != kBearer) {
        return {};
    }
    const std::string_view token = authorization.substr(kBearer.size());
    return Secrets::LooksLikeToken(token) ? Secrets::Hash(token) : std::string();
}

SyncReply SyncService::CreateAccount(std::string_view address) {
    try {
        const std::int64_t t = now();
        // The attempt is counted before anything is created. A count equal to the limit still
        // passes: with a limit of 30, a count of 30 goes on and 31 gets the 429. The word before
        // the address keeps this counter apart from the one for pairing.
        if (store.CountAttempt(fmt::format("account {}", address), t, kHour) >
            limits.accountsPerHour) {
            return Error(429, "rate-limited",
                         "too many new accounts from this address; try again in an hour");
        }
        const std::string token = Secrets::NewToken();
        // The hash is stored before the token is sent. If the store throws here, the client gets a
        // 503 and never sees the token.
        store.CreateAccount(Secrets::Hash(token), t);
        return Json(201, json{{"token", token}});
    } catch (const StoreError& e) {
        return Unavailable(e);
    }
}

SyncReply SyncService::NewPairing(std::string_view authorization) {
    const std::string hash = TokenHash(authorization);
    if (hash.empty()) {
        return NoToken();
    }
    try {
        // A well-formed token may still be unknown, so the account is looked up before a code is
        // made. The code is then tied to the account, not to the device that asked.
        const std::optional<std::int64_t> account = store.AccountOf(hash);
        if (!account) {
            return NoToken();
        }
        const std::int64_t t = now();
        const std::string code = Secrets::NewPairingCode();
        // One reading of the clock serves both times: with t at 1000 and the default of 600
        // seconds, the code expires at 1600.
        store.AddPairing(Secrets::Hash(code), *account, t + limits.pairingSeconds, t);
        return Json(201, json{{"code", code}, {"expiresIn", limits.pairingSeconds}});
    } catch (const StoreError& e) {
        return Unavailable(e);
    }
}

// A body that is not an object with a string "code" is refused before the attempt is counted, so
// it uses up none of the address's attempts.
SyncReply SyncService::ClaimPairing(std::string_view body, std::string_view address) {
    SyncReply refusal;
    const std::optional<json> request = ParseObject(body, refusal);
    if (!request) {
        return refusal;
    }
    const auto field = request->find("code");
    if (field == request->end() || !field->is_string()) {
        return Error(400, "bad-request", "the field \"code\" must be a string");
    }
    try {
        const std::int64_t t = now();
        // Counted before the code is looked at, so guessing costs the same whether right or not.
        if (store.CountAttempt(fmt::format("pair {}", address), t, limits.pairingSeconds) >
            limits.pairingAttempts) {
            return Error(429, "rate-limited",
                         "too many pairing attempts from this address; wait ten minutes");
        }
        const std::string code =
            Secrets::NormalisePairingCode(field->get_ref<const std::string&>());
        // Text that cannot be a code gets the same answer as an unknown one, and its attempt has
        // already been counted.
        if (code.empty()) {
            return Error(404, "unknown-code", "this pairing code is unknown, used or expired");
        }
        // The new token's hash goes along with the code's hash, so one store call both uses the
        // code and links the device. When the claim fails, the token is dropped unsent.
        const std::string token = Secrets::NewToken();
        if (!store.ClaimPairing(Secrets::Hash(code), Secrets::Hash(token), t)) {
            return Error(404, "unknown-code", "this pairing code is unknown, used or expired");
        }
        return Json(201, json{{"token", token}});
    } catch (const StoreError& e) {
        return Unavailable(e);
    }
}

SyncReply SyncService::LoadSave(std::string_view authorization) {
    const std::string hash = TokenHash(authorization);
    if (hash.empty()) {
        return NoToken();
    }
    try {
        // No value here means that the token is unknown, hence the 401 and not a 404.
        const std::optional<StoredSave> save = store.LoadSave(hash);
        if (!save) {
            return NoToken();
        }
        return Json(200, json{{"revision", save->revision},
                              {"code", save->code},
                              {"savedAt", save->savedAt},
                              {"kept", save->kept},
                              {"keptRevision", save->keptRevision}});
    } catch (const StoreError& e) {
        return Unavailable(e);
    }
}

SyncReply SyncService::StoreSave(std::string_view authorization, std::string_view body) {
    const std::string hash = TokenHash(authorization);
    if (hash.empty()) {
        return NoToken();
    }
    // The HTTP server sets the same limit; checking here keeps it for any other caller, and before
    // the parse. The defaults give 2 * 262144 + 4096 = 528384 bytes.
    if (body.size() > limits.MaxBodyBytes()) {
        return Error(413, "too-large", "the request is larger than a save can be");
    }
    SyncReply refusal;
    const std::optional<json> request = ParseObject(body, refusal);
    if (!request) {
        return refusal;
    }
    const auto base = request->find("base");
    // The parser marks whole numbers from zero up as unsigned, so -1, 1.5 and "3" all fail here.
    if (base == request->end() || !base->is_number_unsigned()) {
        return Error(400, "bad-request",
                     "the field \"base\" must be the revision the save was based on (0 for none)");
    }
    const std::optional<std::string> code =
        CheckedCode(*request, "code", true, limits.maxCodeBytes, refusal);
    if (!code) {
        return refusal;
    }
    const std::optional<std::string> kept =
        CheckedCode(*request, "kept", false, limits.maxCodeBytes, refusal);
    // This tests the optional, not the text: a request without a kept save holds an empty string
    // and goes on.
    if (!kept) {
        return refusal;
    }
    const std::uint64_t baseRevision = base->get<std::uint64_t>();
    // The store takes a signed 64-bit revision. Without this check 9223372036854775808 would turn
    // negative in the cast below.
    if (baseRevision > static_cast<std::uint64_t>(INT64_MAX)) {
        return Error(400, "bad-request", "the field \"base\" is not a revision");
    }
    try {
        const std::int64_t t = now();
        const SyncStore::Upload upload =
            store.StoreSave(hash, static_cast<std::int64_t>(baseRevision), *code, *kept, t);
        if (upload.outcome == SyncStore::Upload::Outcome::NoAccount) {
            return NoToken();
        }
        if (upload.outcome == SyncStore::Upload::Outcome::Stored) {
            // savedAt is the same clock reading the store was given, so the client and the store
            // agree on it.
            return Json(200, json{{"revision", upload.revision}, {"savedAt", t}});
        }
        // Another device uploaded since this one's base: its save goes back for the player to
        // choose from, and nothing is stored.
        const StoredSave& current = upload.current;
        return Json(409, json{{"error", "conflict"},
                              {"message", "another device saved since; choose which to keep"},
                              {"revision", current.revision},
                              {"code", current.code},
                              {"savedAt", current.savedAt}});
    } catch (const StoreError& e) {
        return Unavailable(e);
    }
}

// Takes away the calling device's own token and no other. A false from the store is answered like
// an unknown token, with a 401.
SyncReply SyncService::Unlink(std::string_view authorization) {
    const std::string hash = TokenHash(authorization);
    if (hash.empty()) {
        return NoToken();
    }
    try {
        if (!store.RemoveToken(hash)) {
            return NoToken();
        }
        return Json(200, json{{"unlinked", true}});
    } catch (const StoreError& e) {
        return Unavailable(e);
    }
}

}  // namespace qf::sync
