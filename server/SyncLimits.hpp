#pragma once
#include <cstddef>
#include <cstdint>

namespace qf::sync {

// The server's bounds; the defaults are what a deployment runs with.
struct SyncLimits {
    // A save code longer than this is refused (a whole yard is a few kilobytes).
    size_t maxCodeBytes = 256 * 1024;
    // Pairing codes live this long and are used once.
    std::int64_t pairingSeconds = 600;
    // Pairing-code claims from one address in one window of pairingSeconds.
    std::int64_t pairingAttempts = 10;
    // New accounts from one address per hour.
    std::int64_t accountsPerHour = 30;

    // The largest request body: a save, the one set aside, and their JSON around them.
    size_t MaxBodyBytes() const { return 2 * maxCodeBytes + 4096; }
};

}  // namespace qf::sync
