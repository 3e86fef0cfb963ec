#pragma once
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/BrowserStorage.hpp"
#include "engine/store/StoreBackend.hpp"

namespace eng {

// The save in a browser: every entry in one storage item, rewritten whole at each commit, so a
// commit is one write that either replaces the old save or leaves it as it was.
//
// The item is JSON: {"format":"quayforge-save","version":1,"entries":{"key":[type,value],...}}
// with type 0 int, 1 float, 2 string; a float is kept as its IEEE-754 bits (an unsigned 32-bit
// number) so NaN and -0.0 come back as they went in.
//
// A damaged item (not that JSON, or a value out of range) is copied to
// "<item>.corrupt-YYYYMMDD-HHMMSS" and the game starts with an empty save, as on desktop; when
// even the copy cannot be written the damaged item is left alone and the store runs without
// saving. An item of a later format version is no damage: a newer game wrote it, so it is left
// as it is and nothing is saved over it. A storage the browser refuses runs without saving.
class BrowserStorageBackend final : public StoreBackend {
public:
    // The wall clock that dates a moved-aside item; the real one when empty.
    using Clock = std::function<std::time_t()>;

    BrowserStorageBackend(std::unique_ptr<BrowserStorage> storage, std::string itemName, Log& log,
                          Clock clock = {});

    std::vector<StoreEntry> Load() override;
    bool Write(const std::vector<StoreEntry>& changes, std::string& error) override;
    // The whole save is one item, so changes and removals land together or not at all.
    bool WriteAndRemove(const std::vector<StoreEntry>& changes,
                        const std::vector<std::string>& removed, std::string& error) override;

    std::string MemoryOnlyReason() const override;

    // Whether commits can reach the storage.
    bool IsOpen() const { return open; }
    // Where the damaged save found at start was kept; empty when it was whole or absent.
    const std::string& MovedAsideTo() const { return movedAside; }
    // The save was written by a newer version of the game (a later format version).
    bool NeedsNewerGame() const { return newerSave; }

    static constexpr int kVersion = 1;

    // Copies the item to "<item>.<tag>-YYYYMMDD-HHMMSS" (with "-1", "-2"... when taken) and
    // removes it. Returns the new name, or an empty text when there was no item or the copy
    // failed (logged; the item then stays).
    static std::string MoveAside(BrowserStorage& storage, const std::string& itemName,
                                 std::string_view tag, Log& log, const Clock& clock = {});

    // The item's text for these entries, and back; Decode says what is wrong with a damaged one
    // and sets `newer` when the item is a later version's save.
    static std::string Encode(const std::map<std::string, StoreValue>& entries);
    static bool Decode(const std::string& text, std::map<std::string, StoreValue>& entries,
                       std::string& reason, bool* newer = nullptr);

private:
    std::unique_ptr<BrowserStorage> storage;
    std::string itemName;
    Log& log;
    bool open = true;
    std::string closedReason;
    std::string movedAside;
    bool newerSave = false;
    // What the item holds: the last successful commit.
    std::map<std::string, StoreValue> committed;
};

}  // namespace eng
