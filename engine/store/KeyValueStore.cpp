/*
 * Serves reads from a map in memory and gathers the changes between commits as two sets of keys,
 * `pending` for values set and `removed` for keys taken out. A key is in at most one of them, and
 * a pending key is present in `values`. Commit and Flush both write through Attempt, which empties
 * the sets only after the backend succeeded; Commit also spaces out retries after a failure, while
 * Flush tries at once.
 */
#include "engine/store/KeyValueStore.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Equal as stored: floats compare by their bits, so -0 differs from 0 and a NaN equals itself.
bool SameStored(const StoreValue& a, const StoreValue& b) {
    // The types count too: int 1 and float 1.0 are different values.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

}  // namespace

// Fills the map directly rather than through Set, so loaded entries are not pending and the store
// starts clean.
KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> storeBackend, Log& storeLog)
    : backend(std::move(storeBackend)), log(storeLog) {
    for (StoreEntry& entry : backend->Load()) {
        values[std::move(entry.key)] = std::move(entry.value);
    }
    problem = backend->MemoryOnlyReason();
    memoryOnly = !problem.empty();
    if (!memoryOnly) {
        // Not saving from the start: told as such, not only once the first write fails.
        problem = backend->WaitingReason();
        // `retryIn` is still 0 here, so the first commit with changes tries to write straight
        // away.
        failing = !problem.empty();
    }
    movedAside = backend->MovedAside();
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
    // The map's transparent comparison finds a string_view without building a string, here and in
    // the other reads.
    auto it = values.find(key);
    const int* value = it == values.end() ? nullptr : std::get_if<int>(&it->second);
    return value ? *value : def;
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    auto it = values.find(key);
    const float* value = it == values.end() ? nullptr : std::get_if<float>(&it->second);
    return value ? *value : def;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values.find(key);
    const std::string* value = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

// The pointer leads into the map: a later Set of the key changes the value behind it, and Remove
// leaves it dangling.
const StoreValue* KeyValueStore::Find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, StoreValue(std::in_place_index<0>, value));
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, StoreValue(std::in_place_index<1>, value));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, StoreValue(std::in_place_index<2>, value));
}

// Both sets are updated before the erase, which destroys the key that `it` refers to. A key set
// and removed between two commits still lands in `removed`, whether or not the backend ever held
// it.
void KeyValueStore::Remove(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) {
        return;
    }
    removed.insert(it->first);
    pending.erase(it->first);
    values.erase(it);
}

void KeyValueStore::Set(std::string_view key, StoreValue value) {
    auto it = values.find(key);
    if (it == values.end()) {
        it = values.emplace(std::string(key), std::move(value)).first;
    } else if (SameStored(it->second, value)) {
        return;  // rewriting what is held is free, so per-frame saves of unchanged state cost
                 // nothing
    } else {
        it->second = std::move(value);
    }
    // Only the key is noted; Attempt looks the value up, so ten changes to one key between commits
    // are written once, with the last value.
    pending.insert(it->first);
    // Setting a key again cancels its removal. BrowserStorageBackend applies removals after
    // changes, so a key left in both sets would lose its new value.
    if (auto gone = removed.find(it->first); gone != removed.end()) {
        removed.erase(gone);
    }
}

std::vector<StoreEntry> KeyValueStore::Entries() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        entries.push_back({key, value});
    }
    return entries;
}

KeyValueStore::Health KeyValueStore::GetHealth() const {
    if (memoryOnly) {
        return Health::MemoryOnly;
    }
    return failing ? Health::Failing : Health::Saving;
}

bool KeyValueStore::Commit() {
    if (!IsDirty()) {
        return true;
    }
    if (memoryOnly) {
        return false;
    }
    // After a failure with a delay of 30, the next 30 commits only count down and the one after
    // them writes.
    if (failing && retryIn > 0) {
        --retryIn;
        return false;
    }
    return Attempt();
}

bool KeyValueStore::Flush() {
    if (!IsDirty()) {
        return true;
    }
    return !memoryOnly && Attempt();
}

// Makes one write, whatever the retry countdown says. On failure both sets stay as they are, so
// the next attempt sends these changes along with newer ones.
bool KeyValueStore::Attempt() {
    std::vector<StoreEntry> changes;
    std::vector<std::string> gone;
    if (backend->WantsEverything()) {
        changes = Entries();
    } else {
        changes.reserve(pending.size());
        for (const std::string& key : pending) {
            // The lookup cannot miss: Set adds the key to `values` first, and Remove takes it out
            // of `pending`.
            changes.push_back({key, values.find(key)->second});
        }
        gone.assign(removed.begin(), removed.end());
    }
    std::string error;
    if (!backend->WriteAndRemove(changes, gone, error)) {
        // Asked again after a failure, since a backend may learn only by writing that it can't
        // save in this run. The changes then stay pending, so Commit and Flush keep returning
        // false.
        if (std::string never = backend->MemoryOnlyReason(); !never.empty()) {
            log.Write(
                fmt::format("The save will not be written in this run ({}); keeping {} "
                            "changes in memory",
                            never, pending.size() + removed.size()));
            memoryOnly = true;
            failing = false;
            problem = never;
            ++healthChanges;
            return false;
        }
        if (!failing) {
            log.Write(fmt::format(
                "Could not write the save ({}); keeping {} changes in memory and retrying", error,
                changes.size()));
            failing = true;
            problem = error;
            ++healthChanges;
        } else {
            // Later failures stretch the wait from 30 commits to 60, 120, 240, 480 and then 600,
            // where it stays. A failed Flush counts here as well.
            retryDelay = std::min(retryDelay * 2, kMaxRetryDelay);
        }
        retryIn = retryDelay;
        return false;
    }
    if (failing) {
        log.Write("Save written again after earlier failures");
        failing = false;
        problem.clear();
        retryDelay = kFirstRetryDelay;
        retryIn = 0;
        ++healthChanges;
    }
    pending.clear();
    removed.clear();
    return true;
}

}  // namespace eng
