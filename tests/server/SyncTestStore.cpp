/*
 * Gives a server test its storage: a temporary PostgreSQL cluster when asked for "postgresql", an
 * empty temporary folder for any other kind. A test should look at Skipped() and Problem() before
 * Options(), because after a skip or a failed mkdtemp the options still name a folder, with an
 * empty path.
 */
#include "SyncTestStore.hpp"

#include <stdlib.h>

#include <filesystem>

namespace qftest {

SyncTestStore::SyncTestStore(const std::string& kind) {
    if (kind == "postgresql") {
        const std::string binaries = TempPostgres::FindBinaries();
        if (binaries.empty()) {
            skipped =
                "PostgreSQL is not installed (no initdb under /usr/lib/postgresql/*/bin); "
                "scripts/install-deps.sh installs it";
            return;
        }
        postgres = std::make_unique<TempPostgres>(binaries);
        if (!postgres->Running()) {
            problem = postgres->Problem();
        }
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "qf-sync-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so `dir` is set only after it succeeds
    // and otherwise stays empty for the destructor.
    if (mkdtemp(pattern.data()) == nullptr) {
        problem = "mkdtemp failed";
        return;
    }
    dir = pattern;
}

SyncTestStore::~SyncTestStore() {
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

std::vector<std::string> SyncTestStore::Options() const {
    if (postgres) {
        return {"--database", postgres->Url()};
    }
    return {"--data", dir};
}

std::string SyncTestStore::PostgresUrl() const {
    return postgres ? postgres->Url() : std::string();
}

}  // namespace qftest
