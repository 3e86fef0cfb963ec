#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/store/StoreBackend.hpp"

namespace eng {

// A backend that keeps the committed entries in memory only, for tests and tools.
class MemoryBackend final : public StoreBackend {
public:
    MemoryBackend() = default;
    explicit MemoryBackend(const std::vector<StoreEntry>& initial);

    std::vector<StoreEntry> Load() override;
    bool Write(const std::vector<StoreEntry>& changes, std::string& error) override;
    bool WriteAndRemove(const std::vector<StoreEntry>& changes,
                        const std::vector<std::string>& removed, std::string& error) override;
    std::string WaitingReason() const override { return waitingReason; }
    std::string MovedAside() const override { return movedAside; }

    // What has been committed so far, by key.
    std::map<std::string, StoreValue> committed;
    // Number of successful writes (one per commit that had changes).
    int writeCount = 0;
    // While above zero, each write fails as a full disk would and counts this down.
    int failNextWrites = 0;
    // What the store is told when it opens, as a file save would tell it (tests of notices).
    std::string waitingReason;
    std::string movedAside;
};

}  // namespace eng
