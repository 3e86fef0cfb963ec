#pragma once
#include <string>
#include <vector>

#include "engine/store/StoreEntry.hpp"

namespace eng {

// Where a key-value store keeps its entries between runs: memory in tests, a file on desktop.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Every entry held when the store opened, in any order; called once, by the store.
    virtual std::vector<StoreEntry> Load() = 0;
    // Writes the changed entries in one transaction, all or none. On failure nothing of it is
    // kept, `error` says why and the caller keeps the changes to write them again later.
    virtual bool Write(const std::vector<StoreEntry>& changes, std::string& error) = 0;
    // Writes the changes and removes the keys `removed` in one transaction, all or none. A
    // backend that cannot remove keys keeps the default, which refuses removals.
    virtual bool WriteAndRemove(const std::vector<StoreEntry>& changes,
                                const std::vector<std::string>& removed, std::string& error) {
        if (!removed.empty()) {
            error = "this store cannot remove keys";
            return false;
        }
        return Write(changes, error);
    }
    // Whether the next write must hold every entry, not only the changes: the backend lost
    // what it had written (its file was removed or replaced) and makes it anew.
    virtual bool WantsEverything() { return false; }
    // Empty while writes can reach the backend; otherwise why they never will in this run (the
    // save is then played from memory and the store does not try to write it).
    virtual std::string MemoryOnlyReason() const { return {}; }
    // Why writes cannot reach the backend yet, though it keeps trying (a read-only save, a full
    // disk); empty while they can.
    virtual std::string WaitingReason() const { return {}; }
    // Where a damaged save found on opening was kept aside; empty when none was.
    virtual std::string MovedAside() const { return {}; }
};

}  // namespace eng
