/*
 * Applies writes to an in-memory map that Load copies out in key order, with both write paths
 * sharing one failure countdown.
 */
#include "engine/store/MemoryBackend.hpp"

namespace eng {

MemoryBackend::MemoryBackend(const std::vector<StoreEntry>& initial) {
    for (const StoreEntry& entry : initial) {
        // A key listed twice keeps its last value.
        committed[entry.key] = entry.value;
    }
}

std::vector<StoreEntry> MemoryBackend::Load() {
    std::vector<StoreEntry> entries;
    entries.reserve(committed.size());
    for (const auto& [key, value] : committed) {
        entries.push_back({key, value});
    }
    return entries;
}

bool MemoryBackend::WriteAndRemove(const std::vector<StoreEntry>& changes,
                                   const std::vector<std::string>& removed, std::string& error) {
    // Runs first so that a simulated failure erases nothing; a key in both lists ends up absent.
    if (!Write(changes, error)) {
        return false;
    }
    for (const std::string& key : removed) {
        committed.erase(key);
    }
    return true;
}

bool MemoryBackend::Write(const std::vector<StoreEntry>& changes, std::string& error) {
    // Checked before the map changes, so a failed write leaves no partial state: at 2, two calls
    // fail and the third succeeds.
    if (failNextWrites > 0) {
        --failNextWrites;
        error = "simulated full disk";
        return false;
    }
    for (const StoreEntry& entry : changes) {
        committed[entry.key] = entry.value;
    }
    ++writeCount;
    return true;
}

}  // namespace eng
