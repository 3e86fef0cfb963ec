#pragma once
#include "server/SyncHttpServer.hpp"
#include "server/SyncLimits.hpp"

#include <string>
#include <vector>

namespace qf::sync {

// The command line of quayforge-sync.
struct SyncOptions {
    std::string dataDir;      // --data: the SQLite store's folder
    std::string databaseUrl;  // --database: a PostgreSQL URL instead
    std::string host = "127.0.0.1";
    int port = 8787;
    HttpSettings http;
    SyncLimits limits;
    bool help = false;

    // Throws std::invalid_argument with a sentence naming the option at fault.
    static SyncOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace qf::sync
