#pragma once
#include "server/SyncStore.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;

namespace qf::sync {

// The shared store: a PostgreSQL database that any number of servers use at once. Each holds a
// few connections of its own; every change is one transaction, and counts that must hold
// across servers (pairing attempts) are kept in the database, never in a process.
class PostgresSyncStore : public SyncStore {
public:
    // Connects `connections` times to `url` (a libpq URL or key=value string) and creates the
    // tables when missing. Throws StoreError with libpq's reason (never the URL, which may
    // hold a password).
    PostgresSyncStore(const std::string& url, int connections);
    ~PostgresSyncStore() override;
    PostgresSyncStore(const PostgresSyncStore&) = delete;
    PostgresSyncStore& operator=(const PostgresSyncStore&) = delete;

    std::int64_t CreateAccount(const std::string& tokenHash, std::int64_t now) override;
    std::optional<std::int64_t> AccountOf(const std::string& tokenHash) override;
    void AddPairing(const std::string& codeHash, std::int64_t account, std::int64_t expires,
                    std::int64_t now) override;
    std::optional<std::int64_t> ClaimPairing(const std::string& codeHash,
                                             const std::string& newTokenHash,
                                             std::int64_t now) override;
    std::int64_t CountAttempt(const std::string& key, std::int64_t now,
                              std::int64_t window) override;
    std::optional<StoredSave> LoadSave(const std::string& tokenHash) override;
    Upload StoreSave(const std::string& tokenHash, std::int64_t base, const std::string& code,
                     const std::string& kept, std::int64_t now) override;
    bool RemoveToken(const std::string& tokenHash) override;

    class Lease;

private:
    pg_conn* Connect();
    pg_conn* Acquire();
    void Release(pg_conn* conn);

    std::string url;
    std::mutex mutex;
    std::condition_variable freed;
    std::vector<pg_conn*> idle;
    std::vector<pg_conn*> all;
};

}  // namespace qf::sync
