#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace qf::sync {

// A store that cannot answer (its database gone, a query refused); the request fails with 503
// and nothing is half-written, as every change below is one transaction.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One account's cloud save. Revision 0 is an account that has uploaded nothing yet. `kept` is
// the save a player set aside when two devices disagreed, so every device can keep it as a
// snapshot; `keptRevision` is the revision it came with (0: none).
struct StoredSave {
    std::int64_t revision = 0;
    std::string code;
    std::int64_t savedAt = 0;  // unix seconds
    std::string kept;
    std::int64_t keptRevision = 0;
};

// Everything the server remembers, behind one interface so the embedded SQLite store and the
// shared PostgreSQL one answer alike. Secrets come in hashed only. Times are unix seconds given
// by the caller; the store keeps no clock and no state between calls, so many servers may share
// one database.
class SyncStore {
public:
    virtual ~SyncStore() = default;

    // A new account with an empty save, reached by `tokenHash`. Returns its id.
    virtual std::int64_t CreateAccount(const std::string& tokenHash, std::int64_t now) = 0;

    // The account `tokenHash` reaches, if any.
    virtual std::optional<std::int64_t> AccountOf(const std::string& tokenHash) = 0;

    // Keeps a pairing code for `account` until `expires`, dropping codes that have run out.
    virtual void AddPairing(const std::string& codeHash, std::int64_t account, std::int64_t expires,
                            std::int64_t now) = 0;

    // Uses up the pairing code: when it exists and has not expired, `newTokenHash` joins its
    // account, which is returned. The code is gone afterwards either way.
    virtual std::optional<std::int64_t> ClaimPairing(const std::string& codeHash,
                                                     const std::string& newTokenHash,
                                                     std::int64_t now) = 0;

    // Counts one attempt under `key` in a window of `window` seconds that starts with the first
    // attempt; returns the attempts in the current window, this one included.
    virtual std::int64_t CountAttempt(const std::string& key, std::int64_t now,
                                      std::int64_t window) = 0;

    // The save of the account `tokenHash` reaches, or nothing when it reaches none.
    virtual std::optional<StoredSave> LoadSave(const std::string& tokenHash) = 0;

    // What an upload came to: stored as `revision`, refused as a conflict with the save as it
    // stands in `current`, or refused because the token reaches no account.
    struct Upload {
        enum class Outcome { Stored, Conflict, NoAccount } outcome = Outcome::NoAccount;
        std::int64_t revision = 0;
        StoredSave current;
    };
    // Stores `code` as the revision after `base` when the save of the account `tokenHash`
    // reaches is still at `base`; `kept`, when not empty, becomes the save set aside. Nothing is
    // stored otherwise. One call, so a busy server looks the token up and writes in one turn.
    virtual Upload StoreSave(const std::string& tokenHash, std::int64_t base,
                             const std::string& code, const std::string& kept,
                             std::int64_t now) = 0;

    // Unlinks the device of `tokenHash`; an account left with no device is deleted with its save.
    // Returns false when the token reached nothing.
    virtual bool RemoveToken(const std::string& tokenHash) = 0;
};

}  // namespace qf::sync
