#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/StoreBackend.hpp"

namespace eng {

// The game's persistent key-value store: int, 32-bit float and string values under string keys,
// held in memory and written to its backend one transaction per commit.
class KeyValueStore {
public:
    // Reads every entry from the backend, which the store then owns; `log` must outlive it.
    KeyValueStore(std::unique_ptr<StoreBackend> backend, Log& log);

    // The stored value, or `def` when the key is absent or holds another type.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;
    // The stored value of any type, or null when the key is absent.
    const StoreValue* Find(std::string_view key) const;

    // Changes are seen by reads at once and reach the backend at the next commit. Setting a key
    // with another type than it holds replaces it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Removes the key (reads give the default again); the backend forgets it at the next commit.
    // Only a whole-save replacement (an import, a restored snapshot) removes keys.
    void Remove(std::string_view key);

    // Every key with its type and value, sorted by key.
    std::vector<StoreEntry> Entries() const;

    // Whether some change has not reached the backend yet.
    bool IsDirty() const { return !pending.empty() || !removed.empty(); }
    // Writes every pending change in one transaction; does nothing when clean. A failed write is
    // logged once (until a write succeeds again) and its changes stay pending; while writes
    // fail, commits try again only every so often (kFirstRetryDelay commits, doubling up to
    // kMaxRetryDelay), so a full disk does not slow every frame. A store whose backend can never
    // write keeps everything in memory and does not try. Returns whether nothing is pending
    // afterwards. Changes still pending when the store is destroyed are lost, so the owner
    // commits (or flushes) before that.
    bool Commit();
    // A commit that does not wait for the next retry: for the quit save.
    bool Flush();

    static constexpr int kFirstRetryDelay = 30;
    static constexpr int kMaxRetryDelay = 600;

    // How saving goes, for a notice on screen.
    enum class Health {
        Saving,      // every commit so far reached the backend, or it is recovering
        Failing,     // the last write failed, or none can be made yet; retrying
        MemoryOnly,  // the backend can never write in this run
    };
    Health GetHealth() const;
    // Why writes fail or never happen; empty while saving.
    const std::string& Problem() const { return problem; }
    // Counts every change of health, so a watcher notices a failure that came and went.
    int HealthChanges() const { return healthChanges; }
    // Where a damaged save found on opening was kept aside (the game started afresh); empty
    // when none was.
    const std::string& MovedAside() const { return movedAside; }

private:
    void Set(std::string_view key, StoreValue value);

    std::unique_ptr<StoreBackend> backend;
    Log& log;
    std::map<std::string, StoreValue, std::less<>> values;
    std::set<std::string, std::less<>> pending;
    std::set<std::string, std::less<>> removed;
    bool Attempt();

    bool failing = false;
    bool memoryOnly = false;
    int retryDelay = kFirstRetryDelay;
    int retryIn = 0;
    int healthChanges = 0;
    std::string problem;
    std::string movedAside;
};

}  // namespace eng
