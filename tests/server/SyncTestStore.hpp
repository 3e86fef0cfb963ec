#pragma once
#include "TempPostgres.hpp"

#include <memory>
#include <string>
#include <vector>

namespace qftest {

// The store a server test runs on: a fresh SQLite folder or a fresh PostgreSQL cluster.
class SyncTestStore {
public:
    // `kind` is "sqlite" or "postgresql". Skipped() says why a test cannot run (no PostgreSQL
    // installed); Problem() why it failed to set up.
    explicit SyncTestStore(const std::string& kind);
    ~SyncTestStore();
    SyncTestStore(const SyncTestStore&) = delete;
    SyncTestStore& operator=(const SyncTestStore&) = delete;

    const std::string& Skipped() const { return skipped; }
    const std::string& Problem() const { return problem; }
    bool IsPostgres() const { return postgres != nullptr; }

    // The server options that select this store.
    std::vector<std::string> Options() const;
    // For in-process use: the SQLite file, or the PostgreSQL connection string.
    std::string SqlitePath() const { return dir + "/sync.db"; }
    std::string PostgresUrl() const;
    TempPostgres* Postgres() const { return postgres.get(); }

private:
    std::string dir;
    std::unique_ptr<TempPostgres> postgres;
    std::string skipped;
    std::string problem;
};

}  // namespace qftest
