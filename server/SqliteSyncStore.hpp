#pragma once
#include "server/SyncStore.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace qf::sync {

// The embedded store: one SQLite file (sync.db in the data folder) in WAL mode. One connection
// serves the whole process in turn; a request's statements run as one transaction. The log is
// copied into the database by a thread of its own once a second, so the syncs of a checkpoint
// never hold up a request.
class SqliteSyncStore : public SyncStore {
public:
    // Opens or creates `path`; throws StoreError naming the file when it cannot, or when the
    // file is damaged (which is then left untouched for its deployer).
    explicit SqliteSyncStore(const std::string& path);
    ~SqliteSyncStore() override;
    SqliteSyncStore(const SqliteSyncStore&) = delete;
    SqliteSyncStore& operator=(const SqliteSyncStore&) = delete;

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

private:
    void Exec(const char* sql);
    void CheckWhole();
    void Checkpoints();

    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;

    sqlite3* checkpointDb = nullptr;
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::thread checkpointer;
};

}  // namespace qf::sync
